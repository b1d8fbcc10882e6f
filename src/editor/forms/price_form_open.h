#pragma once
// Opening the unit-price dialogs for a code from a line of the breakdown or
// of a detail sheet: the basic dialog MEITAN, or MEITANB for the job's own
// prices. The dialog opens over its opener, takes the line's name,
// specification, unit and price kind as the starting values of a new price,
// and its ENTER looks the code up (a stored price replaces the copied
// texts). After 登録 the dialog hands the code to the window its request
// names (shell/pick_request.h): the opener, a sheet by its slot.
#include <cstdint>
#include <optional>
#include <string>

#include "shell/pick_request.h"

namespace ui {
class CommandButton;
class Form;
class Grid;
}

namespace editor {

// What a line copies into the dialog's boxes; a missing part leaves its box.
struct PriceFormPrefill {
    std::optional<std::string> name1, name2, unit;
    int kindOption = 0;  // Option1 index of the line's kind
};

// The breakdown's name cell ("    name\r    spec"): both parts trimmed, the
// specification cut to 66 characters; nothing at all for a line shown as
// "未登録".
std::optional<PriceFormPrefill> BreakdownRowPrefill(const std::string& nameCell, const std::string& unitCell,
                                                   const std::string& kindCell);
// The sheet's name cell ("name\rspec"): the name before the line break, the
// specification cut to 60 characters; a cell without a line break gives its
// first 60 characters as the specification and leaves the name. (MEITANB
// takes nothing from a line shown as "未登録": see IsUnregisteredName.)
bool IsUnregisteredName(const std::string& nameCell);
PriceFormPrefill SheetRowPrefill(const std::string& nameCell, const std::string& unitCell,
                                 const std::string& kindCell);

// Shows MEITAN over `opener` (which stays usable) for `request`, as the
// opener's command `command` opens it (refused before anything happens,
// shell::UnlistedCommandWindow, unless the opener's table names MEITAN for
// it), writes `code` and the prefill into its boxes and presses its ENTER.
void OpenBasicPriceDialog(ui::Form& opener, const char* command, const shell::PickRequest& request, int32_t code,
                          const std::optional<PriceFormPrefill>& prefill);
// The same with MEITANB. A price of the job made by a package calculation
// then opens its calculation (the dialog's 施工ﾊﾟｯｹｰｼﾞ計算); any other price is
// no package price while the dialog edits it.
void OpenJobPriceDialog(ui::Form& opener, const char* command, const shell::PickRequest& request, int32_t code,
                        const std::optional<PriceFormPrefill>& prefill);
// MEITANB for the new price `code` with its package window opened on it (the
// dialog's 施工ﾊﾟｯｹｰｼﾞ計算): the package window's 決定 fills the dialog and its
// 登録 stores the price with its calculation through the dialog, which hands
// the code to the window of `request`.
void OpenJobPackageCalculation(ui::Form& opener, const char* command, const shell::PickRequest& request, int32_t code);

// The code handed back by the dialog: written into column 2 of the grid's
// active row (前 and 次 hidden) and committed through the grid's ENTER(0).
void TakeCodeIntoActiveRow(ui::Grid& grid, ui::CommandButton& previous, ui::CommandButton& next,
                           ui::CommandButton& commit, const std::string& code);

}  // namespace editor
