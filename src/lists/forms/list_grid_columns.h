#pragma once
// The list grids' columns from their tables (caption, width in characters,
// alignment), so that a grid and its printed table come from one table.
#include <span>
#include <vector>

#include "lists/list_columns.h"
#include "platform/ui/grid_columns.h"

namespace lists {

std::vector<ui::GridColumn> GridColumnsOf(std::span<const ListColumn> columns);

}  // namespace lists
