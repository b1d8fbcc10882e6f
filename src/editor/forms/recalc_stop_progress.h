#pragma once
// The progress of a recalculation run shown on a recalculation stop dialog
// (CASTOP, CASTOP2): the level labels 1..9 take the captions and colours of
// the run, and the notices about unregistered codes are shown in the dialog's
// list label.
#include <QWidget>

#include <optional>
#include <string>

#include "shell/stop_token.h"
#include "store/recalc_progress.h"

namespace shell {
class RecalcStopForm;
}
namespace ui {
class Form;
}

namespace editor {

class RecalcStopProgress : public store::RecalcProgress {
public:
    explicit RecalcStopProgress(shell::RecalcStopForm& dialog) : dialog_(dialog) {}

    void setLevelCaption(int level, const std::string& caption) override;
    void setLevelColour(int level, int colourNumber) override;
    void appendNotice(const std::string& text) override;

private:
    shell::RecalcStopForm& dialog_;
};

// A recalculation run under its stop dialog, for a scope: the hourglass is
// shown, `window` disabled and the dialog `dialogName` loaded with a
// progress on it, its 中止 asking the scope's stop token; all is put back on
// every way out.
class RecalcStopScope {
public:
    RecalcStopScope(ui::Form& window, const char* dialogName);
    ~RecalcStopScope();
    RecalcStopScope(const RecalcStopScope&) = delete;
    RecalcStopScope& operator=(const RecalcStopScope&) = delete;

    shell::RecalcStopForm* dialog() const { return dialog_; }
    // The stop of the run: hand it to the run's start.
    const shell::StopToken& stop() const { return stop_; }
    // The progress to hand to the run's start.
    RecalcStopProgress* progress() { return progress_ ? &*progress_ : nullptr; }

private:
    ui::Form& window_;
    shell::StopToken stop_;
    shell::RecalcStopForm* dialog_;
    std::optional<RecalcStopProgress> progress_;
};

// Prints the notices of unregistered codes through the list print job, when
// that job is registered, titled with the recalculation's title.
void PrintUnregisteredList(const std::string& list, const std::string& title);

}  // namespace editor
