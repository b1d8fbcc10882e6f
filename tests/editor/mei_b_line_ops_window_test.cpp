// The line commands and copies of the sheet window as a person uses them on
// the sample data area: 行挿入 and 行削除 beside the grid, a block chosen
// with the mouse, 前/次, the split panel and 明細表コピー opening the copy
// one slot deeper.
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/uchi.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/ui_keys.h"
#include "shell/rounding.h"
#include "shell/state.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

#include "mei_window_fixture.h"

namespace mei_b_line_ops_window_test {

class MeiBLineCommands : public editortest::MeiWindow {
protected:
    static double sheetPrice(int32_t rec) { return jobPrice(rec).Price[1]; }
    // Codes and current quantities of the sheet's lines as stored, in row order.
    static std::vector<std::pair<int32_t, double>> storedLines(int32_t sheetRecord) {
        const editor::MeiSheet s = editor::LoadMeiSheet(job::ShownJobFiles(), sheetRecord);
        std::vector<std::pair<int32_t, double>> out;
        for (int32_t row = 1; row <= s.count(); ++row) {
            store::ClearMeiLine();
            store::ReadMeiLine(job::ShownJobFiles(), s.recordOf(row));
            out.emplace_back(store::state().MeiLineBuffer.ComponentCode, store::state().MeiLineBuffer.Quantity[1]);
        }
        return out;
    }
};

TEST_F(MeiBLineCommands, InsertAndDeleteRowsBesideTheGrid) {
    editor::uchi& u = openBreakdown("31");
    const int32_t top = jobSheet(2001, {{101, 1}, {102, 2}, {101, 3}});
    ASSERT_NE(editor::OpenMeiSheetB(1, top, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);
    ASSERT_EQ(m.SheetLineCount(), 3);

    // 行挿入 before row 2: an empty row, the lines below one row down.
    m.ss.setActiveCell(6, 2);
    m.Comins.click();
    ASSERT_EQ(m.SheetLineCount(), 4);
    EXPECT_EQ(m.ss.maxRows(), 5);
    EXPECT_EQ(m.ss.getText(2, 3), "102");
    EXPECT_EQ(m.ss.getText(2, 4), "101");
    EXPECT_EQ(m.ss.activeCol(), 2);
    EXPECT_EQ(m.ss.activeRow(), 2);
    EXPECT_TRUE(m.commae.isVisible());
    // Nothing on the entry row below the last line.
    m.ss.setActiveCell(2, 5);
    m.Comins.click();
    EXPECT_EQ(m.SheetLineCount(), 4);
    // A code typed into the new row takes its place among the lines.
    enterAt(m.ss, 2, 2, "102");
    enterAt(m.ss, 6, 2, "5");
    EXPECT_EQ(storedLines(top), (std::vector<std::pair<int32_t, double>>{{101, 1}, {102, 5}, {102, 2}, {101, 3}}));

    // 行削除 of a block chosen with the mouse asks first; No keeps it.
    clickCell(m.ss, 2, 2);
    clickCell(m.ss, 4, 3, Qt::ShiftModifier);
    dialogs.answer(ui::vbNo);
    m.Comdel.click();
    EXPECT_EQ(dialogs.messages().back(), "2行～3行を削除します");
    EXPECT_EQ(m.SheetLineCount(), 4);
    dialogs.answer(ui::vbYes);
    m.Comdel.click();
    ASSERT_EQ(m.SheetLineCount(), 2);
    EXPECT_EQ(m.ss.maxRows(), 3);
    EXPECT_EQ(m.ss.getText(2, 2), "101");
    EXPECT_EQ(m.ss.getText(6, 2), "3.000");
    EXPECT_EQ(storedLines(top), (std::vector<std::pair<int32_t, double>>{{101, 1}, {101, 3}}));
    const double p = basicPrice(101);
    EXPECT_EQ(sheetPrice(top), shell::TruncTo4Digits(std::floor(p) + std::floor(3 * p)));
    EXPECT_EQ(dialogs.beeps(), 0);
}

TEST_F(MeiBLineCommands, StepSplitAndCopy) {
    editor::uchi& u = openBreakdown("32");
    // A composed basic price made for 10 units: 2.5 of 101 and 1 of 102.
    store::ClearTankaRecordA();
    auto& a = store::state().TankaBufferA;
    a.Code = 3900;
    a.Name = "基本明細";
    a.MeisaiMark = "+";
    a.SheetQty = 10;
    store::AppendTankaA();
    for (auto [c, q] : std::vector<std::pair<int32_t, double>>{{101, 2.5}, {102, 1}}) {
        store::ClearMeiLineA();
        auto& l = store::state().MeiLineBufferA;
        l.ComponentCode = c;
        l.OwnerCode = 3900;
        l.Quantity = q;
        store::AppendMeiLineA();
    }
    jobSheet(2050, {});
    const int32_t top = jobSheet(2001, {{3900, 3}, {101, 1}});
    ASSERT_NE(editor::OpenMeiSheetB(1, top, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);
    EXPECT_EQ(m.ss.getText(1, 1), "+A");

    // 次 on row 2 steps 101 to the next basic price of the master.
    store::FindTankaByCodeA(101);
    const int32_t rec101 = store::FindTankaByCodeA(101);
    store::BlankTankaStringsA();
    store::ReadTankaA(rec101 + 1);
    const int32_t next = store::state().TankaBufferA.Code;
    m.ss.setActiveCell(6, 2);
    m.ComTUGI.click();
    EXPECT_EQ(m.ss.getText(2, 2), std::to_string(next));
    EXPECT_EQ(storedLines(top)[1].first, next);
    m.commae.click();
    EXPECT_EQ(storedLines(top)[1].first, 101);

    // 行明細分解 on the "+A" row with 3 decimals: the window opens again with
    // the basic sheet's lines in place of that line.
    m.ss.setActiveCell(2, 1);
    m.Command6.click();
    EXPECT_TRUE(m.Frame1.isVisibleTo(&m));
    m.Option1[1].setValue(true);
    m.Command5.click();
    editor::MEI_b& again = slot(1);
    EXPECT_FALSE(again.Frame1.isVisibleTo(&again));
    EXPECT_EQ(storedLines(top), (std::vector<std::pair<int32_t, double>>{{101, 0.75}, {102, 0.3}, {101, 1}}));
    EXPECT_EQ(again.SheetLineCount(), 3);
    EXPECT_EQ(again.ss.getText(2, 2), "102");
    EXPECT_FALSE(u.isEnabled());

    // 明細表コピー under a code in use, then a free one: the copy opens in slot 2.
    dialogs.answerText("2050").answer(ui::vbOK).answerText("2999");
    again.COPYMEI.click();
    editor::MEI_b& copy = slot(2);
    EXPECT_EQ(copy.Caption(), "明細表　(2:B)  NO.2999");
    EXPECT_EQ(copy.SheetLineCount(), 3);
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"No.2050は既に作成済みです(B)"}));
    const int32_t copyRec = store::FindTankaByCodeB(job::ShownJobFiles(), 2999);
    EXPECT_EQ(storedLines(copyRec), storedLines(top));
}

}  // namespace
