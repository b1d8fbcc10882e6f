// The sample area's group 4 (sheet-pile shoring, well points): every item's
// condition, table, resource-line and chosen-code files. Items 7 to 9
// compute from their answers alone; item 1 reads its quantities from its
// table; items 2 to 6 have conditions only.
#include "tools/calc_files.h"

namespace sample {

namespace {

// Writes conditions, tables, resource lines and codes for items 1 to 9 of one group. Items 2 to 6
// go through plainItem and differ only in title and number of conditions, while the others spell
// out their own four writes. tables() gives a set with one uniform first table, which item 1 then
// overwrites cell by cell. Names and codes are separate lists matched by position, so they must
// keep the same length and order.
constexpr int kGroup = 4;

// A layout-1 file of one table sized a x b x c, every value `value`.
calc::TablesA tables(int a, int b, int c, float value) {
    calc::TablesA t;
    t.first.resize(a, b, c);
    for (int i = 1; i <= a; ++i)
        for (int j = 1; j <= b; ++j)
            for (int k = 1; k <= c; ++k) t.first.at(i, j, k) = value;
    // The second table and the list are kept at their smallest, one cell and one entry; the
    // arguments affect the first table alone.
    t.second.resize(1, 1, 1);
    t.list = {0.0f};
    return t;
}

void plainItem(const std::string& folder, int item, const std::string& title, int conditions) {
    std::vector<CondSpec> c;
    // The loop counts from 0 but the names from 1, so three conditions are called 条件1 to 条件3.
    for (int i = 0; i < conditions; ++i) c.push_back({"条件" + std::to_string(i + 1), {"区分A", "区分B", "区分C"}});
    writeConditions(folder, kGroup, item, title, c);
    writeTablesA(folder, kGroup, item, tables(1, 1, 1, 1.0f));
    writeResourceLines(folder, kGroup, item, "部材", {"部材"});
    // The braces make a list of one element, the code 0, to go with the one line above; they do
    // not make an empty list.
    writeResourceCodes(folder, kGroup, item, {0});
}

// Items 7 and 9 share these six lines, and each writes six codes by hand, so a line added here
// needs a code in both.
const std::vector<std::string> kRentalLines = {"軽量鋼矢板賃料 90日以内", "軽量鋼矢板賃料 180日以内", "軽量鋼矢板賃料 360日以内",
                                               "軽量鋼矢板賃料 720日以内", "軽量鋼矢板損耗費 普通", "軽量鋼矢板損耗費 損耗大"};

// A whole-number condition: one empty option text, so its count is 0 (no
// decimals).
const std::vector<std::string> kWhole = {""};

}  // namespace

void writeGroup4Items(const std::string& folder) {
    writeConditions(folder, kGroup, 1, "軽量鋼矢板たて込み",
                    {{"矢板長", {"2.0m", "2.5m", "3.0m", "3.5m", "4.0m"}}, {"土質", {"砂質土", "粘性土"}}});
    {
        // The three columns are the item's three resource lines. 土質 has no dimension of its own,
        // so both soils give the same quantities.
        calc::TablesA t = tables(5, 1, 3, 0);
        for (int a = 1; a <= 5; ++a) {
            // The cast comes before the division to keep the halves: a = 1 gives 3 / 2 = 1.5,
            // where whole-number division would give 1. The column ends at 3.5 for a = 5.
            t.first.at(a, 1, 1) = static_cast<float>(2 + a) / 2;  // とび工 per 100 m
            t.first.at(a, 1, 2) = static_cast<float>(4 + a) / 2;  // 普通作業員
            t.first.at(a, 1, 3) = 1.5f;                           // バックホウ
        }
        writeTablesA(folder, kGroup, 1, t);
    }
    writeResourceLines(folder, kGroup, 1, "部材", {"とび工", "普通作業員", "バックホウ運転"});
    // The codes follow the order of the lines above: 109 for とび工, 101 for 普通作業員 and 301 for
    // バックホウ運転.
    writeResourceCodes(folder, kGroup, 1, {109, 101, 301});

    plainItem(folder, 2, "建込簡易土留", 3);
    plainItem(folder, 3, "矢板土留", 3);
    plainItem(folder, 4, "土留支保工", 6);
    plainItem(folder, 5, "切梁腹起し", 3);
    plainItem(folder, 6, "覆工板", 3);

    // The numeric conditions have no options and a negative count of decimals, so -2 stands for
    // two decimals.
    writeConditions(folder, kGroup, 7, "軽量鋼矢板　賃料",
                    {{"損耗区分", {"普通", "損耗大"}},
                     {"延長", {}, -1},
                     {"矢板長", {}, -1},
                     {"掘削深", {}, -2},
                     {"矢板幅", {}, -2},
                     {"単位質量", {}, -1},
                     {"1回当り設置延長", {}, -1}});
    writeTablesA(folder, kGroup, 7, tables(1, 1, 1, 0));
    writeResourceLines(folder, kGroup, 7, "部材", kRentalLines);
    writeResourceCodes(folder, kGroup, 7, {109, 109, 109, 109, 109, 109});

    // Twelve conditions, their order being their numbering. Lengths have one decimal; the six that
    // use kWhole are whole numbers.
    writeConditions(folder, kGroup, 8, "ウエルポイント工損料",
                    {{"延長1 (1.8m未満)", {}, -1},
                     {"延長2 (2.8m未満)", {}, -1},
                     {"延長3 (3.8m未満)", {}, -1},
                     {"延長4 (4.5m以下)", {}, -1},
                     {"延長5", {}, -1},
                     {"ｳｴﾙﾎﾟｲﾝﾄ本数1", kWhole},
                     {"ｳｴﾙﾎﾟｲﾝﾄ本数2", kWhole},
                     {"間隔", kWhole},
                     {"組数", kWhole},
                     {"一現場当り本数", kWhole},
                     {"ﾍｯﾀﾞｰﾗｲﾝ延長", {}, -1},
                     {"供用日数", kWhole}});
    writeTablesA(folder, kGroup, 8, tables(1, 1, 1, 0));
    writeResourceLines(folder, kGroup, 8, "部材",
                       {"ウエルポイント供用", "ポンプ組", "ウエルポイント損料", "ウエルポイント本数", "ﾍｯﾀﾞｰﾗｲﾝ損料",
                        "ﾍｯﾀﾞｰﾗｲﾝ延長"});
    writeResourceCodes(folder, kGroup, 8, {109, 109, 109, 109, 109, 109});

    // Unlike item 7, the pile's mass is one answer in place of width and unit mass, so the
    // conditions after it move up by one, and 延長 has two decimals.
    writeConditions(folder, kGroup, 9, "軽量鋼矢板　賃料（質量）",
                    {{"損耗区分", {"普通", "損耗大"}},
                     {"延長", {}, -2},
                     {"矢板長", {}, -1},
                     {"掘削深", {}, -2},
                     {"矢板質量", {}, -2},
                     {"1回当り設置延長", {}, -2}});
    writeTablesA(folder, kGroup, 9, tables(1, 1, 1, 0));
    writeResourceLines(folder, kGroup, 9, "部材", kRentalLines);
    writeResourceCodes(folder, kGroup, 9, {109, 109, 109, 109, 109, 109});
}

}  // namespace sample
