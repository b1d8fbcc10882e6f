#include "calc/forms/calmenu.h"

#include <QHBoxLayout>
#include <algorithm>

#include "calc/forms/command_windows.h"
#include "calc/refusal_text.h"
#include "calc/registry.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/screen.h"
#include "platform/vb/interaction.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"

namespace calc {

namespace {

constexpr ui::GridColor kYellow = 0x00FFFF;  // RGB(255, 255, 0)
constexpr ui::GridColor kWhite = 0xFFFFFF;
constexpr ui::GridColor kBlack = 0x000000;
constexpr ui::GridColor kRed = 0x000080;     // RGB(128, 0, 0)
constexpr int kHelpContext = 10175;
constexpr int kConditionsOnNewChoice = 15;   // answers 0..15

void setupGrid(ui::Grid& g, const char* heading) {
    g.setMaxCols(1);
    g.setMaxRows(0);
    g.setColWidth(0, 3);
    g.setColWidth(1, 24);
    g.setText(0, 0, "No");
    g.setText(1, 0, heading);
    g.setEditEnterAction(ui::kEnterStay);
}

void fillRow(ui::Grid& g, int row, const std::string& name) {
    g.setText(0, row, shell::FormatAligned(row, "##", 0));
    g.setText(1, row, name);
    g.setCol(0);
    g.setRow(row);
    g.setLock(true);
    g.setCol(1);
    g.setLock(true);
}

}  // namespace

CALMENU::CALMENU()
    : ui::Form(shell::form::CALMENU), ss1(this), ss2(this), menuBar(this), JOKEN(menuBar.addItem("条件設定(&O)")),
      cancel(menuBar.addItem("閉じる(&Q)")), HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("単価・歩掛計算");
    setupGrid(ss1, "項目１");
    setupGrid(ss2, "項目２");
    // The two lists side by side, each half of the inner width, full height.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(&menuBar);
    layout->addWidget(&ss1, 1);
    layout->addWidget(&ss2, 1);

    JOKEN.onClick = [this] { openCalculation(); };
    cancel.onClick = [this] { Unload(); };
    setCloseAction([this] { cancel.click(); });
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, kHelpContext); };

    for (ui::Grid* g : {&ss1, &ss2}) {
        g->onKeyPress = [this](int16_t& key) {
            if (key == 13) openCalculation();
        };
        g->onMouseDown = [this](int16_t button, int16_t, float, float) {
            if (button == 2) openCalculation();
        };
        // The lists are lists: Home and End go to their first and last
        // entries (the grid's own Home and End move along the row, and a
        // list has one column).
        g->onKeyDown = [g](int16_t& key, int16_t shift) {
            if (shift != 0 || (key != ui::kKeyHome && key != ui::kKeyEnd) || g->maxRows() < 1) return;
            g->setActiveCell(1, key == ui::kKeyHome ? 1 : g->maxRows());
            key = 0;
        };
    }
    ss1.onDblClick = [this](int, int) { openCalculation(); };
    ss2.onDblClick = [this](int, int row) {
        if (row > 0) openCalculation();
    };
    ss1.onClick = [this](int, int row) {
        if (row < 1) return;
        chooseGroup(row);
    };
    ss1.onLeaveCell = [this](int, int row, int, int newRow, bool&) {
        if (newRow < 1) return;
        paintName(ss1, row, false);
        paintName(ss1, newRow, true);
        listItems(newRow);
    };
    ss2.onLeaveCell = [this](int, int row, int, int newRow, bool&) {
        if (newRow < 1) return;
        paintName(ss2, row, false);
        paintName(ss2, newRow, true);
    };
    resize(560, 420);
}

void CALMENU::Form_Load() {
    requireCalcRequest();
    placeBy([this] {
        Move((ui::screenWidthTwips() - Width()) / 2.0, (ui::screenHeightTwips() - Height()) / 4.0);
    });
    list_ = ReadMenuList();
    if (list_.missing) {
        vb::Beep();
        vb::MsgBox("単価計算マスターがありません", vb::vbExclamation, "計算メニュー");
        // The menu closes as soon as it shows: no calculation can be chosen.
        Show();
        cancel.click();
        return;
    }
    const auto groups = static_cast<int>(list_.groups.size());
    ss1.setMaxRows(groups);
    for (int g = 1; g <= groups; ++g) fillRow(ss1, g, list_.groups[static_cast<std::size_t>(g - 1)].name);
    // The grids keep their cursors and colours from an earlier opening: a
    // menu that opens on nothing chosen starts from the first item, as a
    // menu opened for the first time does, and only the choice is marked.
    const CalcInput chosen = opening().input;
    const int group = chosen.group >= 1 ? chosen.group : 1;
    ss1.setActiveCell(1, group);
    listItems(ss1.activeRow());
    ss2.setActiveCell(1, chosen.item >= 1 ? chosen.item : 1);
    for (ui::Grid* g : {&ss1, &ss2})
        for (int row = 1; row <= g->maxRows(); ++row) paintName(*g, row, false);
    paintName(ss1, ss1.activeRow(), true);
    paintName(ss2, ss2.activeRow(), true);
    Show();
    ss1.setFocus();
}

void CALMENU::listItems(int group) {
    const auto at = static_cast<std::size_t>(group - 1);
    const int count = group >= 1 && at < list_.groups.size() ? static_cast<int>(list_.groups[at].items.size()) : 0;
    ss2.setMaxRows(count);
    for (int i = 1; i <= count; ++i) {
        fillRow(ss2, i, list_.groups[at].items[static_cast<std::size_t>(i - 1)]);
        ss2.setCol(1);
        ss2.setRow(i);
        ss2.setForeColor(itemTraitsOf(group, i).markedInMenu ? kRed : kBlack);
    }
}

void CALMENU::paintName(ui::Grid& grid, int row, bool active) {
    if (row < 1 || row > grid.maxRows()) return;
    grid.setCol(1);
    grid.setRow(row);
    grid.setBackColor(active ? kYellow : kWhite);
}

void CALMENU::chooseGroup(int row) {
    paintName(ss2, ss2.activeRow(), false);
    listItems(row);
    if (ss2.maxRows() >= 1) {
        ss2.setActiveCell(1, 1);
        paintName(ss2, 1, true);
    }
}

Calculation CALMENU::opening() const {
    const std::optional<shell::CalcRequest>& r = servedCalcRequest();
    return r && r->calculation ? *r->calculation : Calculation{};
}

void CALMENU::openOn(Calculation calculation) {
    shell::CalcRequest r = calcRequest();
    r.calculation = std::make_shared<const Calculation>(std::move(calculation));
    takeCalcRequest(r);
}

void CALMENU::takeBack(const Calculation& calculation) {
    if (ui::forms().isLoaded(shell::form::CALMENU)) openOn(calculation);
}

void CALMENU::openCalculation() {
    Calculation c = opening();
    const int group = std::max(ss1.activeRow(), 0);
    const int item = std::max(ss2.activeRow(), 0);
    if (item != c.input.item || group != c.input.group) {
        // A new choice forgets the answers; the figures stay for its form.
        c.input.answers.assign(kConditionsOnNewChoice + 1, 0);
        c.result.answers = c.input.answers;
    }
    c.input.group = static_cast<int16_t>(group);
    c.input.item = static_cast<int16_t>(item);
    openOn(std::move(c));
    if (group == 0 || item == 0 || ss2.getText(1, item).empty() || ss1.getText(1, group).empty()) {
        vb::Beep();
        return;
    }
    const GroupDefinition* g = findGroup(group);
    if (!g || g->formName.empty()) {
        vb::Beep();
        return;
    }
    // An item that can never make a price says why when it is chosen, before
    // its form asks for any answer.
    if (const std::string why = itemTraitsOf(group, item).storeRefusal; !why.empty()) {
        vb::MsgBox(why, vb::vbExclamation, kInvalidTitle);
        return;
    }
    shell::HandCalcRequest(g->formName.c_str(), calcRequest());
    shell::OpenListedWindow(CommandWindows(), *this, "JOKEN", g->formName);
    // Shown again, the menu starts from the groups, where the arrows choose
    // a group; the item list keeps its choice.
    ss1.setFocus();
    // A form that refused its item (a file of it cannot be read) has closed
    // again: the menu stays for another choice.
    if (ui::forms().isLoaded(g->formName)) Hide();
}

void CALMENU::Form_QueryUnload(int16_t&, int) {
    // The calculation forms go with the menu.
    for (int group = 1; group <= 99; ++group) {
        const GroupDefinition* g = findGroup(group);
        if (g && !g->formName.empty()) ui::forms().unload(g->formName);
    }
    forgetCalcRequest();
}

}  // namespace calc
