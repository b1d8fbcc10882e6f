/*
 * Passes the progress of a recalculation on to the stop dialog, and makes a progress receiver
 * current in the store's shared state for the length of a scope.
 */
#include "editor/recalc_stop_progress.h"

#include "platform/ui/colors.h"
#include "shellui/stop_dialogs.h"
#include "store/state.h"

namespace editor {

void RecalcStopProgress::setLevelCaption(int level, const std::string& caption) {
    if (level >= 1 && level <= 9) dialog_.Label1[static_cast<std::size_t>(level - 1)].setCaption(caption);
}

void RecalcStopProgress::setLevelColour(int level, int colourNumber) {
    if (level >= 1 && level <= 9 && colourNumber >= 0 && colourNumber <= 15)
        dialog_.Label1[static_cast<std::size_t>(level - 1)].setBackColor(ui::toQColor(ui::qbColor(colourNumber)));
}

// The collected list keeps the text with its line ends; the dialog gets it without the trailing
// ones.
void RecalcStopProgress::appendNotice(const std::string& text) {
    list_ += text;
    std::string shown = text;
    while (!shown.empty() && (shown.back() == '\r' || shown.back() == '\n')) shown.pop_back();
    dialog_.appendNotice(shown);
}

// The pointer is only lent: the receiver must outlive this object, and nested scopes must end in
// reverse order to restore the right one.
ScopedRecalcProgress::ScopedRecalcProgress(store::RecalcProgress* progress) : previous_(store::state().Progress) {
    store::state().Progress = progress;
}

ScopedRecalcProgress::~ScopedRecalcProgress() { store::state().Progress = previous_; }

}  // namespace editor
