// The sample area's group 13 (farmland development): every item's
// condition, table, resource-line and chosen-code files, with tables small
// enough to read. Items 2 and 10 have conditions and tables only.
#include <string>
#include <vector>

#include "tools/calc_files.h"

namespace sample {

namespace {

// Feeds seventeen items to the file writers, each in the same three steps: conditions, tables in
// layout 1, then resource lines with their codes. The tables are given as nested lists counted
// from 0 and copied into tables counted from 1. Where the first condition picks the line,
// machineLines makes the names and codes from the option count; the other items spell their lines
// out.
constexpr int kGroup = 13;

using Rows = std::vector<std::vector<float>>;

// Gives the vector offset of a 1-based index; an i of 0 would wrap to a huge offset.
std::size_t at(int i) { return static_cast<std::size_t>(i - 1); }

// A 3-D table of layout 1 from its planes given row by row.
calc::Table3 table(const std::vector<Rows>& planes) {
    calc::Table3 t;
    // Rows and columns are measured on the first plane only, so the other planes must match it. An
    // empty list gives zero sizes without reading planes[0].
    const int rows = planes.empty() ? 0 : static_cast<int>(planes[0].size());
    const int cols = rows == 0 ? 0 : static_cast<int>(planes[0][0].size());
    t.resize(static_cast<int>(planes.size()), rows, cols);
    for (int p = 1; p <= t.n1; ++p)
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) t.at(p, r, c) = planes[at(p)][at(r)][at(c)];
    return t;
}

// Builds the tables and writes them in one call. list is taken by value because a 0 is put in
// front of it: item 9's nine values end up at indexes 1 to 9, and an item that passes no list
// stores a single 0.
void tables(const std::string& folder, int item, const std::vector<Rows>& first, const std::vector<Rows>& second,
            std::vector<float> list = {}) {
    calc::TablesA t;
    t.first = table(first);
    t.second = table(second);
    list.insert(list.begin(), 0.0f);
    t.list = list;
    writeTablesA(folder, kGroup, item, t);
}

// names[i] and codes[i] describe the same line, so entries have to be added or removed in both.
void lines(const std::string& folder, int item, const std::vector<std::string>& names,
           const std::vector<int32_t>& codes) {
    writeResourceLines(folder, kGroup, item, "運転費", names);
    writeResourceCodes(folder, kGroup, item, codes);
}

// An item whose row 1 takes the line of the option of condition 0: one
// machine line per option.
void machineLines(const std::string& folder, int item, const std::string& name, int options) {
    // options has to equal the option count of condition 0, or an option would have no line of its
    // own: items 3 and 4 pass 5 for the five 樹種, item 9 passes 6 for its six 機種.
    std::vector<std::string> names;
    for (int k = 1; k <= options; ++k) names.push_back(name + " " + std::to_string(k));
    lines(folder, item, names, std::vector<int32_t>(static_cast<std::size_t>(options), 301));
}

// These lists also serve conditions their words do not describe, such as 機種 and 礫, where the
// number of options is what counts. Changing a length alters every condition that uses the list,
// and the tables sized for it must follow.
const std::vector<std::string> kTwo = {"良好", "普通"};
const std::vector<std::string> kThree = {"良好", "普通", "不良"};
const std::vector<std::string> kFour = {"区分1", "区分2", "区分3", "区分4"};

// An item with conditions and tables but no computation.
void plainItem(const std::string& folder, int item, const std::string& title) {
    writeConditions(folder, kGroup, item, title, {{"区分", kTwo}, {"作業条件", kThree}});
    tables(folder, item, {{{1}}}, {{{1}}});
    lines(folder, item, {"普通作業員"}, {101});
}

}  // namespace

void writeGroup13Items(const std::string& folder) {
    {
        // Fifteen combinations need fifteen columns in the first table, whose two rows hold 1.5
        // and 0.25 throughout, so the loop limit and both vector lengths change together.
        std::vector<std::string> combos;
        for (int k = 1; k <= 15; ++k) combos.push_back("組合せ" + std::to_string(k));
        writeConditions(folder, kGroup, 1, "ほ場整備整地工",
                        {{"工程", combos},
                         {"土質", kThree},
                         {"区画面積", {}, -2},
                         {"切盛土量", {}, -3},
                         {"表土厚", {}, -1},
                         {"比率1", {}, -3},
                         {"比率2", {}, -3},
                         {"比率3", {}, -3},
                         {"暗渠", {"無し", "有り"}}});
        // Rows 3 and 4 take the workers per combination from the first table.
        tables(folder, 1, {{std::vector<float>(15, 1.5f), std::vector<float>(15, 0.25f)}}, {{{0}}});
        lines(folder, 1, {"ブルドーザ運転(整地)", "普通作業員", "特殊作業員", "ブルドーザ運転(表土戻し)"},
              {301, 101, 102, 301});
    }
    plainItem(folder, 2, "（予備）");
    // The two items differ only in number and title, so an edit to the conditions or tables here
    // changes both.
    for (int item : {3, 4}) {
        writeConditions(folder, kGroup, item, item == 3 ? "レーキドーザ抜根" : "レーキドーザ排根",
                        {{"樹種", {"針葉樹", "広葉樹", "竹", "針葉樹 密", "広葉樹 密"}},
                         {"作業条件", kTwo},
                         {"根径", {"小", "大"}},
                         {"本数", {"少", "多"}}});
        tables(folder, item, {{{2.5f, 3.0f}, {3.5f, 4.0f}}}, {{{0.8f, 0.7f, 0.6f}, {0.7f, 0.6f, 0.5f}}});
        machineLines(folder, item, "レーキドーザ運転", 5);
    }
    writeConditions(folder, kGroup, 5, "リッパドーザ岩掘削  農用造成工用",
                    {{"機種", {"１９ｔ", "３２ｔ"}},
                     {"岩群", {"A群", "B群"}},
                     {"弾性波速度", {}, -1},
                     {"現場条件", {"良好", "普通", "不良"}},
                     {"作業条件", {"良好", "普通", "不良"}}});
    tables(folder, 5, {{{0}}}, {{{0}}});
    machineLines(folder, 5, "リッパドーザ運転", 2);

    writeConditions(folder, kGroup, 6, "ブルドーザ階段工基盤造成",
                    {{"機種", {"11t", "15t"}}, {"ﾃﾗｽ幅", {"3m", "5m"}}, {"傾斜", kTwo}, {"土質", kTwo}, {"作業条件", kTwo}});
    tables(folder, 6, {{{0.9f, 0.8f}, {0.8f, 0.7f}}, {{0.85f, 0.75f}, {0.75f, 0.65f}}},
           {{{500, 400}, {600, 450}}});
    machineLines(folder, 6, "ブルドーザ運転", 2);

    // 面積 and 回数 have a single option that is just the unit text, unlike 耕深 in item 8, which has an
    // empty list and a negative number.
    writeConditions(folder, kGroup, 7, "ブルドーザ畑面整地工",
                    {{"地形", kFour},
                     {"面積", {"m2"}},
                     {"回数", {"回"}},
                     {"機種", kFour},
                     {"作業区分", {"整地", "仕上"}},
                     {"土質", kTwo}});
    tables(folder, 7, {{{0.9f, 0.85f, 0.8f, 0.75f}, {0.8f, 0.75f, 0.7f, 0.65f}}}, {{{0.5f, 0.6f}, {0.7f, 0.8f}}});
    lines(folder, 7, {"ブルドーザ運転 区分1", "ブルドーザ運転 区分2", "ブルドーザ運転 区分3", "ブルドーザ運転 区分4", "普通作業員"},
          {301, 301, 301, 301, 101});

    writeConditions(folder, kGroup, 8, "リッパドーザ耕起・深耕",
                    {{"土質", kTwo}, {"耕深", {}, -1}, {"機種", kTwo}, {"礫", kTwo}, {"傾斜", kTwo}, {"作業条件", kTwo}});
    tables(folder, 8, {{{0.5f, 0.45f}, {0.45f, 0.4f}, {1.0f, 0.9f}}}, {{{0.75f, 0.7f}, {0.7f, 0.65f}}});
    lines(folder, 8, {"リッパドーザ運転"}, {301});

    writeConditions(folder, kGroup, 9, "ブル・レーキドーザしわよせ",
                    {{"機種", {"ブル 小", "ブル 中", "ブル 大", "レーキ 小", "レーキ 中", "レーキ 大"}},
                     {"対象", kTwo},
                     {"土質", kTwo},
                     {"密度", {"疎", "中", "密"}},
                     {"作業条件", kThree}});
    // Rows 4 to 6, the レーキ machines, repeat rows 1 to 3 in the first table and are 1 lower in the
    // second. The nine list values are as many as 密度 times 作業条件, in groups of three that start at
    // 1.0, 0.95 and 0.9.
    tables(folder, 9, {{{0.9f, 0.8f}, {0.85f, 0.75f}, {0.8f, 0.7f}, {0.9f, 0.8f}, {0.85f, 0.75f}, {0.8f, 0.7f}}},
           {{{10, 12}, {11, 13}, {12, 14}, {9, 11}, {10, 12}, {11, 13}}}, {1.0f, 0.9f, 0.8f, 0.95f, 0.85f, 0.75f, 0.9f,
                                                                           0.8f, 0.7f});
    machineLines(folder, 9, "ドーザ運転", 6);

    plainItem(folder, 10, "（予備）");

    // 耕深 and 作業幅 carry -9 here but -1 in item 16, so the two condition lists are not
    // interchangeable.
    writeConditions(folder, kGroup, 11, "プラウイングハロー耕起",
                    {{"機種", kTwo},
                     {"作業", {"耕起", "耕起砕土"}},
                     {"耕深", {}, -9},
                     {"作業幅", {}, -9},
                     {"土質", kTwo},
                     {"礫", kTwo},
                     {"形状", kFour},
                     {"作業条件", kTwo}});
    tables(folder, 11, {{{0.8f, 0.75f}, {0.75f, 0.7f}}}, {{{1.0f, 0.9f}}});
    machineLines(folder, 11, "トラクタ運転", 2);

    writeConditions(folder, kGroup, 12, "土壌改良材散布（人力）", {{"散布量", {}, -2}});
    tables(folder, 12, {{{0}}}, {{{0}}});
    lines(folder, 12, {"土壌改良材", "普通作業員", "軽作業員"}, {204, 101, 103});

    writeConditions(folder, kGroup, 13, "土壌改良材散布（機械）",
                    {{"機種", kTwo},
                     {"散布量", {}, -2},
                     {"ほ場幅", {}, -1},
                     {"ほ場長", {}, -1},
                     {"資材", kTwo},
                     {"荷姿", kTwo},
                     {"形状", kFour},
                     {"作業条件", kTwo}});
    tables(folder, 13, {{{0.8f, 0.75f}, {0.75f, 0.7f}}}, {{{1.0f, 0.9f}}});
    // The material comes first, so the two spreader lines stand at 2 and 3 rather than 1 and 2,
    // and the workers follow.
    lines(folder, 13, {"土壌改良材", "散布機運転 小", "散布機運転 大", "普通作業員", "特殊作業員"},
          {204, 301, 301, 101, 102});

    writeConditions(folder, kGroup, 14, "有機質資材散布（機械）",
                    {{"散布量", {}, -1}, {"ほ場幅", {}, -1}, {"ほ場長", {}, -1}});
    tables(folder, 14, {{{0}}}, {{{0}}});
    lines(folder, 14, {"有機質資材", "散布機運転", "運搬車運転", "普通作業員", "特殊作業員"}, {204, 301, 303, 101, 102});

    writeConditions(folder, kGroup, 15, "ディスクハロー砕土",
                    {{"機種", kTwo}, {"回数", {"1回", "2回", "3回"}}, {"作業幅", {}, -9}, {"土質", kTwo}, {"形状", kTwo}});
    tables(folder, 15, {{{0.8f, 0.75f}, {0.9f, 0.85f}}}, {{{0}}});
    machineLines(folder, 15, "トラクタ運転", 2);

    writeConditions(folder, kGroup, 16, "ロータリ(直接式）耕起砕土",
                    {{"機種", {"小型", "中型", "大型"}},
                     {"作業", {"耕起", "耕起砕土"}},
                     {"耕深", {}, -1},
                     {"作業幅", {}, -1},
                     {"土質", kTwo},
                     {"礫", kTwo},
                     {"形状", kFour},
                     {"作業条件", kTwo}});
    tables(folder, 16, {{{0.8f, 0.75f}, {0.75f, 0.7f}, {0.7f, 0.65f}}}, {{{0.9f, 0.85f}, {0.85f, 0.8f}}});
    lines(folder, 16, {"トラクタ運転"}, {301});

    // 2回 is listed first, so option 1 means two passes and option 2 means one; the option number
    // is not the count.
    writeConditions(folder, kGroup, 17, "ケンブリッチローラ鎮圧",
                    {{"速度", {}, -1}, {"作業幅", {}, -1}, {"回数", {"2回", "1回"}}, {"土質", kTwo}, {"形状", kTwo}});
    tables(folder, 17, {{{0.8f, 0.75f}, {0.9f, 0.85f}}}, {{{0}}});
    lines(folder, 17, {"トラクタ運転"}, {301});
}

}  // namespace sample
