#pragma once
// What the groups' engines share to run a calculation statement by
// statement: a step that cannot be computed (an index outside a table or the
// conditions, a zero divisor, an overflow) fails on its own, leaves what it
// would have written as it was, and the next step still runs.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>

#include "calc/calculation.h"

namespace calc {

// One run of an engine: the input it reads and the result it writes. The
// engine's steps take it in place of any shared state.
struct EngineRun {
    const CalcInput& in;
    CalcResult& out;
};

}  // namespace calc

namespace calc::checked {

struct Failed {};

// Condition i; 0 when the item has no such condition.
inline int16_t cond(const EngineRun& s, int i) { return s.in.answer(i); }

// A cell of a bare table, every index checked against its own bound.
inline float at(const Table3& t, int a, int b, int c) {
    if (a < 0 || b < 0 || c < 0 || a > t.n1 || b > t.n2 || c > t.n3) throw Failed{};
    return t.at(a, b, c);
}
inline float a1(const EngineRun& s, int a, int b, int c) { return at(s.in.tabA1, a, b, c); }
inline float a2(const EngineRun& s, int a, int b, int c) { return at(s.in.tabA2, a, b, c); }
// An entry of the list table.
inline float a3(const EngineRun& s, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= s.in.tabA3.size()) throw Failed{};
    return s.in.tabA3[static_cast<std::size_t>(i)];
}

// The headed tables, every index checked against its own bound, so an index
// past a row never reads the next row (index 0 reads the heading's 0).
inline float v1(const EngineRun& s, int r, int c) {
    const HeadedTables& t = s.in.tabB;
    if (r < 0 || c < 0 || r > t.Rows[1] || c > t.Cols[1]) throw Failed{};
    return t.v1(r, c);
}
inline float v2(const EngineRun& s, int r, int c) {
    const HeadedTables& t = s.in.tabB;
    if (r < 0 || c < 0 || r > t.Rows[2] || c > t.Cols[2]) throw Failed{};
    return t.v2(r, c);
}
inline float v3(const EngineRun& s, int p, int r, int c) {
    const HeadedTables& t = s.in.tabB;
    if (p < 0 || r < 0 || c < 0 || p > t.Planes || r > t.Rows[3] || c > t.Cols[3]) throw Failed{};
    return t.v3(p, r, c);
}

// A Double that overflowed fails the step that computed it.
inline double finite(double x) {
    if (!std::isfinite(x)) throw Failed{};
    return x;
}
inline double divide(double a, double b) {
    if (b == 0) throw Failed{};
    return finite(a / b);
}
// A Double stored into a Single slot; one that does not fit fails.
inline float single(double x) {
    if (!std::isfinite(x) || std::fabs(x) > std::numeric_limits<float>::max()) throw Failed{};
    return static_cast<float>(x);
}
// Int(x × 10^decimals + bias) / 10^decimals.
inline double roundTo(double x, int decimals, double bias) {
    const double scale = std::pow(10.0, decimals);
    return std::floor(finite(x * scale + bias)) / scale;
}

// Runs each step on its own and remembers whether any failed.
class Steps {
public:
    void operator()(const std::function<void()>& step) {
        try {
            step();
        } catch (const Failed&) {
            failed = true;
        }
    }
    bool failed = false;
};

}  // namespace calc::checked
