// The sample area's group 16: monorail erection and removal (item 1),
// monorail transport (2), cable-crane transport (3) and collecting (5);
// item 4 is a reserved entry of the menu without files.
// A whole-number condition is written as one with a single empty option
// text (option count 0).
#include <string>
#include <vector>

#include "tools/calc_files.h"

namespace sample {

namespace {

constexpr int kGroup = 16;

void item(const std::string& folder, int n, const std::string& title, const std::vector<CondSpec>& conditions,
          const calc::TablesA& t, const std::vector<std::string>& rows, const std::vector<int32_t>& codes) {
    writeConditions(folder, kGroup, n, title, conditions);
    writeTablesA(folder, kGroup, n, t);
    writeResourceLines(folder, kGroup, n, "使用単価", rows);
    writeResourceCodes(folder, kGroup, n, codes);
}

calc::TablesA tables(int a, int b, int c) {
    calc::TablesA t;
    t.first.resize(a, b, c);
    t.second.resize(1, 1, 1);
    t.list.assign(1, 0.0f);
    return t;
}

}  // namespace

void writeGroup16Items(const std::string& folder) {
    // Item 1: per 100 m, plane k the slope class; row 1 the route selection,
    // rows 2 and 3 the two labour values of the crew's three rows. The
    // monorail's lines are its own prices: machine, cart and running by the
    // day, the rail by the metre and day (its row holds the route's length
    // times the days).
    {
        calc::TablesA t = tables(3, 3, 2);
        const float select[2][2] = {{0.5f, 1.0f}, {0.7f, 1.2f}};
        const float labour[2][3] = {{1.2f, 2.4f, 3.0f}, {1.5f, 2.8f, 3.6f}};
        for (int k = 1; k <= 2; ++k) {
            t.first.at(1, 1, k) = select[k - 1][0];
            t.first.at(1, 2, k) = select[k - 1][1];
            for (int j = 1; j <= 3; ++j) {
                t.first.at(2, j, k) = labour[k - 1][j - 1];
                t.first.at(3, j, k) = labour[k - 1][j - 1] / 2;
            }
        }
        item(folder, 1, "ﾓﾉﾚｰﾙ架設･撤去",
             {{"路線延長 L", {""}},
              {"路線選定", {"有り", "無し"}},
              {"傾斜区分", {"緩傾斜", "急傾斜"}},
              {"供用日数", {""}},
              {"機材", {"本体･台車", "本体のみ", "台車のみ", "無し"}}},
             t, {"土木一般世話役", "特殊作業員", "普通作業員", "ﾓﾉﾚｰﾙ本体損料", "ﾓﾉﾚｰﾙ台車損料", "ﾓﾉﾚｰﾙ運転損料", "ﾚｰﾙ損料"},
             {104, 102, 101, 305, 306, 307, 308});
    }
    // Item 2: load per trip q and fixed time t1 of classes 1 to 3.
    {
        calc::TablesA t = tables(1, 2, 3);
        const float q[] = {0.8f, 0.6f, 1.0f}, t1[] = {3.5f, 4.0f, 5.0f};
        for (int c = 1; c <= 3; ++c) {
            t.first.at(1, 1, c) = q[c - 1];
            t.first.at(1, 2, c) = t1[c - 1];
        }
        item(folder, 2, "ﾓﾉﾚｰﾙ運搬",
             {{"運搬距離 L", {""}},
              {"ﾓﾉﾚｰﾙ規格", {"500kg積", "1t積", "2t積"}},
              {"定格出力", {""}},
              {"積載区分", {"容量", "重量"}}},
             t, {"ﾓﾉﾚｰﾙ運転経費", "普通作業員"}, {303, 101});
    }
    // Item 3: the daily amount by crane class, distance class and kind.
    {
        calc::TablesA t = tables(5, 16, 12);
        for (int m = 1; m <= 5; ++m)
            for (int d = 1; d <= 16; ++d)
                for (int g = 1; g <= 12; ++g) t.first.at(m, d, g) = static_cast<float>(30 + 5 * m - d + 0.25 * g);
        std::vector<std::string> kinds;
        for (int g = 1; g <= 12; ++g) kinds.push_back("材料" + std::to_string(g));
        item(folder, 3, "ｹｰﾌﾞﾙｸﾚｰﾝ運搬",
             {{"ｸﾚｰﾝ規格", {"1.0t吊", "2.0t吊", "2.8t吊", "4.5t吊", "6.5t吊"}},
              {"運搬距離 L", {}, -1},
              {"材料区分", kinds}},
             t,
             {"運転手（特殊）", "普通作業員", "ｸﾚｰﾝ損料 1型", "ｸﾚｰﾝ損料 2型", "ｸﾚｰﾝ損料 3型", "ｸﾚｰﾝ損料 4型",
              "ｸﾚｰﾝ損料 5型", "燃料", "ﾜｲﾔ 1", "ﾜｲﾔ 2", "ﾜｲﾔ 3"},
             {105, 101, 304, 304, 304, 304, 304, 302, 303, 303, 303});
    }
    // Item 5: two resource quantities for ten units by a, pair p and b.
    {
        calc::TablesA t = tables(2, 4, 2);
        for (int a = 1; a <= 2; ++a)
            for (int j = 1; j <= 4; ++j)
                for (int b = 1; b <= 2; ++b) t.first.at(a, j, b) = static_cast<float>(a + 0.5 * j + 0.25 * b);
        item(folder, 5, "集材",
             {{"集材方法", {"ﾀﾜｰﾔｰﾀﾞ", "ｽｲﾝｸﾞﾔｰﾀﾞ"}},
              {"地形", {"緩", "急"}},
              {"材種", {"広葉樹", "針葉樹"}},
              {"間伐", {"無し", "有り"}}},
             t, {"集材機運転", "普通作業員"}, {304, 101});
    }
}

}  // namespace sample
