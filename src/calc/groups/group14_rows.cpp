/*
 * Turns an item number, the answered choices and the engine's result into the lines, quantities,
 * prices and names of the breakdown. No changeable state is kept, but quantities and prices need
 * the engine's result first. For items 1, 4, 5 and 6, RowLines and RowQuantities must both give
 * RowCount entries, index 0 being row 1.
 */
#include "calc/groups/group14_rows.h"

#include <cmath>
#include <cstddef>

#include "calc/per_unit.h"

namespace calc::group14 {

namespace {

// Halves go to the even neighbour in the default rounding mode, so 2.5 becomes 2; the value must
// fit an int32_t.
int32_t whole(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

// A list that is too short reads as an empty text or 0, so callers need no size check.
std::string at(std::span<const std::string> labels, std::size_t i) { return i < labels.size() ? labels[i] : ""; }
double at(std::span<const double> boxes, std::size_t i) { return i < boxes.size() ? boxes[i] : 0; }

// Rows 2 to 4 of items 4 and 5 by condition 1; none outside the ranges.
std::optional<std::array<double, 3>> byDiameter(int item, int16_t c1) {
    struct Range {
        int from, to;
        std::array<double, 3> rows;
    };
    static constexpr Range steel[] = {{1, 1, {1, 1, 1}},    {2, 6, {1, 1, 2}},   {7, 12, {1, 2, 2}},
                                      {13, 19, {1, 2, 3}}, {20, 24, {1, 3, 3}}};
    static constexpr Range other[] = {{1, 8, {0, 1, 1.5}}, {9, 11, {1, 1, 1}}};
    const std::span<const Range> ranges = item == 4 ? std::span<const Range>(steel) : std::span<const Range>(other);
    // Both ends count: item 4 gets 1, 2, 2 at code 12 and 1, 2, 3 at code 13.
    for (const Range& r : ranges)
        if (c1 >= r.from && c1 <= r.to) return r.rows;
    return std::nullopt;
}

// Items 1, 4, 5 and 6 (2 and 3 have no rules): the rows, the unit and the
// word before the result.
struct ItemTable {
    int16_t rows;
    const char* unit;
    const char* resultCaption;
};
const ItemTable* itemOf(int item) {
    // Indexed by item - 1, so the blank entries of items 2 and 3 keep the later ones in place;
    // static because callers get a pointer into it.
    static const ItemTable kItems[] = {
        {4, "本  ", "布設量="}, {0, "", ""}, {0, "", ""}, {5, "本  ", "据付量="}, {7, "本  ", "据付量="},
        {4, "ｍ  ", "たて込み時間="},
    };
    return item >= 1 && item <= 6 ? &kItems[item - 1] : nullptr;
}

}  // namespace

int16_t RowCount(int item) { return itemOf(item) ? itemOf(item)->rows : int16_t{0}; }

std::string UnitText(int item) { return itemOf(item) ? itemOf(item)->unit : ""; }

std::string ResultCaption(int item) { return itemOf(item) ? itemOf(item)->resultCaption : ""; }

std::vector<int32_t> RowLines(int item, const RowChoice& c) {
    switch (item) {
        case 1: {
            const int32_t pipe = c.pipe == 1 ? 14 : c.pipe == 2 ? 15 : 0;
            const int32_t joint = c.joint == 1 ? whole(c.jointLine) : c.joint == 2 ? whole(c.jointLine + 6) : 0;
            return {12, 13, pipe, joint > 0 ? joint : 0};
        }
        case 4: {
            const double t = c.steelClass;
            const int32_t cls = t == 1 || t == 2 || t == 3 || t == 4 ? whole(t) + 6 : t == 5 ? 11 : 0;
            return {c.box0 == 1 || c.box0 == 2 || c.box0 == 3 ? whole(c.box0) : 0, 4, 5, 6, cls};
        }
        case 5: return {c.box0 == 1 || c.box0 == 2 ? whole(c.box0) : 0, 3, 4, 5, 6, 0, 0};
        case 6: return {c.box1 == 1 || c.box1 == 2 || c.box1 == 3 ? whole(c.box1) + 3 : 0, 1, 2, 3};
        default: return {};
    }
}

std::optional<std::vector<double>> RowQuantities(int item, double result, int16_t cond1, double row1,
                                                 double row2, double divisor) {
    switch (item) {
        case 1: return std::vector<double>{row1, row2, result, 1};
        case 4:
        case 5: {
            // The zeros stay in rows 6 and 7 of item 5, which have no line either.
            std::vector<double> q(static_cast<std::size_t>(RowCount(item)), 0.0);
            if (result > 0) {
                q[0] = result;
                if (const auto rows = byDiameter(item, cond1))
                    for (std::size_t i = 0; i < 3; ++i) q[i + 1] = (*rows)[i];
            }
            if (item == 4 || result > 0) q[4] = 1;
            return q;
        }
        case 6: {
            if (divisor == 0) return std::nullopt;
            // With divisor 6.3, a time of 0.63 gives 1 in rows 1 to 3 and 2 in row 4.
            const double per = result / divisor * 10;
            return std::vector<double>{per, result * 1 / divisor * 10, result * 1 / divisor * 10,
                                       result * 2 / divisor * 10};
        }
        default: return std::nullopt;
    }
}

std::array<double, 3> Prices(int item, std::array<double, 3> sums, double result) {
    // The 0.0001 keeps a quotient that falls a hair below a whole number from losing 1; otherwise
    // the fraction is cut, so 10000 over 3 gives 3333. A zero result leaves the sums undivided.
    for (double& s : sums) {
        if (item == 6)
            s = SignedPerUnit(s, 10, 0.5001);
        else if ((item == 1 || item == 4 || item == 5) && result != 0)
            s = std::floor(s / result + 0.0001);
    }
    return sums;
}

Naming NameOf(int item, std::span<const double> boxes, std::span<const std::string> labels) {
    Naming n;
    switch (item) {
        case 1:
            n.name = "遠心力鉄筋ｺﾝｸﾘｰﾄ管機械布設";
            n.spec = at(labels, 0) + " 管径" + at(labels, 1);
            break;
        case 4:
        case 5:
            n.name = "鋼管布設 ";
            if (at(boxes, 0) > 0) n.name += " " + at(labels, 0);
            if (at(boxes, 1) > 0) n.spec = "口径 " + at(labels, 1);
            if (at(boxes, 2) > 0) n.spec += " 板厚 " + at(labels, 2);
            break;
        case 6:
            n.name = "たて込み簡易土留";
            n.spec = at(labels, 0);
            break;
        default: break;
    }
    return n;
}

}  // namespace calc::group14
