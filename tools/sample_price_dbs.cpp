/*
 * Writes three small SQLite price databases from constant arrays. For each tree a write function
 * creates a classification table and a price table, then inserts the array rows, addressing every
 * value by the 1-based number of its column. Nothing but equal classification codes joins a price
 * to its tree node, so the arrays have to be edited together. The column builders and the row
 * writers must agree on positions too: a column inserted in one and not in the other puts values
 * under the wrong heading.
 */
#include "tools/sample_price_dbs.h"

#include <string>
#include <vector>

#include "pricedb/price_db_locations.h"
#include "shell/file_names.h"
#include "tools/sample_db_writer.h"

namespace sample {

namespace {

// Joins folder and file name with exactly one slash added where needed: "adata" and "adata/" both
// give "adata/NAME", and an empty folder gives the bare name.
std::string in(const std::string& folder, std::string_view name) {
    // The empty test must come first because back() on an empty string is undefined. The
    // parentheses keep the name outside the conditional; without them it would be appended in the
    // last branch only.
    return (folder.empty() || folder.back() == '/' ? folder : folder + "/") + std::string(name);
}

// 単価 and the construction query 土木資材編クエリ: 30 columns, read by
// position (4 name, 5 specification, 6 unit, 7 price, 8 memo, 10 remark,
// 13 to 15 the legend codes, 16 to 18 the class and sub-codes, 19 the page,
// 27 to 29 the classification codes).
std::vector<DbColumn> priceColumns(bool construction) {
    // Both tables share one layout, and just the names of columns 2 and 19 differ. Positions not
    // named here still count among the 30, and some of them, such as 13 to 15, are filled by
    // number.
    return numberedColumns(30, {{1, {"コード", kInteger}},
                                {2, {construction ? "c2" : "no2"}},
                                {4, {"品名1"}},
                                {5, {"品名2"}},
                                {6, {"単位"}},
                                {7, {"価格", kReal}},
                                {8, {"摘要"}},
                                {10, {"備考"}},
                                {19, {construction ? "掲載ページ" : "掲載頁", kInteger}},
                                {27, {"bun1"}},
                                {28, {"bun2"}},
                                {29, {"bun3"}}});
}

// With no2 the codes stand in columns 3 to 5 and the name in 6; without it they move to 2 to 4 and
// 5. Callers number their row values to match the flag they pass.
std::vector<DbColumn> classColumns(bool textLevel, bool withNo2) {
    // The rental tree stores its level as text, the other trees built here as an integer, so the
    // row writer has to supply the same kind of value.
    std::vector<DbColumn> cols = {{"no1", textLevel ? kText : kInteger}};
    if (withNo2) cols.push_back({"no2"});
    for (const char* c : {"bun1", "bun2", "bun3", "bunname"}) cols.push_back({c});
    return cols;
}

// A classification row: level, codes of the levels down to it, name.
struct ClassRow {
    // The level tells how many codes are filled: 2 has bun1 alone, 3 adds bun2 and 4 adds bun3,
    // with "" for the rest. {4, "010", "01", "002"} thus lies below {3, "010", "01", ""}.
    int level;
    const char *bun1, *bun2, *bun3, *name;
};

// One price of either published table. Its three codes must repeat those of a level 4 class row,
// or the price belongs to no node of the tree.
struct PublishedPrice {
    int code;
    const char *bun1, *bun2, *bun3, *name, *spec, *unit;
    double price;
    const char *memo, *remark, *trade, *deal, *delivery;
    int page;
};

// Starts at level 2, since writePublished adds the single level 1 row itself. Parents stand before
// their children.
const ClassRow kPublishedClasses[] = {
    {2, "010", "", "", "セメント・コンクリート"},
    {3, "010", "01", "", "生コンクリート"},
    {4, "010", "01", "001", "普通コンクリート"},
    {4, "010", "01", "002", "高炉セメントコンクリート"},
    {3, "010", "02", "", "セメント"},
    {4, "010", "02", "001", "ポルトランドセメント"},
    {2, "020", "", "", "鋼材"},
    {3, "020", "05", "", "鉄筋"},
    {4, "020", "05", "003", "異形棒鋼"},
    {2, "030", "", "", "骨材・石材"},
    {3, "030", "01", "", "砕石"},
    {4, "030", "01", "001", "再生砕石"},
    {4, "030", "01", "002", "クラッシャラン"},
};

// Code 10201, for example, carries 010, 01, 002 and so falls under 高炉セメントコンクリート.
const PublishedPrice kPublishedPrices[] = {
    {10101, "010", "01", "001", "生コンクリート", "１８－８－４０　普通", "ｍ３", 13900, "東京 17区", "スランプ 8cm", "11", "20", "1", 112},
    {10102, "010", "01", "001", "生コンクリート", "２１－８－２５　普通", "ｍ３", 14400, "東京 17区", "", "11", "20", "1", 112},
    {10103, "010", "01", "001", "生コンクリート", "２４－８－２０　普通", "ｍ３", 14900, "東京 17区", "", "11", "20", "1", 112},
    {10201, "010", "01", "002", "生コンクリート", "１８－８－４０　高炉", "ｍ３", 13700, "東京 17区", "高炉Ｂ種", "11", "20", "1", 113},
    {10202, "010", "01", "002", "生コンクリート", "２１－８－４０　高炉", "ｍ３", 14200, "東京 17区", "高炉Ｂ種", "11", "20", "1", 113},
    {11001, "010", "02", "001", "普通ポルトランドセメント", "バラ", "ｔ", 12800, "", "", "10", "15", "3", 120},
    {11002, "010", "02", "001", "普通ポルトランドセメント", "袋　２５ｋｇ", "袋", 760, "", "", "10", "15", "3", 120},
    {20501, "020", "05", "003", "異形棒鋼", "ＳＤ２９５Ａ　Ｄ１３", "ｔ", 87000, "ベース", "規格品", "10", "15", "3", 205},
    {20502, "020", "05", "003", "異形棒鋼", "ＳＤ３４５　Ｄ１６～Ｄ２５", "ｔ", 85000, "ベース", "規格品", "10", "15", "3", 205},
    {30101, "030", "01", "001", "再生砕石", "ＲＣ－４０", "ｍ３", 2300, "", "再生資源", "11", "20", "1", 310},
    {30102, "030", "01", "001", "再生砕石", "ＲＣ－３０", "ｍ３", 2400, "", "再生資源", "11", "20", "1", 310},
    {30201, "030", "01", "002", "クラッシャラン", "Ｃ－４０", "ｍ３", 3600, "", "", "11", "20", "1", 311},
};

// The construction prices' tree (no no2: two-digit codes below one top node).
const ClassRow kConstructionClasses[] = {
    {2, "11", "", "", "セメント"},
    {3, "11", "01", "", "ポルトランドセメント"},
    {4, "11", "01", "001", "普通"},
    {4, "11", "01", "002", "早強"},
    {2, "12", "", "", "骨材"},
    {3, "12", "01", "", "砕石"},
    {4, "12", "01", "001", "単粒度砕石"},
};

// Memo, remark and the three legend codes stay empty here, and writePublished does not write them
// for this table.
const PublishedPrice kConstructionPrices[] = {
    {11011, "11", "01", "001", "普通ポルトランドセメント", "バラ　東京", "ｔ", 12900, "", "", "", "", "", 42},
    {11012, "11", "01", "001", "普通ポルトランドセメント", "袋　２５ｋｇ", "袋", 780, "", "", "", "", "", 42},
    {11021, "11", "01", "002", "早強ポルトランドセメント", "バラ　東京", "ｔ", 14800, "", "", "", "", "", 43},
    {12011, "12", "01", "001", "単粒度砕石", "５号　２０～１３ｍｍ", "ｍ３", 4500, "", "", "", "", "", 58},
    {12012, "12", "01", "001", "単粒度砕石", "６号　１３～５ｍｍ", "ｍ３", 4600, "", "", "", "", "", 58},
};

void writePublished(const std::string& path) {
    SampleDb db(path);
    db.table("分類", classColumns(false, true));
    // The root of the tree: level 1, no classification codes, and the same no2 "1" that the class
    // and price rows below repeat.
    db.row("分類", {{1, 1}, {2, "1"}, {6, "土木資材"}});
    for (const ClassRow& c : kPublishedClasses)
        db.row("分類", {{1, c.level}, {2, "1"}, {3, c.bun1}, {4, c.bun2}, {5, c.bun3}, {6, c.name}});
    db.table("単価", priceColumns(false));
    // The legend codes go in as text by position: 10101 puts "11", "20" and "1" into columns 13 to
    // 15, page 112 into 19 and its class codes into 27 to 29.
    for (const PublishedPrice& p : kPublishedPrices)
        db.row("単価", {{1, p.code}, {2, "1"}, {4, p.name}, {5, p.spec}, {6, p.unit}, {7, p.price}, {8, p.memo},
                        {10, p.remark}, {13, p.trade}, {14, p.deal}, {15, p.delivery}, {19, p.page},
                        {27, p.bun1}, {28, p.bun2}, {29, p.bun3}});

    // This tree has no no2 column, so every position after the level is one lower than in 分類 and
    // the name goes to column 5.
    db.table("BK分類", classColumns(false, false));
    db.row("BK分類", {{1, 1}, {5, "土木資材"}});
    for (const ClassRow& c : kConstructionClasses)
        db.row("BK分類", {{1, c.level}, {2, c.bun1}, {3, c.bun2}, {4, c.bun3}, {5, c.name}});
    // The published file keeps this as a saved query; its import gives a
    // table of its rows, which is what is written here.
    db.table("土木資材編クエリ", priceColumns(true));
    for (const PublishedPrice& p : kConstructionPrices)
        db.row("土木資材編クエリ", {{1, p.code}, {4, p.name}, {5, p.spec}, {6, p.unit}, {7, p.price}, {19, p.page},
                                    {27, p.bun1}, {28, p.bun2}, {29, p.bun3}});
}

// 損料: 44 columns (9 name, 10 specification, 19/20 hours and days a year,
// 28 the kind of the running-hour rate, 32 the rate of column 11, 34 the
// rate per running hour or day, 36 the rate per day in use).
struct Rental {
    // A machine rate whose no2 and bun1 to bun3 together name a level 4 row of the rental tree.
    // The kind is kept as a string, unlike the hours, days and rates.
    int code;
    const char *no2, *bun1, *bun2, *bun3, *name, *spec;
    int hours, days;
    const char* kind;
    int col11, perRun, perDay;
};

// The rental tree: the machine (no2) at level 1, then bun1 to bun3.
struct RentalClass {
    int level;
    const char *no2, *bun1, *bun2, *bun3, *name;
};
// Each machine is a level 1 root of its own, told apart by no2. The codes below restart at "01",
// so bun1 to bun3 alone do not identify a node.
const RentalClass kRentalClasses[] = {
    {1, "01", "", "", "", "ﾌﾞﾙﾄﾞｰｻﾞ"},
    {2, "01", "01", "", "", "普通"},
    {3, "01", "01", "01", "", "排出ガス対策型"},
    {4, "01", "01", "01", "01", "3t～15t"},
    {1, "02", "", "", "", "ﾊﾞｯｸﾎｳ"},
    {2, "02", "01", "", "", "クローラ型"},
    {3, "02", "01", "01", "", "排出ガス対策型"},
    {4, "02", "01", "01", "01", "山積0.45～0.8m3"},
};

// The rows cover the kinds "0", "1" and "2". In the row of kind "2" the rate per run and the rate
// per day are equal, 8800.
const Rental kRentals[] = {
    {10101, "01", "01", "01", "01", "ﾌﾞﾙﾄﾞｰｻﾞ", "排出ガス対策型 3t", 700, 130, "1", 8300, 11200, 10400},
    {10102, "01", "01", "01", "01", "ﾌﾞﾙﾄﾞｰｻﾞ", "排出ガス対策型 15t", 750, 140, "1", 19800, 26300, 24100},
    {20101, "02", "01", "01", "01", "ﾊﾞｯｸﾎｳ", "排出ガス対策型 山積0.8m3", 950, 170, "0", 11400, 2950, 13600},
    {20102, "02", "01", "01", "01", "ﾊﾞｯｸﾎｳ", "排出ガス対策型 山積0.45m3", 900, 170, "2", 7200, 8800, 8800},
};

void writeRental(const std::string& path) {
    SampleDb db(path);
    db.table("年度", {{"年度"}});
    db.row("年度", {{1, "令和元年度"}});
    db.table("分類", classColumns(true, true));
    // The level is turned into a string because classColumns(true, true) declared no1 as text.
    for (const RentalClass& c : kRentalClasses)
        db.row("分類", {{1, std::to_string(c.level)}, {2, c.no2}, {3, c.bun1}, {4, c.bun2}, {5, c.bun3}, {6, c.name}});
    std::vector<std::pair<int, DbColumn>> named = {{1, {"コード", kInteger}}, {2, {"no2"}}, {3, {"bun1"}},
                                                   {4, {"bun2"}}, {5, {"bun3"}}, {9, {"名称"}}, {10, {"規格"}}};
    // Names the integer columns after their position, 19 becoming "c19". Column 28 is left out on
    // purpose of the type: its kind is written as text.
    for (int c : {19, 20, 25, 26, 32, 34, 36, 39, 41, 44}) named.push_back({c, {"c" + std::to_string(c), kInteger}});
    db.table("損料", numberedColumns(44, named));
    // Several values are written twice: hours to 19 and 25, days to 20 and 26, the running rate to
    // 34 and 41, the daily rate to 36 and 44. A new rate has to reach both places.
    for (const Rental& r : kRentals)
        db.row("損料", {{1, r.code}, {2, r.no2}, {3, r.bun1}, {4, r.bun2}, {5, r.bun3}, {9, r.name}, {10, r.spec},
                        {19, r.hours}, {20, r.days}, {25, r.hours}, {26, r.days}, {28, r.kind}, {32, r.col11},
                        {34, r.perRun}, {36, r.perDay}, {39, 1}, {41, r.perRun}, {44, r.perDay}});
}

// The reference prices: three trees (分類1..3) with their price tables
// (単価1..3, 22 columns: 1 code2, 3 code, 4 and 5 the texts, 6 unit,
// 7 price, 18 to 22 the levels), and the pipe-cost and disposal rules.
struct RefClass {
    // Codes are integers here and 0 means no code at that level, so {1, 3, 0} is a top node and
    // {2, 3, 12} its child.
    int level, b1, b2;
    const char *name, *key;
};
// code2 counts from 1 within each tree, while code is text, which keeps the leading zero of
// "020101". The pair b1 and b2 must match a level 2 class of the same tree.
struct RefPrice {
    int code2;
    const char *code, *text1, *text2, *unit;
    double price;
    int b1, b2;
};
struct RefTree {
    std::vector<RefClass> classes;
    std::vector<RefPrice> prices;
};

// The array index decides the table suffix: entry 0 goes to 分類1 and 単価1, entry 2 to 分類3 and 単価3.
// Reordering the trees would also detach the third one from the cost rules written at the end of
// writeReference.
const RefTree kRefTrees[3] = {
    {{{1, 1, 0, "土工", "K1"}, {2, 1, 1, "掘削・積込", "K1"}, {2, 1, 2, "埋戻し", "K1"}},
     {{1, "A0101", "掘削", "土砂 ﾊﾞｯｸﾎｳ山積0.8m3", "ｍ３", 420, 1, 1},
      {2, "A0102", "掘削", "軟岩 ﾊﾞｯｸﾎｳ山積0.8m3", "ｍ３", 1250, 1, 1},
      {3, "A0201", "埋戻し", "ﾀｲﾔﾛｰﾗ 締固め共", "ｍ３", 960, 1, 2}}},
    {{{1, 3, 0, "舗装工", "K3"}, {2, 3, 12, "路盤工", "K3"}},
     {{1, "B0301", "下層路盤", "再生ｸﾗｯｼｬｰﾗﾝ RC-40 t=150", "ｍ２", 1120, 3, 12},
      {2, "B0302", "上層路盤", "粒度調整砕石 M-30 t=100", "ｍ２", 1340, 3, 12}}},
    {{{1, 5, 0, "管渠工", "K5"}, {2, 5, 1, "管材", "K5"}, {2, 5, 2, "処分", "K5"}},
     {{1, "020101", "ﾋｭｰﾑ管", "外圧管1種 φ300", "本", 11800, 5, 1},
      {2, "030101", "ｺﾝｸﾘｰﾄ塊処分", "運搬費別", "ｔ", 2600, 5, 2}}},
};

void writeReference(const std::string& path) {
    SampleDb db(path);
    for (int t = 0; t < 3; ++t) {
        const std::string cls = "分類" + std::to_string(t + 1), prices = "単価" + std::to_string(t + 1);
        db.table(cls, {{"no1", kInteger}, {"bun_1", kInteger}, {"bun_2", kInteger}, {"bun_3", kInteger},
                       {"bun_4", kInteger}, {"bun_5", kInteger}, {"ybun"}, {"ybun_1"}});
        // The sample trees are two levels deep, so bun_3 to bun_5 are written as 0.
        for (const RefClass& c : kRefTrees[t].classes)
            db.row(cls, {{1, c.level}, {2, c.b1}, {3, c.b2}, {4, 0}, {5, 0}, {6, 0}, {7, c.name}, {8, c.key}});
        db.table(prices, numberedColumns(22, {{1, {"code2", kInteger}},
                                              {3, {"コード"}},
                                              {4, {"摘要1"}},
                                              {5, {"摘要2"}},
                                              {6, {"単位"}},
                                              {7, {"単価", kReal}},
                                              {18, {"bun_1", kInteger}},
                                              {19, {"bun_2", kInteger}},
                                              {20, {"bun_3", kInteger}},
                                              {21, {"bun_4", kInteger}},
                                              {22, {"bun_5", kInteger}}}));
        // Columns 18 to 22 repeat the five class codes in the order of bun_1 to bun_5. B0301 gets
        // 3, 12, 0, 0, 0, the codes of 路盤工.
        for (const RefPrice& p : kRefTrees[t].prices)
            db.row(prices, {{1, p.code2}, {3, p.code}, {4, p.text1}, {5, p.text2}, {6, p.unit}, {7, p.price},
                            {18, p.b1}, {19, p.b2}, {20, 0}, {21, 0}, {22, 0}});
    }
    // Codes of tree 3 that start with 02 are pipe costs, with 03 disposal costs.
    db.table("管材費", {{"fg1", kInteger}, {"fg2"}});
    // The prefix is text, so that its leading zero can match the start of a code such as "020101".
    db.row("管材費", {{1, 2}, {2, "02"}});
    db.table("処分費", {{"fg1", kInteger}, {"fg2"}});
    db.row("処分費", {{1, 2}, {2, "03"}});
}

}  // namespace

// Each call writes a separate file and shares nothing with the others but the folder.
void writeSamplePriceDatabases(const std::string& adata) {
    writePublished(in(adata, shell::files::kPriceDb));
    writeRental(in(adata, shell::files::kRentalDb));
    writeReference(in(adata, pricedb::kRefDb));
}

}  // namespace sample
