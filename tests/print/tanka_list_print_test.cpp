// The printed list of the job's prices on the recording surface: 32 table
// rows a page (the heads in row 1, so 31 prices on a page), the columns and
// the header, the month as year/month and blank zero prices.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "print/request.h"
#include "print/state.h"
#include "print/tanka_list_print.h"
#include "print_fixture.h"
#include "shell/print_request.h"
#include "support/program_output.h"

namespace tanka_list_print_test {

class TankaListPrint : public printtest::PrintFixture {
protected:
    // Prices 2001..2000+n after the fixture's price 45: odd ones priced,
    // even ones with every price 0.
    std::vector<int32_t> prices(int n) {
        std::vector<int32_t> records{0};
        for (int i = 1; i <= n; ++i) {
            store::TankaRecordB p;
            p.Code = 2000 + i;
            p.Name = "単価" + std::to_string(i);
            p.Spec = "規格";
            p.Unit = "m";
            p.Code2 = "K" + std::to_string(i);
            if (i == 2) p.Code3 = "第３号";
            p.RegYearMonth = 201906;
            if (i % 2 == 1) p.Price = {0, 12500.0 * i};
            if (i == 1) {
                p.NijiPrice = {0, 300};
                p.BudgetPrice = {0, 1234.5};
                p.MeisaiMark = "+";
            }
            records.push_back(store::AppendTankaB(job::ShownJobFiles(), p));
        }
        return records;
    }
    static std::size_t lines(int page) {
        const auto& ops = document().pages().at(static_cast<std::size_t>(page - 1)).ops;
        return static_cast<std::size_t>(std::count_if(ops.begin(), ops.end(), [](const printdoc::Op& o) {
            return o.kind == printdoc::Op::Kind::Line;
        }));
    }
};

TEST_F(TankaListPrint, ThirtyOnePricesFillAPageAndTheNextStartsPageTwoBelowTheHeads) {
    shell::PrintRequest r;
    r.PrintRecordList = prices(32);
    r.DirectPrint = 0;
    ASSERT_TRUE(shell::runPrint(shell::kTankaListPrintJob, r));
    ASSERT_TRUE(document().complete());
    ASSERT_EQ(document().pages().size(), 2u);
    const auto all = printed();
    const auto& s = print::state();
    const double lh = s.PrintLineHeight, top = s.PrintTopOffset;
    auto rowY = [&](int row) { return lh * row * 1.5 + top; };

    const auto* first = find(all, " 2001");
    const auto* last1 = find(all, " 2031");
    const auto* next = find(all, " 2032", 2);
    ASSERT_TRUE(first && last1 && next);
    EXPECT_EQ(find(all, " 2032", 1), nullptr);
    EXPECT_DOUBLE_EQ(first->y, rowY(2));
    EXPECT_DOUBLE_EQ(last1->y, rowY(32));
    EXPECT_DOUBLE_EQ(next->y, rowY(2));
    EXPECT_DOUBLE_EQ(first->x, s.PrintColumns[0]);
    // The rules of 32 rows on page 1, of the two used rows on page 2.
    EXPECT_EQ(lines(1), 12u + 33u);
    EXPECT_EQ(lines(2), 12u + 3u);

    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        for (const char* head : {" ｺｰﾄﾞ", "種　　　　　　　別", "単位", "   単　　価", "　 二次製品", " 　実行予算",
                                 " ｺｰﾄﾞ2", " ｺｰﾄﾞ3", "登録年月", "明"}) {
            const auto* e = find(all, head, page);
            ASSERT_NE(e, nullptr) << head;
            EXPECT_DOUBLE_EQ(e->y, rowY(1));
        }
        ASSERT_NE(find(all, "Page " + std::to_string(page), page), nullptr);
        ASSERT_NE(find(all, "[ NO.1", page), nullptr);
    }
    EXPECT_DOUBLE_EQ(find(all, "Page 1")->x, s.PrintColumns[9] - 2 * s.PrintCharWidth);

    // Line 2001: every column in its place. A price ends where the pattern
    // "#,###,###,##0" ends, half a cell before the rule of its column; one
    // with a decimal, two characters wider, starts that much sooner.
    struct Cell {
        std::string text;
        double x;
    } cells[] = {
        {"単価1", s.PrintColumns[1]},
        {"規格", s.PrintColumns[1] + (s.PrintColumns[2] - s.PrintColumns[1]) / 2},
        {"m", s.PrintColumns[2]},
        {"12,500", s.PrintColumns[3]},
        {"300", s.PrintColumns[4]},
        {"1,234.5", s.PrintColumns[5] - 2 * s.PrintCharWidth},
        {"K1        ", s.PrintColumns[6]},
        {"          ", s.PrintColumns[7]},
        {" 2019/ 6", s.PrintColumns[9]},
        {"*", s.PrintColumns[10]},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.text);
        const auto it = std::find_if(all.begin(), all.end(), [&](const printdoc::TextEntry& e) {
            return e.page == 1 && e.y == first->y && e.x == c.x;
        });
        ASSERT_NE(it, all.end());
        EXPECT_EQ(text::trimBlanks(it->text), text::trimBlanks(c.text));
    }
    // Line 2002 has only zero prices: nothing stands in the price columns.
    // Its code 3 is full-width and prints as the stored text, not its bytes.
    const auto* zero = find(all, " 2002");
    ASSERT_NE(zero, nullptr);
    const auto code3 = std::find_if(all.begin(), all.end(), [&](const printdoc::TextEntry& e) {
        return e.page == 1 && e.y == zero->y && e.x == s.PrintColumns[7];
    });
    ASSERT_NE(code3, all.end());
    EXPECT_EQ(code3->text, "第３号    ");
    for (int k : {3, 4, 5})
        EXPECT_TRUE(std::none_of(all.begin(), all.end(), [&](const printdoc::TextEntry& e) {
            return e.page == 1 && e.y == zero->y && e.x == s.PrintColumns[static_cast<std::size_t>(k)];
        })) << "column " << k;
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const printdoc::TextEntry& e) { return e.text == " 2019/ 6"; }), 32);
}

TEST_F(TankaListPrint, AStopBeforeALineDiscardsTheDocument) {
    shell::PrintRequest r;
    r.PrintRecordList = prices(3);
    const print::ActiveRequest active(r);
    int asked = 0;
    printdoc::Document doc;
    doc.startDoc();
    print::PrintTankaList(doc, [&] { return ++asked == 2; }, {});
    const auto all = printdoc::texts(doc);
    EXPECT_NE(std::find_if(all.begin(), all.end(), [](const auto& e) { return e.text == " 2001"; }), all.end());
    EXPECT_EQ(std::find_if(all.begin(), all.end(), [](const auto& e) { return e.text == " 2002"; }), all.end());
    EXPECT_EQ(doc.pages().at(0).ops.size(), all.size());  // no rules after a stop
}

TEST_F(TankaListPrint, ThePreviewSavesTheListAsAPdfWithItsText) {
    if (!testsupport::ProgramAvailable("pdftotext")) GTEST_SKIP() << "no pdftotext";
    printdoc::Document::defaultMetrics() = nullptr;  // the real fonts, as printed
    shell::PrintRequest r;
    r.PrintRecordList = prices(3);
    r.DirectPrint = 0;
    ASSERT_TRUE(shell::runPrint(shell::kTankaListPrintJob, r));
    const std::string path = area.path().string() + "/臨時単価一覧.PDF";
    const std::string text = savedPdfText(path);
    ASSERT_FALSE(text.empty());
    for (const char* want : {"[ NO.1", "県道改良工事", "Page 1", "単価1", "規格", "12,500", "1,234.5", "K1", "2019/ 6",
                             "2003", "実行予算"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
}

}  // namespace
