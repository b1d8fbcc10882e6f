/*
 * Lets the user browse and edit a three-level class tree in three linked grids, where the row
 * chosen in one grid decides what the next grid shows. A grid row is the class number itself; for
 * the middle and small levels a map turns that number into a record number, with values below 1
 * meaning no class. Selecting a row therefore runs in a fixed order: set the row, load the map of
 * the level below from it, fill that grid, then repaint labels and boxes. Names and colours go to
 * the store first and are then mirrored in the grid and map. ActiveLevel, shared by the handlers,
 * selects the level that deletion works on.
 */
#include "bunrui/bunrui_mas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "bunrui/command_windows.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/screen.h"
#include "platform/vb/error.h"
#include "platform/vb/skip.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/print_request.h"
#include "shell/state.h"

namespace bunrui {

// The position of an entry is the value stored with a class, since recolour writes the combo
// index; reordering the list would change what existing colours mean.
const std::array<const char*, 16> kClassColourNames = {
    "　",         "青",         "緑",         "ｼｱﾝ",         "赤",         "ﾏｾﾞﾝﾀ",         "黄",         "白",
    "灰色",       "あかるい青", "あかるい緑", "あかるいｼｱﾝ", "あかるい赤", "あかるいﾏｾﾞﾝﾀ", "あかるい黄 ", "あかるい白"};

namespace {

// The heading of a row without a class: a blank, so that the grid does not
// show its row number there.
constexpr const char* kNoHeading = " ";
// Row n stands for class number n, so this bound serves the grid rows and the subscripts of the
// class maps alike; subscript 0 is not used.
constexpr int kRows = store::kClassesPerLevel;
constexpr int kHelpContext = 6007;

// Maps a stored value outside 0..15 to 0, for example 16 or -1, so that palette and combo box get
// an index they have.
int16_t validColour(int16_t c) { return c >= 0 && c <= 15 ? c : 0; }
QColor paletteColour(int index) { return ui::toQColor(ui::qbColor(index)); }

}  // namespace

// The menu members are references to items created by menuBar and prmenu, so both must be declared
// before the items taken from them; declaration order in the class, not the order here, decides.
bunrui_mas::bunrui_mas()
    : ui::Form(shell::form::bunrui_mas), ss1(this), ss2(this), ss3(this), Label1(this), Label2(this), Label3(this),
      imText1(this), imText2(this), imText3(this), menuBar(this), F8END(menuBar.addItem("閉じる(&Q)")),
      prmenu(menuBar.addItem("分類表印刷(&P)")), pmenu(prmenu.addItem("印 刷(&P)")),
      preview(prmenu.addItem("プレピ゛ュー(&V)")), FONT(prmenu.addItem("フォント(&F)")),
      cut(menuBar.addItem("削 除 (&D)")), INDEX(menuBar.addItem("インデックス修復(&I)")),
      COPY(menuBar.addItem("コピー(&C)")), HELP(menuBar.addItem("ヘルプ(&H)")) {
    // A main window: Esc never closes it.
    setEscapeCloses(false);
    setCaption("部  材  分  類  マ ス タ ー");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(&menuBar);
    auto* g = new QGridLayout;
    int c = 0;
    for (int level = 1; level <= 3; ++level) {
        auto* top = new QHBoxLayout;
        label(level).setMinimumWidth(40);
        label(level).setAlignment(Qt::AlignCenter);
        top->addWidget(&label(level));
        top->addWidget(&box(level), 1);
        g->addLayout(top, 0, c);
        g->addWidget(&grid(level), 1, c);
        ++c;
    }
    layout->addLayout(g);
    FONT.setVisible(false);
    FONT.setEnabled(false);
    // The same 20 is used by commit when it fits the name for the grid and by DeleteClass when it
    // blanks one.
    for (int level = 1; level <= 3; ++level) box(level).setMaxLength(20);
    setupGrids();
    wireGrids();
    wireBoxes();
    wireMenus();
    resize(1100, 700);
}

// This and the two selectors below treat anything other than 1 or 2 as level 3, so callers must
// check the level first, as DeleteClass does.
ui::Grid& bunrui_mas::grid(int level) { return level == 1 ? ss1 : level == 2 ? ss2 : ss3; }
ui::ImText& bunrui_mas::box(int level) { return level == 1 ? imText1 : level == 2 ? imText2 : imText3; }
ui::Label& bunrui_mas::label(int level) { return level == 1 ? Label1 : level == 2 ? Label2 : Label3; }

void bunrui_mas::setupGrids() {
    std::string list;
    // The combo box takes its entries as one tab-separated string; the tab goes before each entry
    // except the first.
    for (std::size_t i = 0; i < kClassColourNames.size(); ++i) list += (i ? "\t" : "") + std::string(kClassColourNames[i]);
    const char* heads[] = {"大分類", "中分類", "小分類"};
    for (int level = 1; level <= 3; ++level) {
        ui::Grid& g = grid(level);
        g.setMaxCols(2);
        g.setMaxRows(kRows);
        g.setColsFrozen(0);
        g.setColWidth(0, 4);
        g.setColWidth(1, 22);
        g.setColWidth(2, 12);
        g.setText(0, 0, "ｺｰﾄﾞ");
        g.setText(1, 0, heads[level - 1]);
        g.setText(2, 0, "文字色");
        for (int r = 1; r <= kRows; ++r) {
            g.setRow(r);
            g.setCol(1);
            // Names are locked in the grid because they are changed through the entry box, where
            // commit saves them; the colour column stays open.
            g.setLock(true);
            g.setCol(2);
            g.setCellType(ui::CellType::Combo);
            g.setTypeComboBoxList(list);
        }
        g.setProtect(true);
    }
}

// ---- rows ------------------------------------------------------------------------------

void bunrui_mas::fillRow(ui::Grid& g, int n, bool exists, const std::string& name, int16_t colour) {
    // Filling moves the grid's current row, which is also the current class number, so callers
    // must finish with setCurrentRow.
    g.setRow(n);
    g.setCol(1);
    if (!exists) {
        g.setText("");
        g.setForeColor(ui::qbColor(0));
        g.setCol(2);
        // No selection marks a row without a class; commit recognises a new middle or small class
        // by this -1.
        g.setTypeComboBoxCurSel(-1);
        return;
    }
    g.setText(0, n, store::ClassNoText(n));
    g.setText(name);
    g.setForeColor(ui::qbColor(validColour(colour)));
    g.setCol(2);
    g.setTypeComboBoxCurSel(validColour(colour));
}

void bunrui_mas::FillLargeGrid() {
    for (int n = 1; n <= kRows; ++n) {
        // Large classes need no map: the class number is the record number, and a ClassNo below 1
        // means the record holds no class.
        const store::Bunrui1Record l = store::GetBunrui1(n);
        fillRow(ss1, n, l.ClassNo >= 1, l.ClassName, l.ColorIndex);
    }
}

// Repaints the rows with the chosen one highlighted and makes it current. The loop leaves the grid
// on its last row, so the setRow after it is what large(), middle() and small() then report.
void bunrui_mas::setCurrentRow(ui::Grid& g, int row) {
    for (int r = 1; r <= kRows; ++r) {
        g.setRow(r);
        for (int c = 1; c <= 2; ++c) {
            g.setCol(c);
            g.setBackColor(ui::qbColor(r == row ? 14 : 15));
        }
    }
    g.setRow(row);
    g.setCol(1);
    g.setActiveCell(1, row);
}

// The rows of a middle or small grid from its map.
template <class R>
void bunrui_mas::fillLevel(ui::Grid& g, const store::ClassMap& map, R (*get)(int32_t)) {
    for (int n = 1; n <= kRows; ++n) {
        const int32_t r = map[static_cast<std::size_t>(n)];
        // The heading is blanked first because fillRow writes one only for an existing class;
        // otherwise the number from the previously shown parent would remain.
        g.setText(0, n, kNoHeading);
        if (r < 1) {
            fillRow(g, n, false, "", 0);
        } else {
            const R rec = get(r);
            fillRow(g, n, true, rec.ClassName, rec.ColorIndex);
        }
    }
    setCurrentRow(g, 1);
}

// Expects MiddleClassRecords to be loaded already. Filling selects row 1, hence the small classes
// are taken for middle class 1 of the current large class.
void bunrui_mas::FillMiddleGrid() {
    fillLevel(ss2, MiddleClassRecords, &store::GetBunrui2);
    SmallClassRecords = store::SmallClassMap(large(), 1);
    FillSmallGrid();
    ShowLevel(2);
}

void bunrui_mas::FillSmallGrid() {
    fillLevel(ss3, SmallClassRecords, &store::GetBunrui3);
    ShowLevel(3);
}

// The heading decides, not the name, so a class saved with an empty name still counts as present.
// Row 0, the column heading, never does.
bool bunrui_mas::holdsClass(const ui::Grid& g, int row) const {
    return row >= 1 && !text::trimBlanks(g.getText(0, row)).empty();
}

void bunrui_mas::ShowLevel(int level) {
    ui::Grid& g = grid(level);
    label(level).setBackColor(paletteColour(ActiveLevel == level ? 10 : 7));
    label(level).setCaption(store::ClassNoText(g.row()));
    // This replaces the text in the entry box, so a name typed but not committed is lost when its
    // level is shown again.
    if (g.row() >= 1) box(level).setText(text::rtrimBlanks(g.getText(1, g.row())));
}

void bunrui_mas::ShowCurrentClasses() {
    for (int level = 1; level <= 3; ++level) ShowLevel(level);
}

// ---- load and close --------------------------------------------------------------------

void bunrui_mas::Form_Load() {
    ActiveLevel = 0;
    CopyNames = {};
    pmenu.setEnabled(shell::hasPrint(shell::kClassTablePrintJob));
    preview.setEnabled(shell::hasPrint(shell::kClassTablePrintJob));
    Move(0, 0, ui::screenWidthTwips(), ui::screenHeightTwips());
    Show();
    store::ExtendLargeClassFile();
    // Damaged class files and indexes are found before any class is shown.
    store::CheckClassFilesBeforeReading();
    // FillLargeGrid writes headings just for rows that hold a class, so the blanks must be in
    // place before it runs.
    for (int level = 1; level <= 3; ++level)
        for (int r = 1; r <= kRows; ++r) grid(level).setText(0, r, kNoHeading);
    FillLargeGrid();
    setCurrentRow(ss1, 1);
    ShowLevel(1);
    MiddleClassRecords = store::MiddleClassMap(1);
    FillMiddleGrid();
    // Set after the filling, then painted by the call below, because ShowLevel takes the label
    // colour from ActiveLevel.
    ActiveLevel = 1;
    ShowCurrentClasses();
    ss1.setFocus();
}

void bunrui_mas::Form_Unload(int16_t&) {
    vb::trySkip([] { ui::forms().unload(shell::form::tanka_p); });
}

// ---- grids --------------------------------------------------------------------------------

void bunrui_mas::wireGrids() {
    for (int level = 1; level <= 3; ++level) {
        ui::Grid& g = grid(level);
        g.onGotFocus = [this, level] {
            ActiveLevel = static_cast<int16_t>(level);
            ShowCurrentClasses();
        };
        g.onDblClick = [this, level](int, int row) {
            if (row >= 1) box(level).setFocus();
        };
        g.onChange = [this, level](int col, int row) {
            if (col == 2 && row >= 1) recolour(level, row);
        };
        // Enter goes to the entry box if the parent row holds a class; a plain arrow key makes the
        // cell it reached the current row and reloads the levels below. Ctrl with an arrow is left
        // out because move() puts the focus on the grid while the keys are still down, and their
        // release would be handled here a second time.
        g.onKeyUp = [this, level, &g](int16_t& key, int16_t shift) {
            if (key == 13) {
                ShowLevel(level);
                if (level == 1 || holdsClass(grid(level - 1), grid(level - 1).row())) box(level).setFocus();
            } else if ((key == 38 || key == 40) && (shift & ui::kCtrlMask) == 0) {
                ActiveLevel = static_cast<int16_t>(level);
                setCurrentRow(g, g.activeRow());
                ShowCurrentClasses();
                if (level == 1) {
                    // large() reads the row set by setCurrentRow above; loading the map earlier
                    // would fetch the classes of the row just left.
                    MiddleClassRecords = store::MiddleClassMap(large());
                    FillMiddleGrid();
                } else if (level == 2) {
                    SmallClassRecords = store::SmallClassMap(large(), middle());
                    FillSmallGrid();
                }
            }
            if (level == 1) ss1.setCol(1);
        };
    }
    // A click on the column heading comes with a row below 1 and is ignored. Otherwise both lower
    // grids are reloaded and return to row 1.
    ss1.onClick = [this](int, int row) {
        if (row < 1) return;
        setCurrentRow(ss1, row);
        ShowLevel(1);
        MiddleClassRecords = store::MiddleClassMap(large());
        FillMiddleGrid();
        ActiveLevel = 1;
        ShowCurrentClasses();
    };
    ss2.onClick = [this](int, int row) {
        if (row < 1) return;
        // Without a large class there is nothing for a middle class to belong to, so the click is
        // refused before the current row changes.
        if (!holdsClass(ss1, large())) {
            ui::beep();
            return;
        }
        setCurrentRow(ss2, row);
        ShowLevel(2);
        SmallClassRecords = store::SmallClassMap(large(), middle());
        FillSmallGrid();
        ActiveLevel = 2;
        ShowCurrentClasses();
    };
    ss3.onClick = [this](int, int row) {
        if (row < 1) return;
        if (!holdsClass(ss2, middle())) {
            ui::beep();
            return;
        }
        ActiveLevel = 3;
        setCurrentRow(ss3, row);
        ShowCurrentClasses();
    };
}

// Saves the colour before painting it. Rows of the lower levels go through their map: if
// MiddleClassRecords[5] is 37, a choice in row 5 at level 2 changes record 37, while at level 1 it
// changes record 5.
void bunrui_mas::recolour(int level, int row) {
    ui::Grid& g = grid(level);
    if (g.getText(1, row).empty()) return;  // a row filled without a class
    // The index is -1 when nothing is selected; that is saved as colour 0.
    const int16_t colour = static_cast<int16_t>(std::max(0, g.comboIndex(2, row)));
    int32_t record = row;
    if (level == 2) record = MiddleClassRecords[static_cast<std::size_t>(row)];
    if (level == 3) record = SmallClassRecords[static_cast<std::size_t>(row)];
    if (record < 1) return;
    store::SetClassColour(level, record, colour);
    g.setRow(row);
    g.setCol(1);
    g.setForeColor(ui::qbColor(colour));
}

// ---- entry boxes ---------------------------------------------------------------------

void bunrui_mas::wireBoxes() {
    for (int level = 1; level <= 3; ++level) {
        ui::ImText& b = box(level);
        // Evaluated anew at each event, since the parent row can change between them. The handlers
        // hold it by copy because this local ends with the loop pass.
        const auto parentHolds = [this, level] {
            return level == 1 || holdsClass(grid(level - 1), grid(level - 1).row());
        };
        b.onGotFocus = [this, level, &b, parentHolds] {
            // The box keeps the focus here but is not highlighted or recorded in FocusedBoxNo; the
            // key handler below then discards what is typed.
            if (!parentHolds()) {
                ui::beep();
                return;
            }
            b.setBackColor(paletteColour(14));
            FocusedBoxNo = static_cast<int16_t>(level);
        };
        // Clearing the number makes the COPY command do nothing once no entry box has the focus.
        b.onLostFocus = [this, &b] {
            b.setBackColor(paletteColour(15));
            FocusedBoxNo = 0;
        };
        b.onKeyPress = [this, level, parentHolds](int16_t& key) {
            if (!parentHolds()) {
                ui::beep();
                key = 0;
                return;
            }
            if (key == 13) {
                key = 0;
                commit(level);
            }
        };
        b.onKeyDown = [this, level](int16_t& key, int16_t shift) {
            if ((shift & ui::kCtrlMask) && (key == 38 || key == 40)) {
                const bool up = key == 38;
                key = 0;
                move(level, up);
            }
        };
    }
}

// Saves the box text as the name of the current row, then steps to the next row for continuous
// typing. An empty name is saved too, but does not replace the one kept for COPY.
void bunrui_mas::commit(int level) {
    ui::ImText& b = box(level);
    const std::string name = b.text();
    if (!name.empty()) CopyNames[static_cast<std::size_t>(level)] = name;
    ui::Grid& g = grid(level);
    const int row = g.row();
    if (level == 1) {
        store::SaveLargeClass(row, name);
    } else if (level == 2) {
        // A reference into the map, so the record number returned by the save lands there. An
        // empty row passes its value below 1, and the number stored back lets recolour and
        // DeleteClass find the new record.
        auto& entry = MiddleClassRecords[static_cast<std::size_t>(row)];
        entry = store::SaveMiddleClass(large(), row, entry, name);
    } else {
        auto& entry = SmallClassRecords[static_cast<std::size_t>(row)];
        entry = store::SaveSmallClass(large(), middle(), row, entry, name);
    }
    g.setText(1, row, text::fitText(name, 20));
    g.setText(0, row, store::ClassNoText(row));
    // A new class shows colour entry 0, as it was written.
    if (level > 1 && g.comboIndex(2, row) < 0) {
        g.setRow(row);
        g.setCol(2);
        g.setTypeComboBoxCurSel(0);
    }
    // On the last row there is no next one, so the selection stays where it is. Elsewhere,
    // committing row 5 selects row 6 and loads the classes below it.
    if (row >= kRows) return;
    setCurrentRow(g, row + 1);
    if (level == 1) {
        ShowCurrentClasses();
        MiddleClassRecords = store::MiddleClassMap(large());
        FillMiddleGrid();
    } else if (level == 2) {
        ShowLevel(2);
        SmallClassRecords = store::SmallClassMap(large(), middle());
        FillSmallGrid();
    } else {
        ShowLevel(3);
    }
    // ShowLevel has by now put the next row's name into the box.
    b.setFocus();
}

// Steps the current row from within an entry box and passes the focus to the grid. From row 1
// upwards the target would be 0, so the focus still moves but the row stays.
void bunrui_mas::move(int level, bool up) {
    ui::Grid& g = grid(level);
    const int row = g.row();
    g.setFocus();
    ActiveLevel = static_cast<int16_t>(level);
    const int to = up ? row - 1 : row + 1;
    if (to < 1 || to > kRows) {
        ShowCurrentClasses();
        return;
    }
    setCurrentRow(g, to);
    ShowCurrentClasses();
    if (level == 1) {
        MiddleClassRecords = store::MiddleClassMap(large());
        FillMiddleGrid();
    } else if (level == 2) {
        SmallClassRecords = store::SmallClassMap(large(), middle());
        FillSmallGrid();
    }
}

// ---- commands -----------------------------------------------------------------------------

void bunrui_mas::DeleteClass() {
    // The checks run from cheap to final: active level, class present, no subclasses, no prices
    // using it, then the user's consent. Nothing is changed before the last one.
    const int level = ActiveLevel;
    if (level < 1 || level > 3) return;
    ui::Grid& g = grid(level);
    const int row = g.row();
    if (!holdsClass(g, row)) return;
    const char* prefixes[] = {"大分類:", "中分類:", "小分類:"};
    const std::string title = prefixes[level - 1] + g.getText(1, row);
    // The maps belong to the current rows, so they already hold the children of the class to be
    // deleted; a small class has none.
    const int subclasses = level == 1 ? store::CountClasses(MiddleClassRecords)
                           : level == 2 ? store::CountClasses(SmallClassRecords)
                                        : 0;
    if (subclasses > 0) {
        ui::msgBox("削除できません", ui::vbOKOnly, title);
        return;
    }
    // Levels below the deleted one are 0: middle class 5 of large class 3 gives {3, 5, 0}.
    const store::ClassCode key{static_cast<uint8_t>(large()), static_cast<uint8_t>(level >= 2 ? middle() : 0),
                               static_cast<uint8_t>(level == 3 ? small() : 0)};
    if (store::CountPricesUsingClass(key)) {
        ui::msgBox("削除できません", ui::vbOKOnly, std::string("設定部材が有ります。"));
        return;
    }
    if (ui::msgBox(title + "を削除します", ui::vbYesNo | ui::vbDefaultButton2, std::string()) != ui::vbYes) return;
    ui::WaitCursor hourglass;
    if (level == 1) {
        store::DeleteLargeClass(row);
    } else if (level == 2) {
        store::DeleteMiddleClass(MiddleClassRecords[static_cast<std::size_t>(row)]);
        // The map must forget the record, or a later commit or colour choice in this row would
        // address the deleted one.
        MiddleClassRecords[static_cast<std::size_t>(row)] = 0;
    } else {
        store::DeleteSmallClass(SmallClassRecords[static_cast<std::size_t>(row)]);
        SmallClassRecords[static_cast<std::size_t>(row)] = 0;
    }
    g.setRow(row);
    g.setCol(1);
    g.setText(std::string(20, ' '));
    g.setForeColor(ui::qbColor(0));
    // The blank heading makes holdsClass false, which stops a second deletion and blocks entry of
    // classes beneath this row.
    g.setText(0, row, kNoHeading);
    g.setCol(2);
    g.setTypeComboBoxCurSel(0);
    ShowCurrentClasses();
}

void bunrui_mas::RebuildIndexes() {
    if (ui::msgBox("インデックスの修復を実行します", ui::vbYesNo, std::string()) != ui::vbYes) return;
    const std::string caption = Caption();
    {
        // The inner block ends the wait cursor before the caption is restored and the grids are
        // read again.
        ui::WaitCursor hourglass;
        setCaption(caption + "  インデックス修復処理中");
        for (;;) {
            try {
                store::RebuildClassIndexes();
                break;
            } catch (const vb::PlatformError& e) {
                // The old indexes are back in place: retrying starts over.
                if (shell::HandleFileError(e) != shell::kFileErrorRetry) break;
            }
        }
    }
    setCaption(caption);
    // The grids are reloaded after a rebuild that was given up as well as after a successful one,
    // and the selection returns to row 1.
    FillLargeGrid();
    setCurrentRow(ss1, 1);
    MiddleClassRecords = store::MiddleClassMap(1);
    FillMiddleGrid();
    ShowCurrentClasses();
}

void bunrui_mas::printTable(bool direct) {
    if (!shell::hasPrint(shell::kClassTablePrintJob)) return;
    shell::PrintRequest request;
    request.DirectPrint = direct ? 1 : 0;
    setEnabled(false);
    {
        // Enables the window again when the block is left, including by an exception from the
        // print job; otherwise it would stay locked.
        struct Enable {
            bunrui_mas& w;
            ~Enable() { w.setEnabled(true); }
        } enable{*this};
        shell::runPrint(shell::kClassTablePrintJob, request);
    }
    if (direct) Show();
    // Printing ends with the first large class selected, whatever row was current before.
    setCurrentRow(ss1, 1);
    MiddleClassRecords = store::MiddleClassMap(1);
    FillMiddleGrid();
    ActiveLevel = 1;
    ShowCurrentClasses();
}

void bunrui_mas::wireMenus() {
    // Closing the window runs the same command as the menu item, so both ways lead back through
    // OpenListedMain.
    setCloseAction([this] { F8END.click(); });
    F8END.onClick = [this] { shell::OpenListedMain(CommandWindows(), *this, "F8END", shell::form::TANKA_MAS); };
    pmenu.onClick = [this] { printTable(true); };
    preview.onClick = [this] { printTable(false); };
    cut.onClick = [this] { DeleteClass(); };
    INDEX.onClick = [this] { RebuildIndexes(); };
    // Puts the name last committed at the focused level into its box. It is not saved until Enter
    // runs commit.
    COPY.onClick = [this] {
        const int n = FocusedBoxNo;
        if (n < 1 || n > 3) return;
        box(n).setText(CopyNames[static_cast<std::size_t>(n)]);
    };
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, kHelpContext); };
}

}  // namespace bunrui
