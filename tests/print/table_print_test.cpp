// The table print of the lists: the three-part page header with the era date
// of the clock and the page number, the column titles on every page, and the
// cells aligned in their columns.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/vb/dates.h"
#include "print/table_print.h"
#include "shell/print_request.h"
#include "support/program_output.h"

#include "print_fixture.h"

namespace printtest {
namespace table_print_test {

using TablePrint = PrintFixture;

TEST_F(TablePrint, HeaderPartsEraDateAndTitlesOnEveryPage) {
    // Fixing the clock makes the header's date predictable: 2023 is year 5 of 令和 (2023 - 2018), so
    // 1 April prints as 令 05/4/1.
    vb::setToday(vb::Ymd{2023, 4, 1});
    shell::PrintRequest h;
    h.DirectPrint = 0;
    h.TableTitle = print::ListPrintHeader("積算データ一覧", 1, 9999999);
    h.TableFormat = "+>9|+^13|+<40;";
    // The first row holds the column titles, which the print repeats on each page; the data rows
    // follow it.
    h.TableRows = {{"工事No", "提出日", "工　事　名 （上）"}};
    for (int n = 1; n <= 120; ++n) h.TableRows.push_back({std::to_string(n), "", "道路"});
    ASSERT_TRUE(shell::runPrint(shell::form::KOJI_L_PR, h));
    ASSERT_TRUE(document().complete());
    ASSERT_GE(document().pages().size(), 2u);
    const auto all = printed();
    const auto* left = find(all, "積算データ一覧");
    const auto* centre = find(all, "1～9999999");
    const auto* right = find(all, "令 05/4/1  PAGE 1");
    ASSERT_TRUE(left && centre && right);
    EXPECT_EQ(left->x, document().marginLeft());
    // The left edge plus half the text's width is the middle of the centre part, which must lie
    // near the middle of the page.
    EXPECT_NEAR(centre->x + document().textWidth("1～9999999") / 2,
                document().marginLeft() + document().pageWidth() / 2, 200);
    EXPECT_LT(left->x, centre->x);
    EXPECT_LT(centre->x, right->x);
    EXPECT_NE(find(all, "令 05/4/1  PAGE 2", 2), nullptr);
    EXPECT_NE(find(all, "工事No", 2), nullptr);  // titles again on page 2
    // Right-aligned numbers end where the column ends.
    const auto* one = find(all, "1");
    // Number 100 may fall on page 1 or 2, depending on how many rows a page takes. Only its x is
    // compared, so either page will do.
    const auto* hundred = find(all, "100", 1) ? find(all, "100", 1) : find(all, "100", 2);
    ASSERT_TRUE(one && hundred);
    // Both numbers end at the same edge, so the narrower one starts further right.
    EXPECT_GT(one->x, hundred->x);
}

TEST_F(TablePrint, ARightAlignedAmountKeepsAGapToTheNextColumnsText) {
    shell::PrintRequest h;
    h.DirectPrint = 0;
    h.TableTitle = print::ListPrintHeader("積算データ一覧", 1, 9999999);
    h.TableFormat = "+>12|+<20|+^10;";
    h.TableRows = {{"金額", "発注者", "区分"}, {"19,012,344", "山田市", "A"}};
    ASSERT_TRUE(shell::runPrint(shell::form::KOJI_L_PR, h));
    const auto all = printed();
    const auto* amount = find(all, "19,012,344");
    const auto* name = find(all, "山田市");
    ASSERT_TRUE(amount && name);
    // Column widths in the format count characters of this width, so the first column, 12 wide,
    // ends 12 units from the margin.
    const double unit = document().textWidth("A");
    // The amount ends half a character before its column ends, and the name
    // starts half a character after the column begins.
    EXPECT_NEAR(amount->x + document().textWidth("19,012,344"), document().marginLeft() + 12 * unit - unit / 2, 1);
    EXPECT_NEAR(name->x, document().marginLeft() + 12 * unit + unit / 2, 1);
    // The amount ends at 11.5 units and the name starts at 12.5, which leaves one whole unit
    // between them.
    EXPECT_GE(name->x - (amount->x + document().textWidth("19,012,344")), unit);
}

TEST_F(TablePrint, TheFormatGivesAlignmentAndWidthPerColumn) {
    // The last column gives no alignment mark and falls back to left; the closing semicolon adds
    // no fifth column.
    const auto cols = print::ParseTableFormat("+>9|+^13|+<40|+20;");
    ASSERT_EQ(cols.size(), 4u);
    EXPECT_EQ(cols[0].align, '>');
    EXPECT_EQ(cols[1].align, '^');
    EXPECT_EQ(cols[2].chars, 40);
    EXPECT_EQ(cols[3].align, '<');
    EXPECT_EQ(cols[3].chars, 20);
    vb::setToday(vb::Ymd{2019, 4, 30});  // the previous era
    // Bars separate the left, centre and right parts. The %d stays in the text until a page is
    // printed and its number is known. 2019 is year 31 of 平成 (2019 - 1988).
    EXPECT_EQ(print::ListPrintHeader("全体工事データ一覧", 5, 70), "全体工事データ一覧|5～70|平 31/4/30  PAGE %d");
}

TEST_F(TablePrint, ThePreviewSavesTheTableAsAPdfWithItsText) {
    if (!testsupport::ProgramAvailable("pdftotext")) GTEST_SKIP() << "no pdftotext";
    printdoc::Document::defaultMetrics() = nullptr;  // the real fonts, as printed
    vb::setToday(vb::Ymd{2024, 12, 5});
    shell::PrintRequest h;
    h.DirectPrint = 0;
    h.TableTitle = print::ListPrintHeader("積算データ一覧", 1, 9999999);
    h.TableFormat = "+>9|+^13|+<40|+>17;";
    h.TableRows = {{"工事No", "提出日", "工　事　名 （上）", "直接工事費"},
                   {"    230", "R 05/04/01", "県道改良工事", "      1,234,567"}};
    ASSERT_TRUE(shell::runPrint(shell::form::KOJI_L_PR, h));
    const std::string path = area.path().string() + "/一覧.PDF";
    // The answers are queued before the click, because the dialogs come up while the click is
    // being handled: first the file name, then the message.
    dialogs.answerFile(path).answer(ui::vbOK);
    preview().makePDF.click();
    ASSERT_TRUE(std::filesystem::exists(path));
    // The final "-" sends the extracted text to standard output, where the test reads it.
    const std::string text = testsupport::ProgramOutput("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    ASSERT_FALSE(text.empty());
    for (const char* want : {"積算データ一覧", "9999999", "令 06/12/5", "PAGE 1", "工事No", "県道改良工事", "1,234,567"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
}

}  // namespace
}  // namespace printtest
