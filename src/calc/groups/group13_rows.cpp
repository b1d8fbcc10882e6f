/*
 * Turns a finished calculation into breakdown rows and then into the made price. RowLines and
 * RowQuantities describe the same rows by position, so a change to an item's row order has to be
 * made in both. PriceOf takes quantities and prices in that same order and sums them at three
 * kinds of price.
 */
#include "calc/groups/group13_rows.h"

#include <cmath>
#include <cstddef>

#include "calc/groups/group13_names.h"
#include "calc/groups/group13_slots.h"
#include "calc/calculation.h"
#include "store/uchi_store.h"

namespace calc::group13 {

namespace {

// Int(1 / x x scale + 0.5001) / scale for x above 0, else 0.
double inverse(double x, double scale) { return x > 0 ? std::floor(scale / x + 0.5001) / scale : 0.0; }

// An entry of the first table; 0 outside it.
double tableA1(const Calculation& s, int a, int b, int c) {
    const Table3& t = s.input.tabA1;
    // The table's limits are themselves valid indices, hence > and not >=.
    if (a < 0 || b < 0 || c < 0 || a > t.n1 || b > t.n2 || c > t.n3) return 0;
    return t.at(a, b, c);
}

}  // namespace

std::optional<std::vector<int>> RowLines(int item, double v0) {
    const int line = v0 > 0 ? static_cast<int>(v0) : 0;
    switch (item) {
        case 1: return std::vector<int>{1, 4, 2, 3, -2};
        case 3: case 4: case 5: case 6: case 9: case 11: case 15: return std::vector<int>{line};
        case 7: return std::vector<int>{line, 5};
        case 8: case 16: case 17: return std::vector<int>{1};
        case 12: return std::vector<int>{1, 2, 3};
        case 13: return std::vector<int>{1, line > 0 ? line + 1 : 0, 4, 5};
        case 14: return std::vector<int>{1, 2, 3, 4, 5};
        default: return std::nullopt;
    }
}

std::optional<std::vector<double>> RowQuantities(const Calculation& s) {
    const int item = s.input.item;
    WorkSlots w = s.result.work;
    const double r = s.result.value;
    const double t1 = Output(w).number();
    // With no answers the option is 0, for which items 8 and 14 return rows of zeros.
    const int c0 = s.result.answers.empty() ? 0 : s.result.answers[0];
    switch (item) {
        case 1:
            // Rounded to two decimals with halves going up: a TB of 20 gives 312.5 + 0.5001,
            // floored to 313, so 3.13.
            return std::vector<double>{Td(w).number(), std::floor(100 * Tb(w).number() / 6.4 + 0.5001) / 100,
                                       tableA1(s, 1, 1, c0), tableA1(s, 1, 2, c0), 0.2};
        case 3: case 4: case 9: case 11: case 16: return std::vector<double>{t1};
        // The result is an output per unit of time, turned into time per unit to three decimals: 8
        // gives 0.125.
        case 5: case 6: return std::vector<double>{inverse(r, 1000)};
        case 7: return std::vector<double>{t1, static_cast<double>(SecondRowQuantity(w))};
        case 8:
            if (c0 < 1 || c0 > 3) return std::vector<double>{0, 0, 0};
            return std::vector<double>{t1 != 0 ? std::floor(100 / t1 + 0.5001) / 100 : 0.0};
        case 12: return std::vector<double>{r * 1.02, r * 0.28, r * 1.1};
        case 13: return std::vector<double>{r * 1.02, t1, t1 * 0.18, t1 * 0.7};
        case 14:
            if (c0 < 1) return std::vector<double>{0, 0, 0, 0, 0};
            return std::vector<double>{r * 1.02, t1, TravelTime(w).number(), r * 0.022, r * 0.043};
        case 15: case 17: return std::vector<double>{inverse(t1, 100)};
        default: return std::nullopt;
    }
}

MadePrices PriceOf(int item, std::span<const double> qty, std::span<const std::optional<MadePrices>> prices,
                   double result) {
    MadePrices sum, base;
    const auto add = [](MadePrices& to, const MadePrices& a) {
        to.price += a.price;
        to.secondary += a.secondary;
        to.budget += a.budget;
    };
    const auto amounts = [](double q, const MadePrices& p) {
        return MadePrices{store::AmountOf(q, p.price), store::AmountOf(q, p.secondary), store::AmountOf(q, p.budget)};
    };
    for (std::size_t i = 0; i < qty.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        // The percentage row is found by its position, so item 1 needs its full list of five
        // quantities. It is handled before the price test because it has no price of its own. With
        // 150300 in rows 1 to 4, 0.2 percent is 300.6 and adds 300.
        if (item == 1 && row == static_cast<int>(qty.size())) {
            add(sum, amounts(qty[i] / 100, base));
            continue;
        }
        if (qty[i] <= 0 || i >= prices.size() || !prices[i]) continue;
        const MadePrices a = amounts(qty[i], *prices[i]);
        add(sum, a);
        if (item == 1 && row <= 4) add(base, a);
    }
    if (item == 9 && result != 0) {
        // All three per unit: the secondary and budget prices are handed on
        // with the unit price, so none of them may stay a ten-unit total.
        const double unit = ItemSetupOf(item).roundUnit;
        // A total of 12345 for ten units becomes 1234.5 + 0.5001, floored to 1235.
        const auto per = [unit](double t) { return std::floor(t / unit + 0.5001); };
        sum = {per(sum.price), per(sum.secondary), per(sum.budget)};
    }
    return sum;
}

}  // namespace calc::group13
