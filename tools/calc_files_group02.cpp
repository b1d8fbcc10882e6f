// The sample area's group 2 (sheet piles and rentals): every item's
// condition, table, resource-line and chosen-code files, with small tables
// whose values give round results (item 3: 60 sheets a day; item 7: 30;
// item 9: Tc 39.5).
#include <functional>

#include "tools/calc_files.h"

namespace sample {

namespace {

// Writes the input files of items 1 to 20 of one group: for each item its conditions, then a table
// set, then its resource lines with one code per line. writeGroup2Items is the entry point and
// holds the data. Items with their own figures build the table set with tables() and name their
// lines with resources(), while plainItem and rental wrap these steps for items whose table is one
// constant cell. No state passes from one item to the next, so an item can be changed alone as
// long as its number stays unique and its table sizes still fit its conditions.
constexpr int kGroup = 2;

using Cell = std::function<float(int a, int b, int c)>;

// Layout-1 tables of the sizes given, each cell from its function.
calc::TablesA tables(std::array<int, 3> first, const Cell& v1, std::array<int, 3> second = {1, 1, 1},
                     const Cell& v2 = {}, std::vector<float> list = {0.0f}) {
    // Indexes run from 1 up to and including the size, so v1 receives the same numbers that at()
    // is given. v1 must not be empty, since calling an empty std::function throws.
    calc::TablesA t;
    t.first.resize(first[0], first[1], first[2]);
    for (int a = 1; a <= first[0]; ++a)
        for (int b = 1; b <= first[1]; ++b)
            for (int c = 1; c <= first[2]; ++c) t.first.at(a, b, c) = v1(a, b, c);
    // The second table is sized even when no v2 is given; a caller that leaves it out gets 1 x 1 x
    // 1.
    t.second.resize(second[0], second[1], second[2]);
    // An empty v2 tests false and the fill is skipped. Item 8 relies on this: it passes {} here to
    // reach the list argument behind it.
    if (v2)
        for (int a = 1; a <= second[0]; ++a)
            for (int b = 1; b <= second[1]; ++b)
                for (int c = 1; c <= second[2]; ++c) t.second.at(a, b, c) = v2(a, b, c);
    // Callers that give a list put 0 at index 0 and start the values at 1, in step with the
    // tables: item 4's 40 sits at index 1.
    t.list = std::move(list);
    return t;
}

// A condition answered by a whole number (days, uses, sheets).
CondSpec count(const std::string& name) { return {name, {"数値を入力"}}; }
// The decimals are stored negated beside an empty option list, so 2 becomes -2. The cast is needed
// because the minus turns the int16_t into an int, which the braces would refuse to narrow.
CondSpec number(const std::string& name, int16_t decimals) { return {name, {}, static_cast<int16_t>(-decimals)}; }

// `n` resource lines named after the item, every one priced by `code`.
void resources(const std::string& folder, int item, const std::string& what, int n, int32_t code) {
    // Names are numbered from 1. n must not be negative, because the cast to std::size_t below
    // would turn it into a huge length.
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) lines.push_back(what + " " + std::to_string(i));
    writeResourceLines(folder, kGroup, item, "部材", lines);
    // Round brackets make n copies of the code, one for each line written above; braces would ask
    // for a list of two elements instead.
    writeResourceCodes(folder, kGroup, item, std::vector<int32_t>(static_cast<std::size_t>(n), code));
}

// An item without a formula: two option conditions and small tables.
void plainItem(const std::string& folder, int item, const std::string& title) {
    writeConditions(folder, kGroup, item, title,
                    {{"型式", {"II型", "III型", "IV型"}}, {"土質", {"砂質土", "粘性土"}}});
    writeTablesA(folder, kGroup, item, tables({1, 1, 1}, [](int, int, int) { return 1.0f; }));
    resources(folder, item, title, 7, 301);
}

// Items 3 and 13 share these types. The second dimension of item 3's table is 4 to match, so a
// type added here needs that size raised too.
const std::vector<std::string> kSheetTypes = {"II型", "III型", "IV型", "VL型"};
const std::vector<std::string> kSoils = {"砂質土", "粘性土", "礫質土"};

// A rental item's kinds.
void rental(const std::string& folder, int item, const std::string& title, std::vector<CondSpec> conditions,
            int lines) {
    writeConditions(folder, kGroup, item, title, std::move(conditions));
    // The table is one zero cell whatever the conditions, so rental items differ only in title,
    // conditions and number of lines.
    writeTablesA(folder, kGroup, item, tables({1, 1, 1}, [](int, int, int) { return 0.0f; }));
    resources(folder, item, title, lines, 301);
}

}  // namespace

void writeGroup2Items(const std::string& folder) {
    plainItem(folder, 1, "鋼矢板打込（バイブロハンマ）");
    plainItem(folder, 2, "鋼矢板引抜（バイブロハンマ）");

    writeConditions(folder, kGroup, 3, "鋼矢板打込（ディーゼルハンマ）",
                    {number("矢板長(m)", 1), {"型式", kSheetTypes}, {"土質", kSoils}});
    // Cell (1, 1, 1) is 70 - 10 = 60, the highest. A step in c takes off 10, in b 2 and in a 4, so
    // the last cell (3, 4, 3) is 70 - 30 - 6 - 8 = 26 and no cell reaches zero.
    writeTablesA(folder, kGroup, 3,
                 tables({3, 4, 3}, [](int a, int b, int c) { return static_cast<float>(70 - 10 * c - 2 * (b - 1) - 4 * (a - 1)); }));
    resources(folder, 3, "打込機械", 5, 301);

    writeConditions(folder, kGroup, 4, "鋼矢板圧入",
                    {{"工法", {"油圧圧入", "ウォータージェット併用", "硬質地盤"}},
                     {"土質", {"砂質土", "粘性土", "砂礫", "礫", "玉石", "岩", "硬岩"}},
                     {"型式", {"II型", "III型", "IV型"}},
                     {"N値", {"1-5", "6-10", "11-15", "16-20", "21-25", "26-30", "31-35", "36-40", "41-45", "46-50"}},
                     {"施工条件", {"標準", "1台", "2台", "3台", "4台", "5台"}},
                     {"作業", {"打込", "打込・引抜"}}});
    // The first table, the second table and the list hold different figures (55.5, 50 and 40 to
    // 44), so a looked-up value shows which of them it came from.
    writeTablesA(folder, kGroup, 4, tables({8, 4, 3}, [](int, int, int) { return 55.5f; }, {3, 10, 3},
                                           [](int, int, int) { return 50.0f; }, {0.0f, 40.0f, 42.0f, 44.0f}));
    resources(folder, 4, "圧入機械", 19, 301);

    plainItem(folder, 5, "鋼矢板打込（油圧ハンマ）");

    writeConditions(folder, kGroup, 6, "鋼矢板打込・引抜（バイブロハンマ）",
                    {{"作業", {"打込", "引抜"}},
                     {"機種", {"単独", "併用"}},
                     {"工法", {"陸上", "台船"}},
                     {"型式", {"II型", "III型", "IV型"}},
                     {"矢板長", {"6m以下", "7m", "8m", "9m", "10m", "11m", "12m", "13m", "14m"}},
                     {"N値", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17"}},
                     {"台数", {"1台", "2台", "3台", "4台", "5台", "6台"}},
                     {"継手", {"標準", "溶接"}}});
    // Nine rows and 17 columns equal the numbers of 矢板長 and N値 options, and the list has nine
    // values after its leading 0. A longer option list needs these grown with it.
    writeTablesA(folder, kGroup, 6, tables({8, 9, 17}, [](int, int, int) { return 40.0f; }, {8, 9, 17},
                                           [](int, int, int) { return 36.0f; }, {0.0f, 38, 38, 38, 38, 38, 38, 38, 38, 38}));
    resources(folder, 6, "機械", 25, 301);

    writeConditions(folder, kGroup, 7, "鋼矢板引抜（クレーン）",
                    {{"クレーン", {"25t", "35t", "50t"}}, {"矢板長", {"6m以下", "8m", "10m", "12m", "15m"}}});
    writeTablesA(folder, kGroup, 7, tables({1, 3, 5}, [](int, int, int) { return 30.0f; }));
    resources(folder, 7, "引抜機械", 5, 301);

    writeConditions(folder, kGroup, 8, "Ｈ形鋼打込（バイブロハンマ）",
                    {{"作業", {"打込", "引抜"}},
                     {"機種", {"単独", "併用"}},
                     {"工法", {"陸上", "台船"}},
                     {"杭長", {"6m", "7m", "8m", "9m", "10m", "11m", "12m", "13m", "14m", "15m"}},
                     {"土質", kSoils}});
    // The ten rows and the ten values after the list's leading 0 equal the ten 杭長 options.
    writeTablesA(folder, kGroup, 8, tables({3, 10, 3}, [](int, int, int) { return 25.0f; }, {1, 1, 1}, {},
                                           {0.0f, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24}));
    resources(folder, 8, "機械", 7, 301);

    writeConditions(folder, kGroup, 9, "軽量鋼矢板打込・引抜",
                    {{"作業", {"打込", "引抜"}},
                     {"機種", {"バックホウ", "クレーン"}},
                     number("矢板長(m)", 2),
                     number("総延長(m)", 2),
                     number("砂質土層厚(m)", 2),
                     number("砂質土N値", 2),
                     number("粘性土層厚(m)", 2),
                     number("粘性土N値", 2),
                     {"地下水", {"有り", "無し"}},
                     {"障害物", {"有り", "無し"}},
                     {"作業条件", {"不良", "普通", "良好"}},
                     {"施工箇所", {"狭い", "普通", "広い"}},
                     {"損料", {"供用日", "運転時間"}},
                     number("日当り作業時間(h)", 1)});
    // Every branch returns a float, which the lambda needs for its return type to be deduced; a
    // plain 1.2 would be a double and would not compile.
    writeTablesA(folder, kGroup, 9, tables({5, 2, 2}, [](int a, int b, int c) {
                     if (a == 1) return c == 1 ? 0.5f : 10.0f;
                     // This test must come before the plain a == 2 below, which takes what is
                     // left: cell (2, 1, 2) is 1.5 and cell (2, 2, 2) is 2.
                     if (a == 2 && b == 1) return c == 1 ? 0.2f : 1.5f;
                     if (a == 2) return c == 1 ? 0.1f : 2.0f;
                     // Here b decides and c is ignored; for a of 1 and 5 it is the other way
                     // round.
                     if (a == 3) return b == 1 ? 3.0f : 2.0f;
                     if (a == 4) return 1.2f;
                     // Only a = 5 gets this far, the last value the table is sized for.
                     return c == 1 ? 0.8f : 0.75f;
                 }));
    resources(folder, 9, "機械", 8, 301);

    plainItem(folder, 10, "鋼矢板切断");

    writeConditions(folder, kGroup, 11, "コンクリート矢板打込",
                    {{"工法", {"打込", "圧入"}},
                     {"型式", {"A型", "B型"}},
                     number("矢板長(m)", 2),
                     {"土質", kSoils},
                     {"補助", {"無し", "有り"}},
                     {"N値", {"10以下", "20以下", "30以下"}}});
    writeTablesA(folder, kGroup, 11, tables({4, 3, 9}, [](int, int, int) { return 45.0f; }, {2, 3, 3},
                                            [](int, int, int) { return 5.0f; }));
    resources(folder, 11, "機械", 7, 301);

    writeConditions(folder, kGroup, 12, "広幅鋼矢板打込（バイブロハンマ）",
                    {{"型式", {"IIw型", "IIIw型"}},
                     {"作業", {"打込", "引抜"}},
                     number("N値", 1),
                     number("矢板長(m)", 2),
                     {"施工", {"標準", "困難"}}});
    writeTablesA(folder, kGroup, 12, tables({4, 7, 4}, [](int, int, int) { return 35.0f; }));
    resources(folder, 12, "機械", 9, 301);

    // The last argument is the number of resource lines, 32 here. Days and uses go through count,
    // tonnage through number.
    rental(folder, 13, "鋼矢板賃料",
           {{"型式", kSheetTypes}, number("質量(t)", 2), count("賃料日数"), {"継手", {"標準", "溶接"}}, count("使用回数")},
           32);
    // The period is in months with one decimal; the other rentals take whole days.
    rental(folder, 14, "覆工板賃料",
           {{"規格", {"1m x 2m", "1m x 3m"}}, number("面積(m2)", 2), number("賃料月数", 1), count("使用回数")}, 12);
    rental(folder, 15, "Ｈ形鋼賃料",
           {{"規格", {"H-300", "H-350", "H-400"}}, number("質量(t)", 2), count("賃料日数"), {"加工", {"無し", "有り"}},
            count("使用回数")},
           21);
    rental(folder, 16, "敷鉄板賃料",
           {{"規格", {"22mm", "25mm"}}, count("枚数"), count("賃料日数"), count("使用回数")}, 10);
    rental(folder, 17, "軽量鋼矢板賃料",
           {number("質量(t)", 2), count("賃料日数"), {"継手", {"標準", "溶接"}}, count("使用回数")}, 6);
    rental(folder, 18, "鋼製マット賃料",
           {{"規格", {"1.5m x 5m", "2m x 6m"}}, number("面積(m2)", 2), count("賃料日数"), count("使用回数")}, 12);
    rental(folder, 19, "山留主部材賃料",
           {{"部材", {"腹起し", "切梁"}}, number("質量(t)", 2), count("賃料日数")}, 13);
    rental(folder, 20, "建込簡易土留材賃料",
           {number("パネル長(m)", 3), number("掘削幅(m)", 3), count("賃料日数"), count("使用回数"),
            {"転用", {"30日", "15日"}}},
           26);
}

}  // namespace sample
