#pragma once
// The stop dialogs of long operations.  A long operation makes its stop
// token, shows one of these watching it (ShowStopDialog), yields to the
// window system in its loop (ui::doEvents) and leaves the loop once the
// token says a stop was asked; the dialog's 中止 button (also Esc) asks it.
//
//   kenstop  "処理中．．．"        searches and list fills (hourglass while open)
//   prstop   "印 刷 中  . . ."     print jobs (loaded hidden; unloads itself on 中止)
//   CASTOP   "基本単価代価表再計算" recalculations, bottom-left, nine progress labels
//   CASTOP2  "再計算"              recalculations, top-left, as CASTOP
#include <array>
#include <memory>
#include <optional>

#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "shell/stop_token.h"

namespace shell {

// What the four dialogs share: the token of the operation they watch.
class StopDialog : public ui::Form {
public:
    using ui::Form::Form;
    // The operation whose stop the 中止 button asks from now on.
    void watch(const StopToken& stop) { stop_ = stop; }
    const StopToken& watched() const { return stop_; }

protected:
    void askStop() { stop_.requestStop(); }

private:
    StopToken stop_;
};

// Loads the stop dialog `name` watching `stop` (a dialog still loaded only
// takes the new token) and returns it.
StopDialog& ShowStopDialog(const char* name, const StopToken& stop);

// The stop dialog `name` shown for one operation while a scope runs,
// watching `stop` (a new token unless given), and unloaded on every way out.
class StopDialogScope {
public:
    explicit StopDialogScope(const char* name, const StopToken& stop = {}) : name_(name), stop_(stop) {
        ShowStopDialog(name_, stop_);
    }
    ~StopDialogScope() { ui::forms().unload(name_); }
    StopDialogScope(const StopDialogScope&) = delete;
    StopDialogScope& operator=(const StopDialogScope&) = delete;

    const StopToken& stop() const { return stop_; }

private:
    const char* name_;
    StopToken stop_;
};

class kenstop : public StopDialog {
public:
    kenstop();
    ui::CommandButton Command1;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;

private:
    std::optional<ui::WaitCursor> hourglass_;
};

class prstop : public StopDialog {
public:
    prstop();
    ui::CommandButton Command1;
    ui::Label Label1;  // carries the print font
    ui::Label Label2;  // title of the print job

protected:
    void Form_Load() override;
    void Form_Reset() override;
};

// CASTOP and CASTOP2 differ only in caption and corner.
class RecalcStopForm : public StopDialog {
public:
    RecalcStopForm(const std::string& name, const std::string& caption, bool bottomLeft);
    ui::CommandButton Command1;
    ui::Label Label;                 // notices of unregistered codes, one per line
    std::array<ui::Label, 9> Label1; // one progress line per nesting level

    // Appends one line to Label.
    void appendNotice(const std::string& line);

protected:
    void Form_Load() override;
    void Form_Reset() override;

private:
    bool bottomLeft_;
};

class CASTOP : public RecalcStopForm {
public:
    CASTOP();
};

class CASTOP2 : public RecalcStopForm {
public:
    CASTOP2();
};

// Registers the four dialogs with the form registry.
void registerStopDialogs();

}  // namespace shell
