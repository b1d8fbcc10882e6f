#pragma once
// The two print-settings panels of the breakdown window as data: the line
// layout of every print job (lineW32.ini) and the print options of the
// breakdown printout (PRNCODE.ini, kosei.ini, KEISAN.ini, nukip.ini, NIJI.ini).
#include <cstdint>

namespace editor {

// What the line-layout panel holds.
struct LineLayoutPanel {
    double frameWidth = 0;   // imCHOSEI, 0..9
    double startOffset = 0;  // imCHOSEI2, -9..9
    double widthAdjust = 0;  // imCHOSEI3, -5..5
    int shadeIndex = -1;     // Combo1: 0 none, 1..16 colours; -1 nothing selected
    int patternIndex = -1;   // Combo2: 0 交差, 1 塗り潰し
    int linesIndex = 0;      // Combo3: 0 "３行", 1 "２行"
    bool squareCorners = false;  // Option1(1) "角"
    bool daikaTitle = false;     // Option2(1) "代価表"
};

// The panel as the shared settings fill it when it opens.
LineLayoutPanel LineLayoutFromSettings();

// Checks the three numbers (a message box names the first one out of range
// and nothing is stored: false), then sets the shared settings, writes the
// nine lines of lineW32.ini (a write failure is ignored; the ninth line keeps
// the value read at start-up) and sets the rows per page.
bool StoreLineLayout(const LineLayoutPanel& panel);

// What the print-option panel holds.
struct PrintOptionsPanel {
    bool printCodes = true;      // Check1 "コード印字"
    bool printRatios = true;     // Check2 "構成比印字"
    bool printCalcBasis = true;  // Check3 "計算基礎印字"
    bool omitPrices = false;     // Check4 "単価抜き"
    // Option3: 0 二次製品印字, 1 処分費印字, 2 印字なし, 3 管材費印字; -1 none chosen.
    int extraOption = 0;
};

PrintOptionsPanel PrintOptionsFromSettings();
// Sets the five print options and writes each to its file.
void StorePrintOptions(const PrintOptionsPanel& panel);

}  // namespace editor
