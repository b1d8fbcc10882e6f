#pragma once
// The values a number box of a calculation form takes, and how a message
// states them. A box holds a value up to its largest, with its decimals, and
// the answer is stored as a 16-bit code of the value times the box's scale
// (a box with two decimals coded in hundredths holds at most 327.67); where
// the group's rules take only part of that (a rental length that makes a
// rental class, a pile diameter of the kind's classes), the box takes what
// both allow. Every message that states a box's range states this one, with
// the box's decimals, so each value it names is one the box takes.
#include <optional>
#include <string>

namespace calc {

// A range of values, both bounds taken.
struct ValueRange {
    double from = 0, to = 0;
    bool holds(double v) const { return from <= v && v <= to; }
};

// What a number box holds: its largest value, its decimals and the scale
// of its code (the value times `scale` is the code stored); whether Enter
// takes 0, the box unanswered, without a word (where it does not, as in
// most groups, the box takes values from its first step above 0, 0.1 at one
// decimal); and the whole step its values go in (1: any value at its
// decimals).
struct BoxHold {
    double max = 0;
    int decimals = 0;
    int scale = 1;
    bool takesZero = false;
    int step = 1;
};

// The largest code a condition's answer is stored as.
inline constexpr int kLargestCode = 32767;

// The values the box takes: from 0 where it takes 0, else from its first
// step above 0, or from the rules' lower bound where that is higher; up to
// its largest value, to the largest its code holds (32767 / scale) and to
// the rules' upper bound. Each bound is at the box's decimals and on its
// step (a lower bound raised, an upper one lowered to the nearest value the
// box takes).
ValueRange RangeTaken(const BoxHold& box, const std::optional<ValueRange>& rules = std::nullopt);

// Values a box takes in steps only: the value rounded to a whole number
// (halves to the even neighbour) must be a multiple of `size`. A value off
// the step is refused as a value out of range is (the box left empty), and
// `message` says so.
struct BoxStep {
    int size = 1;
    const char* message = "";
};
bool OnStep(const BoxStep& step, double value);

// The range as a message states it, each bound with `decimals` decimals and
// a lower bound of 0 as "0": "0～327.67", "0.01～327.67", "2.00～327.67",
// "400～1199".
std::string RangeText(const ValueRange& range, int decimals);

}  // namespace calc
