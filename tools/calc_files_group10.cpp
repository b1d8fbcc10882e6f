// The sample area's group 10 (manual concrete placing): the condition,
// table, resource-line and chosen-code files of its one item. Class 2 reads
// 1.6, 3.2, 4.8, 0.5 worker-days and 3 % for 10 m3 and an allowance of
// 0.015 (row 4 is 10.15 m3).
#include <string>
#include <vector>

#include "tools/calc_files.h"

namespace sample {

void writeGroup10Items(const std::string& folder) {
    constexpr int kGroup = 10;
    // Condition 5's whole list: the parts condition 4 offers (17, 6, 8, 4, 1, 2 entries).
    std::vector<std::string> concrete;
    const std::pair<const char*, int> parts[] = {{"18-8-40", 17}, {"21-8-40", 6}, {"24-8-20", 8},
                                                 {"18-8-25", 4},  {"30-8-20", 1}, {"16-8-40", 2}};
    for (const auto& [name, count] : parts)
        for (int k = 1; k <= count; ++k) concrete.push_back(std::string(name) + " (" + std::to_string(k) + ")");
    writeConditions(folder, kGroup, 1, "ｺﾝｸﾘｰﾄ【人力打設】",
                    {{"構造物", {"(無筋)", "(鉄筋)", "(小型)"}},
                     {"小運搬", {"無し", "有り"}},
                     {"運搬車", {"標準", "小型"}},
                     {"打設箇所", {"一般", "水中"}},
                     {"ｺﾝｸﾘｰﾄ区分", {"区分1", "区分2", "区分3", "区分4", "区分5", "区分6"}},
                     {"ｺﾝｸﾘｰﾄ規格", concrete}});
    calc::TablesA t;
    t.first.resize(1, 5, 3);
    const float rows[5][3] = {{1.2f, 1.6f, 2.0f}, {2.4f, 3.2f, 4.0f}, {3.6f, 4.8f, 6.0f}, {0.4f, 0.5f, 0.6f},
                              {2.0f, 3.0f, 4.0f}};
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 3; ++c) t.first.at(1, r, c) = rows[r - 1][c - 1];
    t.second.resize(1, 1, 3);
    t.second.at(1, 1, 1) = 0.01f;
    t.second.at(1, 1, 2) = 0.015f;
    t.second.at(1, 1, 3) = 0.02f;
    t.list.assign(1, 0.0f);
    writeTablesA(folder, kGroup, 1, t);
    // Lines 1 to 3 the crew, 4 the small vehicle, 5 to 7 the class's tools,
    // from 8 one block of 38 concretes per placing site.
    std::vector<std::string> names = {"土木一般世話役", "特殊作業員", "普通作業員", "小型運搬車",
                                      "ﾊﾞｲﾌﾞﾚｰﾀ 無筋", "ﾊﾞｲﾌﾞﾚｰﾀ 鉄筋", "ﾊﾞｲﾌﾞﾚｰﾀ 小型"};
    std::vector<int32_t> codes = {104, 102, 101, 303, 302, 302, 302};
    for (int site = 1; site <= 2; ++site)
        for (std::size_t k = 0; k < concrete.size(); ++k) {
            names.push_back("生ｺﾝｸﾘｰﾄ " + concrete[k]);
            codes.push_back(201 + static_cast<int32_t>(k % 3));
        }
    writeResourceLines(folder, kGroup, 1, "使用単価", names);
    writeResourceCodes(folder, kGroup, 1, codes);
}

}  // namespace sample
