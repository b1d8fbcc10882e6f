// The bound of a job sheet's figures told from the sizes of the prices its
// lines take: never below a figure the engine computes, whatever the
// sheet's rate lines, markers, 諸雑費, multiplier, conversion value and
// sheet quantity, and no bound at all where a figure is no number.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "store/sheet_compute.h"
#include "store/sheet_figures_bound.h"

namespace sheet_figures_bound_test {

using store::JobComponent;
using store::JobLineFigures;
using store::JobSheetLine;
using store::SheetSettings;

struct Sheet {
    SheetSettings settings;
    std::vector<JobLineFigures> lines;
    std::vector<JobComponent> components;  // one for each line, for the priced ones
};

// The largest figure the engine gives the sheet, in size.
double LargestFigure(Sheet sheet) {
    std::vector<JobSheetLine> lines;
    for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
        const JobLineFigures& f = sheet.lines[i];
        JobSheetLine l;
        l.row = f.row;
        l.code = f.code;
        l.quantity = f.quantity;
        l.base1 = f.base1;
        l.base2 = f.base2;
        if (store::ClassifyLine(f.code) == store::LineKind::Priced) l.component = &sheet.components[i];
        lines.push_back(l);
    }
    const store::JobSheetResult r = store::ComputeJobSheet(sheet.settings, lines, false);
    double largest = 0;
    for (double v : {r.price, r.niji, r.budget, r.shobun, r.kanzai, r.beforeSozappi + r.sozappi})
        largest = std::fmax(largest, std::fabs(v));
    return largest;
}

double BoundOf(const Sheet& sheet) {
    const store::SheetBoundShape shape = store::SheetBoundShapeOf(sheet.settings, sheet.lines);
    return store::SheetFiguresBound(shape, [&sheet](int32_t code) {
        for (std::size_t i = 0; i < sheet.lines.size(); ++i)
            if (sheet.lines[i].code == code) return store::ComponentSize(sheet.components[i]);
        return 0.0;
    });
}

// Sheets drawn from what a sheet can hold: prices of either sign and of any
// size a price takes, composed or plain, disposal and pipe-material kinds,
// quantities with decimals, rate lines of both bases (the rounding markers
// among them), every 諸雑費 mode, multipliers and conversion values in and
// out of range, sheet quantities of 0 and below.
Sheet DrawnSheet(std::mt19937_64& rng) {
    auto pick = [&rng](const auto& from) { return from[rng() % std::size(from)]; };
    const double prices[] = {0, 1, 7, 99.5, 1234, 98765, 1e6, 3.3e8, 4.5e11, -250, -7.7e7};
    const double quantities[] = {0, 0.001, 0.5, 1, 2.75, 13, 1000, 123456.789, -1, -3.25};
    const int32_t rateCodes[] = {-2, -3, -4, -5, -150, -194, -195, -196, -197, -200, -210};
    const double rates[] = {0, 3, 12.5, 100, 250, -40};
    const char zappi[] = {' ', '1', '2'};
    const float multipliers[] = {1.0f, 1.1f, 0.5f, 3.0f, 1000.0f, 1e6f, 2e6f, 0.00005f, -2.0f};
    const double unitBases[] = {0, 1, 10, 0.5, 0.01, 1000, -4};
    const int16_t sheetQtys[] = {1, 1, 3, 10, 0, -2};
    Sheet s;
    s.settings.zappiMode = pick(zappi);
    s.settings.Multiplier = pick(multipliers);
    s.settings.UnitBase = pick(unitBases);
    s.settings.SheetQty = pick(sheetQtys);
    s.settings.sig4Off = rng() % 2 == 0;
    const int n = 1 + static_cast<int>(rng() % 12);
    for (int i = 0; i < n; ++i) {
        JobLineFigures f;
        f.row = i + 1;
        JobComponent c;
        if (rng() % 4 == 0) {
            f.code = pick(rateCodes);
            f.quantity = pick(rates);
        } else {
            f.code = 100 + i;
            f.quantity = pick(quantities);
            c.price = pick(prices);
            c.niji = rng() % 3 == 0 ? pick(prices) : 0;
            c.budget = rng() % 2 == 0 ? pick(prices) : c.price;
            c.composed = rng() % 3 == 0;
            if (c.composed) {
                c.shobun = rng() % 2 == 0 ? pick(prices) : 0;
                c.kanzai = rng() % 2 == 0 ? pick(prices) : 0;
            } else {
                c.priceKind = rng() % 3 == 0 ? '1' : ' ';
                c.kanzaiFlag = rng() % 3 == 0 ? '1' : ' ';
            }
        }
        f.base1 = rng() % 2 == 0;
        f.base2 = rng() % 2 == 0;
        s.lines.push_back(f);
        s.components.push_back(c);
    }
    return s;
}

TEST(SheetFiguresBound, NoFigureTheEngineGivesLiesAboveIt) {
    std::mt19937_64 rng(20261226);
    for (int i = 0; i < 20000; ++i) {
        const Sheet sheet = DrawnSheet(rng);
        const double bound = BoundOf(sheet), largest = LargestFigure(sheet);
        ASSERT_TRUE(largest <= bound) << "sheet " << i << ": the engine gives " << largest << ", the bound is " << bound;
    }
}

// Sheets where each step of the engine adds the most it can: the bound
// holds at each, and a sheet of small prices is bounded far within the
// amount bound (the check needs no exact pricing for it).
TEST(SheetFiguresBound, HoldsWhereEachStepAddsMostAndStaysSmallForSmallPrices) {
    auto line = [](int32_t code, double qty, bool base1 = false) {
        JobLineFigures f;
        f.code = code;
        f.quantity = qty;
        f.base1 = base1;
        f.base2 = base1;
        return f;
    };
    JobComponent big;
    big.price = big.niji = big.budget = 9.99e11;
    big.composed = true;
    big.shobun = big.kanzai = 9.99e11;
    struct Case {
        const char* name;
        char zappi;
        float multiplier;
        double unitBase;
        std::vector<JobLineFigures> lines;
    };
    const Case cases[] = {
        {"rates on rates' bases", ' ', 1.0f, 1, {line(1, 3.5, true), line(-4, 300), line(-2, 300), line(-200, 99)}},
        {"諸雑費 of four digits", '1', 1.0f, 1, {line(1, 1.0009)}},
        {"諸雑費 of three digits", '2', 1.0f, 1, {line(1, 1.009)}},
        {"a rounding marker", ' ', 1.0f, 1, {line(1, 1), line(-196, 0), line(2, 0.0001)}},
        {"the largest multiplier", '2', 1e6f, 1, {line(1, 0.0001)}},
        {"a conversion value below 1", ' ', 1.0f, 0.001, {line(1, 0.0001)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet s;
        s.settings.zappiMode = c.zappi;
        s.settings.Multiplier = c.multiplier;
        s.settings.UnitBase = c.unitBase;
        s.lines = c.lines;
        s.components.assign(s.lines.size(), big);
        EXPECT_LE(LargestFigure(s), BoundOf(s));
    }
    Sheet small;
    small.lines = {line(1, 12.5), line(2, 3), line(-4, 10)};
    JobComponent yen;
    yen.price = yen.budget = 1000;
    small.components = {yen, yen, {}};
    EXPECT_LT(BoundOf(small), 1e6);
}

TEST(SheetFiguresBound, AFigureThatIsNoNumberGivesNoBound) {
    Sheet s;
    JobLineFigures f;
    f.code = 1;
    f.quantity = 2;
    s.lines = {f};
    JobComponent c;
    c.price = std::nan("");
    s.components = {c};
    EXPECT_FALSE(BoundOf(s) <= 1e14);
    s.components[0].price = 1;
    s.lines[0].quantity = std::nan("");
    EXPECT_FALSE(BoundOf(s) <= 1e14);
    s.lines[0].quantity = 1;
    s.settings.UnitBase = std::nan("");
    EXPECT_FALSE(BoundOf(s) <= 1e14);
}

}  // namespace sheet_figures_bound_test
