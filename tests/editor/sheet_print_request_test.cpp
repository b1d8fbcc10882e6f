// The request the sheet windows hand their print: the rate bases and the
// rounding residual of the window's own last computation, whichever sheet
// another window computed since. Each sheet is priced per 3 units, a -2 line
// of quantity 0 taking the rounding of the per-unit price.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/forms/mei_b.h"
#include "editor/forms/mei_mas.h"
#include "editor/mei_entry.h"
#include "editor/mei_mas_rules.h"
#include "editor/mei_mas_window_fixture.h"
#include "editor/mei_window_fixture.h"
#include "shell/print_handover.h"
#include "shell/print_request.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace sheet_print_request_test {

// Builds job sheets that differ in one line's quantity alone, so that two of them can leave
// different residuals to tell apart.
class MeiBPrintRequest : public editortest::MeiWindow {
protected:
    // The sheet is stored with its lines first, then its header is read back, given its quantity
    // and written again. Nothing here prices it with that quantity; `computed` must follow for the
    // totals.
    static int32_t sheetPerThree(int32_t code, double qty101) {
        const int32_t record = jobSheet(code, {{101, qty101}, {102, 1}, {-2, 0}});
        store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
        h.SheetQty = 3;
        store::WriteTankaB(job::ShownJobFiles(), record, h);
        return record;
    }
    // Loads a sheet object of its own from the files, sharing none with a window that has the same
    // record open.
    static editor::MeiTotals computed(int32_t record) {
        editor::MeiSheet sheet = editor::LoadMeiSheet(job::ShownJobFiles(), record);
        return editor::RecomputeMeiSheet(sheet);
    }
};

TEST_F(MeiBPrintRequest, ThePrintCarriesTheResidualOfTheWindowsOwnComputation) {
    std::vector<shell::PrintRequest> asked;
    // Stands as the print job: each request is copied into `asked`, so its figures can be read
    // after the click returns.
    shell::registerPrint(shell::kMeiPrintJob, [&asked](const shell::PrintRequest& r) { asked.push_back(r); });
    editor::uchi& u = openBreakdown("61");
    const int32_t x = sheetPerThree(2001, 1);
    const int32_t y = sheetPerThree(2002, 2);
    // The expected figures are taken before the window opens. They hold for its own computation
    // because the lines and prices of 2001 stay the same in between.
    const editor::MeiTotals own = computed(x);
    // A zero row or price would also match a request whose residual was never filled in.
    ASSERT_NE(own.residual.row, 0);
    ASSERT_NE(own.residual.price, 0);
    typeEnter(u.ss, "2001");
    typeEnter(u.ss, "1");
    u.ss.setActiveCell(2, 1);
    ASSERT_NE(editor::OpenMeiSheetB(1, x, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& window = slot(1);
    // Another window's computation of sheet 2002 meanwhile.
    const editor::MeiTotals other = computed(y);
    // Computed after the window opened and before its print, 2002 is the latest computation. Were
    // the two residuals equal, a request carrying the wrong sheet's would pass unseen.
    ASSERT_NE(other.residual.price, own.residual.price);

    window.MEIVIEW.click();
    ASSERT_EQ(asked.size(), 1u);
    const shell::PrintRequest& r = asked[0];
    EXPECT_EQ(r.PrintSheetRecord, x);
    EXPECT_EQ(r.Residual.price, own.residual.price);
    EXPECT_EQ(r.Residual.initial, own.residual.initial);
    EXPECT_EQ(r.Residual.row, own.residual.row);
    EXPECT_EQ(r.RateBase2Amount, own.group2.price);
}

class MeiMasPrintRequest : public editortest::MeiMasWindowTest {
protected:
    // Here the header gets its quantity before the lines are added; either order serves, as
    // pricing comes only with `computed`.
    int32_t basicSheetPerThree(int32_t code, double qty) {
        const int32_t record = composed(code);
        store::TankaRecordA h = store::GetTankaA(record);
        h.SheetQty = 3;
        store::WriteTankaA(record, h);
        lineOf(code, 9101, qty);
        lineOf(code, 9102, 1);
        lineOf(code, -2, 0);
        return record;
    }
    // The recalculation leaves its totals in the sheet object, so they are returned from there as
    // a copy.
    static editor::MeiMasTotals computed(int32_t record) {
        editor::MeiMasSheet sheet = editor::LoadMeiMasSheet(record);
        editor::RecalcMeiSheetA(sheet);
        return sheet.Totals;
    }
};

TEST_F(MeiMasPrintRequest, ThePrintCarriesTheResidualOfTheWindowsOwnComputation) {
    std::vector<shell::PrintRequest> asked;
    shell::registerPrint(shell::kMeiPrintJob, [&asked](const shell::PrintRequest& r) { asked.push_back(r); });
    plain(9101, 1000, 7);
    plain(9102, 500, 3);
    const int32_t x = basicSheetPerThree(9500, 1);
    const int32_t y = basicSheetPerThree(9600, 2);
    const editor::MeiMasTotals own = computed(x);
    ASSERT_NE(own.residual.row, 0);
    ASSERT_NE(own.residual.price, 0);
    // Null goes where the job test passes its breakdown window, and the command is built from the
    // form's identifier instead of a window.
    ASSERT_NE(editor::OpenMeiMasSheet(1, x, nullptr, editor::CommandOf(shell::form::uchi, "ss")), nullptr);
    editor::MEI_MAS& window = slotA(1);
    // Pricing 9600 here, with the window on 9500 already open, makes it the latest computation
    // before the click.
    ASSERT_NE(computed(y).residual.price, own.residual.price);

    window.MEIVIEW.click();
    ASSERT_EQ(asked.size(), 1u);
    const shell::PrintRequest& r = asked[0];
    EXPECT_EQ(r.PrintSheetRecord, x);
    EXPECT_EQ(r.Residual.price, own.residual.price);
    EXPECT_EQ(r.Residual.row, own.residual.row);
    EXPECT_EQ(r.RateBase2Amount, own.BaseAPrice);
}

}  // namespace sheet_print_request_test
