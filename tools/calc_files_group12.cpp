// The sample area's group 12 (earthworks and hauling): every item's
// condition, table, resource-line and chosen-code files, with tables small
// enough to read. Item 7 answered 2, 120 m, 1, 2 gives q 0.8, Cm 5.1,
// E 0.75 and Q 7.06; items 1 and 4 have conditions and tables only.
#include <string>
#include <vector>

#include "tools/calc_files.h"

namespace sample {

namespace {

// Writes eighteen items from literal figures. Each item hands its condition list to
// writeConditions, its figures to writeTablesA or writeTablesB, one for each of two table layouts,
// and then its resource names and codes to lines. The helpers take nested lists counted from 0 and
// copy them into tables counted from 1. The items share no changing state here, but within an item
// the option counts, table sizes and line positions have to agree.
constexpr int kGroup = 12;

using Rows = std::vector<std::vector<float>>;

// Turns a 1-based table index into a vector offset. i has to be at least 1, since 0 would wrap
// round to the largest size_t.
std::size_t at(int i) { return static_cast<std::size_t>(i - 1); }

// A layout-2 file from its tables given row by row (table 3 plane by plane).
calc::TablesB headed(const std::string& title, const Rows& t1, const Rows& t2, const std::vector<Rows>& t3) {
    // Sizes are read from the first row of each table, and for table 3 from its first plane, so
    // later rows and planes must be at least as long: the copy loops index them unchecked.
    calc::TablesB f;
    f.title = title;
    calc::HeadedTables& t = f.tables;
    const Rows* two[2] = {&t1, &t2};
    for (std::size_t k = 1; k <= 2; ++k) {
        const Rows& rows = *two[k - 1];
        t.Rows[k] = static_cast<int16_t>(rows.size());
        t.Cols[k] = static_cast<int16_t>(rows.empty() ? 0 : rows[0].size());
        t.Extra[k] = 2;
    }
    t.Planes = static_cast<int16_t>(t3.size());
    // The empty tests come before t3[0] and t3[0][0] are read, so a table given with no planes or
    // no rows gets sizes of 0.
    t.Rows[3] = static_cast<int16_t>(t3.empty() ? 0 : t3[0].size());
    t.Cols[3] = static_cast<int16_t>(t3.empty() || t3[0].empty() ? 0 : t3[0][0].size());
    t.Extra[3] = 2;
    // The counts are set before sizeTable and the cells are written after it; keep the steps in
    // that order.
    for (int k = 1; k <= 3; ++k) t.sizeTable(k);
    for (int r = 1; r <= t.Rows[1]; ++r) {
        // Headings are plain numbers, row r in column 0 and column c in row 0, so the five rows of
        // item 7's table 1 are headed 1 to 5.
        t.h1(r, 0) = std::to_string(r);
        for (int c = 1; c <= t.Cols[1]; ++c) t.v1(r, c) = t1[at(r)][at(c)];
    }
    for (int c = 1; c <= t.Cols[1]; ++c) t.h1(0, c) = std::to_string(c);
    for (int r = 1; r <= t.Rows[2]; ++r) {
        t.h2(r, 0) = std::to_string(r);
        for (int c = 1; c <= t.Cols[2]; ++c) t.v2(r, c) = t2[at(r)][at(c)];
    }
    for (int c = 1; c <= t.Cols[2]; ++c) t.h2(0, c) = std::to_string(c);
    for (int p = 1; p <= t.Planes; ++p)
        for (int r = 1; r <= t.Rows[3]; ++r)
            for (int c = 1; c <= t.Cols[3]; ++c) t.v3(p, r, c) = t3[at(p)][at(r)][at(c)];
    // Only plane 1 gets headings, and the test keeps it untouched when there are no planes.
    if (t.Planes >= 1) {
        for (int r = 1; r <= t.Rows[3]; ++r) t.h3(1, r, 0) = std::to_string(r);
        for (int c = 1; c <= t.Cols[3]; ++c) t.h3(1, 0, c) = std::to_string(c);
    }
    return f;
}

// A 3-D table of layout 1 from its planes given row by row.
calc::Table3 table(const std::vector<Rows>& planes) {
    // Here too the first plane and its first row set the size. {{{28, 30, 33, 36}}} becomes 1 x 1
    // x 4 with 33 at (1, 1, 3).
    calc::Table3 t;
    const int rows = planes.empty() ? 0 : static_cast<int>(planes[0].size());
    const int cols = rows == 0 ? 0 : static_cast<int>(planes[0][0].size());
    t.resize(static_cast<int>(planes.size()), rows, cols);
    for (int p = 1; p <= t.n1; ++p)
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) t.at(p, r, c) = planes[at(p)][at(r)][at(c)];
    return t;
}

// Builds a layout-1 file. The 0 put in front of list moves its values to index 1 and up, so item
// 13's first value, 0.4, is list[1]; with no list given, a single 0 is stored.
calc::TablesA bare(const std::vector<Rows>& first, const std::vector<Rows>& second, std::vector<float> list = {}) {
    calc::TablesA t;
    t.first = table(first);
    t.second = table(second);
    list.insert(list.begin(), 0.0f);
    t.list = list;
    return t;
}

// names and codes run in parallel: entry i of one belongs to entry i of the other, so both need
// the same length.
void lines(const std::string& folder, int item, const std::vector<std::string>& names,
           const std::vector<int32_t>& codes) {
    writeResourceLines(folder, kGroup, item, "運転費", names);
    writeResourceCodes(folder, kGroup, item, codes);
}

// The empty option list means a value is entered rather than chosen. Item 18 spells out its own
// distance condition because it carries -2 instead of -1.
const CondSpec kDistanceKm = {"運搬距離(km)", {}, -1};

// Items 5, 6, 8 and 10: two truck classes, the class limits without and
// with a DID section in rows 1 and 2, the days of each class in row 3. The
// second table holds by 割増 its rate (row 1) and the factor whose 1.25
// chooses the second set of lines (row 2), which every answer of 割増 looks
// up when the rows are picked. Condition 4 chooses the line of row 1 within
// the set its truck class and factor give: three lines a set, four sets,
// each line priced by the sample's dump truck.
void haulDaysItem(const std::string& folder, int item, const std::string& title, int classes) {
    writeConditions(folder, kGroup, item, title,
                    {{"車種", {"10t積級", "4t積級"}},
                     kDistanceKm,
                     {"割増", {"無し", "10%", "20%"}},
                     {"DID区間", {"無し", "有り"}},
                     {"積込方法", {"機械積込", "人力積込", "併用"}}});
    std::vector<Rows> first(2, Rows(3, std::vector<float>(static_cast<std::size_t>(classes))));
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < classes; ++k) {
            // The limits rise with k, so that a distance falls in one class: 0.3, 0.5, 0.7, then
            // 1.0, 1.5, 2.0 and so on, ending at 8.0 for 18 classes and 6.0 for 14.
            const float limit = k < 3 ? 0.3f + 0.2f * static_cast<float>(k) : 0.5f * static_cast<float>(k - 1);
            first[static_cast<std::size_t>(p)][0][static_cast<std::size_t>(k)] = limit;
            first[static_cast<std::size_t>(p)][1][static_cast<std::size_t>(k)] = limit * 0.8f;
            // The first plane's days start at 0.5 and grow by 0.25 a class; the second plane's are
            // double that.
            first[static_cast<std::size_t>(p)][2][static_cast<std::size_t>(k)] =
                static_cast<float>(k + 2) * (p == 0 ? 0.25f : 0.5f);
        }
    // All three factors are 1.0 in this data, so no answer of 割増 reaches the 1.25 that picks the
    // second set.
    writeTablesA(folder, kGroup, item, bare(first, {{{0.0f, 0.1f, 0.2f}, {1.0f, 1.0f, 1.0f}}}));
    std::vector<std::string> names;
    for (int set = 1; set <= 4; ++set)
        for (const char* loading : {"機械積込", "人力積込", "併用"})
            names.push_back("ダンプトラック運転 " + std::to_string(set) + " " + loading);
    lines(folder, item, names, std::vector<int32_t>(names.size(), 303));
}

// An item with conditions and tables but no formula.
void plainItem(const std::string& folder, int item, const std::string& title) {
    writeConditions(folder, kGroup, item, title, {{"土質", {"土砂", "軟岩"}}, {"作業条件", {"良好", "普通", "不良"}}});
    writeTablesB(folder, kGroup, item, headed(title, {{1}}, {{1}}, {{{1}}}));
    lines(folder, item, {"普通作業員"}, {101});
}

}  // namespace

void writeGroup12Items(const std::string& folder) {
    plainItem(folder, 1, "人力掘削");

    writeConditions(folder, kGroup, 2, "集水路掘削（バックホウ）",
                    {{"断面積", {}, -1}, {"土質", {"土砂", "粘性土", "礫混り土"}}});
    // V0 = 0.35 x 500 / A; E1 = 0.002 A + 0.75; E2 by the soil.
    writeTablesB(folder, kGroup, 2,
                 headed("集水路掘削（バックホウ）", {{500}}, {{0.002f, 0.75f}}, {{{1.0f, 0.9f, 0.8f}}}));
    lines(folder, 2, {"バックホウ運転"}, {301});

    writeConditions(folder, kGroup, 3, "トラクタショベル掘削積込",
                    {{"機種", {"1.2m3級", "1.6m3級", "2.1m3級"}},
                     {"土質", {"砂", "砂質土", "粘性土", "礫質土", "軟岩", "岩塊", "玉石", "破砕岩"}},
                     {"作業条件", {"良好", "普通", "不良"}},
                     {"運搬距離", {}, -1}});
    {
        Rows e;
        // Eight rows for the eight soils, three columns for the three 作業条件. r % 3 makes the first
        // column repeat 0.85, 0.8, 0.75, so rows 1, 4 and 7 are alike.
        for (int r = 0; r < 8; ++r) e.push_back({0.85f - 0.05f * static_cast<float>(r % 3), 0.8f, 0.7f});
        writeTablesB(folder, kGroup, 3,
                     headed("トラクタショベル掘削積込", {{1.2f}, {1.6f}, {2.1f}}, {{30, 0}, {1.2f, 20}}, {e}));
    }
    lines(folder, 3, {"トラクタショベル運転"}, {301});

    plainItem(folder, 4, "人力積込");
    haulDaysItem(folder, 5, "ダンプトラック運般（土砂）", 18);
    haulDaysItem(folder, 6, "ダンプトラック運般（標準外）", 14);

    // Table 1 has five rows for ten options, because the options repeat five sizes for 砂 and 粘性土.
    // Option 2 reads 0.8, 120 m gives Cm = 0.03 x 120 + 1.5 = 5.1, and 良好 with 粘性土 reads 0.75; 60
    // x 0.8 x 0.75 / 5.1 is the 7.06 quoted at the top.
    writeConditions(folder, kGroup, 7, "スクレープドーザ掘削運搬",
                    {{"機種", {"7m3級 砂", "9m3級 砂", "11m3級 砂", "13m3級 砂", "15m3級 砂", "7m3級 粘性土",
                               "9m3級 粘性土", "11m3級 粘性土", "13m3級 粘性土", "15m3級 粘性土"}},
                     {"運搬距離", {}, -1},
                     {"作業条件", {"良好", "普通"}},
                     {"土質", {"砂", "粘性土"}}});
    writeTablesB(folder, kGroup, 7,
                 headed("スクレープドーザ掘削運搬", {{0.5f}, {0.8f}, {1.1f}, {1.4f}, {1.7f}}, {{0.03f, 1.5f}},
                        {{{0.8f, 0.75f}, {0.7f, 0.65f}}}));
    lines(folder, 7, {"スクレープドーザ運転"}, {301});

    haulDaysItem(folder, 8, "ダンプトラック運般（岩塊）", 14);

    writeConditions(folder, kGroup, 9, "骨材採取（バックホウ0.8m3）",
                    {{"旋回角度", {"90度", "120度", "150度", "180度"}}, {"採取率", {}, -2}, {"作業効率", {}, -2}});
    writeTablesA(folder, kGroup, 9, bare({{{28, 30, 33, 36}}}, {{{0}}}));
    lines(folder, 9, {"バックホウ運転"}, {301});

    haulDaysItem(folder, 10, "ダンプトラック運般（残土）", 14);

    writeConditions(folder, kGroup, 11, "被けん引式スクレーパ掘削運搬",
                    {{"スクレーパ容量", {"12m3", "17m3"}},
                     {"運搬距離", {}, -1},
                     {"土質", {"砂", "砂質土", "粘性土"}},
                     {"作業条件", {"良好", "普通", "不良"}},
                     {"けん引車", {"ブルドーザ（補助有り）", "ブルドーザ（補助無し）"}}});
    // Each step along plane, row or column lowers the value by 0.05, from 0.8 down to 0.55 in the
    // last cell.
    writeTablesA(folder, kGroup, 11,
                 bare({{{0.8f, 0.75f, 0.7f}, {0.75f, 0.7f, 0.65f}, {0.7f, 0.65f, 0.6f}},
                       {{0.75f, 0.7f, 0.65f}, {0.7f, 0.65f, 0.6f}, {0.65f, 0.6f, 0.55f}}},
                      {{{0}}}));
    lines(folder, 11, {"スクレーパ運転", "プッシャ運転"}, {301, 301});

    writeConditions(folder, kGroup, 12, "ブルドーザ掘削押土",
                    {{"機種", {"15t級", "21t級", "32t級"}},
                     {"押土距離", {"10m", "20m", "30m", "40m", "50m", "60m"}},
                     {"土質", {"砂", "砂質土", "粘性土"}},
                     {"作業区分", {"掘削押土 平坦", "掘削押土 下り", "押土 平坦", "押土 下り"}},
                     {"押土条件", {"単独", "並列"}},
                     {"作業条件", {"良好", "普通", "不良"}},
                     {"押土方法", {"一般", "溝押し"}}});
    {
        std::vector<Rows> planes;
        // All eight planes hold the same three rows, so the plane picked cannot change the figure
        // read.
        for (int p = 0; p < 8; ++p) {
            Rows r;
            for (int i = 0; i < 3; ++i)
                r.push_back({0.85f - 0.05f * static_cast<float>(i), 0.8f - 0.05f * static_cast<float>(i), 0.7f});
            planes.push_back(r);
        }
        writeTablesA(folder, kGroup, 12, bare(planes, {{{2.5f, 3.5f, 5.0f}}}));
    }
    lines(folder, 12, {"ブルドーザ運転"}, {301});

    writeConditions(folder, kGroup, 13, "機械掘削",
                    {{"機械", {"0.45m3", "0.6m3", "0.8m3", "1.4m3", "クラムシェル"}},
                     {"旋回角度", {"90度", "120度", "150度", "180度"}},
                     {"土質", {"砂", "砂質土", "粘性土"}},
                     {"掘削区分", {"オープン", "床掘", "溝掘", "法面", "水中", "水中（障害有り）", "岩"}},
                     {"作業区分", {"積込", "据置"}},
                     {"作業条件", {"良好", "普通", "不良"}}});
    {
        // Fourteen planes match seven 掘削区分 times two 作業区分. They are all equal, so only the row and
        // column matter.
        std::vector<Rows> planes(14, Rows{{0.8f, 0.75f, 0.7f}, {0.75f, 0.7f, 0.65f}, {0.7f, 0.65f, 0.6f}});
        writeTablesA(folder, kGroup, 13,
                     bare(planes, {{{24, 26, 28, 30}, {36, 38, 40, 42}}}, {0.4f, 0.5f, 0.7f, 1.2f, 0.6f}));
    }
    lines(folder, 13, {"バックホウ運転"}, {301});

    writeConditions(folder, kGroup, 14, "ダンプトラック運般（運般量）",
                    {{"車種", {"4t積級", "10t積級", "11t積級"}},
                     kDistanceKm,
                     {"土質", {"土砂", "岩塊"}},
                     {"積込機械", {"バックホウ", "トラクタショベル"}},
                     {"道路条件", {"良好", "普通", "やや不良", "不良"}},
                     {"運転区分", {"昼間", "夜間", "昼夜間"}},
                     {"割増", {"0%", "10%"}}});
    writeTablesB(folder, kGroup, 14,
                 headed("ダンプトラック運般（運般量）", {{2.2f, 2.0f}, {5.5f, 5.0f}, {6.0f, 5.5f}}, {{2.0f}, {2.4f}, {3.0f}, {3.6f}},
                        {{{6.5f, 7.0f}, {8.5f, 9.0f}, {9.0f, 9.5f}}}));
    // Row 1's line: three by truck (車種) and 運転区分, 15 further on with
    // the 割増 that condition 6 takes while it is shown.
    {
        std::vector<std::string> names(24);
        std::vector<int32_t> codes(24, 0);
        for (int base : {0, 15})
            for (int k = 0; k < 9; ++k) {
                names[static_cast<std::size_t>(base + k)] = "ダンプトラック運転";
                codes[static_cast<std::size_t>(base + k)] = 303;
            }
        lines(folder, 14, names, codes);
    }

    writeConditions(folder, kGroup, 15, "小型クローラ運搬車運般",
                    {{"運搬車", {"1t積級", "2t積級"}},
                     {"運搬距離", {}, -1},
                     {"積込方法", {"人力", "人力 小運搬", "バックホウ 0.1m3", "バックホウ 0.2m3", "バックホウ 0.3m3",
                                   "バックホウ 0.45m3", "クレーン", "ホイスト"}},
                     {"荷降し", {"ダンプ", "人力"}}});
    // The eight columns follow the eight 積込方法 options, so a new option needs a new column in all
    // four rows. In plane 1 the second row is twice the first.
    writeTablesA(folder, kGroup, 15,
                 bare({{{0.5f, 0.5f, 0.6f, 0.6f, 0.7f, 0.7f, 0.8f, 0.8f}, {1.0f, 1.0f, 1.2f, 1.2f, 1.4f, 1.4f, 1.6f, 1.6f}},
                       {{6, 5, 4, 3.5f, 3, 2.5f, 3, 3}, {8, 7, 5, 4.5f, 4, 3.5f, 4, 4}}},
                      {{{1.5f, 2.0f}, {2.0f, 2.5f}}}));
    lines(folder, 15, {"クローラ運搬車運転", "普通作業員"}, {303, 101});

    writeConditions(folder, kGroup, 16, "掘削積込（クラス別）",
                    {{"機種", {"0.45m3", "0.8m3", "1.4m3"}},
                     {"旋回角度", {"90度", "135度", "180度"}},
                     {"土質", {"土砂", "軟岩", "岩塊"}},
                     {"作業条件", {"良好", "不良"}}});
    // Plane 2 lies 0.1 below plane 1 cell by cell. The list repeats the m3 sizes named in the 機種
    // options, in the same order.
    writeTablesA(folder, kGroup, 16,
                 bare({{{0.8f, 0.85f, 0.9f}, {0.7f, 0.75f, 0.8f}, {0.6f, 0.65f, 0.7f}},
                       {{0.7f, 0.75f, 0.8f}, {0.6f, 0.65f, 0.7f}, {0.5f, 0.55f, 0.6f}}},
                      {{{24, 27, 30}}}, {0.45f, 0.8f, 1.4f}));
    lines(folder, 16, {"バックホウ運転"}, {301});

    writeConditions(folder, kGroup, 17, "岩塊・玉石処理",
                    {{"岩塊区分", {"玉石", "岩塊 小", "岩塊 大"}}, {"旋回角度", {"90度", "135度", "180度"}}});
    writeTablesA(folder, kGroup, 17, bare({{{0.7f, 0.6f, 0.5f}}}, {{{30, 33, 36}}}, {0.8f, 0.6f, 0.5f}));
    lines(folder, 17, {"バックホウ運転"}, {301});

    writeConditions(folder, kGroup, 18, "クローラ運搬車運般",
                    {{"運搬車", {"4t積級", "6t積級"}}, {"運搬距離(km)", {}, -2}, {"土質", {"土砂", "岩塊"}}});
    writeTablesA(folder, kGroup, 18, bare({{{2.5f, 3.8f}, {2.2f, 3.4f}}}, {{{0, 10, 12}}}));
    lines(folder, 18, {"クローラ運搬車運転"}, {303});
}

}  // namespace sample
