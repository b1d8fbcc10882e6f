#pragma once
// What group 8's answers take where the item's tables hold only some
// values (and how item 1's pile diameter reads): the pile diameters and lengths of the pile hammer's classes and
// of the down-the-hole hammer's drilling times, the range a box must lie in
// given the other answers, and why a down-the-hole calculation that has no
// partial time T1, T2 or T3 cannot be stored, named by the answer to change.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "calc/box_range.h"
#include "calc/calculation.h"

namespace calc::group8 {

// Item 1's pile diameter: a whole number of mm in condition 6, shown beside
// its box and on the sheet as "φ800mm".
inline constexpr int kRotaryDiameter = 6;
std::string RotaryDiameterText(const std::string& mm);

// Item 2: the diameter class (1 to 3) of a pile of `d` mm for the kind of
// work (1 or 2); 0 when no class holds it.
int16_t HammerDiameterClass(int16_t kind, int d);
// Item 2: the longest pile (m) the kind's length classes reach (0 for
// another kind).
double HammerLastLength(int16_t kind);

// Item 3: the length class (1 to 3) of a drilling `length` m long; 0 above
// the last.
int16_t DrillingLengthClass(float length);
// Item 3: the row of the drilling-time tables for a pile of `d` mm (1 up to
// 320, 2 up to 580; 0 outside 170 to 580), and whether the third kind's
// single drilling time holds a pile of `d` mm over `length` m.
int DrillingRow(double d);
bool NarrowDrilling(double d, double length);

// Group 8's number boxes by their count n: 0 a whole number up to 9999,
// n < 0 a number up to 99 with -n decimals.
struct NumberBox {
    double max = 0;
    int decimals = 0;
};
NumberBox NumberBoxOf(int16_t n);

// The values the item's tables take in box `cond`, given the other boxes'
// values (`boxes[k]` for box k): item 2's pile diameters and lengths of the
// kind's classes (both kinds' while none is given), item 3's pile
// diameters of its drilling times, item 8's shaft diameters of the kind's
// classes and depths down to its last depth class; nothing when the item
// takes every value the box can hold.
std::optional<ValueRange> AnswerRangeOf(int item, int cond, std::span<const double> boxes);

// Item 8's kinds of shaft (condition 0, 1 to 4): the diameter classes (m;
// the class of the first is `firstClass`, each holds its bounds), the depth
// classes of 5 m each and the ground factor; nothing for another answer.
struct ShaftDiameter {
    double from, to;
};
struct ShaftKind {
    std::span<const ShaftDiameter> diameters;
    int firstClass = 1;
    int depthClasses = 0;
    float groundFactor = 0;
};
std::optional<ShaftKind> ShaftKindOf(int16_t kind);
// Item 8 without days per metre: the diameter outside the kind's classes,
// else the depth below the last depth class, and the range it takes.
std::optional<Refusal> ShaftRefusal(const CalcInput& in, const CalcResult& r);

// Item 2 with no working time: the answer that has no class (the pile
// diameter, else the pile length) and the range it takes.
std::optional<Refusal> HammerRefusal(const CalcInput& in, const CalcResult& r);

// Item 3 is stored only with its three partial times T1 to T3: the answer
// that left one of them 0 (the layers, the kind, the pile diameter or the
// drilling diameter) and what it takes; nothing when all three are found.
std::optional<Refusal> DownholeRefusal(const CalcInput& in, const CalcResult& r);

}  // namespace calc::group8
