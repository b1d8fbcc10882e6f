// The word list of the sheet's name boxes over a scratch text database.
#include <gtest/gtest.h>

#include "editor/mei_words.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/text_db_template.h"
#include "support/scratch.h"

namespace mei_words_test {

using editor::AddSheetWord;
using editor::FindSheetWords;
using Words = std::vector<std::string>;

// Runs the word search and the adding of words against a database built afresh for each test.
// SetUp stores five words and gives one of them a reading, so a search can match by spelling or by
// reading. Both tests go through the same open connection.
class MeiWordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = dir.path().string() + "/dic.mdb";
        db::buildTextDatabaseTemplate(path);
        conn.open(path);
        for (const char* w : {"掘削", "埋戻し", "O'Brien", "50%増", "5割増"}) AddSheetWord(conn, w);
        // AddSheetWord stores no reading, so it is set here directly; without it the search for くっ
        // would find nothing.
        db::Recordset rs;
        rs.open("SELECT * FROM \"種別\" WHERE \"文字\" = ?", conn, {"掘削"});
        rs.setField("読み", "くっさく");
        rs.update();
    }
    // Declared before conn, so the connection is destroyed first and the directory holding its
    // file after it.
    testsupport::ScratchDir dir;
    db::Connection conn;
};

TEST_F(MeiWordsTest, TypedTextIsMatchedLiterally) {
    struct Case {
        const char* typed;
        Words words;
    };
    const Case cases[] = {
        {"削", {"掘削"}},
        {" くっ ", {"掘削"}},                // by reading, blanks trimmed
        {"'", {"O'Brien"}},                  // a quote is just a character
        {"%", {"50%増"}},                    // so is a wildcard
        {"割", {"5割増"}},
        {"   ", {}},
        {"なし", {}},
        {"**", {"50%増", "5割増", "O'Brien", "埋戻し", "掘削"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Words all = FindSheetWords(conn, c.typed);
        // The list-all case is judged by count, by sorted order and by the full-width form giving
        // the same result.
        if (std::string(c.typed) == "**") {
            EXPECT_EQ(all.size(), 5u);
            EXPECT_EQ(FindSheetWords(conn, "＊＊"), all);
            EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
        } else {
            EXPECT_EQ(all, c.words);
        }
    }
}

TEST_F(MeiWordsTest, WordsAreAddedOnce) {
    EXPECT_FALSE(AddSheetWord(conn, " 掘削 "));
    EXPECT_FALSE(AddSheetWord(conn, "  "));
    EXPECT_TRUE(AddSheetWord(conn, " 床掘り "));
    // The word is stored trimmed, and is found although its reading is null.
    EXPECT_EQ(FindSheetWords(conn, "床"), Words{"床掘り"});
    db::Recordset rs;
    rs.open("SELECT * FROM \"種別\" WHERE \"文字\" = ?", conn, {"床掘り"});
    EXPECT_TRUE(rs.isNull("読み"));
    EXPECT_EQ(rs.recordCount(), 1);
}

}  // namespace
