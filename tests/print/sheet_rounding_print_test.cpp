// The rounding residual of a job sheet printed from its own computation:
// the base-2 rate line that absorbs it shows its amount less the residual of
// that sheet, whatever other sheet was computed before the print, and in
// every document of the sheet.
//
// Sheets on the print fixture's basic prices 101 (20,000) and 102 (15,000),
// all lines on base 2, a 5 % rate line (-5) in row 3 that the four-digit cut
// makes the absorbing row:
//   sheet 501: 101 × 6 + 102 × 0.2 = 123,000; 5 % = 6,150; 129,150 cut to
//              129,100: residual 50, row 3 prints 6,100
//   sheet 502: 101 × 6 + 102 × 0.3 = 124,500; 5 % = 6,225; 130,725 cut to
//              130,700: residual 25 (501's row 3 would print 6,125 with it)
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lists/basic_sheet_view.h"
#include "print/output_recalc.h"
#include "print_fixture.h"

namespace printtest {
namespace sheet_rounding_print_test {

std::string amount(const std::string& digits) { return std::string(15 - digits.size(), ' ') + digits + " "; }

class SheetRoundingPrint : public PrintFixture {
protected:
    int32_t jobSheet(int32_t code, double qty102) {
        store::ClearTankaRecordB();
        store::TankaRecordB h = store::state().TankaBufferB;
        h.Code = code;
        h.Name = "擁壁工";
        h.Unit = "m";
        h.MeisaiMark = "+";
        const int32_t rec = store::AppendTankaB(job::ShownJobFiles(), h);
        sheetLine(code, 101, 6, "1");
        sheetLine(code, 102, qty102, "1");
        sheetLine(code, -5, 5, " ");
        return rec;
    }
    // The amount texts drawn in the amount column on the bottom line of
    // row 3 (lines 13 to 15).
    std::vector<std::string> rateRowAmounts() {
        std::vector<std::string> found;
        for (const printdoc::TextEntry& e : printed())
            if (e.y == lineY(15) && e.x == colX(5)) found.push_back(e.text);
        return found;
    }
};

TEST_F(SheetRoundingPrint, RateRowTakesOffTheResidualOfThePrintedSheetOnly) {
    const int32_t x = jobSheet(501, 0.2);
    const int32_t y = jobSheet(502, 0.3);
    const store::JobFiles files = job::ShownJobFiles();
    struct Case {
        const char* between;
        std::function<void()> computeOther;
    } const cases[] = {
        {"nothing", [] {}},
        {"the output recomputation of another sheet", [&] { print::RecalcSheetForOutput(files, y); }},
        {"a viewer showing another sheet", [&] { lists::ViewJobSheet(files, y, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        const print::OutputSheet out = print::RecalcSheetForOutput(files, x);
        ASSERT_EQ(out.header.Price[1], 129100);
        ASSERT_EQ(out.result.residualPrice, 50);
        ASSERT_EQ(out.result.residualRow, 3);
        c.computeOther();
        testsupport::handedPrint() = print::SheetRequestOf(out, testsupport::handedPrint());
        // A second document of the same request (a preview printed again)
        // shows the same figures.
        for (int document = 1; document <= 2; ++document) {
            SCOPED_TRACE(document);
            runJob(shell::kMeiPrintJob);
            EXPECT_EQ(rateRowAmounts(), std::vector<std::string>{amount("6,100")});
            EXPECT_EQ(print::state().SheetAmountTotal, 129100) << "the printed total is the sheet's price";
        }
    }
}

// In the change-estimate form the initial amount of the absorbing row, on
// its middle line, takes off the initial residual alike.
TEST_F(SheetRoundingPrint, ChangeFormTakesTheInitialResidualOffTheSameRow) {
    const int32_t x = jobSheet(501, 0.2);
    const int32_t y = jobSheet(502, 0.3);
    const store::JobFiles files = job::ShownJobFiles();
    const print::OutputSheet out = print::RecalcSheetForOutput(files, x);
    ASSERT_EQ(out.result.residualInitial, 50);
    print::RecalcSheetForOutput(files, y);
    shell::PrintRequest& h = testsupport::handedPrint();
    h.ChangePrintMode = 1;
    h = print::SheetRequestOf(out, h);
    runJob(shell::kMeiPrintJob);
    const auto all = printed();
    std::vector<std::string> middle, bottom;
    for (const printdoc::TextEntry& e : all) {
        if (e.x != colX(5)) continue;
        if (e.y == lineY(14)) middle.push_back(e.text);
        if (e.y == lineY(15)) bottom.push_back(e.text);
    }
    EXPECT_EQ(middle, std::vector<std::string>{amount("6,100")});
    EXPECT_EQ(bottom, std::vector<std::string>{amount("6,100")});
}

}  // namespace sheet_rounding_print_test
}  // namespace printtest
