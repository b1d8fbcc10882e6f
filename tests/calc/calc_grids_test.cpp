// The window and the two grids of every calculation form as the form's
// layout gives them: where the window opens, the heads of row 1, the widths
// of the row-head, name and price columns, the item's rows all in view
// without a scroll bar of the grid's own where the screen has room (and the
// window on a short screen, its rows scrolling), and the grids kept at the
// window's edges when it is resized.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <optional>
#include <string>

#include "calc/forms/calc_form.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/screen.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "support/data_area.h"
#include "support/eventually.h"
#include "tools/calc_files.h"

#include "form_request.h"
#include "without_sample_parts.h"

namespace calc_grids_test {

struct Case {
    const char* form;
    int group, item;
    const char* madeHead;  // "" where the grid keeps its row number
    const char* rowsHead;
    double head0, head1, name0, name1, price;
    int rows;  // 0: not checked here
    // A resize puts ss[0] at the top left as wide as the window and ss[1] at
    // the left edge; `rowsWide`: ss[1] takes the window's width too.
    bool rowsWide;
    // Where the window opens, against the screen's right edge: 0 centred
    // vertically at its design height, else 240 twips from the top and this
    // share of the screen's height tall.
    double tall;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.form << " item " << c.item; }

const Case kCases[] = {
    {"CAL1_1", 1, 1, "作成データ", "使用運転費", 10, 10, 40, 40, 12, 0, false, 0.8},
    {"CAL2_1", 2, 1, "作成ﾃﾞｰﾀ", "", 8, 3, 48, 48, 12, 0, false, 0},
    {"CAL3_1", 3, 1, "作成ﾃﾞｰﾀ", "", 8, 3, 48, 48, 12, 0, true, 0},
    {"CAL4_1", 4, 8, "作成", "", 4, 3, 52, 52, 13, 6, true, 0},
    {"CAL5_1", 5, 1, "作成", "", 4, 3, 52, 52, 13, 0, true, 0},
    {"CAL6_1", 6, 1, "作成", "", 4, 3, 52, 52, 13, 0, true, 0},
    {"CAL7_1", 7, 2, "作成", "", 4, 3, 52, 52, 13, 8, false, 0.95},
    {"CAL7_1", 7, 19, "作成", "", 4, 3, 52, 52, 13, 9, false, 0.95},
    {"CAL8_1", 8, 3, "作成ﾃﾞｰﾀ", "", 8, 3, 48, 48, 12, 13, true, 0},
    {"CAL8_1", 8, 1, "作成ﾃﾞｰﾀ", "", 8, 3, 48, 48, 12, 9, true, 0},
    {"CAL9_1", 9, 1, "作成ﾃﾞｰﾀ", "", 8, 3, 48, 48, 12, 0, true, 0},
    {"CAL10_1", 10, 1, "作成", "", 4, 3, 52, 52, 13, 0, false, 0.95},
    {"CAL12_1", 12, 1, "", "", 4, 4, 25, 25, 8, 0, false, 0},
    {"CAL13_1", 13, 1, "作成ﾃﾞｰﾀ", "", 8, 3, 48, 40, 12, 0, false, 0},
    {"CAL14_1", 14, 1, "作成ﾃﾞｰﾀ", "", 8, 3, 48, 40, 12, 0, false, 0},
    {"CAL15_1", 15, 4, "作成ﾃﾞｰﾀ", "", 8, 3, 48, 40, 12, 0, false, 0},
    {"CAL16_1", 16, 1, "作成", "", 4, 3, 52, 52, 13, 0, false, 0.95},
};

// The width a grid's columns take, with its row heads and frame.
int allColumns(const ui::Grid& g) {
    const QTableView& v = *g.view();
    return (v.verticalHeader()->isHidden() ? 0 : v.verticalHeader()->width()) + v.horizontalHeader()->length() +
           2 * v.frameWidth();
}

// Every column of a grid stands inside its width: its last one (the price
// or the quantity) shows whole, without a scroll bar.
void everyColumnShows(const ui::Grid& g, const std::string& when) {
    const QTableView& v = *g.view();
    const QHeaderView& cols = *v.horizontalHeader();
    const int last = cols.logicalIndex(cols.count() - 1);
    EXPECT_LE(cols.sectionViewportPosition(last) + cols.sectionSize(last), v.viewport()->width()) << when;
    EXPECT_FALSE(v.horizontalScrollBar()->isVisible()) << when;
}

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
        ui::setScreenSizeTwips(std::nullopt, std::nullopt);
        ui::forms().reset();
        calc::clearGroups();
        DataArea::TearDown();
    }
    static calc::CalcForm& open(const Case& c) {
        auto& f = calctest::openItem<calc::CalcForm>(c.form, c.group, c.item);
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
    // The rows' name column keeps its width where the grid has room for every
    // column, and gives up no more than the other columns need where not.
    if (f.ss[1].colWidth(3) != c.name1) {
        EXPECT_LT(f.ss[1].colWidth(3), c.name1);
        EXPECT_GT(allColumns(f.ss[1]) + f.ss[1].charWidth(), f.ss[1].width());
    }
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
    ui::setScreenSizeTwips(19200, 19200);  // room for the tallest form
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

// On a screen of 1366 × 768 the window stays on the screen, frame and all:
// where the rows would run past its bottom, their grid ends inside the
// window and scrolls to the item's last row.
TEST_P(CalcGrids, OnAShortScreenTheWindowFitsAndItsRowsScroll) {
    const Case& c = GetParam();
    ui::setScreenSizeTwips(ui::twipsFromPixels(1366), ui::twipsFromPixels(768));
    calc::CalcForm& f = open(c);
    testsupport::waitUntilPlaced(f);
    EXPECT_GE(f.Top(), 0);
    EXPECT_LE(f.Top() + f.Height(), ui::screenHeightTwips());
    EXPECT_LE(f.ss[1].geometry().bottom(), f.ss[1].parentWidget()->height());
    const int rows = f.ss[1].maxRows();
    f.ss[1].showCell(1, rows);
    QApplication::processEvents();
    EXPECT_GE(f.ss[1].cellRect(1, rows).top(), 0) << rows << " rows";
    EXPECT_LE(f.ss[1].cellRect(1, rows).bottom(), f.ss[1].view()->viewport()->height()) << rows << " rows";
}

// On a laptop screen and on a larger one the whole frame, as the window
// system draws it, lies on the screen, the window flush with its right edge.
TEST_P(CalcGrids, OnEitherScreenTheWholeFrameLiesOnTheScreen) {
    const Case& c = GetParam();
    for (const QSize screen : {QSize(1366, 768), QSize(1600, 1000)}) {
        SCOPED_TRACE(screen.width());
        ui::setScreenSizeTwips(ui::twipsFromPixels(screen.width()), ui::twipsFromPixels(screen.height()));
        calc::CalcForm& f = open(c);
        testsupport::waitUntilPlaced(f);
        const QRect onScreen(QPoint(0, 0), screen);
        const QRect frame = f.frameGeometry();
        EXPECT_TRUE(onScreen.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        EXPECT_EQ(frame.right(), onScreen.right());
        f.Unload();
    }
}

// The resource rows show their last column whole when the form opens and
// when its window is widened (a grid that keeps its width included).
TEST_P(CalcGrids, TheRowsShowTheirQuantityOrPriceColumnWhole) {
    const Case& c = GetParam();
    calc::CalcForm& f = open(c);
    f.Show();
    QApplication::processEvents();
    everyColumnShows(f.ss[1], "opened");
    f.resize(1300, f.height());
    QApplication::processEvents();
    everyColumnShows(f.ss[1], "widened");
}

TEST_P(CalcGrids, AResizeKeepsTheGridsAtTheEdgesWhereTheFormSaysSo) {
    const Case& c = GetParam();
    calc::CalcForm& f = open(c);
    const QRect rows = f.ss[1].geometry();
    for (int wider : {200, 400}) {
        f.resize(f.width() + wider, f.height());
        QApplication::processEvents();
        const int inner = f.ss[0].parentWidget()->width();
        EXPECT_EQ(f.ss[0].geometry(), QRect(0, 0, inner, f.ss[0].height())) << wider;
        EXPECT_EQ(f.ss[1].x(), 0);
        EXPECT_EQ(f.ss[1].y(), rows.y());
        EXPECT_EQ(f.ss[1].height(), rows.height());
        EXPECT_EQ(f.ss[1].width(), c.rowsWide ? inner : rows.width()) << wider;
    }
}

// Flush with the screen's right edge; centred vertically, or from 240 twips
// down a share of the screen's height. A second opening after the window
// was resized opens the same way.
TEST_P(CalcGrids, TheWindowOpensWhereTheFormSaysSo) {
    const Case& c = GetParam();
    ui::setScreenSizeTwips(19200, 19200);  // room for the tallest form
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        calc::CalcForm& f = open(c);
        testsupport::waitUntilPlaced(f);  // placed again once shown, at its laid-out size
        EXPECT_NEAR(f.Left() + f.Width(), ui::screenWidthTwips(), 15);
        if (c.tall > 0) {
            EXPECT_NEAR(f.Top(), 240, 15);
            EXPECT_NEAR(f.Height(), ui::screenHeightTwips() * c.tall, 15);
        } else {
            EXPECT_NEAR(f.Top(), (ui::screenHeightTwips() - f.Height()) / 2.0, 15);
        }
        // The resource rows' grid stands whole inside the window, and the
        // made price's row shows every column, its 単価 last, without a
        // scroll bar.
        EXPECT_LE(f.ss[1].geometry().bottom(), f.ss[1].parentWidget()->height());
        const QTableView& top = *f.ss[0].view();
        const QHeaderView& cols = *top.horizontalHeader();
        const int last = cols.logicalIndex(cols.count() - 1);
        EXPECT_LE(cols.sectionViewportPosition(last) + cols.sectionSize(last), top.viewport()->width());
        f.resize(f.width() + 300, f.height() + 300);
        f.Unload();
        QApplication::processEvents();
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, CalcGrids, ::testing::ValuesIn(kCases), [](const auto& info) {
    return std::string(info.param.form) + "_item" + std::to_string(info.param.item);
});

}  // namespace calc_grids_test
