/*
 * Turns a published Jet package database into SQLite where one is found, opens it, and answers the
 * package window's queries with plain row structs. The path is taken from the shell state on each
 * use, so conversion and opening look at the same file as long as that state stands. OpenPackDb
 * has to come first, because SqlPackSource keeps only a reference to a connection and runs its SQL
 * on it. List queries pass through rowsOf, which applies a reader function to each record, and
 * single-row lookups mostly add firstOf, which turns an empty result into nullopt. Work type
 * numbers select the tables, and answered levels become bound conditions.
 */
#include "pricedb/pack_db.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "platform/db/build_file.h"
#include "platform/db/connection.h"
#include "platform/db/file_kind.h"
#include "platform/db/jet_import.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_text.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "shell/state.h"

namespace pricedb {

namespace fs = std::filesystem;

namespace {

const std::string& packDbPath() { return shell::state().PackDbPath; }

// The tables every package window reads: a file without them is another
// database. They are read whole as the file is proven; the tables of each
// work type are covered by the check of every page.
const std::vector<std::string> kPackTables = {"大分類", "工種", "標準単価"};

// The value is range-checked as a Long before it becomes 16 bits; a plain cast would turn 65537
// into 1 and so name another work type.
int16_t integerOf(const db::Value& v) { return vb::checkInteger(v.toLong()); }
// cut: a database value for a Single field
float singleOf(const db::Value& v) { return static_cast<float>(v.toDouble()); }
// Null stays apart from 0, so a row without a place in the order is not taken for one placed at 0.
std::optional<double> orderOf(const db::Value& v) {
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}

// Conditions of the answered levels, as bound values.
std::string filterText(const PathFilter& w, std::vector<db::Value>& params) {
    // Each condition ends in AND, so the caller must add one of its own after the text. The filter
    // {1→3, 2→5} gives ID1 = ? AND ID2 = ? AND, with the names quoted, and appends 3 and 5 to
    // params. Values are matched to the question marks by position, so callers append theirs
    // afterwards. An empty filter adds nothing, leaving the caller's condition alone.
    std::string out;
    for (const auto& [level, value] : w) {
        out += db::quoteName("ID" + std::to_string(level)) + " = ? AND ";
        params.emplace_back(value);
    }
    return out;
}

// Starts with a blank because it is joined directly to the last condition of the query.
const char* const kPathOrder = " ORDER BY ID1, ID2, ID3, ID4, ID5, ID6, ID7, ID8, ID9";

CategoryRow categoryOf(const db::Recordset& rs) {
    return {rs.field("分類").toText(), text::rtrimBlanks(rs.field("分類名").toText()), rs.field("id").toLong()};
}

WorkTypeRow workTypeOf(const db::Recordset& rs) {
    WorkTypeRow w;
    w.xid = integerOf(rs.field("XID"));
    w.name = rs.field("名称").toText();
    w.unit = rs.field("単位").toText();
    w.category = rs.field("分類").toText();
    w.order = orderOf(rs.field("表示順"));
    w.orderChisan = orderOf(rs.field("表示順治山"));
    w.orderNorin = orderOf(rs.field("表示順農林"));
    w.apply1 = integerOf(rs.field("適用順1"));
    w.apply2 = integerOf(rs.field("適用順2"));
    // The index is the level number itself, so element 0 stays empty.
    for (int n = 1; n <= 9; ++n) w.conditions[static_cast<std::size_t>(n)] = rs.field("条件" + std::to_string(n)).toText();
    return w;
}

CondRow condOf(const db::Recordset& rs) {
    return {integerOf(rs.field("TREE")), rs.field("ID").toLong(), text::trimBlanks(rs.field("名称").toText()),
            rs.field("HNO").toLong()};
}

// The reader sees the recordset while it stands on one row, so it must return values of its own
// and keep nothing that points into the recordset, which moves on and is then closed.
template <class Row, class Read>
std::vector<Row> rowsOf(const std::string& sql, const db::Connection& c, const std::vector<db::Value>& params, Read read) {
    db::Recordset rs;
    rs.open(sql, c, params);
    std::vector<Row> out;
    for (; !rs.eof(); rs.moveNext()) out.push_back(read(rs));
    rs.close();
    return out;
}

// The query has already been read whole; where several rows match, its ORDER BY decides which one
// is kept.
template <class Row>
std::optional<Row> firstOf(std::vector<Row> rows) {
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

}  // namespace

int16_t PackDbMissing() {
    // Only nothing at the name is missing: anything else there is opened,
    // and refused by name as what it is.
    struct stat st {};
    return vb::door::lookAsRead(packDbPath(), st) ? 0 : 1;
}

std::string KeptJetPath() { return packDbPath() + ".jet"; }

bool ConvertPublishedPackDb() {
    const std::string path = packDbPath();
    // This test makes the call repeatable: after a conversion the path holds SQLite, so the next
    // opening returns here without touching the file.
    if (db::fileKindOf(path) != db::FileKind::Jet) return false;
    // Built beside the published file under a name no one can guess, then
    // put in its place with the published file kept beside it. What a
    // conversion killed on the way left there goes first.
    const fs::path published(path);
    const db::BuildFile build(published.parent_path().string(), published.filename().string() + ".converting");
    const std::string& temp = build.path();
    // A failed removal is swallowed so that it does not replace the error that led here, which is
    // the one the caller needs.
    const auto dropBuilt = [&temp] {
        try {
            vb::removeFileIfThere(temp);
        } catch (const vb::PlatformError&) {
        }
    };
    try {
        db::importJetFile(path, temp, {"IXNO"}, kPackTables);
    } catch (...) {
        // Nothing has been renamed at this point, so the published file still stands under its own
        // name and only the built file has to go.
        dropBuilt();
        throw;
    }
    try {
        // The published file must move aside before the built one takes its name, since the second
        // rename would otherwise replace it.
        vb::renameFileOver(path, KeptJetPath());
    } catch (const vb::PlatformError&) {
        dropBuilt();
        vb::raise(vb::err::PermissionDenied);
    }
    try {
        vb::renameFileOver(temp, path);
    } catch (const vb::PlatformError&) {
        // Puts the published file back under its name, so that a later opening can try again. If
        // that fails as well, the caller still gets PermissionDenied.
        try {
            vb::renameFileOver(KeptJetPath(), path);
        } catch (const vb::PlatformError&) {
        }
        vb::raise(vb::err::PermissionDenied);
    }
    return true;
}

// The number is padded to three digits: work type 7 reads 007分類 and 007基準.
std::string ConditionTable(int32_t xid) { return vb::Format(xid, "000") + "分類"; }
std::string CompositionTable(int32_t xid) { return vb::Format(xid, "000") + "基準"; }

std::vector<CategoryRow> SqlPackSource::categories() {
    return rowsOf<CategoryRow>("SELECT * FROM 大分類 ORDER BY 分類", c_, {}, categoryOf);
}

std::optional<CategoryRow> SqlPackSource::category(const std::string& code) {
    return firstOf(rowsOf<CategoryRow>("SELECT * FROM 大分類 WHERE 分類 = ?", c_, {code}, categoryOf));
}

// A row whose 適用順1 is Null is left out along with those at -9, because a comparison with NULL is
// not true in SQL. Rows with a Null 表示順 sort first in SQLite.
std::vector<WorkTypeRow> SqlPackSource::workTypesOf(const std::string& category) {
    return rowsOf<WorkTypeRow>("SELECT * FROM 工種 WHERE 分類 = ? AND 適用順1 <> -9 ORDER BY 表示順", c_, {category},
                               workTypeOf);
}

std::vector<WorkTypeRow> SqlPackSource::workTypesNamed(const std::string& word) {
    return rowsOf<WorkTypeRow>("SELECT * FROM 工種 WHERE " + db::likeCondition("名称") + " AND 適用順1 <> -9 ORDER BY 表示順",
                               c_, {db::containsPattern(word)}, workTypeOf);
}

// Unlike the two lists, this lookup does not test 適用順1, so a work type marked -9 can still be read
// by its number.
std::optional<WorkTypeRow> SqlPackSource::workType(int32_t xid) {
    return firstOf(rowsOf<WorkTypeRow>("SELECT * FROM 工種 WHERE XID = ?", c_, {xid}, workTypeOf));
}

std::vector<CondRow> SqlPackSource::levelRows(int32_t xid, const PathFilter& w, int level) {
    std::vector<db::Value> params;
    const std::string f = filterText(w, params);
    // Added after filterText has run, because TREE = ? is the last placeholder in the statement.
    params.emplace_back(level);
    return rowsOf<CondRow>("SELECT * FROM " + db::quoteName(ConditionTable(xid)) + " WHERE " + f + "TREE = ?" + kPathOrder,
                           c_, params, condOf);
}

// An ID of Null fails the comparison just as 0 or a negative one does, so such rows do not count
// as the end of a path.
std::optional<CondRow> SqlPackSource::leafRow(int32_t xid, const PathFilter& w, int level) {
    std::vector<db::Value> params;
    const std::string f = filterText(w, params);
    params.emplace_back(level);
    return firstOf(rowsOf<CondRow>(
        "SELECT * FROM " + db::quoteName(ConditionTable(xid)) + " WHERE " + f + "ID > 0 AND TREE = ?", c_, params, condOf));
}

// Descending order puts the negative ID nearest zero first: of -1, -2 and -3, the row with -1 is
// returned.
std::optional<CondRow> SqlPackSource::variantRow(int32_t xid, const PathFilter& w, int level) {
    std::vector<db::Value> params;
    const std::string f = filterText(w, params);
    params.emplace_back(level);
    return firstOf(rowsOf<CondRow>("SELECT * FROM " + db::quoteName(ConditionTable(xid)) + " WHERE " + f +
                                       "ID < 0 AND TREE = ? ORDER BY ID DESC",
                                   c_, params, condOf));
}

// An equality condition does not match NULL, so the other queries pass over such rows. For each
// level in turn, its condition is dropped and replaced by IS NULL while the others stay: with
// {1→2, 2→5}, the first query asks for ID2 = 5 and ID1 IS NULL, the second for ID1 = 2 and ID2 IS
// NULL. A row with NULL at two of the levels is not found, since the remaining equality fails. An
// empty filter sends no query.
std::optional<int> SqlPackSource::nullLevel(int32_t xid, const PathFilter& w, int level) {
    for (std::size_t k = 0; k < w.size(); ++k) {
        PathFilter others = w;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(k));
        std::vector<db::Value> params;
        const std::string f = filterText(others, params);
        params.emplace_back(level);
        db::Recordset rs;
        rs.open("SELECT * FROM " + db::quoteName(ConditionTable(xid)) + " WHERE " + f +
                    db::quoteName("ID" + std::to_string(w[k].first)) + " IS NULL AND TREE = ?",
                c_, params);
        // Gives the level number stored in the filter, not the position k.
        if (!rs.eof()) return w[k].first;
    }
    return std::nullopt;
}

std::optional<CompositionRow> SqlPackSource::composition(int32_t xid, int32_t id) {
    db::Recordset rs;
    rs.open("SELECT * FROM " + db::quoteName(CompositionTable(xid)) + " WHERE ID = ?", c_, {id});
    if (rs.eof()) return std::nullopt;
    CompositionRow c;
    c.stdPrice = rs.field("標準単価").toDouble();
    c.k[0] = singleOf(rs.field("K"));
    c.r[0] = singleOf(rs.field("R"));
    c.z[0] = singleOf(rs.field("Z"));
    c.s = singleOf(rs.field("S"));
    for (int i = 1; i <= 4; ++i) {
        const auto n = std::to_string(i);
        const auto e = static_cast<std::size_t>(i);
        // Group K has three items where R and Z have four, so k[4] and kno[4] keep their 0.
        if (i <= 3) {
            c.k[e] = singleOf(rs.field("K" + n));
            c.kno[e] = rs.field("K" + n + "NO").toLong();
        }
        c.r[e] = singleOf(rs.field("R" + n));
        c.rno[e] = rs.field("R" + n + "NO").toLong();
        c.z[e] = singleOf(rs.field("Z" + n));
        c.zno[e] = rs.field("Z" + n + "NO").toLong();
    }
    c.sno = rs.field("SNO").toLong();
    c.baseValue = singleOf(rs.field("基準値"));
    // Only this read is guarded; a failure on another column goes on to the caller.
    try {
        c.remark = rs.field("備考").toText();
    } catch (const vb::PlatformError&) {
        // A table without the remark column: no remark.
    }
    return c;
}

// The variant selects columns, not rows, and a column name cannot be a bound value: variant 3
// reads 名称03 and CODE03. The standard price comes from the same column whatever the variant.
std::optional<StdItemRow> SqlPackSource::stdItem(int group, int32_t item, int variant) {
    const std::string v = vb::Format(variant, "00");
    return firstOf(rowsOf<StdItemRow>("SELECT * FROM 標準単価 WHERE ID1 = ? AND ID2 = ?", c_, {group, item},
                                      [&](const db::Recordset& rs) {
                                          return StdItemRow{dec::Currency::fromDouble(rs.field("標準単価").toDouble()),
                                                            rs.field("名称" + v).toText(), rs.field("CODE" + v).toLong()};
                                      }));
}

// Created at the first call and shared by all callers, so a source built on it sees each opening
// and closing.
db::Connection& PackDbConnection() {
    static db::Connection c;
    return c;
}

// Whether a conversion took place makes no difference to what follows, so the result is not used.
// An error raised by it leaves before the connection is opened.
void OpenPackDb() {
    ConvertPublishedPackDb();
    PackDbConnection().open(packDbPath(), kPackTables, db::Access::Write);
}

void ClosePackDb() { PackDbConnection().close(); }

}  // namespace pricedb
