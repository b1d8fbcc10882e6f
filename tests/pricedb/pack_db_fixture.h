#pragma once
// A construction-package database for tests: an SQLite file with the
// tables of the package database in their published column order, filled
// row by row, and a small package (work type 187) whose condition tree has
// a skipped level, a variant entry and a dead end.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/sql_text.h"
#include "platform/db/value.h"

namespace pricedbtest {

using db::Value;
using Cells = std::vector<std::pair<std::string, Value>>;

inline std::string columns(const std::vector<std::pair<std::string, const char*>>& cols) {
    std::string out;
    for (const auto& [name, type] : cols) out += (out.empty() ? "" : ", ") + db::quoteName(name) + " " + type;
    return out;
}

inline const char* const kText = "TEXT COLLATE NOCASE";

// The fixed tables and the two tables of each work type given.
inline void createPackTables(db::Connection& c, const std::vector<int>& workTypes) {
    c.execute("CREATE TABLE 大分類 (" + columns({{"分類", kText}, {"分類名", kText}, {"id", "INTEGER"}}) + ")");
    std::vector<std::pair<std::string, const char*>> koushu = {
        {"XID", "INTEGER"}, {"名称", kText},       {"単位", kText},       {"表示順", "REAL"}, {"表示順治山", "REAL"},
        {"表示順農林", "REAL"}, {"分類", kText}, {"適用順1", "INTEGER"}, {"適用順2", "INTEGER"}};
    static const char* conds[] = {"条件1", "条件2", "条件3", "条件4", "条件5", "条件6", "条件7", "条件8", "条件9"};
    for (const char* n : conds) koushu.emplace_back(n, kText);
    c.execute("CREATE TABLE 工種 (" + columns(koushu) + ")");
    std::vector<std::string> numbers;
    for (int i = 1; i <= 24; ++i) numbers.push_back((i < 10 ? "0" : "") + std::to_string(i));
    numbers.push_back("99");
    std::string stdCols = "ID1 INTEGER, ID2 INTEGER, 標準単価 REAL, junjo INTEGER";
    for (const auto& n : numbers) stdCols += ", " + db::quoteName("名称" + n) + " " + kText;
    for (const auto& n : numbers) stdCols += ", " + db::quoteName("CODE" + n) + " INTEGER";
    c.execute("CREATE TABLE 標準単価 (" + stdCols + ")");
    for (int x : workTypes) {
        const std::string t = (x < 100 ? (x < 10 ? "00" : "0") : "") + std::to_string(x);
        c.execute("CREATE TABLE " + db::quoteName(t + "分類") +
                  " (IXNO INTEGER PRIMARY KEY, TREE INTEGER, ID1 INTEGER, ID2 INTEGER, ID3 INTEGER, ID4 INTEGER, "
                  "ID5 INTEGER, ID6 INTEGER, ID7 INTEGER, ID8 INTEGER, ID9 INTEGER, ID INTEGER, 名称 " +
                  std::string(kText) + ", HNO INTEGER)");
        std::string k = "IXNO INTEGER PRIMARY KEY, ID INTEGER, 標準単価 REAL, K REAL, R REAL, Z REAL, S REAL";
        for (const char* n : {"K1", "K2", "K3", "R1", "R2", "R3", "R4", "Z1", "Z2", "Z3", "Z4"}) k += std::string(", ") + n + " REAL";
        for (const char* n : {"K1NO", "K2NO", "K3NO", "R1NO", "R2NO", "R3NO", "R4NO", "Z1NO", "Z2NO", "Z3NO", "Z4NO", "SNO"})
            k += std::string(", ") + n + " INTEGER";
        k += ", 基準値 REAL, 備考 " + std::string(kText);
        c.execute("CREATE TABLE " + db::quoteName(t + "基準") + " (" + k + ")");
    }
}

inline void insert(db::Connection& c, const std::string& table, const Cells& cells) {
    std::string cols, marks;
    std::vector<Value> values;
    for (const auto& [name, v] : cells) {
        cols += (cols.empty() ? "" : ", ") + db::quoteName(name);
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(v);
    }
    c.execute("INSERT INTO " + db::quoteName(table) + " (" + cols + ") VALUES (" + marks + ")", values);
}

// A condition row: level, the path ID1.. (its own position last), ID, name, HNO.
inline void cond(db::Connection& c, const std::string& table, int tree, std::vector<int> path, int id,
                 const std::string& name, int hno = 0) {
    Cells cells{{"TREE", Value(tree)}, {"ID", Value(id)}, {"名称", Value(name)}, {"HNO", Value(hno)}};
    for (std::size_t j = 0; j < 9; ++j)
        cells.emplace_back("ID" + std::to_string(j + 1), Value(j < path.size() ? path[j] : 0));
    insert(c, table, cells);
}

inline void item(db::Connection& c, int group, int no, double stdPrice, const std::string& name, int code) {
    insert(c, "標準単価", {{"ID1", Value(group)}, {"ID2", Value(no)}, {"標準単価", Value(stdPrice)}, {"junjo", Value(no)},
                          {"名称01", Value(name)}, {"CODE01", Value(code)}});
}

// Codes of the items of the sample package (priced by the tests).
inline constexpr int kMachineCode = 3001, kLabour1Code = 3002, kLabour2Code = 3003, kMaterialCode = 3004,
                     kSandCode = 3005, kGravelCode = 3006;

// The sample database at `path`:
// - categories 01 土木工事, 02 (id 0, not listed), 03 舗装;
// - work types of 01: 187 (表示順 5, 農林 3, name levels 2 and 3), 193 (表示順
//   899, name with blanks), 195 (表示順 900), 300 (適用順1 -9);
// - 187's tree: level 1 小型 (ID -1: skips level 2 to 直接/間接), 中型 (a
//   dead end), 大型 with level 2 A種, B種 and the variant 　C種変形 (ID -3,
//   HNO 12), level 3 標準 (13) under A種, 標準 (11) and 特殊 (12) under B種;
// - composition 12 (the worked example: K 30, R 40, Z 25) and 13 (material
//   12, read as variant 3), 11 with a material base quantity of 2.5.
inline void makeSamplePackDb(const std::string& path) {
    db::createDatabase(path);
    db::Connection c;
    c.open(path);
    createPackTables(c, {187, 193, 195});
    insert(c, "大分類", {{"分類", Value("01")}, {"分類名", Value("土木工事  ")}, {"id", Value(1)}});
    insert(c, "大分類", {{"分類", Value("02")}, {"分類名", Value("隠し")}, {"id", Value(0)}});
    insert(c, "大分類", {{"分類", Value("03")}, {"分類名", Value("舗装")}, {"id", Value(2)}});
    auto koushu = [&](int xid, const std::string& name, const std::string& unit, Value order, Value norin, int a1, int a2) {
        insert(c, "工種", {{"XID", Value(xid)}, {"名称", Value(name)}, {"単位", Value(unit)}, {"表示順", order},
                          {"表示順農林", norin}, {"分類", Value("01")}, {"適用順1", Value(a1)}, {"適用順2", Value(a2)},
                          {"条件1", Value("規模")}, {"条件2", Value("種類")}, {"条件3", Value("区分")}});
    };
    koushu(187, "ＢＬ積工", "m2", Value(5), Value(3), 2, 3);
    koushu(193, "  芝張工  ", "m2", Value(899), Value(), 0, 0);
    koushu(195, "法面工", "m2", Value(900), Value(), 0, 0);
    koushu(300, "除外工", "m", Value(1), Value(), -9, 0);
    const std::string t = "187分類";
    cond(c, t, 1, {1}, -1, "小型");
    cond(c, t, 1, {2}, 0, "中型");
    cond(c, t, 1, {3}, 0, "大型");
    cond(c, t, 3, {1, 0, 1}, 21, "直接");
    cond(c, t, 3, {1, 0, 2}, 22, "間接");
    cond(c, t, 2, {3, 1}, 0, "A種");
    cond(c, t, 2, {3, 2}, 0, "B種");
    cond(c, t, 2, {3, 3}, -3, "C種変形", 12);
    cond(c, t, 3, {3, 1, 1}, 13, "標準");
    cond(c, t, 3, {3, 2, 1}, 11, "標準");
    cond(c, t, 3, {3, 2, 2}, 12, "特殊");
    insert(c, "187基準", {{"ID", Value(12)}, {"標準単価", Value(12346.0)}, {"K", Value(30)}, {"R", Value(40)},
                          {"Z", Value(25)}, {"S", Value(0)}, {"K1", Value(30)}, {"R1", Value(24)}, {"R2", Value(16)},
                          {"Z1", Value(25)}, {"K1NO", Value(5)}, {"R1NO", Value(1)}, {"R2NO", Value(2)},
                          {"Z1NO", Value(7)}, {"基準値", Value(0)}, {"備考", Value("備考の例")}});
    insert(c, "187基準", {{"ID", Value(13)}, {"標準単価", Value(1000.0)}, {"Z", Value(100)}, {"Z1", Value(100)},
                          {"Z1NO", Value(12)}});
    insert(c, "187基準", {{"ID", Value(11)}, {"標準単価", Value(1000.0)}, {"Z", Value(100)}, {"Z1", Value(100)},
                          {"Z1NO", Value(7)}, {"基準値", Value(2.5)}});
    item(c, 1, 5, 10000, "ﾊﾞｯｸﾎｳ", kMachineCode);
    item(c, 2, 1, 20000, "普通作業員", kLabour1Code);
    item(c, 2, 2, 15000, "特殊作業員", kLabour2Code);
    item(c, 3, 7, 5000, "生ｺﾝｸﾘｰﾄ", kMaterialCode);
    insert(c, "標準単価", {{"ID1", Value(3)}, {"ID2", Value(12)}, {"標準単価", Value(800.0)}, {"名称01", Value("砂")},
                          {"CODE01", Value(kSandCode)}, {"名称03", Value("ｸﾗｯｼｬｰﾗﾝ")}, {"CODE03", Value(kGravelCode)}});
    c.close();
}

}  // namespace pricedbtest
