#pragma once
// yakan "労務費　夜間単価　一括入替": switches the labour codes of the lines
// of the current detail sheet to the standard, the night (×1.5) or the night
// 8-hour / late-night 6-hour code of the same trade. The grid lists the 17
// trades with their three codes and prices at the current district; the
// buttons of row 1 (columns 1, 4 and 6) replace. Only the current sheet's own
// lines change, not those of the sheets below it.
#include "editor/night_rates.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"

namespace editor {

class yakan : public ui::Form {
public:
    yakan();

    ui::Grid ss;
    ui::MenuBar menuBar;
    ui::MenuItem& FormCancel;  // 閉じる(Q)

    // The grid columns of the code (1, 4, 6) and the price (3, 5, 7) of each rate.
    static int codeColumn(NightRate rate);
    static int priceColumn(NightRate rate);

    // Replaces the codes of the current sheet's lines by those of the rate
    // whose button sits in column `col` (1, 4 or 6); any other column does
    // nothing, and so does a click while no sheet window is current.
    void ReplaceLabourCodes(int col);

protected:
    void Form_Load() override;
};

}  // namespace editor
