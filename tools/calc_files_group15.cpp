// The sample area's group 15 (piles and sheet piles by hand or drop
// hammer): every item's condition, table, resource-line and chosen-code
// files. Item 4 answered 1, 4, 3, 10.0 m, 2, 2, 2 times, 2 takes
// (24 + 30 + 23) / 0.9 = 85.56 minutes a pile and drives 4.91 piles a day.
// The resource lines name their role; their codes are the sample master's
// nearest prices.
#include <functional>
#include <string>
#include <vector>

#include "tools/calc_files.h"

namespace sample {

namespace {

// Builds six items, computing table cells from small formulas over their indexes. Each block fills
// two tables and a list, then passes them to item with the conditions, a line count and a function
// that turns a line number into a name and code. item writes the conditions and tables, calls that
// function for each line and writes the results. The line functions test rising limits in turn, so
// the order of the tests decides which line is which.
constexpr int kGroup = 15;

// The embedment coefficients of classes 1 to 10.
std::vector<float> coefficients() { return {0, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f}; }

// A resource line: its name and the code chosen for it.
struct Line {
    std::string name;
    int32_t code;
};

// Splits each result of lineOf into names and codes in one loop, so the two lists cannot get out
// of step. The tables are written as given: the caller has to set t.list itself, with a 0 in front
// of the values.
void item(const std::string& folder, int n, const std::string& title, const std::vector<CondSpec>& conditions,
          const calc::TablesA& t, int lineCount, const std::function<Line(int)>& lineOf) {
    writeConditions(folder, kGroup, n, title, conditions);
    writeTablesA(folder, kGroup, n, t);
    std::vector<std::string> names;
    std::vector<int32_t> codes;
    for (int l = 1; l <= lineCount; ++l) {
        const Line line = lineOf(l);
        names.push_back(line.name);
        codes.push_back(line.code);
    }
    writeResourceLines(folder, kGroup, n, "使用部材", names);
    writeResourceCodes(folder, kGroup, n, codes);
}

// to_string gives six decimals, so 2.5 starts as 2.500000 and is cut to 2.5m. For 10 the zeros are
// stripped back to the point and then the point goes, leaving 10m; testing for the point before
// stripping would leave 10.m instead.
std::vector<std::string> metres(int count, double from, double step) {
    std::vector<std::string> out;
    for (int k = 0; k < count; ++k) {
        std::string text = std::to_string(from + k * step);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        out.push_back(text + "m");
    }
    return out;
}

// The three options match the three classes that rates fills, so a fourth would need wider tables.
const CondSpec kDriving = {"打込区分", {"軟", "中", "硬"}};
const CondSpec kSetting = {"建込区分", {"容易", "普通", "困難"}};
const CondSpec kFuel = {"ｳｲﾝﾁ燃料", {"ｶﾞｿﾘﾝ", "軽油"}};
const CondSpec kPileKind = {"杭種", {"RC杭", "PC杭", "PHC杭"}};
const std::vector<std::string> kPileSizes = {"φ200", "φ250", "φ300", "φ350", "φ400"};

// The driving and set-up rates by length (table 2, rows 1 and 2).
calc::Table3 rates(int lengths) {
    // For length 4 and class 2, kind 1 gives 0.6 + 0.2 + 0.1 = 0.9 and kind 2 gives 0.6. lengths
    // should equal the number of length options in the item's conditions.
    return filledTable(2, lengths, 3, [](int kind, int length, int cls) {
        const float base = kind == 1 ? 0.6f : 0.3f;
        return base + 0.05f * static_cast<float>(length) + 0.1f * static_cast<float>(cls - 1);
    });
}

// Names three lines in a row starting at foreman. Any other number, even a lower one, comes out as
// 普通作業員, so callers test the range first.
Line labour(int l, int foreman) {
    if (l == foreman) return {"土木一般世話役", 104};
    if (l == foreman + 1) return {"とび工", 109};
    return {"普通作業員", 101};
}

}  // namespace

void writeGroup15Items(const std::string& folder) {
    // Item 1: planes 2 and 3 the foreman's and the worker's base rates, the
    // embedment coefficient by class in table 2, the soil in the list.
    {
        calc::TablesA t;
        // For length 2 and size 3 this gives 0.5 at k = 2 and 2.5 at k = 1 and 3.
        t.first = filledTable(2, 4, 3, [](int length, int size, int k) {
            return k == 2 ? 0.1f * static_cast<float>(length + size) : 0.5f * static_cast<float>(length + size);
        });
        // cls runs from 1 to 10, so the leading 0 of coefficients is skipped.
        t.second = filledTable(1, 1, 10, [](int, int, int cls) { return coefficients()[static_cast<std::size_t>(cls)]; });
        t.list = {0, 1.0f, 1.2f, 1.5f};
        item(folder, 1, "木杭打設（人力）",
             {{"杭長", {"1.2m", "1.5m"}},
              {"杭径", {"末口6cm", "末口7.5cm", "末口9cm", "末口10.5cm"}},
              {"根入れ長", {}, -1},
              {"土質", {"砂質土", "粘性土", "礫質土"}}},
             t, 9, [](int l) -> Line {
                 if (l <= 7) return {"木杭 " + std::to_string(l), 241};
                 // Line is spelled out because a conditional expression cannot take bare braced
                 // lists.
                 return l == 8 ? Line{"土木一般世話役", 104} : Line{"普通作業員", 101};
             });
    }
    // Item 2: table 1 the quantity, erection and base rates by diameter and
    // length; table 2 the driving and set-up rates; the list the embedment
    // coefficients.
    {
        calc::TablesA t;
        // k = 3 falls to the default and stays 0. The erection rate at k = 2 runs from 0.4 to 0.85
        // at the largest size and length.
        t.first = filledTable(4, 7, 5, [](int size, int length, int k) {
            switch (k) {
                case 1: return 1.0f;
                case 2: return 0.3f + 0.05f * static_cast<float>(size + length);
                case 4: return 0.2f;
                case 5: return 0.6f;
                default: return 0.0f;
            }
        });
        t.second = rates(7);
        t.list = coefficients();
        item(folder, 2, "木杭打設(ﾓﾝｹﾝ）",
             {{"杭径", {"末口9cm", "末口12cm", "末口15cm", "末口18cm"}},
              {"杭長", metres(7, 2, 1)},
              {"根入れ長", {}, -1},
              kDriving,
              kSetting,
              kFuel},
             t, 34, [](int l) -> Line {
                 if (l <= 25) return {"木杭 " + std::to_string(l), 241};
                 switch (l) {
                     case 26: case 27: case 28: return labour(l, 26);
                     case 29: return {"特殊作業員", 102};
                     case 30: return {"ﾓﾝｹﾝ", 304};
                     case 31: return {"ｳｲﾝﾁ", 301};
                     case 32: return {"ガソリン", 232};
                     case 33: return {"軽油", 231};
                     default: return {"雑材料", 242};
                 }
             });
    }
    // Items 3 and 5: table 1 the erection rate by kind, length and diameter
    // (grade); table 2 the driving and set-up rates.
    for (int n : {3, 5}) {
        // These counts have to agree with the option lists below: 3m to 12m with five diameters
        // for item 3, 2m to 6m in half metres with eight sizes for item 5.
        const int lengths = n == 3 ? 10 : 9, sizes = n == 3 ? 5 : 8;
        calc::TablesA t;
        t.first = filledTable(3, lengths, sizes, [](int kind, int length, int size) {
            return 0.4f + 0.05f * static_cast<float>(kind + length + size);
        });
        t.second = rates(lengths);
        t.list = coefficients();
        const std::vector<CondSpec> conditions =
            n == 3 ? std::vector<CondSpec>{kPileKind, {"杭長", metres(10, 3, 1)}, {"杭径", kPileSizes},
                                           {"根入れ長", {}, -1}, kDriving, kSetting, kFuel}
                   : std::vector<CondSpec>{{"種類", {"JIS A種", "JIS B種", "PC矢板"}},
                                           {"矢板長", metres(9, 2, 0.5)},
                                           {"規格", {"幅300", "幅400", "幅500", "幅600", "厚60", "厚80", "厚100", "厚120"}},
                                           {"根入れ長", {}, -1},
                                           kDriving,
                                           kSetting,
                                           kFuel};
        const int first = n == 3 ? 59 : 69;
        item(folder, n, n == 3 ? "ｺﾝｸﾘｰﾄ杭打設（ｳｲﾝﾁ+ﾓﾝｹﾝ）" : "ｺﾝｸﾘｰﾄ矢板打設（ｳｲﾝﾁ+ﾓﾝｹﾝ）", conditions, t,
             n == 3 ? 71 : 76, [first, n](int l) -> Line {
                 if (l < first) return {(n == 3 ? "ｺﾝｸﾘｰﾄ杭 " : "ｺﾝｸﾘｰﾄ矢板 ") + std::to_string(l), 222};
                 if (l <= first + 2) return labour(l, first);
                 if (n == 3) {
                     if (l <= 64) return {"ﾓﾝｹﾝ " + std::to_string(l - 61), 304};
                     if (l <= 66) return l == 65 ? Line{"ガソリン", 232} : Line{"軽油", 231};
                     return {"ｳｲﾝﾁ " + std::to_string(l - 66), 301};
                 }
                 if (l <= 73) return l == 72 ? Line{"ガソリン", 232} : Line{"軽油", 231};
                 if (l <= 75) return {"ﾓﾝｹﾝ", 304};
                 return {"ｳｲﾝﾁ", 301};
             });
    }
    // Item 4: the welding time per joint by diameter.
    {
        calc::TablesA t;
        // The five diameters give 20, 25, 30, 35 and 40 minutes; φ300 gives the 30 in the sum
        // quoted at the top.
        t.first = filledTable(1, 1, 5, [](int, int, int size) { return 15.0f + 5.0f * static_cast<float>(size); });
        t.second = filledTable(1, 1, 1, [](int, int, int) { return 0.0f; });
        t.list = {0};
        item(folder, 4, "ｺﾝｸﾘｰﾄ杭打設（ｸﾚｰﾝ+ﾓﾝｹﾝ）",
             {kPileKind,
              {"杭長", metres(10, 3, 1)},
              {"杭径", kPileSizes},
              {"打込長", {}, -1},
              {"作業時間", {"5.8時間", "7時間"}},
              {"継手", {"無し", "1箇所", "2箇所"}},
              {"段取り回数", {""}},
              {"溶接機", {"有り", "無し"}}},
             t, 76, [](int l) -> Line {
                 if (l <= 58) return {"ｺﾝｸﾘｰﾄ杭 " + std::to_string(l), 222};
                 if (l <= 61) return labour(l, 59);
                 if (l <= 63) return l == 62 ? Line{"溶接工", 108} : Line{"溶接棒", 221};
                 if (l <= 67) return {"ﾓﾝｹﾝ " + std::to_string(l - 63), 304};
                 if (l <= 69) return {"発動発電機", 303};
                 if (l == 70) return {"軽油", 231};
                 if (l == 71) return {"雑材料", 242};
                 return {"ｸﾛｰﾗｸﾚｰﾝ " + std::to_string(l - 71), 301};
             });
    }
    // Item 6: the value per metre by kind, the driving and set-up bases.
    {
        calc::TablesA t;
        t.first = filledTable(1, 1, 3, [](int, int, int kind) { return 30.0f + 20.0f * static_cast<float>(kind); });
        // The length is an entered value here, so the table has no length axis and rates does not
        // fit. Row 1 gives 1.0, 1.2, 1.4 and row 2 gives 0.8, 1.0, 1.2.
        t.second = filledTable(1, 2, 3, [](int, int row, int cls) {
            return (row == 1 ? 1.0f : 0.8f) + 0.2f * static_cast<float>(cls - 1);
        });
        t.list = coefficients();
        item(folder, 6, "鋼矢板軽量鋼矢板打設(ｳｲﾝﾁ+ﾓﾝｹﾝ",
             {{"種類", {"軽量鋼矢板", "鋼矢板II型", "鋼矢板III型"}},
              {"矢板長", {}, -1},
              {"根入れ長", {}, -1},
              kDriving,
              kSetting,
              kFuel},
             t, 18, [](int l) -> Line {
                 if (l <= 3) return {"鋼矢板 " + std::to_string(l), 221};
                 if (l <= 10) return {"", 0};
                 if (l <= 13) return labour(l, 11);
                 if (l <= 15) return l == 14 ? Line{"ガソリン", 232} : Line{"軽油", 231};
                 if (l <= 17) return {"ﾓﾝｹﾝ", 304};
                 return {"ｳｲﾝﾁ", 301};
             });
    }
}

}  // namespace sample
