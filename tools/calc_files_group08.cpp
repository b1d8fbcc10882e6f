// The sample area's group 8 (pile foundations): every item's condition,
// table, resource-line and chosen-code files, with small tables whose
// figures give round results (item 1: α 1.1, β 1.2 and Ta 0.5 give Td
// 0.66; item 4: two 5 m layers give Dc 3.5).
#include <array>
#include <string>
#include <vector>

#include "tools/calc_files.h"

namespace sample {

namespace {

constexpr int kGroup = 8;

std::vector<std::string> numbered(int n, const std::string& prefix, const std::string& suffix = {}) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back(prefix + std::to_string(i) + suffix);
    return v;
}

// A whole-number condition: one empty option text, so its count is 0 (no
// decimals).
const std::vector<std::string> kWhole = {""};

// Tables of the given sizes, every cell from `value(kind, table, row, column)`
// (kind 1 the first table, 2 the second, 3 the list).
template <typename F>
calc::TablesA tables(std::array<int, 3> first, std::array<int, 3> second, int list, F value) {
    calc::TablesA t;
    t.first.resize(first[0], first[1], first[2]);
    for (int p = 1; p <= first[0]; ++p)
        for (int r = 1; r <= first[1]; ++r)
            for (int c = 1; c <= first[2]; ++c) t.first.at(p, r, c) = value(1, p, r, c);
    t.second.resize(second[0], second[1], second[2]);
    for (int p = 1; p <= second[0]; ++p)
        for (int r = 1; r <= second[1]; ++r)
            for (int c = 1; c <= second[2]; ++c) t.second.at(p, r, c) = value(2, p, r, c);
    t.list.assign(static_cast<std::size_t>(list + 1), 0.0f);
    for (int k = 1; k <= list; ++k) t.list[static_cast<std::size_t>(k)] = value(3, 1, 1, k);
    return t;
}

float f(double x) { return static_cast<float>(x); }

// Parts of the sample master the resource lines are priced with, in turn.
constexpr int32_t kParts[] = {101, 102, 108, 109, 201, 211, 212, 221, 222, 231, 241, 303};
// The rows choose lines up to this one (by their classes), so every item
// offers as many, each with a part of the master.
constexpr std::size_t kLines = 40;

void item(const std::string& folder, int n, const std::string& title, const std::vector<CondSpec>& conditions,
          const calc::TablesA& t, std::vector<std::string> rows, std::vector<int32_t> codes) {
    writeConditions(folder, kGroup, n, title, conditions);
    writeTablesA(folder, kGroup, n, t);
    while (rows.size() < kLines) rows.push_back("部材" + std::to_string(rows.size() + 1));
    codes.resize(kLines, 0);
    for (std::size_t k = 0; k < codes.size(); ++k)
        if (codes[k] == 0) codes[k] = kParts[k % std::size(kParts)];
    writeResourceLines(folder, kGroup, n, "使用単価", rows);
    writeResourceCodes(folder, kGroup, n, codes);
}

const std::vector<std::string> kCrew = {"土木一般世話役", "とび工", "特殊作業員", "普通作業員"};

}  // namespace

void writeGroup8Items(const std::string& folder) {
    // Item 1: α by soil (row 1), β by plate (row 2), Ta by diameter (rows
    // 3 to 5) and length (columns).
    item(folder, 1, "回転杭工",
         {{"土質", {"砂質土", "粘性土", "礫質土"}},
          {"板厚", {"9mm", "12mm", "16mm"}},
          {"杭径区分", {"φ800以下", "φ1000以下", "φ1200以下"}},
          {"杭長区分", {"10m以下", "20m以下", "30m以下", "40m以下", "50m以下"}},
          {"施工場所", {"陸上", "水上"}},
          {"溶接", {"有り", "無し"}},
          {"杭径", kWhole}},
         tables({1, 5, 5}, {1, 1, 1}, 0,
                [](int t, int, int r, int c) {
                    if (t != 1) return 0.0f;
                    if (r == 1) return f(1.0 + 0.1 * (c - 1));
                    if (r == 2) return f(1.0 + 0.2 * (c - 1));
                    return f(0.5 + 0.1 * (r - 3) + 0.1 * (c - 1));
                }),
         {"杭打機運転", "クローラクレーン運転", "溶接工"}, {0, 0, 0});

    // Item 2: α (table 1), β of the two kinds (tables 2 and 3), Ta (table 4).
    item(folder, 2, "ﾊﾟｲﾙﾊﾝﾏ工",
         {{"作業区分", {"鋼管杭", "H形鋼杭"}},
          {"ハンマ", {"油圧ハンマ", "ディーゼルハンマ"}},
          {"板厚", {"9mm", "12mm", "16mm"}},
          {"杭長", {}, -1},
          {"杭径", kWhole},
          {"長さ補正", {"する", "しない"}},
          {"施工場所", {"陸上", "水上"}},
          {"継手", {"有り", "無し"}},
          {"打止め管理", {"有り", "無し"}},
          {"日当り作業時間", {}, -1}},
         tables({4, 4, 3}, {1, 1, 1}, 0,
                [](int t, int p, int r, int c) {
                    if (t != 1) return 0.0f;
                    switch (p) {
                        case 1: return f(1.0 + 0.1 * (c - 1));
                        case 2: return f(1.5 + 0.5 * (r - 1) + 0.5 * (c - 1));
                        case 3: return f(4.5 + 0.5 * (r - 1) + 0.5 * (c - 1));
                        default: return f(1.0 + 0.1 * r);
                    }
                }),
         {"杭打機運転", "クローラクレーン運転"}, {0, 0});

    // Item 3: sixteen conditions; T2 to T4 from eleven small tables, the
    // layer times per metre in the list.
    item(folder, 3, "ﾀﾞｳﾝｻﾞﾎｰﾙﾊﾝﾏ工",
         {{"施工区分", {"区分1", "区分2", "区分3"}},
          {"工法", {"単独", "併用", "中掘"}},
          {"杭径", kWhole},
          {"土質1の層厚", {}, -2},
          {"土質2の層厚", {}, -2},
          {"土質3の層厚", {}, -2},
          {"土質4の層厚", {}, -2},
          {"削孔径", {"標準", "拡大", "特殊"}},
          {"付加作業", {"有り", "無し"}},
          {"付加区分", {"区分A", "区分B"}},
          {"付加列", numbered(4, "列")},
          {"付加行", numbered(3, "行")},
          {"付加種別", numbered(4, "種別")},
          {"付加係数", numbered(4, "係数")},
          {"予備1", {"有り", "無し"}},
          {"予備2", {"有り", "無し"}}},
         tables({11, 3, 4}, {1, 1, 1}, 5,
                [](int t, int p, int r, int c) {
                    if (t == 3) return f(0.1 * c);
                    if (t != 1) return 0.0f;
                    return f(0.1 * p + 0.01 * r + 0.001 * c);
                }),
         {"杭打機運転", "空気圧縮機運転", "普通作業員"}, {0, 0, 0});

    // Item 4: the days per metre of four layers, the days of the length
    // class and the quantity of row 11.
    item(folder, 4, "全回転式ｵｰﾙｹｰｼﾝﾝｸﾞ基礎工",
         {{"杭径", {"φ1000", "φ1500", "φ2000"}},
          {"施工場所", {"陸上", "水上"}},
          {"土質1の層厚", {}, -2},
          {"土質2の層厚", {}, -2},
          {"土質3の層厚", {}, -2},
          {"土質4の層厚", {}, -2}},
         tables({3, 1, 6}, {1, 1, 1}, 0,
                [](int t, int p, int, int c) {
                    if (t != 1) return 0.0f;
                    if (p == 1) return f(0.1 * c);
                    if (p == 2) return f(2.0 + 0.5 * (c - 1));
                    return 1.0f;
                }),
         kCrew, {0, 0, 0, 0});

    // Item 5: days per pile by length and diameter class; the factors of
    // the two variants.
    item(folder, 5, "場所打杭工",
         {{"工法区分", {"標準", "岩盤"}},
          {"杭径", kWhole},
          {"ｺﾝｸﾘｰﾄ打設長", {}, -1},
          {"掘削長", {}, -1},
          {"杭本数", kWhole}},
         tables({1, 7, 4}, {3, 2, 2}, 0,
                [](int t, int p, int r, int c) {
                    if (t == 1) return f(0.5 + 0.1 * (r - 1) + 0.2 * (c - 1));
                    if (p == 1) return f(1.0 + 0.2 * (r - 1) + 0.1 * (c - 1));
                    if (p == 2) return f(1.0 + 0.05 * (c - 1));
                    return r == 1 ? 0.8f : f(0.6 + 0.1 * (c - 1));
                }),
         {"掘削機運転", "クローラクレーン運転", "クローラクレーン運転", "圧入引抜機運転", "バックホウ運転", "普通作業員",
          "生コンクリート"},
         {0, 0, 0, 0, 0, 0, 0});

    // Item 6: days by length and diameter class, α of the soil layers.
    item(folder, 6, "場所打杭工",
         {{"杭径", kWhole},
          {"杭長", {}, -1},
          {"土質1の層厚", {}, -1},
          {"土質2の層厚", {}, -1},
          {"土質3の層厚", {}, -1},
          {"土質4の層厚", {}, -1},
          {"作業条件", numbered(6, "条件")}},
         tables({1, 6, 2}, {1, 2, 2}, 0,
                [](int t, int, int r, int c) {
                    if (t == 1) return f(1.0 + 0.2 * (r - 1) + 0.5 * (c - 1));
                    return f(1.0 + 0.2 * (c - 1) - 0.1 * (r - 1));
                }),
         {"アースオーガ運転", "クローラクレーン運転", "普通作業員", "生コンクリート"}, {0, 0, 0, 0});

    // Item 7: four tables of days per pile, a second factor and a list.
    item(folder, 7, "ｺﾝｸﾘｰﾄ杭打工(中掘工)",
         {{"杭種", {"PHC杭", "SC杭"}},
          {"先端処理", {"セメントミルク", "拡大根固め"}},
          {"杭長区分", numbered(3, "区分")},
          {"施工条件", numbered(3, "条件")},
          {"杭径", {"φ500", "φ600", "φ700"}},
          {"土質", {"砂質土", "粘性土", "礫質土"}}},
         tables({4, 3, 3}, {1, 3, 3}, 3,
                [](int t, int p, int r, int c) {
                    if (t == 3) return f(10.0 + 2.0 * (c - 1));
                    if (t == 2) return f(1.0 + 0.1 * (c - 1));
                    return f(0.2 + 0.1 * p + 0.01 * r + 0.01 * c);
                }),
         {"杭打機運転", "クローラクレーン運転"}, {0, 0});

    // Item 8: days per metre by table, diameter class and depth class.
    item(folder, 8, "深礎工 掘削土留",
         {{"土留区分", numbered(4, "区分")},
          {"掘削径", {}, -2},
          {"掘削深", {}, -2},
          {"土砂の層厚", {}, -2},
          {"岩盤の層厚", {}, -2}},
         tables({3, 10, 8}, {1, 1, 1}, 0,
                [](int t, int p, int r, int c) {
                    if (t != 1) return 0.0f;
                    return f(0.5 + 0.1 * (p - 1) + 0.05 * (r - 1) + 0.02 * (c - 1));
                }),
         kCrew, {0, 0, 0, 0});

    // Item 9 computes from its answers alone.
    item(folder, 9, "場所打杭工 (大口径ﾎﾞｰﾘﾝｸﾞﾏｼﾝ工)",
         {{"削孔径", kWhole},
          {"設計杭径", kWhole},
          {"土質1の層厚", {}, -1},
          {"土質2の層厚", {}, -1},
          {"土質3の層厚", {}, -1},
          {"土質4の層厚", {}, -1},
          {"土質5の層厚", {}, -1},
          {"施工場所", {"陸上", "水上"}},
          {"削孔長", {}, -1},
          {"機種", numbered(7, "機種")},
          {"注入区分", {"モルタル", "モルタル・コンクリート"}},
          {"注入長", {}, -1},
          {"継ぎ回数", kWhole},
          {"継ぎ区分", numbered(4, "区分")}},
         tables({1, 1, 1}, {1, 1, 1}, 0, [](int, int, int, int) { return 0.0f; }),
         {"ボーリングマシン運転", "モルタル", "生コンクリート", "ビット損耗費"}, {0, 0, 0, 0});

    // Item 10: speeds by diameter (tables 1 to 3), joint factors (table 4),
    // joint times, Q2 factors and T (table 5); the upper Q2 factors in the
    // second table.
    item(folder, 10, "鋼管ｿｲﾙｾﾒﾝﾄ杭",
         {{"ｿｲﾙｾﾒﾝﾄ柱径", {"φ900", "φ1000", "φ1100", "φ1200"}},
          {"鋼管径", {"φ700", "φ800", "φ900", "φ1000"}},
          {"L1の土質", numbered(4, "土質")},
          {"L2の土質", numbered(4, "土質")},
          {"L3の土質", numbered(4, "土質")},
          {"L1", {}, -2},
          {"L2", {}, -2},
          {"杭長", {}, -2},
          {"セメント量", {"300kg", "350kg", "400kg"}},
          {"継手数", kWhole},
          {"継手1", numbered(4, "継手")},
          {"継手2", numbered(4, "継手")},
          {"継手3", numbered(4, "継手")},
          {"継手4", numbered(4, "継手")}},
         tables({5, 4, 4}, {5, 2, 4}, 0,
                [](int t, int p, int r, int c) {
                    if (t == 2) return p == 5 && r == 2 ? f(1.0 + 0.1 * c) : 0.0f;
                    if (p <= 3) return f(1.0 + 0.5 * (c - 1) + 0.1 * (r - 1));
                    if (p == 4) return f(1.0 + 0.1 * (r - 1));
                    if (r == 1) return f(10.0 * c);
                    if (r == 2) return f(1.0 + 0.1 * c);
                    return r == 3 && c <= 2 ? f(4.5 + 0.5 * (c - 1)) : 0.0f;
                }),
         {"杭打機運転", "クローラクレーン運転", "セメント", "溶接工"}, {0, 0, 0, 0});
}

}  // namespace sample
