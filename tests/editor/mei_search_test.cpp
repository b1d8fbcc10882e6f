// The menu 文字 of a sheet window: which selection becomes the search words,
// and that it goes through the clipboard.
#include <gtest/gtest.h>

#include "editor/forms/mei_search.h"
#include "platform/ui/clipboard.h"

namespace mei_search_test {

TEST(MeiSearchText, TheNameSelectionFirstThenTheSpecText) {
    ui::clipboardSetText("前の内容");
    struct Case {
        const char* name;
        const char* spec;
        const char* expected;  // nullptr: the search box keeps its text
    };
    const Case cases[] = {
        {"掘削", "土砂", "掘削"},
        {"   ", "土砂", "土砂"},  // blanks only count as no selection
        {"", " 型枠 ", " 型枠 "},  // the selection as it is, blanks and all
        {"", "  ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = editor::SearchTextFromSelection(c.name, c.spec);
        if (c.expected == nullptr) {
            EXPECT_FALSE(got.has_value());
            continue;
        }
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.expected);
        EXPECT_EQ(ui::clipboardGetText().value_or(""), c.expected);
    }
}

}  // namespace
