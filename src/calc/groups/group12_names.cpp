/*
 * Turns a change of one condition box into a ChangeOutcome made of plain values. ConditionChanged
 * builds a Change around the box texts, labels and options, starts the name from headOf, and stops
 * there when the changed box is zero or, for the haulage items, above 60. Otherwise ownSteps
 * composes the rest, with haul doing the work for items 5 and 6. The steps share the outcome and a
 * working copy of the labels, and their order matters because later ones append to what earlier
 * ones assigned. RefusesCombination stands apart and tests item 1 alone.
 */
#include "calc/groups/group12_names.h"

#include <functional>

#include "calc/groups/option_text.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"

namespace calc::group12 {

namespace {

// A missing box counts as 0, like a blank one, and the steps below treat 0 as unanswered. A
// negative j becomes a huge index in the cast and also gives 0.
double valueOf(std::span<const std::string> boxes, int j) {
    return static_cast<std::size_t>(j) < boxes.size() ? vb::Val(boxes[static_cast<std::size_t>(j)]) : 0;
}

// The characters of a UTF-8 text from `from` (0-based), at most `count`.
std::string chars(const std::string& s, std::size_t from, std::size_t count) {
    // Both marks start at the end of the text, so a text no longer than `from` yields an empty
    // string and one that ends early yields what is left. For "ABCDEF" with from 4 and count 11,
    // begin becomes 4, end stays 6 and the result is "EF".
    std::size_t i = 0, n = 0, begin = s.size(), end = s.size();
    while (i < s.size()) {
        if (n == from) begin = i;
        if (n == from + count) {
            end = i;
            break;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte alone sets the stride, so the cuts fall between characters only in
        // well-formed UTF-8. A half-width kana, lead byte 0xEF, moves i by 3 but n by 1.
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++n;
    }
    if (begin >= s.size()) return {};
    return s.substr(begin, end - begin);
}

// Working state of one change. boxes and options are only referred to and must outlive it; labels
// is a copy, so that label() can alter it and lab() then reads the new text within the same
// change.
struct Change {
    int item, k;
    std::span<const std::string> boxes;
    std::vector<std::string> labels;
    const std::vector<std::vector<std::string>>& options;
    ChangeOutcome out;

    double v(int j) const { return valueOf(boxes, j); }
    // The option text of box j; an option number outside 1..71 fails.
    std::string opt(int j) const { return OptionTextOf(options, j, v(j)); }
    std::string valueText(int j) const { return vb::NumText(v(j)); }
    // Unlike valueText this does not pass through a number, so "1.50" keeps its zero. A text of
    // blanks alone becomes empty.
    std::string boxText(int j) const {
        std::string t = static_cast<std::size_t>(j) < boxes.size() ? boxes[static_cast<std::size_t>(j)] : std::string{};
        return t.erase(0, t.find_first_not_of(' ') == std::string::npos ? t.size() : t.find_first_not_of(' '));
    }
    std::string lab(int j) const {
        return static_cast<std::size_t>(j) < labels.size() ? labels[static_cast<std::size_t>(j)] : std::string{};
    }
    // Writes to two places: the working copy, which a later lab() reads, and the outcome, which
    // keeps the writes in order. The copy grows when fewer labels were passed in than j needs.
    void label(int j, std::string text) {
        if (static_cast<std::size_t>(j) >= labels.size()) labels.resize(static_cast<std::size_t>(j) + 1);
        labels[static_cast<std::size_t>(j)] = text;
        out.labels.emplace_back(j, std::move(text));
    }
    // One step: a failure is remembered and the next step runs.
    void step(const std::function<void()>& f) {
        // The lambdas look an option up before they assign or append, so a failed lookup leaves
        // name and spec as the earlier steps made them.
        if (!vb::trySkip(f)) out.failed = true;
    }
};

struct Head {
    int trigger;  // 0 every change, 1 v(k) > 0, 2 the deciding boxes
    const char* name;
};

// Gives the start of the name and the rule for choosing rows. Where the name is empty, ownSteps
// fills it: items 16 and 17 assign theirs, item 13 appends.
Head headOf(int item) {
    switch (item) {
        case 2: return {0, "ﾊﾞｯｸﾎｳ掘削(承水路工) 土砂"};
        case 3: return {1, "ﾄﾗｸﾀｼｮﾍﾞﾙ掘削 "};
        case 5: return {2, "ﾀﾞﾝﾌﾟﾄﾗｯｸ運搬費 "};
        case 6: return {2, "ﾀﾞﾝﾌﾟﾄﾗｯｸ運搬(標準以外)"};
        case 7: return {2, "ｽｸﾚｰﾌﾟﾄﾞｰｻﾞ "};
        case 8:
        case 10: return {2, "ﾀﾞﾝﾌﾟﾄﾗｯｸ運搬"};
        case 9: return {1, "骨材採取BH0.8ｍ3"};
        case 11: return {2, "被けん引式ｽｸﾚｰﾊﾟ掘削"};
        case 12: return {1, "ﾌﾞﾙﾄﾞｰｻﾞｰ掘削"};
        case 14: return {1, "ﾀﾞﾝﾌﾟﾄﾗｯｸ運搬費"};
        case 15: return {0, "小型不整地運搬車運般  "};
        case 18: return {0, "不整地運搬車運般  "};
        default: return {1, ""};  // 13, 16, 17
    }
}

// Consulted for trigger 2 only. For the haulage items and item 11 these are the boxes RowChoosers
// lists, so the two must stay in step; a new distance in box 1 does not choose the rows again.
bool deciding(int item, int k) {
    switch (item) {
        case 5: case 6: case 8: case 10: return k == 0 || k == 2 || k == 4;
        case 7: return k == 0;
        case 11: return k == 0 || k == 4;
        default: return false;
    }
}

// Splits the option text of box 0: the first firstChars characters go to the name, and up to 11
// from specFrom on go to the specification. Item 5 passes 4 for both and item 6 passes 2, so
// nothing is lost or repeated at the cut.
void haul(Change& c, int firstChars, const char* did, int specFrom) {
    std::string& name = c.out.name;
    std::string& spec = c.out.spec;
    // Must come before the specification is built, which takes the distance from lab(1). When
    // another box changed, lab(1) is the label passed in.
    if (c.k == 1) c.label(1, "L=" + c.boxText(1) + "km ");
    c.step([&] { if (c.v(0) > 0) name += chars(c.opt(0), 0, static_cast<std::size_t>(firstChars)); });
    c.step([&] { if (c.v(3) > 0) name += did + c.opt(3); });
    c.step([&] {
        if (c.v(0) > 0) spec = text::rtrimBlanks(chars(c.opt(0), static_cast<std::size_t>(specFrom), 11));
    });
    if (c.v(1) > 0) spec += " " + c.lab(1);
    c.step([&] { if (c.v(2) > 0) spec += " " + c.opt(2); });
}

// Reached only when the changed box is nonzero. Name and specification are rebuilt from the
// current boxes at each change, while labels and dependent boxes are written only when the box k
// that governs them changed.
void ownSteps(Change& c) {
    std::string& name = c.out.name;
    std::string& spec = c.out.spec;
    const int k = c.k;
    switch (c.item) {
        case 2:
            if (k == 0) c.label(0, c.valueText(0) + "m2    ");
            // Box 0 is the area, which the side label shows: it adds nothing
            // to the specification.
            c.step([&] { if (c.v(1) > 0) spec += " " + c.opt(1); });
            break;
        case 3:
            if (k == 3) c.label(3, c.valueText(3) + "m");
            c.step([&] { if (c.v(0) > 0) name += c.opt(0); });
            c.step([&] { if (c.v(1) > 0) spec = c.opt(1); });
            c.step([&] { if (c.v(2) > 0) spec += " " + c.opt(2); });
            if (c.v(3) > 0) spec += " " + c.valueText(3) + "m";
            break;
        case 5: haul(c, 4, " DID ", 4); break;
        case 6: haul(c, 2, "DID", 2); break;
        case 7:
            if (k == 1) c.label(1, c.valueText(1) + "m");
            c.step([&] { if (c.v(0) > 0) name += c.opt(0); });
            c.step([&] { if (c.v(2) > 0) spec = c.opt(2); });
            if (c.v(1) > 0) spec += " " + c.valueText(1) + "m ";
            c.step([&] { if (c.v(3) > 0) spec += c.opt(3); });
            break;
        case 8:
        case 10:
            if (k == 1) c.label(1, "L=" + c.boxText(1) + "km ");
            c.step([&] { if (c.v(0) > 0) name += c.opt(0); });
            c.step([&] { if (c.v(3) > 0) spec = "DID " + c.opt(3); });
            if (c.v(1) > 0) spec += " " + c.lab(1);
            c.step([&] { if (c.v(2) > 0) spec += " " + c.opt(2); });
            break;
        case 9:
            c.step([&] { if (c.v(0) > 0) name += " 旋回=" + c.opt(0); });
            // Boxes 1 and 2 hold numbers here, not option numbers, so they are formatted instead
            // of looked up: 0.4 shows as 0.40.
            if (c.v(1) > 0) spec = "採取率=" + vb::Format(c.v(1), "0.00");
            if (c.v(2) > 0) spec += " 作業効率=" + vb::Format(c.v(2), "0.00");
            break;
        case 11:
            c.step([&] { if (c.v(0) > 0) spec = c.opt(0); });
            if (k == 1) c.label(1, c.valueText(1) + "m");
            spec += "  L=" + c.lab(1);
            break;
        case 12:
            c.step([&] { if (c.v(0) > 0) name += c.opt(0); });
            c.step([&] { if (c.v(2) > 0) spec = chars(c.opt(2), 0, 10); });
            c.step([&] { if (c.v(1) > 0) spec += " " + c.opt(1); });
            // 押土方法 shows the option chosen beside it however it was set.
            if (k == 6) c.step([&] { c.label(6, c.opt(6)); });
            if (k == 3) {
                // The engine's cycle time reads condition 6 only for options 1 and 2. For 3 and 4
                // the box is hidden with code 0, which the engine lets pass as an unanswered last
                // condition.
                const bool shown = c.v(3) == 1 || c.v(3) == 2;
                c.out.dependent = DependentBox{.box = 6, .shown = shown, .text = "", .label = "", .code = 0};
            }
            break;
        case 13:
            c.step([&] { if (c.v(0) > 0) name += c.opt(0) + "掘削"; });
            c.step([&] { if (c.v(4) > 0) spec = c.opt(4); });
            // Option 5 hides box 3 but gives it code 5: the engine demands a nonzero condition 3,
            // yet picks its efficiency plane for option 5 without reading it.
            if (k == 0) c.out.dependent = DependentBox{.box = 3, .shown = c.v(0) <= 4, .text = "5", .label = "", .code = 5};
            break;
        case 14:
            if (k == 1) c.label(1, "L=" + c.boxText(1) + "km");
            c.step([&] { if (c.v(0) > 0) name += c.opt(0); });
            c.step([&] { if (c.v(2) > 0) spec = c.opt(2); });
            c.step([&] { if (c.v(3) > 0) spec += c.opt(3); });
            if (c.v(1) > 0) spec += " " + c.lab(1);
            // The hidden box takes code 1, not 0, so the engine's check finds it answered;
            // PickRowLines adds its offset of 15 only for a 2 in this box.
            if (k == 2) c.out.dependent = DependentBox{.box = 6, .shown = c.v(2) > 2, .text = "1", .label = "0%", .code = 1};
            break;
        case 15:
        case 18:
            if (k == 1) c.label(1, "L=" + c.boxText(1) + (c.item == 15 ? "m " : "Km "));
            if (c.v(1) > 1) name += c.lab(1);
            c.step([&] { if (c.v(0) > 0) spec = c.opt(0); });
            c.step([&] { if (c.v(2) > 0) spec += " " + c.opt(2); });
            if (c.item == 15) {
                c.out.unit = "ｍ3";
                // The engine reads condition 3 only when condition 2 is above 6, so below 7 the
                // box is hidden and may stay at 0.
                if (k == 2) c.out.dependent = DependentBox{.box = 3, .shown = c.v(2) >= 7, .text = "", .label = "", .code = 0};
                if (c.v(2) == 8) c.out.unit = "ｔ";
            }
            break;
        case 16:
            c.step([&] { if (c.v(0) > 0) name = c.opt(0); });
            c.step([&] { if (c.v(1) > 0) name += " " + c.opt(1); });
            c.step([&] { if (c.v(3) > 0) spec = c.opt(3); });
            c.step([&] { if (c.v(2) > 0) spec += " " + c.opt(2); });
            break;
        case 17:
            spec = "岩塊・玉石 ";
            c.step([&] { if (c.v(0) > 0) name = c.opt(0); });
            c.step([&] { if (c.v(1) > 0) spec += " " + c.opt(1); });
            break;
        default: break;
    }
}

}  // namespace

// An empty box reads as 0 and meets none of the comparisons on it. Box 0 at 10 with box 2 at 4 is
// refused; box 3 at 1 with box 2 at 4 is not, unless box 0 lies in 8 to 17.
bool RefusesCombination(int item, std::span<const std::string> boxes) {
    if (item != 1) return false;
    const double v0 = valueOf(boxes, 0), v2 = valueOf(boxes, 2), v3 = valueOf(boxes, 3);
    return (v0 >= 8 && v0 <= 17 && v2 == 4) || (v3 == 1 && v2 > 4);
}

ChangeOutcome ConditionChanged(int item, int k, std::span<const std::string> boxes,
                               std::span<const std::string> labels,
                               const std::vector<std::vector<std::string>>& options) {
    Change c{item, k, boxes, std::vector<std::string>(labels.begin(), labels.end()), options, {}};
    // Items 1 and 4 (and numbers outside the group) name nothing and
    // recompute at every change.
    if (item < 2 || item > 18 || item == 4) return c.out;
    const Head head = headOf(item);
    const double vk = c.v(k);
    // Decided before the stop below, so items 2, 15 and 18 (trigger 0) choose their rows again
    // even when the changed box was cleared.
    c.out.pickRows = head.trigger == 0 || (head.trigger == 1 && vk > 0) || (head.trigger == 2 && deciding(item, k) && vk > 0);
    c.out.named = true;
    c.out.name = head.name;
    // A stopped change still reports a name, but only the fixed start from headOf, with an empty
    // specification. The limit of 60 applies to whichever box of a haulage item changed.
    if (vk == 0 || ((item == 5 || item == 6 || item == 8 || item == 10) && vk > 60)) {
        c.out.stopped = true;
        return c.out;
    }
    ownSteps(c);
    return c.out;
}

}  // namespace calc::group12
