#pragma once
// The line commands of a job's detail sheet over its row map and the job's
// line files (.REI with .REO and .REM): delete the selected rows, insert an
// empty row, step a line to the previous or next registered unit price, and
// split a line whose price is a composed basic price into the lines of its
// basic sheet. Row order is record order: insert and split move line
// contents down record by record and append the records they need. A sheet
// never holds more than kMaxMeiLines lines; a command that would pass it is
// refused before anything is written. The window beeps and redraws.
#include <cstdint>

#include "editor/mei_entry.h"
#include "editor/uchi_line_ops.h"
#include "platform/decimal/decimal.h"

namespace editor {

// Deletes grid rows first..last (a last row below 0 means first, one beyond
// the lines is cut to the last line). When any row of the block holds a line
// with a code (or the first row's code cell shows one) the user is asked
// first ("3行～5行を削除します", No the default). Lines of this sheet (or of
// none) are blanked with their index slots; the rows go from the row map
// whatever sheet their lines belonged to, and the sheet is recomputed.
// Returns the number of rows removed from row `first` on; 0 (nothing done):
// no row of a line, the answer No, or rows whose going would take the
// sheet or what uses it past the amount bound (said under 「明細表」 before
// the question, SheetChangePastBound).
int32_t DeleteMeiRows(MeiSheet& sheet, int32_t first, int32_t last, double firstCodeCell);

// An empty line at grid row r: the contents of rows r.. move down by one
// record, a record is appended for the last row and row r's record is
// blanked. Nothing is recomputed (an empty line adds nothing).
InsertResult InsertMeiRow(MeiSheet& sheet, int32_t r);

enum class MeiStep { Previous, Next };
enum class MeiStepResult {
    Stepped,  // row r holds the new code, committed as a typed code
    Nothing,  // a rate line: nothing to step
    Refused,  // no other price, a code out of range, or the commit refused it: the window beeps
};
// 前 / 次 on row r whose code cell holds cellValue: the next registered price
// before or after the line's price in the file it comes from (the job's
// prices, or the basic master for a basic price), wrapping at the ends and
// passing over deleted records and the sheet's own price. 前 on a row without
// a registered job price looks through every job price from the last one
// down; 次 on such a row finds nothing.
MeiStepResult StepMeiCode(MeiSheet& sheet, int32_t r, double cellValue, MeiStep step);

// How the split rounds the scaled quantities.
enum class SplitRounding { HalfUp, Down, Up };
struct SplitOptions {
    int decimals = 2;  // 2 or 3
    SplitRounding rounding = SplitRounding::HalfUp;
};

// A scaled quantity, worked exactly, cut to `decimals` places: half up adds
// 0.5001 of the last place before it floors, as the sheets always did; down
// and up work on the magnitude, so a negative quantity rounds like a
// positive one.
dec::Decimal RoundSplitQuantity(const dec::Decimal& x, int decimals, SplitRounding rounding);

// The note a split line gets: the quantity per unit of the line, "*" and the
// line's quantity (the Double it is stored as), blanks squeezed, 8
// characters at most (".25*3").
std::string SplitNote(double perUnit, double lineQty);

// True when row r's line is a composed basic price (the row shows "+A"),
// the only kind of line a split applies to.
bool IsSplittable(MeiSheet& sheet, int32_t r);

enum class MeiSplitResult {
    Split,          // the line is replaced by the basic sheet's lines
    NotSplittable,  // not a line of a composed basic price: nothing done
    EmptySheet,     // the basic sheet has no lines: nothing done
    Full,           // the sheet would pass kMaxMeiLines lines: nothing done (the window beeps)
    PastBound,      // the sheet or what uses it would pass the amount bound: said, nothing done
};
// Replaces row r's line by the lines of its basic sheet, quantities scaled by
// the line's quantities over the basic price's sheet quantity, conversion
// value and multiplier; rate lines keep their percentage and are renumbered
// when the sheet already uses their group. The lines below move down, the
// row map grows and the sheet is recomputed.
MeiSplitResult SplitMeiLine(MeiSheet& sheet, int32_t r, const SplitOptions& options);

}  // namespace editor
