// Enter in the word box of a unit-price search panel: scope from the two
// ticks, the refusal without either, the empty box, the words remembered.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/record_file.h"
#include "shell/price_search.h"
#include "shell/search_words.h"
#include "shell_fixture.h"

namespace price_search_test {

using shell::PriceSearchStart;

class PriceSearch : public shelltest::ShellFolders {
protected:
    static int storedWordCount() { return shell::OpenSearchWordFile().recordCount(); }
    ui::ScriptedDialogs dlg;
};

TEST_F(PriceSearch, TheTicksGiveTheScope) {
    struct Case {
        bool unit, sheet;
        int16_t kind;
    };
    for (const Case c : {Case{true, true, 3}, Case{true, false, 1}, Case{false, true, 2}}) {
        std::string last;
        shell::PriceSearch search;
        EXPECT_EQ(shell::StartPriceSearch("  掘削 土砂 ", c.unit, c.sheet, last, search), PriceSearchStart::Started);
        EXPECT_EQ(search.kind, c.kind);
        // Searched trimmed, remembered trimmed for Esc.
        EXPECT_EQ(search.words, "掘削 土砂");
        EXPECT_EQ(last, "掘削 土砂");
    }
    // The words are remembered once.
    EXPECT_EQ(storedWordCount(), 1);
    EXPECT_EQ(dlg.beeps(), 0);
}

TEST_F(PriceSearch, NeitherTickIsRefusedWithItsMessage) {
    std::string last = "前回";
    shell::PriceSearch search{.kind = 3};
    dlg.answer(ui::vbOK);
    EXPECT_EQ(shell::StartPriceSearch("型枠", false, false, last, search), PriceSearchStart::Refused);
    EXPECT_EQ(search.kind, 0);
    EXPECT_EQ(dlg.beeps(), 1);
    ASSERT_EQ(dlg.calls().size(), 1u);
    EXPECT_EQ(dlg.last().prompt, "単価･明細のいずれかあるいは両方をﾁｪｯｸしてください。");
    EXPECT_EQ(dlg.last().buttons, ui::vbOKOnly);
    // Nothing is remembered in moji.mas for a refused search.
    EXPECT_EQ(storedWordCount(), 0);
}

TEST_F(PriceSearch, AnEmptyBoxClosesThePanelAndKeepsTheLastText) {
    std::string last = "前回";
    shell::PriceSearch search{.words = "前の語"};
    EXPECT_EQ(shell::StartPriceSearch("   ", true, true, last, search), PriceSearchStart::Closed);
    EXPECT_EQ(last, "前回");
    EXPECT_EQ(search.words, "");
    EXPECT_TRUE(dlg.calls().empty());
}

}  // namespace
