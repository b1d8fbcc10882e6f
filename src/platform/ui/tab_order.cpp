/*
 * Stores each control's tab position as a dynamic property on the widget and relinks the window's
 * focus chain from those properties whenever one is set.
 */
#include "platform/ui/tab_order.h"

#include <QVariant>
#include <algorithm>
#include <vector>

namespace ui {

namespace {
constexpr const char* kTabIndex = "ui_tabIndex";
}  // namespace

void setTabIndex(QWidget& w, int index) {
    w.setProperty(kTabIndex, index);
    applyTabOrder(*w.window());
}

int tabIndexOf(const QWidget& w) {
    const QVariant v = w.property(kTabIndex);
    return v.isValid() ? v.toInt() : -1;
}

void applyTabOrder(QWidget& window) {
    std::vector<QWidget*> ordered;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (tabIndexOf(*w) >= 0) ordered.push_back(w);
    }
    // Stable, so controls sharing an index keep the order findChildren gave them.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](QWidget* a, QWidget* b) { return tabIndexOf(*a) < tabIndexOf(*b); });
    // Links neighbours in ascending order: A to B, then B to C.
    for (std::size_t i = 1; i < ordered.size(); ++i) QWidget::setTabOrder(ordered[i - 1], ordered[i]);
}

}  // namespace ui
