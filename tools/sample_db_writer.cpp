/*
 * Builds a SQLite file over one connection held for the object's life. The constructor opens a
 * transaction that the destructor commits, so the file is complete only once the object is gone.
 * Declaring a table also records its width, which rows given by number depend on; rows given by
 * name do not.
 */
#include "tools/sample_db_writer.h"

#include <filesystem>

#include "platform/db/sql_text.h"

namespace sample {

SampleDb::SampleDb(const std::string& path) {
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::filesystem::remove(p);
    db::createDatabase(path);
    c_.open(path);
    // One transaction for the whole file: a few hundred rows, written at once.
    c_.execute("BEGIN");
}

SampleDb::~SampleDb() {
    try {
        // An exception leaving a destructor would terminate the program, so none may pass.
        c_.execute("COMMIT");
    } catch (...) {
    }
    c_.close();
}

void SampleDb::table(const std::string& name, const std::vector<DbColumn>& columns) {
    std::string sql = "CREATE TABLE " + db::quoteName(name) + " (";
    for (std::size_t i = 0; i < columns.size(); ++i)
        sql += (i ? ", " : "") + db::quoteName(columns[i].name) + " " + columns[i].type;
    c_.execute(sql + ")");
    width_[name] = columns.size();
}

void SampleDb::row(const std::string& table, const std::vector<std::pair<int, db::Value>>& cells) {
    // Throws for a table not declared through table() on this object.
    std::vector<db::Value> values(width_.at(table));
    // Column 1 goes to index 0; column 0 or one beyond the width throws, and a repeated column
    // keeps its last value.
    for (const auto& [col, v] : cells) values.at(static_cast<std::size_t>(col - 1)) = v;
    std::string sql = "INSERT INTO " + db::quoteName(table) + " VALUES (";
    for (std::size_t i = 0; i < values.size(); ++i) sql += i ? ", ?" : "?";
    c_.execute(sql + ")", values);
}

void SampleDb::insert(const std::string& table, const std::vector<std::pair<std::string, db::Value>>& cells) {
    std::string cols, marks;
    std::vector<db::Value> values;
    for (const auto& [name, v] : cells) {
        cols += (cols.empty() ? "" : ", ") + db::quoteName(name);
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(v);
    }
    c_.execute("INSERT INTO " + db::quoteName(table) + " (" + cols + ") VALUES (" + marks + ")", values);
}

std::vector<DbColumn> numberedColumns(int n, const std::vector<std::pair<int, DbColumn>>& named) {
    std::vector<DbColumn> cols;
    for (int i = 1; i <= n; ++i) cols.push_back({"c" + std::to_string(i), kText});
    // With n = 3 and position 2 named, the result is c1, the named column, c3.
    for (const auto& [pos, col] : named) cols.at(static_cast<std::size_t>(pos - 1)) = col;
    return cols;
}

}  // namespace sample
