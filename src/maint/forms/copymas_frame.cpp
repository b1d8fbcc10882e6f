/*
 * Carries the shared behaviour of the master-copy windows: building the head and foot, loading,
 * closing, and the state of the window during a run. A derived constructor calls layoutHead, adds
 * its controls and then calls layoutFoot; Form_Load later resets those controls before the window
 * shows. The visibility of 戻る doubles as the sign that closing is allowed, and Running switches
 * it.
 */
#include "maint/forms/copymas_frame.h"

#include "maint/forms/command_windows.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "shellui/window_help.h"

namespace maint {

// OK is made without a parent: it joins the window in layoutHead, after the
// window's own controls made with the window, so Tab reaches those first.
CopymasFrame::CopymasFrame(const CopymasFrameData& data)
    : ui::Form(data.name),
      chooser(data.chooser, this),
      Label3(this),
      Label4(this),
      SSPanel1(this),
      Command1(nullptr),
      menuBar(this),
      cancel(menuBar.addItem("戻る(&Q)")),
      HELP(menuBar.addItem("ヘルプ(&H)")),
      ownCaption_(data.caption) {
    setCaption(ownCaption_);
    Command1.setCaption("ＯＫ");
    chooser.setOkButton(&Command1);
    Command1.onClick = [this] { Command1_Click(); };
    cancel.onClick = [this] { cancel_Click(); };
    // The number is captured by value because data refers to an object the derived constructor
    // makes only for this call, long gone when the menu is used.
    if (const int context = data.helpContext)
        HELP.onClick = [context] { ui::help().showContext(shell::state().HelpFilePath, context); };
    else
        HELP.onClick = [] { shell::ShowHelpContents(); };
    setCloseAction([this] {
        if (cancel.visible()) cancel_Click();
    });
}

QVBoxLayout* CopymasFrame::layoutHead() {
    Command1.setParent(this);
    return AreaFormLayout(*this, menuBar, Label3, Label4, chooser);
}

void CopymasFrame::layoutFoot(QVBoxLayout* layout, int width, int height) {
    layout->addWidget(&SSPanel1);
    layout->addWidget(&Command1);
    resize(width, height);
}

void CopymasFrame::Form_Load() {
    placeCentred();
    StyleCopyGauge(SSPanel1);
    resetControls();
    Show();
    StartAtCurrentArea(chooser, Label4);
}

// Closed by its close box, the window would otherwise leave the program with
// no window at all; while a run works on the window it stays.
void CopymasFrame::Form_QueryUnload(int16_t& cancelUnload, int mode) {
    // Only the close box is handled here; an unload with another mode passes, even while 戻る is
    // hidden.
    if (mode != ui::vbFormControlMenu) return;
    if (cancel.visible())
        cancel_Click();
    else
        cancelUnload = 1;
}

CopymasFrame::Running::Running(CopymasFrame& frame, bool hideBack) : frame_(frame), hideBack_(hideBack) {
    frame_.Command1.setEnabled(false);
    if (hideBack_) frame_.cancel.setVisible(false);
}

// The destructor also runs when the copy leaves by an exception, so OK cannot stay disabled.
// hideBack_ is checked again so that 戻る is touched only if this object hid it.
CopymasFrame::Running::~Running() {
    frame_.setCaption(frame_.ownCaption_);
    if (hideBack_) frame_.cancel.setVisible(true);
    frame_.Command1.setEnabled(true);
}

void CopymasFrame::showRunCaption(const std::string& text) {
    if (text.empty())
        setCaption(ownCaption_);
    else if (text.rfind(" : ", 0) == 0)
        setCaption(ownCaption_ + text);
    else
        setCaption(text);
}

void CopymasFrame::reportRun(const std::string& text) { ui::msgBox(text, ui::vbInformation, ownCaption_); }

void CopymasFrame::backToMainMenu(const char* command) {
    shell::OpenListedMain(CommandWindows(), *this, command, shell::form::MainMenu);
}

// An entry "3.消去してすべて転送" gives '3' - '0' = 3. This relies on mode texts that begin with one ASCII
// digit; other texts give numbers outside the modes, so callers check the range.
int CopymasFrame::chosenMode(const ui::OptList& modes) {
    const std::string entry = modes.text();
    return entry.empty() ? 0 : entry[0] - '0';
}

}  // namespace maint
