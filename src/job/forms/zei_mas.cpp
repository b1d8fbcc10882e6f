/*
 * Lets the user see and change the consumption-tax rate in a single number box. Loading opens the
 * tax file, takes the rate from the job state and closes the file again before the window shows.
 * ＯＫ stores the typed rate; ＯＫ and 中止 then both bring back the indirect-cost window, if it is
 * loaded, and unload this one.
 */
#include "job/forms/zei_mas.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "job/field_ranges.h"
#include "job/forms/kansetu.h"
#include "job/state.h"
#include "job/tax_file.h"
#include "platform/ui/entry_chain.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/skip.h"
#include "shell/form_names.h"
#include "shellui/bounded_numbers.h"
#include "shellui/window_help.h"

namespace job {

zei_mas::zei_mas()
    : ui::Form(shell::form::zei_mas), imNumber1(this), Command1(this), menuBar(this), cancel(menuBar.addItem("中止(&Q)")),
      HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("消費税");
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(&menuBar);
    auto* row = new QHBoxLayout;
    row->addWidget(&imNumber1);
    row->addWidget(&Command1);
    layout->addLayout(row);
    Command1.setCaption("ＯＫ(&O)");
    shell::BoundNumberBox(imNumber1, kTaxRateRange, "消費税");
    imNumber1.setDisplayFormat("## %");
    imNumber1.setEditFormat("##");
    ui::highlightOnFocus(imNumber1);
    Command1.onClick = [this] {
        // An access key presses ＯＫ with the focus still in the box.
        if (!imNumber1.acceptTyped()) return;
        // A box left empty is stored as a rate of 0.
        StoreTaxRate(imNumber1.value().value_or(0));
        backToKansetu();
        Unload();
    };
    // 中止 writes nothing.
    cancel.onClick = [this] {
        // An error while the statement comes back is skipped here, so that 中止 still reaches
        // Unload.
        vb::trySkip([this] { backToKansetu(); });
        Unload();
    };
    HELP.onClick = [] { shell::ShowHelpContents(); };
    resize(240, 90);
}

// The indirect-cost window it was opened from comes back with its statement.
void zei_mas::backToKansetu() {
    auto* k = dynamic_cast<KANSETU*>(ui::forms().find(shell::form::KANSETU));
    if (!k || !k->isLoaded()) return;
    k->Show();
    k->Comkeka.setValue(true);
}

void zei_mas::Form_Load() {
    OpenTaxRate();
    imNumber1.setValue(state().TaxRate);
    CloseTaxFile();
    placeCentred();
    Show();
}

}  // namespace job
