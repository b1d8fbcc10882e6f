// The sample area's group 7 (market unit prices): every item's condition,
// table, resource-line and chosen-code files. The option lists are long
// enough for every window the form offers, the tables hold every cell the
// item's rules read (factors a little above 1), and every resource line has
// a basic unit price of the sample master.
#include <array>
#include <string>
#include <vector>

#include "tools/calc_files.h"

namespace sample {

namespace {

constexpr int kGroup = 7;

struct SampleItem {
    int item;
    const char* title;
    // Per condition its number of options; a negative number is a numeric
    // condition with that many decimals.
    std::vector<int> options;
    std::array<int, 3> first, second;  // table sizes
    int lines;                         // resource lines
};

// Titles of the first conditions of the two items the screenshots show.
const std::vector<std::string> kRebarNames = {"施工区分", "鉄筋径", "加算区分", "太径鉄筋", "ガス圧接",
                                              "場所打杭", "差筋", "構造物", "規格", "単位"};
const std::vector<std::string> kLaneNames = {"施工区分", "線種", "区分", "線幅", "夜間", "規制",
                                             "材料", "種別", "規格", "溶融", "割増"};

const std::vector<SampleItem>& items() {
    static const std::vector<SampleItem> samples = {
        {1, "鉄筋工", {2, 6, 4, 2, 2, 2, 2, 4, 13, 2}, {2, 7, 1}, {1, 1, 5}, 15},
        {2, "区画線工", {2, 2, 6, 30, 2, 2, 2, 2, 20, 2, 2}, {1, 36, 4}, {1, 5, 2}, 252},
        {3, "区画線工　材料", {17, 2, 20, 2, 2, 2}, {1, 36, 4}, {1, 1, 2}, 40},
        {4, "防護柵撤去工", {2, 2, 2, 2}, {4, 2, 1}, {1, 1, 1}, 2},
        {5, "インターロッキングブロック工", {6, 2, 4, 2, 2, 2}, {2, 4, 2}, {1, 1, 1}, 12},
        {6, "防護柵設置工（土中建込）", {2, 2, 18, 4, 2, 2, 2, 2}, {2, 4, 2}, {1, 1, 1}, 30},
        {7, "防護柵設置工（コンクリート建込）", {2, 2, 18, 3, 2, 2, 2, 2}, {2, 4, 2}, {1, 1, 1}, 30},
        {8, "鉄筋挿入工（ロックボルト）", {3, 3, 2, 2}, {1, 5, 3}, {1, 1, 1}, 3},
        {9, "ガードレール設置工", {2, 5, 2, 2, 2}, {2, 3, 2}, {1, 1, 1}, 5},
        {10, "ガードパイプ設置工", {5, 18, 7, 2, 2, 2, 2}, {1, 7, 5}, {1, 1, 1}, 30},
        {11, "法面工", {11, 23, 10, 2, 2, 2}, {2, 4, 11}, {1, 1, 1}, 30},
        {12, "植生工", {18, 63, 21, 2, 2, 4, 3, 2, 2}, {1, 18, 18}, {1, 1, 1}, 63},
        {13, "橋梁塗装工", {2, 11, 57, 3, 2, 2, 2, 2, 2, 2}, {1, 6, 7}, {1, 1, 1}, 342},
        {14, "橋梁伸縮継手装置設置工", {6, 2, 2}, {2, 2, 2}, {1, 1, 1}, 6},
        {15, "構造物とりこわし工", {3, 4, 3, 4}, {1, 1, 4}, {1, 1, 1}, 36},
        {16, "薄層カラー舗装工", {3, 23, 4, 2, 2, 2, 2, 2, 2, 2}, {2, 7, 3}, {1, 1, 1}, 23},
        {17, "道路標識設置工", {9, 2, 40, 8, 2, 2, 2, 2, 2}, {2, 8, 9}, {1, 1, 1}, 40},
        {18, "道路標識撤去工", {7, 14, 8, 2, 2}, {2, 8, 7}, {1, 1, 1}, 14},
        {19, "高視認性区画線工", {2, 2, 4, 15, 2, 2, 22, 2}, {15, 4, 4}, {1, 2, 2}, 177},
        {20, "高視認性区画線工　材料", {3, 20, 8, 2, 2}, {16, 4, 4}, {1, 1, 1}, 30},
        {21, "ガス圧接工", {4, 2, 2, 4}, {1, 4, 1}, {1, 1, 1}, 4},
        {22, "橋梁伸縮継手装置設置工（埋設型）", {7, 2, 2, -3}, {2, 2, 2}, {1, 1, 1}, 10},
        {23, "市場単価", {14, 70, 3, 2, 2, 2}, {2, 4, 5}, {1, 1, 1}, 125},
        {24, "溝切工", {2, 2, 2}, {1, 2, 1}, {1, 1, 1}, 2},
        {25, "排水性舗装工", {3, 10, 12, 2, 2, 2}, {1, 6, 5}, {1, 1, 1}, 10},
        {26, "コンクリートブロック積工", {3, 3, 2, 2}, {1, 2, 1}, {1, 1, 1}, 9},
        {27, "橋梁用防護柵設置工", {7, 8, 2, 2}, {1, 5, 2}, {1, 1, 1}, 7},
        {28, "道路付属物撤去工", {2, 3, 2, 2, 2}, {1, 3, 1}, {1, 1, 1}, 6},
        {29, "排水構造物工", {2, 4, 21, 4, 2, 2, 2, 2, 3}, {1, 7, 3}, {1, 1, 1}, 60},
        {30, "横断・転落防止柵工", {2, 15, 5, 2, 2, 4}, {1, 12, 6}, {1, 1, 1}, 15},
        {31, "橋面防水工", {3, 2, 2, 2}, {1, 4, 3}, {1, 1, 1}, 3},
        {32, "落石防護柵工", {23, 2, 2, 2, 2, 2, 2, 2}, {1, 8, 5}, {1, 1, 1}, 23},
        {33, "落石防止網工", {3, 18, 2, 2, 2, 5, 2}, {1, 9, 3}, {1, 1, 1}, 18},
        {34, "横断側溝・集水桝工", {8, 2, 2, 2, 3, 2, 2}, {1, 5, 3}, {1, 1, 1}, 8},
        {35, "組立マンホール工", {3, 2, 2, 2}, {1, 3, 1}, {1, 1, 1}, 3},
        {36, "小型塩ビマンホール工", {3, 2, 2, 2}, {1, 3, 1}, {1, 1, 1}, 3},
        {37, "コンクリート表面処理工", {3, 2, 2, 2, 2}, {1, 5, 2}, {1, 1, 1}, 1},
        {38, "硬質塩化ビニル管布設工", {3, 2, 2, 2}, {1, 3, 1}, {1, 1, 1}, 3},
        {39, "リブ付硬質塩化ビニル管布設工", {3, 2, 2, 2}, {1, 3, 1}, {1, 1, 1}, 3},
        {40, "砂基礎工", {3, 2, 2, 2}, {1, 3, 3}, {1, 1, 1}, 3},
        {41, "砕石基礎工", {3, 2, 2, 2}, {1, 3, 3}, {1, 1, 1}, 3},
    };
    return samples;
}

// A table whose cells run from 1.00 to 1.09 by their place, so that a
// factor read from the wrong cell shows.
calc::Table3 table(const std::array<int, 3>& n) {
    calc::Table3 t;
    t.resize(n[0], n[1], n[2]);
    for (int a = 1; a <= n[0]; ++a)
        for (int b = 1; b <= n[1]; ++b)
            for (int c = 1; c <= n[2]; ++c) t.at(a, b, c) = 1.0f + static_cast<float>((a + b + c) % 10) / 100;
    return t;
}

// Parts of the sample master the resource lines are assigned, in turn.
constexpr int32_t kParts[] = {108, 221, 222, 101, 102, 109, 201, 211, 212, 231, 241, 303};

}  // namespace

std::vector<std::string> Group7ItemNames() {
    std::vector<std::string> names;
    for (const SampleItem& s : items()) names.push_back(s.title);
    return names;
}

void writeGroup7Items(const std::string& folder) {
    for (const SampleItem& s : items()) {
        std::vector<CondSpec> conditions;
        for (std::size_t k = 0; k < s.options.size(); ++k) {
            CondSpec c;
            const std::vector<std::string>* names = s.item == 1 ? &kRebarNames : s.item == 2 ? &kLaneNames : nullptr;
            c.name = names && k < names->size() ? (*names)[k] : "条件" + std::to_string(k + 1);
            if (s.options[k] < 0) {
                c.numeric = static_cast<int16_t>(s.options[k]);
            } else {
                // Item 1's name takes its 規格 without the option's last six
                // characters, which its options therefore carry.
                const std::string tail = s.item == 1 && k == 8 ? "　材料費別途" : "";
                for (int j = 1; j <= s.options[k]; ++j) c.options.push_back("区分" + std::to_string(j) + tail);
            }
            conditions.push_back(std::move(c));
        }
        writeConditions(folder, kGroup, s.item, s.title, conditions);
        calc::TablesA t;
        t.first = table(s.first);
        t.second = table(s.second);
        t.list = {0.0f};
        writeTablesA(folder, kGroup, s.item, t);
        std::vector<std::string> lineNames;
        std::vector<int32_t> codes;
        for (int l = 1; l <= s.lines; ++l) {
            lineNames.push_back("部材" + std::to_string(l));
            codes.push_back(kParts[static_cast<std::size_t>(l - 1) % std::size(kParts)]);
        }
        writeResourceLines(folder, kGroup, s.item, s.title, lineNames);
        writeResourceCodes(folder, kGroup, s.item, codes);
    }
}

}  // namespace sample
