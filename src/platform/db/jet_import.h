#pragma once
// Import of a published Jet (.mdb) database into an SQLite cache file.
//
// A JetSource hands over what a Jet file holds (its tables with their
// columns and rows, their indexes, and the select queries saved in it); the
// cache builder writes that into a new SQLite file. The mdbtools reader is
// one JetSource (mdb_reader.h); tests give their own.
//
// Cache files live in state().jetCacheFolder, by default
// $XDG_CACHE_HOME/varnel/jet (~/.cache/varnel/jet): published files often lie
// on a shared or read-only folder, so nothing is written beside them. A cache
// is named after the source file and a hash of its full path, and records the
// source's path and stamp (which file it is, its size and modification time:
// file_stamp.h); when either differs from the file on disk, or the cache
// itself fails its check, the cache is built again.
//
// Column types: whole numbers (byte, integer, long, yes/no as -1/0) become
// INTEGER, money, decimal, single and double REAL, so that a numeric column
// compares equal to 1 and to '1' alike (the engine turns the text operand into
// a number); texts and memos become TEXT compared without regard to ASCII case
// as the published databases do; dates become text "yyyy/mm/dd hh:nn:ss".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace db {

enum class ColumnKind { Integer, Real, Text };

struct ImportColumn {
    std::string name;
    ColumnKind kind = ColumnKind::Text;
};

struct ImportTable {
    std::string name;
    std::vector<ImportColumn> columns;
    std::vector<std::vector<std::string>> indexes;  // column names of each index
};

struct SavedQuery {
    std::string name;
    std::string selectSql;  // the SELECT statement, as the Jet file keeps it
};

class JetSource {
public:
    virtual ~JetSource() = default;
    // The user tables (no system tables).
    virtual std::vector<ImportTable> tables() = 0;
    // Calls `row` once per row of `table`, values in column order.
    virtual void readRows(const ImportTable& table, const std::function<void(const std::vector<Value>&)>& row) = 0;
    // Saved select queries.
    virtual std::vector<SavedQuery> queries() = 0;
};

// Writes everything `source` holds into a new SQLite file at `target`
// (replaced when it exists). A saved query becomes a table holding its rows
// when SQLite can run its text and reads it the same way; any other query
// (one that joins texts with "&", uses LIKE, True/False or a function the two
// engines compute differently, or calls one SQLite lacks) is left out, and
// opening it then raises 0x80040E37 like any missing table. A whole-number
// column named in `rowKeys` (without regard to ASCII case) becomes its
// table's INTEGER PRIMARY KEY, so that rows added later are numbered by the
// engine (an autonumber key of the published file).
void buildCache(JetSource& source, const std::string& target, const std::vector<std::string>& rowKeys = {});

// Reads the Jet file `source` into a new SQLite file at `target` as
// buildCache does, through the mdbtools reader (or state().jetReader when one
// is given, in this process). The library runs in a child process: a damaged
// file that makes it crash, or stall longer than state().jetStallSeconds,
// ends the child and is refused like any other damaged file. A file that
// lacks one of the tables `required` is another database: refused with
// 0x80040E37 naming the table and `source`. Every other failure raises
// -2147467259; no failure leaves a `target`.
void importJetFile(const std::string& source, const std::string& target, const std::vector<std::string>& rowKeys = {},
                   const std::vector<std::string>& required = {});

// Path of the cache file of the Jet file `source` (a host path).
std::string cachePathFor(const std::string& source);

// The cache of `source`, built first when it is missing, stale or damaged.
// A new cache is built only from a file that holds each of `required`
// (importJetFile); failures of the import raise as it does and leave no
// cache.
std::string jetCacheFor(const std::string& source, const std::vector<std::string>& required = {});

}  // namespace db
