// The sample area's group 5 (paving, road replacement, repairs per bridge,
// cleaning): every item's condition, table, resource-line and chosen-code
// files. Each item's tables hold values that give a price for its usual
// answers; items 5 and 7 have conditions only.
#include <functional>

#include "tools/calc_files.h"

namespace sample {

namespace {

// Writes the files of items 1 to 21 of one group and lists their titles. For most items item()
// writes the conditions, lets tables() hand two zeroed tables to a fill function and write them,
// and then adds a fixed set of resource lines. A fill function sets only the cells its item needs,
// so whatever it leaves out is written as 0. Items that differ little share a loop that picks
// title and conditions by number. A title changed in writeGroup5Items must be changed in
// Group5ItemNames as well.
constexpr int kGroup = 5;

// Numeric conditions: a whole number (one empty option), or decimals.
CondSpec whole(const std::string& name) { return {name, {""}}; }
// Negating an int16_t gives an int, so the cast is needed inside the braces; n = 2 is stored as
// -2.
CondSpec decimals(const std::string& name, int16_t n) { return {name, {}, static_cast<int16_t>(-n)}; }

const std::vector<std::string> kYesNo = {"有", "無"};
// The twelve mixtures equal the size of the tables' third dimension, which forAll fills from end
// to end. A thirteenth would need both enlarged.
const std::vector<std::string> kMixtures = {"密粒度As", "粗粒度As", "細粒度As", "密粒度ｷﾞｬｯﾌﾟAs", "開粒度As",
                                            "改質As", "再生密粒度As", "再生粗粒度As", "再生細粒度As", "ｸﾞｰｽAs",
                                            "半たわみ性", "ﾎﾟｰﾗｽAs"};

// Both tables sized 12 x 14 x 12, every cell 0; `fill` sets the item's cells.
void tables(const std::string& folder, int item, const std::function<void(calc::Table3&, calc::Table3&)>& fill) {
    calc::TablesA t;
    t.first.resize(12, 14, 12);
    t.second.resize(12, 14, 12);
    t.list = {0.0f};
    // The fill gets references into t and so must run before the write. It must stay within 12 x
    // 14 x 12 and must not be an empty std::function, which would throw; an item with nothing to
    // set passes a lambda with an empty body.
    fill(t.first, t.second);
    writeTablesA(folder, kGroup, item, t);
}

// 30 resource lines, their codes going round labour, machine and material.
void resources(const std::string& folder, int item) {
    const int32_t codes[] = {104, 102, 101, 301, 211, 231};
    std::vector<std::string> names;
    std::vector<int32_t> chosen;
    for (int n = 1; n <= 30; ++n) {
        names.push_back("部材" + std::to_string(n));
        chosen.push_back(codes[(n - 1) % 6]);
    }
    writeResourceLines(folder, kGroup, item, "部材", names);
    writeResourceCodes(folder, kGroup, item, chosen);
}

void item(const std::string& folder, int n, const std::string& title, const std::vector<CondSpec>& conditions,
          const std::function<void(calc::Table3&, calc::Table3&)>& fill) {
    writeConditions(folder, kGroup, n, title, conditions);
    tables(folder, n, fill);
    resources(folder, n);
}

void forAll(calc::Table3& t, int i, int j, float v) {
    // The first two indexes stay fixed and the third runs over its full size of 12, so a lookup
    // gives v whatever the third index is.
    for (int k = 1; k <= 12; ++k) t.at(i, j, k) = v;
}

// The paving tables of items 4 and 6: K, densities by mixture row, the added
// row, the 砂散布費 and 諸雑費 percentages.
void pavingTables(calc::Table3& a2) {
    // The calls cover all twelve values of the first index with the second at 1: 1, then 2 to 5,
    // 6, 7, and 8 to 12. None overlaps another, so their order is free.
    forAll(a2, 1, 1, 0.05f);
    for (int row = 2; row <= 5; ++row) forAll(a2, row, 1, 2.35f);
    forAll(a2, 6, 1, 1.2f);
    forAll(a2, 7, 1, 1);
    for (int row = 8; row <= 12; ++row) forAll(a2, row, 1, 2);
}

}  // namespace

void writeGroup5Items(const std::string& folder) {
    item(folder, 1, "透水性アスファルト舗装",
         {{"施工区分", {"1.4m以上", "1層当仕上厚50mm以下", "歩道"}}, whole("仕上り厚"), decimals("密度", 2),
          {"規格", {"標準", "その他"}}},
         [](calc::Table3& a1, calc::Table3& a2) {
             forAll(a1, 1, 1, 300);
             forAll(a1, 2, 1, 3);
             a2.at(1, 1, 1) = 2.35f;
             a2.at(2, 1, 1) = 0.05f;
             a2.at(3, 1, 1) = 0.05f;
         });
    item(folder, 2, "路盤工",
         {{"路盤", {"下層路盤", "上層路盤", "その他"}}, whole("仕上り厚"), {"材料", {"RC-40", "C-40"}},
          {"規格", {"標準", "その他"}}, {"締固め", {"有", "無"}}},
         [](calc::Table3& a1, calc::Table3& a2) {
             // One turn for each of the three 路盤 options; only the first cell of each is set.
             for (int c0 = 1; c0 <= 3; ++c0) a1.at(c0, 1, 1) = 400;
             a2.at(1, 1, 1) = 2;
             a2.at(1, 1, 2) = 3;
             a2.at(2, 1, 1) = 0.2f;
         });
    item(folder, 3, "排水性アスファルト舗装",
         {{"施工区分", {"車道及び路肩 2.4m以上", "車道及び路肩 1.4m未満"}}, whole("仕上り厚"), {"タックコート", kYesNo},
          {"砂散布", kYesNo}, decimals("縁部延長", 2), decimals("密度", 2)},
         [](calc::Table3& a1, calc::Table3& a2) {
             // c0 serves three different places: the first index of a1, the third index of a2 in
             // (1, 2, c0), and, shifted by 2, the second index of a2. Rows 3 and 4 of a2 are
             // therefore filled with 2.
             for (int c0 = 1; c0 <= 2; ++c0) {
                 a1.at(c0, 1, 1) = 250;
                 a1.at(c0, 2, 1) = 300;
                 a2.at(1, 2, c0) = 1;
                 forAll(a2, 1, c0 + 2, 2);
             }
             a2.at(1, 1, 1) = 2.35f;
             a2.at(1, 1, 2) = 1.5f;
         });
    item(folder, 4, "舗装工（機械）",
         {{"舗装区分", {"車道", "歩道"}}, whole("仕上り厚"), {"施工幅", {"1.4m以上", "1.4m未満"}},
          {"合材", kMixtures}, {"タックコート", {"有", "プライムコート", "なし"}}, {"砂散布", kYesNo},
          decimals("密度", 2)},
         [](calc::Table3& a1, calc::Table3& a2) {
             for (int c0 = 1; c0 <= 2; ++c0) forAll(a1, c0, 1, 500);
             pavingTables(a2);
         });
    writeConditions(folder, kGroup, 5, "（予備）", {{"区分", {"A", "B"}}});
    // The empty body leaves both tables at 0. The three calls are the same steps that item()
    // makes.
    tables(folder, 5, [](calc::Table3&, calc::Table3&) {});
    resources(folder, 5);
    item(folder, 6, "舗装工（人力）",
         {{"舗装区分", {"車道", "歩道"}}, whole("仕上り厚"), {"合材", kMixtures},
          {"タックコート", {"有", "プライムコート", "なし"}}, {"砂散布", kYesNo}, decimals("密度", 2)},
         [](calc::Table3& a1, calc::Table3& a2) {
             // Only the first cell for each 舗装区分 is set here, while item 4 fills all twelve.
             a1.at(1, 1, 1) = 60;
             a1.at(2, 1, 1) = 50;
             pavingTables(a2);
         });
    writeConditions(folder, kGroup, 7, "（予備）", {{"区分", {"A", "B"}}});
    // One cell differs from 0: 120 at (3, 1, 1) of the second table.
    tables(folder, 7, [](calc::Table3&, calc::Table3& a2) { a2.at(3, 1, 1) = 120; });
    resources(folder, 7);
    item(folder, 8, "グースアスファルト舗装", {decimals("舗装厚", 2)}, [](calc::Table3& a1, calc::Table3& a2) {
        a1.at(1, 1, 1) = 600;
        a2.at(1, 1, 1) = 0.05f;
        a2.at(2, 1, 1) = 2.35f;
    });
    item(folder, 9, "道路打換え工",
         {{"舗装版", {"ｱｽﾌｧﾙﾄ舗装版", "ｺﾝｸﾘｰﾄ舗装版"}}, {"施工", {"機械", "人力"}}, decimals("表層厚", 1),
          {"区分", {"区分1", "区分2", "区分3"}}, decimals("路盤厚", 1), {"諸雑費", {"有", "少"}},
          {"不陸整正", {"0回", "1回", "2回"}}, {"乳剤", {"PK-3", "PK-4"}}, decimals("基層厚", 1), whole("層数"),
          {"路盤材", {"RC-40", "C-40"}}, decimals("上層厚", 1), decimals("密度", 2)},
         [](calc::Table3& a1, calc::Table3&) {
             // Rows 2 to 6 get 2 in all twelve columns; row 1 and the whole second table stay 0.
             for (int j = 2; j <= 6; ++j) forAll(a1, 1, j, 2);
         });
    // Both items have the same condition and figures and differ in title. Any number other than 10
    // takes the second title, so a third number in this loop would need a test of its own.
    for (int n : {10, 11})
        item(folder, n, n == 10 ? "ひび割れ補修工（充てん工法）" : "ひび割れ補修工（低圧注入工法）",
             {decimals("施工量", 2)}, [](calc::Table3& a1, calc::Table3&) {
                 a1.at(1, 1, 1) = 0.05f;
                 a1.at(1, 1, 2) = 1;
                 a1.at(1, 1, 3) = 5;
             });
    for (int n : {12, 13})
        item(folder, n, n == 12 ? "断面修復工（左官工法）" : "表面被覆工（塗装工法）",
             {decimals("施工量", 2), {"区分", {"A", "B", "C"}}}, [](calc::Table3& a1, calc::Table3&) {
                 // The three rows equal the three 区分 options and hold the same figures, so that
                 // answer does not change what is read from them.
                 for (int j = 1; j <= 3; ++j) {
                     a1.at(1, j, 1) = 0.25f;
                     a1.at(1, j, 2) = 1;
                     a1.at(1, j, 3) = 5;
                 }
             });
    item(folder, 14, "路面清掃工",
         {{"清掃機", {"ブラシ式1", "ブラシ式2", "ブラシ式3", "真空式1", "真空式2", "真空式3"}}, decimals("清掃延長", 2),
          decimals("移動距離", 2), {"路面状況", {"普通", "汚れ大"}}, {"諸雑費", {"標準", "少"}},
          {"散水車", {"なし", "1台", "2台"}}},
         [](calc::Table3& a1, calc::Table3&) {
             // Each row is filled across all twelve columns, so the column looked up makes no
             // difference; only the row does.
             forAll(a1, 1, 1, 8);
             forAll(a1, 1, 2, 6);
             forAll(a1, 1, 3, 20);
             forAll(a1, 1, 4, 3);
             forAll(a1, 1, 5, 3);
             forAll(a1, 1, 6, 8);
         });
    // The two condition lists name their type because a bare braced list cannot be an operand of
    // ?:. Item 16 has 速度 in fourth place, which moves 交通誘導 to fifth.
    for (int n : {15, 16})
        item(folder, n, n == 15 ? "ガードレール清掃工" : "ガードレール清掃工（自動追従型）",
             n == 15 ? std::vector<CondSpec>{decimals("清掃延長", 2), decimals("移動距離", 2), {"汚れ", {"普通", "大", "特大"}},
                                             {"散水車", {"なし", "1台", "2台"}}, {"交通誘導", kYesNo}}
                     : std::vector<CondSpec>{decimals("清掃延長", 2), decimals("移動距離", 2), {"汚れ", {"普通", "大"}},
                                             {"散水車", {"なし", "1台", "2台"}}, {"速度", {"標準", "低速"}},
                                             {"交通誘導", kYesNo}},
             [](calc::Table3& a1, calc::Table3&) {
                 // This first sets row 3 to 1 as well, and the next line replaces it with 8.
                 // Reversing the two would lose the 8.
                 for (int j = 1; j <= 3; ++j) forAll(a1, 1, j, 1);
                 forAll(a1, 1, 3, 8);
                 a1.at(1, 4, 1) = 20;
                 a1.at(1, 5, 1) = 0.5f;
                 forAll(a1, 1, 6, 3);
                 a1.at(1, 7, 1) = 8;
                 forAll(a1, 1, 8, 1);
             });
    const std::vector<std::string> kCleaning = {"管渠清掃作業（組合せ作業）", "側溝清掃作業（組合せ作業）",
                                                "集水桝清掃作業（組合せ作業）"};
    // n - 17 turns item numbers 17 to 19 into positions 0 to 2 of kCleaning, so a number added
    // here needs a title there. Item 19 is asked for a count, the other two for a length.
    for (int n : {17, 18, 19})
        item(folder, n, kCleaning[static_cast<std::size_t>(n - 17)],
             n == 19 ? std::vector<CondSpec>{whole("清掃数"), decimals("移動距離", 2), {"堆積", {"1/3", "1/2", "満杯"}},
                                             {"散水車", {"なし", "1台", "2台"}}}
                     : std::vector<CondSpec>{whole("清掃延長"), decimals("移動距離", 2), {"断面", {"小", "大"}},
                                             {"堆積", {"1/3", "1/2"}}, {"散水車", {"なし", "1台", "2台"}}},
             [](calc::Table3& a1, calc::Table3& a2) {
                 // Rows 1 to 5 and 6 to 10 are filled across, while rows 11 to 14 below have their
                 // first cell alone. Row 14 is the last one the table size allows.
                 for (int j = 1; j <= 5; ++j) forAll(a1, 1, j, 50);
                 for (int j = 6; j <= 10; ++j) forAll(a1, 1, j, 0.01f);
                 a1.at(1, 11, 1) = 2;
                 a1.at(1, 12, 1) = 20;
                 a1.at(1, 13, 1) = 3;
                 a1.at(1, 14, 1) = 8;
                 for (int j = 1; j <= 3; ++j) {
                     a2.at(1, j, 1) = 1;
                     a2.at(1, j, 2) = 2;
                 }
             });
    item(folder, 20, "側溝清掃作業（単独作業）", {whole("清掃延長"), decimals("移動距離", 2), decimals("土砂量", 2)},
         [](calc::Table3& a1, calc::Table3& a2) {
             // The four figures lie side by side in row 1 here, where items 17 to 19 keep theirs
             // one below the other in rows 11 to 14.
             a1.at(1, 1, 1) = 2.5f;
             a1.at(1, 1, 2) = 20;
             a1.at(1, 1, 3) = 3;
             a1.at(1, 1, 4) = 8;
             a2.at(1, 1, 1) = 1;
             a2.at(1, 1, 2) = 2;
         });
    item(folder, 21, "集水桝清掃作業（単独作業）",
         {whole("清掃数"), decimals("移動距離", 2), {"堆積", {"1/3", "1/2"}}, {"ふた", {"有", "無"}},
          {"散水車", {"なし", "有"}}, whole("回数"), decimals("土砂量", 2)},
         [](calc::Table3& a1, calc::Table3& a2) {
             forAll(a1, 1, 1, 1);
             a1.at(1, 2, 1) = 20;
             forAll(a1, 1, 3, 1);
             forAll(a1, 1, 4, 0.1f);
             a1.at(1, 5, 1) = 0.2f;
             a1.at(1, 6, 1) = 3;
             a1.at(1, 7, 1) = 8;
             // The last row used has two different cells, 0.5 and 0.3, so unlike the filled rows
             // 1, 3 and 4 its column matters.
             a1.at(1, 8, 1) = 0.5f;
             a1.at(1, 8, 2) = 0.3f;
             a2.at(1, 1, 1) = 1;
             a2.at(1, 1, 2) = 2;
         });
}

// Item n is at position n - 1: item 1 is first and item 21 last. Items 5 and 7 have the same
// title, so a title alone does not identify an item.
std::vector<std::string> Group5ItemNames() {
    return {"透水性アスファルト舗装", "路盤工", "排水性アスファルト舗装", "舗装工（機械）", "（予備）",
            "舗装工（人力）", "（予備）", "グースアスファルト舗装", "道路打換え工",
            "ひび割れ補修工（充てん工法）", "ひび割れ補修工（低圧注入工法）", "断面修復工（左官工法）",
            "表面被覆工（塗装工法）", "路面清掃工", "ガードレール清掃工", "ガードレール清掃工（自動追従型）",
            "管渠清掃作業（組合せ作業）", "側溝清掃作業（組合せ作業）", "集水桝清掃作業（組合せ作業）",
            "側溝清掃作業（単独作業）", "集水桝清掃作業（単独作業）"};
}

}  // namespace sample
