// Group 13's change of a condition box as values: the rows chosen again,
// the name and specification composed, the side labels written, the stop
// on a box set to 0 (item 12 has none) and the option looked up outside
// the option table.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "calc/groups/group13_names.h"

namespace group13_names_test {

using Labels = std::vector<std::pair<int, std::string>>;

// Option n stands at index n - 1, so answer 12 reads 組合せ12. Box 0 takes its text from the first
// list and box 1 from the second, where answer 1 is 3m. With 15 entries, the answer 80 of item 3
// finds nothing, which is what its case needs.
std::vector<std::vector<std::string>> options() {
    std::vector<std::string> combos;
    for (int k = 1; k <= 15; ++k) combos.push_back("組合せ" + std::to_string(k));
    return {combos, {"3m", "5m"}};
}

TEST(Group13Change, NamesSpecificationsLabelsAndStops) {
    struct Case {
        const char* what;
        int item, k;
        std::vector<std::string> boxes, labels;
        // stopped and failed differ in the cases below: the stopped one expects no rows chosen and
        // empty texts, while the failed one still chooses rows, keeps its name and takes the
        // specification from the label it already had, 前.
        bool pickRows, stopped, failed;
        std::string name, spec;
        // Pairs of label index and new text; an empty list means that no label may be written.
        Labels written;
    };
    // Expected for option 12 and for option 2 of item 1, so it is spelled once.
    const std::string forward = "ほ場整備整地工(順送り工法)";
    const Case cases[] = {
        {"1: option 12 is the forward method", 1, 0, {"12"}, {""}, true, false, false, forward, "組合せ12",
         {{0, "組合せ12"}}},
        {"1: option 13 strips and returns", 1, 0, {"13"}, {""}, true, false, false, "ほ場整備整地工(はぎ取り戻し)",
         "組合せ13", {{0, "組合せ13"}}},
        {"1: option 9 has the plain name", 1, 0, {"9"}, {""}, true, false, false, "ほ場整備整地工", "組合せ9",
         {{0, "組合せ9"}}},
        {"1: another box keeps label 0", 1, 2, {"2", "1", "1.50"}, {"組合せ2"}, true, false, false, forward, "組合せ2",
         {}},
        {"1: a box set to 0 empties name and stops", 1, 2, {"2", "1", "0.00"}, {"組合せ2"}, false, true, false, "", "",
         {}},
        {"3: an option outside the table fails", 3, 0, {"80"}, {"前"}, true, false, true, "レーキドーザ抜根", "前", {}},
        {"5: option 3 has no class", 5, 0, {"3"}, {""}, true, false, false, "リッパドーザ岩掘削  農用造成工用", "",
         {{0, "組合せ3"}}},
        {"5: the velocity with its unit", 5, 2, {"1", "1", "1.0"}, {"x"}, false, false, false,
         "リッパドーザ岩掘削  農用造成工用", "１９ｔ", {{2, "1.0km/秒"}}},
        {"6: 15t and the terrace width", 6, 1, {"2", "1"}, {"組合せ2", ""}, false, false, false,
         "ブルドーザ階段工基盤造成", "15t ﾃﾗｽ幅3m", {{1, "3m"}}},
        {"6: no terrace yet", 6, 0, {"2", ""}, {"", ""}, true, false, false, "ブルドーザ階段工基盤造成", "15t",
         {{0, "組合せ2"}}},
        {"7: the area does not choose rows", 7, 1, {"1", "150"}, {"組合せ1"}, false, false, false,
         "ブルドーザ畑面整地工", "組合せ1", {{1, "150m2"}}},
        {"7: box 6 chooses rows", 7, 6, {"1", "", "", "", "", "", "2"}, {"組合せ1"}, true, false, false,
         "ブルドーザ畑面整地工", "組合せ1", {}},
        {"12: 0 still labels and goes on", 12, 0, {"0.00"}, {""}, true, false, false, "土壌改良材散布（人力）", "",
         {{0, "0.00t"}}},
        {"14: the amount in t", 14, 0, {"15.0"}, {""}, true, false, false, "有機質資材散布（機械）", "", {{0, "15.0t"}}},
        {"2: nothing of its own", 2, 0, {"1"}, {""}, false, false, false, "", "", {}},
        {"10: nothing of its own", 10, 1, {"1", "0"}, {""}, false, false, false, "", "", {}},
    };
    const auto opts = options();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const calc::group13::ChangeOutcome o = calc::group13::ConditionChanged(c.item, c.k, c.boxes, c.labels, opts);
        EXPECT_EQ(o.pickRows, c.pickRows);
        EXPECT_EQ(o.stopped, c.stopped);
        EXPECT_EQ(o.failed, c.failed);
        // Items 2 and 10 are the two that report no name. The stopped case still expects named to
        // be true beside an empty name, so the flag does not promise that there is text.
        EXPECT_EQ(o.named, c.item != 2 && c.item != 10);
        EXPECT_EQ(o.name, c.name);
        EXPECT_EQ(o.spec, c.spec);
        // The whole list is compared: an extra label, a missing one or another order fails the
        // case.
        EXPECT_EQ(o.labels, c.written);
    }
}

}  // namespace
