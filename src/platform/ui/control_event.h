#pragma once
// One event of a control: a single handler, as a form wires it, raised
// synchronously.  Raising nests freely up to kMaxEventNesting levels of the
// same event on the same control; deeper raises are skipped, so handlers
// that keep changing each other's values cannot recurse without bound.
#include <functional>
#include <memory>
#include <utility>

namespace ui {

// How deeply one event of one control may nest before further raises are
// skipped.  Generous enough for every legitimate chain of the forms.
inline constexpr int kMaxEventNesting = 32;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Event& operator=(Handler h) {
        handler_ = std::move(h);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(handler_); }
    // The handler wired (to wrap it in another).
    const Handler& handler() const { return handler_; }

    // Runs the handler, if one is wired.  Returns false when the raise was
    // skipped because the nesting limit was reached.
    template <class... Call>
    bool operator()(Call&&... args) {
        if (!handler_) return true;
        if (*depth_ >= kMaxEventNesting) return false;
        // The counter and the handler are held by this frame, so a handler
        // that destroys the control (unloading it) leaves nothing dangling.
        const std::shared_ptr<int> depth = depth_;
        struct Nesting {
            int& d;
            explicit Nesting(int& x) : d(x) { ++d; }
            ~Nesting() { --d; }
        } nesting(*depth);
        const Handler h = handler_;
        h(std::forward<Call>(args)...);
        return true;
    }

    // How many raises of this event are running right now (nested).
    int depth() const { return *depth_; }

private:
    Handler handler_;
    std::shared_ptr<int> depth_ = std::make_shared<int>(0);
};

}  // namespace ui
