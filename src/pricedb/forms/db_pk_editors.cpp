/*
 * Fills and saves four grid editors over the package price tables: work types, standard prices,
 * condition rows and price compositions. Constructors fix the column layout, and later code
 * addresses cells by those column numbers. The work type editor reads its table in loadEditor; the
 * others fill a list there and read rows in listChosen. An edit reaches commitCell, which passes
 * the cell to a Store function, lets applyStore judge the result, and then writes the returned key
 * and dependent cells back. The first two editors hold a row's record key in RowKeys, which must
 * stay in step with the grid rows; the work type table editors hold it in the row's IXNO cell.
 */
#include "pricedb/forms/db_pk_editors.h"

#include "platform/db/recordset.h"
#include "platform/db/sql_text.h"
#include "platform/text/fixed_field.h"
#include "platform/text/narrow.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"
#include "pricedb/forms/command_windows.h"
#include "pricedb/pack_db.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "store/tanka_store_a.h"

namespace pricedb {

namespace {

// Packs red into the low byte and blue into the third, so rgb(0xFF, 0xD0, 0xEC) gives 0xECD0FF,
// not the order of a web colour.
constexpr ui::GridColor rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
const ui::GridColor kWhite = rgb(255, 255, 255), kGrey = rgb(192, 192, 192);

// A negative index would turn into a huge one here, so callers check the lower bound themselves.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The limits are passed as text and should carry as many decimals as the column shows.
ui::GridColumn numberCol(const char* header, double width, int decimals, const char* min, const char* max,
                         bool locked = false) {
    return {.header = header, .width = width, .type = ui::CellType::Number, .decimals = decimals, .min = min,
            .max = max, .locked = locked};
}
ui::GridColumn textCol(const std::string& header, double width, bool locked = false) {
    return {.header = header, .width = width, .type = ui::CellType::Edit, .locked = locked, .maxLen = 60};
}

// A field as its cell shows it: empty for Null, 0 and an empty text.
std::string cellOf(const db::Recordset& rs, const std::string& field) {
    const db::Value& v = rs.field(field);
    // Only a numeric zero is blanked; a text field holding "0" is returned as it is. Columns where
    // a stored 0 must stay visible, such as IXNO, therefore bypass this function.
    if (v.isNull()) return {};
    if (v.isText()) return v.text();
    return v.toDouble() == 0 ? std::string() : v.toText();
}

// The constructors pick their layout by position (0 work types, 1 standard prices, 2 conditions, 3
// compositions), so reordering the entries would give an editor another table's titles.
const std::array<PackTableLayout, 4> kLayouts{{
    {shell::form::db_pkKSH, "標準単価　工種", "/l 施工パッケージ　工種 /c", nullptr, false, false},
    {shell::form::db_pkTNK, "標準単価", "/l 施工パッケージ　標準単価 /c", "区分", false, true},
    {shell::form::db_pkKJN, "条件区分", "/l 施工パッケージ　条件区分 /c", "工種", true, false},
    {shell::form::db_pkTAN, "標準単価構成比", "/l 施工パッケージ　標準単価構成比 /c", "工種", true, false},
}};

}  // namespace

// ---- db_pkKSH ------------------------------------------------------------------------------

db_pkKSH::db_pkKSH() : PackTableEditor(kLayouts[0]) {
    // The first entry describes column 0, the row header, so a position in this vector equals the
    // grid's column number. The same holds in the other constructors.
    std::vector<ui::GridColumn> cols{{.header = "", .width = 4},
                                     numberCol("NO", 4.87, 0, "0", "99999999"),
                                     numberCol("表示順", 6.12, 0, "-99999999", "99999999"),
                                     textCol("名称", 19.5),
                                     textCol("単位", 4.75)};
    // Condition n lands in column n + 4: condition 1 in column 5, the wider condition 6 in column
    // 10, condition 9 in column 13.
    for (int n = 1; n <= 9; ++n) cols.push_back(textCol("条件" + std::to_string(n), n == 6 ? 25.5 : 22));
    ui::applyColumns(ss, cols);
    for (int c : {4, 5, 6, 11, 12, 13}) ss.setBackColor(c, -1, kWhite);
}

// RowKeys gets a dummy 0 in front, so that RowKeys[row] matches the grid's rows, which count from
// 1.
void db_pkKSH::loadEditor() {
    ss.setMaxRows(0);
    RowKeys.assign(1, 0);
    db::Recordset rs;
    rs.open("SELECT * FROM 工種 ORDER BY 表示順", conn());
    {
        // The fill lives only inside these braces, so it has ended before the empty row is
        // appended.
        ui::GridFill fill(ss);
        for (; !rs.eof(); rs.moveNext()) {
            const int row = ss.maxRows() + 1;
            ss.setMaxRows(row);
            for (int c = 1; c <= kWorkTypeCols; ++c) ss.setText(c, row, cellOf(rs, WorkTypeField(c)));
            const int32_t xid = rs.field("XID").toLong();
            // A key outside 1 to 32767 is remembered as 0, the same value the empty row carries;
            // 40000, for example, becomes 0.
            RowKeys.push_back(xid > 0 && xid <= 32767 ? xid : 0);
        }
    }
    // The empty last row needs its own key entry, otherwise the list would be one short of the
    // grid.
    appendEmptyRow();
    RowKeys.push_back(0);
}

// The list is first grown to cover all grid rows (entry 0 included), because RowKeys[row] is read
// right after. It is never shrunk at this point.
void db_pkKSH::commitCell(int col, int row) {
    RowKeys.resize(std::max<std::size_t>(RowKeys.size(), at(ss.maxRows() + 1)), 0);
    const CellStore s = StoreWorkTypeCell(conn(), RowKeys[at(row)], ss.getValue(1, row), col, ss.getValue(col, row));
    // The new key is kept before applyStore is asked, so it is remembered even when applyStore
    // returns false.
    if (s.kind == CellStore::Kind::Stored) RowKeys[at(row)] = s.key;
    if (applyStore(s, col, row)) {
        // After an edit in another column the NO cell is rewritten from the key the store
        // returned, so a row that had no number yet shows the one it was stored under.
        if (col != 1) ss.setText(1, row, std::to_string(s.key));
        // Fits the list to the row count as it stands after applyStore; entries added here are 0,
        // meaning no record yet.
        RowKeys.resize(at(ss.maxRows() + 1), 0);
    }
}

// ---- db_pkTNK ------------------------------------------------------------------------------

db_pkTNK::db_pkTNK() : PackTableEditor(kLayouts[1]) {
    static const std::array<ui::GridColor, 5> nameColours = {rgb(0xFF, 0xF7, 0xF7), rgb(0xFF, 0xFF, 0xE6),
                                                             rgb(0xD9, 0xD9, 0xFF), rgb(0xFF, 0xD7, 0xD7),
                                                             rgb(0xF7, 0xFE, 0xCB)};
    std::vector<ui::GridColumn> cols{{.header = "", .width = 4},
                                     numberCol("NO", 4.37, 0, "-99999999", "99999999"),
                                     numberCol("標準単価", 10, 1, "-99999999.9", "99999999.9")};
    // Item i takes five columns, 5i-2 to 5i+2: name, district price, code, kind and unit. Item 1
    // fills columns 3 to 7 and item 25 columns 123 to 127. The arithmetic in this editor depends
    // on that order.
    for (int i = 1; i <= 25; ++i) {
        // The number in the field name comes from StdPriceFieldNumber and need not equal the
        // item's position i.
        const int n = StdPriceFieldNumber(i);
        cols.push_back(textCol("名称" + std::to_string(n), i == 1 ? 29 : (i <= 15 ? 16 : 12)));
        cols.push_back(numberCol("地区単価", 10, 1, "-99999999.9", "99999999.9", true));
        cols.push_back(numberCol("ZET_NO", 7, 0, "-99999999", "99999999"));
        ui::GridColumn kind = textCol("種別", i <= 15 ? 16 : 12, true);
        kind.type = ui::CellType::Static;
        cols.push_back(kind);
        ui::GridColumn unit = textCol("単位", 4, true);
        unit.type = ui::CellType::Static;
        cols.push_back(unit);
    }
    ui::applyColumns(ss, cols);
    for (int i = 1; i <= 25; ++i) {
        // One name colour serves five items: items 1 to 5 use entry 0, items 21 to 25 entry 4.
        ss.setBackColor(5 * i - 2, -1, nameColours[at((i - 1) / 5)]);
        ss.setBackColor(5 * i - 1, -1, rgb(0xE8, 0xFF, 0xE8));
        ss.setBackColor(5 * i + 1, -1, rgb(0xF0, 0xF0, 0xF0));
        ss.setBackColor(5 * i + 2, -1, rgb(0xF0, 0xF0, 0xF0));
    }
    BUNKENsaku->onClick = [this] {
        // The picker's search hands its picks back into this table.
        shell::HandPickRequest(shell::form::BUN_SENTAKU, {shell::CodeTaker::PackageTable});
        // The request is handed over before the window is opened, so it is already in place when
        // the picker starts.
        vb::trySkip([this] {
            shell::OpenListedCompanion(CommandWindows(), *this, "BUNKENsaku", shell::form::BUN_SENTAKU,
                                       ui::OpenerMode::Keep);
        });
    };
}

void db_pkTNK::loadEditor() {
    // Entries are added in the order of PriceGroups(), because listChosen uses the list index
    // directly as an index into it.
    Combo1.clear();
    for (const PriceGroup& g : PriceGroups()) Combo1.addItem(g.entry);
}

// Each window is unloaded in a trySkip of its own, so trouble with the first does not keep the
// second open.
void db_pkTNK::unloadEditor() {
    for (const char* f : {shell::form::bunken, shell::form::BUN_SENTAKU})
        if (ui::forms().isLoaded(f)) vb::trySkip([f] { ui::forms().unload(f); });
}

void db_pkTNK::listChosen(int index) {
    if (index < 0 || index >= static_cast<int>(PriceGroups().size())) return;
    const PriceGroup& g = PriceGroups()[at(index)];
    // Kept counting from 1, so that 0 can mean that no group is chosen; commitCell relies on this
    // and subtracts 1 again.
    PriceGroupIndex = static_cast<int16_t>(index + 1);
    PriceGroupId = g.id1;
    NumberRange = g.range;
    // Materials below 1000 take names and codes of items 2 to 7; the other groups only item 1.
    for (int c = 8; c <= kStdPriceCols; ++c) {
        // Columns without a database field stay locked in every group. Column 35 is the code of
        // item 7 (5 × 7), the last one that can be opened; columns 3 to 7 of item 1 are not
        // touched by this loop.
        const std::string f = StdPriceField(c);
        ss.setLock(c, -1, PriceGroupIndex != 1 || f.empty() || c > 35);
    }
    guarded([this, &g] {
        ss.setMaxRows(0);
        RowKeys.assign(1, 0);
        db::Recordset rs;
        // One table holds both number ranges of a group: range 0 reads the numbers below 1000, any
        // other range those from 1000 up.
        rs.open(std::string("SELECT * FROM 標準単価 WHERE ID1 = ? AND ID2 ") + (g.range == 0 ? "< 1000" : ">= 1000") +
                    " ORDER BY junjo",
                conn(), {db::Value(int{g.id1})});
        ui::GridFill fill(ss);
        for (; !rs.eof(); rs.moveNext()) {
            const int row = ss.maxRows() + 1;
            ss.setMaxRows(row);
            ss.setText(1, row, cellOf(rs, "ID2"));
            ss.setText(2, row, cellOf(rs, "標準単価"));
            for (int i = 1; i <= 25; ++i) {
                // Field names carry two digits, so number 3 reads 名称03 and CODE03.
                const std::string n = vb::Format(StdPriceFieldNumber(i), "00");
                ss.setText(5 * i - 2, row, cellOf(rs, "名称" + n));
                const int32_t code = rs.field("CODE" + n).toLong();
                ss.setText(5 * i, row, code == 0 ? std::string() : std::to_string(code));
                // Price, kind and unit are not part of this record; they are looked up from the
                // code for each item while the row is filled.
                ShowItemPrice(code, i, row);
            }
            RowKeys.push_back(rs.field("ID2").toLong());
        }
    });
    appendEmptyRow();
    // Extends the keys over the empty row just appended, with 0 as its key.
    RowKeys.resize(at(ss.maxRows() + 1), 0);
    ss.setVisible(true);
    SelectedRow = {0, 0};
    ss.setFocus();
}

// Fills the three looked-up cells of an item and leaves the code cell to the caller. The values
// start out empty, so a code of 0 or one that is not found clears what an earlier code had left
// there.
void db_pkTNK::ShowItemPrice(int32_t code, int item, int row) {
    double price = 0;
    std::string kind, unit;
    if (code > 0) {
        vb::trySkip([&] {
            const auto found = store::LookupTankaA(code);
            if (!found || found.value.Code <= 0) return;
            const int d = shell::state().CurrentDistrict;
            // Price is indexed by the district number itself, 1 to 28; with a district outside
            // that range the price is shown as 0.
            price = d >= 1 && d <= 28 ? found.value.Price[d] : 0.0;
            kind = text::Narrow(text::trimBlanks(found.value.Name)) + text::Narrow(text::trimBlanks(found.value.Spec));
            unit = text::trimBlanks(found.value.Unit);
        });
    }
    // For item 3 these are columns 14, 16 and 17, around its code in column 15.
    setNumberCell(5 * item - 1, row, price);
    ss.setText(5 * item + 1, row, kind);
    ss.setText(5 * item + 2, row, unit);
}

void db_pkTNK::commitCell(int col, int row) {
    // Without a chosen group there is no PriceGroups() entry to store under, and the index below
    // would be -1.
    if (PriceGroupIndex < 1) return;
    RowKeys.resize(std::max<std::size_t>(RowKeys.size(), at(ss.maxRows() + 1)), 0);
    const PriceGroup& g = PriceGroups()[at(PriceGroupIndex - 1)];
    const CellStore s = StoreStdPriceCell(conn(), g, RowKeys[at(row)], ss.getValue(1, row), col, ss.getValue(col, row));
    if (s.kind == CellStore::Kind::Stored) RowKeys[at(row)] = s.key;
    if (!applyStore(s, col, row)) return;
    if (col != 1) ss.setText(1, row, std::to_string(s.key));
    RowKeys.resize(at(ss.maxRows() + 1), 0);
    // Only a changed code alters the looked-up cells. The code is read back from the grid after
    // applyStore; an emptied cell gives 0 and so clears price, kind and unit.
    if (StdPriceField(col).rfind("CODE", 0) == 0) {
        const double code = vb::Val(ss.getValue(col, row));
        // cut: a typed code, a whole number
        ShowItemPrice(code != 0 ? static_cast<int32_t>(code) : 0, StdPriceItemOf(col), row);
    }
}

// Enters a picked code as if it had been typed into the active row. The grid must be visible,
// which listChosen sees to, and the target must be a code column, otherwise it beeps and changes
// nothing.
void db_pkTNK::takePriceCode(const std::string& code) {
    Show();
    if (!ss.isVisible()) return;
    const int row = ss.activeRow();
    int col = PickTargetColumn(ss.activeCol());
    // When PickTargetColumn offers no column (0), the active column itself is tried and still has
    // to pass the CODE test below.
    if (col == 0) col = ss.activeCol();
    if (row < 1 || StdPriceField(col).rfind("CODE", 0) != 0) return ui::beep();
    ss.setText(col, row, code);
    // The cell must be made active before commitActiveCell, which stores the active cell; without
    // this the code could be shown in one cell while another is stored.
    ss.setActiveCell(col, row);
    ss.setFocus();
    commitActiveCell();
}

// ---- the editors of one work type ---------------------------------------------------------

void WorkTypeTableEditor::loadEditor() {
    Combo1.clear();
    // A leading 0 shifts the ids by one: list entry i belongs to WorkTypeIds[i + 1].
    WorkTypeIds.assign(1, 0);
    for (const WorkTypeEntry& e : WorkTypeEntries(conn())) {
        // The vector starts with one element, so it reaches 1000 after 999 entries and the list
        // ends there.
        if (WorkTypeIds.size() > 999) break;
        Combo1.addItem(e.text);
        WorkTypeIds.push_back(e.xid);
    }
}

void WorkTypeTableEditor::listChosen(int index) {
    if (index + 1 >= static_cast<int>(WorkTypeIds.size())) return;
    EditorWorkTypeId = WorkTypeIds[at(index + 1)];
    Label2.setText(QString::number(EditorWorkTypeId));
    // Runs before any row is loaded, so a derived editor can adjust its columns to the work type
    // first; db_pkTAN sets its decimals here.
    chosen();
    guarded([this] {
        if (const auto w = SqlPackSource(conn()).workType(EditorWorkTypeId)) {
            WorkTypeName = text::Narrow(w->name);
            WorkTypeUnit = w->unit;
        }
    });
    imText3.setText(WorkTypeUnit);
    ss.setVisible(true);
    ss.setMaxRows(0);
    guarded([this] {
        db::Recordset rs;
        try {
            // loadOrder supplies the ORDER BY with its leading space, so the two parts can simply
            // be joined.
            rs.open("SELECT * FROM " + db::quoteName(tableOf(EditorWorkTypeId)) + loadOrder(), conn());
        } catch (const vb::PlatformError& e) {
            // Returning here also skips appendEmptyRow, so a work type without a table shows no
            // row to type into. Other database errors go on to guarded.
            if (e.number() == vb::err::DbInvalidObject) return;  // no table: an empty grid
            throw;
        }
        {
            ui::GridFill fill(ss);
            for (; !rs.eof(); rs.moveNext()) {
                const int row = ss.maxRows() + 1;
                ss.setMaxRows(row);
                ss.setRow(row);
                fillRow(rs, row);
            }
        }
        appendEmptyRow();
    });
    SelectedRow = {0, 0};
    ss.setFocus();
}

// ---- db_pkKJN ------------------------------------------------------------------------------

db_pkKJN::db_pkKJN() : WorkTypeTableEditor(kLayouts[2]) {
    // Columns 1 to 9 are the condition levels, 10 MAX, 11 NO, 12 the name, 13 the standard price
    // number, 14 its kind and 15 the record key IXNO. Columns 10, 14 and 15 are locked because the
    // code fills them.
    std::vector<ui::GridColumn> cols{{.header = "", .width = 4}};
    for (int n = 1; n <= 9; ++n) {
        cols.push_back(numberCol("", 4.87, 0, "0", "99"));
        cols.back().header = std::to_string(n);
    }
    cols.push_back(numberCol("MAX", 4.87, 0, "0", "99", true));
    cols.push_back(numberCol("NO", 5.37, 0, "-99", "9999999"));
    cols.push_back(textCol("名称", 37.1));
    cols.push_back(numberCol("NO(標準単価)", 12, 0, "0", "999"));
    cols.push_back(textCol("種別", 13.08, true));
    cols.push_back(numberCol("IXNO", 3.87, 0, "-99999999", "99999999", true));
    ui::applyColumns(ss, cols);
    ss.setBackColor(11, -1, rgb(0xFF, 0xD0, 0xFF));
    ss.setBackColor(13, -1, rgb(0xEC, 0xFF, 0xEC));
    ss.setBackColor(15, -1, kGrey);
    for (int c : {4, 5, 6, 12, 14}) ss.setBackColor(c, -1, kWhite);
}

// Sorting by the levels from the outermost inwards keeps rows that share their leading levels
// together.
std::string db_pkKJN::loadOrder() const { return " ORDER BY ID1, ID2, ID3, ID4, ID5, ID6, ID7, ID8, ID9"; }

void db_pkKJN::fillRow(const db::Recordset& rs, int row) {
    for (int c = 1; c <= 9; ++c) ss.setText(c, row, cellOf(rs, "ID" + std::to_string(c)));
    ss.setText(10, row, cellOf(rs, "TREE"));
    ss.setText(11, row, cellOf(rs, "ID"));
    ss.setText(12, row, cellOf(rs, "名称"));
    // Read without cellOf, so that a key of 0 stays visible and only Null gives an empty cell.
    ss.setText(15, row, rs.isNull("IXNO") ? std::string() : rs.field("IXNO").toText());
    const int32_t h = rs.field("HNO").toLong();
    ss.setText(13, row, h != 0 ? std::to_string(h) : std::string());
    if (h > 0) ShowStandardItem(h, 3, 13, row);
}

void db_pkKJN::commitCell(int col, int row) {
    if (EditorWorkTypeId == 0) return;
    // All nine levels go to the store along with the edited cell, since a row's place is given by
    // the levels together.
    std::array<std::string, 9> levels;
    for (int c = 1; c <= 9; ++c) levels[at(c - 1)] = ss.getValue(c, row);
    const CellStore s =
        StoreConditionCell(conn(), EditorWorkTypeId, ss.getValue(15, row), col, ss.getValue(col, row), levels);
    if (!applyStore(s, col, row)) return;
    // The key goes back into the row, so the next edit of the same row reaches the same record.
    ss.setText(15, row, std::to_string(s.key));
    // A changed level can change the stored TREE value, so MAX is refreshed from the result and
    // blanked when the store returns none.
    if (col <= 9) ss.setText(10, row, s.tree ? std::to_string(*s.tree) : std::string());
    if (col == 13) {
        const double h = vb::Val(ss.getValue(13, row));
        ShowStandardItem(h != 0 ? static_cast<int32_t>(h) : 0, 3, 13, row);  // cut: a typed code, a whole number
    }
}

// ---- db_pkTAN ------------------------------------------------------------------------------

db_pkTAN::db_pkTAN() : WorkTypeTableEditor(kLayouts[3]) {
    static const char* const ratioHeads[] = {"K", "K1", "K2", "K3", "R", "R1", "R2", "R3",
                                             "R4", "Z", "Z1", "Z2", "Z3", "Z4", "S"};
    static const char* const noHeads[] = {"K1NO", "K2NO", "K3NO", "R1NO", "R2NO", "R3NO",
                                          "R4NO", "Z1NO", "Z2NO", "Z3NO", "Z4NO", "SNO"};
    // Columns 4 to 18 hold the fifteen ratios, 19 to 42 twelve pairs of number and name, 43 the
    // base value, 44 to 47 the check sums, 48 to 51 their flags and 52 the record key.
    std::vector<ui::GridColumn> cols{{.header = "", .width = 4},
                                     numberCol("ID", 4.62, 0, "0", "99999999"),
                                     textCol("条件", 13.25, true),
                                     numberCol("標準単価", 8.36, 3, "-99999999.99", "99999999.99")};
    for (const char* h : ratioHeads) cols.push_back(numberCol(h, 6, 2, "-99999999.99", "99999999.99"));
    // Pair k starts at column 19 + 2k: K1NO is column 19 with its name in 20, SNO is column 41
    // with its name in 42.
    for (int k = 0; k < 12; ++k) {
        cols.push_back(numberCol(noHeads[k], 5, 0, "-999999", "999999"));
        cols.push_back(textCol("名称", k == 0 ? 19.62 : (k == 1 ? 14.86 : (k == 2 ? 15 : 9)), true));
    }
    cols.push_back(numberCol("基準値(材料)", 9, 3, "-9999999.999", "9999999.999"));
    for (const char* h : {"Kﾁｪｯｸ", "Rﾁｪｯｸ", "Zﾁｪｯｸ", "計ﾁｪｯｸ"}) cols.push_back(numberCol(h, 5.5, 2, "-9999.99", "9999.99", true));
    for (auto [h, w] : {std::pair{"k", 2.5}, {"r", 2.37}, {"z", 2.12}, {"s", 2.25}}) cols.push_back(textCol(h, w));
    cols.push_back(numberCol("IXNO", 6.25, 0, "-99999999", "99999999", true));
    ui::applyColumns(ss, cols);
    const std::array<ui::GridColor, 4> totals = {rgb(0xFF, 0xF4, 0xFF), rgb(0xEE, 0xF7, 0xFF), rgb(0xFF, 0xFF, 0xF0),
                                                 rgb(0xEE, 0xFF, 0xF7)};
    const std::array<ui::GridColor, 4> numbers = {rgb(0xFF, 0xD0, 0xFF), rgb(0xDD, 0xFF, 0xFF), rgb(0xFF, 0xFF, 0xC1),
                                                  rgb(0xCE, 0xFF, 0xCE)};
    // The columns of K, R, Z and S, the heads of the four ratio groups.
    const int totalCols[] = {4, 8, 13, 18};
    for (std::size_t g = 0; g < 4; ++g) ss.setBackColor(totalCols[g], -1, totals[g]);
    for (int col = 19; col <= 41; col += 2) {
        const auto f = CompositionFieldOf(col);
        // SNO in column 41 is given the fourth colour directly; the other number columns take
        // theirs from the field's group, which counts from 1.
        const std::size_t g = col == 41 ? 3 : at(f->group - 1);
        ss.setBackColor(col, -1, numbers[g]);
        ss.setBackColor(col + 1, -1, kWhite);
    }
    for (std::size_t g = 0; g < 3; ++g) ss.setBackColor(44 + static_cast<int>(g), -1, numbers[g]);
    ss.setBackColor(43, -1, rgb(0xFF, 0xD9, 0xEC));
    ss.setBackColor(52, -1, kGrey);
}

std::string db_pkTAN::loadOrder() const { return " ORDER BY ID"; }

// Work type 193 shows its standard price with five decimals, the others with three. It has to be
// set again at each choice, because the grid is reused.
void db_pkTAN::chosen() { ss.setTypeNumberDecPlaces(3, -1, EditorWorkTypeId == 193 ? 5 : 3); }

// Writes the number as well as the name, so fillRow does not set column 1 itself.
void db_pkTAN::ShowConditionName(int32_t id, int row) {
    ss.setText(1, row, std::to_string(id));
    ss.setText(2, row, ConditionName(conn(), EditorWorkTypeId, id));
}

void db_pkTAN::fillRow(const db::Recordset& rs, int row) {
    const int32_t id = rs.field("ID").toLong();
    if (id > 0) ShowConditionName(id, row);
    for (int c = 3; c <= 18; ++c) ss.setText(c, row, cellOf(rs, CompositionFieldOf(c)->name));
    // Steps over the number columns only; the name columns between them have no field read here.
    for (int c = 19; c <= 41; c += 2) {
        const auto f = CompositionFieldOf(c);
        const int32_t n = rs.field(f->name).toLong();
        if (n > 0) ShowStandardItem(n, f->group, c, row);
    }
    ss.setText(43, row, cellOf(rs, "基準値"));
    ss.setText(52, row, rs.isNull("IXNO") ? std::string() : rs.field("IXNO").toText());
    // Must come last, as it finds the record through the key just written to column 52.
    RefreshRowChecks(row);
}

// Takes the checks from the stored record, not from the cells, so an edit has to be stored before
// this is called. A row without a key gets the checks of an empty CompositionChecks.
void db_pkTAN::RefreshRowChecks(int row) {
    const double key = vb::Val(ss.getValue(52, row));
    // cut: a typed code, a whole number
    const auto rec = key > 0 ? CompositionByKey(conn(), EditorWorkTypeId, static_cast<int32_t>(key)) : std::nullopt;
    const CompositionChecks c = rec ? ChecksOf(*rec) : CompositionChecks{};
    const std::optional<double> sums[] = {c.k, c.r, c.z, c.total};
    for (int i = 0; i < 4; ++i) setNumberCell(44 + i, row, sums[i].value_or(0));
    const int flags[] = {c.kFlag, c.rFlag, c.zFlag, c.sFlag};
    // A flag of 0 is shown as an empty cell, so only raised flags stand out.
    for (int i = 0; i < 4; ++i) ss.setText(48 + i, row, flags[i] ? std::to_string(flags[i]) : std::string());
}

void db_pkTAN::commitCell(int col, int row) {
    if (EditorWorkTypeId == 0) return;
    const std::string text = ss.getValue(col, row);
    const CellStore s = StoreCompositionCell(conn(), EditorWorkTypeId, ss.getValue(52, row), col, text);
    if (s.kind == CellStore::Kind::Nothing && col == 1 && !text.empty()) {
        // 0 as the condition: the cells are emptied and nothing is stored.
        ss.setText(1, row, std::string());
        ss.setText(2, row, std::string());
        return;
    }
    if (!applyStore(s, col, row)) return;
    // Must precede RefreshRowChecks: on a newly stored row column 52 is still empty, and the
    // checks would find no record.
    ss.setText(52, row, std::to_string(s.key));
    if (col == 1) {
        const int32_t id = static_cast<int32_t>(vb::Val(s.shown));  // cut: a code read from a cell, a whole number
        if (id > 0) ShowConditionName(id, row);
    }
    // Only fields with a group refer to a standard item. Zero or a negative number is passed on as
    // 0.
    if (const auto f = CompositionFieldOf(col); f && f->group > 0) {
        const int32_t n = static_cast<int32_t>(vb::Val(s.shown));  // cut: a code read from a cell, a whole number
        if (n > 0)
            ShowStandardItem(n, f->group, col, row);
        else
            ShowStandardItem(0, f->group, col, row);
    }
    // Done after any stored column, since the check sums and flags are worked out from the whole
    // record.
    RefreshRowChecks(row);
}

}  // namespace pricedb
