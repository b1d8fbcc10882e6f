/*
 * Passes a grid's edits straight to the recordset through its current row: the row is moved to or
 * newly added first, then changed, and stored with update() unless it was deleted.
 */
#include "platform/db_grid/grid_rows.h"

namespace db {

namespace {

Value fromCell(const std::string& text) { return text.empty() ? Value() : Value(text); }

}  // namespace

std::vector<std::string> RecordsetRows::fieldNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < rs_.fieldCount(); ++i) names.push_back(rs_.fieldName(i));
    return names;
}

void RecordsetRows::updateCell(int row, int field, const std::string& text) {
    rs_.moveTo(row);
    rs_.setField(rs_.fieldName(field), fromCell(text));
    rs_.update();
}

void RecordsetRows::appendRow(const std::vector<std::string>& texts) {
    bool any = false;
    for (const auto& t : texts) any = any || !t.empty();
    if (!any) return;
    rs_.addNew();
    // Blank texts are skipped, so their fields are not set, and texts beyond the last field are
    // ignored: five texts for two fields set at most two.
    for (size_t i = 0; i < texts.size() && static_cast<int>(i) < rs_.fieldCount(); ++i)
        if (!texts[i].empty()) rs_.setField(rs_.fieldName(static_cast<int>(i)), Value(texts[i]));
    rs_.update();
}

void RecordsetRows::deleteRow(int row) {
    rs_.moveTo(row);
    rs_.deleteCurrent();
}

}  // namespace db
