// What each group's definition says of its items and its form where no
// window or printed-sheet test pins it: the part picker giving the focus
// back, the continuous print's new page, the items without a sheet and the
// menu's red items.
#include <gtest/gtest.h>

#include "calc/groups/groups.h"
#include "calc/registry.h"

namespace group_traits_test {

class GroupTraits : public ::testing::Test {
protected:
    void SetUp() override { calc::registerGroups(); }
};

TEST_F(GroupTraits, PickerGivesTheFocusBackToTheFormsOfGroups1To4And7) {
    for (int group = 1; group <= 16; ++group) {
        const calc::GroupDefinition* g = calc::findGroup(group);
        if (!g) continue;
        const bool refocuses = group <= 4 || group == 7;
        EXPECT_EQ(g->form.pickerRefocuses, refocuses) << group;
    }
}

TEST_F(GroupTraits, ItemsBySheetAndMenu) {
    struct Case {
        int group, item;
        bool startsPage, printed, marked;
    };
    const Case cases[] = {
        // Groups 8 and 9 start each sheet on a new page in the continuous
        // print, but group 8's item 7 and group 9's item 1.
        {8, 1, true, true, false},   {8, 7, false, true, false},  {8, 10, true, true, false},
        {9, 1, false, true, false},  {9, 2, true, true, false},   {9, 3, true, true, false},
        // Group 4's items 1 to 3 are not recomputed and print no sheet.
        {4, 1, false, false, false}, {4, 3, false, false, false}, {4, 4, false, true, false},
        // Group 7's market-price items in red.
        {7, 2, false, true, true},   {7, 29, false, true, true},  {7, 1, false, true, false},
        {7, 30, false, true, false}, {1, 2, false, true, false},  {12, 5, false, true, false},
    };
    for (const Case& c : cases) {
        const calc::ItemTraits t = calc::itemTraitsOf(c.group, c.item);
        EXPECT_EQ(t.sheetStartsPage, c.startsPage) << c.group << "-" << c.item;
        EXPECT_EQ(t.sheetPrinted, c.printed) << c.group << "-" << c.item;
        EXPECT_EQ(t.markedInMenu, c.marked) << c.group << "-" << c.item;
    }
}

}  // namespace
