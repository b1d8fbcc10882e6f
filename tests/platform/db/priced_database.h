#pragma once
// A small price database for the tests of the check: a class table of one
// page, then a price table of some 25 pages of 4 KB (400 rows of about 200
// bytes), so that the file's last page is a page of the price table alone.
#include <string>

#include "platform/db/connection.h"
#include "platform/db/value.h"

namespace dbtest {

inline void writePricedDatabase(const std::string& path) {
    db::createDatabase(path);
    db::Connection c;
    c.open(path);
    c.execute("PRAGMA page_size = 4096");
    c.execute("VACUUM");
    c.execute("CREATE TABLE 分類 (no2 TEXT, name TEXT)");
    c.execute("INSERT INTO 分類 VALUES ('1', '土木')");
    c.execute("CREATE TABLE 単価 (コード INTEGER, 名称 TEXT)");
    c.execute("BEGIN");
    for (int i = 1; i <= 400; ++i)
        c.execute("INSERT INTO 単価 VALUES (?, ?)", {db::Value(int64_t{i}), db::Value(std::string(200, 'x'))});
    c.execute("COMMIT");
    c.close();
}

}  // namespace dbtest
