#include "calc/groups/group10_engine.h"

#include <cstddef>

#include "calc/groups/group10_slots.h"
#include "calc/calculation.h"
#include "calc/groups/checked_steps.h"

namespace calc {

namespace {

// Element (a, b, c) of a table; nothing outside it.
bool read(const Table3& t, int a, int b, int c, WorkValue& into) {
    if (a < 1 || b < 1 || c < 1 || a > t.n1 || b > t.n2 || c > t.n3) return false;
    into = t.at(a, b, c);
    return true;
}

}  // namespace

CalcResult CalcGroup10(const CalcInput& input) {
    CalcResult result = ResultBegunOn(input);
    EngineRun s{input, result};
    int16_t& flag = result.invalid;
    using namespace group10;
    flag = 0;
    for (int i = 0; i <= s.in.lastCondition; ++i) {
        const int16_t code = static_cast<std::size_t>(i) < s.in.answers.size() ? s.in.answers[static_cast<std::size_t>(i)] : 0;
        if (code == 0) {
            flag = 1;
            return result;
        }
    }
    if (s.in.item != 1) return result;
    WorkSlots& w = s.out.work;
    WorkValue* slots[] = {&Row1PerTen(w), &Row2PerTen(w), &Row3PerTen(w), &Row7PerTen(w), &SundriesRate(w), &Allowance(w)};
    for (WorkValue* v : slots) *v = int16_t{0};
    const int16_t c = s.in.answers.empty() ? int16_t{0} : s.in.answers[0];
    // A class below 1 names no column: the zero slots would price a unit
    // without any labour, so it is refused like a class past the tables.
    bool ok = c > 0;
    if (c > 0) {
        for (int b = 1; b <= 5; ++b) ok = read(s.in.tabA1, 1, b, c, *slots[b - 1]) && ok;
        ok = read(s.in.tabA2, 1, 1, c, Allowance(w)) && ok;
    }
    if (!ok) flag = 1;
    return result;
}

}  // namespace calc
