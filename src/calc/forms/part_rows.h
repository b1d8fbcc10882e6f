#pragma once
// What the forms whose rows are chosen by line share (groups 2 and 3): the
// look-up of each row's part, the layout of the rows grid and the display
// of a row.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "calc/compute.h"
#include "calc/forms/calc_grids.h"
#include "platform/ui/grid.h"
#include "store/tanka_record_a.h"

namespace calc {

// Each row's line, the code chosen there for the input's item and its unit
// price from the basic master (nothing for a line without a code). A code the master lacks is
// reported once per row ("部材が未設定です") and sets `invalid`.
std::vector<PricedRow> LookUpRowParts(const CalcInput& input, std::span<const int32_t> lines, int16_t& invalid);
// Lays the rows grid out by the form's layout: code, second code (hidden),
// name and specification, unit and the quantity with `decimals`.
void LayoutQuantityGrid(ui::Grid& grid, const CalcGridLayout& layout, int decimals);
// Writes row r's resource (code, second code, name and specification, unit)
// and its quantity, or an empty quantity cell when q is not above 0.
void ShowPartRow(ui::Grid& grid, int r, const store::TankaRecordA& p, double q);
// The quantity as a rows grid shows it.
std::string QuantityCellText(double q);

}  // namespace calc
