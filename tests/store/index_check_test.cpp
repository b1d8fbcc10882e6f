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

namespace {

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

namespace {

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
