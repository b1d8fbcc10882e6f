/*
 * Builds the texts and limits the form needs from a fixed table of rules per item.
 * ConditionChanged starts from the item's fixed name and specification, extends them with the
 * chosen option texts and makes the caption of the changed box; LoadLabels reads its units from
 * the same table. Box numbers count options from 1, with 0 for no answer, while the option lists
 * count from 0.
 */
#include "calc/groups/group06_names.h"

#include <cmath>

#include "platform/vb/math.h"

namespace calc::group6 {

namespace {

// The option table of a condition holds 71 texts; a number past it cannot
// be looked up.
constexpr int kOptionTable = 71;

// Thrown only by opt() and caught by the step lambda in ConditionChanged, so it does not leave
// this file.
struct BadNumber {};

// A box that does not exist reads as 0, the same as an unanswered one.
double value(std::span<const double> boxes, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < boxes.size() ? boxes[static_cast<std::size_t>(i)] : 0.0;
}

// The text of the option box i holds (counted from 1, rounded half to even).
std::string opt(std::span<const double> boxes, const std::vector<std::vector<std::string>>& options, int i) {
    const double k = std::nearbyint(value(boxes, i) - 1);
    // Comes before the list is looked at: number 72 (k = 71) is a bad number, while a number
    // within the 71 but past this condition's own texts gives an empty text.
    if (k < 0 || k >= kOptionTable) throw BadNumber{};
    if (static_cast<std::size_t>(i) >= options.size()) return {};
    const auto& list = options[static_cast<std::size_t>(i)];
    return static_cast<std::size_t>(k) < list.size() ? list[static_cast<std::size_t>(k)] : std::string{};
}

// optionLabels lists the conditions captioned with their option's text; valueLabels lists those
// captioned with their number and a unit.
struct Rules {
    const char* name;
    const char* spec;
    std::vector<int> optionLabels;
    // Value labels: condition and unit.
    std::vector<std::pair<int, const char*>> valueLabels;
};

// The tables are function statics, so the returned pointer stays valid. Null means the item has no
// rules, and callers test for it.
const Rules* rulesOf(int item) {
    static const Rules r1{"薬液注入工 二重管ｽﾄﾚｰﾅ工法", "", {0, 1},
                          {{2, "m"}, {3, "m"}, {4, "m"}, {5, "m"}, {6, "m3"}, {7, "本"}, {8, "%"}}};
    static const Rules r2{"薬液注入工二重管ﾀﾞﾌﾞﾙﾊﾟｯｶｰ工法", "削孔　", {0}, {{1, "m"}, {2, "m"}, {3, "m"}}};
    static const Rules r3{"薬液注入工二重管ﾀﾞﾌﾞﾙﾊﾟｯｶｰ工法", "一次注入　4ｾｯﾄ", {},
                          {{0, "m"}, {1, "m3"}, {2, "本"}, {3, "%"}}};
    static const Rules r4{"薬液注入工二重管ﾀﾞﾌﾞﾙﾊﾟｯｶｰ工法", "二次注入　4ｾｯﾄ", {4},
                          {{0, "m"}, {1, "m3"}, {2, "本"}, {3, "%"}}};
    static const Rules r6{"高圧噴射攪拌工 単管工法", "", {0, 8},
                          {{1, "m"}, {2, "m"}, {3, "m"}, {4, "m"}, {5, "m"}, {6, "m"}, {7, "m"}}};
    static const Rules r7{"高圧噴射攪拌工 二重管工法", "", {0, 7, 9, 10},
                          {{1, "m"}, {2, "m"}, {3, "m"}, {4, "m"}, {5, "m"}, {6, "m"}, {8, "m"}}};
    static const Rules r8{"高圧噴射攪拌工 三重管工法削孔", "", {0}, {{1, "m"}, {2, "m"}, {3, "m"}, {4, "m"}, {5, "m"}}};
    static const Rules r9{"高圧噴射攪拌工 三重管工法注入", "", {0, 4, 6}, {{1, "m"}, {2, "m"}, {3, "m"}, {5, "m"}}};
    static const Rules r11{"推進工機械器具損料(1)", "高耐荷力推進工", {1, 2, 3}, {{0, "m"}, {4, "日"}, {5, "%"}}};
    static const Rules r12{"推進工機械器具損料(2)", "高耐荷力推進工", {1, 2, 3}, {{0, "m"}, {4, "日"}, {5, "%"}}};
    switch (item) {
        case 1: return &r1;
        case 2: return &r2;
        case 3: return &r3;
        case 4: return &r4;
        case 6: return &r6;
        case 7: return &r7;
        case 8: return &r8;
        case 9: return &r9;
        case 11: return &r11;
        case 12: return &r12;
        default: return nullptr;
    }
}

}  // namespace

ChangeOutcome ConditionChanged(int item, int changed, std::span<const double> boxes,
                               const std::vector<std::vector<std::string>>& options) {
    ChangeOutcome o;
    const Rules* rules = rulesOf(item);
    if (!rules) return o;
    std::string name = rules->name, spec = rules->spec;
    // Set to the fixed texts at once, so that these remain if a bad number turns up later.
    o.nameSpec = std::make_pair(name, spec);
    // Each step on its own: a failing one is skipped, the others still run.
    auto step = [&](auto&& f) {
        try {
            f();
        } catch (const BadNumber&) {
            o.badNumber = true;
        }
    };
    auto v = [&](int k) { return value(boxes, k); };
    switch (item) {
        case 1:
            // Option 0 replaces the specification and option 1 is appended after a blank, so this
            // order must stay: the reverse would overwrite option 1.
            step([&] {
                if (v(0) > 0) spec = opt(boxes, options, 0);
            });
            step([&] {
                if (v(1) > 0) spec = spec + " " + opt(boxes, options, 1);
            });
            break;
        case 2:
            // Appends to the fixed specification, unlike items 1 and 6, which replace it.
            step([&] {
                if (v(0) > 0) spec = spec + " " + opt(boxes, options, 0);
            });
            break;
        case 6:
            step([&] {
                if (v(0) > 0) spec = opt(boxes, options, 0);
            });
            break;
        case 11:
            step([&] {
                if (v(2) > 0) name = name + " 呼径" + opt(boxes, options, 2);
            });
            // The length ends in "m" and five blanks, which the grid trims.
            if (v(0) > 0) spec = spec + " 推進延長" + vb::NumText(v(0)) + "m     ";
            break;
        case 12:
            step([&] {
                if (v(2) > 0) name = name + " 呼径" + opt(boxes, options, 2);
            });
            break;
        default: break;
    }
    // An unanswered option gives an empty caption, which clears the old one; a condition in
    // neither list leaves the caption unset.
    for (int k : rules->optionLabels)
        if (k == changed) step([&] { o.label = v(k) > 0 ? opt(boxes, options, k) : std::string{}; });
    for (const auto& [k, unit] : rules->valueLabels)
        if (k == changed) o.label = vb::NumText(v(k)) + unit;
    // Runs after the caption steps, so a bad number there also withholds the extended name and
    // specification.
    if (!o.badNumber) o.nameSpec = std::make_pair(name, spec);
    return o;
}

std::optional<std::string> UnitText(int item) {
    if (item == 11 || item == 12) return std::string{"ｍ　"};
    if ((item >= 1 && item <= 4) || (item >= 6 && item <= 9)) return std::string{"本　"};
    return std::nullopt;
}

std::vector<std::pair<int, std::string>> LoadLabels(int item) {
    // At load only the length gets its unit; the captions of conditions 4 and 5 come from
    // ConditionChanged.
    if (item == 12) return {{0, "m"}};
    const Rules* rules = rulesOf(item);
    std::vector<std::pair<int, std::string>> labels;
    if (!rules) return labels;
    for (const auto& [k, unit] : rules->valueLabels) labels.emplace_back(k, unit);
    return labels;
}

double BoxMaximum(int item, int cond, int n) {
    if (n > 0) return n + 1;
    // Answers are 16-bit codes, and the length of items 11 and 12 is kept in hundredths: 327.67 is
    // 32767, the largest such code.
    if (n < 0 && (item == 11 || item == 12)) return 327.67;
    if (n == 0 && item == 11) return 199;
    const bool wide = (item == 1 && (cond == 7 || cond == 8)) || ((item == 3 || item == 4) && (cond == 2 || cond == 3));
    // Lengths kept in thousandths stay inside 16 bits at 32 (32000). The wide boxes hold the hole
    // counts and percentages of items 1, 3 and 4, which are not scaled up.
    return wide ? 99 : 32;
}

}  // namespace calc::group6
