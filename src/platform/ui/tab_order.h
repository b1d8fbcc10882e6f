#pragma once
// Tab positions of a form's controls: Tab moves the focus through the
// controls of one window in the order of their tab index.  Controls without
// one keep Qt's order after those that have one.
#include <QWidget>

namespace ui {

void setTabIndex(QWidget& w, int index);
// -1 when the control has none.
int tabIndexOf(const QWidget& w);
// Chains the controls of the window in tab-index order (run by setTabIndex).
void applyTabOrder(QWidget& window);

}  // namespace ui
