/*
 * Tab presses are sent to a window with an array of number boxes and a button, and the widget
 * focused after each press is compared with the tab indexes.
 */
#include "platform/ui/tab_order.h"

#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/im_number.h"
#include "ui_keys.h"

namespace tab_order_test {

TEST(TabOrder, TabFollowsTheTabIndexOfBoxesCreatedAtRunTime) {
    uitest::Window w;
    ui::ImNumber box0(&w);
    ui::CommandButton ok(&w);
    ui::ControlArray<ui::ImNumber> boxes(box0);
    boxes[0].setTabIndex(0);
    // Created in the order 2, 1, but numbered 1, 2 as the condition lines are.
    boxes.load(2).setTabIndex(2);
    boxes.load(1).setTabIndex(1);
    // The button exists before boxes 1 and 2, so creation order would visit it first; index 3 has
    // to put it after them.
    ui::setTabIndex(ok, 3);
    for (int16_t i : boxes.indexes()) boxes[i].show();
    ok.show();
    std::vector<QWidget*> visited;
    box0.setFocus();
    for (int n = 0; n < 3; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    ASSERT_EQ(visited.size(), 3u);
    // Focus may land on a child widget inside the box, so the box or a descendant of it counts.
    EXPECT_TRUE(boxes[1].isAncestorOf(visited[0]) || visited[0] == &boxes[1]);
    EXPECT_TRUE(boxes[2].isAncestorOf(visited[1]) || visited[1] == &boxes[2]);
    EXPECT_EQ(visited[2], &ok);
    EXPECT_EQ(boxes[2].tabIndex(), 2);
}

}  // namespace
