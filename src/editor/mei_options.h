#pragma once
// The options a sheet window switches from its menus and its rounding frame:
// the two print options of sheets (code column, calculation basis), the
// warning before a basic price is opened from a sheet, and the
// miscellaneous-cost rounding of the shown sheet.
//
// A menu's check mark shows the option switched on; each toggle takes the
// mark as it is shown, stores the opposite at once and returns the new mark.
#include "editor/mei_entry.h"

namespace editor {

// コード印字: checked means codes are printed (CodePrintOff 0, PRNCODE.ini).
bool ToggleCodePrint(bool checked);
// 計算基礎印字: checked means the calculation basis is printed (0 in
// KEISAN.ini of the data area, which the prints' starters read).
bool ToggleCalcBasisPrint(bool checked);
// ﾌｧｲﾙAﾒｯｾｰｼﾞﾎﾞｯｸｽ表示: checked means the warning is shown (ShowFileAMessage
// 1, showa.ini of the program folder).
bool ToggleFileAMessage(bool checked);

// The rounding buttons of the frame 端数処理の諸雑費, in their order.
enum class SozappiChoice { FourDigits, ThreeDigits, None };
// Stores the choice in the sheet's header ("1", "2" or blank) and recomputes
// the sheet with it; a choice that would take the sheet or what uses it past
// the amount bound is said under 「明細表」 and not stored.
void StoreSozappiOption(MeiSheet& sheet, SozappiChoice choice);

}  // namespace editor
