/*
 * Turns an item number into its price setup, and the change of one condition box into a set of
 * decisions that the caller carries out. ConditionChanged works from the texts and labels it is
 * given and keeps no state between calls. It decides on the rows first, ends early for a box set
 * to 0, then writes the side label and builds the specification from it. That order matters,
 * because the specification must show the label as it stands after this change.
 */
#include "calc/groups/group13_names.h"

#include <cmath>
#include <cstddef>
#include <optional>

#include "calc/groups/option_text.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"

namespace calc::group13 {

// Item 9 alone has a scale of 10, which PriceOf divides its totals by. An unknown item gets an
// empty name, no rows and a scale of 1.
ItemSetup ItemSetupOf(int item) {
    const std::string ha = "ha  ";
    switch (item) {
        case 1: return {PaddyName(0), 5, ha, 1};
        case 3: return {"レーキドーザ抜根", 1, ha, 1};
        case 4: return {"レーキドーザ排根", 1, ha, 1};
        case 5: return {"リッパドーザ岩掘削  農用造成工用", 1, "ｍ3 ", 1};
        case 6: return {"ブルドーザ階段工基盤造成", 1, "ｍ  ", 1};
        case 7: return {"ブルドーザ畑面整地工", 2, ha, 1};
        case 8: return {"リッパドーザ耕起・深耕", 1, ha, 1};
        case 9: return {"ブル・レーキドーザしわよせ", 1, "a  ", 10};
        case 11: return {"プラウイングハロー耕起", 1, ha, 1};
        case 12: return {"土壌改良材散布（人力）", 3, ha, 1};
        case 13: return {"土壌改良材散布（機械）", 4, ha, 1};
        case 14: return {"有機質資材散布（機械）", 5, ha, 1};
        case 15: return {"ディスクハロー砕土", 1, ha, 1};
        case 16: return {"ロータリ(直接式）耕起砕土", 1, ha, 1};
        case 17: return {"ケンブリッチローラ鎮圧", 1, ha, 1};
        default: return {};
    }
}

// Option 0 and the unlisted options, such as 9 to 11, get the general name; ItemSetupOf passes 0
// for that purpose.
std::string PaddyName(int option) {
    switch (option) {
        case 1: case 2: case 3: case 12: return "ほ場整備整地工(順送り工法)";
        case 4: case 5: case 6: case 7: case 8: case 13: return "ほ場整備整地工(はぎ取り戻し)";
        default: return "ほ場整備整地工";
    }
}

namespace {

// A box that does not exist reads as 0, so ConditionChanged treats it like a box set to 0.
double valueOf(std::span<const std::string> boxes, int j) {
    return j >= 0 && static_cast<std::size_t>(j) < boxes.size() ? vb::Val(boxes[static_cast<std::size_t>(j)]) : 0;
}

// The box's text as shown, without its leading blanks.
std::string boxText(std::span<const std::string> boxes, int j) {
    if (j < 0 || static_cast<std::size_t>(j) >= boxes.size()) return {};
    const std::string& t = boxes[static_cast<std::size_t>(j)];
    // A text of blanks alone finds no position, and substr would throw on npos, so that case gives
    // an empty string.
    const std::size_t from = t.find_first_not_of(' ');
    return from == std::string::npos ? std::string{} : t.substr(from);
}

// Whether the change of box k (now v) chooses the rows again.
bool picksRows(int item, int k, double v) {
    // Item 12 picks its rows even at 0, in line with its having no zero stop in ConditionChanged.
    // For the others a negative value picks nothing, yet it does not stop the change either.
    switch (item) {
        case 1: return v > 0;
        case 7: case 8: case 9: return (k == 0 || k == 6) && v > 0;
        case 12: return true;
        default: return k == 0 && v > 0;
    }
}

// The side label box k writes: the chosen option's text, or the box's text
// followed by a unit.
struct SideRule {
    bool option = false;
    const char* unit = "";
};
// No rule means the box leaves its side label alone. A unit is added to the text as typed, not to
// its numeric value, so "1.50" in box 1 of item 8 becomes "1.50m".
std::optional<SideRule> sideRuleOf(int item, int k) {
    const SideRule option{true, ""};
    const auto unit = [](const char* u) { return SideRule{false, u}; };
    switch (item) {
        case 1: case 3: case 4: case 9: if (k == 0) return option; break;
        case 5:
            if (k == 0) return option;
            if (k == 2) return unit("km/秒");
            break;
        case 6: if (k == 0 || k == 1) return option; break;
        case 7:
            if (k == 0) return option;
            if (k == 1) return unit("m2");
            if (k == 2) return unit("回");
            break;
        case 8: if (k == 1) return unit("m"); break;
        case 11:
            if (k == 0) return option;
            if (k == 2 || k == 3) return unit("m");
            break;
        case 12: if (k == 0) return unit("t"); break;
        case 13:
            if (k == 0) return option;
            if (k == 1) return unit("t");
            if (k == 2 || k == 3) return unit("m");
            break;
        case 14:
            if (k == 0) return unit("t");
            if (k == 1 || k == 2) return unit("m");
            break;
        case 15:
            if (k == 0) return option;
            if (k == 2) return unit("m");
            break;
        case 16: if (k == 2 || k == 3) return unit("m"); break;
        case 17: if (k == 0 || k == 1) return unit("m"); break;
        default: break;
    }
    return std::nullopt;
}

}  // namespace

ChangeOutcome ConditionChanged(int item, int k, std::span<const std::string> boxes,
                               std::span<const std::string> labels,
                               const std::vector<std::vector<std::string>>& options) {
    ChangeOutcome out;
    if (item < 1 || item > 17 || item == 2 || item == 10) return out;
    const auto v = [&](int j) { return valueOf(boxes, j); };
    const double vk = v(k);
    out.pickRows = picksRows(item, k, vk);
    out.named = true;
    // Item 1 is named by condition 0 once the change goes on; until then
    // its name and specification are empty.
    if (item != 1) out.name = ItemSetupOf(item).name;
    // A box set to 0 ends the change (item 12 has no such stop).
    if (vk == 0 && item != 12) {
        out.stopped = true;
        return out;
    }
    // Starts from the old label and is replaced below when box 0 itself changes; otherwise the
    // specification would show the option chosen before.
    std::string label0 = labels.empty() ? std::string{} : labels[0];
    if (const auto rule = sideRuleOf(item, k)) {
        std::string text;
        if (vb::trySkip([&] { text = rule->option ? OptionTextOf(options, k, vk) : boxText(boxes, k) + rule->unit; })) {
            out.labels.emplace_back(k, text);
            if (k == 0) label0 = text;
        } else {
            out.failed = true;
        }
    }
    const double v0 = v(0);
    switch (item) {
        case 1: case 3: case 4: case 7: case 9: case 11: case 13: case 15:
            if (v0 > 0) out.spec = label0;
            break;
        case 5: out.spec = v0 == 1 ? "１９ｔ" : v0 == 2 ? "３２ｔ" : ""; break;
        case 6: {
            out.spec = v0 == 1 ? "11t" : v0 == 2 ? "15t" : "";
            if (v(1) > 0) {
                std::string terrace = static_cast<std::size_t>(1) < labels.size() ? labels[1] : std::string{};
                for (const auto& [line, text] : out.labels)
                    if (line == 1) terrace = text;
                out.spec += " ﾃﾗｽ幅" + terrace;
            }
            break;
        }
        default: break;
    }
    // The range test comes before the rounding, so a huge or negative number never reaches the int
    // cast and gets the general name instead.
    if (item == 1) out.name = PaddyName(v0 >= 0 && v0 <= 100 ? static_cast<int>(std::lround(v0)) : 0);
    return out;
}

}  // namespace calc::group13
