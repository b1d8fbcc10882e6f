// The grid's own print keeps each text within its column, half a character
// clear of the rules on either side: a text that fits stands where it did,
// one wider than its column (a figure of 10^15 in a column of 12
// characters, a heading longer than its column) is drawn whole in a font
// just small enough, on the same line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/print/document.h"
#include "platform/print/grid_print.h"
#include "platform/ui/grid_model.h"

namespace grid_print_test {

TEST(GridPrint, EachTextStaysInsideItsColumnsRules) {
    printdoc::Document::defaultMetrics() = printdoc::fixedMetrics();
    ui::GridModel g;
    g.setMaxCols(3);
    g.setMaxRows(2);
    for (int c = 1; c <= 3; ++c) g.setColWidth(c, 12);
    const struct {
        int col, row;
        std::string text;
        bool fits;
    } cells[] = {
        {1, 0, "単価", true},
        {2, 0, "再計算後の単価（円）", false},
        {3, 0, "地区", true},
        {1, 1, "1,234,567", true},
        {2, 1, "-1,000,000,000,000,000", false},
        {3, 1, "123,456,789,012", false},
        {1, 2, "-999,999,999", true},  // exactly its column
    };
    for (const auto& c : cells) g.setText(c.col, c.row, c.text);
    printdoc::Document doc;
    printdoc::PrintGridPages(doc, g, {});
    printdoc::Document::defaultMetrics() = nullptr;
    ASSERT_EQ(doc.pages().size(), 1u);
    std::vector<double> rules;
    for (const printdoc::Op& o : doc.pages()[0].ops)
        if (o.kind == printdoc::Op::Kind::Line && o.x1 == o.x2) rules.push_back(o.x1);
    std::sort(rules.begin(), rules.end());
    ASSERT_EQ(rules.size(), 4u);
    const double font = doc.font().size, half = font * 10 / 2;  // half a character
    const auto texts = printdoc::texts(doc);
    for (const auto& c : cells) {
        SCOPED_TRACE(c.text);
        const auto e = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text == c.text; });
        ASSERT_NE(e, texts.end()) << "not printed whole";
        const double left = rules[static_cast<std::size_t>(c.col - 1)], right = rules[static_cast<std::size_t>(c.col)];
        EXPECT_DOUBLE_EQ(e->x, left + half);
        EXPECT_LE(e->x + doc.metrics().textWidth(e->text, e->font), right - half);
        EXPECT_EQ(e->font.size == font, c.fits) << e->font.size;
    }
}

}  // namespace grid_print_test
