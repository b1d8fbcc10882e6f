/*
 * Hands the sheet's header record, code and line records to the store, which asks and deletes;
 * element 0 is skipped as unused.
 */
#include "editor/mei_delete.h"

#include <vector>

#include "store/sheet_copies.h"
#include "store/state.h"

namespace editor {

bool DeleteMeiSheet(const MeiSheet& sheet) {
    const std::vector<int32_t> recs(sheet.SheetLineRecs.begin() + 1, sheet.SheetLineRecs.end());
    return store::DeleteJobSheet(sheet.Files, sheet.SheetRecord, sheet.SheetCode, recs);
}

}  // namespace editor
