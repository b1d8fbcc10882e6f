#pragma once
// The price computation of one detail sheet, as a plain engine over lines
// that the caller has already read: the basic form (all 28 districts of a
// basic unit price) and the job form (the current price of a job unit price,
// optionally also its initial price for the sheet editor). The callers read
// the lines and components from disk, hand them over in row order, and write
// the results into the sheet's own unit-price record.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/vb/single.h"
#include "store/line_contribution.h"

namespace store {

// What a line's component code says about the line.
enum class LineKind {
    Empty,      // code 0
    Priced,     // a unit price (codes 1 and above; also -1 and below -210)
    RateBase1,  // -4, -200..-210: a percentage of base 1
    RateBase2,  // -2, -3, -5..-199: a percentage of base 2
};
LineKind ClassifyLine(int32_t code);
// A rate line of either base.
bool IsRateLine(int32_t code);

// The row that absorbs the rounding residual of the per-unit price, with the
// kind of rounding it stands for. The kind is kept apart from the row, so a
// rounding marker in row 1 is not mistaken for an ordinary one.
struct RowMarker {
    enum class Kind {
        None,
        Weak,      // -3, -5..-193: taken only while no stronger marker is set
        Ordinary,  // -2: four-digit cut of the per-unit price
        Rounding,  // -194..-197: round-up to 100 or 500
    };
    Kind kind = Kind::None;
    int32_t row = 0;

    // Updates the marker for a line of the given code in the given row; a
    // later marker line overrides an earlier one.
    void see(int32_t code, int32_t row);
    bool any() const { return kind != Kind::None; }
    bool rounding() const { return kind == Kind::Rounding; }
    void clear() { *this = RowMarker{}; }
};

// The sheet's own settings, read from its unit-price record. The computation
// corrects UnitBase, Multiplier and SheetQty in place (through the services
// of sheet_amounts.h, which take these fields by the records' names); the
// caller writes them back with the record.
struct SheetSettings {
    char zappiMode = ' ';  // '1' four significant digits, '2' three, else none
    double UnitBase = 1.0;
    vb::Single Multiplier = 1.0f;
    int16_t SheetQty = 1;
    bool sig4Off = false;  // "1": the per-unit price is not cut to four digits
};

// ---- One engine over "28 districts or one value" ------------------------------
// A basic sheet is priced in all 28 districts at once (V = DistrictValues), a
// job sheet in one value (V = double). Components and what a line gives are
// the rule of line_contribution.h.

template <class V>
struct SheetLine {
    int32_t row = 0;  // position in the sheet's line list (1-based)
    int32_t code = 0;
    double quantity = 0;  // current quantity
    bool base1 = false;
    bool base2 = false;
    const PricedComponent<V>* component = nullptr;  // null: rate line or code registered nowhere
    double initialQuantity = 0;  // initial (当初) quantity, used with SheetOptions::withInitial
};
using BasicSheetLine = SheetLine<DistrictValues>;
using JobSheetLine = SheetLine<double>;

// The real differences between the basic and the job sheets, by name.
struct SheetOptions {
    // Index of the current district in the values (0 for one value): the
    // disposal and pipe-material parts of a plain price, the residual and the
    // percentage bases are those of this district.
    int current = 0;
    // Also compute the initial price (initial quantities × initial prices)
    // with its residual (the job sheet editor shows it).
    bool withInitial = false;
    // Under a rounding marker (-194..-197) the priced lines met after it stay
    // exact and only the rest is rounded up (job sheets); otherwise the whole
    // per-unit price is rounded up (basic sheets).
    bool exactAfterRoundingMarker = false;
    // With a rounding marker and sheet quantity 1 the multiplier and
    // conversion come after the rounding: to the disposal and pipe-material
    // amounts too, or to the prices and budget only.
    bool deferredScalesParts = true;
};

template <class V>
struct SheetTotals {
    V price{};
    V niji{};
    double budget = 0;
    double initial = 0;
    double shobun = 0;
    double kanzai = 0;
    // The current total before the miscellaneous-cost rounding, and what that
    // rounding added (0 without the option), in the current district.
    double beforeSozappi = 0, sozappi = 0;
    bool rateFlag1 = false;
    bool rateFlag2 = false;
    double residualPrice = 0;  // of the current district
    double residualInitial = 0;
    double residualBudget = 0;
    int32_t residualRow = 0;
    // Percentage bases (the print of rate lines shows them).
    V base1{}, base1Niji{}, base2{}, base2Niji{};
    double base1Budget = 0, base1Initial = 0, base2Budget = 0, base2Initial = 0;
};

template <class V>
SheetTotals<V> ComputeSheet(SheetSettings& settings, const std::vector<SheetLine<V>>& lines,
                            const SheetOptions& options);
extern template SheetTotals<double> ComputeSheet(SheetSettings&, const std::vector<SheetLine<double>>&,
                                                 const SheetOptions&);
extern template SheetTotals<DistrictValues> ComputeSheet(SheetSettings&,
                                                         const std::vector<SheetLine<DistrictValues>>&,
                                                         const SheetOptions&);

// ---- Basic sheets (28 districts) -------------------------------------------

// Where the deferred multiplier and conversion (rounding marker with sheet
// quantity 1) apply: to every value, or to the prices and budget only.
enum class DeferredScaling { AllValues, PricesAndBudget };

struct BasicSheetResult {
    DistrictValues price{};
    DistrictValues niji{};
    double budget = 0;
    double kanzai = 0;
    double shobun = 0;
    bool rateFlag1 = false;
    bool rateFlag2 = false;
    double residualPrice = 0;   // of the current district
    double residualBudget = 0;
    int32_t residualRow = 0;
    // Percentage bases of the current district (kept for the sheet print).
    double percentBase1Price = 0, percentBase1Niji = 0;
    double percentBase2Price = 0, percentBase2Niji = 0;
    double percentBase1Budget = 0, percentBase2Budget = 0;
    // The current district's total before the miscellaneous-cost rounding,
    // and what that rounding added (0 without the option).
    double beforeSozappi = 0, sozappi = 0;
};

// The engine with the basic sheet's options: districts, the whole price
// rounded up under a rounding marker, no initial price.
BasicSheetResult ComputeBasicSheet(SheetSettings& settings,
                                   const std::vector<BasicSheetLine>& lines,
                                   int currentDistrict, DeferredScaling deferred);

// ---- Job sheets (current price, optionally the initial price) --------------

struct JobSheetResult {
    double price = 0;
    double niji = 0;
    double budget = 0;
    double shobun = 0;
    double kanzai = 0;
    double initial = 0;  // only with withInitial
    // The current total of the lines before the miscellaneous-cost rounding,
    // and the amount that rounding added (0 without the option).
    double beforeSozappi = 0, sozappi = 0;
    bool rateFlag1 = false;
    bool rateFlag2 = false;
    double residualPrice = 0;
    double residualInitial = 0;  // only with withInitial
    double residualBudget = 0;
    int32_t residualRow = 0;
    // Percentage bases (current and initial amounts), for the print of rate lines.
    double base1Price = 0, base1Niji = 0, base1Budget = 0, base1Initial = 0;
    double base2Price = 0, base2Niji = 0, base2Budget = 0, base2Initial = 0;
};

// The engine with the job sheet's options: one value, lines after a rounding
// marker kept exact, the deferred scaling on the prices and budget only;
// withInitial also computes the initial price (the sheet editor shows it, the
// recalculation run leaves it out).
JobSheetResult ComputeJobSheet(SheetSettings& settings, const std::vector<JobSheetLine>& lines,
                               bool withInitial);

}  // namespace store
