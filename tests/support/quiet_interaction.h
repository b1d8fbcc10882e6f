#pragma once
// A window-free interaction for tests that watch one kind of call: every
// question is answered OK, an input box with an empty text, and the rest
// does nothing. A test derives from it and overrides the calls it records.
#include <optional>
#include <string>

#include "platform/vb/interaction.h"

namespace testsupport {

class QuietInteraction : public vb::Interaction {
public:
    int msgBox(const std::string&, int, const std::optional<std::string>&) override { return vb::vbOK; }
    std::string inputBox(const std::string&, const std::optional<std::string>&, const std::string&) override {
        return {};
    }
    void beep() override {}
    void doEvents() override {}
    void beginWait() override {}
    void endWait() override {}
};

}  // namespace testsupport
