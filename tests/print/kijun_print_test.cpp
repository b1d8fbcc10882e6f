// The low-bid threshold sheet printed as handed over by the whole-work
// window: A4 landscape, the name as the centred page header, the title row,
// the rows with text (the empty ones skipped), the item column left and the
// others right-aligned.
#include <gtest/gtest.h>

#include "support/handed_print.h"
#include "print_fixture.h"

namespace printtest {
namespace kijun_print_test {

using KijunPrint = PrintFixture;

TEST_F(KijunPrint, SheetOnA4LandscapeWithEmptyRowsSkipped) {
    auto& h = testsupport::handedPrint();
    h.DirectPrint = 0;
    h.TableTitle = "県道改良全体工事";
    h.TableRows = {{"摘要", "金額", "率", "対象金額", "率", "調査基準価格", "千円未満切捨", "率", "最低制限価格", "千円未満切捨"},
                   {"直 接 工 事 費", "100,000,000", "", "", "   97%", "97,000,000", "97,000,000", "    0%", "0", "0"},
                   {"", "", "", "", "", "", "", "", "", ""},
                   {"工　事　費　計", "140,000,000", "   5.00%", "", "  91.25%", "127,750,000", "127,750,000", "", "", ""}};
    runJob(shell::form::KIJUN_PR);
    ASSERT_TRUE(document().complete());
    EXPECT_TRUE(document().landscape());
    EXPECT_EQ(document().paperSize(), printdoc::kPaperA4);
    ASSERT_EQ(document().pages().size(), 1u);
    const auto all = printed();
    const auto* title = find(all, "県道改良全体工事");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->x + document().textWidth("県道改良全体工事") / 2,
                document().marginLeft() + document().pageWidth() / 2, 200);
    const auto* head = find(all, "摘要");
    const auto* first = find(all, "直 接 工 事 費");
    const auto* total = find(all, "工　事　費　計");
    ASSERT_TRUE(head && first && total);
    EXPECT_LT(head->y, first->y);
    // The empty row takes no line: the total follows the first row directly.
    EXPECT_NEAR(total->y - first->y, first->y - head->y, 1);
    EXPECT_EQ(first->x, head->x);
    // Right-aligned: the amounts of a column end at the same place.
    const auto* a1 = find(all, "100,000,000");
    const auto* a2 = find(all, "140,000,000");
    ASSERT_TRUE(a1 && a2);
    EXPECT_NEAR(a1->x, a2->x, 1);
    EXPECT_NE(find(all, "  91.25%"), nullptr);
    // The whole table fits the page width.
    double right = 0;
    for (const auto& e : all) right = std::max(right, e.x + document().textWidth(e.text));
    EXPECT_LE(right, document().marginLeft() + document().pageWidth());
}

}  // namespace
}  // namespace printtest
