/*
 * Exercises the remembered search words, from the raw 40-byte records of moji.mas up to the lists
 * shown and edited. Words are appended to the file, so it runs oldest first, while the lists run
 * newest first and saving has to turn them round. An edit loads the words together with a record
 * count and hands that count back when saving, which lets words added in between survive. The
 * tests write and read the file directly to check its bytes apart from the shell's own reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/record_file.h"
#include "shell/search_words.h"
#include "shell_fixture.h"

namespace search_words_test {

// Stands in for the list on screen and keeps what FillSearchWordList sends it, in order of
// arrival.
class RecordingList : public shell::SearchWordListTarget {
public:
    void clear() override {
        items.clear();
        ++clears;
    }
    void addItem(const std::string& word) override { items.push_back(word); }
    void show() override { shown = true; }
    std::vector<std::string> items;
    int clears = 0;
    bool shown = false;
};

class SearchWords : public shelltest::ShellFolders {
protected:
    std::string mojiPath() const { return root.file("adata/moji.mas"); }
    // A record as stored: Integer, 24-byte word, 14 bytes.
    static std::string record(const std::string& word) {
        // The field is measured in CP932 bytes, so the conversion has to come before the padding.
        // A word over 24 bytes would be cut here without regard to characters; pass short ones
        // only.
        std::string w = text::toCp932(word);
        w.resize(24, ' ');
        return std::string(2, '\0') + w + std::string(14, ' ');
    }
    std::vector<std::string> storedWords() const {
        vb::RecordFile f(mojiPath(), 40, vb::RecordFile::Access::Read);
        std::vector<std::string> out;
        // Record numbers start at 1. The word begins after the two bytes of the Integer and keeps
        // its padding blanks, which the expected values must include or trim.
        for (int r = 1; r <= f.recordCount(); ++r) out.push_back(text::fromCp932(f.get(r).substr(2, 24)));
        return out;
    }
};

TEST_F(SearchWords, AMissingFileAndFolderAreCreatedAndTheListIsEmpty) {
    RecordingList list;
    // The leftover item shows that the list is emptied even when the file has no words to add.
    list.items = {"old"};
    shell::FillSearchWordList(list);
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(list.clears, 1);
    EXPECT_TRUE(list.shown);
    EXPECT_TRUE(exists("adata/moji.mas"));
    EXPECT_EQ(std::filesystem::file_size(mojiPath()), 0u);
}

TEST_F(SearchWords, NewestFirstAndBlankRecordsSkipped) {
    std::filesystem::create_directories(root.path() / "adata");
    root.writeText("adata/moji.mas", record("A") + record("") + record("掘削 土砂"));
    RecordingList list;
    shell::FillSearchWordList(list);
    EXPECT_EQ(list.items, (std::vector<std::string>{"掘削 土砂", "A"}));
}

TEST_F(SearchWords, AddTrimsTheWordAndStoresItOnce) {
    std::string word = "  コンクリート ";
    shell::AddSearchWord(word);
    EXPECT_EQ(word, "コンクリート");  // the caller's variable is trimmed
    ASSERT_EQ(storedWords().size(), 1u);
    // Six full-width characters take 12 of the 24 bytes, which leaves 12 blanks.
    EXPECT_EQ(storedWords()[0], "コンクリート" + std::string(12, ' '));
    auto bytes = root.readText("adata/moji.mas");
    ASSERT_EQ(bytes.size(), 40u);
    EXPECT_EQ(bytes.substr(0, 2), std::string(2, '\0'));

    std::string again = "コンクリート";
    shell::AddSearchWord(again);
    EXPECT_EQ(storedWords().size(), 1u);

    std::string other = "型枠";
    shell::AddSearchWord(other);
    RecordingList list;
    shell::FillSearchWordList(list);
    EXPECT_EQ(list.items, (std::vector<std::string>{"型枠", "コンクリート"}));
}

TEST_F(SearchWords, AnEmptyWordDoesNotTouchTheFile) {
    // Blanks alone trim to nothing, and then not even an empty file is created, unlike when the
    // list is filled.
    std::string word = "   ";
    shell::AddSearchWord(word);
    EXPECT_EQ(word, "");
    EXPECT_FALSE(exists("adata/moji.mas"));
}

TEST_F(SearchWords, ALongWordIsCutAtACharacterBoundaryAndNotAddedAgain) {
    // 13 full-width characters: 26 bytes, the field holds 24.
    std::string word = "あいうえおかきくけこさしす";
    shell::AddSearchWord(word);
    // The second call must match the stored 24-byte form; the full 26 bytes would never equal it,
    // and the word would be added again.
    shell::AddSearchWord(word);
    ASSERT_EQ(storedWords().size(), 1u);
    EXPECT_EQ(storedWords()[0], "あいうえおかきくけこさし");

    // 12 full-width characters and a half-width one: 25 bytes; the cut drops
    // the last character, never half of a double-byte one.
    std::string odd = "Xあいうえおかきくけこさし";
    shell::AddSearchWord(odd);
    ASSERT_EQ(storedWords().size(), 2u);
    // X and eleven double-byte characters make 23 bytes, so one blank fills the field.
    EXPECT_EQ(storedWords()[1], "Xあいうえおかきくけこさ ");
}

}  // namespace

namespace search_words_test {

std::vector<std::string> trimmedAll(std::vector<std::string> words) {
    for (auto& w : words) w = text::trimBlanks(w);
    return words;
}

class SearchWordEditing : public SearchWords {};

TEST_F(SearchWordEditing, GridRowsGrowInStepsOfTen) {
    // A count that fits keeps its rows; one word too many gives that count plus ten: 11 words give
    // 21 rows, 22 give 32.
    const std::pair<int, int> cases[] = {{0, 10}, {10, 10}, {11, 21}, {15, 21}, {21, 21}, {22, 32}};
    for (auto [words, rows] : cases) EXPECT_EQ(shell::SearchWordRows(words), rows) << words;
}

TEST_F(SearchWordEditing, SavingWritesTheBottomRowFirstAndDropsBlanks) {
    std::filesystem::create_directories(root.path() / "adata");
    // An old file longer than what is saved: nothing of it may stay behind.
    root.writeText("adata/moji.mas", record("a") + record("b") + record("c") + record("d") + record("e"));
    const shell::SearchWordList list = shell::LoadSearchWords();
    EXPECT_EQ(list.words, (std::vector<std::string>{"e", "d", "c", "b", "a"}));
    // The grid's order is reversed on the way to the file: e, b, new is stored as new, b, e, three
    // records of 40 bytes.
    shell::SaveSearchWords({"e", "", "  ", "b", "new", ""}, list.records);
    EXPECT_EQ(trimmedAll(storedWords()), (std::vector<std::string>{"new", "b", "e"}));
    EXPECT_EQ(std::filesystem::file_size(mojiPath()), 120u);
}

TEST_F(SearchWordEditing, WordsAddedByTheEditorsMeanwhileSurvive) {
    std::filesystem::create_directories(root.path() / "adata");
    root.writeText("adata/moji.mas", record("a") + record("b"));
    const shell::SearchWordList list = shell::LoadSearchWords();
    std::string added = "while open";
    shell::AddSearchWord(added);
    // The count is 2, from before the addition, so the third record is known to be newer than the
    // grid. The grid's "a" replaces the first two records and "while open" follows it.
    shell::SaveSearchWords({"a"}, list.records);  // "b" deleted in the grid
    EXPECT_EQ(trimmedAll(storedWords()), (std::vector<std::string>{"a", "while open"}));
}

TEST_F(SearchWordEditing, ALongWordIsCutBeforeADoubleByteCharacterOnItsBoundary) {
    // 23 single-byte characters, then one double-byte character on bytes 24 and 25.
    const std::string word = std::string(23, 'x') + "掘";
    shell::SaveSearchWords({word}, 0);
    const std::string stored = root.readText("adata/moji.mas");
    ASSERT_EQ(stored.size(), 40u);
    EXPECT_EQ(stored.substr(2, 24), std::string(23, 'x') + " ");
}

TEST_F(SearchWordEditing, AFileNamedInOtherLettersIsReplacedNotDoubled) {
    std::filesystem::create_directories(root.path() / "adata");
    // Where file names are case-sensitive, writing to "moji.mas" without looking for this spelling
    // would leave two files.
    root.writeText("adata/MOJI.MAS", record("a") + record("b"));
    const shell::SearchWordList list = shell::LoadSearchWords();
    ASSERT_EQ(list.words, (std::vector<std::string>{"b", "a"}));
    shell::SaveSearchWords({"b"}, list.records);
    int files = 0;
    // Each regular file adds 1, so a leftover work file would be noticed too.
    for (const auto& e : std::filesystem::directory_iterator(root.path() / "adata")) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
    EXPECT_EQ(root.readText("adata/MOJI.MAS"), record("b"));
}

}  // namespace
