#pragma once
// The indirect-cost statement (経費内訳表): the statement of the printed job
// (print/request.h), drawn on a print document or written into the export
// grid, and the statement of the whole work the request carries (print only).
// One procedure gives the rows of the job's statement to either output, so
// the printed and the exported statement never differ in their rows.
//
// A row is three text lines: the upper line (extra amounts in the
// change-estimate form), the label line (labels, initial values) and the
// base line (current values). Positions: item column 0, sub-item column 1,
// unit column 2 + 1 cell, quantity column 3, amount column 5, remarks column
// 6; in the grid columns 1, 4, 6, 7, 9 and 10, corrections in 11.
//
// The statement shows what the last computation stored (the printed job's
// record, results and piled-up amounts); it computes only the displayed rates (the
// rates of job/keihi_statement.h, the ones the amounts were made with) and
// the contract price. The piled-up items are read as values from the job's
// prices.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/print/document.h"

namespace print {

// --- the printed statement -------------------------------------------------
// Frame, title "＊＊＊　経　費　　内　訳　表　＊＊＊" (with the whole-work number
// of a job priced with its whole work), column heads; PrintRow := 0.
void PrintKeihiHeader(printdoc::Document& doc);
// PrintRow + 1; past RowsPerPage() a new page with its header, row 1.
void NextKeihiRow(printdoc::Document& doc);
// "式" and the quantity 1 on the base line of the current row.
void PrintKeihiLumpSum(printdoc::Document& doc);
// The job's statement from the page header to the last reference row. Returns
// early, leaving what is drawn, when the print is asked to stop.
void PrintKansetuStatement(printdoc::Document& doc);
// The whole work's statement.
void PrintZentaiKansetuStatement(printdoc::Document& doc);

// --- the export grid ---------------------------------------------------------
// One cell of the export grid: a text or a number (never both).
struct SheetCell {
    std::string text;
    std::optional<double> value;
    bool textCell = false;  // formatted as text before it was written
    bool empty() const { return text.empty() && !value; }
};
// The grid the export form fills: rows of 12 columns (index 1..12; 0 unused).
// Every statement row is a group of three grid rows (upper, label, base).
struct KeihiSheetGrid {
    std::vector<std::array<SheetCell, 13>> rows;
    // First rows of the title groups (framed as one block in the export).
    std::vector<int32_t> titleRows;
    int32_t rowCount() const { return static_cast<int32_t>(rows.size()); }
    // Row r (1-based), column c.
    SheetCell& cell(int32_t r, int c) { return rows.at(static_cast<std::size_t>(r - 1)).at(static_cast<std::size_t>(c)); }
    const SheetCell& cell(int32_t r, int c) const {
        return rows.at(static_cast<std::size_t>(r - 1)).at(static_cast<std::size_t>(c));
    }
};
// Title group and head group ("当初" / "変更" in the change-estimate form);
// PrintRow := 0.
void WriteKeihiSheetHeader(KeihiSheetGrid& ss1);
// The job's statement appended to `ss1`, ten statement rows per spreadsheet
// page (PrintRow and PrintPage count them; the caller sets them to 0 and 1).
void WriteKeihiSheetForExcel(KeihiSheetGrid& ss1);

}  // namespace print
