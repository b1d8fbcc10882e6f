/*
 * Holds the rules that tie each item to its price breakdown, as functions that keep no state
 * between calls. RowCount fixes the number of rows, and PickRowLines and RowQuantities both size
 * their vectors by it. Divisor and PriceOf turn a sum into a price, while RowChoosers repeats as
 * data which boxes PickRowLines reads. The remaining functions supply units, box limits, scales
 * and texts.
 */
#include "calc/groups/group12_rows.h"

#include <cmath>
#include <string_view>

#include "calc/works_frame.h"
#include "platform/vb/math.h"

namespace calc::group12 {

namespace {

double v(std::span<const std::string> boxes, int j) {
    return static_cast<std::size_t>(j) < boxes.size() ? vb::Val(boxes[static_cast<std::size_t>(j)]) : 0;
}

// The box's text as the text comparisons read it (leading blanks skipped).
std::string_view text(std::span<const std::string> boxes, int j) {
    // The result is a view into boxes, so it is valid only while those strings live.
    if (static_cast<std::size_t>(j) >= boxes.size()) return {};
    std::string_view t = boxes[static_cast<std::size_t>(j)];
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    return t;
}

// Compares characters, not values: "10" lies between "1" and "5", and an empty text lies below
// both.
bool between(std::string_view t, std::string_view lo, std::string_view hi) { return t >= lo && t <= hi; }

// Row 1 of the haulage items from the truck's set of lines (0 for the first
// set of three, 3 for the next) and box 4 (1 to 3).
void haulLine(std::vector<int32_t>& lines, double box4, int base) {
    // Any other value of box 4 leaves the line as it was passed in.
    if (box4 == 1 || box4 == 2 || box4 == 3) lines[0] = base + static_cast<int32_t>(box4);
}

}  // namespace

int16_t RowCount(int item) {
    switch (item) {
        case 1: return 3;
        case 2: case 11: return 2;
        case 4: return 4;
        default: return 1;
    }
}

// Divisor returns this for the haulage items, so a change here also changes their price.
int16_t RoundUnit(int item) {
    if (item == 5) return 100;
    if (item == 6 || item == 8 || item == 10) return 10;
    return 1;
}

std::string UnitText(int item) { return item == 2 ? "ｍ" : "ｍ3"; }

std::optional<std::string> MemoText(int item) {
    if (item != 9) return std::nullopt;
    return std::string("区分　　作業　　　採取率　　　作業効率　\r\n") + "除石　　選別　　 0.43～0.46  0.28～0.35 \r\n" +
           "採石　　選別　 　0.30～0.48  0.21～0.25 \r\n" + "採石　掘削･選別  0.14～0.24  0.57～0.58 ";
}

// Must match the engine's divisors: it reads item 9's rates as cond / 100.0 and item 2's section
// as cond / 10.0, but takes the distances of items 3, 7 and 11 whole.
int NumericScale(int item) {
    if (item == 9 || item == 18) return 100;
    if (item == 3 || item == 7 || item == 11) return 1;
    return 10;
}

BoxLimits BoxLimitsOf(int item, int cond, int16_t n) {
    // Item 7's haul distance goes in steps of 5 m, so its largest is the
    // last step below 1000 m, a value the box takes.
    if (item == 7 && cond == 1)
        return {.option = false, .max = 999 - 999 % kHaulDistanceStep, .format = "##0", .step = kHaulDistance};
    // No step is needed here, since the engine itself brings this distance to a multiple of 5 m.
    if (item == 11 && cond == 1) return {.option = false, .max = 999, .format = "##0"};
    // 50 is the last distance for which the engine has a cycle time; beyond it the time is 0.
    if (item == 3 && cond == 3) return {.option = false, .max = 50, .format = "#0"};
    // A non-negative n marks an option box, with n + 1 as its largest number. A negative n gives
    // the count of whole digits: -3 allows up to 999.
    if (n >= 0) return {.option = true, .max = static_cast<double>(n + 1), .format = "#0"};
    const double max = item == 15 ? 3000 : std::pow(10.0, -n) - 1;
    return {.option = false, .max = max, .format = item == 9 || item == 18 ? "#0.00" : "###0.0"};
}

std::vector<int32_t> PickRowLines(int item, std::span<const std::string> boxes, std::vector<int32_t> lines,
                                  const std::function<float(int n)>& tabA2) {
    // Starts from the lines passed in, adding zeros or dropping extras. Branches that leave early
    // for an unanswered box therefore keep the earlier line.
    lines.resize(static_cast<std::size_t>(RowCount(item)), 0);
    const auto b = [&](int j) { return v(boxes, j); };
    const auto line = [](double x) { return vb::CLng(x); };
    switch (item) {
        case 2:
            lines[0] = 1;
            lines[1] = 2;
            break;
        // Each option of box 0 owns an odd and an even line: option 3 gives 5, or 6 when box 1 is
        // 8. An empty box 0 gives -1 or 0, and the last loop turns the -1 into 0.
        case 3: lines[0] = b(1) == 8 ? line(2 * b(0)) : line((b(0) - 1) * 2 + 1); break;
        case 4:
            lines[0] = b(2) == 6 && b(3) == 1 ? 2 : 1;
            lines[1] = 3;
            lines[2] = 4;
            lines[3] = b(2) < 4 ? 5 : 0;
            break;
        case 5:
        case 6: {
            if (!(b(2) > 0)) break;
            // The exact comparison works because 1.25 has an exact binary form. The higher rate
            // moves to the next three lines: item 5 with "6" in box 0 and 2 in box 4 gives 9 + 2 =
            // 11, against 8 otherwise.
            const bool second = tabA2(vb::CInt(b(2))) == 1.25f;
            const std::string_view t = text(boxes, 0);
            const bool firstSet = item == 5 ? between(t, "1", "5") : between(t, "1", "2");
            const bool lastSet = item == 5 ? t == "6" : between(t, "3", "4");
            if (firstSet) haulLine(lines, b(4), second ? 3 : 0);
            else if (lastSet) haulLine(lines, b(4), second ? 9 : 6);
            break;
        }
        case 7:
        case 9: lines[0] = 1; break;
        case 8:
        case 10: {
            if (!(b(2) > 0)) break;
            const std::string_view t = text(boxes, 0);
            if (t == "1") haulLine(lines, b(4), 0);
            else if (t == "2") haulLine(lines, b(4), 3);
            break;
        }
        case 11:
            lines[0] = 0;
            lines[1] = 0;
            if (b(0) == 1) {
                lines[0] = 1;
                if (b(4) == 1) lines[1] = 3;
            } else if (b(0) == 2) {
                lines[0] = 2;
                if (b(4) == 1) lines[1] = 4;
            }
            break;
        case 12:
        case 13:
            lines[0] = b(0) > 0 ? line((b(0) - 1) * 2 + (b(2) == 4 ? 2 : 1)) : 0;
            break;
        case 14:
            // Three lines for each option of box 0, with a second block 15 further on: boxes 0, 5
            // and 6 at 2, 3 and 2 give 3 + 3 + 15 = 21.
            if (b(0) > 0 && b(5) > 0) lines[0] = line((b(0) - 1) * 3 + b(5) + (b(6) == 2 ? 15 : 0));
            break;
        case 15: lines[0] = b(0) == 1 ? 1 : b(0) == 2 ? 2 : 0; break;
        case 16:
        case 17:
        case 18:
            if (b(0) > 0) lines[0] = line(b(0));
            break;
        default: break;
    }
    for (int32_t& l : lines)
        if (l < 0) l = 0;
    return lines;
}

// Rows count from 1 here, while PickRowLines indexes from 0. Keep the lists equal to the boxes it
// reads; an empty list means a line that no box decides.
std::vector<int> RowChoosers(int item, int row) {
    switch (item) {
        case 3: return row == 1 ? std::vector<int>{0, 1} : std::vector<int>{};
        case 4: return row == 1 ? std::vector<int>{2, 3} : row == 4 ? std::vector<int>{2} : std::vector<int>{};
        case 5: case 6: case 8: case 10: return row == 1 ? std::vector<int>{0, 2, 4} : std::vector<int>{};
        case 11: return row == 1 ? std::vector<int>{0} : row == 2 ? std::vector<int>{0, 4} : std::vector<int>{};
        case 12: case 13: return row == 1 ? std::vector<int>{0, 2} : std::vector<int>{};
        case 14: return row == 1 ? std::vector<int>{0, 5, 6} : std::vector<int>{};
        case 15: case 16: case 17: case 18: return row == 1 ? std::vector<int>{0} : std::vector<int>{};
        default: return {};
    }
}

std::optional<std::vector<double>> RowQuantities(int item, double result, double s1, int16_t cond4) {
    std::vector<double> q(static_cast<std::size_t>(RowCount(item)), 0.0);
    switch (item) {
        case 1:
        case 4: return std::nullopt;
        case 2:
            q[0] = 1;
            q[1] = 0.36;
            break;
        case 5:
        case 6:
        case 8:
        case 10: q[0] = result; break;
        case 11:
            q[0] = 1;
            // Rounds to hundredths, and a zero s1 gives 0 instead of a division. With s1 at 12,
            // 1.5 / 12 = 0.125 becomes 0.13.
            q[1] = cond4 == 1 && s1 != 0 ? std::floor(1.5 / s1 * 100 + 0.5001) / 100 : 0;
            break;
        case 15:
        case 18: q[0] = 0.145; break;
        default:
            if (item < 1 || item > 18) return std::nullopt;
            q[0] = 1;
            break;
    }
    return q;
}

// The haulage items already carry the result as their row quantity, so only the unit divides. The
// others have quantities independent of it and divide by the result, which must not be 0.
double Divisor(int item, double result) {
    if (item == 5 || item == 6 || item == 8 || item == 10) return RoundUnit(item);
    return result;
}

// The small allowance keeps a quotient like 122.99995 from dropping to 122, while 122.9998 still
// does.
double PriceOf(double sum, double divisor) { return std::floor(sum / divisor + 0.0001); }

std::string ResultCaption(int item) {
    if (item == 5 || item == 6 || item == 8 || item == 10) return "運般日数=";
    if (item == 14 || item == 15 || item == 18) return "運般量=";
    return "作業量=";
}

}  // namespace calc::group12
