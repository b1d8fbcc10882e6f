#pragma once
// Spin: an Integer value stepped up and down by two arrow buttons.  It has no
// bounds of its own (the forms clamp in their change handler and put the
// value back); the change event runs for every different value, set by the
// arrows or by code.
#include <QWidget>
#include <cstdint>

#include "platform/ui/control_event.h"

class QToolButton;

namespace ui {

class Spin : public QWidget {
public:
    explicit Spin(QWidget* parent = nullptr);

    Event<> onChange;

    int16_t value() const { return value_; }
    void setValue(int16_t v);
    void setIncrement(int16_t step) { step_ = step; }

    // What the arrow buttons do.
    void stepUp();
    void stepDown();

private:
    void step(int delta);

    int16_t value_ = 0;
    int16_t step_ = 1;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace ui
