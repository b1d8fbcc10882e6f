#pragma once
// A recordset bound to a grid: the grid shows its fields and rows, and every
// cell the user changes, row the user adds and row the user deletes is
// written through the recordset at once. Failures of those writes (a
// read-only database, a row gone meanwhile) are raised to the grid's caller.
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/ui/grid_row_source.h"

namespace db {

class RecordsetRows : public ui::GridRowSource {
public:
    // The recordset must stay open while the grid is bound to it.
    explicit RecordsetRows(Recordset& recordset) : rs_(recordset) {}

    std::vector<std::string> fieldNames() const override;
    int rowCount() const override { return rs_.recordCount(); }
    // Null shows as an empty cell.
    std::string cell(int row, int field) const override { return rs_.valueAt(row, field).toText(); }

    bool writable() const override { return rs_.updatable(); }
    // An emptied cell stores Null, as a word added without a reading has.
    void updateCell(int row, int field, const std::string& text) override;
    // A row left wholly empty is not stored.
    void appendRow(const std::vector<std::string>& texts) override;
    void deleteRow(int row) override;

private:
    Recordset& rs_;
};

}  // namespace db
