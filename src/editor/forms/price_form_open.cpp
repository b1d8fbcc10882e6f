/*
 * Opens a unit-price dialog for a grid line and takes the resulting code back into the grid. A
 * row's cells are split into a prefill, openFilled shows the dialog with the code and those texts,
 * and the opening functions then press the dialog's ENTER, so the lookup runs on boxes already
 * filled. The job variants may go on to the package window. On the way back, TakeCodeIntoActiveRow
 * writes the code and presses the grid's own commit button, as if it had been typed.
 */
#include "editor/forms/price_form_open.h"

#include <QString>

#include "editor/forms/command_windows.h"
#include "master/forms/meitan.h"
#include "master/forms/meitanb.h"
#include "master/tanka_form_data.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid.h"
#include "shell/form_names.h"
#include "shellui/open_for_request.h"

namespace editor {

namespace {

// Counts QString's UTF-16 units and not bytes, so a Japanese character of three UTF-8 bytes counts
// as one and is not cut in the middle.
std::string leftChars(const std::string& s, int n) { return QString::fromStdString(s).left(n).toStdString(); }

}  // namespace

std::optional<PriceFormPrefill> BreakdownRowPrefill(const std::string& nameCell, const std::string& unitCell,
                                                   const std::string& kindCell) {
    const std::size_t br = nameCell.find('\r');
    const std::string first = text::trimBlanks(nameCell.substr(0, br));
    if (first == "未登録") return std::nullopt;
    PriceFormPrefill p;
    p.name1 = first;
    // The cut comes before the trim, so leading blanks use up part of the 66 characters.
    if (br != std::string::npos) p.name2 = text::trimBlanks(leftChars(nameCell.substr(br + 1), 66));
    p.unit = unitCell;
    p.kindOption = master::KindOptionOf(kindCell);
    return p;
}

// Tests only the start of the untrimmed cell, so text after 未登録 still matches but a leading blank
// does not. BreakdownRowPrefill instead compares the whole trimmed first line.
bool IsUnregisteredName(const std::string& nameCell) { return nameCell.rfind("未登録", 0) == 0; }

PriceFormPrefill SheetRowPrefill(const std::string& nameCell, const std::string& unitCell,
                                 const std::string& kindCell) {
    PriceFormPrefill p;
    const std::size_t br = nameCell.find('\r');
    // The two parts are not trimmed here, and without a line break name1 stays unset, so the
    // dialog's name box is left alone.
    if (br == std::string::npos) {
        p.name2 = leftChars(nameCell, 60);
    } else {
        p.name1 = nameCell.substr(0, br);
        p.name2 = leftChars(nameCell.substr(br + 1), 60);
    }
    p.unit = unitCell;
    p.kindOption = master::KindOptionOf(kindCell);
    return p;
}

namespace {

// Shows the dialog registered as `form` over `opener` with the code and the
// line's texts in its boxes.
master::TankaFormBase* openFilled(const char* form, ui::Form& opener, const char* command,
                                  const shell::PickRequest& request, int32_t code,
                                  const std::optional<PriceFormPrefill>& prefill) {
    // Comes first so that a command not listed for this dialog is refused before any window is
    // closed or a request handed over.
    shell::RequireListed(CommandOf(opener, command), form);
    ui::forms().unload(shell::form::BUN_SENTAKU);
    shell::HandPickRequest(form, request);
    // The pointer form of dynamic_cast gives null for a form of another type, and the callers then
    // press nothing.
    auto* d = dynamic_cast<master::TankaFormBase*>(&ui::forms().openCompanion(form, opener, ui::OpenerMode::Keep));
    if (!d) return nullptr;
    d->imText1.setText(std::to_string(code));
    if (prefill) {
        if (prefill->name1) d->imText2.setText(*prefill->name1);
        if (prefill->name2) d->imText3.setText(*prefill->name2);
        if (prefill->unit) d->imText4.setText(*prefill->unit);
        d->Option1[static_cast<std::size_t>(prefill->kindOption)]->setValue(true);
    }
    return d;
}

}  // namespace

void OpenBasicPriceDialog(ui::Form& opener, const char* command, const shell::PickRequest& request, int32_t code,
                          const std::optional<PriceFormPrefill>& prefill) {
    if (auto* d = openFilled(shell::form::MEITAN, opener, command, request, code, prefill)) d->ENTER.setValue(true);
}

namespace {

// MEITANB filled and its code entered; a price loaded through it is no
// package price until its package window says so.
master::MEITANB* openJobDialog(ui::Form& opener, const char* command, const shell::PickRequest& request, int32_t code,
                               const std::optional<PriceFormPrefill>& prefill) {
    auto* d = dynamic_cast<master::MEITANB*>(openFilled(shell::form::MEITANB, opener, command, request, code, prefill));
    if (!d) return nullptr;
    // Cleared before ENTER is pressed, so the lookup does not start with the value of an earlier
    // price.
    d->PackWorkTypeId = 0;
    d->ENTER.setValue(true);
    return d;
}

void openPackageWindow(master::MEITANB& d) {
    // The package window opens only if the dialog has left this button enabled.
    if (d.Command7.isEnabled()) d.Command7.click();
}

}  // namespace

void OpenJobPriceDialog(ui::Form& opener, const char* command, const shell::PickRequest& request, int32_t code,
                        const std::optional<PriceFormPrefill>& prefill) {
    master::MEITANB* d = openJobDialog(opener, command, request, code, prefill);
    // Read after ENTER has run: a record number above 0 means a stored price was found, and its
    // work type tells whether a package calculation made it.
    if (d && d->EditRecordNo > 0 && d->heldPrice().PackWorkType > 0) openPackageWindow(*d);
}

void OpenJobPackageCalculation(ui::Form& opener, const char* command, const shell::PickRequest& request, int32_t code) {
    if (master::MEITANB* d = openJobDialog(opener, command, request, code, std::nullopt)) openPackageWindow(*d);
}

void TakeCodeIntoActiveRow(ui::Grid& grid, ui::CommandButton& previous, ui::CommandButton& next,
                           ui::CommandButton& commit, const std::string& code) {
    const int r = grid.activeRow();
    grid.setRow(r);
    previous.setVisible(false);
    next.setVisible(false);
    // The cursor first: moving it redraws the row left from its stored line,
    // which would drop a code written before.
    grid.setActiveCell(2, r);
    grid.setCol(2);
    grid.setRow(r);
    grid.setText(2, r, code);
    // The text must be in the cell by now, because the commit reads the code from the grid.
    commit.setValue(true);
    grid.setFocus();
}

}  // namespace editor
