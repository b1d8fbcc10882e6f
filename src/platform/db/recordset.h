#pragma once
// A static recordset: the rows a query returned when it was opened, walked
// with MoveFirst/MoveNext until EOF, read by field name. A recordset over
// one table ("SELECT * FROM <table> …") can also add, change and delete
// rows; every Update or Delete is written to the database at once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace db {

class Connection;
namespace detail { class Database; }

class Recordset {
public:
    Recordset() = default;
    Recordset(Recordset&&) = default;
    Recordset& operator=(Recordset&&) = default;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Runs `sql` with `params` bound to its "?" in order and keeps the rows.
    // A recordset that is open is closed first. A missing table raises
    // 0x80040E37 (err::NoSuchObject); a closed connection ObjectClosed.
    void open(const std::string& sql, const Connection& connection, const std::vector<Value>& params = {});
    // Closing one that is not open is ignored; an edit not yet updated is dropped.
    void close();
    bool isOpen() const { return db_ != nullptr; }

    int32_t recordCount() const;
    bool eof() const;
    void moveFirst();
    void moveNext();
    // Makes row `index` (from 0) current; recordCount() is EOF.
    void moveTo(int32_t index);

    int fieldCount() const;
    const std::string& fieldName(int index) const;
    // Field of the current row by name (ASCII letters without regard to
    // case, as the published databases name columns loosely). While a row is
    // being added or edited, the edited values. No such field raises
    // ItemNotFound; no current row raises NoCurrentRecord.
    const Value& field(std::string_view name) const;
    bool isNull(std::string_view name) const { return field(name).isNull(); }
    // Field `field` of row `row` (both from 0) as read or last written,
    // whatever row is current.
    const Value& valueAt(int32_t row, int field) const;

    // True when AddNew, setField and Delete are possible.
    bool updatable() const;
    // Starts a new row with every field Null (an edit in progress is updated first).
    void addNew();
    // Sets a field of the new row or of the current row (Null included).
    void setField(std::string_view name, Value value);
    // Writes the new or changed row. A new row is appended to the recordset
    // and stays current, its fields read back from the table (so an
    // autonumber key such as IXNO is filled). A row that is no longer in the
    // table raises RowChanged. Without an edit it does nothing.
    void update();
    bool editing() const { return edit_ != Edit::None; }
    // Deletes the current row from the table. It stays current (with no
    // fields) until the next move; MoveNext then goes to the row after it.
    void deleteCurrent();

private:
    enum class Edit { None, Existing, New };
    struct Row {
        int64_t rowid = 0;
        std::vector<Value> values;
    };

    void requireOpen() const;
    void requireUpdatable() const;
    void requireCurrent() const;
    int indexOf(std::string_view name) const;  // -1 when absent
    void reread(Row& row) const;

    std::shared_ptr<detail::Database> db_;
    std::vector<std::string> names_;    // field names as the query returns them
    std::vector<std::string> columns_;  // the table's column behind each field
    std::string table_;                 // "" when the rows cannot be written
    std::vector<Row> rows_;
    size_t pos_ = 0;
    bool currentDeleted_ = false;
    Edit edit_ = Edit::None;
    std::vector<Value> buffer_;
    std::vector<bool> changed_;
};

}  // namespace db
