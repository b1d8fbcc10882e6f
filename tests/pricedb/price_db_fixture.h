#pragma once
// Small price databases for the browsers' tests: SQLite files under the
// published names in the scratch shared folder, with the tables and the
// column order the browsers read by position.
//
// 単価 (and the construction query 土木資材編クエリ) have 30 columns: 4 name
// 品名1, 5 specification 品名2, 6 unit, 7 price, 8 memo, 10 備考, 13 to 15
// the legend codes, 16 class, 17 and 18 the sub-codes, 19 the page (n - 11),
// 27 to 29 bun1..bun3 (n - 3 .. n - 1). 損料 has 44 columns: 9 名称, 10 規格,
// the hours and days in 19/20 (layout 1) and 25/26 (layout 0), the kind in
// 28 and the prices in 32, 34, 36, 41 and 44. The reference tables 単価1..3
// have 22 columns: 1 code2, 3 code, 4 摘要1, 5 摘要2, 6 unit, 7 price,
// 18 to 22 bun_1..bun_5.
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/sql_text.h"
#include "platform/db/value.h"

namespace pricedbtest {

struct Column {
    std::string name;
    const char* type = "TEXT";
};

class FixtureDb {
public:
    explicit FixtureDb(const std::string& path) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::remove(path);
        db::createDatabase(path);
        c_.open(path);
    }
    ~FixtureDb() { c_.close(); }
    void table(const std::string& name, const std::vector<Column>& cols) {
        std::string sql = "CREATE TABLE " + db::quoteName(name) + " (";
        for (size_t i = 0; i < cols.size(); ++i)
            sql += (i ? ", " : "") + db::quoteName(cols[i].name) + " " + cols[i].type;
        c_.execute(sql + ")");
        width_[name] = cols.size();
    }
    // A row given by column number (from 1); the other columns stay Null.
    void row(const std::string& name, const std::vector<std::pair<int, db::Value>>& cells) {
        std::vector<db::Value> values(width_[name]);
        for (const auto& [col, v] : cells) values[static_cast<size_t>(col - 1)] = v;
        std::string sql = "INSERT INTO " + db::quoteName(name) + " VALUES (";
        for (size_t i = 0; i < values.size(); ++i) sql += i ? ", ?" : "?";
        c_.execute(sql + ")", values);
    }
    db::Connection& connection() { return c_; }

private:
    db::Connection c_;
    std::map<std::string, size_t> width_;
};

// Columns named c1..cn with the names given at their positions.
inline std::vector<Column> columns(int n, const std::vector<std::pair<int, Column>>& named) {
    std::vector<Column> cols;
    for (int i = 1; i <= n; ++i) cols.push_back({"c" + std::to_string(i), "TEXT"});
    for (const auto& [pos, col] : named) cols[static_cast<size_t>(pos - 1)] = col;
    return cols;
}

inline std::vector<Column> publishedPriceColumns(bool construction) {
    return columns(30, {{1, {"コード", "INTEGER"}},
                        {2, {construction ? "c2" : "no2"}},
                        {4, {"品名1"}},
                        {5, {"品名2"}},
                        {6, {"単位"}},
                        {7, {"価格", "REAL"}},
                        {8, {"摘要"}},
                        {10, {"備考"}},
                        {19, {construction ? "掲載ページ" : "掲載頁", "INTEGER"}},
                        {27, {"bun1"}},
                        {28, {"bun2"}},
                        {29, {"bun3"}}});
}

inline std::vector<Column> rentalPriceColumns() {
    std::vector<std::pair<int, Column>> named = {{1, {"コード", "INTEGER"}}, {2, {"no2"}},  {3, {"bun1"}},
                                                 {4, {"bun2"}},            {5, {"bun3"}}, {9, {"名称"}},
                                                 {10, {"規格"}}};
    for (int c : {19, 20, 25, 26, 32, 34, 36, 39, 41, 44}) named.push_back({c, {"c" + std::to_string(c), "INTEGER"}});
    return columns(44, named);
}

inline std::vector<Column> referencePriceColumns() {
    return columns(22, {{1, {"code2", "INTEGER"}},
                        {3, {"コード"}},
                        {4, {"摘要1"}},
                        {5, {"摘要2"}},
                        {6, {"単位"}},
                        {7, {"単価", "REAL"}},
                        {18, {"bun_1", "INTEGER"}},
                        {19, {"bun_2", "INTEGER"}},
                        {20, {"bun_3", "INTEGER"}},
                        {21, {"bun_4", "INTEGER"}},
                        {22, {"bun_5", "INTEGER"}}});
}

inline std::vector<Column> classColumns(bool textLevel, bool withNo2 = true) {
    std::vector<Column> cols = {{"no1", textLevel ? "TEXT" : "INTEGER"}};
    if (withNo2) cols.push_back({"no2"});
    for (const char* c : {"bun1", "bun2", "bun3", "bunname"}) cols.push_back({c});
    return cols;
}

inline std::vector<Column> referenceClassColumns() {
    return {{"no1", "INTEGER"}, {"bun_1", "INTEGER"}, {"bun_2", "INTEGER"}, {"bun_3", "INTEGER"},
            {"bun_4", "INTEGER"}, {"bun_5", "INTEGER"}, {"ybun"},          {"ybun_1"}};
}

}  // namespace pricedbtest
