// The item files of a calculation: the condition file, both table layouts,
// the written-back layout-2 file, the resource lines and the chosen codes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "calc/item_files.h"
#include "platform/text/cp932.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "shell/file_error.h"
#include "store/damage.h"
#include "support/child_process.h"
#include "support/data_area.h"
#include "support/small_disk.h"
#include "tools/calc_files.h"

namespace item_files_test {

// Writes small item files into a temporary data area, reads them with the calculation's readers
// and checks the values, the messages shown and the bytes left on disk. Text goes through
// writeFile(), which encodes it as CP932, while binary code records and cut files are written raw.
// Headed tables mostly start from sampleHeaded(), are saved by the real writer and are read back.
// Tests of refusals script the dialogs and watch the program-end action, since a bad file has to
// be reported without ending the program. The full-disk test runs its body in a child process.
class ItemFilesTest : public testsupport::DataArea {
protected:
    std::string path(const std::string& name) { return (area.path() / name).string(); }
    void writeFile(const std::string& name, const std::string& text) { area.writeText(name, text::toCp932(text)); }
    // Some tests install an end action that refers to a local variable of theirs. It is removed
    // here so that nothing can call it after that variable is gone.
    void TearDown() override {
        shell::setProgramEndAction(nullptr);
        DataArea::TearDown();
    }
};

// The counts in the file are last subscripts, not numbers of entries: 2 announces three
// conditions, and an option count of 1 announces two options. A negative count such as -3 means no
// option texts follow, while 0 still means one.
TEST_F(ItemFilesTest, ConditionFilesReadTheSameHoweverTheirFieldsAreLaidOut) {
    // The same fields twice, once with one field a line and once with several separated by commas.
    const std::string fields[] = {
        "\"掘削\"\r\n2\r\n\"土質\"\r\n1\r\n\"砂\"\r\n\"粘土\"\r\n\"数量\"\r\n-3\r\n\"区分\"\r\n0\r\n\"標準\"\r\n",
        "\"掘削\",2\r\n\"土質\",1,\"砂\",\"粘土\"\r\n\"数量\",-3,\"区分\",0,\"標準\"\r\n",
    };
    for (const std::string& text : fields) {
        writeFile("KL3_12.MAS", text);
        const calc::Conditions c = calc::ReadConditions(path(calc::ConditionFileName(3, 12)));
        EXPECT_EQ(c.title, "掘削");
        ASSERT_EQ(c.count, 2);
        EXPECT_EQ(c.names, (std::vector<std::string>{"土質", "数量", "区分"}));
        EXPECT_EQ(c.optCounts, (std::vector<int16_t>{1, -3, 0}));
        EXPECT_EQ(c.options[0], (std::vector<std::string>{"砂", "粘土"}));
        EXPECT_TRUE(c.options[1].empty());
        EXPECT_EQ(c.options[2], (std::vector<std::string>{"標準"}));
    }
}

TEST_F(ItemFilesTest, AnUnquotedCommaShiftsTheFollowingFields) {
    writeFile("KL1_1.MAS", "\"A,B\"\r\n0\r\n\"c\"\r\n-1\r\n");
    EXPECT_EQ(calc::ReadConditions(path("KL1_1.MAS")).title, "A,B");
    // Without quotes the title ends at the comma and B is taken for the condition count, which is
    // not a number.
    writeFile("KL1_1.MAS", "A,B\r\n0\r\n\"c\"\r\n-1\r\n");
    EXPECT_THROW(calc::ReadConditions(path("KL1_1.MAS")), vb::PlatformError);
}

TEST_F(ItemFilesTest, ConditionFilesBeyondTheTablesFailLikeDamagedOnes) {
    // Each text breaks one limit. As counts are last subscripts, 100 means 101 conditions and 71
    // means 72 options; the third announces three options and supplies one.
    const std::string texts[] = {
        "\"t\"\r\n100\r\n",                                   // 101 conditions
        "\"t\"\r\n0\r\n\"c\"\r\n71\r\n",                      // 72 options
        "\"t\"\r\n0\r\n\"c\"\r\n2\r\n\"a\"\r\n",              // options missing
    };
    for (const std::string& t : texts) {
        writeFile("KL1_1.MAS", t);
        EXPECT_THROW(calc::ReadConditions(path("KL1_1.MAS")), vb::PlatformError) << t;
    }
}

TEST_F(ItemFilesTest, BareTablesWithAnEmptyFirstTableGoStraightToTheSecond) {
    // The sizes 2,1,0 describe a table with no cells, so no values follow and 1,1,2 are already
    // the sizes of the second table. After its two values comes the list length 2 with 7 and 8.
    // The 99 lies beyond the list and is not read.
    writeFile("DK12_8.MAS", "2,1,0\r\n1,1,2\r\n3.5,4.25\r\n2\r\n7,8\r\n99\r\n");
    const calc::TablesA t = calc::ReadTablesA(path("DK12_8.MAS"));
    EXPECT_EQ(t.first.n1, 2);
    EXPECT_EQ(t.second.at(1, 1, 2), 4.25f);
    EXPECT_EQ(t.second.at(0, 0, 0), 0.0f);
    // Entry 0 is an unused zero, so the list values are addressed from 1.
    EXPECT_EQ(t.list, (std::vector<float>{0, 7, 8}));
}

// A headed set with tables 1 and 3 filled and table 2 empty, for the round-trip tests. Entry 0 of
// Rows, Cols and Extra is unused, so the subscripts are table numbers.
calc::TablesB sampleHeaded() {
    calc::TablesB f;
    f.title = "係数表";
    calc::HeadedTables& t = f.tables;
    t.Rows = {0, 2, 0, 1};
    t.Cols = {0, 2, 0, 3};
    t.Extra = {0, 2, 1, 3};
    t.Planes = 2;
    // Must follow the counts and Planes, which decide how much room each table gets; cells are
    // written only after this.
    for (int k : {1, 2, 3}) t.sizeTable(k);
    t.h1(0, 0) = "土質";
    t.h1(1, 0) = "砂";
    t.h1(2, 0) = "粘土";
    t.h1(0, 1) = "A";
    t.h1(0, 2) = "B";
    t.v1(1, 1) = 1.25f;
    // Values that a short decimal text would change: more digits than a float holds, seven whole
    // digits, and a tiny number. The thirds in table 3 serve the same purpose.
    t.v1(1, 2) = 0.123456789f;
    t.v1(2, 1) = 1234567.0f;
    t.v1(2, 2) = 3.0e-7f;
    // The corner and the row heading go into plane 1 only, because the file holds them once for
    // all planes; column headings differ by plane.
    t.h3(1, 0, 0) = "角";
    t.h3(1, 1, 0) = "行";
    for (int p = 1; p <= 2; ++p)
        for (int c = 1; c <= 3; ++c) {
            t.h3(p, 0, c) = "P" + std::to_string(p) + "C" + std::to_string(c);
            t.v3(p, 1, c) = static_cast<float>(p * 10 + c) / 3.0f;
        }
    return f;
}

TEST_F(ItemFilesTest, AWrittenHeadedFileReadsBackToTheSameTables) {
    const calc::TablesB f = sampleHeaded();
    calc::WriteTablesB(path("DK1_15.MAS"), f);
    const calc::TablesB back = calc::ReadTablesB(path("DK1_15.MAS"));
    EXPECT_EQ(back.title, f.title);
    EXPECT_EQ(back.tables, f.tables);  // every value to the last bit, the empty table 2 included
    // Read and written again unchanged: the same bytes.
    const std::string first = area.readText("DK1_15.MAS");
    // Writes what was read, not the original, so a value or heading that drifts in one pass shows
    // up as a changed byte.
    calc::WriteTablesB(path("DK1_15.MAS"), back);
    EXPECT_EQ(area.readText("DK1_15.MAS"), first);
    // Three empty tables: counts and corner headings only.
    calc::WriteTablesB(path("DK1_16.MAS"), calc::TablesB{});
    EXPECT_EQ(calc::ReadTablesB(path("DK1_16.MAS")).tables, calc::HeadedTables{});
}

// In the third table the sizes 1,1,0,2 end in the number of planes. The headings are then corner,
// row, and one column heading for each plane, so p2 belongs to plane 2, as does the second value.
TEST_F(ItemFilesTest, UneditedValuesOfAHandWrittenFileKeepTheirPrecision) {
    // Two planes: row headings once, two sets of column headings.
    writeFile("DK1_15.MAS",
              "\"t\"\r\n1,2,1\r\n\"角\",\"r1\",\"a\",\"b\"\r\n0.1234567,2.5\r\n0,0,0\r\n\"\"\r\n"
              "1,1,0,2\r\n\"x\",\"y\",\"p1\",\"p2\"\r\n16777216,0.3333333\r\n");
    calc::TablesB f = calc::ReadTablesB(path("DK1_15.MAS"));
    EXPECT_EQ(f.tables.h3(2, 0, 1), "p2");
    // Remembered as read, before the save, so the check is against the loaded float and not
    // against its decimal text.
    const float unedited = f.tables.v1(1, 1);
    f.tables.v1(1, 2) = 1.25f;  // the one edited cell
    calc::WriteTablesB(path("DK1_15.MAS"), f);
    const calc::TablesB back = calc::ReadTablesB(path("DK1_15.MAS"));
    EXPECT_EQ(back.tables.v1(1, 1), unedited);
    EXPECT_EQ(back.tables.v1(1, 2), 1.25f);
    EXPECT_EQ(back.tables.v3(2, 1, 1), 0.3333333f);
    // Eight digits are needed here: written with seven, 16777216 would return as 16777220.
    EXPECT_EQ(back.tables.v3(1, 1, 1), 16777216.0f);
}

TEST_F(ItemFilesTest, AFailedSaveLeavesTheFileAsItWas) {
    // A good file is saved first, so that the failing save has something to lose.
    calc::WriteTablesB(path("DK1_15.MAS"), sampleHeaded());
    const auto before = areaFiles();
    calc::TablesB f = sampleHeaded();
    f.tables.Rows[1] = 5;  // counts that the values do not fill: the writer fails part-way
    EXPECT_ANY_THROW(calc::WriteTablesB(path("DK1_15.MAS"), f));
    EXPECT_EQ(areaFiles(), before);
}

// An item file that cannot be read whole refuses the calculation: the
// file-error box where the error has one (62's wording), then the message
// naming the file; nothing is returned and the program goes on.
TEST_F(ItemFilesTest, AMissingOrDamagedFileRefusesTheCalculationAndTheProgramGoesOn) {
    // Sizes 2,2,2 call for eight values and only three follow, so the reader runs off the end.
    writeFile("DK3_5.MAS", "2,2,2\r\n1,2,3\r\n");
    writeFile("KL3_7.MAS", "\"t\"\r\n100\r\n");  // 101 conditions: beyond the tables
    const std::string eofBox = "ファイルの EOF記号が標準と異なります。または、EOF記号を越えてデータを読み込もうとしました。";
    // load is a plain function pointer, so the lambdas capture nothing and build their own input;
    // it returns whether the load succeeded. The prompts are the whole expected sequence. A short
    // file shows the end-of-file box first, while a missing file or one beyond the tables goes
    // straight to the refusal.
    struct Case {
        const char* what;
        bool (*load)();
        std::vector<std::string> prompts;
    } cases[] = {
        {"condition file missing",
         [] {
             calc::CalcInput in;
             in.group = 3;
             in.item = 5;
             return calc::ReadItemConditions(in);
         },
         {"KL3_5.MAS が読めません。この計算はできません。"}},
        {"condition file beyond the tables",
         [] {
             calc::CalcInput in;
             in.group = 3;
             in.item = 7;
             return calc::ReadItemConditions(in);
         },
         {"KL3_7.MAS が読めません。この計算はできません。"}},
        {"bare tables short", [] { return calc::LoadItemTablesA(3, 5).has_value(); },
         {eofBox, "DK3_5.MAS が読めません。この計算はできません。"}},
        {"headed tables missing", [] { return calc::LoadItemTablesB(3, 6).has_value(); },
         {"DK3_6.MAS が読めません。この計算はできません。"}},
        {"a whole input with its tables short", [] { return calc::ReadItemInput(3, 8, {}, false).has_value(); },
         {eofBox, "DK3_8.MAS が読めません。この計算はできません。"}},
    };
    // Item 8 gets a sound condition file, so its refusal can come only from the short table file.
    sample::writeConditions(area.path().string(), 3, 8, "ブロック積", {{"種類", {"A", "B"}}});
    writeFile("DK3_8.MAS", "2,2,2\r\n1,2,3\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool ended = false;
        shell::setProgramEndAction([&ended] { ended = true; });
        ui::ScriptedDialogs dlg;
        // Boxes without a scripted answer are let through here; the comparison of messages below
        // decides whether they were the right ones.
        dlg.onUnexpected = [](const std::string&) {};
        // Starts as true so that a load that throws fails the next check too.
        bool loaded = true;
        EXPECT_NO_THROW(loaded = c.load());
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(ended);
        EXPECT_EQ(dlg.messages(), c.prompts);
        if (!dlg.calls().empty()) {
            EXPECT_EQ(dlg.calls().back().title, "単価計算");
        }
    }
}

TEST_F(ItemFilesTest, AnItemsInputTakesTheConditionTextsAndTheTablesLeaveTheTitle) {
    sample::writeConditions(area.path().string(), 3, 5, "ブロック積", {{"種類", {"A", "B"}}, {"高さ", {}, -2}});
    // The input reads the table file as well, so one has to exist even if its tables are empty.
    sample::writeTablesA(area.path().string(), 3, 5, calc::TablesA{});
    const calc::CalcInput s = calc::ReadItemInput(3, 5, {}, false).value();
    EXPECT_EQ(calc::ConditionFileName(3, 5), "KL3_5.MAS");
    EXPECT_EQ(calc::TableFileName(3, 5), "DK3_5.MAS");
    EXPECT_EQ(s.texts.title, "ブロック積");
    // The subscript of the last condition, so two conditions give 1.
    EXPECT_EQ(s.lastCondition, 1);
    EXPECT_EQ(s.texts.names.size(), 2u);
    EXPECT_EQ(s.texts.options[0][1], "B");
    EXPECT_EQ(s.texts.names, (std::vector<std::string>{"種類", "高さ"}));
    EXPECT_EQ(s.texts.optionCounts, (std::vector<int16_t>{1, -2}));
}

// After the title, names are taken until the file ends, with no count in front. A missing file
// does not throw: it gives no names, and titleRead tells it apart from a file with a title.
TEST_F(ItemFilesTest, ResourceLinesReadToTheEndAndADamagedFileKeepsWhatWasRead) {
    writeFile("KM1_3.MAS", "\"運転費\"\r\n\"バックホウ\",\"普通作業員\"\r\n\"ダンプ\"\r\n");
    calc::ResourceLines l = calc::ReadResourceLines(path("KM1_3.MAS"));
    EXPECT_EQ(l.title, "運転費");
    EXPECT_EQ(l.names, (std::vector<std::string>{"バックホウ", "普通作業員", "ダンプ"}));
    l = calc::ReadResourceLines(path("KM1_4.MAS"));
    EXPECT_FALSE(l.titleRead);
    EXPECT_TRUE(l.names.empty());
}

TEST_F(ItemFilesTest, ChosenCodesArePaddedToTheLinesAndStoredAsSingles) {
    const std::string nki = path("nKI1_3.MAS");
    // Missing: created with one 0.0 record per line.
    EXPECT_EQ(calc::PadAndReadResourceCodes(nki, 3), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(vb::fileLength(nki), 12);
    calc::StoreResourceCode(nki, 2, 123);
    const std::string bytes = area.readText("nKI1_3.MAS");
    float stored = 0;
    // Each record is a four-byte float and records count from 1, so record 2 starts at byte 4.
    std::memcpy(&stored, bytes.data() + 4, 4);
    EXPECT_EQ(stored, 123.0f);
    EXPECT_EQ(calc::ReadResourceCode(nki, 2), 123);
    // More lines than records: padded; fewer: the records beyond are kept.
    EXPECT_EQ(calc::PadAndReadResourceCodes(nki, 5), (std::vector<int32_t>{0, 123, 0, 0, 0}));
    EXPECT_EQ(vb::fileLength(nki), 20);
    calc::StoreResourceCode(nki, 5, 77);
    // Asking for fewer lines shortens only what is returned. The file stays at 20 bytes, so the
    // choice in record 5 is still there afterwards.
    EXPECT_EQ(calc::PadAndReadResourceCodes(nki, 2), (std::vector<int32_t>{0, 123}));
    EXPECT_EQ(vb::fileLength(nki), 20);
    EXPECT_EQ(calc::ReadResourceCode(nki, 5), 77);
    // Record 6 would start at byte 20, the end of the file; it reads as no choice.
    EXPECT_EQ(calc::ReadResourceCode(nki, 6), 0);
}

// A chosen code is a whole number the code column takes (-210..99999). A
// record holding anything else is damage: reported, its line without a
// choice, the record left on disk as it is, the other lines' choices kept;
// the price made from it is refused (62) instead of made without it.
TEST_F(ItemFilesTest, AChosenCodeThatIsNoCodeIsReportedNeverEndsTheProgramNorReplaced) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float stored;
        std::optional<int32_t> code;  // none: damage
    };
    // The accepted range includes both ends. 1e-30 would round to 0 and pass for no choice, and
    // 99998.5 lies inside the range, so only the whole-number test catches these. Minus zero
    // equals 0 and is a valid empty choice.
    const Case cases[] = {
        {"NaN", nan, std::nullopt},
        {"infinity", inf, std::nullopt},
        {"minus infinity", -inf, std::nullopt},
        {"beyond a Long", 3e9f, std::nullopt},
        {"above 99999", 100000, std::nullopt},
        {"below -210", -211, std::nullopt},
        {"a fraction", 123.4f, std::nullopt},
        {"a tiny fraction", 1e-30f, std::nullopt},
        {"half a code", 99998.5f, std::nullopt},
        {"the highest code", 99999, 99999},
        {"the lowest percentage row", -210, -210},
        {"minus zero", -0.0f, 0},
    };
    const std::string nki = path("nKI2_7.MAS");
    auto single = [](float v) {
        std::string b(4, '\0');
        std::memcpy(b.data(), &v, 4);
        return b;
    };
    for (const Case& c : cases) {
        // The suspect record sits between two good ones, so damage that spreads to a neighbour
        // shows up.
        const std::string bytes = single(120) + single(c.stored) + single(300);
        area.writeText("nKI2_7.MAS", bytes);
        // Notes left by the previous case would otherwise be counted in this one.
        store::ForgetDamageNotes();
        bool ended = false;
        shell::setProgramEndAction([&ended] { ended = true; });
        ui::ScriptedDialogs dlg;
        dlg.onUnexpected = [](const std::string&) {};
        const std::vector<int32_t> codes = calc::PadAndReadResourceCodes(nki, 3);
        EXPECT_EQ(codes, (std::vector<int32_t>{120, c.code.value_or(0), 300})) << c.what;
        const std::vector<std::string> notes = store::TakeDamageNotes();
        EXPECT_EQ(notes.size(), c.code ? 0u : 1u) << c.what;
        if (!c.code) {
            ASSERT_FALSE(notes.empty());
            EXPECT_NE(notes[0].find("nKI2_7.MAS"), std::string::npos) << notes[0];
            // Cleared again so that the single read below reports the damage afresh. That read
            // throws, where the read of all lines above only noted it and put 0 in the line.
            store::ForgetDamageNotes();
            try {
                calc::ReadResourceCode(nki, 2);
                ADD_FAILURE() << c.what << ": read as a code";
            } catch (const vb::PlatformError& e) {
                EXPECT_EQ(e.number(), vb::err::InputPastEnd) << c.what;
            }
            // Counted over both reads: one box in all.
            EXPECT_EQ(dlg.calls().size(), 1u) << c.what << ": the damage is shown";
        } else {
            EXPECT_EQ(calc::ReadResourceCode(nki, 2), *c.code) << c.what;
        }
        EXPECT_EQ(calc::ReadResourceCode(nki, 3), 300) << c.what;
        EXPECT_FALSE(ended) << c.what;
        // Compared byte by byte, so even rewriting minus zero as plain zero would fail.
        EXPECT_EQ(area.readText("nKI2_7.MAS"), bytes) << c.what << ": nothing replaced";
    }
}

// A table file is written one value a line: one cut inside its last number
// ("1.1" cut to "1.") is a file cut short, not a table ending in 1.
TEST_F(ItemFilesTest, ATableFileCutInsideItsLastNumberIsReadAsCutShort) {
    calc::TablesA bare;
    bare.first.resize(1, 1, 1);
    bare.first.at(1, 1, 1) = 2.5f;
    bare.list = {0.0f, 1.1f};
    sample::writeTablesA(area.path().string(), 4, 1, bare);
    calc::TablesB headed = sampleHeaded();
    // The last cell of the last plane is the last number written, which puts 1.1 at the very end
    // of the file.
    headed.tables.v3(headed.tables.Planes, headed.tables.Rows[3], headed.tables.Cols[3]) = 1.1f;
    calc::WriteTablesB(path("DK4_2.MAS"), headed);
    const std::string wholeA = area.readText("DK4_1.MAS");
    const std::string wholeB = area.readText("DK4_2.MAS");
    // The cuts below count on this ending of five bytes: three characters, CR and LF.
    ASSERT_EQ(wholeA.substr(wholeA.size() - 5), "1.1\r\n");
    ASSERT_EQ(wholeB.substr(wholeB.size() - 5), "1.1\r\n");
    struct Case {
        std::size_t cut;  // bytes cut off the end
        bool whole;
    };
    // Cutting one byte drops only the LF, and the CR still ends the number. Cutting two leaves 1.1
    // with nothing after it, which cannot be told from a longer number cut short, so it is refused
    // although the digits are complete. Three and four leave 1. and 1.
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}, Case{4, false}}) {
        area.writeText("DK4_1.MAS", wholeA.substr(0, wholeA.size() - c.cut));
        area.writeText("DK4_2.MAS", wholeB.substr(0, wholeB.size() - c.cut));
        if (c.whole) {
            EXPECT_FLOAT_EQ(calc::ReadTablesA(path("DK4_1.MAS")).list[1], 1.1f) << c.cut;
            const calc::HeadedTables t = calc::ReadTablesB(path("DK4_2.MAS")).tables;
            EXPECT_FLOAT_EQ(t.v3(t.Planes, t.Rows[3], t.Cols[3]), 1.1f) << c.cut;
            continue;
        }
        for (const char* name : {"DK4_1.MAS", "DK4_2.MAS"}) {
            try {
                if (std::string(name) == "DK4_1.MAS")
                    calc::ReadTablesA(path(name));
                else
                    calc::ReadTablesB(path(name));
                // Reached only if the reader returned, which would mean a shortened number was
                // accepted.
                ADD_FAILURE() << name << " cut by " << c.cut << " was read";
            } catch (const vb::PlatformError& e) {
                EXPECT_EQ(e.number(), vb::err::InputPastEnd) << name << " cut by " << c.cut;
            }
        }
    }
}

}  // namespace

namespace item_files_test {

// Saving the headed tables on a full disk: the disk-full box, the old file
// byte for byte; with room again the same save writes the edit.
TEST_F(ItemFilesTest, SavingTheTablesOnAFullDiskKeepsTheOldFile) {
    // The name must match the suite and test defined below, or the child has nothing to run. The
    // child's output is shown when it fails.
    const auto run = testsupport::runTestInChild("ItemFilesInChild.SavingOnAFullDisk", testsupport::onSmallDisk());
    EXPECT_TRUE(run.passed) << run.output;
}

// A suite name of its own lets the parent test pick out the child's test, while the helpers are
// inherited.
class ItemFilesInChild : public ItemFilesTest {};

TEST_F(ItemFilesInChild, SavingOnAFullDisk) {
    VARNEL_CHILD_ONLY();
    calc::WriteTablesB(path("DK1_15.MAS"), sampleHeaded());
    const std::string before = area.readText("DK1_15.MAS");
    // Loaded while there is still room; only the save is meant to meet the full disk.
    calc::TablesB tables = calc::LoadItemTablesB(1, 15).value();
    tables.title = "係数表";
    tables.tables.v1(1, 1) = 0.123456789f;  // a longer text than before
    testsupport::SmallDisk disk(area.path());
    disk.fill();
    {
        ui::ScriptedDialogs dlg;
        dlg.answer(vb::vbOK);
        // The save reports failure by returning false after its box, and does not throw.
        EXPECT_FALSE(calc::SaveItemTablesB(1, 15, tables));
        EXPECT_EQ(dlg.messages(), std::vector<std::string>{"ディスクがいっぱいです。"});
    }
    // Room has to be back before the second save. The old bytes are checked first, because that
    // save replaces them.
    disk.free();
    EXPECT_EQ(area.readText("DK1_15.MAS"), before);
    // The same tables object is saved again, so the failed attempt must have left the edit in
    // memory.
    EXPECT_TRUE(calc::SaveItemTablesB(1, 15, tables));
    const calc::TablesB back = calc::ReadTablesB(path("DK1_15.MAS"));
    EXPECT_EQ(back.title, "係数表");
    EXPECT_EQ(back.tables.v1(1, 1), 0.123456789f);
}

}  // namespace
