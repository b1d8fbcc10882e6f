// A list grid's column table read back by the table print: every printed
// column keeps the grid column's alignment and width, the row header is not
// printed, and printed cells lose their trailing blanks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/list_columns.h"
#include "print/table_print.h"

namespace list_columns_test {

using namespace lists;

TEST(ListColumns, TheTablePrintReadsBackEveryGridColumnButTheRowHeader) {
    struct Case {
        const char* what;
        std::span<const ListColumn> columns;
    } cases[] = {{"job list", kJobListColumns}, {"whole-work list", kWholeWorkColumns}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto printed = print::ParseTableFormat(TableFormatOf(c.columns));
        ASSERT_EQ(printed.size(), c.columns.size() - 1);
        for (std::size_t k = 0; k < printed.size(); ++k) {
            EXPECT_EQ(printed[k].align, c.columns[k + 1].align) << k;
            EXPECT_EQ(printed[k].chars, c.columns[k + 1].width) << k;
        }
        EXPECT_EQ(TableTitlesOf(c.columns).front(), "工事No");
    }
    const std::vector<std::string> cells{"    3", "    230", "", "市道改良    ", "  "};
    EXPECT_EQ(TableRowOf(cells), (std::vector<std::string>{"    230", "", "市道改良", ""}));
}

}  // namespace
