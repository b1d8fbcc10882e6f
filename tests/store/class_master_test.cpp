// The classification master as plain operations: slot arithmetic at the
// block boundaries, the index searches (slot boundaries only, damaged
// slots), editing and deleting classes with their slots, the in-use check,
// the index repair, the prices of a class with their order and cut, the walk
// to the leaf classes and the range classification.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/record_file.h"
#include "shell/state.h"
#include "store/class_master.h"
#include "store/damage.h"
#include "store/slot_index.h"
#include "store/tanka_record_a.h"
#include "store/tanka_store_a.h"
#include "store_fixture.h"
#include "support/write_failures.h"

namespace class_master_test {

using namespace store;
using storetest::StoreTest;

std::string bytes(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) s += static_cast<char>(b);
    return s;
}

class ClassMasterTest : public StoreTest {
protected:
    // A basic price with a code, a class and optionally a display order.
    int32_t price(int32_t code, ClassCode cls, int16_t order = 0, bool composed = false) {
        TankaRecordA t;
        t.Code = code;
        t.ClassCode = cls;
        t.SortOrder = order;
        if (composed) t.MeisaiMark = "+";
        return AppendTankaA(t);
    }
    std::string fileBytes(const std::string& name) { return area.readText(name); }
};

TEST(ClassSlots, BlockAndPositionAtTheBlockBoundaries) {
    struct Case {
        SlotLayout layout;
        int32_t record;
        int32_t block;
        int position;
    };
    const Case cases[] = {
        {kBunrui2Slots, 300, 1, 300}, {kBunrui2Slots, 301, 2, 1},  // bun2.mas
        {kBunrui3Slots, 150, 1, 299}, {kBunrui3Slots, 151, 2, 1},  // bun3.mas
        {kClassSlots, 100, 1, 298},   {kClassSlots, 101, 2, 1},    // nM-IXR.mas
        {kClassSlots, 150, 2, 148},                               // slot 50 of block 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(c.layout.blockOf(c.record), c.block);
        EXPECT_EQ(c.layout.positionOf(c.record), c.position);
        EXPECT_EQ(c.layout.recordAt(c.block, c.position), c.record);
    }
}

TEST(ClassTexts, ClassCodeTextAndPickedCode) {
    EXPECT_EQ(ClassCodeText({5, 12, 0}), " 512  ");
    EXPECT_EQ(ClassCodeText({0, 0, 0}), "      ");
    EXPECT_EQ(ClassCodeText({50, 1, 9}), "50 1 9");
    EXPECT_EQ(ClassKey({2, 7, 0}), bytes({2, 7, 0}));
    EXPECT_EQ(ClassCodeOf(bytes({3, 4, 5})), (ClassCode{3, 4, 5}));
    EXPECT_EQ(ClassCodeOf(""), (ClassCode{0, 0, 0}));
    EXPECT_EQ(ClassCodeOf(bytes({3})), (ClassCode{3, 0, 0}));
}

TEST_F(ClassMasterTest, MiddleClass301IsByteOneOfANewSecondBlock) {
    for (int i = 1; i <= 300; ++i) SaveMiddleClass(1, (i - 1) % 50 + 1, 0, "中");
    ASSERT_EQ(fileBytes("bunIX2.MAS").size(), 300u);
    EXPECT_EQ(SaveMiddleClass(2, 3, 0, "新しい中分類"), 301);
    const std::string ix = fileBytes("bunIX2.MAS");
    ASSERT_EQ(ix.size(), 600u);
    EXPECT_EQ(ix.substr(300), bytes({2}) + std::string(299, '\0'));
    EXPECT_EQ(MiddleClassMap(2)[3], 301);
}

TEST_F(ClassMasterTest, SmallClassSearchCountsOnlySlotStarts) {
    // Slots (7, 2) and (7, 5): the bytes 7, 2, 7, 5 hold the pair 2, 7 at an
    // even position, which is no slot.
    SaveSmallClass(7, 2, 1, 0, "a");
    SaveSmallClass(7, 5, 1, 0, "b");
    ASSERT_EQ(fileBytes("bunIX3.MAS").substr(0, 4), bytes({7, 2, 7, 5}));
    EXPECT_EQ(CountClasses(SmallClassMap(2, 7)), 0);
    EXPECT_EQ(SmallClassMap(7, 2)[1], 1);
    EXPECT_EQ(SmallClassMap(7, 5)[1], 2);
}

TEST_F(ClassMasterTest, DamagedSlotsAreSkipped) {
    SaveMiddleClass(4, 3, 0, "ok");          // record 1
    SaveMiddleClass(4, 60, 0, "bad number"); // record 2: outside 1..50
    SaveMiddleClass(4, 3, 0, "later");       // record 3 replaces record 1 as class 3
    // A slot that names a record past the end of bun2.mas.
    SlotIndex(area.file("bunIX2.MAS"), kBunrui2Slots).writeSlot(10, bytes({4}));
    const ClassMap map = MiddleClassMap(4);
    EXPECT_EQ(map[3], 3);
    EXPECT_EQ(CountClasses(map), 1);
    EXPECT_EQ(LastClassNo(map), 3);
}

TEST_F(ClassMasterTest, DeletedMiddleClassStaysAHoleAndANewOneIsAppended) {
    const int32_t r = SaveMiddleClass(1, 2, 0, "土工");
    SetClassColour(2, r, 4);
    EXPECT_EQ(SaveMiddleClass(1, 2, r, "土工２"), r);  // renaming keeps the record and its colour
    EXPECT_EQ(GetBunrui2(r).ColorIndex, 4);
    DeleteMiddleClass(r);
    const Bunrui2Record hole = GetBunrui2(r);
    EXPECT_EQ(hole.LargeCode, 0);
    EXPECT_EQ(hole.MiddleCode, 0);
    EXPECT_EQ(hole.ColorIndex, 0);
    EXPECT_EQ(hole.ClassName, std::string(20, ' '));
    EXPECT_EQ(fileBytes("bunIX2.MAS")[0], '\0');
    EXPECT_EQ(SaveMiddleClass(1, 2, 0, "別"), r + 1);
    EXPECT_EQ(MiddleClassMap(1)[2], r + 1);
    EXPECT_EQ(GetBunrui2(r + 1).ColorIndex, 0);
}

TEST_F(ClassMasterTest, LargeClassesExtendedAndNamedKeepTheirColour) {
    ExtendLargeClassFile();
    EXPECT_EQ(fileBytes("bun1.mas").size(), 50u * 30u);
    EXPECT_FALSE(LargeClassExists(5));
    SetClassColour(1, 5, 9);
    SaveLargeClass(5, "土工");
    SaveLargeClass(9, "舗装");
    SaveLargeClass(5, "土工事");
    EXPECT_TRUE(LargeClassExists(5));
    EXPECT_EQ(GetBunrui1(5).ColorIndex, 9);
    EXPECT_EQ(GetBunrui1(5).ClassName, "土工事              ");
    DeleteLargeClass(5);
    EXPECT_FALSE(LargeClassExists(5));
    EXPECT_EQ(GetBunrui1(5).ColorIndex, 0);
}

TEST_F(ClassMasterTest, InUseCheckMatchesTheExactCodeOfALivePrice) {
    price(1001, {3, 1, 2});
    const int32_t deleted = price(1002, {3, 1, 0});
    DeleteTankaA(deleted);
    // The deleted record's slot still holds the class: it must not count.
    SlotIndex(area.file("nM-IXR.mas"), kClassSlots).writeSlot(deleted, bytes({3, 1, 0}));
    EXPECT_TRUE(CountPricesUsingClass({3, 1, 2}));
    EXPECT_FALSE(CountPricesUsingClass({3, 1, 0}));
    EXPECT_FALSE(CountPricesUsingClass({3, 0, 0}));
    // Slots (1, 2, 3) (4, 5, 6): the bytes 2, 3, 4 straddle two slots.
    price(1003, {1, 2, 3});
    price(1004, {4, 5, 6});
    EXPECT_FALSE(CountPricesUsingClass({2, 3, 4}));
}

TEST(ClassPriceKeys, DisplayOrderThenCode) {
    struct Case {
        int32_t code;
        int16_t order;
        int16_t off;
        double key;
    };
    const Case cases[] = {
        {80, 5, 0, 500080},     {120, 5, 0, 500120},      {12000, 0, 0, 99912000},
        {9999, 0, 0, 9999},     {12000, 3, 0, 312000},    {12000, 0, -1, 12000},
        {80, 5, -1, 80},
    };
    for (const Case& c : cases) EXPECT_EQ(ClassPriceKey(c.code, c.order, c.off), c.key) << c.code;
}

TEST_F(ClassMasterTest, ClassPricesAreSortedByDisplayOrderThenCode) {
    const int32_t r120 = price(120, {1, 1, 1}, 5);
    const int32_t r12000 = price(12000, {1, 1, 1}, 0);  // sorts as display order 999
    const int32_t r80 = price(80, {1, 1, 1}, 5);
    const int32_t r50 = price(50, {1, 1, 1}, 999);
    const int32_t r700 = price(700, {1, 1, 1}, 998);
    price(90, {1, 1, 2}, 1);  // another class
    EXPECT_EQ(CollectClassPrices({1, 1, 1}, 0).records, (std::vector<int32_t>{r80, r120, r700, r50, r12000}));
    EXPECT_EQ(CollectClassPrices({1, 1, 1}, -1).records, (std::vector<int32_t>{r50, r80, r120, r700, r12000}));
}

TEST_F(ClassMasterTest, AClassIsCutAtAThousandPricesInIndexOrderAndTheRestCounted) {
    for (int32_t i = 0; i < 1500; ++i) price(20000 - i, {2, 0, 0});  // descending codes
    const ClassPrices p = CollectClassPrices({2, 0, 0}, -1);
    EXPECT_EQ(p.count(), 1000);
    EXPECT_EQ(p.leftOut, 500);
    // The first thousand records found (codes 20000 down to 19001), sorted.
    EXPECT_EQ(p.keys.front(), 19001);
    EXPECT_EQ(p.keys.back(), 20000);
    EXPECT_EQ(p.records.front(), 1000);
}

TEST_F(ClassMasterTest, UnclassifiedPricesSkipTheZeroTailOfTheIndex) {
    const int32_t r = price(1001, {0, 0, 0});
    price(1002, {1, 0, 0});
    // nM-IXR.mas holds a whole block of zero slots: 98 of them name no record.
    const ClassPrices p = CollectClassPrices({0, 0, 0}, 0);
    EXPECT_EQ(p.records, (std::vector<int32_t>{r}));
    EXPECT_EQ(p.leftOut, 0);
}

TEST_F(ClassMasterTest, WalksVisitTheDeepestLevelsInOrder) {
    ExtendLargeClassFile();
    SaveLargeClass(3, "L3");
    SaveMiddleClass(3, 2, 0, "M2");
    SaveMiddleClass(3, 1, 0, "M1");
    SaveSmallClass(3, 2, 4, 0, "S4");
    SaveSmallClass(3, 2, 1, 0, "S1");
    price(1001, {3, 0, 0});  // under a class that has middle classes: never visited
    price(1002, {3, 1, 0});
    price(1003, {3, 2, 4});
    price(1004, {3, 2, 1});
    price(1005, {3, 2, 0});  // under a middle class that has small classes
    price(1006, {5, 0, 0});  // large class 5 has no middle classes: one leaf
    std::vector<std::pair<ClassCode, std::vector<int32_t>>> visits;
    ClassWalk walk;
    walk.leaf = [&](const ClassCode& c, const ClassPrices& p) { visits.emplace_back(c, p.records); };
    WalkLargeClass(3, walk);
    WalkLargeClass(5, walk);
    ASSERT_EQ(visits.size(), 4u);
    EXPECT_EQ(visits[0].first, (ClassCode{3, 1, 0}));
    EXPECT_EQ(visits[1].first, (ClassCode{3, 2, 1}));
    EXPECT_EQ(visits[2].first, (ClassCode{3, 2, 4}));
    EXPECT_EQ(visits[3].first, (ClassCode{5, 0, 0}));
    EXPECT_EQ(visits[1].second, (std::vector<int32_t>{4}));
}

TEST_F(ClassMasterTest, AStopEndsTheWalkAtTheNextClass) {
    SaveMiddleClass(1, 1, 0, "a");
    SaveMiddleClass(1, 2, 0, "b");
    price(1001, {1, 1, 0});
    price(1002, {1, 2, 0});
    int leaves = 0;
    ClassWalk walk;
    walk.leaf = [&](const ClassCode&, const ClassPrices&) {
        ++leaves;
        walk.stop.requestStop();
    };
    WalkLargeClass(1, walk);
    EXPECT_EQ(leaves, 1);
}

TEST_F(ClassMasterTest, IndexRepairRewritesEverySlotFromTheRecords) {
    for (int i = 1; i <= 301; ++i) SaveMiddleClass(i == 301 ? 9 : 1, (i - 1) % 50 + 1, 0, "m");
    SaveSmallClass(2, 3, 1, 0, "s1");
    const int32_t hole = SaveSmallClass(2, 3, 2, 0, "s2");
    DeleteSmallClass(hole);
    SaveSmallClass(2, 4, 1, 0, "s3");
    // Damage: the middle index lost, the small index overwritten with junk
    // and three blocks long.
    std::filesystem::remove(area.file("bunIX2.MAS"));
    vb::BinaryFile::writeAll(area.file("bunIX3.MAS"), std::string(900, '\x07'));
    SlotIndex::forgetAll();
    RebuildClassIndexes();
    const std::string ix2 = fileBytes("bunIX2.MAS");
    ASSERT_EQ(ix2.size(), 600u);  // as many blocks as 301 records need
    EXPECT_EQ(ix2[0], '\x01');
    EXPECT_EQ(ix2[300], '\x09');
    EXPECT_EQ(MiddleClassMap(9)[1], 301);
    const std::string ix3 = fileBytes("bunIX3.MAS");
    ASSERT_EQ(ix3.size(), 900u);  // never shortened
    EXPECT_EQ(ix3.substr(0, 6), bytes({2, 3, 0, 0, 2, 4}));
    EXPECT_EQ(ix3.substr(6), std::string(894, '\0'));
    EXPECT_EQ(SmallClassMap(2, 3)[1], 1);
    EXPECT_EQ(SmallClassMap(2, 3)[2], 0);
}

// The look at an area's class files that notes, shows and rebuilds nothing
// (a release is looked at so): what each kind of damage names, with every
// file left as it was and no damage noted.
TEST_F(ClassMasterTest, TheInspectionNamesTheDamageAndChangesNothing) {
    ExtendLargeClassFile();
    SaveLargeClass(2, "土工");
    for (int i = 1; i <= 301; ++i) SaveMiddleClass(2, (i - 1) % 50 + 1, 0, "m");
    DeleteMiddleClass(301);  // its slot, in the second block, holds the fill
    SaveSmallClass(2, 3, 1, 0, "s");
    struct Case {
        const char* what;
        std::string file, bytes;  // the file written ("" none)
        std::vector<std::string> damaged, outOfStep;
    };
    const std::string ix2 = fileBytes("bunIX2.MAS"), bun3 = fileBytes("bun3.mas");
    Bunrui3Record orphan = Bunrui3Record::decode(bun3.substr(0, 30));
    orphan.MiddleCode = 0;
    const Case cases[] = {
        {"as written", "", "", {}, {}},
        {"the middle index a block short under a freed class", "bunIX2.MAS", ix2.substr(0, 300), {}, {"bunIX2.MAS"}},
        {"a small class under no middle class", "bun3.mas", orphan.encode(), {"bun3.mas"}, {"bunIX3.MAS"}},
        {"the large classes emptied", "bun1.mas", "", {"bun1.mas"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = c.file.empty() ? "" : fileBytes(c.file);
        if (!c.file.empty()) area.writeText(c.file, c.bytes);
        vb::closeOpenFiles();
        SlotIndex::forgetAll();
        const int64_t notes = DamageNoteCount();
        const std::string all[] = {fileBytes("bun1.mas"), fileBytes("bun2.mas"), fileBytes("bun3.mas"),
                                   fileBytes("bunIX2.MAS"), fileBytes("bunIX3.MAS")};
        const ClassFilesCheck check = InspectClassFiles(OpenArea());
        EXPECT_EQ(check.damaged, c.damaged);
        EXPECT_EQ(check.outOfStep, c.outOfStep);
        EXPECT_EQ(DamageNoteCount(), notes);
        const std::string after[] = {fileBytes("bun1.mas"), fileBytes("bun2.mas"), fileBytes("bun3.mas"),
                                     fileBytes("bunIX2.MAS"), fileBytes("bunIX3.MAS")};
        EXPECT_TRUE(std::equal(std::begin(all), std::end(all), std::begin(after)));
        if (!c.file.empty()) area.writeText(c.file, before);
    }
}

TEST_F(ClassMasterTest, RangeClassificationCrossesAClassIndexBlock) {
    std::vector<int32_t> recs;
    for (int32_t code = 1001; code <= 1110; ++code) recs.push_back(price(code, {1, 1, 1}));
    DeleteTankaA(recs[99]);  // record 100, code 1100: deleted, its slot freed
    // Records 98..103 hold codes 1098..1103.
    const int32_t filed = SetClassForCodeRange(1098, 1103, {4, 2, 0});
    EXPECT_EQ(filed, 5);
    const std::string ix = fileBytes("nM-IXR.mas");
    ASSERT_EQ(ix.size(), 600u);
    EXPECT_EQ(ix.substr(96 * 3, 3), bytes({1, 1, 1}));   // record 97
    EXPECT_EQ(ix.substr(97 * 3, 3), bytes({4, 2, 0}));   // record 98
    EXPECT_EQ(ix.substr(98 * 3, 3), bytes({4, 2, 0}));   // record 99
    EXPECT_EQ(ix.substr(99 * 3, 3), bytes({0, 0, 0}));   // record 100 (deleted) untouched
    EXPECT_EQ(ix.substr(300, 9), bytes({4, 2, 0, 4, 2, 0, 4, 2, 0}));  // records 101..103
    EXPECT_EQ(ix.substr(309, 3), bytes({1, 1, 1}));      // record 104
    EXPECT_EQ(GetTankaA(101).ClassCode, (ClassCode{4, 2, 0}));
    EXPECT_EQ(GetTankaA(104).ClassCode, (ClassCode{1, 1, 1}));
    EXPECT_EQ(CollectClassPrices({4, 2, 0}, -1).count(), 5);
}

TEST_F(ClassMasterTest, RangeClassificationStopsBetweenBlocks) {
    for (int32_t code = 1001; code <= 1200; ++code) price(code, {0, 0, 0});  // two code-index blocks
    std::vector<int> seen;
    const int32_t filed = SetClassForCodeRange(1, 99999, {1, 0, 0}, [&](int percent) {
        seen.push_back(percent);
        return percent == 100;  // stop before the second block
    });
    EXPECT_EQ(seen, (std::vector<int>{50, 100}));
    EXPECT_EQ(filed, 180);
    EXPECT_EQ(GetTankaA(181).ClassCode, (ClassCode{0, 0, 0}));
}

// Every store of the class master failed at each of its writes in turn (a
// full disk growing an index, an I/O error): the area is left as it was each
// time, and the store done again runs through and stores once.
TEST_F(ClassMasterTest, AFailureAtAnyWriteLeavesTheAreaAsItWasAndTheStoreAgainStoresOnce) {
    SaveLargeClass(1, "土工");
    SaveMiddleClass(1, 1, 0, "掘削");
    SaveSmallClass(1, 1, 1, 0, "床掘");
    for (int32_t code : {101, 102, 205}) price(code, {0, 0, 0});
    // Middle classes up to record 300: the next one starts a second index block.
    for (int m = 2; m <= 300; ++m) SaveMiddleClass(2, (m - 2) % 50 + 1, 0, "中");
    struct Case {
        const char* what;
        std::function<void()> store;
        std::function<bool()> storedOnce;
    };
    const Case cases[] = {
        {"new middle class in a new index block", [] { EXPECT_EQ(SaveMiddleClass(1, 2, 0, "運搬"), 301); },
         [] { return Bunrui2Count() == 301 && MiddleClassMap(1)[2] == 301; }},
        {"renamed middle class", [] { SaveMiddleClass(1, 1, 1, "掘削工"); },
         [] { return Bunrui2Count() == 301 && GetBunrui2(1).ClassName.rfind("掘削工", 0) == 0; }},
        {"new small class", [] { EXPECT_EQ(SaveSmallClass(1, 1, 2, 0, "埋戻"), 2); },
         [] { return Bunrui3Count() == 2 && SmallClassMap(1, 1)[2] == 2; }},
        {"deleted small class", [] { DeleteSmallClass(1); },
         [] { return Bunrui3Count() == 2 && SmallClassMap(1, 1)[1] == 0; }},
        {"range classification", [] { EXPECT_EQ(SetClassForCodeRange(100, 199, {1, 1, 2}), 2); },
         [] {
             return CollectClassPrices({1, 1, 2}, -1).count() == 2 && GetTankaA(3).ClassCode == ClassCode{0, 0, 0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = testsupport::failEachWrite(area.path(), c.store);
        EXPECT_EQ(run.report, "");
        EXPECT_GE(run.failures, 2) << "the record and its slot each failed";
        SlotIndex::forgetAll();
        EXPECT_TRUE(c.storedOnce());
    }
}

}  // namespace

namespace class_master_test {

// The one check before any reader of the class files: an emptied or cut
// bun1.mas under middle and small classes is said (not shown as no classes
// at all), once for as long as the files stay as they were; a whole master
// says nothing.
TEST_F(ClassMasterTest, AnEmptiedLargeClassFileIsReportedOnceBeforeTheReadersReadIt) {
    ExtendLargeClassFile();
    SaveLargeClass(2, "土工");
    SaveLargeClass(7, "舗装");
    SaveMiddleClass(2, 1, 0, "掘削");
    SaveSmallClass(7, 3, 1, 0, "表層");
    struct Case {
        const char* what;
        std::string bun1;  // "" keeps the whole file
        std::string said;
    };
    const std::string whole = fileBytes("bun1.mas");
    const Case cases[] = {
        {"whole", whole, ""},
        {"emptied", std::string(), "bun1.mas に大分類 1～7 の記録がありません（ファイルが空か、途中で切れています）。"},
        {"cut after class 3", whole.substr(0, 3 * 30),
         "bun1.mas に大分類 4～7 の記録がありません（ファイルが空か、途中で切れています）。"},
    };
    for (const Case& c : cases) {
        area.writeText("bun1.mas", c.bun1);
        ForgetDamageNotes();
        ui::ScriptedDialogs d;
        d.onUnexpected = [](const std::string&) {};
        EXPECT_EQ(CheckClassFilesBeforeReading(), !c.said.empty()) << c.what;
        if (c.said.empty()) {
            EXPECT_TRUE(d.calls().empty()) << c.what;
        } else {
            ASSERT_EQ(d.calls().size(), 1u) << c.what;
            EXPECT_NE(d.calls()[0].prompt.find(c.said), std::string::npos) << c.what << ": " << d.calls()[0].prompt;
        }
        // The next reader finds the files as checked: no second look, no second message.
        EXPECT_FALSE(CheckClassFilesBeforeReading()) << c.what;
        EXPECT_EQ(d.calls().size(), c.said.empty() ? 0u : 1u) << c.what;
        EXPECT_EQ(fileBytes("bun1.mas"), c.bun1) << c.what << ": the file is left as it is";
    }
}

}  // namespace
