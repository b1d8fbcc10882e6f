#pragma once
// Damage a database check must find in a table's rows, not in its
// catalogue: a copy of the SQLite file at `path` whose table `table` (empty:
// the file's last table) has its first page zeroed, the page size and the
// table's root page read from the file itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace testsupport {

inline std::string withTablePageZeroed(const std::string& path, const std::string& table = "") {
    size_t pageSize = 0, page = 0;
    {
        db::Connection c;
        c.open(path);
        db::Recordset rs;
        rs.open("PRAGMA page_size", c);
        pageSize = static_cast<size_t>(rs.field("page_size").toDouble());
        rs.open(table.empty() ? "SELECT max(rootpage) AS page FROM sqlite_schema WHERE type = 'table'"
                              : "SELECT rootpage AS page FROM sqlite_schema WHERE name = '" + table + "'",
                c);
        page = static_cast<size_t>(rs.field("page").toDouble());
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_GT(page, 1u) << path;
    EXPECT_LE(page * pageSize, bytes.size()) << path;
    if (page > 0 && page * pageSize <= bytes.size())
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>((page - 1) * pageSize), pageSize, '\0');
    return bytes;
}

}  // namespace testsupport
