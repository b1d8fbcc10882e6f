// What the package table editors store on Enter, on the sample package
// database: the record and field of a cell, Null or 0 for an empty number,
// new records and their keys, the level of a condition, the group number
// ranges and the check columns of a composition row.
#include <gtest/gtest.h>

#include "pack_db_fixture.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "pricedb/pack_tables.h"
#include "support/scratch.h"

namespace pack_tables_test {

using namespace pricedb;
using Kind = CellStore::Kind;

// googletest builds a new fixture for each test, so each one starts from its own sample database
// and may add or delete records freely. The tests store a cell through the pricedb functions and
// then query the file again, so they check what was written and not just what was returned.
class PackTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.file("h31packA.mdb");
        pricedbtest::makeSamplePackDb(path);
        conn.open(path);
    }
    // The connection is closed here, while dir and the file in it still exist.
    void TearDown() override { conn.close(); }
    // One field of the rows a query finds, as text ("<null>" for Null).
    std::vector<std::string> column(const std::string& sql, const std::string& field) {
        db::Recordset rs;
        rs.open(sql, conn);
        std::vector<std::string> out;
        // No matching row gives an empty vector, which is how the tests see that nothing was
        // added. A comparison with a one-element vector therefore also proves that exactly one
        // record matched.
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs.isNull(field) ? "<null>" : rs.field(field).toText());
        return out;
    }
    // The name goes into the SQL as it stands, so a table whose name begins with a digit is passed
    // with its quotes. The table must have an IXNO column.
    int count(const std::string& table) { return static_cast<int>(column("SELECT * FROM " + table, "IXNO").size()); }
    testsupport::ScratchDir dir;
    std::string path;
    db::Connection conn;
};

// ---- 工種 ----

TEST_F(PackTablesTest, WorkTypeNewNumberAddsTheRecordAndItsFieldsFollow) {
    // The arguments after the connection are the row's key (0 while it has no record), the number
    // shown in the row, the column and the typed text. Column 1 is the number itself, so "12" is
    // passed twice.
    const CellStore no = StoreWorkTypeCell(conn, 0, "12", 1, "12");
    EXPECT_EQ(no.kind, Kind::Stored);
    EXPECT_TRUE(no.added);
    EXPECT_EQ(no.key, 12);
    EXPECT_EQ(column("SELECT * FROM 工種 WHERE XID = 12", "XID"), std::vector<std::string>{"12"});
    const CellStore name = StoreWorkTypeCell(conn, 12, "12", 3, "擁壁工");
    EXPECT_FALSE(name.added);
    EXPECT_EQ(name.shown, "擁壁工");
    EXPECT_EQ(column("SELECT * FROM 工種 WHERE XID = 12", "名称"), std::vector<std::string>{"擁壁工"});
    // Cleared name and 0 in 表示順 store Null.
    StoreWorkTypeCell(conn, 12, "12", 2, "0");
    EXPECT_EQ(StoreWorkTypeCell(conn, 12, "12", 3, "").shown, "");
    EXPECT_EQ(column("SELECT * FROM 工種 WHERE XID = 12", "名称"), std::vector<std::string>{"<null>"});
    EXPECT_EQ(column("SELECT * FROM 工種 WHERE XID = 12", "表示順"), std::vector<std::string>{"<null>"});
    EXPECT_EQ(StoreWorkTypeCell(conn, 12, "12", 13, "条件九").shown, "条件九");
    EXPECT_EQ(column("SELECT * FROM 工種 WHERE XID = 12", "条件9"), std::vector<std::string>{"条件九"});
}

TEST_F(PackTablesTest, WorkTypeNameTypedBeforeItsNumberStoresTheNumberFirst) {
    // The row has no key yet, so its number 14 has to become a record before the name has a place
    // to go. Finding XID 14 by the name shows that both landed in the same record.
    const CellStore s = StoreWorkTypeCell(conn, 0, "14", 3, "名前先");
    EXPECT_TRUE(s.added);
    EXPECT_EQ(column("SELECT * FROM 工種 WHERE 名称 = '名前先'", "XID"), std::vector<std::string>{"14"});
}

TEST_F(PackTablesTest, WorkTypeRefusedNumbersStoreNothing) {
    const int before = static_cast<int>(column("SELECT * FROM 工種", "XID").size());
    struct Case { int32_t rowKey; const char* no; int col; };
    // On a row without a key the number must be above 0, not yet on file and within 16 bits: 40000
    // is over 32,767. 187 is already on file, and accepting it would let a new row write over that
    // work type.
    for (const Case& c : {Case{0, "", 3}, Case{0, "0", 1}, Case{0, "-3", 3}, Case{0, "187", 1},
                          Case{0, "187", 3}, Case{0, "40000", 1}, Case{0, "40000", 3}}) {
        SCOPED_TRACE(std::string(c.no) + " col " + std::to_string(c.col));
        EXPECT_EQ(StoreWorkTypeCell(conn, c.rowKey, c.no, c.col, "上書き").kind, Kind::Beep);
    }
    EXPECT_EQ(static_cast<int>(column("SELECT * FROM 工種", "XID").size()), before);
    // The name of 187 is read back because an unchanged record count would not reveal an
    // overwritten record.
    EXPECT_EQ(column("SELECT * FROM 工種 WHERE XID = 187", "名称"), std::vector<std::string>{"ＢＬ積工"});
}

TEST_F(PackTablesTest, WorkTypeRenumberedRowAddsTheNewNumberAndKeepsTheOld) {
    // Typing 196 over the number of row 195 is not a rename: a record 196 is added and 195 stays
    // on file.
    const CellStore s = StoreWorkTypeCell(conn, 195, "196", 1, "196");
    EXPECT_TRUE(s.added);
    EXPECT_EQ(column("SELECT * FROM 工種 WHERE XID IN (195, 196) ORDER BY XID", "XID"),
              (std::vector<std::string>{"195", "196"}));
}

// ---- 標準単価 ----

TEST_F(PackTablesTest, StdPriceNumberRangesOfTheGroups) {
    // Both groups store under ID1 3, so the number alone keeps them apart: material takes those
    // below 1000 and market those from 1000 up. 999 and 1000 test the limit from both sides, each
    // first refused by one group and then accepted by the other.
    const PriceGroup& material = PriceGroups()[0];
    const PriceGroup& market = PriceGroups()[1];
    const CellStore low = StoreStdPriceCell(conn, market, 0, "", 1, "999");
    EXPECT_EQ(low.kind, Kind::Message);
    EXPECT_EQ(low.message, "番号は　1000　以上下で入力してください。");
    const CellStore high = StoreStdPriceCell(conn, material, 0, "", 1, "1000");
    EXPECT_EQ(high.kind, Kind::Message);
    EXPECT_EQ(high.message, "番号は　1000　未満で入力してください。");
    EXPECT_TRUE(column("SELECT * FROM 標準単価 WHERE ID2 IN (999, 1000)", "ID2").empty());
    EXPECT_TRUE(StoreStdPriceCell(conn, market, 0, "", 1, "1000").added);
    EXPECT_TRUE(StoreStdPriceCell(conn, material, 0, "", 1, "999").added);
    EXPECT_EQ(column("SELECT * FROM 標準単価 WHERE ID2 IN (999, 1000) ORDER BY ID2", "ID1"),
              (std::vector<std::string>{"3", "3"}));
    // Labour (ID1 2) takes numbers below 1000.
    EXPECT_EQ(PriceGroups()[4].id1, 2);
    EXPECT_EQ(StoreStdPriceCell(conn, PriceGroups()[4], 0, "", 1, "1200").kind, Kind::Message);
}

TEST_F(PackTablesTest, StdPriceCellsGoToTheirFields) {
    const PriceGroup& material = PriceGroups()[0];
    // Each item has a name column and, two further on, a code column; the columns 4 and 127 have
    // no field and give an empty name. The item number cannot simply be counted from the column:
    // in steps of five, 123 would be item (123 − 3) / 5 + 1 = 25, but its fields end in 99.
    EXPECT_EQ(StdPriceField(3), "名称01");
    EXPECT_EQ(StdPriceField(5), "CODE01");
    EXPECT_EQ(StdPriceField(4), "");
    EXPECT_EQ(StdPriceField(123), "名称99");
    EXPECT_EQ(StdPriceField(125), "CODE99");
    EXPECT_EQ(StdPriceField(127), "");
    StoreStdPriceCell(conn, material, 7, "7", 123, "名称九九");
    StoreStdPriceCell(conn, material, 7, "7", 125, "4711");
    StoreStdPriceCell(conn, material, 7, "7", 2, "123.5");
    EXPECT_EQ(column("SELECT * FROM 標準単価 WHERE ID1 = 3 AND ID2 = 7", "名称99"), std::vector<std::string>{"名称九九"});
    EXPECT_EQ(column("SELECT * FROM 標準単価 WHERE ID1 = 3 AND ID2 = 7", "CODE99"), std::vector<std::string>{"4711"});
    EXPECT_EQ(column("SELECT * FROM 標準単価 WHERE ID1 = 3 AND ID2 = 7", "標準単価"), std::vector<std::string>{"123.5"});
    // Cleared cells store Null.
    EXPECT_EQ(StoreStdPriceCell(conn, material, 7, "7", 125, "").shown, "");
    StoreStdPriceCell(conn, material, 7, "7", 3, "");
    StoreStdPriceCell(conn, material, 7, "7", 2, "");
    for (const char* f : {"CODE99", "名称01", "標準単価"})
        EXPECT_EQ(column("SELECT * FROM 標準単価 WHERE ID1 = 3 AND ID2 = 7", f), std::vector<std::string>{"<null>"}) << f;
    // Locked columns store nothing and add nothing.
    EXPECT_EQ(StoreStdPriceCell(conn, material, 0, "55", 4, "1").kind, Kind::Nothing);
    // The row's number 55 was usable, so this shows that the column is checked before a record is
    // added for the number.
    EXPECT_TRUE(column("SELECT * FROM 標準単価 WHERE ID2 = 55", "ID2").empty());
}

TEST_F(PackTablesTest, StdPriceNewRowGetsItsRecordThroughItsNumber) {
    const PriceGroup& material = PriceGroups()[0];
    // The name is typed on a row without a key, so record 30 is added first and the name stored in
    // it. The returned key is what the row needs for its next edits.
    const CellStore s = StoreStdPriceCell(conn, material, 0, "30", 3, "鉄筋");
    EXPECT_TRUE(s.added);
    EXPECT_EQ(s.key, 30);
    EXPECT_EQ(column("SELECT * FROM 標準単価 WHERE ID1 = 3 AND ID2 = 30", "名称01"), std::vector<std::string>{"鉄筋"});
    // An existing item's number on a new row, an empty number and a 16-bit overflow beep.
    EXPECT_EQ(StoreStdPriceCell(conn, material, 0, "7", 3, "上書き").kind, Kind::Beep);
    EXPECT_EQ(StoreStdPriceCell(conn, material, 0, "", 3, "x").kind, Kind::Beep);
    // 40000 satisfies this group's lower limit of 1000, so it is the 16-bit limit that refuses it,
    // with a beep and not the range message.
    EXPECT_EQ(StoreStdPriceCell(conn, PriceGroups()[1], 0, "", 1, "40000").kind, Kind::Beep);
    EXPECT_EQ(column("SELECT * FROM 標準単価 WHERE ID1 = 3 AND ID2 = 7", "名称01"), std::vector<std::string>{"生ｺﾝｸﾘｰﾄ"});
    // Negative numbers are searched too, because 40000 cut to 16 bits would be stored as 40000 −
    // 65536 = −25536.
    EXPECT_TRUE(column("SELECT * FROM 標準単価 WHERE ID2 >= 32768 OR ID2 < 0", "ID2").empty());
}

TEST_F(PackTablesTest, PickLandsInTheCodeColumnOfTheActiveItem) {
    // An item takes five columns with its code in the third: 8 and 12 both lead to 10, 73 and 77
    // to 75. Column 1, left of the first item, goes to that item's code, and 78, just past the
    // fifteenth item, gives 0 for no target.
    for (auto [active, target] : {std::pair{1, 5}, {7, 5}, {8, 10}, {12, 10}, {73, 75}, {77, 75}, {78, 0}})
        EXPECT_EQ(PickTargetColumn(active), target) << active;
}

// ---- nnn基準 ----

CompositionRow ratios(float k, std::array<float, 3> ks, float r, float z, float s) {
    // k[0] is the K ratio and k[1] to k[3] are its parts K1 to K3; the fifth place has no part and
    // stays 0. r[0] and z[0] are the R and Z ratios, whose parts keep their defaults.
    CompositionRow row;
    row.k = {k, ks[0], ks[1], ks[2], 0};
    row.r[0] = r;
    row.z[0] = z;
    row.s = s;
    return row;
}

TEST_F(PackTablesTest, CompositionCheckColumns) {
    // The K check is K less its parts, 30 − (10 + 15 + 0) = 5, and the total check is 100 less K,
    // R, Z and S: 100 − (40 + 30 + 20 + 5) = 5. A difference of zero gives no value instead of 0.
    EXPECT_EQ(ChecksOf(ratios(30, {10, 15, 0}, 0, 0, 0)).k, 5.0);
    EXPECT_FALSE(ChecksOf(ratios(30, {10, 15, 5}, 0, 0, 0)).k);
    EXPECT_FALSE(ChecksOf(ratios(40, {40, 0, 0}, 30, 20, 10)).total);
    EXPECT_EQ(ChecksOf(ratios(40, {40, 0, 0}, 30, 20, 5)).total, 5.0);

    // K2 is 12 and S is 10, both without a number, so the K flag names item 2 and the S flag is 1.
    CompositionRow flags = ratios(0, {0, 12, 0}, 0, 0, 10);
    EXPECT_EQ(ChecksOf(flags).kFlag, 2);
    EXPECT_EQ(ChecksOf(flags).sFlag, 1);
    flags.kno[1] = 7;
    // K3 now has a ratio without a number as well, so the flag moves from 2 to 3 and says nothing
    // of the lower items.
    flags.k[3] = 3;
    EXPECT_EQ(ChecksOf(flags).kFlag, 3);  // the highest mismatching item
    flags.k = {};
    flags.kno = {0, -1, 0, 0, 0};
    flags.k[2] = -2;
    EXPECT_EQ(ChecksOf(flags).kFlag, 0);  // negatives raise no flag
}

// The ratios add up as the decimals they show: 11.1 three times is 33.3 and
// 25.2 + 25.1 + 25.3 + 24.4 is 100, with no difference shown (their Singles
// add up to 33.299999 and 99.99999), and a difference shown is the exact
// one: 7.7 − (2.3 + 5.3) is 0.1, 100 − (33.3 + 7.7 + 33.3 + 25.6) is 0.1.
TEST_F(PackTablesTest, CheckColumnsAddTheRatiosAsTheDecimalsTheyShow) {
    // No value means that the ratios agree and the check column stays empty.
    const std::optional<double> none;
    const struct {
        const char* what;
        CompositionRow row;
        std::optional<double> k, total;
    } cases[] = {
        {"three of 11.1 make 33.3", ratios(33.3f, {11.1f, 11.1f, 11.1f}, 33.3f, 33.4f, 0), none, none},
        {"0.1 and 0.6 make 0.7", ratios(0.7f, {0.1f, 0.6f, 0}, 40.3f, 59, 0), none, none},
        {"four quarters make 100", ratios(25.1f, {25.1f, 0, 0}, 25.2f, 25.3f, 24.4f), none, none},
        {"a tenth short", ratios(7.7f, {2.3f, 5.3f, 0}, 33.3f, 33.3f, 25.6f), 0.1, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CompositionChecks checks = ChecksOf(c.row);
        // The comparison is exact on purpose: a difference worked out in Singles would come near
        // 0.1 without being equal to it, and would fail here.
        EXPECT_EQ(checks.k, c.k);
        EXPECT_EQ(checks.total, c.total);
    }
}

TEST_F(PackTablesTest, CompositionStoresThroughTheRowKey) {
    const int before = count("\"187基準\"");
    // A value typed on the new row adds one record and gives its key.
    const CellStore s = StoreCompositionCell(conn, 187, "", 4, "30");
    ASSERT_EQ(s.kind, Kind::Stored);
    EXPECT_TRUE(s.added);
    EXPECT_FALSE(s.announced);
    EXPECT_EQ(count("\"187基準\""), before + 1);
    const std::string key = std::to_string(s.key);
    // The key returned for the first cell is handed on as text, so these three values join the
    // same record. It then holds K 30 with parts 10, 15 and 0, which leaves the difference of 5
    // checked below.
    for (auto [col, v] : {std::pair{5, "10"}, {6, "15"}, {7, "0"}}) StoreCompositionCell(conn, 187, key, col, v);
    auto row = CompositionByKey(conn, 187, s.key);
    ASSERT_TRUE(row);
    EXPECT_EQ(ChecksOf(*row).k, 5.0);
    // A typed 0 is stored as 0 here, whereas 表示順 of a work type turns 0 into Null.
    EXPECT_EQ(column("SELECT * FROM \"187基準\" WHERE IXNO = " + key, "K3"), std::vector<std::string>{"0"});
    // An empty cell stores nothing; 0 in ID on a keyless row adds nothing.
    EXPECT_EQ(StoreCompositionCell(conn, 187, key, 4, "").kind, Kind::Nothing);
    EXPECT_EQ(StoreCompositionCell(conn, 187, "", 1, "0").kind, Kind::Nothing);
    EXPECT_EQ(StoreCompositionCell(conn, 187, "", 2, "x").kind, Kind::Nothing);
    EXPECT_EQ(count("\"187基準\""), before + 1);
    // A key whose record is gone is announced and gets a new record.
    const CellStore gone = StoreCompositionCell(conn, 187, "999", 3, "100");
    EXPECT_TRUE(gone.announced);
    EXPECT_TRUE(gone.added);
    EXPECT_NE(gone.key, 999);
}

TEST_F(PackTablesTest, CompositionFieldsOfTheColumns) {
    struct Case { int col; const char* field; int group; };
    // The ratios sit in adjoining columns, while the item numbers from 19 on take every second
    // column, as 20 and 42 have no field. The group is 1 for the K numbers, 2 for R, 3 for Z and S
    // alike, and 0 for a column that holds no item number.
    for (const Case& c : {Case{1, "ID", 0}, Case{3, "標準単価", 0}, Case{4, "K", 0}, Case{7, "K3", 0},
                          Case{12, "R4", 0}, Case{17, "Z4", 0}, Case{18, "S", 0}, Case{19, "K1NO", 1},
                          Case{23, "K3NO", 1}, Case{25, "R1NO", 2}, Case{31, "R4NO", 2}, Case{33, "Z1NO", 3},
                          Case{39, "Z4NO", 3}, Case{41, "SNO", 3}, Case{43, "基準値", 0}}) {
        const auto f = CompositionFieldOf(c.col);
        ASSERT_TRUE(f) << c.col;
        EXPECT_EQ(f->name, c.field);
        EXPECT_EQ(f->group, c.group) << c.col;
    }
    for (int col : {2, 20, 42, 44, 48, 52}) EXPECT_FALSE(CompositionFieldOf(col)) << col;
}

TEST_F(PackTablesTest, KeysAboveShortRangeStoreIntoTheirOwnRecord) {
    // 40000 does not fit 16 bits. A key cut to that size would become −25536, miss this record and
    // add another, which is why both stores below must report that nothing was added.
    pricedbtest::insert(conn, "187基準", {{"IXNO", db::Value(40000)}, {"ID", db::Value(50)}});
    pricedbtest::insert(conn, "187分類", {{"IXNO", db::Value(40000)}, {"ID1", db::Value(9)}, {"TREE", db::Value(1)}});
    const CellStore tan = StoreCompositionCell(conn, 187, "40000", 4, "25");
    EXPECT_FALSE(tan.added);
    EXPECT_EQ(tan.key, 40000);
    EXPECT_EQ(column("SELECT * FROM \"187基準\" WHERE IXNO = 40000", "K"), std::vector<std::string>{"25"});
    const CellStore kjn = StoreConditionCell(conn, 187, "40000", 12, "四万", {"9"});
    EXPECT_FALSE(kjn.added);
    EXPECT_EQ(column("SELECT * FROM \"187分類\" WHERE IXNO = 40000", "名称"), std::vector<std::string>{"四万"});
}

// ---- nnn分類 ----

TEST_F(PackTablesTest, ConditionLevelFollowsTheOptionNumbers) {
    const int before = count("\"187分類\"");
    // The last argument holds the texts of the level columns as they stand after the edit. The
    // level is worked out from them, so they must already include the typed value.
    const CellStore first = StoreConditionCell(conn, 187, "", 1, "2", {"2"});
    ASSERT_TRUE(first.added);
    EXPECT_EQ(first.tree, 1);
    const std::string key = std::to_string(first.key);
    // TREE is read from the file each time, since the returned level alone would not show that it
    // was stored.
    auto tree = [&] { return column("SELECT * FROM \"187分類\" WHERE IXNO = " + key, "TREE").at(0); };
    EXPECT_EQ(tree(), "1");
    EXPECT_EQ(StoreConditionCell(conn, 187, key, 2, "3", {"2", "3"}).tree, 2);
    EXPECT_EQ(tree(), "2");
    EXPECT_EQ(StoreConditionCell(conn, 187, key, 2, "", {"2", ""}).tree, 1);
    EXPECT_EQ(tree(), "1");
    EXPECT_EQ(column("SELECT * FROM \"187分類\" WHERE IXNO = " + key, "ID2"), std::vector<std::string>{"0"});
    // The level is that of the deepest filled column and not the number of filled ones: with level
    // 2 empty, a value in level 3 still gives 3.
    EXPECT_EQ(StoreConditionCell(conn, 187, key, 3, "1", {"2", "", "1"}).tree, 3);
    StoreConditionCell(conn, 187, key, 1, "", {"", "", "1"});
    // With the last option number cleared there is no level left, and TREE becomes Null and not 0.
    EXPECT_EQ(StoreConditionCell(conn, 187, key, 3, "", {"", "", ""}).tree, std::nullopt);
    EXPECT_EQ(tree(), "<null>");
    // A name edit leaves the level alone; the columns without a field add nothing.
    StoreConditionCell(conn, 187, key, 12, "名前", {});
    EXPECT_EQ(tree(), "<null>");
    for (int col : {10, 14, 15}) EXPECT_EQ(StoreConditionCell(conn, 187, "", col, "1", {}).kind, Kind::Nothing);
    EXPECT_EQ(count("\"187分類\""), before + 1);
}

// A row the editor adds holds 0 at each level not typed, as the published
// rows hold them, whichever level is typed first: the package window's
// choice of a level matches it (a NULL level matches no choice). Before,
// the levels not typed were left NULL.
TEST_F(PackTablesTest, ARowAddedHoldsZeroAtEveryLevelNotTyped) {
    // The first, a middle and the last level are tried. With 2 typed at level 4, ID4 is 2, the
    // other eight are 0 and TREE is 4.
    for (const int col : {1, 4, 9}) {
        std::array<std::string, 9> cells{};
        cells[static_cast<std::size_t>(col - 1)] = "2";
        const CellStore added = StoreConditionCell(conn, 187, "", col, "2", cells);
        ASSERT_TRUE(added.added) << col;
        const std::string row = "SELECT * FROM \"187分類\" WHERE IXNO = " + std::to_string(added.key);
        for (int n = 1; n <= 9; ++n)
            EXPECT_EQ(column(row, "ID" + std::to_string(n)), std::vector<std::string>{n == col ? "2" : "0"})
                << "typed at " << col << ", level " << n;
        EXPECT_EQ(column(row, "TREE"), std::vector<std::string>{std::to_string(col)}) << col;
    }
}

TEST_F(PackTablesTest, ConditionDepthTable) {
    using Cells = std::array<std::string, 9>;
    EXPECT_EQ(ConditionDepth(Cells{"2"}), 1);
    EXPECT_EQ(ConditionDepth(Cells{"2", "", "1"}), 3);
    EXPECT_EQ(ConditionDepth(Cells{"", "", "", "", "", "", "", "", "4"}), 9);
    // A negative number does not count as filled, so the level stays at 1.
    EXPECT_EQ(ConditionDepth(Cells{"2", "-1"}), 1);
    EXPECT_EQ(ConditionDepth(Cells{}), std::nullopt);
}

TEST_F(PackTablesTest, DeleteListsAndLookups) {
    // The keys are read from the file, so the test does not depend on the numbers the sample gives
    // its records.
    const auto keys = column("SELECT * FROM \"187基準\" ORDER BY IXNO", "IXNO");
    EXPECT_TRUE(DeletePackRecord(conn, CompositionTable(187), std::stoi(keys.at(0))));
    // Deleting the same key again returns false, and the count below shows that no other record
    // went in its place.
    EXPECT_FALSE(DeletePackRecord(conn, CompositionTable(187), std::stoi(keys.at(0))));
    EXPECT_EQ(count("\"187基準\""), static_cast<int>(keys.size()) - 1);
    EXPECT_EQ(StdItemName(conn, 3, 12), "砂");
    // Number 12 exists under ID1 3 and not under 1, so both parts of the key matter. A missing
    // item gives no value here, while a missing condition name gives an empty text.
    EXPECT_FALSE(StdItemName(conn, 1, 12));
    EXPECT_EQ(ConditionName(conn, 187, 13), "標準");
    EXPECT_EQ(ConditionName(conn, 187, 77), "");
    EXPECT_EQ(ConditionName(conn, 5, 1), "");  // no such table
    const auto entries = WorkTypeEntries(conn);
    ASSERT_EQ(entries.size(), 4u);
    // The number in the text is not the XID: the entry with XID 300 reads 001 and comes first.
    EXPECT_EQ(entries[0].xid, 300);
    EXPECT_EQ(entries[0].text, "001:除外工");
    EXPECT_EQ(entries[2].text, "899:芝張工");
    // An empty second argument leaves the brackets out altogether, and the date follows /r just as
    // it is passed.
    EXPECT_EQ(PackTablePrintHeader("/l 施工パッケージ　工種 /c", "", "2026/12/13"),
              "/l 施工パッケージ　工種 /c /r2026/12/13    Page. /p/n");
    EXPECT_EQ(PackTablePrintHeader("/l 施工パッケージ　条件区分 /c", "187:X", "d"),
              "/l 施工パッケージ　条件区分 /c  [ 187:X ] /rd    Page. /p/n");
    EXPECT_EQ(PageLabel(1, 3), "1/3");
}

}  // namespace
