#pragma once
// Guards an event handler against running again while it is still running
// (events run synchronously and a handler's own changes can raise it anew).
//
//   void Form::imText1_Change() {
//       ui::ReentryGuard guard(inChange_);
//       if (!guard) return;   // already inside: ignore the nested call
//       ...
//   }
namespace ui {

class ReentryGuard {
public:
    explicit ReentryGuard(bool& busy) : busy_(busy), entered_(!busy) {
        if (entered_) busy_ = true;
    }
    ~ReentryGuard() {
        if (entered_) busy_ = false;
    }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

    // True when this guard entered; false for a nested call that should return.
    bool entered() const { return entered_; }
    explicit operator bool() const { return entered_; }

private:
    bool& busy_;
    bool entered_;
};

}  // namespace ui
