// The two grids of every calculation form as the form's layout gives them:
// the heads of row 1, the widths of the row-head, name and price columns,
// the item's rows all in view without a scroll bar of the grid's own, and
// the forms that keep their grids at the window's edges when it is resized.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <optional>
#include <string>

#include "calc/forms/calc_form.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "calc/state.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "support/data_area.h"
#include "tools/calc_files.h"

#include "without_sample_parts.h"

namespace calc_grids_test {

struct Case {
    const char* form;
    int group, item;
    const char* madeHead;  // "" where the grid keeps its row number
    const char* rowsHead;
    double head0, head1, name0, name1, price;
    int rows;  // 0: not checked here
    // Placed again on a resize: ss[1] stays at the left edge or also
    // takes the window's width.
    bool placed, rowsWide;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.form << " item " << c.item; }

const Case kCases[] = {
    {"CAL1_1", 1, 1, "作成データ", "使用運転費", 10, 10, 40, 40, 12, 0, false, false},
    {"CAL2_1", 2, 1, "作成ﾃﾞｰﾀ", "", 8, 3, 48, 48, 12, 0, false, false},
    {"CAL3_1", 3, 1, "作成ﾃﾞｰﾀ", "", 8, 3, 48, 48, 12, 0, false, false},
    {"CAL4_1", 4, 8, "作成", "", 4, 3, 52, 52, 13, 6, false, false},
    {"CAL5_1", 5, 1, "作成", "", 4, 3, 52, 52, 13, 0, false, false},
    {"CAL6_1", 6, 1, "作成", "", 4, 3, 52, 52, 13, 0, false, false},
    {"CAL7_1", 7, 2, "作成", "", 4, 3, 52, 52, 13, 8, false, false},
    {"CAL7_1", 7, 19, "作成", "", 4, 3, 52, 52, 13, 9, false, false},
    {"CAL8_1", 8, 3, "作成ﾃﾞｰﾀ", "", 8, 3, 48, 48, 12, 13, false, false},
    {"CAL8_1", 8, 1, "作成ﾃﾞｰﾀ", "", 8, 3, 48, 48, 12, 9, false, false},
    {"CAL9_1", 9, 1, "作成ﾃﾞｰﾀ", "", 8, 3, 48, 48, 12, 0, true, true},
    {"CAL10_1", 10, 1, "作成", "", 4, 3, 52, 52, 13, 0, true, false},
    {"CAL12_1", 12, 1, "", "", 4, 4, 25, 25, 8, 0, true, false},
    {"CAL13_1", 13, 1, "作成ﾃﾞｰﾀ", "", 8, 3, 48, 40, 12, 0, true, false},
    {"CAL14_1", 14, 1, "作成ﾃﾞｰﾀ", "", 8, 3, 48, 40, 12, 0, true, false},
    {"CAL15_1", 15, 4, "作成ﾃﾞｰﾀ", "", 8, 3, 48, 40, 12, 0, true, false},
    {"CAL16_1", 16, 1, "作成", "", 4, 3, 52, 52, 13, 0, true, false},
};

class CalcGrids : public testsupport::DataArea, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        DataArea::SetUp();
        ui::forms().reset();
        calc::registerForms();
        sample::writeSampleCalculations(area.path().string());
        calctest::clearGroup8Parts(area.path().string());  // the area holds no sample master
        shell::state().CurrentDistrict = 1;
    }
    void TearDown() override {
        ui::forms().reset();
        calc::clearGroups();
        DataArea::TearDown();
    }
    static calc::CalcForm& open(const Case& c) {
        calc::state().CalcSel = {static_cast<int16_t>(c.group), static_cast<int16_t>(c.item)};
        calc::state().clearConditions(15);
        auto& f = dynamic_cast<calc::CalcForm&>(ui::forms().open(c.form));
        QApplication::processEvents();
        return f;
    }
};

TEST_P(CalcGrids, HeadsAndWidthsAreTheFormsOwn) {
    const Case& c = GetParam();
    calc::CalcForm& f = open(c);
    EXPECT_EQ(f.ss[0].getText(0, 1), c.madeHead);
    EXPECT_EQ(f.ss[1].getText(0, 1), c.rowsHead);
    EXPECT_EQ(f.ss[0].colWidth(0), c.head0);
    EXPECT_EQ(f.ss[1].colWidth(0), c.head1);
    EXPECT_EQ(f.ss[0].colWidth(3), c.name0);
    EXPECT_EQ(f.ss[1].colWidth(3), c.name1);
    EXPECT_EQ(f.ss[0].colWidth(5), c.price);
    EXPECT_EQ(f.ss[1].colWidth(5), c.price);
    for (int g : {0, 1}) {
        EXPECT_EQ(f.ss[g].colWidth(1), 5);
        EXPECT_TRUE(f.ss[g].isColHidden(2));
        EXPECT_EQ(f.ss[g].colWidth(4), 4);
    }
}

TEST_P(CalcGrids, EveryRowOfTheItemIsInView) {
    const Case& c = GetParam();
    calc::CalcForm& f = open(c);
    const int rows = f.ss[1].maxRows();
    if (c.rows != 0) {
        EXPECT_EQ(rows, c.rows);
    }
    ASSERT_GE(rows, 1);
    QTableView* view = f.ss[1].view();
    EXPECT_LE(f.ss[1].cellRect(1, rows).bottom(), view->viewport()->height()) << rows << " rows";
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());
}

TEST_P(CalcGrids, AResizeKeepsTheGridsAtTheEdgesWhereTheFormSaysSo) {
    const Case& c = GetParam();
    calc::CalcForm& f = open(c);
    const QRect made = f.ss[0].geometry(), rows = f.ss[1].geometry();
    f.resize(f.width() + 200, f.height());
    QApplication::processEvents();
    const int inner = f.ss[0].parentWidget()->width();
    if (!c.placed) {
        EXPECT_EQ(f.ss[0].geometry(), made);
        EXPECT_EQ(f.ss[1].geometry(), rows);
        return;
    }
    EXPECT_EQ(f.ss[0].geometry(), QRect(0, 0, inner, made.height()));
    EXPECT_EQ(f.ss[1].x(), 0);
    EXPECT_EQ(f.ss[1].y(), rows.y());
    EXPECT_EQ(f.ss[1].width(), c.rowsWide ? inner : rows.width());
}

INSTANTIATE_TEST_SUITE_P(Forms, CalcGrids, ::testing::ValuesIn(kCases), [](const auto& info) {
    return std::string(info.param.form) + "_item" + std::to_string(info.param.item);
});

}  // namespace calc_grids_test
