#pragma once
// A small writer of SQLite database files for the sample installation: a new
// file under the given name (an old one is replaced), tables declared with
// their columns in order, rows given by column number or by column name.
// Text columns compare without regard to ASCII case and numeric columns are
// INTEGER or REAL, as the database layer's import of a published file makes
// them, so the program reads these files exactly as it reads an imported one.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/value.h"

namespace sample {

inline constexpr const char* kText = "TEXT COLLATE NOCASE";
inline constexpr const char* kInteger = "INTEGER";
inline constexpr const char* kReal = "REAL";

struct DbColumn {
    std::string name;
    const char* type = kText;
};

class SampleDb {
public:
    explicit SampleDb(const std::string& path);
    ~SampleDb();
    SampleDb(const SampleDb&) = delete;
    SampleDb& operator=(const SampleDb&) = delete;

    void table(const std::string& name, const std::vector<DbColumn>& columns);
    // A row given by column number (from 1); the other columns stay Null.
    void row(const std::string& table, const std::vector<std::pair<int, db::Value>>& cells);
    // A row given by column name; the other columns stay Null.
    void insert(const std::string& table, const std::vector<std::pair<std::string, db::Value>>& cells);
    db::Connection& connection() { return c_; }

private:
    db::Connection c_;
    std::map<std::string, std::size_t> width_;
};

// Columns named c1..cn with the names and types given at their positions.
std::vector<DbColumn> numberedColumns(int n, const std::vector<std::pair<int, DbColumn>>& named);

}  // namespace sample
