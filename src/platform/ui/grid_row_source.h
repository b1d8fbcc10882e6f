#pragma once
// What a grid needs of a table it is bound to. The database layer implements
// it for its recordsets; the grid shows the fields in table order with their
// names in the header row and one row per record.
//
// Rows and fields are counted from 0 here (grid row r shows source row r - 1).
// A read-only source ignores the write calls; a writable one receives every
// cell the user edits, a row the user types below the last record, and the
// rows deleted from the grid.
#include <string>
#include <vector>

namespace ui {

class GridRowSource {
public:
    virtual ~GridRowSource() = default;

    virtual std::vector<std::string> fieldNames() const = 0;
    virtual int rowCount() const = 0;
    virtual std::string cell(int row, int field) const = 0;

    virtual bool writable() const { return false; }
    virtual void updateCell(int row, int field, const std::string& text) {}
    virtual void appendRow(const std::vector<std::string>& texts) {}
    virtual void deleteRow(int row) {}
};

}  // namespace ui
