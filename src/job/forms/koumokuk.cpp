/*
 * Lets the user name three of the piled-up items. The boxes are filled from the shared
 * TsumiageNames at load, and both ways out go through backToKansetu before the window unloads;
 * only ＯＫ stores the texts first, so that the names read again there are the new ones.
 */
#include "job/forms/koumokuk.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "job/forms/kansetu.h"
#include "job/state.h"
#include "job/tsumiage_names.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "shellui/window_help.h"

namespace job {

KOUMOKUK::KOUMOKUK()
    : ui::Form(shell::form::KOUMOKUK), Command1(this), menuBar(this), CANCEL(menuBar.addItem("閉じる(&Q)")),
      HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("積上項目名登録");
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(&menuBar);
    auto* rows = new QFormLayout;
    for (std::size_t i = 0; i < imText1.size(); ++i) {
        imText1[i] = std::make_unique<ui::ImText>(this);
        imText1[i]->setMaxLength(kTsumiageNameWidth);
        // Box 0 is item 3, hence i + 3 in the caption; in the zero-based TsumiageNames the same
        // item has index 2.
        rows->addRow(QString::fromUtf8(("No" + std::to_string(i + 3)).c_str()), imText1[i].get());
    }
    layout->addLayout(rows);
    layout->addWidget(&Command1);
    Command1.setCaption("ＯＫ(&O)");
    Command1.onClick = [this] {
        StoreTsumiageNames({imText1[0]->text(), imText1[1]->text(), imText1[2]->text()});
        backToKansetu(true);
        Unload();
    };
    CANCEL.onClick = [this] {
        backToKansetu(false);
        Unload();
    };
    HELP.onClick = [] { shell::ShowHelpContents(); };
    resize(420, 150);
}

// The indirect-cost window comes back with its statement and, after ＯＫ, the
// names read again into its items table.
void KOUMOKUK::backToKansetu(bool names) {
    // When the indirect-cost window is not loaded there is nothing to bring back; the names are
    // stored by then all the same.
    auto* k = dynamic_cast<KANSETU*>(ui::forms().find(shell::form::KANSETU));
    if (!k || !k->isLoaded()) return;
    k->Show();
    k->Comkeka.setValue(true);
    if (!names) return;
    LoadTsumiageNames();
    // Array index i goes to grid row i + 1, since row 0 holds the headings.
    for (int i = 0; i < kTsumiageItems; ++i) k->ss.setText(1, i + 1, state().TsumiageNames[static_cast<std::size_t>(i)]);
}

void KOUMOKUK::Form_Load() {
    for (std::size_t i = 0; i < imText1.size(); ++i) imText1[i]->setText(state().TsumiageNames[i + 2]);
    Move(0, Top());
    Show();
}

}  // namespace job
