// The printed lists of the basic master (tanka_d's unit-price list and
// tanka_d2's where-used list) on the recording surface: 31 prices a page
// under the column heads, the title line with the district and the page,
// the class column, and the amounts framed by blanks or as whole numbers.
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>

#include "print/state.h"
#include "print_fixture.h"
#include "shell/format.h"
#include "shell/print_request.h"
#include "store/tanka_store_a.h"
#include "support/program_output.h"

namespace basic_list_print_test {

class BasicListPrint : public printtest::PrintFixture {
protected:
    // Basic prices 3001..3000+n: the first with 1234.5 at district 3 and a
    // class, the others with every price 0.
    std::vector<int32_t> prices(int n) {
        std::vector<int32_t> records{0};
        for (int i = 1; i <= n; ++i) {
            store::TankaRecordA p;
            p.Code = 3000 + i;
            p.Name = "資材" + std::to_string(i);
            p.RegYearMonth = 202304;
            if (i == 1) {
                p.Price[3] = 1234.5;
                p.NijiPrice[3] = 800;
                p.Price[4] = 99;  // another district: not printed
                p.ClassCode = {29, 0, 0};
                p.MeisaiMark = "+";
            }
            records.push_back(store::AppendTankaA(p));
        }
        return records;
    }
    void handOver(int n, int32_t whereUsedCode) {
        shell::state().CurrentDistrict = 3;
        store::state().DistrictNames[3] = "中央地区";
        request = {};
        request.PrintRecordList = prices(n);
        request.WhereUsedCode = whereUsedCode;
        request.DirectPrint = 0;
    }
    void printList() { ASSERT_TRUE(shell::runPrint(shell::form::TANKA_D_PR, request)); }
    shell::PrintRequest request;
    static std::vector<std::string> rowTexts(const std::vector<printdoc::TextEntry>& all, double y, int page = 1) {
        std::vector<std::string> out;
        for (const auto& e : all)
            if (e.page == page && e.y == y) out.push_back(e.text);
        return out;
    }
};

TEST_F(BasicListPrint, TheThirtySecondPriceStartsPageTwo) {
    handOver(32, 0);
    printList();
    ASSERT_TRUE(document().complete());
    ASSERT_EQ(document().pages().size(), 2u);
    EXPECT_EQ(preview().JobTitle, "基本単価 印刷");
    const auto all = printed();
    const auto& s = print::state();
    const auto rowY = [&](int row) { return s.PrintLineHeight * row * 1.5 + s.PrintTopOffset; };
    ASSERT_NE(find(all, " 3031", 1), nullptr);
    EXPECT_EQ(find(all, " 3032", 1), nullptr);
    const auto* next = find(all, " 3032", 2);
    ASSERT_NE(next, nullptr);
    EXPECT_DOUBLE_EQ(next->y, rowY(2));
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        EXPECT_NE(find(all, "Page " + std::to_string(page), page), nullptr);
        EXPECT_NE(find(all, std::string(20, ' ') + "基本単価", page), nullptr);
        EXPECT_NE(find(all, "[ 3] 中央地区", page), nullptr);
        EXPECT_NE(find(all, "分類番号", page), nullptr);
    }
    EXPECT_DOUBLE_EQ(find(all, "Page 1")->x, s.PrintColumns[9] - 2 * s.PrintCharWidth);
    const auto* first = find(all, " 3001");
    ASSERT_NE(first, nullptr);
    const auto row = rowTexts(all, first->y);
    for (const char* cell : {"29-  -  ", " 2023/ 4", "*"}) {
        SCOPED_TRACE(cell);
        EXPECT_NE(std::find(row.begin(), row.end(), cell), row.end());
    }
    // Amounts right-aligned in their pattern with the decimals they need and
    // a blank on either side: " 1,234.5 " ends its cell.
    const auto amount = [&row](const std::string& digits) {
        return std::find_if(row.begin(), row.end(), [&](const std::string& t) {
            return t.size() > digits.size() + 2 && t.substr(t.size() - digits.size() - 2) == " " + digits + " ";
        });
    };
    EXPECT_NE(amount("1,234.5"), row.end());
    EXPECT_NE(amount("800"), row.end());
    EXPECT_EQ(amount("99"), row.end());  // another district's price
    // The last digit of each stays half a cell before the rule on its right
    // (which lies half a cell left of the next column): the blank after it
    // runs to that rule.
    for (const auto* e : {find(all, " " + shell::FormatAligned(1234.5, "#,###,###,##0", 1) + " "),
                          find(all, " " + shell::FormatAligned(800, "#,###,###,##0", 0) + " ")}) {
        ASSERT_NE(e, nullptr);
        const double end = e->x + document().metrics().textWidth(e->text, e->font) - s.PrintCharWidth;
        const double rule = *std::find_if(s.PrintColumns.begin(), s.PrintColumns.end(),
                                          [&](double c) { return c > end; }) - s.PrintCharWidth / 2;
        EXPECT_DOUBLE_EQ(end, rule - s.PrintCharWidth / 2) << e->text;
    }
    // A price with every amount 0 leaves the three amount cells empty.
    EXPECT_EQ(rowTexts(all, find(all, " 3002")->y).size(), 4u);  // code, name, class, month
}

TEST_F(BasicListPrint, TheWhereUsedListNamesItsCodeAndPrintsWholeAmounts) {
    handOver(2, 1500);
    request.PrintJobTitle = "使用明細 印刷";
    printList();
    ASSERT_TRUE(document().complete());
    EXPECT_EQ(preview().JobTitle, "使用明細 印刷");
    const auto all = printed();
    EXPECT_NE(find(all, std::string(20, ' ') + "使用明細"), nullptr);
    EXPECT_NE(find(all, "  No.1500"), nullptr);
    const auto row = rowTexts(all, find(all, " 3001")->y);
    EXPECT_NE(std::find(row.begin(), row.end(), "        1,235"), row.end());
    EXPECT_NE(std::find(row.begin(), row.end(), "          800"), row.end());
}

TEST_F(BasicListPrint, ThePreviewSavesTheListAsAPdfWithItsText) {
    if (!testsupport::ProgramAvailable("pdftotext")) GTEST_SKIP() << "no pdftotext";
    printdoc::Document::defaultMetrics() = nullptr;  // the real fonts, as printed
    handOver(3, 0);
    printList();
    const std::string path = area.path().string() + "/基本単価一覧.PDF";
    dialogs.answerFile(path).answer(ui::vbOK);
    preview().makePDF.click();
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string text = testsupport::ProgramOutput("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    ASSERT_FALSE(text.empty());
    for (const char* want : {"基本単価", "中央地区", "Page 1", "分類番号", "3001", "資材1", "1,234.5", "29-", "2023/ 4"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
}

}  // namespace
