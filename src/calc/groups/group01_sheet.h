#pragma once
// Group 1's calculation sheet: the lines each item reserves, the answers of
// its conditions and its formula lines (the hourly output of the bucket
// items, the haulage days, the daily output, and the production factor
// 100 / result).
#include "calc/registry.h"

namespace calc::group1 {

SheetDefinition Sheet();

}  // namespace calc::group1
