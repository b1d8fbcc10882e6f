// The search-word editor window: the grid over moji.mas and its saving on close.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "maint/forms/mojiedit.h"
#include "maint/forms/register_forms.h"
#include "platform/text/cp932.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/form_names.h"
#include "shell/search_words.h"
#include "support/data_area.h"

namespace mojiedit_test {

namespace fs = std::filesystem;

// Builds one 40-byte record: two zero bytes, the word in 24 bytes of CP932, then 14 spaces. The
// resize works on bytes after the conversion, so "a" gets 23 spaces behind it and a longer word is
// cut at byte 24.
std::string record(const std::string& word) {
    std::string w = text::toCp932(word);
    w.resize(24, ' ');
    return std::string(2, '\0') + w + std::string(14, ' ');
}

class Mojiedit : public testsupport::DataArea {
protected:
    void SetUp() override {
        testsupport::DataArea::SetUp();
        fs::create_directories(root.path() / "adata");
        ui::forms().reset();
        maint::registerForms();
    }
    // Forms go first, while the data area they were opened on is still set up.
    void TearDown() override {
        ui::forms().reset();
        testsupport::DataArea::TearDown();
    }
    // Replaces the whole file, one record per word in the order given; the last word is the
    // newest. An empty list leaves an empty file.
    void writeWords(const std::vector<std::string>& oldestFirst) {
        std::string bytes;
        for (const auto& w : oldestFirst) bytes += record(w);
        root.writeText("adata/moji.mas", bytes);
    }
    maint::mojiedit& open() {
        ui::forms().open(shell::form::mojiedit);
        return ui::forms().get<maint::mojiedit>(shell::form::mojiedit);
    }
    ui::ScriptedDialogs dialogs;
};

TEST_F(Mojiedit, RowsFollowTheWordCount) {
    for (int words : {0, 10, 11, 15, 22}) {
        std::vector<std::string> list;
        for (int k = 1; k <= words; ++k) list.push_back("w" + std::to_string(k));
        writeWords(list);
        auto& form = open();
        EXPECT_EQ(form.ss.maxRows(), shell::SearchWordRows(words)) << words;
        if (words > 0) {
            // The grid runs newest first: with 11 words written, row 1 shows "w11", the last
            // record.
            EXPECT_EQ(form.ss.getText(1, 1), "w" + std::to_string(words));
        }
        // Unloaded so that the next pass opens the form anew on the rewritten file.
        ui::forms().unload(shell::form::mojiedit);
    }
}

TEST_F(Mojiedit, DeletingRowOneAndClosingDropsTheNewestWord) {
    writeWords({"a", "b", "c"});
    auto& form = open();
    form.ss.setActiveCell(1, 1);
    form.SAKUJO_Click();
    EXPECT_EQ(form.ss.maxRows(), 9);
    form.cancel.onClick();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::mojiedit));
    const shell::SearchWordList saved = shell::LoadSearchWords();
    // Read back newest first: deleting row 1 took "c", leaving "b" above "a".
    EXPECT_EQ(saved.words, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(saved.records, 2);
}

}  // namespace
