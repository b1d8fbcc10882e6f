// The sample area's group 1 (earthwork): every item's condition, table,
// resource-line and chosen-code files, with tables small enough to read and
// figures that give round results (item 3: q 0.8, Cm 30, E 0.75 give 72).
#include <cmath>

#include "tools/calc_files.h"

namespace sample {

namespace {

// Goes into every file name written here and must stay equal to the place of 土工 in the menu list.
constexpr int kGroup = 1;

// A layout-2 file of three tables sized as given, every value from `value`.
template <typename F>
calc::TablesB headed(const std::string& title, std::array<int16_t, 3> rows, std::array<int16_t, 3> cols,
                     int16_t planes, F value) {
    // The function passed in receives table, plane, row and column, all counted from 1; the plane
    // is 1 for tables 1 and 2, and only table 3 really has planes. Headings are simply the row and
    // column numbers as text.
    calc::TablesB f;
    f.title = title;
    calc::HeadedTables& t = f.tables;
    for (int k = 1; k <= 3; ++k) {
        // The tables count from 1 but the arrays passed in count from 0, hence the shift by one.
        t.Rows[k] = rows[static_cast<std::size_t>(k - 1)];
        t.Cols[k] = cols[static_cast<std::size_t>(k - 1)];
        t.Extra[k] = 2;
    }
    t.Planes = planes;
    // Rows, columns, extra and planes are all set before the sizing, and the sizing comes before
    // the first cell or heading is written.
    for (int k = 1; k <= 3; ++k) t.sizeTable(k);
    // Row headings sit in column 0 and column headings in row 0, so values start at (1, 1). Table
    // 2 follows the same layout.
    for (int r = 1; r <= t.Rows[1]; ++r) {
        t.h1(r, 0) = std::to_string(r);
        for (int c = 1; c <= t.Cols[1]; ++c) t.v1(r, c) = value(1, 1, r, c);
    }
    for (int c = 1; c <= t.Cols[1]; ++c) t.h1(0, c) = std::to_string(c);
    for (int r = 1; r <= t.Rows[2]; ++r) {
        t.h2(r, 0) = std::to_string(r);
        for (int c = 1; c <= t.Cols[2]; ++c) t.v2(r, c) = value(2, 1, r, c);
    }
    for (int c = 1; c <= t.Cols[2]; ++c) t.h2(0, c) = std::to_string(c);
    for (int p = 1; p <= planes; ++p)
        for (int r = 1; r <= t.Rows[3]; ++r)
            for (int c = 1; c <= t.Cols[3]; ++c) t.v3(p, r, c) = value(3, p, r, c);
    // Only plane 1 carries the headings of table 3. With no planes there is no place for them, so
    // they are skipped.
    if (planes >= 1) {
        for (int r = 1; r <= t.Rows[3]; ++r) t.h3(1, r, 0) = std::to_string(r);
        for (int c = 1; c <= t.Cols[3]; ++c) t.h3(1, 0, c) = std::to_string(c);
    }
    return f;
}

float round2(double x) { return static_cast<float>(std::round(x * 100) / 100); }

// The upper bounds (km) of the distance classes of the haulage items.
constexpr float kBounds[18] = {0.3f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f,
                               4.5f, 5.5f, 6.5f, 8.0f, 9.5f, 11.5f, 15.5f, 22.5f, 60.0f};

// Layout-1 tables of a haulage item: per truck class (7), bounds in rows 1
// and 2, the days of each class in rows 3 and 4; the correction rates.
calc::TablesA haulTables(int classes, int corrections) {
    calc::TablesA t;
    t.first.resize(7, 4, classes);
    for (int a = 1; a <= 7; ++a)
        for (int k = 1; k <= classes; ++k) {
            // Takes the last bounds of the list, so fewer classes drop the shortest distances: 18
            // classes start at 0.3 km, 17 at 0.5 and 16 at 1.0, and all end at 60. More than 18
            // would index before the array.
            const float bound = kBounds[18 - classes + k - 1];
            t.first.at(a, 1, k) = bound;
            t.first.at(a, 2, k) = bound;
            // Days rise with the distance class and by a tenth per truck class: for a = 3 and k =
            // 2, row 3 gets 0.2 * 1.2 = 0.24 and row 4 gets 0.24 * 1.2 = 0.288, rounded to 0.29.
            t.first.at(a, 3, k) = round2((0.1 + 0.05 * k) * (1 + 0.1 * (a - 1)));
            t.first.at(a, 4, k) = round2((0.12 + 0.06 * k) * (1 + 0.1 * (a - 1)));
        }
    t.second.resize(1, 1, corrections);
    for (int c = 1; c <= corrections; ++c) t.second.at(1, 1, c) = round2(0.05 * c);
    // Only the unwritten element 0, so writeTablesA stores a list length of 0.
    t.list = {0.0f};
    return t;
}

// Seven names for the seven truck classes that haulTables fills; the two must change together.
const std::vector<std::string> kTrucks = {"2t積級 ダンプトラック運搬", "4t積級 ダンプトラック運搬", "6t積級 ダンプトラック運搬",
                                          "8t積級 ダンプトラック運搬", "10t積 ダンプトラック運搬", "11t積 ダンプトラック運搬",
                                          "20t積 ダンプトラック運搬"};

void haulItem(const std::string& folder, int item, const std::string& title, int classes,
              const std::vector<std::string>& correction) {
    writeConditions(folder, kGroup, item, title,
                    {{"車種", kTrucks},
                     {"運搬距離(km)", {}, -1},
                     {"作業条件", correction},
                     {"DID区間", {"無し", "有り"}},
                     {"土質", {"土砂", "岩塊・玉石", "軟岩"}}});
    // There is one rate fewer than there are options: six options give the rates 0.05 to 0.25. The
    // list needs at least one option, or the size would be -1.
    writeTablesA(folder, kGroup, item, haulTables(classes, static_cast<int>(correction.size()) - 1));
    std::vector<std::string> lines;
    // There are 18 lines whatever the number of classes, and the codes below are 18 as well, so
    // each line has its code.
    for (int i = 1; i <= 18; ++i) lines.push_back("ダンプトラック運転 " + std::to_string(i));
    writeResourceLines(folder, kGroup, item, "運転費", lines);
    writeResourceCodes(folder, kGroup, item, std::vector<int32_t>(18, 303));
}

// An item without a formula: three option conditions and small tables.
void plainItem(const std::string& folder, int item, const std::string& title, int conditions) {
    // The number of conditions comes from the caller, and each gets the same three options. The
    // tables are single cells of 1, enough to give the item a complete set of files.
    std::vector<CondSpec> c;
    for (int i = 0; i < conditions; ++i) c.push_back({"条件" + std::to_string(i + 1), {"区分A", "区分B", "区分C"}});
    writeConditions(folder, kGroup, item, title, c);
    writeTablesB(folder, kGroup, item, headed(title, {1, 1, 1}, {1, 1, 1}, 1, [](int, int, int, int) { return 1.0f; }));
    writeResourceLines(folder, kGroup, item, "運転費", {"運転費"});
    writeResourceCodes(folder, kGroup, item, {0});
}

}  // namespace

// Titles and item numbers repeat the menu's first group, so a change in one place needs the same
// change in the other. Both table layouts go to the same file name, so an item may use only one:
// the haulage items and item 12 use layout 1, the others layout 2.
void writeGroup1Items(const std::string& folder) {
    plainItem(folder, 1, "バックホウ掘削積込", 3);
    plainItem(folder, 2, "ブルドーザ掘削押土", 5);

    writeConditions(folder, kGroup, 3, "ドラグライン掘削積込",
                    {{"機種", {"クローラ型 山積0.8m3"}},
                     {"旋回角度", {"90度", "120度", "150度", "180度"}},
                     {"土質", {"砂", "砂質土", "粘性土", "礫混り土"}},
                     {"作業条件", {"良好", "普通", "水中"}},
                     {"掘削深さ", {"2m未満", "2m以上4m未満", "4m以上"}},
                     {"障害物", {"無し", "有り"}}});
    writeTablesB(folder, kGroup, 3,
                 headed("ドラグライン掘削積込", {1, 1, 3}, {1, 4, 3}, 2, [](int t, int p, int r, int c) {
                     if (t == 1) return 0.8f;
                     // The four columns match the four turning angles, and c - 1 stays inside the
                     // array only while there are four. The cast is needed because all returns of
                     // the lambda must have one type.
                     if (t == 2) return static_cast<float>(std::array{26, 30, 33, 36}[static_cast<std::size_t>(c - 1)]);
                     // Starts at 0.85 and falls with row, column and plane to 0.55 at plane 2, row
                     // 3, column 3. The 0.75 of the worked figure is at plane 1, row 2, column 2,
                     // and its 30 is the second column of table 2.
                     return round2(0.85 - 0.05 * (r - 1) - 0.05 * (c - 1) - 0.1 * (p - 1));
                 }));
    writeResourceLines(folder, kGroup, 3, "運転費", {"バックホウ運転 0.45m3", "バックホウ運転 0.8m3", "ドラグライン運転"});
    writeResourceCodes(folder, kGroup, 3, {301, 301, 301});

    plainItem(folder, 4, "ブルドーザ敷均し", 5);
    // Six options here give five correction rates; the other haulage items have four options and
    // three rates.
    haulItem(folder, 5, "ダンプトラック運搬（土砂）", 18, {"通常", "市街地", "DID1", "DID2", "夜間1", "夜間2"});
    haulItem(folder, 6, "ダンプトラック運搬（岩塊）", 16, {"通常", "市街地", "DID", "夜間"});
    haulItem(folder, 7, "ダンプトラック運搬（残土）", 16, {"通常", "市街地", "DID", "夜間"});
    plainItem(folder, 8, "タイヤローラ締固め", 3);
    plainItem(folder, 9, "法面整形", 5);
    plainItem(folder, 10, "床掘り", 3);

    writeConditions(folder, kGroup, 11, "バックホウ掘削（日当り）",
                    {{"機種", {"0.28m3", "0.45m3", "0.8m3", "0.8m3 作業員付"}},
                     {"規格", {"標準", "超小旋回"}},
                     {"土質", {"土砂", "軟岩", "岩塊"}},
                     {"作業条件", {"良好", "普通", "不良"}},
                     {"作業員", {"1人", "2人"}}});
    writeTablesB(folder, kGroup, 11, headed("バックホウ掘削（日当り）", {2, 1, 6}, {1, 1, 3}, 3, [](int t, int p, int r, int c) {
        if (t == 1) return r == 1 ? 0.2f : 0.3f;
        if (t == 2) return 1.0f;
        // Gives 100 at plane 1, row 1, column 1 and stays positive throughout; the lowest value is
        // 30, at plane 1, row 6, column 3.
        return static_cast<float>(100 + 20 * p - 10 * r - 10 * c);
    }));
    writeResourceLines(folder, kGroup, 11, "運転費",
                       {"運転 1", "運転 2", "運転 3", "運転 4", "運転 5", "", "", "", "", "", "普通作業員"});
    writeResourceCodes(folder, kGroup, 11, {301, 301, 301, 301, 301, 0, 0, 0, 0, 0, 101});

    writeConditions(folder, kGroup, 12, "小規模土工（日当り）",
                    {{"工種", {"掘削", "積込", "埋戻し"}},
                     {"作業員", {"0.2人", "0.3人"}},
                     {"規格", {"0.28m3", "0.45m3", "0.8m3", "人力併用"}},
                     {"作業条件", {"良好", "普通", "不良"}}});
    {
        calc::TablesA t;
        t.first.resize(6, 3, 3);
        // The figures run from 46 (a = 1, b = 1, c = 3) to 81 (a = 6, b = 3, c = 1).
        for (int a = 1; a <= 6; ++a)
            for (int b = 1; b <= 3; ++b)
                for (int c = 1; c <= 3; ++c) t.first.at(a, b, c) = static_cast<float>(50 + 10 * b - 5 * c + a);
        // Not filled here, but still given a size, since writeTablesA writes both tables.
        t.second.resize(1, 1, 1);
        t.list = {0.0f};
        writeTablesA(folder, kGroup, 12, t);
    }
    writeResourceLines(folder, kGroup, 12, "運転費",
                       {"運転 1", "運転 2", "運転 3", "運転 4", "運転 5", "運転 6", "運転 7", "普通作業員"});
    writeResourceCodes(folder, kGroup, 12, {301, 301, 301, 301, 301, 301, 301, 101});

    writeConditions(folder, kGroup, 13, "ブルドーザ押土運搬",
                    {{"機種", {"15t級", "21t級"}},
                     {"押土距離(m)", {}, -1},
                     {"土質", {"砂", "粘性土"}},
                     {"勾配", {"平坦", "下り"}},
                     {"作業条件", {"良好", "普通"}}});
    // The plane has no name because there is only one. Table 1 runs from 1.9 (row 2, column 1) to
    // 2.7 (row 1, column 2), and table 3 from 0.35 to 0.45.
    writeTablesB(folder, kGroup, 13, headed("ブルドーザ押土運搬", {2, 2, 2}, {2, 1, 2}, 1, [](int t, int, int r, int c) {
        if (t == 1) return round2(2.0 + 0.5 * c - 0.3 * r);
        if (t == 2) return round2(0.03 + 0.01 * r);
        return round2(0.25 + 0.05 * r + 0.05 * c);
    }));
    writeResourceLines(folder, kGroup, 13, "運転費", {"ブルドーザ運転"});
    // The line exists but has no code chosen, so this item covers that case with real tables.
    writeResourceCodes(folder, kGroup, 13, {0});

    haulItem(folder, 14, "ダンプトラック運搬（一般）", 17, {"通常", "市街地", "DID", "夜間"});

    writeConditions(folder, kGroup, 15, "バックホウ掘削積込（時間当り）",
                    {{"機種", {"排出ガス対策型"}},
                     {"規格", {"山積0.45m3", "山積0.8m3", "山積1.4m3", "超小旋回"}},
                     {"土質", {"土砂", "軟岩"}},
                     {"作業条件", {"良好", "普通", "不良"}},
                     {"旋回角度", {"90度", "180度"}}});
    writeTablesB(folder, kGroup, 15,
                 headed("バックホウ掘削積込（時間当り）", {1, 1, 4}, {1, 2, 3}, 2, [](int t, int p, int r, int c) {
                     if (t == 1) return 1.4f;
                     // One column for each of the two turning angles, 28 for 90度 and 36 for 180度.
                     if (t == 2) return c == 1 ? 28.0f : 36.0f;
                     // Falls from 0.9 to 0.55 at plane 2, row 4, column 3.
                     return round2(0.9 - 0.05 * (r - 1) - 0.05 * (c - 1) - 0.1 * (p - 1));
                 }));
    writeResourceLines(folder, kGroup, 15, "運転費", {"バックホウ運転 標準", "バックホウ運転 超小旋回"});
    writeResourceCodes(folder, kGroup, 15, {301, 301});
}

}  // namespace sample
