#pragma once
// How a box or grid is named in a failure: its class, and the caption it
// stands after (the label whose buddy it is, else the nearest label on its
// left on the same line).
#include <QLabel>
#include <QWidget>

#include <string>

#include "platform/ui/grid.h"
#include "platform/ui/input_box.h"
#include "tab_walk.h"

namespace mainwintest {

inline std::string controlName(QWidget* w) {
    // A box's or grid's own editor is named as the box or the grid.
    QWidget* control = w;
    for (QWidget* c = w; c && !c->isWindow(); c = c->parentWidget())
        if (dynamic_cast<ui::InputBox*>(c) || dynamic_cast<ui::Grid*>(c)) control = c;
    const QRect at(control->mapTo(control->window(), QPoint(0, 0)), control->size());
    QLabel* caption = nullptr;
    int nearest = 0;
    for (QLabel* label : control->window()->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->isVisible()) continue;
        if (label->buddy() == control) {
            caption = label;
            break;
        }
        const QRect l(label->mapTo(control->window(), QPoint(0, 0)), label->size());
        const bool sameLine = l.top() < at.bottom() && l.bottom() > at.top();
        if (sameLine && l.right() <= at.left() + 2 && (!caption || l.right() > nearest)) {
            caption = label;
            nearest = l.right();
        }
    }
    // (the grid has no meta-object of its own: its class would read QWidget)
    const std::string kind = dynamic_cast<ui::Grid*>(control) ? std::string("ui::Grid") : describe(control);
    return kind + (caption ? " 「" + caption->text().toStdString() + "」" : std::string());
}

}  // namespace mainwintest
