#pragma once
// The print settings of the start-up as the print tests and the print
// benchmark use them: Mincho at 11 points, three lines and nine rows per
// table page, a solid band, job prices, district 1.
#include "shell/state.h"

namespace printtest {

inline void usePrintSettings() {
    auto& sh = shell::state();
    sh.CurrentDistrict = 1;
    sh.PrintFontName = "ＭＳ 明朝";
    sh.PrintFontSize = 11;
    sh.PrintLinesPerRow = 3;
    sh.PrintRowsPerPage = 9;
    sh.PrintShadeColor = 16;
    sh.PrintShadePattern = 1;
    sh.ScreenFactor = 0.85f;
    sh.PaperNames = {"その他", "Ａ４", "Ｂ５", "Ｂ４"};
    sh.OrientationNames = {"縦", "横"};
    sh.UseTankaB = 1;
}

}  // namespace printtest
