#pragma once
// The structural commands of the breakdown over its row map and line files:
// delete the selected rows, insert an empty row, the heading cycle of the
// "小計" button, and delete the whole breakdown. The window redraws the grid
// from the row map afterwards.
#include <cstdint>
#include <optional>
#include <string>

#include "editor/uchi_lines.h"
#include "editor/uchi_totals.h"

namespace editor {

// The question before rows first..last are deleted: "3行～5行を削除します",
// "4行を削除します".
std::string DeleteRowsQuestion(int32_t first, int32_t last);

// Deletes grid rows first..last (a last row below 0 means first, one beyond
// the lines is cut to the last line). A delete that would take a heading's
// sums or the direct cost of the rows left past the amount bound is refused
// with the range said under 「内　訳　表」, nothing written (nullopt). When any row of the block holds a line
// (or the first row's code cell shows a code) the user is asked first. The deleted records are blanked
// in the line files, the row map closes up, the totals are recomputed.
// Nothing happens (nullopt) below the last line or when the user says No.
std::optional<UchiTotals> DeleteUchiRows(UchiLines& lines, int32_t first, int32_t last, double firstCodeCell);

enum class InsertResult {
    Inserted,
    NotOnALine,  // the row is the empty entry row: nothing done
    Full,        // the breakdown holds kMaxUchiLines lines: refused (the window beeps)
};
// An empty row at grid row r: the contents of rows r.. move down by one
// record, a record is appended for the last row, and row r's record is
// blanked. The totals are not recomputed (an empty row adds nothing): the
// window moves the per-row figures of the last run down with their rows
// (UchiRowFigures::insertRowAt), so each row keeps showing its own.
InsertResult InsertUchiRow(UchiLines& lines, int32_t r);

// The "小計" button on a row whose code cell holds `cellValue`: the code to
// put into the cell, and whether it is committed at once (empty and heading
// rows cycle 大計 → 中計 → 小計 → 大計; on a unit-price line the -1 only stands
// in the cell until the user confirms it).
struct HeadingStep {
    int32_t code;
    bool commit;
};
HeadingStep NextHeadingStep(double cellValue);

// Asks, then deletes both line files of the job (errors ignored), empties the
// row map and recomputes (zero totals into the job record). nullopt: No.
std::optional<UchiTotals> DeleteWholeBreakdown(UchiLines& lines);

}  // namespace editor
