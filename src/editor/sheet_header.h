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

// Whether the field is a Single (the multiplier and the work quantity).
inline bool IsSingleField(MeiHeaderNumber field) {
    return field == MeiHeaderNumber::Multiplier || field == MeiHeaderNumber::WorkQty;
}

// A number box of the header as the sheet window reads it: the figure, for
// the Integer and Double fields, and the Single a Single field takes, which
// is the Single the box was given for as long as its text is not edited (a
// figure shown and stored again keeps its bytes; 1/3 is not narrowed to the
// 0.3333333 it shows) and the typed figure made a Single after. The store
// takes the one its field needs, so no window chooses.
struct HeaderFigure {
    double value = 0;
    vb::Single single = 0;

    // A figure that no box was given as a Single (typed, or a rule's): its
    // Single the float nearest to it.
    static HeaderFigure of(double value);
};

// The sheet quantity a header may hold: a value of 0 or less (or one that
// does not fit) becomes 1.
int16_t ValidSheetQty(double value);
// Conversion: the value when above 0, else 1. Multiplier: the Single when not
// 0, else 1. Work quantity: the Single when above 0, else 0.
double ValidConversion(double value);
vb::Single ValidMultiplier(vb::Single value);
// The work quantity is a plain float field: the stored float is written back
// while the box's Single is the one stored, the typed figure made a float
// otherwise.
float ValidWorkQty(const HeaderFigure& figure, float stored);

// One number box stored into the header of either book by the rules above;
// returns the figure stored (a Single field's as the Single it holds).
HeaderFigure PutHeaderNumber(store::TankaRecordA& header, MeiHeaderNumber field, const HeaderFigure& figure);
HeaderFigure PutHeaderNumber(store::TankaRecordB& header, MeiHeaderNumber field, const HeaderFigure& figure);

// The figure a header holds in a number field, as PutHeaderNumber takes it
// (a Single field with its Single), so that putting it back changes nothing.
HeaderFigure StoredHeaderFigure(const store::TankaRecordA& header, MeiHeaderNumber field);
HeaderFigure StoredHeaderFigure(const store::TankaRecordB& header, MeiHeaderNumber field);

// The multiplier a header shows and computes with: 1 for 0 and for a
// magnitude below 0.0001 or above 1,000,000, else the stored value.
vb::Single ShownMultiplier(vb::Single stored);

// Every header box of the sheet window at once, as the window stores them
// before it closes or hands the sheet to a command that reads it from disk.
struct MeiHeaderBoxes {
    std::string name, spec, unit, code2, code3, memo;
    HeaderFigure sheetQty, conversion, multiplier, workQty;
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
