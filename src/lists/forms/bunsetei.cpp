/*
 * Files a range of prices under one class while the window stays responsive. The store does the
 * work and calls back with a percentage; each call lets pending events run, so a click on 中止 or an
 * unload can set RangeStopRequested, which the same call then reads and turns into a stop.
 * running_ tells the unload handler that such a run is still on the stack. Range and class come
 * from the request and the search handed over earlier, and both are dropped on unload.
 */
#include "lists/forms/bunsetei.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "lists/bulk_actions.h"
#include "lists/forms/tanka_d.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "platform/vb/error.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/class_master.h"

namespace lists {

namespace {

constexpr int kHelpContext = 6004;
constexpr const char* kCaption = "分 類 設 定 処 理 ";

// Gives null for a window that is not loaded, so callers can test and use the result in one step.
ui::Form* loadedForm(const char* name) {
    if (!ui::forms().isLoaded(name)) return nullptr;
    return ui::forms().find(name);
}

}  // namespace

BUNSETEI::BUNSETEI()
    : ui::Form(shell::form::BUNSETEI),
      menuBar(this),
      cancel(menuBar.addItem("戻る(&Q)")),
      HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption(kCaption);
    // Wide enough for the caption with its running mark.
    setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(&menuBar);
    layout->addWidget(&Label1);
    layout->addWidget(&Label2);
    layout->addWidget(&SSPanel1);
    auto* buttons = new QHBoxLayout;
    Command2.setCaption("実行(&O)");
    Command1.setCaption("中止");
    buttons->addStretch(1);
    buttons->addWidget(&Command2);
    buttons->addWidget(&Command1);
    layout->addLayout(buttons);

    Command2.onClick = [this] { SetClassForCodeRange(); };
    Command1.onClick = [this] { RangeStopRequested = 1; };
    // Back to the picker, which may pick another class or be left.
    cancel.onClick = [this] {
        Unload();
        if (ui::Form* picker = loadedForm(shell::form::BUN_SENTAKU)) {
            picker->setEnabled(true);
            picker->Show();
            picker->activate();
        }
    };
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, kHelpContext); };
    // The close box takes the same way as 戻る, so the picker is enabled again there too.
    setCloseAction([this] { cancel.click(); });
}

void BUNSETEI::Form_Load() {
    setCaption(kCaption);
    Label1.setCaption(ClassRangeLabel(rangeFrom(), rangeTo()));
    Label2.setCaption("[ No. " + store::ClassNumbersText(store::ClassCodeOf(searched().classKey)) + " ]");
    SSPanel1.setGaugeStyle(1);
    SSPanel1.setGaugeColor(QColor::fromRgb(ui::qbColorRgb(1)));
    SSPanel1.setPercent(0);
    RangeStopRequested = 0;
    Show();
    // There is nothing to stop until a run starts; the two buttons are enabled in turn from here
    // on.
    Command1.setEnabled(false);
    Command2.setEnabled(true);
}

// Unloading during a run (戻る, the close box, tanka_d closing) stops it at
// the next block, so it never writes on behind a closed window.
void BUNSETEI::Form_Unload(int16_t&) {
    if (running_) RangeStopRequested = 1;
    forgetRequest();
    forgetSearch();
}

void BUNSETEI::SetClassForCodeRange() {
    const std::string caption = Caption();
    // Copied out before the run because unloading calls forgetSearch(), while the class is still
    // needed afterwards for tanka_d's rows.
    const store::ClassCode code = store::ClassCodeOf(searched().classKey);
    setCaption(caption + " 中 ．．．");
    RangeStopRequested = 0;
    Command1.setEnabled(true);
    // Events are handled during the run, so an enabled 実行 could start a second run inside the
    // first.
    Command2.setEnabled(false);
    running_ = true;
    bool stopped = false;
    try {
        store::SetClassForCodeRange(rangeFrom(), rangeTo(), code, [this, &stopped](int percent) {
            // Events run before the flag is read, so a click on 中止 takes effect in this very call.
            // Returning true ends the run and leaves the gauge where it was.
            ui::doEvents();
            if (RangeStopRequested == 1) {
                stopped = true;
                return true;
            }
            SSPanel1.setPercent(percent);
            return false;
        });
    } catch (const vb::PlatformError& e) {
        // The prices filed before the failure keep their class; the window
        // stays, as after a stop.
        shell::HandleFileError(e);
        stopped = true;
    }
    running_ = false;
    // The events handled during the run may have unloaded this window. Its controls are then left
    // alone, and the picker and tanka_d are not touched either.
    if (!isLoaded()) return;
    if (stopped) {
        Command1.setEnabled(false);
        Command2.setEnabled(true);
        setCaption(caption);
        return;
    }
    Unload();
    if (loadedForm(shell::form::BUN_SENTAKU)) ui::forms().unload(shell::form::BUN_SENTAKU);
    // dynamic_cast passes a null pointer through, so a tanka_d that is not loaded is simply
    // skipped.
    if (auto* list = dynamic_cast<tanka_d*>(loadedForm(shell::form::tanka_d))) {
        list->setEnabled(true);
        list->ShowClassOnRows(store::ClassNumbersText(code));
        list->Show();
        list->activate();
    }
}

}  // namespace lists
