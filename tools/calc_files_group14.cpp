// The sample area's group 14 (pipe laying and trench sheeting): every
// item's condition, table, resource-line and chosen-code files. Item 1
// answered 1, 1, 1, 1, 1 lays 50 x 1.1 = 55 pipes a day; item 6 setting in
// ordinary soil at H 2.5 m and B 1.5 m takes 0.692. Items 2 and 3 have
// conditions and tables only (they have no formula).
#include <functional>
#include <string>
#include <vector>

#include "tools/calc_files.h"

namespace sample {

namespace {

constexpr int kGroup = 14;

void item(const std::string& folder, int n, const std::string& title, const std::vector<CondSpec>& conditions,
          calc::TablesA t, const std::vector<std::string>& rows, const std::vector<int32_t>& codes) {
    if (t.list.empty()) t.list.assign(1, 0.0f);
    writeConditions(folder, kGroup, n, title, conditions);
    writeTablesA(folder, kGroup, n, t);
    writeResourceLines(folder, kGroup, n, "使用部材", rows);
    writeResourceCodes(folder, kGroup, n, codes);
}

std::vector<std::string> diameters(int count, int from, int step) {
    std::vector<std::string> out;
    for (int k = 0; k < count; ++k) out.push_back("φ" + std::to_string(from + k * step));
    return out;
}

const std::vector<std::string> kThickness = {"6.0mm", "9.0mm", "12.0mm"};

}  // namespace

void writeGroup14Items(const std::string& folder) {
    // Item 1: plane 1 the base daily quantity by pipe and diameter, planes 2
    // and 3 the foreman's and the workers' rows, planes 4 and 5 the joint's
    // resource line by joint kind; table 2 the correction in percent by
    // place and site.
    {
        calc::TablesA t;
        t.first = filledTable(2, 4, 5, [](int pipe, int size, int k) -> float {
            switch (k) {
                case 1: return static_cast<float>(55 - 5 * size - 5 * (pipe - 1));
                case 2: return 1.0f;
                case 3: return static_cast<float>(3 + (size > 2 ? 1 : 0));
                default: return static_cast<float>(size);  // lines 1..4 (ソケット), 7..10 (カラー) by the kind
            }
        });
        t.first.at(1, 1, 1) = 50;
        const float correction[2][3] = {{10, 0, -10}, {0, -10, -20}};
        t.second = filledTable(1, 2, 3, [&](int, int place, int site) { return correction[place - 1][site - 1]; });
        item(folder, 1, "遠心力鉄筋ｺﾝｸﾘｰﾄ管機械布設",
             {{"管種", {"A形管", "B形管"}},
              {"管径", diameters(4, 150, 50)},
              {"継手", {"ソケット", "カラー"}},
              {"施工場所", {"一般部", "市街地"}},
              {"現場条件", {"良好", "普通", "不良"}}},
             t,
             {"ゴム輪 φ150", "ゴム輪 φ200", "ゴム輪 φ250", "ゴム輪 φ300", "", "", "カラー φ150", "カラー φ200",
              "カラー φ250", "カラー φ300", "", "土木一般世話役", "普通作業員", "基礎砕石 A形管", "基礎砕石 B形管"},
             {241, 241, 241, 241, 0, 0, 242, 242, 242, 242, 0, 104, 101, 211, 212});
    }
    // Items 2 and 3: conditions and tables only.
    for (int n : {2, 3}) {
        calc::TablesA t;
        t.first = filledTable(1, 1, 1, [](int, int, int) { return 1.0f; });
        t.second = t.first;
        item(folder, n, n == 2 ? "硬質塩化ﾋﾞﾆﾙ管布設" : "ﾀﾞｸﾀｲﾙ鋳鉄管布設",
             {{"管種", {"直管", "異形管"}}, {"管径", diameters(3, 100, 50)}}, t, {"普通作業員"}, {101});
    }
    // Item 4: table 1 the daily quantity by kind, diameter and thickness,
    // table 2 the class 1 to 5 choosing row 5's crane.
    {
        calc::TablesA t;
        t.first = filledTable(3, 24, 3, [](int kind, int size, int thick) {
            return static_cast<float>(30 - size - 2 * (kind - 1) - thick) + 0.39f;
        });
        t.second = filledTable(3, 24, 3, [](int, int size, int) { return static_cast<float>(1 + (size - 1) / 5); });
        item(folder, 4, "鋼管布設",
             {{"管種", {"直管", "異形管", "短管"}}, {"口径", diameters(24, 100, 50)}, {"板厚", kThickness}}, t,
             {"鋼管 直管", "鋼管 異形管", "鋼管 短管", "土木一般世話役", "特殊作業員", "普通作業員",
              "ラフテレーンクレーン 1", "ラフテレーンクレーン 2", "ラフテレーンクレーン 3", "ラフテレーンクレーン 4",
              "ラフテレーンクレーン 5"},
             {221, 222, 222, 104, 102, 101, 304, 304, 304, 304, 304});
    }
    // Item 5: the daily quantity by kind, diameter and thickness.
    {
        calc::TablesA t;
        t.first = filledTable(2, 11, 3, [](int kind, int size, int thick) {
            return static_cast<float>(40 - 2 * size - 3 * (kind - 1) - thick);
        });
        t.second = filledTable(1, 1, 1, [](int, int, int) { return 0.0f; });
        item(folder, 5, "鋼管布設（小口径）",
             {{"管種", {"直管", "異形管"}}, {"口径", diameters(11, 50, 25)}, {"板厚", kThickness}}, t,
             {"鋼管 直管", "鋼管 異形管", "土木一般世話役", "特殊作業員", "普通作業員", "バックホウ"},
             {221, 222, 104, 102, 101, 301});
    }
    // Item 6: no tables; the times are the engine's own.
    {
        calc::TablesA t;
        t.first = filledTable(1, 1, 1, [](int, int, int) { return 0.0f; });
        t.second = t.first;
        item(folder, 6, "たて込み簡易土留",
             {{"作業区分", {"建込み", "引抜き"}},
              {"土質", {"普通土", "硬土", "軟岩"}},
              {"掘削深さ H", {}, -2},
              {"掘削幅 B", {}, -2}},
             t, {"土木一般世話役", "特殊作業員", "普通作業員", "バックホウ 普通土", "バックホウ 硬土", "バックホウ 軟岩"},
             {104, 102, 101, 301, 301, 301});
    }
}

}  // namespace sample
