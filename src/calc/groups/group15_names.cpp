/*
 * Lookups and text rules for items 1 to 6, keyed by the item number and, where needed, a condition
 * index. SideLabel turns one changed box into text: suffixOf tells whether the box has a rule,
 * isMeasure whether its value is a number or an option, and SpecOf joins such labels in the order
 * partsOf gives. OptionEntries goes from the answers already given to the choices still open for
 * the focused box. Nothing is stored between calls, so the caller keeps the boxes and labels.
 */
#include "calc/groups/group15_names.h"

#include <cmath>
#include <cstddef>

#include "platform/vb/math.h"

namespace calc::group15 {

namespace {

// `cond` indexes both the boxes and the labels in SpecOf. The literal has to carry the spacing
// before its label, since SpecOf adds none.
struct Part {
    int cond;
    const char* literal;
};

// The parts of each item's specification, in order.
std::span<const Part> partsOf(int item) {
    // The arrays are static because the returned span only points at them; a local array would be
    // gone once the function returns.
    static constexpr Part one[] = {{0, "杭長 "}, {1, "杭径 "}};
    static constexpr Part two[] = {{0, "杭径 "}, {1, " 杭長 "}, {5, " "}};
    static constexpr Part piles[] = {{0, "杭長 "}, {2, " 杭径 "}, {6, " "}};
    static constexpr Part cranePiles[] = {{0, "杭長 "}, {2, " 杭径 "}};
    static constexpr Part sheets[] = {{0, "矢板長 "}, {2, " 規格 "}, {6, " "}};
    static constexpr Part steel[] = {{1, "矢板長 "}, {5, " "}};
    switch (item) {
        case 1: return one;
        case 2: return two;
        case 3: return piles;
        case 4: return cranePiles;  // its times (box 6) are no part of it
        case 5: return sheets;
        case 6: return steel;
        default: return {};
    }
}

// The measure rule's suffix of a box ("" for an option rule); nothing for
// a box with no rule.
std::optional<std::string> suffixOf(int item, int cond) {
    // An empty suffix and no value mean different things: "" makes SideLabel use the chosen
    // option's text, while std::nullopt makes it return no label without setting `failed`.
    switch (item) {
        case 1:
            if (cond == 0 || cond == 1) return "";
            if (cond == 2) return "m";
            break;
        case 2:
            if (cond == 0 || cond == 1 || cond == 5) return "";
            if (cond == 2) return "m";
            break;
        case 3: case 4: case 5:
            if (cond == 1 || cond == 2 || (cond == 6 && item != 4)) return "";
            if (cond == 3) return "m";
            if (item == 4 && cond == 6) return "回";
            break;
        case 6:
            if (cond == 1) return "m   ";
            if (cond == 2) return "m";
            if (cond == 5) return "";
            break;
        default: break;
    }
    return std::nullopt;
}

// Has to agree with suffixOf: each pair that is true here has a non-empty suffix there. A measure
// missing here would be read as an option number, so a length of 8.5 would look up option 8.
bool isMeasure(int item, int cond) {
    return (cond == 2 && (item == 1 || item == 2 || item == 6)) || (cond == 3 && item >= 3 && item <= 5) ||
           (item == 4 && cond == 6) || (item == 6 && cond == 1);
}

}  // namespace

std::string ItemName(int item) {
    switch (item) {
        case 1: return "木杭打設（人力）";
        case 2: return "木杭打設(ﾓﾝｹﾝ）";
        case 3: return "ｺﾝｸﾘｰﾄ杭打設（ｳｲﾝﾁ+ﾓﾝｹﾝ）";
        case 4: return "ｺﾝｸﾘｰﾄ杭打設（ｸﾚｰﾝ+ﾓﾝｹﾝ）";
        case 5: return "ｺﾝｸﾘｰﾄ矢板打設（ｳｲﾝﾁ+ﾓﾝｹﾝ）";
        case 6: return "鋼矢板軽量鋼矢板打設(ｳｲﾝﾁ+ﾓﾝｹﾝ";
        default: return "";
    }
}

// Index 0 is a filler so that the item number indexes directly. Each count equals the size of the
// list RowLines returns for the item, and SetRowQuantities grows its vector to it, so a new row
// has to be added in all three.
int16_t RowCount(int item) {
    static constexpr int16_t rows[] = {0, 3, 10, 7, 14, 7, 7};
    return item >= 1 && item <= 6 ? rows[item] : 0;
}

std::string UnitText(int item) {
    switch (item) {
        case 1: return "本";
        case 2: case 3: case 4: return "日本";
        case 5: case 6: return "日枚";
        default: return "";
    }
}

// Covers the boxes RowLines reads for each item. Item 4's box 6 and item 6's box 1 are included
// although no line follows them; item 6's box 1 does change the quantities of rows 3 and 4.
bool ChoosesRows(int item, int cond) {
    switch (item) {
        case 1: return cond == 0 || cond == 1;
        case 2: return cond == 0 || cond == 1 || cond == 5;
        case 3: case 5: return cond == 0 || cond == 1 || cond == 2 || cond == 6;
        case 4: return cond >= 0 && cond <= 7 && cond != 3;
        case 6: return cond == 0 || cond == 1 || cond == 5;
        default: return false;
    }
}

std::optional<std::string> SideLabel(int item, int cond, double value, const std::vector<std::string>& options,
                                     bool& failed) {
    const auto suffix = suffixOf(item, cond);
    if (!suffix) return std::nullopt;
    if (isMeasure(item, cond)) return vb::NumText(value) + *suffix;
    // Option numbers start at 1, so 3 reads options[2] and an unanswered 0 becomes -1 and fails.
    // The range is tested while the index is still a double, before the cast to an unsigned type,
    // which could not hold -1.
    const double i = std::nearbyint(value) - 1;
    if (i < 0 || i >= static_cast<double>(options.size())) {
        failed = true;
        return std::nullopt;
    }
    return options[static_cast<std::size_t>(i)];
}

std::string SpecOf(int item, std::span<const double> boxes, std::span<const std::string> labels) {
    std::string spec;
    for (const Part& p : partsOf(item)) {
        const std::size_t i = static_cast<std::size_t>(p.cond);
        // A box at 0 or beyond the span drops its literal too, so no bare heading is left for an
        // unanswered part. An answered box without a label still prints its literal.
        if (i < boxes.size() && boxes[i] > 0) spec += p.literal + (i < labels.size() ? labels[i] : std::string{});
    }
    return spec;
}

std::vector<std::string> OptionEntries(int item, int focus, int c0, int c1, const std::vector<std::string>& options) {
    enum Entry { Offer, Blank, Omit };
    const auto rule = [&](int i) -> Entry {
        const bool piles = item == 3 || item == 4;
        if (item == 1 && focus == 1 && c0 == 1) return i <= 2 ? Offer : Omit;
        if (item == 2 && focus == 1 && c0 == 1) return i <= 4 ? Offer : Omit;
        if (piles && focus == 1) {
            if (c0 == 1) return Offer;
            if (c0 == 2 || c0 == 3) return i <= 3 ? Blank : Offer;
            return Omit;
        }
        if (piles && focus == 2) {
            if (c0 == 1) {
                // The combinations left open are the ones pileClass gives a class. With c1 = 3
                // only i = 1 and 2 remain, which are options 2 and 3; with c1 = 9 only options 3
                // and 4 remain.
                const bool blank = (c1 < 5 && i > 3) || (c1 < 4 && i > 2) || (c1 == 1 && i > 0) || (c1 == 3 && i == 0) ||
                                   (c1 > 2 && i == 0) || (c1 > 5 && i < 2) || (c1 > 8 && i > 3);
                return blank ? Blank : Offer;
            }
            if (c0 == 2 || c0 == 3) return c1 >= 5 && i >= 2 && !(c1 > 8 && i > 3) ? Offer : Blank;
            return Omit;
        }
        if (item == 5 && focus == 1) {
            if (c0 == 1) return i <= 5 ? Offer : Blank;
            return c0 == 2 ? Offer : Omit;
        }
        if (item == 5 && focus == 2) {
            if (c0 == 1) {
                // Leaves the pairs listed in sheetLine for kind 1: c1 = 4 gives i = 3, 5 and 7, so
                // options 4, 6 and 8. A change to either place needs the same change in the other.
                const bool odd = i == 1 || i == 3 || i == 5 || i == 7;
                const bool barred = (c1 < 3 && i > 3) || (c1 == 4 && i < 3) || (c1 > 4 && i < 5);
                return odd && !barred ? Offer : Blank;
            }
            if (c0 == 2) {
                const bool blank = (c1 == 1 && i > 0) || (c1 == 2 && i > 2) || (c1 == 3 && i > 3) || (c1 == 4 && i > 5) ||
                                   (c1 == 5 && i > 6) || (c1 == 6 && i > 7) || (c1 > 7 && i < 2) ||
                                   (c1 == 6 && i == 0) || (c1 == 5 && i == 0);
                return blank ? Blank : Offer;
            }
            return Omit;
        }
        // Boxes without a rule above offer their whole list. The rules for items 3 to 5 end in
        // Omit instead, so an unanswered c0 gives an empty list there.
        return item >= 1 && item <= 6 ? Offer : Omit;
    };
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < options.size(); ++i) {
        switch (rule(static_cast<int>(i))) {
            case Offer: entries.push_back(options[i]); break;
            case Blank: entries.emplace_back(" "); break;
            case Omit: break;
        }
    }
    return entries;
}

}  // namespace calc::group15
