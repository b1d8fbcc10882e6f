#pragma once
// Saving a grid as an .xlsx workbook of one worksheet.
#include <string>

#include "platform/sheet/grid.h"

namespace sheet {

// The file name offered when a document has no name, and the save dialog's
// filter, for every grid saved by the program.
inline constexpr const char* kDefaultFileName = "Document.xlsx";
inline constexpr const char* kFileExtension = "xlsx";
inline constexpr const char* kFileFilter = "EXCELﾌｧｲﾙ(*.xlsx)|*.xlsx";

// Writes the grid to `path` as the worksheet `sheetName`; false when the file
// cannot be written (`why`, when given, receives the refusal that names what
// stands at the file's name instead of a file, or is left empty).
bool saveXlsx(const Grid& grid, const std::string& path, const std::string& sheetName = "sheet1",
              std::string* why = nullptr);

}  // namespace sheet
