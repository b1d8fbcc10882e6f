// Rows written when first needed: what a grid holds and shows is the same as
// when every row is written at once, and only the rows looked at are written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/unhandled_error.h"
#include "platform/vb/error.h"

namespace grid_rows_when_needed_test {

using ui::CellType;
using ui::GridModel;

constexpr ui::GridColor kRed = 0x0000FF;
constexpr ui::GridColor kYellow = 0x00FFFF;
constexpr ui::GridColor kCyan = 0xFFFF00;

// The row a list writes: a name and a number, and a cell colour of its own
// on every third row (a cell setting, newer than what code set before).
void writeListRow(GridModel& g, int r) {
    std::vector<ui::GridCellView> cells(2);
    cells[0].text = "品" + std::to_string(1000 - r);
    if (r % 3 == 0) cells[0].foreColor = kRed;
    cells[1].text = std::to_string(r * 25);
    g.writeRow(r, cells, 1);
    g.setText(0, r, std::to_string(r));
}

void layOut(GridModel& g, int rows) {
    g.setMaxCols(3);
    g.setMaxRows(rows);
    g.setCellType(2, -1, CellType::Number);
    g.setTypeNumberShowSep(2, -1, true);
    g.setTypeNumberDecPlaces(2, -1, 0);
}

// Every cell's text and colours, row labels included.
std::string held(const GridModel& g) {
    std::string s = std::to_string(g.maxRows()) + " rows";
    for (int r = 1; r <= g.maxRows(); ++r) {
        s += "\n" + g.getText(0, r);
        for (int c = 1; c <= g.maxCols(); ++c) {
            const ui::CellStyle st = g.styleAt(c, r);
            s += " [" + g.getText(c, r) + " " + std::to_string(st.foreColor) + "/" + std::to_string(st.backColor) + "]";
        }
    }
    return s;
}

// The same operations on a grid written at once and on one whose rows wait:
// the same cells, and the operation writes only what it has to.
TEST(GridRowsWhenNeeded, EveryOperationSeesWhatWritingEveryRowAtOnceGives) {
    struct Case {
        const char* what;
        std::function<void(GridModel&)> op;
    };
    const std::vector<Case> cases = {
        {"nothing", [](GridModel&) {}},
        {"a row highlighted", [](GridModel& g) { g.setBackColor(-1, 4, kYellow); }},
        {"a cell coloured", [](GridModel& g) { g.setForeColor(1, 6, kCyan); }},
        {"a column coloured after the fill was set", [](GridModel& g) { g.setForeColor(1, -1, kCyan); }},
        {"the sheet coloured", [](GridModel& g) { g.setBackColor(-1, -1, kYellow); }},
        {"a cell written", [](GridModel& g) { g.setText(2, 5, "7"); }},
        {"a row written", [](GridModel& g) {
             std::vector<ui::GridCellView> cells(1);
             cells[0].text = "手入力";
             g.writeRow(7, cells, 1);
         }},
        {"a block cleared", [](GridModel& g) { g.clearRange(1, 3, 2, 5); }},
        {"sorted on the name", [](GridModel& g) { g.sortRows({1}); }},
        {"rows inserted", [](GridModel& g) { g.insertRows(2, 3); }},
        {"rows deleted", [](GridModel& g) { g.deleteRows(3, 2); }},
        {"fewer rows, then more", [](GridModel& g) {
             g.setMaxRows(4);
             g.setMaxRows(9);
         }},
        {"an outline", [](GridModel& g) { g.setOutline(1, 2, 2, 3); }},
    };
    for (const Case& c : cases) {
        GridModel eager, waiting;
        layOut(eager, 9);
        layOut(waiting, 9);
        for (int r = 1; r <= 9; ++r) writeListRow(eager, r);
        waiting.setRowFill([&waiting](int r) { writeListRow(waiting, r); });
        waiting.rowsFilledWhenNeeded(1, 9);
        EXPECT_EQ(waiting.rowsWaiting(), 9) << c.what;
        c.op(eager);
        c.op(waiting);
        EXPECT_EQ(held(waiting), held(eager)) << c.what;
    }
}

TEST(GridRowsWhenNeeded, OnlyTheRowsReadOrWrittenAreFilledOnceEach) {
    GridModel g;
    layOut(g, 10000);
    std::vector<int> filled;
    g.setRowFill([&](int r) {
        filled.push_back(r);
        writeListRow(g, r);
    });
    g.rowsFilledWhenNeeded(1, 10000);
    EXPECT_EQ(g.getText(1, 5000), "品-4000");
    EXPECT_EQ(g.getValue(2, 5000), "125000");
    EXPECT_EQ(g.getText(2, 5000), "125,000");
    g.setBackColor(-1, 9999, kYellow);
    EXPECT_EQ(g.styleAt(1, 12).foreColor, kRed);
    EXPECT_EQ(filled, (std::vector<int>{5000, 9999, 12}));
    EXPECT_EQ(g.rowsWaiting(), 9997);
    // Rows dropped from the end are never written; a new fill first writes
    // what the old one still owed.
    g.setMaxRows(20);
    EXPECT_EQ(g.rowsWaiting(), 19);
    g.setRowFill(nullptr);
    EXPECT_EQ(g.rowsWaiting(), 0);
    EXPECT_EQ(filled.size(), 22u);
    EXPECT_EQ(g.getText(0, 20), "20");
}

// A window over a long list of waiting rows.
struct ListWindow {
    QWidget window;
    ui::Grid* g;
    int fills = 0;
    std::function<void(int)> before = [](int) {};

    explicit ListWindow(int rows) {
        auto* lay = new QVBoxLayout(&window);
        g = new ui::Grid(&window);
        lay->addWidget(g);
        window.resize(500, 300);
        layOut(*g, rows);
        g->setRowFill([this](int r) {
            before(r);
            ++fills;
            writeListRow(*g, r);
        });
        {
            const ui::GridFill fill(*g);
            g->rowsFilledWhenNeeded(1, rows);
        }
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
    }
    int firstRowInSight() const { return g->view()->rowAt(0) + 1; }
    std::string shown(int r, int c) const {
        return g->view()->model()->data(g->view()->model()->index(r - 1, c - 1)).toString().toStdString();
    }
};

// Drawn, scrolled by the keyboard to the end and back: the rows in sight are
// written and shown as written, the others are not written at all.
TEST(GridRowsWhenNeeded, AWindowWritesTheRowsInSightAsItScrolls) {
    ListWindow w(10000);
    EXPECT_GT(w.fills, 0);
    EXPECT_LT(w.fills, 40) << "only the rows on screen";
    EXPECT_EQ(w.shown(1, 1), "品999");
    EXPECT_EQ(w.shown(3, 1), "品997");
    EXPECT_EQ(w.shown(3, 2), "75");
    EXPECT_EQ(w.g->view()->rowHeight(5), w.g->view()->verticalHeader()->defaultSectionSize());
    w.g->setFocus();
    w.g->setActiveCell(1, 1);
    QTest::keyClick(w.g->view(), Qt::Key_Down);
    for (int i = 0; i < 3; ++i) QTest::keyClick(w.g->view(), Qt::Key_PageDown);
    QApplication::processEvents();
    const int row = w.g->activeRow();
    EXPECT_GT(row, 20);
    EXPECT_TRUE(w.g->view()->viewport()->rect().contains(w.g->cellRect(1, row))) << "the cursor's row is in sight";
    EXPECT_EQ(w.shown(row, 1), "品" + std::to_string(1000 - row));
    w.g->setActiveCell(1, 10000);
    QApplication::processEvents();
    EXPECT_GT(w.firstRowInSight(), 9900);
    EXPECT_EQ(w.shown(10000, 2), "250,000");
    const int before = w.fills;
    w.g->setActiveCell(1, 5000);
    QApplication::processEvents();
    EXPECT_GT(w.fills, before);
    EXPECT_EQ(w.shown(5000, 1), "品-4000");
    EXPECT_GT(w.g->rowsWaiting(), 9000);
}

// A fill that fails while the view draws (the file went away) is run again
// once the drawing is over: written then, or its error goes to the
// program's handler there, never during the drawing.
TEST(GridRowsWhenNeeded, AFillFailingWhileDrawingIsRunAgainOutsideTheDrawing) {
    std::vector<int> reported;
    auto previous = ui::setUnhandledErrorHandler([&](const vb::PlatformError& e) { reported.push_back(e.number()); });
    {
        ListWindow w(50);
        int failures = 0;
        w.before = [&](int r) {
            if (r == 2 && failures > 0) {
                --failures;
                vb::raise(vb::err::InputPastEnd);
            }
        };
        for (const int failing : {1, 2}) {
            w.g->clearRange(-1, -1, -1, -1);
            w.g->rowsFilledWhenNeeded(1, 50);
            failures = failing;
            w.g->view()->viewport()->repaint();
            EXPECT_TRUE(reported.empty()) << "never during the drawing";
            QApplication::processEvents();
            if (failing == 1) {
                EXPECT_TRUE(reported.empty()) << "written when run again";
                EXPECT_EQ(w.g->getText(1, 2), "品998");
            } else {
                EXPECT_EQ(reported, std::vector<int>{vb::err::InputPastEnd});
                EXPECT_EQ(w.g->getText(1, 2), "") << "the row stays empty, nothing else is made up";
            }
        }
    }
    ui::setUnhandledErrorHandler(previous);
}

// Rows added at the end with redraw off (a search listing what it finds)
// keep the view where the user scrolled it.
TEST(GridRowsWhenNeeded, RowsAddedAtTheEndKeepTheScrolledPlace) {
    ListWindow w(200);
    w.g->setActiveCell(1, 1);
    w.g->view()->verticalScrollBar()->setValue(60);
    QApplication::processEvents();
    const int top = w.firstRowInSight();
    {
        const ui::GridFill fill(*w.g);
        w.g->setMaxRows(400);
        w.g->rowsFilledWhenNeeded(201, 400);
    }
    QApplication::processEvents();
    EXPECT_EQ(w.g->view()->model()->rowCount(), 400);
    EXPECT_EQ(w.firstRowInSight(), top);
    EXPECT_EQ(w.g->activeRow(), 1);
    EXPECT_EQ(w.g->getText(1, 400), "品600");
}

}  // namespace grid_rows_when_needed_test
