/*
 * Shows two grids of names side by side and keeps each mark as text in its grid cell. Clicks and
 * keys both end in toggleMark, and marks() turns the cells into two sets of flags when asked. The
 * start command opens the job list only if something is marked. That list calls marks() on this
 * window while it is built, so the window has to stay loaded until then.
 */
#include "lists/forms/koji_ken.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <array>

#include "job/master_files.h"
#include "lists/forms/command_windows.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/screen.h"
#include "shell/form_names.h"
#include "shellui/window_help.h"

namespace lists {

namespace {

// Row r is stored as element r of the SearchMarks arrays, so these need at least kRows + 1
// elements; a larger value here needs larger arrays there.
constexpr int kRows = 99;
constexpr int kMarkCol = 1, kNameCol = 2;
constexpr int kLightRed = 12, kLightBlue = 9;

std::array<ui::GridColumn, 3> columnsOf(const char* nameCaption) {
    return {{{.header = "No", .width = 3},
             {.header = "Check", .width = 5, .type = ui::CellType::Static, .align = ui::HAlign::Center},
             {.header = nameCaption, .width = 30}}};
}

}  // namespace

KOJI_KEN::KOJI_KEN()
    : ui::Form(shell::form::KOJI_KEN), ssHachu(this), ssRosen(this), menuBar(this),
      cancel(menuBar.addItem("閉じる(&Q)")), KENSTART(menuBar.addItem("検索開始(&O)")),
      HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("工事検索");
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setMenuBar(&menuBar);
    auto* grids = new QHBoxLayout;
    grids->addWidget(&ssHachu, 1);
    grids->addWidget(&ssRosen, 1);
    top->addLayout(grids, 1);
    ui::applyColumns(ssHachu, columnsOf("発注者"));
    ui::applyColumns(ssRosen, columnsOf("路線名"));
    for (int index : {0, 1}) {
        // The handlers capture index by value, so each grid keeps its own number after the loop
        // has ended.
        ui::Grid& g = grid(index);
        g.setMaxRows(kRows);
        g.setForeColor(kMarkCol, -1, static_cast<ui::GridColor>(ui::qbColor(index == 0 ? kLightRed : kLightBlue)));
        g.onClick = [this, index](int, int row) { toggleMark(index, row); };
        // Space, Enter or "*" marks or unmarks the current row as a click
        // does, so that rows are marked from the keyboard too.
        g.onKeyPress = [this, index](int16_t& key) {
            if (key != ' ' && key != '*' && key != ui::kKeyReturn) return;
            toggleMark(index, grid(index).activeRow());
            // Zeroing the key uses it up, as in a VB KeyPress handler; other keys have left above
            // unchanged.
            key = 0;
        };
    }
    cancel.onClick = [this] { Unload(); };
    setCloseAction([this] { Unload(); });
    HELP.onClick = [] { shell::ShowHelpContents(); };
    KENSTART.onClick = [this] {
        // With nothing marked the search would find nothing: say what to do.
        if (!HasMarks(marks())) {
            ui::msgBox("検索する発注者か路線名の行をクリックして「*」を付けてください。", ui::vbExclamation,
                       std::string("工事検索"));
            return;
        }
        shell::OpenListedWindow(CommandWindows(), *this, "KENSTART", shell::form::koji_l);
    };
}

void KOJI_KEN::Form_Load() {
    setWidth(ui::screenWidthTwips() / 2);
    setHeight(ui::screenHeightTwips() / 2);
    // Puts the window at the lower left: on a screen 16200 twips high a window of 8100 gets its
    // top at 8100. Height() is read when the placing runs, so the size must be set first.
    placeBy([this] { Move(0, ui::screenHeightTwips() - Height()); });
    fillGrid(0);
    fillGrid(1);
    Show();
}

// Name 0 of the master goes to row 1, and so on. With fewer than 99 names the remaining rows stay
// blank, and names after the 99th are not shown. Filling also clears the marks of the grid.
void KOJI_KEN::fillGrid(int index) {
    ui::Grid& g = grid(index);
    const std::vector<std::string> names =
        job::LoadMasterNames(index == 0 ? job::MasterKind::Orderer : job::MasterKind::Route);
    ui::GridFill fill(g);
    for (int r = 1; r <= kRows; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        g.setText(0, r, std::to_string(r));
        g.setText(kMarkCol, r, "");
        g.setText(kNameCol, r, i < names.size() ? names[i] : "");
    }
}

void KOJI_KEN::toggleMark(int index, int row) {
    // The header row holds the column's caption, not a mark.
    if (row < 1 || row > kRows) return;
    ui::Grid& g = grid(index);
    g.setText(kMarkCol, row, ToggledMark(g.getText(kMarkCol, row)));
}

// Reads the cells afresh on each call, so the result is a snapshot that later clicks do not
// change. The loop starts at 1 and leaves element 0 as SearchMarks sets it up.
SearchMarks KOJI_KEN::marks() const {
    SearchMarks m;
    for (int r = 1; r <= kRows; ++r) {
        m.orderers[static_cast<std::size_t>(r)] = IsMark(ssHachu.getText(kMarkCol, r));
        m.routes[static_cast<std::size_t>(r)] = IsMark(ssRosen.getText(kMarkCol, r));
    }
    return m;
}

}  // namespace lists
