#pragma once
// Group 1's resource rows and prices: which line of the item's resource
// file row 1 (the machine's operating cost) and row 2 (the ordinary worker,
// items 11 and 12) price, how each item is priced and rounded, the text of
// its result line, and the quantities and fields of the sheet it makes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "calc/registry.h"

namespace calc::group1 {

// The resource lines of the two rows (0 = no row).
struct RowLines {
    int32_t machine = 0;
    int32_t worker = 0;
    // Set when the worker row goes: the worker factor is then 0.
    bool workerFactorCleared = false;
};

// The row choice from the condition boxes as the form shows them (box 0 of
// items 5, 6 and 7 compared as text). A line the item's rule leaves
// unchanged keeps the one in `lines`.
RowLines PickRowParts(int item, std::span<const std::string> boxes, RowLines lines);

// The code condition `cond` takes while the boxes are read, when the item
// overrides its box (item 11 with box 0 = 2 answers condition 3 with 1).
std::optional<int16_t> CodeOverride(int item, int cond, std::span<const std::string> boxes);

// How an item's price is made: the rule, the units its total is for, whether
// the total is raised by the rounding step, and the bias of the division.
struct Pricing {
    PricingRule rule = PricingRule::Coefficient;
    int16_t roundUnit = 100;
    bool withStep = false;
    double bias = 0;
};
// Nothing for an item that makes no price: items 1, 2, 4, 8, 9 and 10 have
// no formula, and items 13 and 14 no resource line.
std::optional<Pricing> PricingOf(int item, int16_t c0);
// Whether the engine computes the item: items 1, 2, 4, 8, 9 and 10 only
// check their answers.
bool HasFormula(int item);

// What the form says when the code chosen for the operating-cost row (the
// worker row) is not a basic unit price of the master.
inline constexpr const char* kMachineUnsetMessage = "運転費が未設定です";
inline constexpr const char* kWorkerUnsetMessage = "普通作業員が未設定です";
inline constexpr const char* kUnsetTitle = "単価計算";

// The quantity the machine row is priced with under the scaled rule: the
// haulage days themselves (5, 6, 7, 14), days per 100 units (11, 12).
double ScaledRowQuantity(int item, double result);

// The price of items 11 and 12: the machine amount at its price plus, with a
// worker row, the worker factor's amount at the worker's price, per unit.
double DailyOutputPrice(double result, double machinePrice, std::optional<double> workerPrice, double workerFactor);

// The caption of the result line ("運般日数=", "数量=", ...).
std::string ResultText(int item);

// Store rules of a made sheet.
int16_t SheetQty(int item, int16_t c0);
std::string ZappiMode(int item);
bool StoresEngineResult(int item);
// Quantity of the line of resource row `row` from the result R (row 2: the
// worker factor as a currency value).
double LineQuantity(int item, int row, double result, double workerFactor);

}  // namespace calc::group1
