#pragma once
#include <string>
#include "platform/ui/controls.h"
// A window that keeps the text its label shows in a member, and one of
// its functions that returns the text a box shows.
struct Held {
    ui::Label label;
    ui::ImNumber box;
    std::string shown_;
    void keep();
    std::string boxText() const;
    double fromMember() const;
};
double numOf(const std::string& t);
