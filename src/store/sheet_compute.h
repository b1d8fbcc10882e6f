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

namespace store {

inline constexpr int kDistrictCount = 28;
using DistrictValues = std::array<double, kDistrictCount>;  // index 0 = district 1

// What a line's component code says about the line.
enum class LineKind {
    Empty,      // code 0
    Priced,     // a unit price (codes 1 and above; also -1 and below -210)
    RateBase1,  // -4, -200..-210: a percentage of base 1
    RateBase2,  // -2, -3, -5..-199: a percentage of base 2
};
LineKind ClassifyLine(int32_t code);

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
// corrects unitBase, multiplier and sheetQty in place; the caller writes them
// back with the record.
struct SheetSettings {
    char zappiMode = ' ';  // '1' four significant digits, '2' three, else none
    double unitBase = 1.0;
    float multiplier = 1.0f;
    int16_t sheetQty = 1;
    bool sig4Off = false;  // "1": the per-unit price is not cut to four digits
};

// Rounding residual of the sheet computed last (the print of the sheet takes
// it off the absorbing row).
struct SheetResidual {
    double ResidualPrice = 0;
    double ResidualAux = 0;
    double ResidualInitial = 0;
    double ResidualBudget = 0;
    int32_t ResidualRow = 0;
};

// ---- Basic sheets (28 districts) -------------------------------------------

struct BasicComponent {
    DistrictValues price{};
    DistrictValues niji{};
    double budget = 0;
    double shobun = 0;  // disposal amount contained in a composed price
    double kanzai = 0;  // pipe-material amount contained in a composed price
    bool composed = false;
    char priceKind = ' ';   // '1' = disposal cost
    char kanzaiFlag = ' ';  // '1' = pipe material
};

struct BasicSheetLine {
    int32_t row = 0;  // position in the sheet's line list (1-based)
    int32_t code = 0;
    double quantity = 0;
    bool base1 = false;
    bool base2 = false;
    const BasicComponent* component = nullptr;  // null: rate line or code not in the master
};

// Where the deferred multiplier and conversion (rounding marker with sheet
// quantity 1) apply: to every value, or to the prices and budget only.
enum class DeferredScaling { AllValues, PricesAndBudget };

struct BasicSheetResult {
    DistrictValues price{};
    DistrictValues niji{};
    double budget = 0;
    double pipe = 0;
    double disposal = 0;
    bool rateFlag1 = false;
    bool rateFlag2 = false;
    double residualPrice = 0;   // of the current district
    double residualBudget = 0;
    int32_t residualRow = 0;
    // Percentage bases of the current district (kept for the sheet print).
    double percentBase1Price = 0, percentBase1Secondary = 0;
    double percentBase2Price = 0, percentBase2Secondary = 0;
};

BasicSheetResult ComputeBasicSheet(SheetSettings& settings,
                                   const std::vector<BasicSheetLine>& lines,
                                   int currentDistrict, DeferredScaling deferred);

// ---- Job sheets (current price, optionally the initial price) --------------

struct JobComponent {
    double price = 0;         // current price (element 1, or the district price)
    double initialPrice = 0;  // element 0 (a basic price serves for both)
    double niji = 0;
    double budget = 0;
    double shobun = 0;
    double kanzai = 0;
    bool composed = false;
    char priceKind = ' ';
    char kanzaiFlag = ' ';
};

struct JobSheetLine {
    int32_t row = 0;
    int32_t code = 0;
    double quantity = 0;         // current quantity
    double initialQuantity = 0;  // initial quantity
    bool base1 = false;
    bool base2 = false;
    const JobComponent* component = nullptr;  // null: rate line or unregistered code
};

struct JobSheetResult {
    double price = 0;
    double niji = 0;
    double budget = 0;
    double disposal = 0;
    double pipe = 0;
    double initial = 0;  // only with withInitial
    // The current total of the lines before the miscellaneous-cost rounding,
    // and the amount that rounding added (0 without the option).
    double beforeZappi = 0, zappi = 0;
    bool rateFlag1 = false;
    bool rateFlag2 = false;
    double residualPrice = 0;
    double residualInitial = 0;  // only with withInitial
    double residualBudget = 0;
    int32_t residualRow = 0;
    // Percentage bases (current and initial amounts), for the print of rate lines.
    double base1Price = 0, base1Secondary = 0, base1Budget = 0, base1Initial = 0;
    double base2Price = 0, base2Secondary = 0, base2Budget = 0, base2Initial = 0;
};

// withInitial: also compute the initial price (initial quantities × initial
// prices) with its residual, as the job sheet editor shows it; the
// recalculation run leaves it out.
JobSheetResult ComputeJobSheet(SheetSettings& settings, const std::vector<JobSheetLine>& lines,
                               bool withInitial);

}  // namespace store
