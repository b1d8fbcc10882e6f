/*
 * Shows a recalculation run on its stop dialog and keeps the window behind it disabled for the
 * length of a scope. RecalcStopScope's constructor sets the hourglass, disables the window, shows
 * the dialog with the stop token and last builds the progress on that dialog; its destructor takes
 * the first three back. In between, calls on the progress go straight to the dialog's labels and
 * list.
 */
#include "editor/forms/recalc_stop_progress.h"

#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "shell/print_request.h"
#include "shellui/stop_dialogs.h"

namespace editor {

void RecalcStopProgress::setLevelCaption(int level, const std::string& caption) {
    // Levels count from 1 and labels from 0, so level 9 writes Label1[8]; a level outside 1..9 is
    // ignored.
    if (level >= 1 && level <= 9) dialog_.Label1[static_cast<std::size_t>(level - 1)].setCaption(caption);
}

void RecalcStopProgress::setLevelColour(int level, int colourNumber) {
    if (level >= 1 && level <= 9 && colourNumber >= 0 && colourNumber <= 15)
        dialog_.Label1[static_cast<std::size_t>(level - 1)].setBackColor(ui::toQColor(ui::qbColor(colourNumber)));
}

void RecalcStopProgress::appendNotice(const std::string& text) {
    // Only line ends at the end are cut: "a\r\n" is shown as "a", while breaks inside the text
    // stay.
    std::string shown = text;
    while (!shown.empty() && (shown.back() == '\r' || shown.back() == '\n')) shown.pop_back();
    dialog_.appendNotice(shown);
}

RecalcStopScope::RecalcStopScope(ui::Form& window, const char* dialogName)
    : window_(window), dialog_(&ui::forms().get<shell::RecalcStopForm>(dialogName)) {
    ui::setMousePointer(ui::vbHourglass);
    window_.setEnabled(false);
    shell::ShowStopDialog(dialogName, stop_);
    progress_.emplace(*dialog_);
}

RecalcStopScope::~RecalcStopScope() {
    ui::setMousePointer(ui::vbDefault);
    window_.setEnabled(true);
    // Enabled again, the window's control has the focus again, and the
    // dialog closing gives the window the keys back (ui::Form).
    dialog_->Unload();
}

void PrintUnregisteredList(const std::string& list, const std::string& title) {
    shell::PrintRequest request;
    request.PrintText = list;
    request.PrintJobTitle = title;
    if (!shell::runPrint(shell::kListPrintJob, request)) return;
    ui::setMousePointer(ui::vbDefault);
}

}  // namespace editor
