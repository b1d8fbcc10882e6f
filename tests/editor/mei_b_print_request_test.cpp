// The request the job sheet window hands its print: the rate bases and the
// rounding residual of the window's own last computation, whichever sheet
// another window computed since.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/forms/mei_b.h"
#include "editor/mei_entry.h"
#include "mei_window_fixture.h"
#include "shell/print_handover.h"
#include "shell/print_request.h"
#include "store/tanka_store_b.h"

namespace mei_b_print_request_test {

class MeiBPrintRequest : public editortest::MeiWindow {
protected:
    // A sheet of these lines priced per 3 units, the -2 line of quantity 0
    // taking the rounding of the per-unit price.
    static int32_t sheetPerThree(int32_t code, double qty101) {
        const int32_t record = jobSheet(code, {{101, qty101}, {102, 1}, {-2, 0}});
        store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
        h.SheetQty = 3;
        store::WriteTankaB(job::ShownJobFiles(), record, h);
        return record;
    }
    static editor::MeiTotals computed(int32_t record) {
        editor::MeiSheet sheet = editor::LoadMeiSheet(job::ShownJobFiles(), record);
        return editor::RecomputeMeiSheet(sheet);
    }
};

TEST_F(MeiBPrintRequest, ThePrintCarriesTheResidualOfTheWindowsOwnComputation) {
    std::vector<shell::PrintRequest> asked;
    shell::registerPrint(shell::kMeiPrintJob, [&asked](const shell::PrintRequest& r) { asked.push_back(r); });
    editor::uchi& u = openBreakdown("61");
    const int32_t x = sheetPerThree(2001, 1);
    const int32_t y = sheetPerThree(2002, 2);
    const editor::MeiTotals own = computed(x);
    ASSERT_NE(own.residual.row, 0);
    ASSERT_NE(own.residual.price, 0);
    typeEnter(u.ss, "2001");
    typeEnter(u.ss, "1");
    u.ss.setActiveCell(2, 1);
    ASSERT_NE(editor::OpenMeiSheetB(1, x, u), nullptr);
    editor::MEI_b& window = slot(1);
    // Another window's computation of sheet 2002 meanwhile.
    const editor::MeiTotals other = computed(y);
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

}  // namespace mei_b_print_request_test
