#pragma once
// The construction-package database (PackDbPath, an SQLite file under the
// published file's name) and the queries the package window sends to it.
//
// A published Jet file found under that name is converted once into a
// writable SQLite file (IXNO the row key of every table, so rows added by
// the table editors are numbered by the engine); the Jet file is kept
// beside it as PackDbPath & ".jet". A published database is read only
// through this one conversion.
//
// The engines of the package window read through the PackSource interface;
// SqlPackSource is the database behind it, tests give their own.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/decimal/currency.h"
#include "platform/vb/single.h"

namespace db { class Connection; }

namespace pricedb {

// 1 when nothing stands at the package database file's name, else 0 (a
// folder or a FIFO there is refused by name when the file is opened).
int16_t PackDbMissing();

// Converts a published Jet file under PackDbPath into the SQLite database;
// true when it did. A file that is SQLite already (or missing) is left
// alone. Failures (a damaged file, another database without the package
// tables) raise the database layer's errors naming the file and leave the
// Jet file in place, with no converted copy.
bool ConvertPublishedPackDb();

// The Jet file a conversion kept aside.
std::string KeptJetPath();

// Table names of a work type: Format(xid, "000") & "分類" / "基準".
std::string ConditionTable(int32_t xid);
std::string CompositionTable(int32_t xid);

struct CategoryRow {
    std::string code;   // 分類
    std::string name;   // 分類名, trailing blanks removed
    int32_t id = 0;
};

struct WorkTypeRow {
    int16_t xid = 0;
    std::string name, unit, category;
    std::optional<double> order, orderChisan, orderNorin;  // 表示順, 表示順治山, 表示順農林 (Null: none)
    int16_t apply1 = 0, apply2 = 0;                       // 適用順1, 適用順2
    std::array<std::string, 10> conditions;                // 条件1..条件9 (element 0 unused)
};

struct CondRow {
    int16_t tree = 0;
    int32_t id = 0;      // ID, 0 for Null
    std::string name;    // 名称, trimmed
    int32_t hno = 0;
};

struct CompositionRow {
    double stdPrice = 0;
    std::array<vb::Single, 5> k{}, r{}, z{};  // [0] the group, [i] item i
    vb::Single s = 0;
    std::array<int32_t, 5> kno{}, rno{}, zno{};
    int32_t sno = 0;
    vb::Single baseValue = 0;           // 基準値
    std::optional<std::string> remark;  // 備考 (none when the column is missing)
};

struct StdItemRow {
    dec::Currency stdPrice;
    std::string name;   // 名称 of the variant, as stored
    int32_t code = 0;   // CODE of the variant
};

// The answered levels of a condition query: "ID" & level & "=" & value for
// each, level 1 first.
using PathFilter = std::vector<std::pair<int, int32_t>>;

class PackSource {
public:
    virtual ~PackSource() = default;
    virtual std::vector<CategoryRow> categories() = 0;                          // by 分類
    virtual std::optional<CategoryRow> category(const std::string& code) = 0;
    virtual std::vector<WorkTypeRow> workTypesOf(const std::string& category) = 0;  // 適用順1 <> -9, by 表示順
    virtual std::vector<WorkTypeRow> workTypesNamed(const std::string& word) = 0;    // name contains word
    virtual std::optional<WorkTypeRow> workType(int32_t xid) = 0;
    // Entries of `level` under the filter, in ID1..ID9 order.
    virtual std::vector<CondRow> levelRows(int32_t xid, const PathFilter& w, int level) = 0;
    // A row with ID > 0 at `level` (the path is complete).
    virtual std::optional<CondRow> leafRow(int32_t xid, const PathFilter& w, int level) = 0;
    // The row with the highest ID < 0 at `level`.
    virtual std::optional<CondRow> variantRow(int32_t xid, const PathFilter& w, int level) = 0;
    // The first level of `w` that a row of `level` holds NULL at while it
    // matches the path's other levels: a row no choice can reach.
    virtual std::optional<int> nullLevel(int32_t, const PathFilter&, int) { return std::nullopt; }
    virtual std::optional<CompositionRow> composition(int32_t xid, int32_t id) = 0;
    // Row (ID1 group, ID2 item) of 標準単価 with the name and code of variant v.
    virtual std::optional<StdItemRow> stdItem(int group, int32_t item, int variant) = 0;
};

// The package database over an open connection.
class SqlPackSource : public PackSource {
public:
    explicit SqlPackSource(const db::Connection& c) : c_(c) {}
    std::vector<CategoryRow> categories() override;
    std::optional<CategoryRow> category(const std::string& code) override;
    std::vector<WorkTypeRow> workTypesOf(const std::string& category) override;
    std::vector<WorkTypeRow> workTypesNamed(const std::string& word) override;
    std::optional<WorkTypeRow> workType(int32_t xid) override;
    std::vector<CondRow> levelRows(int32_t xid, const PathFilter& w, int level) override;
    std::optional<CondRow> leafRow(int32_t xid, const PathFilter& w, int level) override;
    std::optional<CondRow> variantRow(int32_t xid, const PathFilter& w, int level) override;
    std::optional<int> nullLevel(int32_t xid, const PathFilter& w, int level) override;
    std::optional<CompositionRow> composition(int32_t xid, int32_t id) override;
    std::optional<StdItemRow> stdItem(int group, int32_t item, int variant) override;

private:
    const db::Connection& c_;
};

// The one connection of the package windows (PackDbConnection): opened by
// the window that is loaded, closed when it unloads.
db::Connection& PackDbConnection();
// Converts a published file first, then opens PackDbPath, proven as
// db::Connection::open proves a file (大分類, 工種 and 標準単価 read whole).
// A damaged file, one that is no database or another database (a table
// missing) raises with a message naming the file and leaves the connection
// closed.
void OpenPackDb();
void ClosePackDb();

}  // namespace pricedb
