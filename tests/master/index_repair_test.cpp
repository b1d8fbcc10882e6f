// Rebuilding the eight indexes of the basic master from nM-DATA.mas and
// nMEI.mas, and keeping the old indexes when a rebuild fails.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>

#include "master/index_repair.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "store/damage.h"
#include "store/file_names.h"
#include "store/mei_store_a.h"
#include "store/slot_index.h"
#include "store/store_fixture.h"
#include "store/tanka_store_a.h"

namespace index_repair_test {

using storetest::StoreTest;
namespace files = store::files;

// Compares the indexes made by a rebuild with those that the ordinary store writes leave behind.
// Prices and sheet lines go in through the stores, the index files are then damaged, removed or
// left alone, and after the rebuild their bytes must equal the copy taken before. An index has one
// fixed-width slot per record, so slot r starts at (r - 1) times the width, and a deleted record
// keeps its place as a free slot. After index files are changed directly, SlotIndex::forgetAll
// must run before the stores use them again.
constexpr std::array<std::string_view, 8> kIndexes = {
    files::kTankaCodeIndex,   files::kTankaClassIndex, files::kTankaCode2Index,     files::kTankaCode3Index,
    files::kTankaCode12Index, files::kTankaCodeBIndex, files::kMeiComponentIndexA, files::kMeiOwnerIndexA};

class TankaIndexRepairTest : public StoreTest {
protected:
    // Appends through the shared price buffer, which is cleared first so that no field of the
    // previous price stays in it. An empty code2 leaves Code3 and CodeB empty as well, which gives
    // blank slots in three indexes. The result is the new record number.
    int32_t price(int32_t code, const std::string& code2 = "", const std::string& code12 = "") {
        store::ClearTankaRecordA();
        auto& b = store::state().TankaBufferA;
        b.Code = code;
        b.Name = "品名";
        b.Code2 = code2;
        b.Code3 = code2.empty() ? "" : "C3" + code2;
        b.CodeB = code2.empty() ? "" : "B" + code2;
        b.Code12 = code12;
        // The last class byte is the last digit of the code: 1004 gives 0, 1, 4.
        b.ClassCode = {0, 1, static_cast<uint8_t>(code % 10)};
        return store::AppendTankaA();
    }
    int32_t line(int32_t owner, int32_t component) {
        store::ClearMeiLineA();
        store::state().MeiLineBufferA.OwnerCode = owner;
        store::state().MeiLineBufferA.ComponentCode = component;
        return store::AppendMeiLineA();
    }
    std::string file(std::string_view name) { return area.readText(std::string(name)); }
    bool exists(std::string_view name) { return std::filesystem::exists(area.path() / std::string(name)); }
    // Takes the bytes of all eight index files under their names, so that two states can be
    // compared as a whole.
    std::map<std::string_view, std::string> indexes() {
        std::map<std::string_view, std::string> all;
        for (auto name : kIndexes) all[name] = file(name);
        return all;
    }
    // Forty prices, codes 1001.. (record r has 1000 + r) except record 37,
    // which is 7001; record 5 deleted; sheet lines of 7001 and 1002.
    void fillMaster() {
        // Odd records get a Code2 and even ones none, so filled and blank slots alternate. Record
        // 37 breaks the run of codes, which shows that slots follow the record order and not the
        // code order.
        for (int32_t r = 1; r <= 40; ++r) price(r == 37 ? 7001 : 1000 + r, r % 2 ? "K" + std::to_string(r) : "", "X" + std::to_string(r));
        store::DeleteTankaA(5);
        line(7001, 1001);
        // A negative component is no price code; its slot in the component index is written as
        // free.
        line(7001, -4);
        line(1002, 7001);
        store::ClearMeiLineA();
        store::WriteMeiLineA(2);  // a deleted line
    }
};

TEST_F(TankaIndexRepairTest, AsksWithoutTitleYesFirst) {
    ui::ScriptedDialogs dlg;
    // The answers are taken in order: the first question gets No and returns false, the second
    // gets Yes.
    dlg.answer(ui::vbNo).answer(ui::vbYes);
    EXPECT_FALSE(master::ConfirmTankaIndexRepair());
    EXPECT_TRUE(master::ConfirmTankaIndexRepair());
    EXPECT_EQ(dlg.calls()[0].prompt, "インデックスの修復を実行します");
    EXPECT_EQ(dlg.calls()[0].title, "");
    EXPECT_EQ(dlg.calls()[0].style, ui::vbYesNo | ui::vbDefaultButton1);
}

TEST_F(TankaIndexRepairTest, RebuildsExactlyWhatTheOrdinaryWritesProduced) {
    fillMaster();
    const auto written = indexes();

    // Damage every index a different way: a wrong code in slot 37, lost
    // files, junk, a stray extra block.
    std::string ix = written.at(files::kTankaCodeIndex);
    // Five digits per slot put slot 37 at byte 180; its 07001 becomes 05555 while the record
    // itself still holds 7001.
    ix.replace(36 * 5, 5, "05555");
    area.writeText(std::string(files::kTankaCodeIndex), ix);
    std::filesystem::remove(area.path() / std::string(files::kTankaClassIndex));
    std::filesystem::remove(area.path() / std::string(files::kMeiOwnerIndexA));
    area.writeText(std::string(files::kTankaCode2Index), std::string(900, 'x'));
    area.writeText(std::string(files::kMeiComponentIndexA), std::string(1800, '9'));
    store::SlotIndex::forgetAll();
    // The slot of another code is no hit: the look-up reports the damage.
    store::ForgetDamageNotes();
    ASSERT_EQ(store::FindTankaByCodeA(5555), 0);
    ASSERT_EQ(store::TakeDamageNotes().size(), 1u);

    const auto result = master::RebuildTankaIndexes();
    ASSERT_TRUE(result.ok) << result.errorNumber << " " << result.errorText;
    EXPECT_EQ(indexes(), written);
    // No copy of an old index under the .old name may stay behind after a rebuild that succeeded.
    for (auto name : kIndexes) EXPECT_FALSE(exists(std::string(name) + ".old")) << name;

    // The layouts as written: one block each, slots in record order.
    const std::string code = file(files::kTankaCodeIndex);
    ASSERT_EQ(code.size(), 900u);
    // The fifth group is 00000 because record 5 was deleted; the codes after it do not move up.
    EXPECT_EQ(code.substr(0, 30), "010010100201003010040000001006");
    EXPECT_EQ(code.substr(36 * 5, 15), "070010103801039");
    // Forty slots of five digits take 200 of the 900 bytes, and the rest of the block is filled
    // with zero digits.
    EXPECT_EQ(code.substr(40 * 5), std::string(700, '0'));
    const std::string cls = file(files::kTankaClassIndex);
    ASSERT_EQ(cls.size(), 300u);
    // Three bytes per slot put record 4 at byte 9, followed by the zero bytes of record 5.
    EXPECT_EQ(cls.substr(9, 6), std::string("\0\x01\x04\0\0\0", 6));  // record 5 deleted
    EXPECT_EQ(cls.substr(120), std::string(180, '\0'));
    EXPECT_EQ(file(files::kTankaCode2Index).substr(0, 20), "K1        " + std::string(10, ' '));
    // A slot of 10 characters gives 30 slots in a block of 300 bytes, so forty records need a
    // second block.
    EXPECT_EQ(file(files::kTankaCode2Index).size(), 2u * 300);
    EXPECT_EQ(file(files::kTankaCode12Index).substr(0, 15), "X1          000");
    EXPECT_EQ(file(files::kMeiComponentIndexA), "01001" "00000" "07001" + std::string(885, '0'));
    EXPECT_EQ(file(files::kMeiOwnerIndexA), "07001" "00000" "01002" + std::string(885, '0'));

    EXPECT_EQ(store::FindTankaByCodeA(7001), 37);
    EXPECT_EQ(store::FindTankaByCodeA(5555), 0);
    EXPECT_EQ(store::FindTankaByCodeA(1005), 0);  // deleted
    EXPECT_EQ(store::FindCodeUseA(7001).owner, 1002);
}

TEST_F(TankaIndexRepairTest, AnAreaWithoutIndexesGetsAllEight) {
    for (auto name : kIndexes) ASSERT_FALSE(exists(name));
    ASSERT_TRUE(master::RebuildTankaIndexes().ok);
    // No data files either: every index exists and is empty.
    for (auto name : kIndexes) {
        EXPECT_TRUE(exists(name)) << name;
        EXPECT_EQ(file(name), "") << name;
    }

    fillMaster();
    const auto written = indexes();
    for (auto name : kIndexes) std::filesystem::remove(area.path() / std::string(name));
    store::SlotIndex::forgetAll();
    ASSERT_TRUE(master::RebuildTankaIndexes().ok);
    EXPECT_EQ(indexes(), written);
}

TEST_F(TankaIndexRepairTest, CaptionEveryThousandAndEventsOnlyInThePricePass) {
    for (int32_t r = 1; r <= 2500; ++r) price(1000 + r);
    for (int32_t n = 1; n <= 1000; ++n) line(1001, 1002);
    std::vector<std::string> captions;
    int events = 0;
    master::TankaIndexRepairHooks hooks;
    hooks.caption = [&](const std::string& c) { captions.push_back(c); };
    hooks.processEvents = [&] { ++events; };
    ASSERT_TRUE(master::RebuildTankaIndexes(hooks).ok);
    // The caption counts down what is left: 2500 prices give 1500 and 500, and the 1000 sheet
    // lines give 0.
    EXPECT_EQ(captions, (std::vector<std::string>{"インデックス修復処理中 1500", "インデックス修復処理中 500",
                                                  "インデックス修復処理中 0"}));
    // One event call for each of the 2500 prices and none for the 1000 lines.
    EXPECT_EQ(events, 2500);
    EXPECT_EQ(store::FindTankaByCodeA(3500), 2500);
}

TEST_F(TankaIndexRepairTest, AFailureKeepsTheOldIndexesAndTheBuffers) {
    fillMaster();
    // One index is missing beforehand, so the failed rebuild has to bring back its absence as well
    // as the contents of the other seven.
    std::filesystem::remove(area.path() / std::string(files::kMeiOwnerIndexA));
    store::SlotIndex::forgetAll();
    const auto before = indexes();
    // Marks in both shared buffers show whether the rebuild, which reads all records, leaves the
    // values on display alone.
    store::state().TankaBufferA.Name = "shown";
    store::state().MeiLineBufferA.Quantity = 2.5;

    master::TankaIndexRepairHooks hooks;
    int events = 0;
    hooks.processEvents = [&] {
        // The error comes at the 20th of forty prices, when the price pass is only half done.
        if (++events == 20) throw vb::PlatformError(vb::err::DiskFull);
    };
    // The error thrown inside the hook does not leave the call; it comes back as a result with its
    // number.
    const auto result = master::RebuildTankaIndexes(hooks);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorNumber, vb::err::DiskFull);
    for (auto name : kIndexes) {
        EXPECT_FALSE(exists(std::string(name) + ".old")) << name;
        if (name != files::kMeiOwnerIndexA) {
            EXPECT_EQ(file(name), before.at(name)) << name;
        }
    }
    EXPECT_FALSE(exists(files::kMeiOwnerIndexA));  // it was not there before
    EXPECT_EQ(store::state().TankaBufferA.Name, "shown");
    EXPECT_EQ(store::state().MeiLineBufferA.Quantity, 2.5);
    EXPECT_EQ(store::FindTankaByCodeA(7001), 37);
}

TEST_F(TankaIndexRepairTest, ACodeTooWideForItsSlotIsIndexedAsFree) {
    price(1001);
    price(1002);
    line(1001, 1002);
    line(1001, 1002);
    // Damaged records the stores would refuse to write: six-digit codes.
    store::TankaRecordA wide;
    wide.Code = 123456;
    // Writing record 2 straight into the data file goes around the store, so the index still holds
    // the old code 01002 until the rebuild.
    vb::RecordFile((area.path() / std::string(files::kTankaData)).string(), store::TankaRecordA::kLength).put(2, wide.encode());
    store::MeiLineRecordA wideLine;
    wideLine.OwnerCode = 100001;
    wideLine.ComponentCode = 100002;
    vb::RecordFile((area.path() / std::string(files::kMeiLinesA)).string(), store::MeiLineRecordA::kLength).put(2, wideLine.encode());

    ASSERT_TRUE(master::RebuildTankaIndexes().ok);
    EXPECT_EQ(file(files::kTankaCodeIndex).substr(0, 10), "01001" "00000");
    // Cutting 123456 to the five digits of a slot would give 12345, and a look-up of that code
    // would then hit record 2.
    EXPECT_EQ(store::FindTankaByCodeA(12345), 0);
    EXPECT_EQ(file(files::kMeiOwnerIndexA).substr(0, 10), "01001" "00000");
    EXPECT_EQ(file(files::kMeiComponentIndexA).substr(0, 10), "01002" "00000");
}

}  // namespace
