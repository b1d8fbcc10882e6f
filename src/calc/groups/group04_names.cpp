/*
 * Decides what the form does after a condition box changes, working only from the box texts and
 * option lists passed in. ConditionChanged fills one outcome per call: whether to pick rows,
 * whether to recompute, the name and specification, the side labels and the boxes to empty. Its
 * helpers read a box as a number, as text or as an option choice, and treat a box outside the list
 * as blank. DepthGuide is independent of this and returns fixed text.
 */
#include "calc/groups/group04_names.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>


namespace calc::group4 {

namespace {

// The option table of a condition holds 71 texts; a number past it cannot
// be looked up.
constexpr int kOptionTable = 71;

// Thrown by opt and caught in ConditionChanged, so it does not reach the form.
struct BadNumber {};

// Reads the leading number and ignores what follows, so "12m" gives 12; blank or non-numeric text
// gives 0.
double value(std::span<const std::string> boxes, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= boxes.size()) return 0;
    const std::string& t = boxes[static_cast<std::size_t>(i)];
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    return end == t.c_str() ? 0 : v;
}

// Keeps the text as typed, so "3.50" stays "3.50" in a label; only leading spaces go.
std::string num(std::span<const std::string> boxes, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= boxes.size()) return {};
    const std::string& t = boxes[static_cast<std::size_t>(i)];
    const auto first = t.find_first_not_of(' ');
    return first == std::string::npos ? std::string{} : t.substr(first);
}

// Box numbers count from 1, the list from 0. A number outside 1 to 71 throws, even if the
// condition has no list; one within it but past the end of the list gives an empty text.
std::string opt(std::span<const std::string> boxes, const std::vector<std::vector<std::string>>& options, int i) {
    const long k = std::lround(value(boxes, i));
    if (k < 1 || k > kOptionTable) throw BadNumber{};
    if (static_cast<std::size_t>(i) >= options.size()) return {};
    const auto& list = options[static_cast<std::size_t>(i)];
    return static_cast<std::size_t>(k) <= list.size() ? list[static_cast<std::size_t>(k) - 1] : std::string{};
}

}  // namespace

ChangeOutcome ConditionChanged(int item, int changed, std::span<const std::string> boxes,
                               const std::vector<std::vector<std::string>>& options) {
    ChangeOutcome o;
    const double v0 = value(boxes, 0);
    try {
        switch (item) {
            case 1: {
                o.pickRows = changed == 0 && v0 > 0;
                o.nameSpec = {{"軽量鋼矢板たて込み", ""}};
                // Returns with the name set and an empty specification, so the old specification
                // does not linger.
                if (value(boxes, changed) == 0) {
                    o.recompute = false;
                    return o;
                }
                if (v0 > 0) o.nameSpec->second = "矢板長" + opt(boxes, options, 0);
                break;
            }
            case 7: case 9: {
                o.pickRows = value(boxes, changed) > 0;
                // An unanswered box 0 skips opt, which would throw on 0. When opt does throw, the
                // labels and the name are not yet set, but pickRows keeps its value.
                std::string spec = v0 > 0 ? opt(boxes, options, 0) : std::string{};
                const char* units7[] = {"m", "m", "m", "m", "Kg/m", "m"};
                const char* units9[] = {"m", "m", "m", "t", "m"};
                const int last = item == 7 ? 6 : 5;
                for (int i = 1; i <= last; ++i)
                    o.labels.emplace_back(i, num(boxes, i) + (item == 7 ? units7 : units9)[i - 1]);
                if (value(boxes, 1) > 0) spec += " 矢板長" + num(boxes, 2) + "m";
                o.nameSpec = {{"軽量鋼矢板　賃料", spec}};
                break;
            }
            case 8: {
                o.pickRows = value(boxes, changed) > 0;
                o.nameSpec = {{"ウエルポイント工損料", ""}};
                // The engine derives conditions 5, 6, 9 and 11 when they are 0. Emptying them
                // after a change of a length or the spacing stops counts from the old values being
                // kept.
                if ((changed >= 0 && changed <= 4) || changed == 7) o.emptied = {5, 6, 9, 11};
                const char* units[] = {"m", "m", "m", "m", "m", "本", "本", "m", "組", "本", "m", "日"};
                for (int i = 0; i <= 11; ++i) {
                    // The box still holds its old text at this point, so an emptied line must show
                    // its unit alone.
                    const bool cleared = std::find(o.emptied.begin(), o.emptied.end(), i) != o.emptied.end();
                    o.labels.emplace_back(i, (cleared ? std::string{} : num(boxes, i)) + units[i]);
                }
                break;
            }
            default: break;
        }
    } catch (const BadNumber&) {
        o.badNumber = true;
        o.recompute = false;
    }
    return o;
}

std::optional<std::string> DepthGuide(int item) {
    if (item != 7 && item != 8 && item != 9) return std::nullopt;
    std::string t = "掘削深によって　供用日数の計算が変わります）\r\n";
    t += "　　1.8ｍ以下　供用日数　延長/10*1.5\r\n";
    t += "　　2.8ｍ以下　供用日数　延長/8 *1.5\r\n";
    t += "　　3.8ｍ以下  供用日数　延長/7 *1.5\r\n";
    t += "　　4.5ｍ以下  供用日数　延長/6 *1.5";
    if (item == 8) t += "\r\n\r\n";
    return t;
}

}  // namespace calc::group4
