#pragma once
// What Tab and Shift+Tab reach in a window: the boxes and buttons a person
// works with (enabled, in sight, taking the focus by Tab), and the walk of
// the focus from the control that has it.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <set>
#include <string>
#include <vector>

namespace mainwintest {

// The control a focus lands on stands for itself; a choice among option
// buttons is reached when one of them is (the arrows move within it).
inline QWidget* reachedAs(QWidget* w) {
    if (auto* r = qobject_cast<QRadioButton*>(w); r && r->autoExclusive() && r->parentWidget()) return r->parentWidget();
    return w;
}

// The boxes and buttons of `window` a keyboard user must reach.
inline std::vector<QWidget*> tabStops(QWidget& window) {
    std::vector<QWidget*> out;
    std::set<QWidget*> seen;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Boxes, buttons, and the lists, grids and page views (scroll areas).
        const bool kind = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                          qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractScrollArea*>(w) ||
                          qobject_cast<QAbstractSpinBox*>(w);
        if (!kind || !w->isVisible() || !w->isEnabled() || w->window() != &window) continue;
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        // The parts of a combo box or a spin box are the box itself.
        bool part = false;
        for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)) part = true;
        if (part) continue;
        if (seen.insert(reachedAs(w)).second) out.push_back(w);
    }
    return out;
}

// The controls the focus reaches from where it is, pressing `key` until it
// comes back to a control it reached before.
inline std::set<QWidget*> walk(Qt::Key key, int limit) {
    std::set<QWidget*> reached;
    for (int i = 0; i < limit; ++i) {
        QWidget* from = QApplication::focusWidget();
        if (!from) break;
        QTest::keyClick(from, key);
        QApplication::processEvents();
        QWidget* now = QApplication::focusWidget();
        if (!now || !reached.insert(reachedAs(now)).second) break;
    }
    return reached;
}

// How a control is named in a failure: its object name, class and caption.
inline std::string describe(QWidget* w) {
    std::string d = w->metaObject()->className();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) d += " \"" + b->text().toStdString() + "\"";
    if (QWidget* p = w->parentWidget()) d += std::string(" in ") + p->metaObject()->className();
    return d;
}

}  // namespace mainwintest
