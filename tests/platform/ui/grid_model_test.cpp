// The grid without a window: addressing, cell kinds, layout and structure.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/grid.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/grid_number.h"

namespace grid_model_test {

using ui::CellType;
using ui::GridModel;

constexpr ui::GridColor kWhite = 0xFFFFFF;
constexpr ui::GridColor kYellow = 0x00FFFF;  // RGB(255,255,0)
constexpr ui::GridColor kCyan = 0xFFFF00;    // RGB(0,255,255)

// A grid of `rows` x `cols` with each cell of column 1 holding the letter of its row.
void fill(GridModel& g, int rows, int cols) {
    g.setMaxRows(rows);
    g.setMaxCols(cols);
    for (int r = 1; r <= rows; ++r) g.setText(1, r, std::string(1, static_cast<char>('a' + r - 1)));
}

std::string column1(const GridModel& g) {
    std::string s;
    for (int r = 1; r <= g.maxRows(); ++r) s += g.getText(1, r).empty() ? "." : g.getText(1, r);
    return s;
}

// Which cells of a 3x3 grid a colour written through Row/Col reaches.
TEST(GridAddressing, MinusOneSelectsRowsColumnsOrSheet) {
    struct Case {
        const char* what;
        int row, col;
        const char* painted;  // rows 1..3, columns 1..3, "x" = painted
    };
    const Case cases[] = {
        {"one cell", 2, 3, ".....x..."},
        {"whole row", 2, -1, "...xxx..."},
        {"whole column", -1, 1, "x..x..x.."},
        {"whole sheet", -1, -1, "xxxxxxxxx"},
    };
    for (const auto& c : cases) {
        GridModel g;
        g.setMaxRows(3);
        g.setMaxCols(3);
        g.setRow(c.row);
        g.setCol(c.col);
        g.setBackColor(kYellow);
        std::string got;
        for (int r = 1; r <= 3; ++r)
            for (int col = 1; col <= 3; ++col) got += g.styleAt(col, r).backColor == kYellow ? "x" : ".";
        EXPECT_EQ(got, c.painted) << c.what;
    }
}

TEST(GridAddressing, TheLatestSettingWinsBetweenCellRowAndColumn) {
    GridModel g;
    g.setMaxRows(3);
    g.setMaxCols(3);
    // Column first, then one cell of it.
    g.setRow(-1), g.setCol(2), g.setBackColor(kCyan);
    g.setRow(2), g.setCol(2), g.setBackColor(kYellow);
    EXPECT_EQ(g.styleAt(2, 1).backColor, kCyan);
    EXPECT_EQ(g.styleAt(2, 2).backColor, kYellow);
    // Then the whole row 2 white again: the cell follows the row.
    g.setRow(2), g.setCol(-1), g.setBackColor(kWhite);
    EXPECT_EQ(g.styleAt(2, 2).backColor, kWhite);
    EXPECT_EQ(g.styleAt(3, 2).backColor, kWhite);
    EXPECT_EQ(g.styleAt(2, 1).backColor, kCyan);
    // Decimals per row over a column setting (a unit price column with decimals per row).
    g.setRow(-1), g.setCol(1), g.setCellType(CellType::Number), g.setTypeNumberDecPlaces(0);
    g.setRow(3), g.setCol(-1), g.setTypeNumberDecPlaces(2);
    g.setText(1, 1, "12.345");
    g.setText(1, 3, "12.345");
    EXPECT_EQ(g.getText(1, 1), "12");
    EXPECT_EQ(g.getText(1, 3), "12.35");
}

// A cell's type is the one set last on the sheet, its column, its row or the
// cell itself, and a text written to it (one cell at a time or a row in one
// call) is kept as that type takes it.
TEST(GridAddressing, TheTypeSetLastDecidesHowAWrittenTextIsKept) {
    using Setting = std::function<void(GridModel&)>;
    const auto type = [](int col, int row, CellType t) -> Setting {
        return [=](GridModel& g) { g.setCellType(col, row, t); };
    };
    const struct {
        const char* name;
        std::vector<Setting> settings;
        CellType type;
        const char* kept;
    } cases[] = {
        {"NothingSet", {}, CellType::Edit, "1,234.50"},
        {"TheColumn", {type(2, -1, CellType::Number)}, CellType::Number, "1234.5"},
        {"TheCellAfterItsColumn",
         {type(2, -1, CellType::Number), type(2, 2, CellType::Edit)},
         CellType::Edit,
         "1,234.50"},
        {"TheColumnAfterTheCell",
         {type(2, 2, CellType::Edit), type(2, -1, CellType::Number)},
         CellType::Number,
         "1234.5"},
        {"TheRowAfterTheColumn", {type(2, -1, CellType::Number), type(-1, 2, CellType::Check)}, CellType::Check, "1"},
        {"TheSheetAfterTheCell",
         {type(2, 2, CellType::Check), type(-1, -1, CellType::Number)},
         CellType::Number,
         "1234.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel one, row;
        for (GridModel* g : {&one, &row}) {
            g->setMaxRows(3);
            g->setMaxCols(3);
            for (const Setting& s : c.settings) s(*g);
            EXPECT_EQ(g->typeAt(2, 2), c.type);
            EXPECT_EQ(g->styleAt(2, 2).type, c.type);
        }
        one.setText(2, 2, "1,234.50");
        const std::vector<ui::GridCellView> cells = {{.text = "1,234.50"}};
        row.writeRow(2, cells, 2);
        EXPECT_EQ(one.getValue(2, 2), c.kept);
        EXPECT_EQ(row.getValue(2, 2), c.kept);
    }
}

TEST(GridAddressing, ColumnSettingsReachRowsAddedLater) {
    GridModel g;
    g.setMaxCols(2);
    g.setMaxRows(1);
    g.setRow(-1), g.setCol(2), g.setCellType(CellType::Number), g.setLock(true);
    g.setMaxRows(5);
    EXPECT_EQ(g.styleAt(2, 5).type, CellType::Number);
    EXPECT_TRUE(g.styleAt(2, 5).lock);
    EXPECT_FALSE(g.styleAt(1, 5).lock);
}

TEST(GridAddressing, CurrentCellReadsAndWritesThroughRowAndCol) {
    GridModel g;
    fill(g, 3, 2);
    g.setRow(2);
    g.setCol(2);
    g.setText("x");
    EXPECT_EQ(g.getText(2, 2), "x");
    EXPECT_EQ(g.getText(2, 1), "");
    g.setRow(3);
    EXPECT_EQ(g.text(), "");
    g.setCol(1);
    EXPECT_EQ(g.text(), "c");
    // Header row and row-header column take texts too.
    g.setText(1, 0, "No");
    g.setText(0, 2, "12345");
    EXPECT_EQ(g.getText(1, 0), "No");
    EXPECT_EQ(g.getText(0, 2), "12345");
    // Outside the sheet nothing is read or written.
    g.setText(3, 1, "lost");
    EXPECT_EQ(g.getText(3, 1), "");
    EXPECT_EQ(g.getText(1, 4), "");
}

// A number written as a Value: a Single from its own digits, a Double with
// all of its own, a whole number as it is.
TEST(GridAddressing, NumbersWrittenAsValuesKeepTheirOwnDigits) {
    GridModel g;
    fill(g, 3, 2);
    g.setRow(1);
    g.setCol(1);
    const struct {
        std::function<void()> write;
        const char* value;
    } cases[] = {
        {[&] { g.setValue(1.2f); }, "1.2"},
        {[&] { g.setValue(-0.69f); }, "-0.69"},
        {[&] { g.setValue(123456.7f); }, "123456.7"},
        {[&] { g.setValue(static_cast<double>(1.2f)); }, "1.20000004768372"},
        {[&] { g.setValue(0.1 + 0.2); }, "0.3"},
        {[&] { g.setValue(123456789012345678.0); }, "1.23456789012346e+17"},
        {[&] { g.setValue(999999999999999.5); }, "1e+15"},
        {[&] { g.setValue(1e20); }, "1e+20"},
        {[&] { g.setValue(-1.5e-7); }, "-1.5e-07"},
        {[&] { g.setValue(3.4e38f); }, "3.4e+38"},
        {[&] { g.setValue(int16_t{-12}); }, "-12"},
        {[&] { g.setValue(int32_t{70000}); }, "70000"},
    };
    for (const auto& c : cases) {
        c.write();
        EXPECT_EQ(g.value(), c.value);
    }
}

TEST(GridAddressing, BlockModeSetsAttributesOverTheBlock) {
    GridModel g;
    fill(g, 4, 3);
    g.setBlockMode(true);
    g.setCol(2), g.setRow(2), g.setCol2(3), g.setRow2(3);
    g.setBackColor(kYellow);
    g.setBlockMode(false);
    std::string got;
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c) got += g.styleAt(c, r).backColor == kYellow ? "x" : ".";
    EXPECT_EQ(got, "....xx.xx...");
}

TEST(GridLayout, HiddenColumnsKeepTheirNumbersValuesAndAddresses) {
    GridModel g;
    fill(g, 2, 4);
    g.setText(3, 1, "kept");
    g.setColWidth(3, 0);
    EXPECT_TRUE(g.isColHidden(3));
    EXPECT_EQ(g.maxCols(), 4);
    EXPECT_EQ(g.getText(3, 1), "kept");
    g.setText(3, 2, "written while hidden");
    EXPECT_EQ(g.getText(3, 2), "written while hidden");
    EXPECT_EQ(g.getText(4, 1), "");  // column 4 is still column 4
    g.setColWidth(3, 2.75);
    EXPECT_DOUBLE_EQ(g.colWidth(3), 2.75);
    EXPECT_EQ(g.getText(3, 1), "kept");
    g.setRowHeight(2, 0);
    EXPECT_TRUE(g.isRowHidden(2));
    EXPECT_EQ(g.getText(1, 2), "b");
}

TEST(GridLayout, RaisingTheRowCountAddsEmptyRowsLoweringDropsThem) {
    GridModel g;
    fill(g, 4, 1);
    g.setMaxRows(2);
    g.setMaxRows(4);
    EXPECT_EQ(column1(g), "ab..");
    g.setRowHeight(-1, 21.6);
    g.setMaxRows(5);
    EXPECT_DOUBLE_EQ(g.rowHeight(5), 21.6);
}

TEST(GridStructure, InsertMovesRowsDownDeleteMovesThemUp) {
    struct Case {
        const char* what;
        int op;  // 0 insert, 1 delete, 2 delete in block mode over rows b1..b2
        int row, count, b1, b2;
        const char* after;
    };
    const Case cases[] = {
        {"insert at 1", 0, 1, 1, 0, 0, ".abcd"},
        {"insert at 3", 0, 3, 1, 0, 0, "ab.cd"},
        {"insert at last row", 0, 5, 1, 0, 0, "abcd."},
        {"insert two", 0, 2, 2, 0, 0, "a..bc"},
        {"delete 2", 1, 2, 1, 0, 0, "acde."},
        {"delete last", 1, 5, 1, 0, 0, "abcd."},
        {"delete two", 1, 1, 2, 0, 0, "cde.."},
        {"delete past the end", 1, 4, 9, 0, 0, "abc.."},
        {"block 2-4, delete at 2 count 1", 2, 2, 1, 2, 4, "ae..."},
        {"block 3-3, delete at 3 count 1", 2, 3, 1, 3, 3, "abde."},
        {"row outside", 1, 6, 1, 0, 0, "abcde"},
    };
    for (const auto& c : cases) {
        GridModel g;
        fill(g, 5, 2);
        if (c.op == 0) g.insertRows(c.row, c.count);
        if (c.op == 1) g.deleteRows(c.row, c.count);
        if (c.op == 2) {
            g.setBlockMode(true);
            g.setCol(-1), g.setCol2(-1), g.setRow(c.b1), g.setRow2(c.b2);
            g.deleteRows(c.row, c.count);
            g.setBlockMode(false);
        }
        EXPECT_EQ(g.maxRows(), 5) << c.what;
        EXPECT_EQ(column1(g), c.after) << c.what;
    }
}

TEST(GridStructure, RowsMoveWithTheirColoursAndCellsStayInTheirColumnKinds) {
    GridModel g;
    fill(g, 3, 2);
    g.setRow(-1), g.setCol(2), g.setCellType(CellType::Number), g.setTypeNumberDecPlaces(1);
    g.setRow(2), g.setCol(-1), g.setBackColor(kYellow);
    g.insertRows(1, 1);
    EXPECT_EQ(g.styleAt(1, 3).backColor, kYellow);  // former row 2
    EXPECT_EQ(g.styleAt(1, 2).backColor, kWhite);
    EXPECT_EQ(g.styleAt(2, 1).type, CellType::Number);  // the new row takes the column kind
    g.setText(2, 1, "3");
    EXPECT_EQ(g.getText(2, 1), "3.0");
}

TEST(GridStructure, ClearRangeEmptiesCellsAndKeepsTheirSettings) {
    GridModel g;
    fill(g, 3, 2);
    g.setText(2, 2, "x");
    g.setRow(2), g.setCol(-1), g.setBackColor(kYellow);
    g.clearRange(-1, -1, -1, -1);
    EXPECT_EQ(column1(g), "...");
    EXPECT_EQ(g.getText(2, 2), "");
    EXPECT_EQ(g.styleAt(1, 2).backColor, kYellow);
    fill(g, 3, 2);
    g.clearRange(1, 2, 1, 3);
    EXPECT_EQ(column1(g), "a..");
}

TEST(GridStructure, SortKeepsRowsWholeAndComparesNumbersAsNumbers) {
    GridModel g;
    g.setMaxRows(5);
    g.setMaxCols(3);
    // column 1: data order as text, column 2: kind, column 3: name
    const char* rows[][3] = {{"10", "B", "x"}, {"9", "A", "y"}, {"2", "B", "a"}, {"1", "A", "y"}, {"30", "A", "b"}};
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 3; ++c) g.setText(c, r, rows[r - 1][c - 1]);
    g.setRow(1), g.setCol(-1), g.setBackColor(kYellow);  // marks the row "10 B x"

    g.sortRows({1});
    std::string order;
    for (int r = 1; r <= 5; ++r) order += g.getText(1, r) + " ";
    EXPECT_EQ(order, "1 2 9 10 30 ");
    EXPECT_EQ(g.getText(3, 4), "x");
    EXPECT_EQ(g.styleAt(2, 4).backColor, kYellow);

    g.sortRows({2, 3});
    order.clear();
    for (int r = 1; r <= 5; ++r) order += g.getText(2, r) + g.getText(3, r) + g.getText(1, r) + " ";
    EXPECT_EQ(order, "Ab30 Ay1 Ay9 Ba2 Bx10 ");  // equal keys (Ay) keep their order
}

TEST(GridCells, NumberCellsShowFormattedTextAndGiveUnformattedValues) {
    struct Case {
        const char* written;
        int decimals;
        bool separator;
        const char* text;
        const char* value;
    };
    const Case cases[] = {
        {"1234.5", 0, true, "1,235", "1234.5"},
        {"1,234.5", 1, true, "1,234.5", "1234.5"},
        {"-1234.567", 2, true, "-1,234.57", "-1234.567"},
        {"1234567", 0, false, "1234567", "1234567"},
        {"2.675", 2, false, "2.68", "2.675"},
        {"999.95", 1, true, "1,000.0", "999.95"},
        {"-0.4", 0, false, "0", "-0.4"},
        {".5", 3, false, "0.500", "0.5"},
        {"0", 0, true, "0", "0"},
        {"", 2, true, "", ""},
        {"abc", 2, true, "", ""},
        {" 12 ", 0, false, "12", "12"},
    };
    for (const auto& c : cases) {
        GridModel g;
        g.setMaxRows(1);
        g.setMaxCols(1);
        g.setRow(1), g.setCol(1);
        g.setCellType(CellType::Number);
        g.setTypeNumberDecPlaces(c.decimals);
        g.setTypeNumberShowSep(c.separator);
        g.setText(c.written);
        EXPECT_EQ(g.text(), c.text) << c.written;
        EXPECT_EQ(g.value(), c.value) << c.written;
    }
}

// A cell given a Single gives it back for a Single field while its text is
// what that wrote: a field shown and stored again keeps its bytes, though
// its text (seven digits) reads back as another Single. A text written over
// it, a cleared cell or the user's edit (even of the same text) gives what
// the text holds; the Single moves with its row.
TEST(GridCells, ACellGivenASingleGivesItBackUntilItsTextChanges) {
    const vb::Single third(1.0f / 3.0f);                       // 3eaaaaab
    const vb::Single shownThird(0.3333333f);                   // 3eaaaaaa, what "0.3333333" holds
    const vb::Single quantity(12345.678f), shownQuantity(12345.68f);
    GridModel g;
    g.setMaxRows(3);
    g.setMaxCols(2);
    const auto given = [&g](int row, vb::Single v) {
        g.setRow(row);
        g.setCol(1);
        g.setValue(v);
    };
    const struct {
        const char* what;
        std::function<void()> act;
        std::optional<vb::Single> single;
        const char* value;
    } cases[] = {
        {"given", [&] { given(1, third); }, third, "0.3333333"},
        {"given as a float", [&] { g.setValue(12345.678f); }, quantity, "12345.68"},
        {"given, then the same text written", [&] { given(1, third), g.setText(1, 1, "0.3333333"); }, third,
         "0.3333333"},
        {"given, then another text written", [&] { given(1, third), g.setText(1, 1, "0.5"); }, vb::Single(0.5f),
         "0.5"},
        {"given again, then typed over", [&] { given(1, quantity), g.userEdit(1, 1, "12345.68"); }, shownQuantity,
         "12345.68"},
        {"given, then the same text typed", [&] { given(1, third), g.userEdit(1, 1, "0.3333333"); }, shownThird,
         "0.3333333"},
        {"given, then cleared", [&] { given(1, third), g.clearRange(1, 1, 1, 1); }, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        c.act();
        EXPECT_EQ(g.single(1, 1), c.single) << c.what;
        EXPECT_EQ(g.getValue(1, 1), c.value) << c.what;
    }
    // The Single moves with its row and stays in its cell.
    given(1, third);
    g.insertRows(1, 1);
    EXPECT_EQ(g.single(1, 2), third);
    EXPECT_EQ(g.single(1, 1), std::nullopt);
    g.setText(2, 2, "x");
    EXPECT_EQ(g.single(1, 2), third) << "another cell of the row written";
}

TEST(GridCells, ParsingTakesOnlyDecimalNumbers) {
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    const Case cases[] = {
        {"-9999999999.9", -9999999999.9}, {"1E+15", 1e15}, {"-.25", -0.25}, {"1,000", 1000.0},
        {"0x10", std::nullopt},           {"inf", std::nullopt}, {"nan", std::nullopt},
        {"12a", std::nullopt},            {"", std::nullopt},    {"  ", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::parseGridNumber(c.text), c.number) << c.text;
}

TEST(GridCells, ComboCellsTakeTabJoinedItemsAndAnIndex) {
    GridModel g;
    g.setMaxRows(2);
    g.setMaxCols(1);
    g.setRow(-1), g.setCol(1);
    g.setCellType(CellType::Combo);
    g.setTypeComboBoxList("労務\t機械\t資材\tその他");
    g.setRow(1);
    g.setTypeComboBoxCurSel(2);
    EXPECT_EQ(g.text(), "資材");
    EXPECT_EQ(g.typeComboBoxCurSel(), 2);
    g.setText("その他");
    EXPECT_EQ(g.typeComboBoxCurSel(), 3);
    g.setText("not an item");
    EXPECT_EQ(g.typeComboBoxCurSel(), -1);
    g.setTypeComboBoxCurSel(9);
    EXPECT_EQ(g.text(), "");
    EXPECT_EQ(g.comboItems(1, 2).size(), 4u);
}

TEST(GridCells, CheckCellsHoldZeroOrOne) {
    GridModel g;
    g.setMaxRows(1);
    g.setMaxCols(1);
    g.setRow(1), g.setCol(1);
    g.setCellType(CellType::Check);
    for (auto [in, out] : {std::pair{"1", "1"}, {"0", "0"}, {"", "0"}, {"-1", "1"}}) {
        g.setText(in);
        EXPECT_EQ(g.value(), out) << in;
    }
}

TEST(GridCells, LockedCellsAreReadOnlyOnlyWhileProtected) {
    struct Case {
        CellType type;
        bool lock, protect;
        int col, row;
        bool editable;
    };
    const Case cases[] = {
        {CellType::Edit, false, true, 1, 1, true},   {CellType::Edit, true, true, 1, 1, false},
        {CellType::Edit, true, false, 1, 1, true},   {CellType::Number, true, true, 1, 1, false},
        {CellType::Static, false, false, 1, 1, false}, {CellType::Edit, false, false, 0, 1, false},
        {CellType::Edit, false, false, 1, 0, false},
    };
    for (const auto& c : cases) {
        GridModel g;
        g.setMaxRows(1);
        g.setMaxCols(1);
        g.setRow(-1), g.setCol(-1);
        g.setCellType(c.type);
        g.setLock(c.lock);
        g.setProtect(c.protect);
        EXPECT_EQ(g.isEditable(c.col, c.row), c.editable)
            << static_cast<int>(c.type) << c.lock << c.protect << c.col << c.row;
    }
    // The lock of one cell reads back through Row/Col.
    GridModel g;
    g.setMaxRows(2);
    g.setMaxCols(2);
    g.setRow(-1), g.setCol(-1), g.setLock(true);
    g.setRow(-1), g.setCol(2), g.setLock(false);
    g.setRow(1), g.setCol(1);
    EXPECT_TRUE(g.lock());
    g.setCol(2);
    EXPECT_FALSE(g.lock());
}

// A table in memory that records what the grid passes back.
class FakeTable : public ui::GridRowSource {
public:
    bool canWrite = false;
    std::vector<std::string> names{"WORD", "KANA"};
    std::vector<std::vector<std::string>> rows{{"土工", "どこう"}, {"舗装", "ほそう"}, {"管渠", "かんきょ"}};

    std::vector<std::string> fieldNames() const override { return names; }
    int rowCount() const override { return static_cast<int>(rows.size()); }
    std::string cell(int row, int field) const override { return rows[static_cast<size_t>(row)][static_cast<size_t>(field)]; }
    bool writable() const override { return canWrite; }
    void updateCell(int row, int field, const std::string& text) override {
        rows[static_cast<size_t>(row)][static_cast<size_t>(field)] = text;
    }
    void appendRow(const std::vector<std::string>& texts) override { rows.push_back(texts); }
    void deleteRow(int row) override { rows.erase(rows.begin() + row); }
};

TEST(GridBinding, ShowsFieldsInTableOrderWithTheirNamesInTheHeaderRow) {
    FakeTable t;
    ui::GridModel g;
    g.bindRows(&t);
    EXPECT_EQ(g.maxCols(), 2);
    EXPECT_EQ(g.maxRows(), 3);
    EXPECT_EQ(g.getText(1, 0), "WORD");
    EXPECT_EQ(g.getText(2, 0), "KANA");
    EXPECT_EQ(g.getText(1, 2), "舗装");
    EXPECT_EQ(g.getText(2, 3), "かんきょ");
}

TEST(GridBinding, AWritableTableReceivesEditsNewRowsAndDeletions) {
    FakeTable t;
    t.canWrite = true;
    ui::GridModel g;
    g.bindRows(&t);
    g.userEdit(2, 1, "どこうX");
    EXPECT_EQ(t.rows[0][1], "どこうX");
    // A row typed below the last record becomes a new record.
    g.setMaxRows(4);
    g.userEdit(1, 4, "側溝");
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_EQ(t.rows[3][0], "側溝");
    // Code writes are not edits.
    g.setText(1, 1, "code");
    EXPECT_EQ(t.rows[0][0], "土工");
    // Deleting rows 2..3 in block mode removes those records.
    g.setBlockMode(true);
    g.setCol(-1), g.setCol2(-1), g.setRow(2), g.setRow2(3);
    g.deleteRows(2, 1);
    g.setBlockMode(false);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0][0], "土工");
    EXPECT_EQ(t.rows[1][0], "側溝");
    EXPECT_EQ(g.getText(1, 2), "側溝");
}

TEST(GridBinding, AReadOnlyTableIsNeverWritten) {
    FakeTable t;
    ui::GridModel g;
    g.bindRows(&t);
    g.userEdit(1, 1, "changed");
    g.deleteRows(1, 1);
    EXPECT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0][0], "土工");
    EXPECT_EQ(g.getText(1, 1), "舗装");
}

TEST(GridCells, CurrencyAndDateCellsOfTheExportGrid) {
    struct Case {
        CellType type;
        const char* written;
        const char* text;
        const char* value;
    };
    const Case cases[] = {
        {CellType::Currency, "12345678", "¥12,345,678", "12345678"},
        {CellType::Currency, "-1500.4", "¥-1,500", "-1500.4"},
        {CellType::Currency, "", "", ""},
        {CellType::Date, "20190501", "2019/05/01", "20190501"},
        {CellType::Date, "2019", "2019", "2019"},
    };
    for (const auto& c : cases) {
        ui::GridModel g;
        g.setMaxRows(1);
        g.setMaxCols(1);
        g.setRow(1), g.setCol(1);
        g.setCellType(c.type);
        g.setTypeNumberDecPlaces(0);
        g.setTypeNumberShowSep(true);
        g.setText(c.written);
        EXPECT_EQ(g.text(), c.text) << c.written;
        EXPECT_EQ(g.value(), c.value) << c.written;
    }
}

// The frames of one table line of the export: groups 1-5 | 6 | 7 over three rows.
TEST(GridLayout, OutlinesFrameBlocksWithoutInnerLines) {
    ui::GridModel g;
    g.setMaxRows(3);
    g.setMaxCols(7);
    g.setOutline(1, 1, 6, 3);
    for (int c = 6; c <= 7; ++c) g.setOutline(c, 1, c, 3);
    auto bits = [&](int c, int r) { return g.styleAt(c, r).border; };
    EXPECT_EQ(bits(1, 1), ui::kBorderLeft | ui::kBorderTop);
    EXPECT_EQ(bits(3, 2), 0);  // inside: no lines
    EXPECT_EQ(bits(3, 3), ui::kBorderBottom);
    EXPECT_EQ(bits(5, 2), 0);
    EXPECT_EQ(bits(6, 2), ui::kBorderLeft | ui::kBorderRight);  // both frames add up
    EXPECT_EQ(bits(6, 1), ui::kBorderLeft | ui::kBorderRight | ui::kBorderTop);
    EXPECT_EQ(bits(7, 3), ui::kBorderLeft | ui::kBorderRight | ui::kBorderBottom);
    // Rows added later carry no frame.
    g.setMaxRows(4);
    EXPECT_EQ(bits(1, 4), 0);
}

TEST(GridStructure, SortOrdersTextsByTheirShiftJisBytes) {
    ui::GridModel g;
    g.setMaxRows(5);
    g.setMaxCols(1);
    const char* names[] = {"以", "安", "ア", "亜", "B"};  // code points would give 亜 以 安
    for (int r = 1; r <= 5; ++r) g.setText(1, r, names[r - 1]);
    g.sortRows({1});
    std::string order;
    for (int r = 1; r <= 5; ++r) order += g.getText(1, r);
    EXPECT_EQ(order, "Bア亜安以");
}

// A table that refuses changes to one record, as a read-only or vanished row would.
class RefusingTable : public FakeTable {
public:
    std::string refused = "舗装";
    void updateCell(int row, int field, const std::string& text) override {
        if (rows[static_cast<size_t>(row)][0] == refused) throw std::runtime_error("refused");
        FakeTable::updateCell(row, field, text);
    }
    void deleteRow(int row) override {
        if (rows[static_cast<size_t>(row)][0] == refused) throw std::runtime_error("refused");
        FakeTable::deleteRow(row);
    }
};

TEST(GridBinding, WhatTheTableRefusesStaysAsTheTableHasIt) {
    RefusingTable t;
    t.canWrite = true;
    ui::GridModel g;
    g.bindRows(&t);
    EXPECT_THROW(g.userEdit(2, 2, "X"), std::runtime_error);
    EXPECT_EQ(g.getText(2, 2), "ほそう");
    // Deleting rows 1..3: row 3 goes, row 2 is refused, so rows 1 and 2 stay.
    g.setBlockMode(true);
    g.setCol(-1), g.setCol2(-1), g.setRow(1), g.setRow2(3);
    EXPECT_THROW(g.deleteRows(1, 1), std::runtime_error);
    g.setBlockMode(false);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(g.getText(1, 1), "土工");
    EXPECT_EQ(g.getText(1, 2), "舗装");
    EXPECT_EQ(g.getText(1, 3), "");
    // The grid and the table still agree on row numbers afterwards.
    g.userEdit(2, 1, "どこう2");
    EXPECT_EQ(t.rows[0][1], "どこう2");
}

// Every attribute of a cell as one text, for comparing two grids cell by cell.
std::string styleText(const ui::CellStyle& s) {
    return std::to_string(static_cast<int>(s.type)) + "|" + std::to_string(s.maxLen) + "|" +
           std::to_string(s.multiLine) + "|" + std::to_string(s.decimals) + "|" + s.numMin + "|" + s.numMax + "|" +
           std::to_string(s.separator) + "|" + std::to_string(static_cast<int>(s.align)) + "|" +
           std::to_string(s.lock) + "|" + std::to_string(s.backColor) + "|" + std::to_string(s.foreColor) + "|" +
           s.fontName + "|" + std::to_string(s.fontSize) + "|" + std::to_string(s.editReplace);
}

// Content and attributes of every cell, the headers included.
std::string wholeGrid(const GridModel& g) {
    std::string s;
    for (int r = 0; r <= g.maxRows(); ++r)
        for (int c = 0; c <= g.maxCols(); ++c)
            s += std::to_string(c) + "," + std::to_string(r) + " " + g.getText(c, r) + " / " + g.getValue(c, r) +
                 " " + styleText(g.styleAt(c, r)) + "\n";
    return s;
}

// Writing by address reaches what the same write through Row/Col reaches,
// and leaves the current cell alone.
TEST(GridAddressing, AddressedSettersReachWhatTheCurrentCellWouldAndLeaveItWhereItIs) {
    struct Case {
        const char* what;
        int col, row;
        const char* painted;  // rows 1..3, columns 1..3, "x" = painted
    };
    const Case cases[] = {
        {"one cell", 3, 2, ".....x..."},
        {"whole row", -1, 2, "...xxx..."},
        {"whole column", 1, -1, "x..x..x.."},
        {"whole sheet", -1, -1, "xxxxxxxxx"},
        {"outside the grid", 4, 2, "........."},
    };
    for (const auto& c : cases) {
        GridModel g;
        g.setMaxRows(3);
        g.setMaxCols(3);
        g.setRow(1);
        g.setCol(2);
        g.setBackColor(c.col, c.row, kYellow);
        std::string got;
        for (int r = 1; r <= 3; ++r)
            for (int col = 1; col <= 3; ++col) got += g.styleAt(col, r).backColor == kYellow ? "x" : ".";
        EXPECT_EQ(got, c.painted) << c.what;
        EXPECT_EQ(g.row(), 1) << c.what;
        EXPECT_EQ(g.col(), 2) << c.what;
    }
    // Addressed and cursor writes share one order: the latest wins.
    GridModel g;
    g.setMaxRows(2);
    g.setMaxCols(2);
    g.setLock(1, -1, true);
    g.setRow(2);
    g.setCol(1);
    g.setLock(false);
    g.setLock(-1, 2, true);
    EXPECT_TRUE(g.styleAt(1, 1).lock);
    EXPECT_TRUE(g.styleAt(1, 2).lock) << "the row, set after the cell";
    EXPECT_FALSE(g.styleAt(2, 1).lock);
}

// A row given as values in one call leaves the grid exactly as the same row
// written cell by cell through the current cell: number cells normalise
// their text (a check cell holds 0 or 1), colours and decimals land on the cells they are given for,
// kept cells keep their content, cells past the last column are dropped.
TEST(GridRowView, ARowWrittenInOneCallEqualsTheSameRowWrittenCellByCell) {
    struct Cell {
        std::string text{};
        std::optional<ui::GridColor> fore{}, back{};
        std::optional<int> decimals{};
        bool keep = false;
    };
    struct Case {
        const char* what;
        int row, firstCol;
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        {"texts and numbers",
         2,
         1,
         {{"名称", kCyan}, {"1,234.5", std::nullopt, kYellow, 1}, {"12.3456", kCyan, std::nullopt, 3}, {"abc"}}},
        {"from the third column on", 3, 3, {{"0.5", kWhite, kYellow, 0}, {"7"}}},
        {"a kept cell only recoloured", 1, 1, {{"", kCyan, std::nullopt, std::nullopt, true}, {"-7"}}},
        {"more cells than columns", 2, 3, {{"1"}, {"2"}, {"3"}, {"4"}}},
        {"an empty text empties a number cell", 1, 2, {{""}}},
    };
    const auto layout = [](GridModel& g) {
        g.setMaxRows(3);
        g.setMaxCols(4);
        g.setRow(-1);
        for (int c : {2, 3}) {
            g.setCol(c);
            g.setCellType(CellType::Number);
            g.setTypeNumberShowSep(true);
        }
        g.setCol(4);
        g.setCellType(CellType::Check);
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) g.setText(c, r, c == 1 ? "前" : "99");
        g.setRow(3);
        g.setCol(4);
    };
    for (const Case& k : cases) {
        GridModel byCell, byRow;
        layout(byCell);
        layout(byRow);
        for (std::size_t i = 0; i < k.cells.size(); ++i) {
            const int c = k.firstCol + static_cast<int>(i);
            if (c > byCell.maxCols()) break;
            const Cell& v = k.cells[i];
            byCell.setCol(c);
            byCell.setRow(k.row);
            if (v.fore) byCell.setForeColor(*v.fore);
            if (v.back) byCell.setBackColor(*v.back);
            if (v.decimals) byCell.setTypeNumberDecPlaces(*v.decimals);
            if (!v.keep) byCell.setText(c, k.row, v.text);
        }
        std::vector<ui::GridCellView> row;
        for (const Cell& v : k.cells)
            row.push_back({.text = v.text, .keepText = v.keep, .foreColor = v.fore, .backColor = v.back,
                           .decimals = v.decimals});
        byRow.writeRow(k.row, row, k.firstCol);
        EXPECT_EQ(wholeGrid(byRow), wholeGrid(byCell)) << k.what;
        EXPECT_EQ(byRow.row(), 3) << k.what;
        EXPECT_EQ(byRow.col(), 4) << k.what;
    }
}


// A breakdown-like set-up as the windows wrote it through the current cell:
// every cell locked, the entry columns open, a code column that replaces on
// typing, grouped right-aligned amounts, a ratio with limits, a hidden column.
void layOutThroughTheCursor(ui::Grid& g) {
    g.setMaxCols(6);
    g.setMaxRows(4);
    g.setRow(-1);
    g.setCol(-1);
    g.setLock(true);
    for (int c : {1, 2}) {
        g.setCol(c);
        g.setLock(false);
    }
    g.setCol(1);
    g.setEditModeReplace(true);
    g.setProtect(true);
    const char* headers[] = {"No", "ｺｰﾄﾞ", "数 量", "金  額", "構成比", "印刷", "メ　モ"};
    const double widths[] = {3, 5, 13, 14, 6, 0, 40};
    for (int c = 0; c <= 6; ++c) {
        g.setColWidth(c, widths[c]);
        g.setText(c, 0, headers[c]);
    }
    auto number = [&g](int col, int decimals, bool grouped, const char* lo, const char* hi) {
        g.setCol(col);
        g.setRow(-1);
        g.setCellType(CellType::Number);
        g.setTypeNumberDecPlaces(decimals);
        g.setTypeNumberShowSep(grouped);
        if (lo) g.setTypeNumberMin(lo);
        if (hi) g.setTypeNumberMax(hi);
        if (grouped) g.setTypeHAlign(ui::HAlign::Right);
    };
    number(2, 3, true, nullptr, nullptr);
    number(3, 0, true, nullptr, nullptr);
    number(4, 2, false, "-999.99", "999.99");
    g.setCol(6);
    g.setTypeMaxEditLen(8);
    g.setTypeEditMultiLine(true);
    g.setFontName("ＭＳＰ ゴシック");
    g.setFontSize(9);
}

const ui::GridColumn kDeclared[] = {
    {.header = "No", .width = 3},
    {.header = "ｺｰﾄﾞ", .width = 5, .locked = false, .replace = true},
    {.header = "数 量", .width = 13, .type = CellType::Number, .decimals = 3, .grouped = true,
     .align = ui::HAlign::Right, .locked = false},
    {.header = "金  額", .width = 14, .type = CellType::Number, .decimals = 0, .grouped = true,
     .align = ui::HAlign::Right},
    {.header = "構成比", .width = 6, .type = CellType::Number, .decimals = 2, .min = "-999.99", .max = "999.99"},
    {.header = "印刷", .width = 0},
    {.header = "メ　モ", .width = 40, .maxLen = 8, .multiLine = true, .fontName = "ＭＳＰ ゴシック", .fontSize = 9},
};

// What a window's layout decides: widths, captions, and each data cell's
// attributes and whether the user may type into it.
std::string layoutOf(const ui::Grid& g) {
    std::string s = "cols " + std::to_string(g.maxCols()) + (g.protect() ? " protected\n" : "\n");
    for (int c = 0; c <= g.maxCols(); ++c) s += g.getText(c, 0) + ":" + std::to_string(g.colWidth(c)) + " ";
    for (int r = 1; r <= g.maxRows(); ++r)
        for (int c = 1; c <= g.maxCols(); ++c)
            s += "\n" + std::to_string(c) + "," + std::to_string(r) + (g.isEditable(c, r) ? " open " : " locked ") +
                 styleText(g.styleAt(c, r));
    return s;
}

// The declared table lays a grid out as the cursor-written set-up did, on a
// fresh grid and on one that still carries what an earlier opening of the
// window left on it; the same values then read and show alike.
TEST(GridColumns, ATableGivesTheLayoutTheCursorWrittenSetUpGave) {
    const auto earlierOpening = [](ui::Grid& g) {
        g.setMaxCols(6);
        g.setMaxRows(4);
        g.setBackColor(-1, 2, kYellow);
        g.setLock(2, 1, true);
        g.setCellType(3, 3, CellType::Static);
        g.setTypeHAlign(4, -1, ui::HAlign::Center);
    };
    for (bool reopened : {false, true}) {
        ui::Grid old, declared;
        if (reopened) {
            earlierOpening(old);
            earlierOpening(declared);
        }
        layOutThroughTheCursor(old);
        declared.setMaxRows(4);
        ui::applyColumns(declared, kDeclared);
        EXPECT_EQ(layoutOf(declared), layoutOf(old)) << (reopened ? "reopened" : "fresh");
        for (ui::Grid* g : {&old, &declared}) {
            g->setText(2, 1, "1234.5");
            g->setText(3, 1, "1234567");
            g->setText(4, 1, "12.345");
        }
        for (int c = 2; c <= 4; ++c) EXPECT_EQ(declared.getText(c, 1), old.getText(c, 1)) << c;
    }
}

// Applying the table moves neither the current cell nor the cursor.
TEST(GridColumns, ApplyingATableKeepsTheCurrentCellAndTheCursor) {
    ui::Grid g;
    g.setMaxRows(4);
    ui::applyColumns(g, kDeclared);
    g.setActiveCell(3, 2);
    g.setRow(4);
    g.setCol(5);
    int leaves = 0;
    g.onLeaveCell = [&leaves](int, int, int, int, bool&) { ++leaves; };
    ui::applyColumns(g, kDeclared);
    EXPECT_EQ(g.activeCol(), 3);
    EXPECT_EQ(g.activeRow(), 2);
    EXPECT_EQ(g.row(), 4);
    EXPECT_EQ(g.col(), 5);
    EXPECT_EQ(leaves, 0);
    EXPECT_TRUE(g.reDraw());
}

}  // namespace grid_model_test
