#pragma once
// The header boxes of a detail sheet (names, unit, codes 2 and 3, memo, the
// sheet quantity, conversion, multiplier and work quantity), stored the same
// way whichever price book the sheet belongs to: the job's (MEI_b) or the
// basic master (MEI_MAS).
#include <cstdint>
#include <string>

#include "store/price_book.h"

namespace editor {

enum class MeiHeaderText { Name, Spec, Unit, Code2, Code3, Memo };
enum class MeiHeaderNumber { SheetQty, Conversion, Multiplier, WorkQty, BudgetPrice };

// The sheet quantity a header may hold: a value of 0 or less (or one that
// does not fit) becomes 1.
int16_t ValidSheetQty(double value);
// Conversion: the value when above 0, else 1. Multiplier: the value when not
// 0, else 1. Work quantity: the value when above 0, else 0.
double ValidConversion(double value);
float ValidMultiplier(double value);
float ValidWorkQty(double value);

// The multiplier a header shows and computes with: 1 for 0 and for a
// magnitude below 0.0001 or above 1,000,000, else the stored value.
vb::Single ShownMultiplier(vb::Single stored);

// Every header box of the sheet window at once, as the window stores them
// before it closes or hands the sheet to a command that reads it from disk.
struct MeiHeaderBoxes {
    std::string name, spec, unit, code2, code3, memo;
    double sheetQty = 0, conversion = 0, multiplier = 0, workQty = 0;
};

// A text box stored into the header at `record` of `book`, fitted to its
// field; every field but the memo renews the header's year and month.
void StoreSheetHeaderText(const store::PriceBook& book, int32_t record, MeiHeaderText field,
                          const std::string& text);

// Every box stored into the header at `record` of `book` (the numbers with
// the rules above) and its index slots rewritten; a header whose code is not
// above 0 (a freed record) is left alone.
void SaveSheetHeader(const store::PriceBook& book, int32_t record, const MeiHeaderBoxes& boxes);

}  // namespace editor
