// The package database: the lists, the walk down the condition tree, the
// composition with its item prices (on the sample database), the one-time
// conversion of a published Jet file and the missing-file test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "pack_db_fixture.h"
#include "platform/db/connection.h"
#include "platform/db/file_kind.h"
#include "platform/db/jet_import.h"
#include "platform/db/recordset.h"
#include "platform/db/state.h"
#include "platform/vb/error.h"
#include "pricedb/pack_db.h"
#include "pricedb/pack_walk.h"
#include "shell/state.h"
#include "support/data_area.h"

namespace pack_db_test {

using namespace pricedb;
using store::cell;
using dec::Currency;
namespace fs = std::filesystem;

// Area prices of the sample items (the job's prices stand in).
PackItemPrice priced(int32_t code) {
    static const std::map<int32_t, double> prices = {{pricedbtest::kMachineCode, 12000},
                                                     {pricedbtest::kLabour1Code, 22000},
                                                     {pricedbtest::kLabour2Code, 15000},
                                                     {pricedbtest::kMaterialCode, 5500},
                                                     {pricedbtest::kGravelCode, 700}};
    PackItemPrice p;
    p.classCode = std::string(3, '\0');
    const auto it = prices.find(code);
    if (it == prices.end()) {
        p.notFound = 1;
        return p;
    }
    p.price = Currency::fromDouble(it->second);
    p.name = "item" + std::to_string(code);
    p.unit = "t";
    return p;
}

class PackDbTest : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        shell::state().PackDbPath = (root.path() / "h31packA.mdb").string();
        pricedbtest::makeSamplePackDb(shell::state().PackDbPath);
        conn.open(shell::state().PackDbPath);
    }
    void TearDown() override {
        conn.close();
        DataArea::TearDown();
    }
    // A choice of level n at `position` as the window records it.
    WalkResult choose(PackCalcState& s, int n, int position, const WalkResult& shown) {
        RecordChoice(s, n, position, shown.entries.at(static_cast<std::size_t>(position)), "");
        ResetLevels(s, n + 1);
        return WalkConditions(s, source, 187, n);
    }
    db::Connection conn;
    SqlPackSource source{conn};
};

TEST_F(PackDbTest, CategoryAndWorkTypeLists) {
    const auto cats = source.categories();
    ASSERT_EQ(cats.size(), 3u);
    EXPECT_EQ(cats[0].name, "土木工事");
    EXPECT_EQ(cats[1].id, 0);  // listed by the window only when above 0
    EXPECT_EQ(source.category("03")->name, "舗装");

    const auto types = source.workTypesOf("01");
    ASSERT_EQ(types.size(), 3u);  // 300 (適用順1 -9) is not offered
    EXPECT_EQ(WorkTypeListText(types[0]), "005:ＢＬ積工");
    EXPECT_EQ(WorkTypeListText(types[1]), "899:芝張工");
    EXPECT_EQ(types[2].xid, 195);
    EXPECT_TRUE(WorkTypeInfoOf(types[1]).civil);
    EXPECT_FALSE(WorkTypeInfoOf(types[2]).civil);
    EXPECT_TRUE(source.workTypesNamed("除外").empty());
    EXPECT_EQ(source.workTypesNamed("芝").size(), 1u);
    // A work type left out of the lists still opens by its number.
    EXPECT_EQ(source.workType(300)->apply1, -9);

    const WorkTypeInfo info = WorkTypeInfoOf(*source.workType(187));
    EXPECT_EQ(info.name, "BL積工");
    EXPECT_EQ(info.unit, "m2");
    EXPECT_EQ(info.headings[2], "種類");
    EXPECT_EQ(info.nameLevel1, 2);
    EXPECT_EQ(info.nameLevel2, 3);
    EXPECT_TRUE(info.civil);
    EXPECT_TRUE(info.norin);
    EXPECT_FALSE(info.chisan);
}

// A level that offers no choice because the rows under it hold NULL at a
// level above (as a row the editor added used to): the walk names both
// levels, for the window to say. A level with no rows at all, or one whose
// rows are reached, names none.
TEST_F(PackDbTest, ALevelWithoutAChoiceNamesTheLevelItsRowsLeaveNull) {
    PackCalcState s;
    const WalkResult first = WalkConditions(s, source, 187, 0);
    // 中型 has nothing under it: no choice, and nothing to say why.
    const WalkResult bare = choose(s, 1, 1, first);
    EXPECT_EQ(bare.filledLevel, 0);
    EXPECT_EQ(bare.emptyLevel, 0);
    // A second-level row whose first level was left NULL.
    pricedbtest::insert(conn, "187分類", {{"TREE", db::Value(2)}, {"ID2", db::Value(1)}, {"ID", db::Value(0)},
                                          {"名称", db::Value("D種")}});
    ResetLevels(s, 1);
    const WalkResult held = choose(s, 1, 1, first);
    EXPECT_EQ(held.filledLevel, 0);
    EXPECT_FALSE(held.leaf);
    EXPECT_EQ(held.emptyLevel, 2);
    EXPECT_EQ(held.nullLevel, 1);
    // 大型 still lists its own rows and names nothing.
    ResetLevels(s, 1);
    const WalkResult listed = choose(s, 1, 2, first);
    EXPECT_EQ(listed.filledLevel, 2);
    EXPECT_EQ(listed.emptyLevel, 0);
}

// 大型 then B種: the third level lists the rows under ID1 3 and ID2 2; 特殊
// ends the path at composition 12, which prices the worked example.
TEST_F(PackDbTest, ChoicesWalkDownToTheLeafAndItsComposition) {
    PackCalcState s;
    const WalkResult first = WalkConditions(s, source, 187, 0);
    EXPECT_EQ(first.filledLevel, 1);
    EXPECT_EQ(first.entries, (std::vector<std::string>{"小型", "中型", "大型"}));

    const WalkResult second = choose(s, 1, 2, first);
    EXPECT_EQ(second.filledLevel, 2);
    EXPECT_EQ(second.entries, (std::vector<std::string>{"A種", "B種", "　C種変形"}));
    const WalkResult third = choose(s, 2, 1, second);
    EXPECT_EQ(PathOf(s, 2), (PathFilter{{1, 3}, {2, 2}}));
    EXPECT_EQ(third.filledLevel, 3);
    EXPECT_EQ(third.entries, (std::vector<std::string>{"標準", "特殊"}));
    const WalkResult leaf = choose(s, 3, 1, third);
    ASSERT_TRUE(leaf.leaf);
    EXPECT_EQ(leaf.leafNumber, 12);

    const std::array<std::string, 10> boxes{"", "大型", "B種", "特殊"};
    EXPECT_EQ(SpecificationText(2, 3, boxes), "B種 特殊");
    EXPECT_EQ(SpecificationText(-1, 3, boxes), "");
    EXPECT_EQ(SpecificationText(0, 0, boxes), "大型");
    EXPECT_EQ(SpecificationText(0, 3, boxes), "特殊");
    EXPECT_EQ(SpecificationText(2, 0, boxes), "B種");

    const CompositionLoad load = LoadComposition(s, source, 187, 12, priced);
    ASSERT_TRUE(load.found);
    EXPECT_EQ(load.firstK + load.firstR + load.firstZ, 0);
    EXPECT_FALSE(load.missingS);  // no market-price item: nothing missing
    EXPECT_EQ(s.KItemNo[0], 5);
    EXPECT_EQ(s.KSpec[0], "ﾊﾞｯｸﾎｳ");
    EXPECT_EQ(cell(s.KPrice, 1, 0), Currency::fromInt(10000));
    EXPECT_EQ(cell(s.KUnitPrice, 1, 1), Currency::fromInt(12000));
    EXPECT_EQ(s.ItemName[kGroupK][1], "item3001");
    EXPECT_EQ(s.RemarkText, "備考の例");
    ComputePackPrice(s, kAreaSquareMetre, kRoundingChoice);
    EXPECT_EQ(s.RoundedPrice, 13700);
}

TEST_F(PackDbTest, SkippedLevelsVariantsAndDeadEnds) {
    PackCalcState s;
    const WalkResult first = WalkConditions(s, source, 187, 0);

    // 小型 (ID -1) has nothing below it: level 2 is skipped, level 3 offers
    // the rows whose position at level 2 is 0.
    const WalkResult skipped = choose(s, 1, 0, first);
    EXPECT_EQ(skipped.filledLevel, 3);
    EXPECT_EQ(skipped.entries, (std::vector<std::string>{"直接", "間接"}));

    // 中型 leads nowhere: no list, no leaf.
    const WalkResult dead = choose(s, 1, 1, first);
    EXPECT_EQ(dead.filledLevel, 0);
    EXPECT_FALSE(dead.leaf);

    // The variant 　C種変形 (ID -3, HNO 12) records 3 and 12 and offers the
    // entries of A種; the print text is the entry it is listed under.
    const WalkResult second = choose(s, 1, 2, first);
    const WalkResult variant = choose(s, 2, 2, second);
    EXPECT_EQ(s.CondLevelFlag[2], 3);
    EXPECT_EQ(s.CondLevelHno[2], 12);
    EXPECT_EQ(s.CondLevelPrintText[2], "B種");
    EXPECT_EQ(variant.entries, (std::vector<std::string>{"標準"}));
    const WalkResult leaf = choose(s, 3, 0, variant);
    ASSERT_TRUE(leaf.leaf);
    EXPECT_EQ(leaf.leafNumber, 13);

    // Material 12 of composition 13 is read from the 03 columns.
    const CompositionLoad load = LoadComposition(s, source, 187, 13, priced);
    EXPECT_EQ(s.ZQtyLevel[0], 3);
    EXPECT_EQ(s.ZSpec[0], "ｸﾗｯｼｬｰﾗﾝ");
    EXPECT_EQ(s.ZCode[0], pricedbtest::kGravelCode);
    EXPECT_EQ(cell(s.ZUnitPrice, 1, 1), Currency::fromInt(700));
    EXPECT_EQ(load.firstZ, 0);
}

// Each item keeps the class of its price; a place without an item keeps the
// class of the item looked up before it (where the class picker opens for
// that row). Composition 12 walks K1, K2, K3, then R1 Z1 R2 Z2 …, then S.
TEST_F(PackDbTest, ItemsKeepTheirClassAndEmptyPlacesTheOneBefore) {
    PackCalcState s;
    const auto classOf = [](int32_t code) { return std::string{static_cast<char>(code % 100), 0, 0}; };
    const auto classed = [&](int32_t code) {
        PackItemPrice p = priced(code);
        p.classCode = classOf(code);
        return p;
    };
    const CompositionLoad load = LoadComposition(s, source, 187, 12, classed);
    ASSERT_TRUE(load.found);
    EXPECT_EQ(s.ItemClassCode[kGroupK][1], classOf(pricedbtest::kMachineCode));
    EXPECT_EQ(s.ItemClassCode[kGroupK][2], classOf(pricedbtest::kMachineCode));  // no second machine
    EXPECT_EQ(s.ItemClassCode[kGroupR][1], classOf(pricedbtest::kLabour1Code));
    EXPECT_EQ(s.ItemClassCode[kGroupZ][1], classOf(pricedbtest::kMaterialCode));
    EXPECT_EQ(s.ItemClassCode[kGroupR][2], classOf(pricedbtest::kLabour2Code));
    EXPECT_EQ(s.ItemClassCode[kGroupZ][2], classOf(pricedbtest::kLabour2Code));  // no second material
    EXPECT_EQ(s.ItemClassCode[kGroupS][1], classOf(pricedbtest::kLabour2Code));  // no market-price item

    // A walk starts unclassified: nothing of the walk before carries over
    // (composition 13 has no machine).
    LoadComposition(s, source, 187, 13, classed);
    EXPECT_EQ(s.ItemClassCode[kGroupK][1], std::string(3, '\0'));
}

TEST_F(PackDbTest, MissingPricesAndTables) {
    // Without area prices every priced item is missing; the first of each
    // group is named.
    PackCalcState s;
    const CompositionLoad load = LoadComposition(s, source, 187, 12, [](int32_t) {
        PackItemPrice p;
        p.notFound = 1;
        return p;
    });
    EXPECT_EQ(load.firstK, 1);
    EXPECT_EQ(load.firstR, 1);
    EXPECT_EQ(load.firstZ, 1);
    EXPECT_FALSE(LoadComposition(s, source, 187, 99, priced).found);

    // A work type without condition table offers nothing and raises nothing.
    PackCalcState t;
    const WalkResult none = WalkConditions(t, source, 555, 0);
    EXPECT_EQ(none.filledLevel, 0);
    EXPECT_FALSE(none.leaf);
    EXPECT_THROW(source.composition(555, 1), vb::PlatformError);
}

// A published Jet file under the database's name becomes the SQLite file,
// IXNO its row key (rows added later are numbered), the original kept
// aside; a second start converts nothing. No file: the database is missing.
TEST_F(PackDbTest, PublishedDatabaseIsConvertedOnce) {
    conn.close();
    const std::string path = shell::state().PackDbPath;
    fs::remove(path);
    EXPECT_EQ(PackDbMissing(), 1);
    EXPECT_FALSE(ConvertPublishedPackDb());

    struct FakeJet : db::JetSource {
        std::vector<db::ImportTable> tables() override {
            return {{"005分類",
                     {{"IXNO", db::ColumnKind::Integer},
                      {"TREE", db::ColumnKind::Integer},
                      {"ID1", db::ColumnKind::Integer},
                      {"ID", db::ColumnKind::Integer},
                      {"名称", db::ColumnKind::Text}},
                     {}},
                    // The tables every package window reads, empty here.
                    {"大分類", {{"分類", db::ColumnKind::Text}}, {}},
                    {"工種", {{"XID", db::ColumnKind::Integer}}, {}},
                    {"標準単価", {{"ID1", db::ColumnKind::Integer}}, {}}};
        }
        void readRows(const db::ImportTable& t, const std::function<void(const std::vector<db::Value>&)>& row) override {
            if (t.name != "005分類") return;
            row({db::Value(7), db::Value(1), db::Value(1), db::Value(4), db::Value("小型")});
            row({db::Value(9), db::Value(1), db::Value(2), db::Value(5), db::Value("大型")});
        }
        std::vector<db::SavedQuery> queries() override { return {}; }
    };
    int reads = 0;
    db::state().jetReader = [&](const std::string&) {
        ++reads;
        return std::make_unique<FakeJet>();
    };
    const std::string jet = std::string("\0\1\0\0Standard Jet DB", 19) + std::string(100, '\0');
    { std::ofstream(path, std::ios::binary) << jet; }
    EXPECT_EQ(PackDbMissing(), 0);

    ASSERT_TRUE(ConvertPublishedPackDb());
    EXPECT_EQ(db::fileKindOf(path), db::FileKind::SQLite);
    std::ifstream kept(KeptJetPath(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), jet);
    OpenPackDb();
    db::Recordset rs;
    rs.open("SELECT * FROM \"005分類\"", PackDbConnection());
    ASSERT_TRUE(rs.updatable());
    rs.addNew();
    rs.setField("名称", db::Value("追加"));
    rs.update();
    EXPECT_EQ(rs.field("IXNO").toLong(), 10);
    rs.close();
    ClosePackDb();

    EXPECT_FALSE(ConvertPublishedPackDb());
    OpenPackDb();
    ClosePackDb();
    EXPECT_EQ(reads, 1);
}

}  // namespace

namespace pack_db_test {

// The package search: names containing the word, not those left out of the
// lists (適用順1 -9); an apostrophe or a percent sign is data.
TEST_F(PackDbTest, PackageSearchFindsNamesContainingTheWord) {
    const auto hits = SearchPackages(source, "工");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].listed, "005:ＢＬ積工");
    EXPECT_EQ(hits[0].categoryName, "土木工事");
    EXPECT_EQ(hits[0].xid, 187);
    EXPECT_EQ(hits[0].civil, "5");
    EXPECT_EQ(hits[0].norin, "3");
    EXPECT_EQ(hits[2].xid, 195);
    EXPECT_EQ(hits[2].civil, "");  // 900 and above: not in the civil list
    for (const auto& h : hits) EXPECT_NE(h.xid, 300);
    EXPECT_TRUE(SearchPackages(source, "'").empty());
    EXPECT_TRUE(SearchPackages(source, "%").empty());
    EXPECT_TRUE(SearchPackages(source, "除外").empty());
}

}  // namespace
