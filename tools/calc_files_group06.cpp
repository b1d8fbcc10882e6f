// The sample area's group 6 (chemical grouting, jet grouting, pipe-jacking
// equipment): every item's condition, table, resource-line and chosen-code
// files. Lengths and volumes carry three decimals, counts and rates none,
// the jacking length two and days one; item 11's table holds the daily
// advance by soil and diameter.
#include "tools/calc_files.h"

namespace sample {

namespace {

// Passed to each writer call here, so the item numbers below only need to be unique within this
// group.
constexpr int kGroup = 6;

// A whole-number condition: one empty option text, so its count is 0.
const std::vector<std::string> kWhole = {""};

// The option list stays empty and the negative number gives the decimals: -3 means a numeric
// answer with three.
CondSpec metres(const std::string& name) { return {name, {}, -3}; }

// Builds a table set whose first table has a planes, b rows and c columns, each cell holding the
// same value. The second table and the list get only a minimal size.
calc::TablesA oneTable(int a, int b, int c, float value) {
    calc::TablesA t;
    t.first.resize(a, b, c);
    // Indices are 1-based and include the upper bound, so a 1 × 3 × 8 table is filled from (1, 1,
    // 1) to (1, 3, 8).
    for (int i = 1; i <= a; ++i)
        for (int j = 1; j <= b; ++j)
            for (int k = 1; k <= c; ++k) t.first.at(i, j, k) = value;
    t.second.resize(1, 1, 1);
    t.list = {0.0f};
    return t;
}

// Resource lines named after the item, each priced by one of the sample
// master's prices.
void resources(const std::string& folder, int item, const std::vector<std::string>& names) {
    writeResourceLines(folder, kGroup, item, "部材", names);
    static const int32_t codes[] = {101, 109, 301};
    std::vector<int32_t> chosen;
    // One code is pushed per name, which keeps both files the same length and pairs the nth code
    // with the nth line.
    for (std::size_t i = 0; i < names.size(); ++i) chosen.push_back(codes[i % 3]);
    writeResourceCodes(folder, kGroup, item, chosen);
}
// Makes the names stem1 to stem<count>, without zero padding, and hands them to resources().
// Several items share a stem, so a name is unique only within its item.
void numbered(const std::string& folder, int item, const std::string& stem, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(stem + std::to_string(i));
    resources(folder, item, names);
}

}  // namespace

// Each item needs its conditions, its tables and then its resource lines with codes. Items 1 to 12
// are all written, though not in numerical order, since 5 and 10 share a loop.
void writeGroup6Items(const std::string& folder) {
    // A single zero cell, reused by every item except 11, which builds its own table.
    const calc::TablesA plain = oneTable(1, 1, 1, 0);

    writeConditions(folder, kGroup, 1, "薬液注入工 二重管ｽﾄﾚｰﾅ工法",
                    {{"注入方式", {"単相式", "複相式"}},
                     {"土質", {"粘性土", "砂質土", "礫質土"}},
                     metres("削孔長 (粘性土)"),
                     metres("削孔長 (砂質土)"),
                     metres("削孔長 (礫質土)"),
                     metres("注入長"),
                     {"注入量", {}, -3},
                     {"本数", kWhole},
                     {"注入率", kWhole}});
    writeTablesA(folder, kGroup, 1, plain);
    resources(folder, 1,
              {"ボーリングマシン運転", "特殊作業員", "普通作業員", "薬液", "注入ポンプ運転", "グラウトミキサ運転",
               "発動発電機運転", "削孔ロッド (粘性土)", "削孔ロッド (粘性土) 複相", "削孔ロッド (砂質土)",
               "削孔ロッド (砂質土) 複相", "削孔ロッド (礫質土)", "削孔ロッド (礫質土) 複相", "硬化剤 単相",
               "硬化剤 複相"});

    writeConditions(folder, kGroup, 2, "二重管ﾀﾞﾌﾞﾙﾊﾟｯｶｰ工法 削孔",
                    {{"施工区分", {"標準", "狭隘"}}, metres("削孔長 (粘性土)"), metres("削孔長 (砂質土)"),
                     metres("削孔長 (礫質土)")});
    writeTablesA(folder, kGroup, 2, plain);
    numbered(folder, 2, "削孔部材", 9);

    for (int item : {3, 4}) {
        std::vector<CondSpec> c{metres("注入長"), {"注入量", {}, -3}, {"本数", kWhole}, {"注入率", kWhole}};
        // Appended last, so the first four conditions keep the same positions in both items.
        if (item == 4) c.push_back({"注入材", {"溶液型", "懸濁型"}});
        writeConditions(folder, kGroup, item, item == 3 ? "ﾀﾞﾌﾞﾙﾊﾟｯｶｰ 一次注入" : "ﾀﾞﾌﾞﾙﾊﾟｯｶｰ 二次注入", c);
        writeTablesA(folder, kGroup, item, plain);
        numbered(folder, item, "注入部材", item == 3 ? 6 : 10);
    }

    for (int item : {5, 10}) {
        // Both items get the same two-option condition and a single resource line, which takes the
        // first code, 101.
        writeConditions(folder, kGroup, item, "（予備）", {{"区分", {"区分A", "区分B"}}});
        writeTablesA(folder, kGroup, item, plain);
        resources(folder, item, {"部材"});
    }

    writeConditions(folder, kGroup, 6, "高圧噴射攪拌工 単管工法",
                    {{"改良径", {"φ600", "φ800"}}, metres("削孔長 (粘性土)"), metres("削孔長 (砂質土)"),
                     metres("削孔長 (礫質土)"), metres("引抜長"), metres("造成長 (粘性土)"), metres("造成長 (砂質土)"),
                     metres("造成長 (礫質土)"), {"施工区分", {"標準", "夜間"}},
                     {"ポンプ", {"30kW", "45kW", "55kW", "75kW"}}});
    writeTablesA(folder, kGroup, 6, plain);
    numbered(folder, 6, "単管部材", 12);

    // Five upper limits and one open class above 50. Only the sand condition uses this list; clay
    // has its own five classes.
    const std::vector<std::string> n7 = {"N値10以下", "N値20以下", "N値30以下", "N値40以下", "N値50以下", "N値50超"};
    // Each 造成長 is followed directly by the N値 class of its soil, sand before clay, whereas item 6
    // lists clay first.
    writeConditions(folder, kGroup, 7, "高圧噴射攪拌工 二重管工法",
                    {{"作業区分", {"昼間", "夜間"}}, metres("削孔長1"), metres("削孔長2"), metres("削孔長3"),
                     metres("削孔長4"), metres("引抜長"), metres("造成長 (砂質土)"), {"砂質土 N値", n7},
                     metres("造成長 (粘性土)"), {"粘性土 N値", {"N値1以下", "N値3以下", "N値5以下", "N値7以下", "N値9以下"}},
                     {"ポンプ", {"30kW", "45kW", "55kW", "75kW"}}});
    writeTablesA(folder, kGroup, 7, plain);
    numbered(folder, 7, "二重管部材", 22);

    writeConditions(folder, kGroup, 8, "高圧噴射攪拌工 三重管工法 削孔",
                    {{"作業区分", {"昼間", "夜間"}}, metres("削孔長1"), metres("削孔長2"), metres("削孔長3"),
                     metres("削孔長4"), metres("削孔長5")});
    writeTablesA(folder, kGroup, 8, plain);
    numbered(folder, 8, "削孔部材", 13);

    writeConditions(folder, kGroup, 9, "高圧噴射攪拌工 三重管工法 注入",
                    {{"作業区分", {"昼間", "夜間"}}, metres("削孔長"), metres("引抜長"), metres("造成長 (砂質土)"),
                     {"砂質土", {"N値50以下", "N値100以下", "N値150以下"}}, metres("造成長 (粘性土)"),
                     {"粘性土", {"N値3以下", "N値5以下"}}, {"ポンプ", {"30kW", "45kW", "55kW", "75kW"}}});
    writeTablesA(folder, kGroup, 9, plain);
    numbered(folder, 9, "注入部材", 19);

    // Shared by items 11 and 12. The order matters: the position of a diameter is its column in
    // item 11's table, so a ninth entry would also need a wider table there.
    const std::vector<std::string> diameters = {"800", "900", "1000", "1100", "1200", "1350", "1500", "1650"};
    writeConditions(folder, kGroup, 11, "推進工機械器具損料(1)",
                    {{"推進延長", {}, -2},
                     {"土質", {"普通土", "砂礫土", "硬質土"}},
                     {"呼径", diameters},
                     {"先導体", {"刃口式", "泥水式"}},
                     {"その他日数", {}, -1},
                     {"供用率", kWhole}});
    {
        // Daily advance (m a day) by soil and diameter.
        calc::TablesA t = oneTable(1, 3, 8, 0);
        // The division is done in integers before the cast, so the advance drops by one whole
        // metre from the fifth diameter on. Soil 1 gives 9 for 800 to 1100 and 8 for 1200 to 1650;
        // soil 3 with 1650 gives 10 - 3 - 1 = 6.
        for (int soil = 1; soil <= 3; ++soil)
            for (int d = 1; d <= 8; ++d) t.first.at(1, soil, d) = static_cast<float>(10 - soil - (d - 1) / 4);
        writeTablesA(folder, kGroup, 11, t);
    }
    numbered(folder, 11, "推進機器", 9);

    writeConditions(folder, kGroup, 12, "推進工機械器具損料(2)",
                    {{"推進延長", {}, -2}, {"推進方式", {"方式1", "方式2", "方式3", "方式4", "方式5"}}, {"呼径", diameters}});
    writeTablesA(folder, kGroup, 12, plain);
    // The first nine names equal those of item 11; the item number passed along tells the two sets
    // apart.
    numbered(folder, 12, "推進機器", 66);
}

}  // namespace sample
