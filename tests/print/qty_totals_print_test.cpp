// SUURYOUB_PR on hand-made quantity tables: page breaks, the correction rule
// in print, and the amounts and sums with and without prices.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "print/qty_totals_print.h"
#include "print_fixture.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/print_request.h"

namespace qty_totals_print_test {

class QtyTotalsPrint : public printtest::PrintFixture {
protected:
    // `rows` rows on job price 45 (checked, factor `factor`), each used
    // directly with a total of 10, except that row `worked` (0-based, -1
    // none) is reached through two works of 4 and 6 (factors 0 and 2).
    lists::QtyTotals table(int rows, float factor, int worked = -1) {
        store::ReadTankaB(job::ShownJobFiles(), sheetRecord);
        store::state().TankaBufferB.QtyPrintMark = "*";
        store::state().TankaBufferB.QtyFactor = factor;
        store::WriteTankaB(job::ShownJobFiles(), sheetRecord);
        lists::QtyTotals t;
        t.files = job::ShownJobFiles();
        t.scope = lists::kQtyScopeBasic;
        t.lineCount = 4;
        t.workNames.assign(13, "");
        t.workCodes.assign(13, 0);
        t.workNames[1] = "型枠工";
        t.workCodes[1] = 45;
        for (int k = 0; k < rows; ++k) {
            t.codes.push_back(1000 + k);
            t.records.push_back(sheetRecord);
            t.totals.push_back(10);
            t.direct.push_back(k != worked);
            t.works.emplace_back();
            if (k == worked) t.works.back() = {{2, 4, 0.0f}, {3, 6, 2.0f}};
        }
        return t;
    }
    void print(lists::QtyTotals t, int16_t withPrice = 1) {
        shell::PrintRequest r;
        r.DirectPrint = 0;
        r.Content = print::QtyTotalsContent{std::move(t), withPrice};
        ASSERT_TRUE(shell::runPrint(shell::form::SUURYOUB_PR, r));
    }
    static std::string qty(double v) { return shell::FormatAligned(v, "##,###,##0", 3); }
};

// Ten blocks of four lines fill lines 5 to 44; the eleventh would pass
// line 46 and starts page 2 at line 5, under a repeated header.
TEST_F(QtyTotalsPrint, ABlockThatWouldPassLine46StartsTheNextPageAtLine5) {
    print(table(11, 1.0f));
    const auto all = printed();
    const auto* caption1 = find(all, " ｺｰﾄﾞ", 1);
    const auto* first = find(all, " 1000", 1);
    const auto* tenth = find(all, " 1009", 1);
    const auto* caption2 = find(all, " ｺｰﾄﾞ", 2);
    const auto* eleventh = find(all, " 1010", 2);
    ASSERT_TRUE(caption1 && first && tenth && caption2 && eleventh);
    const double lh = (first->y - caption1->y) / 4;
    EXPECT_DOUBLE_EQ(tenth->y - caption1->y, 40 * lh);
    EXPECT_DOUBLE_EQ(eleventh->y - caption2->y, 4 * lh);
    EXPECT_NE(find(all, "Page 2", 2), nullptr);
    EXPECT_NE(find(all, "数量集計(A)", 2), nullptr);
}

// A factor of 0.005 (and an emptied 0) prints as 1 and leaves the total; a
// row made of works adds their own corrected quantities, an emptied work
// factor counting as 1. Amounts are price × corrected quantity.
TEST_F(QtyTotalsPrint, CorrectionRuleAndAmounts) {
    for (const float factor : {0.005f, 0.0f}) {
        SCOPED_TRACE(factor);
        print(table(2, factor, 1));
        const auto all = printed();
        const auto* code = find(all, " 1000");
        ASSERT_NE(code, nullptr);
        std::vector<std::string> line;
        for (const auto& e : all)
            if (e.page == 1 && e.y == code->y) line.push_back(e.text);
        EXPECT_NE(std::find(line.begin(), line.end(), shell::FormatAligned(1.0, "#0", 2)), line.end());
        EXPECT_EQ(std::count(line.begin(), line.end(), qty(10)), 2);  // total and corrected
        // 2,175 × 10.
        EXPECT_NE(std::find(line.begin(), line.end(), shell::FormatAligned(21750, "###,###,###,##0", 0)), line.end());
        // The worked row: 4 × 1 + 6 × 2.
        EXPECT_NE(find(all, qty(16)), nullptr);
        EXPECT_NE(find(all, "   45 型枠工"), nullptr);
        EXPECT_NE(find(all, qty(12)), nullptr);
        // The sum of the price amounts: 21,750 + 2,175 × 16.
        EXPECT_NE(find(all, shell::FormatAligned(21750 + 34800, "###,###,###,##0", 0)), nullptr);
    }
    print(table(1, 1.0f), 0);
    EXPECT_EQ(find(printed(), shell::FormatAligned(21750, "###,###,###,##0", 0)), nullptr);
    EXPECT_NE(find(printed(), "    合    計"), nullptr);
}

// An amount is the exact product of price and corrected quantity, half
// away from zero to the yen, and a factor prints as the decimal it shows:
// 2,175 × 0.94 = 2,044.5 and 2,175 × 1.38 = 3,001.5, worked by hand.
TEST_F(QtyTotalsPrint, AmountsAndFactorsFromTheExactFigures) {
    const struct {
        double total;
        float factor;
        double amount;
        double shownFactor;
    } cases[] = {
        {0.94, 1.0f, 2045, 1},
        {1.38, 1.0f, 3002, 1},
        {10, 1.0f, 21750, 1},
        // 1.005 to two decimals, half up; 1.005 × 10 = 10.05 → 21,858.75.
        {10, 1.005f, 21859, 1.01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        lists::QtyTotals t = table(1, c.factor);
        t.totals[0] = c.total;
        print(std::move(t));
        const auto all = printed();
        EXPECT_NE(find(all, shell::FormatAligned(c.amount, "###,###,###,##0", 0)), nullptr) << c.amount;
        EXPECT_NE(find(all, shell::FormatAligned(c.shownFactor, "#0", 2)), nullptr) << c.shownFactor;
    }
}

// A request without the window's tables (or with another print's content)
// opens no preview and prints nothing.
TEST_F(QtyTotalsPrint, ARequestWithoutTheTablesPrintsNothing) {
    for (const std::any& content : {std::any{}, std::any{std::string("表")}}) {
        shell::PrintRequest r;
        r.Content = content;
        EXPECT_TRUE(shell::runPrint(shell::form::SUURYOUB_PR, r));
        EXPECT_FALSE(ui::forms().isLoaded(shell::kPreviewForm));
    }
}

}  // namespace
