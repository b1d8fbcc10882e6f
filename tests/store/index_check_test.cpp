// The comparison of the master's index files with its records: a master of
// more records than one read takes and than one index block holds, in step,
// with one slot changed, with an index cut short, and with a cut record.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "store/damage.h"
#include "store/file_names.h"
#include "store/index_check.h"
#include "store/tanka_store_a.h"
#include "store_fixture.h"

namespace index_check_test {

using namespace store;
using storetest::StoreTest;

// 200 prices: past three reads of 64 records, two code-index blocks of 180
// slots and six code-2 blocks of 30.
constexpr int32_t kPrices = 200;

class IndexCheckTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        for (int32_t code = 1; code <= kPrices; ++code) {
            TankaRecordA t;
            t.Code = code * 3;
            t.Code2 = code % 7 == 0 ? "K" + std::to_string(code) : "";
            t.ClassCode = {static_cast<uint8_t>(code % 5), 1, 0};
            AppendTankaA(t);
        }
    }
    std::string path(std::string_view name) { return area.file(std::string(name)); }
    std::string bytes(std::string_view name) { return area.readText(std::string(name)); }
    // The file rewritten by hand, as a program killed between a record and
    // its slots or a copy cut short leaves it.
    void rewrite(std::string_view name, const std::string& content) {
        area.writeText(std::string(name), content);
        vb::closeOpenFiles();
        SlotIndex::forgetAll();
    }
    static std::string names(const std::vector<std::string>& paths) {
        std::string out;
        for (const auto& p : paths) out += std::filesystem::path(p).filename().string() + ";";
        return out;
    }
};

TEST_F(IndexCheckTest, AMasterInStepIsFoundInStep) {
    const IndexCheck check = CheckBasicIndexes();
    EXPECT_TRUE(check.ok()) << check.describe();
}

TEST_F(IndexCheckTest, EachKindOfTearIsNamedByItsFile) {
    struct Case {
        const char* what;
        std::string_view file;
        std::function<std::string(std::string)> change;
        std::string outOfStep, cut;
    };
    const Case cases[] = {
        // Record 190's code slot (in the second block, in the last read) holds another code.
        {"a slot of a late record", files::kTankaCodeIndex,
         [](std::string b) { return b.replace(900 + 9 * 5, 5, "99999"); }, "nM-IXO.mas;", ""},
        // The code-2 index stops after 150 records: the blank slots of the rest are missing.
        {"an index cut short", files::kTankaCode2Index, [](std::string b) { return b.substr(0, 5 * 300); },
         "nM-IXO2.mas;", ""},
        // Record 65 (the first of the second read) lost its class slot.
        {"a zeroed class slot", files::kTankaClassIndex,
         [](std::string b) { return b.replace(64 * 3, 3, std::string(3, '\0')); }, "nM-IXR.mas;", ""},
        // Half a record appended: the whole ones are still compared.
        {"a cut record at the end", files::kTankaData, [](std::string b) { return b + std::string(300, ' '); }, "",
         "nM-DATA.mas;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = bytes(c.file);
        rewrite(c.file, c.change(before));
        const IndexCheck check = CheckBasicIndexes();
        EXPECT_EQ(names(check.outOfStep), c.outOfStep);
        EXPECT_EQ(names(check.cutFiles), c.cut);
        rewrite(c.file, before);
        EXPECT_TRUE(CheckBasicIndexes().ok());
    }
}

TEST_F(IndexCheckTest, TheCheckLeavesEveryFileAsItWasAndMakesNone) {
    std::filesystem::remove(path(files::kTankaCode3Index));
    vb::closeOpenFiles();
    SlotIndex::forgetAll();
    const std::string data = bytes(files::kTankaData), code = bytes(files::kTankaCodeIndex);
    const IndexCheck check = CheckBasicIndexes();
    // Every record's blank code 3 has no slot to be found in.
    EXPECT_EQ(names(check.outOfStep), "nM-IXO3.mas;");
    EXPECT_FALSE(std::filesystem::exists(path(files::kTankaCode3Index)));
    EXPECT_EQ(bytes(files::kTankaData), data);
    EXPECT_EQ(bytes(files::kTankaCodeIndex), code);
}

// An index that stops short of the last record's block does not mirror the
// records, even where the slots it lacks would read as its fill bytes (free
// records hold "00000" in the code index).
TEST_F(IndexCheckTest, AnIndexShortOfTheLastRecordIsOutOfStepWhereItsSlotsWouldReadAsFill) {
    std::string data = bytes(files::kTankaData);
    for (int32_t r = 181; r <= kPrices; ++r)
        data.replace(static_cast<std::size_t>(r - 1) * TankaRecordA::kLength, 4, std::string(4, '\0'));
    rewrite(files::kTankaData, data);
    const std::string code = bytes(files::kTankaCodeIndex).substr(0, 900) + std::string(900, '0');
    rewrite(files::kTankaCodeIndex, code);
    EXPECT_TRUE(CheckBasicIndexes().ok()) << CheckBasicIndexes().describe();
    rewrite(files::kTankaCodeIndex, code.substr(0, 900));
    EXPECT_EQ(names(CheckBasicIndexes().outOfStep), "nM-IXO.mas;");
}

// Slots past the last record are named apart and do not make the index out
// of step: in an area they are what is left of records a cut master lost.
TEST_F(IndexCheckTest, SlotsPastTheLastRecordAreNamedApart) {
    const std::string code2 = bytes(files::kTankaCode2Index);
    EXPECT_EQ(names(CheckBasicIndexes().pastTheEnd), "");
    // Record 201's slot, past the last record, names a code 2.
    rewrite(files::kTankaCode2Index, std::string(code2).replace(200 * 10, 10, "K999      "));
    const IndexCheck check = CheckBasicIndexes();
    EXPECT_EQ(names(check.pastTheEnd), "nM-IXO2.mas;");
    EXPECT_TRUE(check.ok()) << check.describe();
}

// The check compares stored bytes: a record's texts and code must count as
// in step exactly when the slots are what the stores write for the record
// as it decodes (double-byte texts, a text whose last byte starts a
// double-byte character, a code too long for its slot, which is indexed as 0).
TEST_F(IndexCheckTest, SlotsAreComparedAsTheStoresWriteThem) {
    constexpr int32_t r = 100;
    struct Case {
        const char* what;
        std::function<void(std::string&)> change;  // the record's stored bytes
        std::string codeSlot;                      // written over the code slot afterwards ("" leaves it)
        std::string outOfStep;
    };
    const auto text = [](std::string_view field, std::string cp932) {
        return [field, cp932 = std::move(cp932)](std::string& b) {
            b.replace(static_cast<std::size_t>(TankaRecordA::offset(field)), cp932.size(), cp932);
        };
    };
    const Case cases[] = {
        {"kana in code 2", text("Code2", "\xB6\xC5\xBA\xB0\xC4\xDE" "12  "), "", ""},
        {"kanji in code 3", text("Code3", "\x8A\xBF\x8E\x9A      "), "", ""},
        {"kanji in code B", text("CodeB", "\x92\x50\x89\xBF-01    "), "", ""},
        {"kanji in the 12-character code", text("Code12", "\x92\x50\x89\xBF\xBA\xB0\xC4\xDE" "0001"), "", ""},
        {"a lead byte cut off at the end", text("Code2", "ABCDEFGHI\x88"), "", ""},
        {"a code of six digits indexed as 0", text("Code", std::string("\x40\xE2\x01\x00", 4)), "00000", ""},
        {"a code of six digits indexed by its first five", text("Code", std::string("\x40\xE2\x01\x00", 4)), "12345",
         "nM-IXO.mas;"},
    };
    const std::string data = bytes(files::kTankaData), code = bytes(files::kTankaCodeIndex),
                      code2 = bytes(files::kTankaCode2Index), code3 = bytes(files::kTankaCode3Index),
                      codeB = bytes(files::kTankaCodeBIndex), code12 = bytes(files::kTankaCode12Index);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string all = data;
        std::string record = all.substr(static_cast<std::size_t>(r - 1) * TankaRecordA::kLength, TankaRecordA::kLength);
        c.change(record);
        all.replace(static_cast<std::size_t>(r - 1) * TankaRecordA::kLength, TankaRecordA::kLength, record);
        rewrite(files::kTankaData, all);
        TankaRecordA decoded = TankaRecordA::decode(record);
        decoded.Code = 0;  // the code slot is written below
        WriteTankaIndexesA(r, decoded);
        SlotIndex(path(files::kTankaCodeIndex), kCodeSlots)
            .writeSlot(r, c.codeSlot.empty() ? codeSlotText(TankaRecordA::decode(record).Code) : c.codeSlot);
        const IndexCheck check = CheckBasicIndexes();
        EXPECT_EQ(names(check.outOfStep), c.outOfStep);
        for (const auto& [name, before] :
             {std::pair{files::kTankaData, data}, {files::kTankaCodeIndex, code}, {files::kTankaCode2Index, code2},
              {files::kTankaCode3Index, code3}, {files::kTankaCodeBIndex, codeB}, {files::kTankaCode12Index, code12}})
            rewrite(name, before);
    }
    // A changed byte of a double-byte text is still told from its slot.
    std::string all = data;
    all.replace(static_cast<std::size_t>(r - 1) * TankaRecordA::kLength + TankaRecordA::offset("Code3"), 2, "\x8A\xBF");
    rewrite(files::kTankaData, all);
    EXPECT_EQ(names(CheckBasicIndexes().outOfStep), "nM-IXO3.mas;");
}

// The recalculation's test of a candidate reads one stored byte; it must say
// what the decoded record says, whether the record is kept decoded or not.
TEST_F(IndexCheckTest, AComposedPriceIsToldFromItsStoredMark) {
    TankaRecordA sheet;
    sheet.Code = 99001;
    sheet.MeisaiMark = "+";
    const int32_t composed = AppendTankaA(sheet);
    for (const bool decodedFirst : {false, true}) {
        SCOPED_TRACE(decodedFirst ? "kept decoded" : "read from the file");
        vb::closeOpenFiles();
        if (decodedFirst) {
            GetTankaA(composed);
            GetTankaA(1);
        }
        EXPECT_TRUE(IsComposedTankaA(composed));
        EXPECT_FALSE(IsComposedTankaA(1));
    }
    // A record not wholly in the file is an error, as its read is.
    area.writeText(std::string(files::kTankaData), bytes(files::kTankaData) + "+");
    vb::closeOpenFiles();
    try {
        IsComposedTankaA(composed + 1);
        FAIL() << "a cut record was read";
    } catch (const vb::PlatformError& e) {
        EXPECT_EQ(e.number(), vb::err::InputPastEnd);
    }
}

}  // namespace

namespace index_check_test {

// A record the check found unreadable makes a later miss in its file damage
// (the code looked for may be the one it held), until the file changes.
TEST_F(IndexCheckTest, AMissInAFileHoldingUnreadableRecordsIsDamage) {
    // Record 50 (code 150) with a price that is not a number.
    std::string all = bytes(files::kTankaData);
    TankaRecordA damaged = GetTankaA(50);
    damaged.Price[1] = std::numeric_limits<double>::quiet_NaN();
    all.replace(static_cast<std::size_t>(49) * TankaRecordA::kLength, TankaRecordA::kLength, damaged.encode());
    rewrite(files::kTankaData, all);
    ForgetDamageNotes();
    CheckBasicIndexes();
    struct Case {
        const char* what;
        int32_t code;
        bool found;
        bool noted;
    };
    const Case cases[] = {
        {"a code found", 3, true, false},
        {"a code missed", 4, false, true},
        {"the damaged code itself", 150, false, true},
    };
    for (const Case& c : cases) {
        ForgetDamageNotes();
        EXPECT_EQ(static_cast<bool>(LookupTankaA(c.code)), c.found) << c.what;
        EXPECT_EQ(TakeDamageMessage(), c.noted ? "nM-DATA.mas の 50 番目のデータが読めません。" : "") << c.what;
    }
    // Once the record is sound again the check finds nothing and a miss is a miss.
    TankaRecordA sound = damaged;
    sound.Price[1] = 1000;
    all.replace(static_cast<std::size_t>(49) * TankaRecordA::kLength, TankaRecordA::kLength, sound.encode());
    rewrite(files::kTankaData, all);
    ForgetDamageNotes();
    CheckBasicIndexes();
    EXPECT_FALSE(LookupTankaA(4));
    EXPECT_EQ(TakeDamageMessage(), "");
}

}  // namespace
