// The sample area's group 3 (blocks, drains, culverts, transport): every
// item's condition, table, resource-line and chosen-code files, with small
// tables whose figures give round results (item 1: eight 2.5 t blocks on
// the 20 t vehicle, T1 1.5 and T2 20 give QT 15).
#include <array>
#include <string>
#include <vector>

#include "tools/calc_files.h"

namespace sample {

namespace {

// Builds the files of items 1 to 11 of one group from literal conditions, generated tables and a
// few resource names. writeGroup3Items prepares these for an item and hands them to item(), which
// writes conditions and tables, extends the names to a fixed number of lines and gives each line a
// code. Table cells come from a small function called with the table number and the cell's
// indexes, so an item's figures can be worked out by hand. The items share constants but no
// changing state.
constexpr int kGroup = 3;

// Numbers from 1 to n without leading zeros between prefix and suffix; n = 0 gives an empty list.
std::vector<std::string> numbered(int n, const std::string& prefix, const std::string& suffix = {}) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back(prefix + std::to_string(i) + suffix);
    return v;
}

// Option 1 is 有り and option 2 is 無し, whatever the name suggests. Swapping them would change the
// meaning of the answers in every item that uses the list.
const std::vector<std::string> kWithout = {"有り", "無し"};

// Tables of the given sizes, every cell from `value`.
template <typename F>
calc::TablesA tables(std::array<int, 3> first, std::array<int, 3> second, int list, F value) {
    // The value function gets 1 for the first table, 2 for the second and 3 for the list, followed
    // by page, row and column.
    calc::TablesA t;
    t.first.resize(first[0], first[1], first[2]);
    for (int p = 1; p <= first[0]; ++p)
        for (int r = 1; r <= first[1]; ++r)
            for (int c = 1; c <= first[2]; ++c) t.first.at(p, r, c) = value(1, p, r, c);
    t.second.resize(second[0], second[1], second[2]);
    for (int p = 1; p <= second[0]; ++p)
        for (int r = 1; r <= second[1]; ++r)
            for (int c = 1; c <= second[2]; ++c) t.second.at(p, r, c) = value(2, p, r, c);
    // One entry more than asked for: index 0 stays 0 and the values start at 1. With list = 0 only
    // that entry exists and the function is not called for the list.
    t.list.assign(static_cast<std::size_t>(list + 1), 0.0f);
    for (int k = 1; k <= list; ++k) t.list[static_cast<std::size_t>(k)] = value(3, 1, 1, k);
    return t;
}

// Parts of the sample master the resource lines are priced with, in turn.
constexpr int32_t kParts[] = {101, 102, 108, 109, 201, 211, 212, 221, 222, 231, 241, 303};
// The rows choose lines up to this one (by their classes), so every item
// offers as many, each with a part of the master.
constexpr std::size_t kLines = 40;

// The rows are taken by value because they are padded here. A caller may give at most kLines of
// them, since the codes are always kLines long and a longer list would leave lines without a code.
// An added name carries its own position: after one given row comes 部材2, and the last is 部材40.
void item(const std::string& folder, int n, const std::string& title, const std::vector<CondSpec>& conditions,
          const calc::TablesA& t, std::vector<std::string> rows) {
    writeConditions(folder, kGroup, n, title, conditions);
    writeTablesA(folder, kGroup, n, t);
    while (rows.size() < kLines) rows.push_back("部材" + std::to_string(rows.size() + 1));
    std::vector<int32_t> codes;
    for (std::size_t k = 0; k < kLines; ++k) codes.push_back(kParts[k % std::size(kParts)]);
    writeResourceLines(folder, kGroup, n, "使用単価", rows);
    writeResourceCodes(folder, kGroup, n, codes);
}

}  // namespace

void writeGroup3Items(const std::string& folder) {
    // The first table runs from 1.5 at row 1, column 1 to 1.5 + 2 + 0.25 = 3.75 at row 5, column
    // 2. In the second, a T2 of 20 is column 4.
    item(folder, 1, "ブロック運般",
         {{"ブロック実重量(t)", {}, -1},
          {"車種", {"11t積", "15t積", "20t積", "25t積", "28t積", "32t積"}},
          {"積込機械", {"ラフテレーンクレーン", "クローラクレーン"}},
          {"運搬距離(km)", {}, -1}},
         // T1 by weight class and loader; T2 of distance class k is 16 + k.
         tables({1, 5, 2}, {1, 1, 22}, 0,
                [](int t, int, int r, int c) { return t == 1 ? 1.5f + 0.5f * static_cast<float>(r - 1) + 0.25f * static_cast<float>(c - 1) : 16.0f + static_cast<float>(c); }),
         {"トレーラ運転"});
    item(folder, 2, "袋詰式ｻﾝﾄﾞﾄﾞﾚｰﾝ工",
         {{"打設長(m)", {}, -1}, {"杭径(m)", {}, -2}, {"施工時間", {}, -1}},
         tables({1, 1, 1}, {1, 1, 1}, 0, [](int, int, int, int) { return 1.0f; }),
         numbered(11, "資材・労務 "));
    // Row 2, column 3 is 0.2 + 0.6 = 0.8 in the first table and 1.3 in the second; entry 3 of the
    // list is 1.5. The sum is made in double and cast once at the end.
    item(folder, 3, "消波根固めﾌﾞﾛｯｸ製作",
         {{"ブロック実重量(t)", {}, -1},
          {"型枠面積", {}, -3},
          {"コンクリート量", {}, -3},
          {"入力桁数", {"小数3桁", "小数2桁"}}},
         // Crew and crane quantities per 10 m2 (first table) and 10 m3
         // (second table) by weight class, the extra of the third.
         tables({1, 4, 5}, {1, 4, 5}, 5,
                [](int t, int, int r, int c) { return static_cast<float>(t == 3 ? 0.5 * c : 0.1 * r + 0.2 * c + (t == 2 ? 0.5 : 0)); }),
         {"一般世話役", "特殊作業員", "普通作業員", "コンクリート", "ラフテレーンクレーン賃料", "クローラクレーン賃料",
          "型枠", "諸雑費"});

    const std::vector<std::string> walls = {"重力式 H=1m", "重力式 H=2m", "もたれ式", "逆T型 H=2m",
                                            "逆T型 H=3m", "L型 H=2m",    "L型 H=3m"};
    // Conditions are numbered by their place in this list: three here, five from the loop, then
    // two more, ten in all. Inserting one shifts those after it.
    std::vector<CondSpec> wall = {{"擁壁形式", walls}, {"基礎", {"直接基礎", "杭基礎"}}, {"水抜き", kWithout}};
    for (const char* name : {"足場", "養生", "目地", "止水板", "吸出防止"}) wall.push_back({name, kWithout});
    wall.push_back({"均しコンクリート", kWithout});
    wall.push_back({"基礎砕石", kWithout});
    // Seven rows equal the seven wall forms. Cells are the sum of their indexes, from 3 to 16, so
    // swapping row and column gives the same figure and such a mix-up would not show.
    item(folder, 4, "擁壁工", wall,
         tables({2, 7, 7}, {2, 7, 7}, 0, [](int, int p, int r, int c) { return static_cast<float>(p + r + c); }),
         numbered(13, "擁壁 資材・労務 "));
    item(folder, 5, "凾渠工",
         {{"内空断面", {"1.0x1.0", "1.5x1.5", "2.0x2.0"}},
          {"基礎", {"直接基礎", "杭基礎"}},
          {"足場", kWithout},
          {"養生", kWithout},
          {"目地", kWithout},
          {"均しコンクリート", kWithout},
          {"基礎砕石", kWithout}},
         tables({2, 5, 3}, {2, 5, 3}, 0, [](int, int p, int r, int c) { return static_cast<float>(p + r + c); }),
         numbered(11, "凾渠 資材・労務 "));
    // Condition 1 lists the placing options of every structure in turn.
    std::vector<std::string> placing;
    // These 26 options must agree with the 26 columns of both tables of item 6.
    for (int i = 1; i <= 26; ++i) placing.push_back("打設区分" + std::to_string(i));
    item(folder, 6, "ｺﾝｸﾘｰﾄ打設量",
         {{"構造物", numbered(11, "構造物")},
          {"打設区分", placing},
          {"養生", kWithout},
          {"足場", kWithout},
          {"打設方法", {"ポンプ車", "人力"}},
          {"基礎砕石", kWithout}},
         tables({2, 4, 26}, {2, 3, 26}, 0, [](int, int p, int r, int c) { return static_cast<float>(p + r + c); }),
         numbered(10, "打設 資材・労務 "));
    item(folder, 7, "現場発生品及び支給品運般",
         {{"車種", {"2t車", "4t車", "その他"}}, {"運搬距離(km)", {}, -1}, {"重量(t)", {}, -1}},
         tables({1, 1, 1}, {1, 1, 1}, 0, [](int, int, int, int) { return 1.0f; }), {"普通作業員", "トラック運転"});
    std::vector<std::string> machines = numbered(8, "機械 第1種 ");
    // The second kind follows the first, so its four machines are options 9 to 12.
    for (const auto& m : numbered(4, "機械 第2種 ")) machines.push_back(m);
    // The distance suffix begins with a zero, so the numbers 1 to 20 become 10km to 200km.
    item(folder, 8, "建設機械運搬費",
         {{"機械", machines},
          {"運搬距離", numbered(20, "", "0km")},
          {"往復", {"1", "2", "3", "4"}},
          {"分解組立", {"不要", "必要"}},
          {"特大品", {"該当しない", "該当する"}},
          {"悪路", {"該当しない", "該当する"}},
          {"冬季", {"該当しない", "該当する"}},
          {"運搬方法", {"トレーラ 往復", "トレーラ 片道"}},
          {"運搬日数", {"計上しない", "計上する"}}},
         tables({1, 1, 1}, {1, 1, 1}, 0, [](int, int, int, int) { return 1.0f; }),
         {"トレーラ運搬", "トレーラ運搬 第2種", "分解組立", "特大品割増", "悪路割増", "冬季割増", "運搬日数"});
    // Row 1 of the first table holds the column number, 1 to 4, and row 2 a tenth of it, 0.1 to
    // 0.4. The four columns equal the four かご形式 options.
    item(folder, 9, "かごマット(多段積型)工",
         {{"かご形式", {"スロープ型", "多段型", "平張型", "鋼製型"}},
          {"吸出防止材", {"有り", "無し"}},
          {"設置箇所", {"陸上", "水中"}},
          {"上段段数", numbered(20, "", "段")},
          {"根固段数", numbered(20, "", "段")},
          {"中詰材量(m3)", {}, -1},
          {"吸出防止材面積(m2)", {}, -1}},
         tables({1, 2, 4}, {1, 1, 1}, 0,
                [](int t, int, int r, int c) { return t == 1 && r == 2 ? 0.1f * static_cast<float>(c) : static_cast<float>(c); }),
         numbered(9, "かごマット 資材・労務 "));
    // Items 10 and 11 share these sizes and both tables have three pages, so a new size needs both
    // enlarged.
    const std::vector<std::string> sizes = {"1500x1500", "2000x2000", "2500x2500"};
    item(folder, 10, "大型ﾌﾟﾚｷｬｽﾄﾎﾞｯｸｽｶﾙﾊﾞｰﾄ", {{"内空断面", sizes}, {"製品長", {"1.0m", "1.5m", "2.0m", "2.5m"}}},
         tables({3, 6, 4}, {1, 1, 1}, 0, [](int, int p, int r, int c) { return static_cast<float>(p + r + c); }),
         numbered(6, "ボックスカルバート 資材・労務 "));
    // The cells run from 30 + 5 + 5 = 40 to 30 + 15 + 20 = 65. The row is ignored because there is
    // just one.
    item(folder, 11, "大型ﾌﾟﾚｷｬｽﾄﾎﾞｯｸｽｶﾙﾊﾞｰﾄ据付",
         {{"内空断面", sizes}, {"製品長", {"1.0m", "1.5m", "2.0m", "2.5m"}}, {"据付機械", {"ラフテレーンクレーン", "クローラクレーン"}}},
         tables({3, 1, 4}, {1, 1, 1}, 0, [](int, int p, int, int c) { return static_cast<float>(30 + 5 * p + 5 * c); }),
         {"据付"});
}

}  // namespace sample
