/*
 * Writes single cells typed into the package table grids to the database and reads back what the
 * grids show. Each store function maps the grid column to a field name, finds the row's record or
 * adds one, sets the field and returns a CellStore with the outcome, the record's key and the text
 * to show. 工種 and 標準単価 are keyed by the typed number, the tables per work type by IXNO. ChecksOf
 * compares the ratios of a composition row with their totals, and the functions at the end serve
 * deletion, names, lists and print texts.
 */
#include "pricedb/pack_tables.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_text.h"
#include "platform/decimal/decimal.h"
#include "platform/text/fixed_field.h"
#include "platform/text/narrow.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"

namespace pricedb {

namespace {

using Kind = CellStore::Kind;

// The largest value of a signed 16-bit integer; keys are held against it before they are narrowed
// to int16_t.
constexpr double kMaxShortKey = 32767;

// A result of `kind` for the row's record `key` (the other members as a
// fresh result has them).
CellStore result(Kind kind, int32_t key = 0) {
    CellStore r;
    r.kind = kind;
    r.key = key;
    return r;
}

CellStore beep() { return result(Kind::Beep); }

std::string shownOf(const db::Value& v) {
    if (v.isNull()) return {};
    // A stored number 0 is shown as an empty cell, the same as Null and empty text.
    if ((v.isInteger() || v.isDouble()) && v.toDouble() == 0) return {};
    if (v.isText() && v.text().empty()) return {};
    return v.toText();
}

// A number cell: the value when it reads as a number other than 0, else
// `empty` (Null in 工種 and 標準単価, 0 in the per-work-type tables).
db::Value numberValue(const std::string& text, db::Value empty) {
    const double n = CellNumber(text);
    // "12" is stored as the integer 12 and "12.5" as a double. A whole number of 2147483648 or
    // more also stays a double, as it is outside the 32-bit range.
    if (n == 0) return empty;
    // cut: a whole typed number stored as an integer
    if (n == std::trunc(n) && std::fabs(n) < 2147483648.0) return db::Value(static_cast<int64_t>(n));
    return db::Value(n);
}
db::Value textValue(const std::string& text) { return text.empty() ? db::Value() : db::Value(text); }

// Sets one field of the current (or new) record and writes it; returns the
// field as stored.
std::string store(db::Recordset& rs, const std::string& field, db::Value v) {
    rs.setField(field, std::move(v));
    rs.update();
    // The field is read back after the update, so the grid shows what the record holds and not
    // what was typed.
    return shownOf(rs.field(field));
}

std::string fieldNumber(int n) { return vb::Format(n, "00"); }

}  // namespace

double CellNumber(const std::string& text) { return vb::Val(text); }

// ---- 工種 ---------------------------------------------------------------------------------

std::string WorkTypeField(int col) {
    switch (col) {
    case 1: return "XID";
    case 2: return "表示順";
    case 3: return "名称";
    case 4: return "単位";
    default: return col >= 5 && col <= 13 ? "条件" + std::to_string(col - 4) : std::string();
    }
}

CellStore StoreWorkTypeCell(const db::Connection& c, int32_t rowKey, const std::string& noText, int col,
                            const std::string& text) {
    const std::string field = WorkTypeField(col);
    if (field.empty()) return {};
    const double n = CellNumber(noText);
    // The negated test refuses an empty NO as well, since it reads as 0.
    if (!(n > 0) || n > kMaxShortKey) return beep();
    // cut: a typed code, a whole number
    const int16_t xid = static_cast<int16_t>(vb::checkInteger(static_cast<int64_t>(std::lround(n))));
    db::Recordset rs;
    rs.open("SELECT * FROM 工種 WHERE XID = ?", c, {db::Value(int{xid})});
    CellStore out = result(Kind::Stored, xid);
    // Typing another NO on a stored row does not renumber its record. The row moves to the record
    // of the new NO, which is added when there is none, and the record under the old number stays
    // in the table. Only a row without a key is kept from an existing number.
    if (xid != rowKey) {
        // The row's NO is not stored yet: the row gets its record first.
        if (rs.recordCount() > 0) {
            if (rowKey == 0) return beep();  // a new row may not take over an existing work type
        } else {
            rs.addNew();
            rs.setField("XID", db::Value(int{xid}));
            rs.update();
            out.added = true;
        }
    }
    // The NO itself needs no further write, because the record was found or added under it above.
    if (col == 1) {
        out.shown = std::to_string(xid);
        return out;
    }
    rs.moveFirst();
    // The display order is the one numeric field here; a text that reads as 0 stores Null in it,
    // as an empty text does in the others.
    out.shown = col == 2 ? store(rs, field, numberValue(text, db::Value())) : store(rs, field, textValue(text));
    return out;
}

// ---- 標準単価 ------------------------------------------------------------------------------

const std::array<PriceGroup, 5>& PriceGroups() {
    // Each entry gives a label, the ID1 of its records and the number range. Two groups can share
    // an ID1 and are then kept apart by number alone: range 0 ends at 999 and range 1 begins at
    // 1000.
    static const std::array<PriceGroup, 5> groups{{{"材料(1000番未満)", 3, 0},
                                                    {"市場単価(1000番以上)", 3, 1},
                                                    {"損料(1000番未満)", 1, 0},
                                                    {"賃料(1000番以上)", 1, 1},
                                                    {"労務費", 2, 0}}};
    return groups;
}

std::string NumberRangeMessage(int16_t range, double n) {
    if (range == 0 && n >= 1000) return "番号は　1000　未満で入力してください。";
    if (range == 1 && n < 1000) return "番号は　1000　以上下で入力してください。";
    return {};
}

// From column 3 on, every item takes five columns: 3 to 7 belong to item 1 and 8 to 12 to item 2.
// Columns 1 and 2 belong to no item.
int StdPriceItemOf(int col) { return col < 3 ? 0 : (col + 2) / 5; }
// Item 25 has its fields under number 99, so its name is in 名称99.
int StdPriceFieldNumber(int item) { return item == 25 ? 99 : item; }

std::string StdPriceField(int col) {
    if (col == 1) return "ID2";
    if (col == 2) return "標準単価";
    if (col < 3 || col > kStdPriceCols) return {};
    const std::string n = fieldNumber(StdPriceFieldNumber(StdPriceItemOf(col)));
    // Of an item's five columns the first holds the name and the third the code, for item 2
    // columns 8 and 10. The other three have no field, and an empty result makes StoreStdPriceCell
    // store nothing.
    switch ((col + 2) % 5) {
    case 0: return "名称" + n;
    case 2: return "CODE" + n;
    default: return {};
    }
}

int PickTargetColumn(int activeCol) {
    if (activeCol < 1 || activeCol > 77) return 0;
    // The result is the code column of the item the cursor is in: column 9 gives 10 and column 77
    // gives 75. Columns 1 and 2 would give 0 and are raised to 5, the code column of item 1.
    return std::max(5, ((activeCol + 2) / 5) * 5);
}

CellStore StoreStdPriceCell(const db::Connection& c, const PriceGroup& g, int32_t rowKey, const std::string& noText,
                            int col, const std::string& text) {
    const std::string field = StdPriceField(col);
    if (field.empty()) return {};
    // In column 1 the typed text is itself the number; elsewhere it comes from the row's number
    // cell.
    const double n = CellNumber(col == 1 ? text : noText);
    if (!(n > 0) || n > kMaxShortKey) return beep();
    const auto id2 = static_cast<int16_t>(std::lround(n));  // cut: a typed code, a whole number
    // The range is checked when the number is typed or differs from the stored one. The other
    // cells of a stored row can thus be edited even if its number lies outside the group's range.
    if (id2 != rowKey || col == 1)
        if (std::string m = NumberRangeMessage(g.range, id2); !m.empty()) {
            CellStore r = result(Kind::Message);
            r.message = m;
            return r;
        }
    db::Recordset rs;
    rs.open("SELECT * FROM 標準単価 WHERE ID1 = ? AND ID2 = ?", c, {db::Value(int{g.id1}), db::Value(int{id2})});
    CellStore out = result(Kind::Stored, id2);
    if (id2 != rowKey) {
        if (rs.recordCount() > 0) {
            if (rowKey == 0) return beep();  // the number of an existing item on a new row
        } else {
            rs.addNew();
            // ID1 and ID2 together identify a record, so both are written before a cell's field is
            // set.
            rs.setField("ID1", db::Value(int{g.id1}));
            rs.setField("ID2", db::Value(int{id2}));
            rs.update();
            out.added = true;
        }
    }
    if (col == 1) {
        out.shown = std::to_string(id2);
        return out;
    }
    rs.moveFirst();
    const bool isText = field.rfind("名称", 0) == 0;
    out.shown = store(rs, field, isText ? textValue(text) : numberValue(text, db::Value()));
    return out;
}

// ---- nnn基準 -------------------------------------------------------------------------------

std::optional<CompositionField> CompositionFieldOf(int col) {
    static const char* const ratios[] = {"標準単価", "K",  "K1", "K2", "K3", "R",  "R1", "R2",
                                         "R3",       "R4", "Z",  "Z1", "Z2", "Z3", "Z4", "S"};
    if (col == 1) return CompositionField{"ID"};
    if (col >= 3 && col <= 18) return CompositionField{ratios[col - 3]};
    if (col == 43) return CompositionField{"基準値"};
    if (col >= 19 && col <= 41 && col % 2 == 1) {
        // The odd columns 19 to 41 hold the item numbers in the order K1 to K3, R1 to R4, Z1 to
        // Z4, S. Column 27 gives k = 4 and so R2NO; the subtractions 2 and 6 restart the count at
        // 1 for R and Z.
        const int k = (col - 19) / 2;  // 0..11
        if (k < 3) return CompositionField{"K" + std::to_string(k + 1) + "NO", 1};
        if (k < 7) return CompositionField{"R" + std::to_string(k - 2) + "NO", 2};
        if (k < 11) return CompositionField{"Z" + std::to_string(k - 6) + "NO", 3};
        return CompositionField{"SNO", 3};
    }
    return std::nullopt;
}

namespace {

// The ratios are added up as the decimals they show, so items of 11.1 make
// a group of 33.3 without a difference; the difference shown is exact too.
std::optional<double> groupCheck(vb::Single total, const vb::Single* items, int count) {
    // A ratio that holds no number (a damaged field) adds up to nothing.
    bool numbers = vb::IsFinite(total);
    for (int i = 0; i < count; ++i) numbers = numbers && vb::IsFinite(items[i]);
    // NaN marks a group that cannot be checked, which nullopt would report as adding up. The test
    // comes first so that no infinite or NaN ratio reaches the decimal sum.
    if (!numbers) return std::numeric_limits<double>::quiet_NaN();
    dec::Decimal sum;
    for (int i = 0; i < count; ++i) sum += dec::Decimal::fromSingle(items[i]);
    const dec::Decimal difference = dec::Decimal::fromSingle(total) - sum;
    if (difference.isZero()) return std::nullopt;
    return difference.toDouble();
}

// An item is flagged when it has a ratio without a number or a number without a ratio. The result
// is the 1-based position of the last such item, or 0 for none: ratios 5, 0, 3 with numbers 0, 4,
// 7 give 2.
int flagOf(const vb::Single* ratios, const int32_t* numbers, int count) {
    int flag = 0;
    for (int i = 0; i < count; ++i)
        if ((numbers[i] == 0 && ratios[i] > 0) || (numbers[i] > 0 && ratios[i] == 0)) flag = i + 1;
    return flag;
}

}  // namespace

CompositionChecks ChecksOf(const CompositionRow& r) {
    CompositionChecks out;
    // Element 0 of k, r and z is the group's total and the items start at 1, so the checks pass
    // the address of element 1.
    out.k = groupCheck(r.k[0], &r.k[1], 3);
    out.r = groupCheck(r.r[0], &r.r[1], 4);
    out.z = groupCheck(r.z[0], &r.z[1], 4);
    const vb::Single groups[] = {r.r[0], r.k[0], r.z[0], r.s};
    // The three group totals and S must add up to exactly 100; 60, 25 and 10 with S at 4 leave a
    // difference of 1.
    out.total = groupCheck(100.0f, groups, 4);
    out.kFlag = flagOf(&r.k[1], &r.kno[1], 3);
    out.rFlag = flagOf(&r.r[1], &r.rno[1], 4);
    out.zFlag = flagOf(&r.z[1], &r.zno[1], 4);
    out.sFlag = flagOf(&r.s, &r.sno, 1);
    return out;
}

namespace {

CompositionRow compositionOf(const db::Recordset& rs) {
    CompositionRow c;
    // cut: a database value for a Single field
    auto single = [&](const std::string& f) { return static_cast<float>(rs.field(f).toDouble()); };
    c.stdPrice = rs.field("標準単価").toDouble();
    c.k[0] = single("K");
    c.r[0] = single("R");
    c.z[0] = single("Z");
    c.s = single("S");
    for (int i = 1; i <= 4; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const std::string n = std::to_string(i);
        if (i <= 3) {
            c.k[at] = single("K" + n);
            c.kno[at] = rs.field("K" + n + "NO").toLong();
        }
        c.r[at] = single("R" + n);
        c.rno[at] = rs.field("R" + n + "NO").toLong();
        c.z[at] = single("Z" + n);
        c.zno[at] = rs.field("Z" + n + "NO").toLong();
    }
    c.sno = rs.field("SNO").toLong();
    c.baseValue = single("基準値");
    return c;
}

int32_t keyOf(const std::string& keyText) {
    const double k = CellNumber(keyText);
    // An empty, negative or too large key text gives 0, which stands for a row without a record.
    return k > 0 && k < 2147483648.0 ? static_cast<int32_t>(std::lround(k)) : 0;  // cut: a typed code, a whole number
}

// Opens the record of a row key, or starts a new one (announced when the
// row had a key whose record is gone).
void openOrAdd(db::Recordset& rs, const db::Connection& c, const std::string& table, int32_t key, CellStore& out) {
    if (key != 0) {
        // A table name cannot be a bound parameter, so it is quoted into the statement while the
        // key is bound.
        rs.open("SELECT * FROM " + db::quoteName(table) + " WHERE IXNO = ?", c, {db::Value(int64_t{key})});
        if (rs.recordCount() > 0) {
            rs.moveFirst();
            return;
        }
        out.announced = true;
    } else {
        // The condition 0 matches no row, so the recordset is empty but still has the table's
        // fields for the new record.
        rs.open("SELECT * FROM " + db::quoteName(table) + " WHERE 0", c);
    }
    // The new record is not written yet. The caller must set its fields and update, and can read
    // IXNO afterwards.
    rs.addNew();
    out.added = true;
}

}  // namespace

std::optional<CompositionRow> CompositionByKey(const db::Connection& c, int32_t xid, int32_t ixno) {
    db::Recordset rs;
    rs.open("SELECT * FROM " + db::quoteName(CompositionTable(xid)) + " WHERE IXNO = ?", c, {db::Value(int64_t{ixno})});
    if (rs.recordCount() == 0) return std::nullopt;
    rs.moveFirst();
    return compositionOf(rs);
}

CellStore StoreCompositionCell(const db::Connection& c, int32_t xid, const std::string& keyText, int col,
                               const std::string& text) {
    const auto field = CompositionFieldOf(col);
    // An empty text stores nothing, so a value is set back to 0 by typing 0.
    if (!field || text.empty()) return {};
    const int32_t key = keyOf(keyText);
    // This return has to come before openOrAdd, or an ID of 0 would start a record.
    if (col == 1 && CellNumber(text) == 0) return result(Kind::Nothing, key);
    CellStore out = result(Kind::Stored);
    db::Recordset rs;
    openOrAdd(rs, c, CompositionTable(xid), key, out);
    out.shown = store(rs, field->name, numberValue(text, db::Value(0)));
    // The key is taken from the record after the write, so a row just added gets its new IXNO.
    out.key = rs.field("IXNO").toLong();
    return out;
}

// ---- nnn分類 -------------------------------------------------------------------------------

std::string ConditionField(int col) {
    if (col >= 1 && col <= 9) return "ID" + std::to_string(col);
    if (col == 11) return "ID";
    if (col == 12) return "名称";
    if (col == 13) return "HNO";
    return {};
}

std::optional<int16_t> ConditionDepth(const std::array<std::string, 9>& levelCells) {
    // The search runs from level 9 down and ignores gaps: with levels 1 and 4 filled the depth is
    // 4.
    for (int n = 9; n >= 1; --n)
        if (CellNumber(levelCells[static_cast<std::size_t>(n - 1)]) > 0) return static_cast<int16_t>(n);
    return std::nullopt;
}

CellStore StoreConditionCell(const db::Connection& c, int32_t xid, const std::string& keyText, int col,
                             const std::string& text, const std::array<std::string, 9>& levelCells) {
    const std::string field = ConditionField(col);
    if (field.empty()) return {};
    CellStore out = result(Kind::Stored);
    db::Recordset rs;
    openOrAdd(rs, c, ConditionTable(xid), keyOf(keyText), out);
    // A row added holds 0 at every level not typed, as the published rows
    // do: a NULL level matches no choice the package window offers.
    if (out.added)
        for (int n = 1; n <= 9; ++n)
            if (n != col) rs.setField(ConditionField(n), db::Value(0));
    // This update writes the typed field and the zeros set above together, so an added row is
    // never stored with its other levels still Null.
    out.shown = store(rs, field, col == 12 ? textValue(text) : numberValue(text, db::Value(0)));
    if (col <= 9) {
        std::array<std::string, 9> cells = levelCells;
        // The caller's level cells may still hold the text from before the edit, so the stored
        // value replaces it before the depth is taken. With levels 1 and 2 filled, typing 3 into
        // level 3 gives TREE 3 and typing 0 gives 2. Without a filled level TREE becomes Null.
        cells[static_cast<std::size_t>(col - 1)] = out.shown;
        out.tree = ConditionDepth(cells);
        rs.setField("TREE", out.tree ? db::Value(int{*out.tree}) : db::Value());
        rs.update();
    }
    out.key = rs.field("IXNO").toLong();
    return out;
}

// ---- shared --------------------------------------------------------------------------------

bool DeletePackRecord(const db::Connection& c, const std::string& table, int32_t ixno) {
    db::Recordset rs;
    rs.open("SELECT * FROM " + db::quoteName(table) + " WHERE IXNO = ?", c, {db::Value(int64_t{ixno})});
    if (rs.recordCount() == 0) return false;
    rs.moveFirst();
    rs.deleteCurrent();
    return true;
}

std::optional<std::string> StdItemName(const db::Connection& c, int group, int32_t number) {
    db::Recordset rs;
    rs.open("SELECT * FROM 標準単価 WHERE ID1 = ? AND ID2 = ?", c, {db::Value(group), db::Value(int64_t{number})});
    // nullopt means there is no such item, while an item without a name gives an empty text.
    if (rs.recordCount() == 0) return std::nullopt;
    rs.moveFirst();
    return text::Narrow(rs.field("名称01").toText());
}

std::string ConditionName(const db::Connection& c, int32_t xid, int32_t id) {
    // A platform error, such as one from a work type without a condition table, counts as no name,
    // so a caller gets an empty text in both cases.
    try {
        db::Recordset rs;
        rs.open("SELECT * FROM " + db::quoteName(ConditionTable(xid)) + " WHERE ID = ?", c, {db::Value(int64_t{id})});
        if (rs.recordCount() == 0) return {};
        rs.moveFirst();
        return rs.field("名称").toText();
    } catch (const vb::PlatformError&) {
        return {};
    }
}

std::vector<WorkTypeEntry> WorkTypeEntries(const db::Connection& c) {
    std::vector<WorkTypeEntry> out;
    db::Recordset rs;
    rs.open("SELECT * FROM 工種 ORDER BY 表示順", c);
    for (; !rs.eof(); rs.moveNext()) {
        const int32_t xid = rs.field("XID").toLong();
        // Numbers that do not fit int16_t are left out before the narrowing below. A kept row with
        // display order 5 and name ABC is listed as "005:ABC".
        if (xid <= 0 || xid > kMaxShortKey) continue;
        out.push_back({static_cast<int16_t>(xid), vb::Format(rs.field("表示順").toDouble(), "000") + ":" +
                                                      text::trimBlanks(rs.field("名称").toText())});
    }
    return out;
}

std::string PackTablePrintHeader(const std::string& title, const std::string& choice, const std::string& date) {
    // Without a choice the brackets disappear with it, so no empty pair is printed after the
    // title.
    return title + (choice.empty() ? std::string() : "  [ " + choice + " ]") + " /r" + date + "    Page. /p/n";
}

std::string PageLabel(int page, int count) { return std::to_string(page) + "/" + std::to_string(count); }

}  // namespace pricedb
