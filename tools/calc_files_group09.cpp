// The sample area's group 9 (concrete placed by cable crane, collecting
// wells): every item's condition, table, resource-line and chosen-code
// files. Item 1's fixed cycle time is 1.5 minutes, so L 100, h1 20, h2 10 and
// 0.8 m3 a cycle give Q 9.76; item 2's progress of 1.2 and 0.7 m a day give
// 10 days for depths of 6.0 and 3.5 m.
#include <string>
#include <vector>

#include "tools/calc_files.h"

namespace sample {

namespace {

constexpr int kGroup = 9;

float f(double x) { return static_cast<float>(x); }

void item(const std::string& folder, int n, const std::string& title, const std::vector<CondSpec>& conditions,
          const calc::TablesA& t, const std::vector<std::string>& rows, const std::vector<int32_t>& codes) {
    writeConditions(folder, kGroup, n, title, conditions);
    writeTablesA(folder, kGroup, n, t);
    writeResourceLines(folder, kGroup, n, "使用単価", rows);
    writeResourceCodes(folder, kGroup, n, codes);
}

// Progress per day (m) by well class k (plane), layer (row) and soil kind
// (column): the first class as the base, each further class 10 % slower.
calc::TablesA wellTables() {
    calc::TablesA t;
    t.first.resize(3, 2, 3);
    const double base[2][3] = {{1.2, 1.0, 0.8}, {0.7, 0.6, 0.5}};
    for (int k = 1; k <= 3; ++k)
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 3; ++c) t.first.at(k, r, c) = f(base[r - 1][c - 1] * (1.0 - 0.1 * (k - 1)));
    t.second.resize(1, 1, 1);
    t.list.assign(1, 0.0f);
    return t;
}

const std::vector<std::string> kSoil = {"土砂", "軟岩", "硬岩"};

}  // namespace

void writeGroup9Items(const std::string& folder) {
    // Item 1: the crane line (box 1 − 1) × 8 + box 0; line 25 the operator.
    {
        calc::TablesA t;
        t.first.resize(1, 1, 1);
        t.second.resize(1, 1, 2);
        t.second.at(1, 1, 2) = f(1.5);
        t.list.assign(1, 0.0f);
        std::vector<std::string> rows;
        std::vector<int32_t> codes;
        for (int bucket = 1; bucket <= 3; ++bucket)
            for (int crane = 1; crane <= 8; ++crane) {
                rows.push_back("ｹｰﾌﾞﾙｸﾚｰﾝ運転 " + std::to_string(crane) + "型 ﾊﾞｹｯﾄ" + std::to_string(bucket));
                codes.push_back(crane <= 3 ? 304 : 0);
            }
        rows.push_back("運転手（特殊）");
        codes.push_back(105);
        item(folder, 1, "ｹｰﾌﾞﾙｸﾚｰﾝCON投入",
             {{"ｸﾚｰﾝ規格", {" 3t吊", " 6.5t吊", " 9t吊"}},
              {"ﾊﾞｹｯﾄ容量", {"0.6m3", "0.8m3", "1.0m3"}},
              {"水平距離 L", {}, -1},
              {"高さ h1", {}, -1},
              {"高さ h2", {}, -1}},
             t, rows, codes);
    }
    // Item 2: well class k, two layers.
    item(folder, 2, "ﾗｲﾅｰﾌﾟﾚｰﾄ土留工法",
         {{"集水井規格", {"φ3.5m", "φ4.0m", "φ5.0m"}},
          {"第1層深さ", {}, -1},
          {"第1層土質", kSoil},
          {"第2層深さ", {}, -1},
          {"第2層土質", kSoil}},
         wellTables(),
         {"土木一般世話役", "普通作業員", "特殊作業員", "とび工", "ﾊﾞｯｸﾎｳ", "ｸﾚｰﾝ 小", "ｸﾚｰﾝ 中", "ﾀﾞﾝﾌﾟ", "ｸﾚｰﾝ 大",
          "ﾀﾞﾝﾌﾟ 大"},
         {104, 101, 102, 109, 301, 304, 304, 303, 304, 303});
    // Item 3: one class, two layers.
    item(folder, 3, "集水井(ﾌﾟﾚｷｬｽﾄ土留壁)",
         {{"第1層深さ", {}, -1}, {"第1層土質", kSoil}, {"第2層深さ", {}, -1}, {"第2層土質", kSoil}}, wellTables(),
         {"土木一般世話役", "普通作業員", "特殊作業員", "とび工", "ｸﾚｰﾝ"}, {104, 101, 102, 109, 304});
}

}  // namespace sample
