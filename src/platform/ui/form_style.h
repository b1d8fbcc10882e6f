#pragma once
// Form styling: the forms make one call on it when they load (member 21,
// argument true).  Nothing visible depends on it, so it does nothing.
namespace ui {

struct FormStyle {
    void invoke(int /*member*/, bool /*arg*/) {}
};

}  // namespace ui
