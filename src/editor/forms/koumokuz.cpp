#include "editor/forms/koumokuz.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <string>
#include <utility>
#include <vector>

#include "editor/forms/mei_b_names.h"
#include "platform/text/fixed_field.h"
#include "shell/form_names.h"
#include "shellui/window_help.h"
#include "store/cost_item_names.h"
#include "store/state.h"

namespace editor {

namespace {

// Boxes 0..40 are stored; the fixed names follow.
constexpr int kStoredBoxes = 41;

template <class T, std::size_t... I>
std::array<T, sizeof...(I)> makeControls(QWidget* parent, std::index_sequence<I...>) {
    return {{((void)I, T(parent))...}};
}

std::string boxCaption(int box) {
    switch (box) {
    case 0: return "端数処理";
    case 1: return "諸雑費等(-2)";
    case 2: return "養生費等(-3)";
    case 3: return "油脂類等(-4)";
    default: return "雑工種率(-" + std::to_string(KOUMOKUZ::itemOfBox(box)) + ")";
    }
}

}  // namespace

int KOUMOKUZ::itemOfBox(int box) {
    // Box 0 is item 1 (the rounding amount), box k item k + 1 (code -(k + 1)).
    if (box < kStoredBoxes) return box + 1;
    if (box < 45) return box + 153;  // 194..197
    return box + 154;                // 199..203
}

KOUMOKUZ::KOUMOKUZ()
    : ui::Form(shell::form::KOUMOKUZ), imText1(makeControls<ui::ImText>(this, std::make_index_sequence<kBoxes>{})),
      Label1(makeControls<ui::Label>(this, std::make_index_sequence<kBoxes>{})),
      Label2(makeControls<ui::Label>(this, std::make_index_sequence<4>{})), Command1(this), menuBar(this),
      cancel(menuBar.addItem("閉じる(&Q)")), HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("諸雑費等項目名");
    Label2[0].setCaption("諸雑費（有効数値４桁）");
    Label2[1].setCaption("油脂類等");
    Label2[2].setCaption("市場単価関係");
    Label2[3].setCaption("建設機械運般関係");
    for (int i = 0; i < kBoxes; ++i) Label1[static_cast<std::size_t>(i)].setCaption(boxCaption(i));
    Command1.setCaption("ＯＫ(&O)");

    // Left: the rounding amount and the codes of the miscellaneous-cost base
    // in two columns; right: -4, then the market-price and machine-transport
    // rates, then ＯＫ.
    auto* outer = new QVBoxLayout(this);
    outer->setMenuBar(&menuBar);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    auto add = [&](int box, int row, int col) {
        grid->addWidget(&Label1[static_cast<std::size_t>(box)], row, col);
        grid->addWidget(&imText1[static_cast<std::size_t>(box)], row, col + 1);
    };
    grid->addWidget(&Label2[0], 0, 0, 1, 4);
    std::vector<int> left{0, 1, 2};
    for (int b = 4; b < kStoredBoxes; ++b) left.push_back(b);
    const int half = static_cast<int>(left.size() + 1) / 2;
    for (int i = 0; i < static_cast<int>(left.size()); ++i) add(left[static_cast<std::size_t>(i)], 1 + i % half, i < half ? 0 : 2);
    int row = 0;
    grid->addWidget(&Label2[1], row++, 4, 1, 2);
    add(3, row++, 4);
    grid->addWidget(&Label2[2], row++, 4, 1, 2);
    for (int b = 45; b < kBoxes; ++b) add(b, row++, 4);
    grid->addWidget(&Label2[3], row++, 4, 1, 2);
    for (int b = 41; b < 45; ++b) add(b, row++, 4);
    grid->addWidget(&Command1, row + 1, 5);

    Command1.onClick = [this] { store(); };
    cancel.onClick = [this] { Unload(); };
    setCloseAction([this] { Unload(); });
    HELP.onClick = [] { shell::ShowHelpContents(); };
}

void KOUMOKUZ::Form_Load() {
    placeCentred();
    Show();
    // Names are typed in Japanese; the last fixed-name box keeps the
    // input method as it is.
    for (int i = 0; i < kBoxes - 1; ++i) imText1[static_cast<std::size_t>(i)].setImeMode(ui::kImeOn);
    const auto& names = store::state().CostItemNames;
    for (int i = 0; i < kBoxes; ++i)
        imText1[static_cast<std::size_t>(i)].setText(text::rtrimBlanks(names[itemOfBox(i)]));
}

void KOUMOKUZ::store() {
    // A file error here reaches the program's error handler, as everywhere
    // a write of a master fails unexpectedly.
    std::vector<std::string> names;
    for (int i = 0; i < kStoredBoxes; ++i) names.push_back(imText1[static_cast<std::size_t>(i)].text());
    store::SaveCostItemNames(names);
    // Open sheets show their rate lines under the new names at once.
    RedrawOpenSheets();
    Unload();
}

}  // namespace editor
