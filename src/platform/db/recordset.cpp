/*
 * Holds a query's rows in memory and writes single rows back by row id. open() decides whether the
 * rows can be written and records it in table_, which requireUpdatable() tests before any change.
 * An edit gathers in buffer_ and changed_ while edit_ is set; update() turns it into one INSERT or
 * UPDATE, reads the row back and stores it in rows_. The move methods update a pending edit first.
 * After a delete, pos_ already points at the following row, and currentDeleted_ says so until the
 * next move.
 */
#include "platform/db/recordset.h"

#include <sqlite3.h>

#include <cctype>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/sql_text.h"

namespace db {

namespace {

// Position of the "*" when the statement reads "SELECT * FROM …" (any case,
// any blanks); npos otherwise. Only such statements can write their rows.
size_t selectStarPosition(const std::string& sql) {
    // Both helpers below share the position i: blanks() tells whether it moved, word() moves it
    // only on a match. The blanks required after a word also end it, so "selected" is not taken
    // for "select".
    size_t i = 0;
    auto blanks = [&] {
        size_t from = i;
        while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
        return i > from;
    };
    auto word = [&](std::string_view w) {
        if (i + w.size() > sql.size() || !sameName(std::string_view(sql).substr(i, w.size()), w)) return false;
        i += w.size();
        return true;
    };
    blanks();
    if (!word("select") || !blanks()) return std::string::npos;
    if (i >= sql.size() || sql[i] != '*') return std::string::npos;
    const size_t star = i++;
    blanks();
    if (!word("from") || !blanks()) return std::string::npos;
    return star;
}

}  // namespace

void Recordset::open(const std::string& sql, const Connection& connection, const std::vector<Value>& params) {
    // Closing first means that an open() that raises leaves the recordset closed, not holding the
    // old rows.
    close();
    if (!connection.isOpen()) raise(err::ObjectClosed, errorText(err::ObjectClosed));
    const auto& db = connection.database();

    detail::Statement plain(*db, sql);
    plain.bind(params);
    const int n = plain.columnCount();
    std::vector<std::string> names, columns;
    std::string table;
    bool oneTable = n > 0;
    // The column details need only the prepared statement, so plain has not been stepped yet. The
    // rows count as one table's when each column comes straight from the same table of "main"; a
    // computed column has no origin name and rules that out.
    for (int i = 0; i < n; ++i) {
        names.emplace_back(sqlite3_column_name(plain.get(), i));
        const char* t = sqlite3_column_table_name(plain.get(), i);
        const char* c = sqlite3_column_origin_name(plain.get(), i);
        const char* d = sqlite3_column_database_name(plain.get(), i);
        columns.emplace_back(c ? c : "");
        if (!t || !c || !d || std::string_view(d) != "main" || (i > 0 && table != t)) oneTable = false;
        else if (i == 0) table = t;
    }

    // A one-table "SELECT *" is read again with the row ids, so that its rows
    // can be written back; anything else is read as it stands.
    std::unique_ptr<detail::Statement> withIds;
    const size_t star = selectStarPosition(sql);
    if (oneTable && !db->readOnly() && star != std::string::npos) {
        // For "SELECT * FROM t" star is 7, so this prepares "SELECT _rowid_, * FROM t". A WITHOUT
        // ROWID table has no such column; the failed statement then makes the recordset read-only
        // instead of raising.
        withIds = std::make_unique<detail::Statement>(*db, "SELECT _rowid_, " + sql.substr(star), std::nothrow);
        if (!withIds->valid() || withIds->columnCount() != n + 1) withIds.reset();
    }
    if (!withIds) table.clear();

    std::vector<Row> rows;
    if (withIds) {
        // The added column brings no "?", so the same params fit. It takes place 0, which shifts
        // field i to column i + 1.
        withIds->bind(params);
        while (withIds->step()) {
            Row r;
            r.rowid = sqlite3_column_int64(withIds->get(), 0);
            for (int i = 0; i < n; ++i) r.values.push_back(withIds->column(i + 1));
            rows.push_back(std::move(r));
        }
    } else {
        while (plain.step()) {
            Row r;
            for (int i = 0; i < n; ++i) r.values.push_back(plain.column(i));
            rows.push_back(std::move(r));
        }
    }

    // The shared pointer keeps the database object alive for later writes. With no rows, pos_ 0
    // equals rows_.size() and eof() is true at once.
    db_ = db;
    names_ = std::move(names);
    columns_ = std::move(columns);
    table_ = std::move(table);
    rows_ = std::move(rows);
    pos_ = 0;
    currentDeleted_ = false;
    edit_ = Edit::None;
}

void Recordset::close() {
    db_.reset();
    names_.clear();
    columns_.clear();
    table_.clear();
    rows_.clear();
    pos_ = 0;
    currentDeleted_ = false;
    edit_ = Edit::None;
    buffer_.clear();
    changed_.clear();
}

void Recordset::requireOpen() const {
    if (!db_) raise(err::ObjectClosed, errorText(err::ObjectClosed));
}

void Recordset::requireUpdatable() const {
    requireOpen();
    if (table_.empty()) raise(err::NotUpdatable, errorText(err::NotUpdatable));
}

void Recordset::requireCurrent() const {
    // The flag has to be tested too: after a delete pos_ may be a valid index, but of the next
    // row, whose values would be taken for the deleted one's.
    if (currentDeleted_ || pos_ >= rows_.size()) raise(err::NoCurrentRecord, errorText(err::NoCurrentRecord));
}

int32_t Recordset::recordCount() const {
    requireOpen();
    return static_cast<int32_t>(rows_.size());
}

bool Recordset::eof() const {
    requireOpen();
    if (edit_ == Edit::New) return false;
    // After deleting the last row this stays false until moveNext() clears the flag, so a loop
    // that deletes and then moves on ends normally.
    return !currentDeleted_ && pos_ >= rows_.size();
}

void Recordset::moveFirst() {
    requireOpen();
    if (editing()) update();
    pos_ = 0;
    currentDeleted_ = false;
}

void Recordset::moveNext() {
    requireOpen();
    // Updating comes before the step because update() writes to the row at pos_. A new row becomes
    // the last one there, so the step then leads to EOF.
    if (editing()) update();
    if (currentDeleted_) {
        currentDeleted_ = false;  // the row after the deleted one moved into its place
        return;
    }
    if (pos_ >= rows_.size()) raise(err::NoCurrentRecord, errorText(err::NoCurrentRecord));
    ++pos_;
}

void Recordset::moveTo(int32_t index) {
    requireOpen();
    if (editing()) update();
    // Checked after update(), which may have appended a row and so made one more index valid.
    if (index < 0 || static_cast<size_t>(index) > rows_.size())
        raise(err::NoCurrentRecord, errorText(err::NoCurrentRecord));
    pos_ = static_cast<size_t>(index);
    currentDeleted_ = false;
}

const Value& Recordset::valueAt(int32_t row, int field) const {
    requireOpen();
    if (row < 0 || static_cast<size_t>(row) >= rows_.size())
        raise(err::NoCurrentRecord, errorText(err::NoCurrentRecord));
    if (field < 0 || static_cast<size_t>(field) >= names_.size())
        raise(err::ItemNotFound, errorText(err::ItemNotFound));
    return rows_[static_cast<size_t>(row)].values[static_cast<size_t>(field)];
}

int Recordset::fieldCount() const {
    requireOpen();
    return static_cast<int>(names_.size());
}

const std::string& Recordset::fieldName(int index) const {
    requireOpen();
    if (index < 0 || index >= static_cast<int>(names_.size())) raise(err::ItemNotFound, errorText(err::ItemNotFound));
    return names_[static_cast<size_t>(index)];
}

int Recordset::indexOf(std::string_view name) const {
    // The first match wins; where a query returns two fields of the same name, the later one can
    // be read only through valueAt().
    for (size_t i = 0; i < names_.size(); ++i)
        if (sameName(names_[i], name)) return static_cast<int>(i);
    return -1;
}

const Value& Recordset::field(std::string_view name) const {
    requireOpen();
    const int i = indexOf(name);
    if (i < 0) raise(err::ItemNotFound, errorText(err::ItemNotFound) + " (" + std::string(name) + ")");
    // The reference points into buffer_ or rows_, so it must not be kept across an edit, a move or
    // a close.
    if (edit_ != Edit::None) return buffer_[static_cast<size_t>(i)];
    requireCurrent();
    return rows_[pos_].values[static_cast<size_t>(i)];
}

bool Recordset::updatable() const { return db_ && !table_.empty(); }

void Recordset::addNew() {
    requireUpdatable();
    if (editing()) update();
    edit_ = Edit::New;
    // pos_ stays where it was until update(), so dropping the new row brings back the row that was
    // current before.
    buffer_.assign(names_.size(), Value());
    changed_.assign(names_.size(), false);
}

void Recordset::setField(std::string_view name, Value value) {
    requireUpdatable();
    const int i = indexOf(name);
    if (i < 0) raise(err::ItemNotFound, errorText(err::ItemNotFound) + " (" + std::string(name) + ")");
    // The first change copies the whole row, so field() can answer for untouched fields while
    // rows_ keeps the stored values. The name was checked before, so an unknown one starts no
    // edit.
    if (edit_ == Edit::None) {
        requireCurrent();
        edit_ = Edit::Existing;
        buffer_ = rows_[pos_].values;
        changed_.assign(names_.size(), false);
    }
    buffer_[static_cast<size_t>(i)] = std::move(value);
    changed_[static_cast<size_t>(i)] = true;
}

void Recordset::update() {
    requireOpen();
    if (edit_ == Edit::None) return;
    requireUpdatable();

    std::vector<Value> params;
    std::string list;
    // Only changed fields are written. With A and C set, list is "A", "C" for a new row and "A" =
    // ?, "C" = ? for an existing one, each name in quotes. Fields left out of an INSERT get the
    // table's defaults, while one set to Null is written as Null.
    for (size_t i = 0; i < names_.size(); ++i) {
        if (!changed_[i]) continue;
        if (!list.empty()) list += ", ";
        list += quoteName(columns_[i]);
        if (edit_ == Edit::Existing) list += " = ?";
        params.push_back(buffer_[i]);
    }

    Row row;
    if (edit_ == Edit::New) {
        std::string sql = "INSERT INTO " + quoteName(table_);
        if (params.empty()) {
            sql += " DEFAULT VALUES";
        } else {
            sql += " (" + list + ") VALUES (";
            for (size_t k = 0; k < params.size(); ++k) sql += k ? ", ?" : "?";
            sql += ")";
        }
        detail::Statement st(*db_, sql + " RETURNING _rowid_");
        st.bind(params);
        if (!st.step()) raise(err::RowChanged, errorText(err::RowChanged));
        row.rowid = sqlite3_column_int64(st.get(), 0);
        // Stepping until no row is left finishes the statement before reread() runs.
        while (st.step()) {
        }
    } else {
        row.rowid = rows_[pos_].rowid;
        if (!params.empty()) {
            // The row id goes last because its "?" in the WHERE follows those of the SET list.
            params.emplace_back(row.rowid);
            detail::Statement st(*db_, "UPDATE " + quoteName(table_) + " SET " + list +
                                           " WHERE _rowid_ = ? RETURNING _rowid_");
            st.bind(params);
            if (!st.step()) raise(err::RowChanged, errorText(err::RowChanged));
            // Changing an INTEGER PRIMARY KEY column changes the row id as well, so the returned
            // one replaces the old for reread() and later writes.
            row.rowid = sqlite3_column_int64(st.get(), 0);
            while (st.step()) {
            }
        }
    }
    reread(row);
    if (edit_ == Edit::New) {
        rows_.push_back(std::move(row));
        pos_ = rows_.size() - 1;
        currentDeleted_ = false;
    } else {
        rows_[pos_] = std::move(row);
    }
    // The edit ends only here. If a statement above raises, the entered values and edit_ stay as
    // they are.
    edit_ = Edit::None;
    buffer_.clear();
    changed_.clear();
}

void Recordset::reread(Row& row) const {
    std::string list;
    // Selecting in the order of columns_ keeps values lined up with names_, which field() and
    // valueAt() index alike.
    for (const auto& c : columns_) list += (list.empty() ? "" : ", ") + quoteName(c);
    detail::Statement st(*db_, "SELECT " + list + " FROM " + quoteName(table_) + " WHERE _rowid_ = ?");
    st.bind({Value(row.rowid)});
    if (!st.step()) raise(err::RowChanged, errorText(err::RowChanged));
    row.values.clear();
    for (int i = 0; i < st.columnCount(); ++i) row.values.push_back(st.column(i));
}

void Recordset::deleteCurrent() {
    requireUpdatable();
    if (edit_ == Edit::New) {  // the row being added was never written: drop it
        edit_ = Edit::None;
        buffer_.clear();
        changed_.clear();
        return;
    }
    // Changes made to an existing row are dropped, not written, since the row itself goes.
    edit_ = Edit::None;
    requireCurrent();
    detail::Statement st(*db_, "DELETE FROM " + quoteName(table_) + " WHERE _rowid_ = ?");
    st.bind({Value(rows_[pos_].rowid)});
    st.step();
    // A DELETE that matches nothing is no error to SQLite, so the count tells that the row was
    // already gone; rows_ then stays untouched.
    if (sqlite3_changes(db_->handle()) == 0) raise(err::RowChanged, errorText(err::RowChanged));
    // Deleting index 1 of 3 moves the old row 2 to index 1, where pos_ still points; moveNext()
    // then clears the flag without stepping.
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(pos_));
    currentDeleted_ = true;
}

}  // namespace db
