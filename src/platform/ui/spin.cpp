/*
 * Two auto-repeating arrow buttons change an int16_t value. A click runs through runGuarded into
 * step, which checks the range, and on to setValue, which stores the value and raises onChange.
 */
#include "platform/ui/spin.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/unhandled_error.h"

namespace ui {

Spin::Spin(QWidget* parent) : QWidget(parent) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    up_->setAutoRepeat(true);
    down_->setAutoRepeat(true);
    lay->addWidget(up_);
    lay->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { runGuarded([this] { stepUp(); }); });
    connect(down_, &QToolButton::clicked, this, [this] { runGuarded([this] { stepDown(); }); });
}

void Spin::setValue(int16_t v) {
    // Storing the same value raises no event, which lets a change handler put a clamped value back
    // without recursing forever.
    if (v == value_) return;
    value_ = v;
    onChange();
}

void Spin::step(int delta) {
    // An Integer wraps nowhere: a step past its range is not taken.
    const int next = value_ + delta;
    // The sum is an int, so 32767 + 1 arrives as 32768 and is refused.
    if (next < INT16_MIN || next > INT16_MAX) return;
    setValue(static_cast<int16_t>(next));
}

void Spin::stepUp() { step(step_); }
void Spin::stepDown() { step(-step_); }

}  // namespace ui
