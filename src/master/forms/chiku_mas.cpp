/*
 * Shows the district names with one option button each and writes them back when the window
 * closes. Loading fills the boxes from LoadDistrictMaster; while the window is open, leaving a box
 * or clicking an option changes only the shared state in memory. Unloading hands the box texts to
 * SaveDistrictMaster, which stores the current district as well.
 */
#include "master/forms/chiku_mas.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "platform/ui/help.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/state.h"

namespace master {

CHIKU_MAS::CHIKU_MAS()
    : ui::Form(shell::form::CHIKU_MAS), menuBar(this), CANCEL(menuBar.addItem("閉じる(&Q)")),
      HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("地区名マスター");
    auto* top = new QVBoxLayout(this);
    top->setMenuBar(&menuBar);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    // Two columns of 14 districts: number, choice, name.
    for (int i = 0; i < kDistrictCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Label1[k] = new ui::Label(this);
        Label1[k]->setCaption(std::to_string(i + 1));
        Option3D1[k] = new ui::OptionButton(this);
        imText1[k] = new ui::ImText(this);
        imText1[k]->setMaxLength(kDistrictNameBytes);
        imText1[k]->setImeMode(ui::kImeOn);
        imText1[k]->setMinimumWidth(220);
        // District 16 (i = 15) gets row 1 and col 3, so its number, option and name stand in grid
        // columns 3, 4 and 5.
        const int row = i % 14, col = (i / 14) * 3;
        grid->addWidget(Label1[k], row, col);
        grid->addWidget(Option3D1[k], row, col + 1);
        grid->addWidget(imText1[k], row, col + 2);
        imText1[k]->onGotFocus = [this, k] { imText1[k]->paintFocused(true); };
        imText1[k]->onLostFocus = [this, k, i] {
            imText1[k]->paintFocused(false);
            store::state().DistrictNames[i + 1] = imText1[k]->text();
        };
        // Only memory changes here; the file follows at unload.
        Option3D1[k]->onClick = [i] { shell::state().CurrentDistrict = static_cast<int16_t>(i + 1); };
    }
    CANCEL.onClick = [this] { Unload(); };
    setCloseAction([this] { CANCEL.click(); });
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, 6006); };
}

void CHIKU_MAS::Form_Load() {
    const DistrictMasterView view = LoadDistrictMaster();
    for (int i = 0; i < kDistrictCount; ++i) imText1[static_cast<std::size_t>(i)]->setText(view.Names[static_cast<std::size_t>(i)]);
    // Chosen is 1 to 28, the buttons count from 0.
    Option3D1[static_cast<std::size_t>(view.Chosen - 1)]->setValue(true);
    placeCentred();
    Show();
}

// The names and the current district are written on every close: the files
// never keep an older state than the window showed.
void CHIKU_MAS::Form_Unload(int16_t&) {
    std::array<std::string, kDistrictCount> boxes;
    // Read from the boxes, not from DistrictNames: a name still being typed has not passed through
    // onLostFocus yet.
    for (int i = 0; i < kDistrictCount; ++i) boxes[static_cast<std::size_t>(i)] = imText1[static_cast<std::size_t>(i)]->text();
    SaveDistrictMaster(boxes);
}

}  // namespace master
