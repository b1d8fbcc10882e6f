/*
 * Moves print settings between the shared program and job state and the two panels that edit them.
 * Opening a panel fills a plain struct from that state, and storing it writes the state first and
 * the settings files after, so the running program already prints with the new values. List
 * positions and check boxes are translated both ways here, since the stored numbers differ from
 * the panel's: several stored flags mean "off" where the box means "on".
 */
#include "editor/print_settings.h"

#include <string>

#include "job/job_settings.h"
#include "job/state.h"
#include "platform/vb/interaction.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/settings_file.h"
#include "platform/vb/skip.h"
#include "shell/file_names.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "shell/value_range.h"
#include "store/uchi_store.h"

namespace editor {

namespace {

// Option3 button → stored ExtraAmountKind, and back.
constexpr int16_t kExtraKindOfOption[4] = {0, 2, 1, 3};

// The upper and lower limits go into both the test and the message, so the range the user reads is
// the one checked.
bool inRange(double v, double lo, double hi, const char* title) {
    const shell::ValueRange r{lo, hi};
    if (r.contains(v)) return true;
    vb::MsgBox(shell::RangeMessage(r), vb::vbOKOnly, std::string(title));
    return false;
}

}  // namespace

LineLayoutPanel LineLayoutFromSettings() {
    const auto& s = shell::state();
    LineLayoutPanel p;
    p.frameWidth = s.PrintFrameWidth;
    p.startOffset = s.PrintStartOffset;
    p.widthAdjust = s.PrintWidthAdjust;
    p.shadeIndex = s.PrintShadeColor;
    p.patternIndex = s.PrintShadePattern;
    // Only the stored value 2 selects the second entry; any other value shows as three lines per
    // row.
    p.linesIndex = s.PrintLinesPerRow == 2 ? 1 : 0;
    p.squareCorners = s.PrintFrameCorners != 0;
    p.daikaTitle = s.MeiSheetTitleDaika != 0;
    return p;
}

bool StoreLineLayout(const LineLayoutPanel& p) {
    // All three checks come before the first assignment, so a refusal leaves the shared settings
    // untouched, and the CInt calls below get only small numbers.
    if (!inRange(p.frameWidth, 0, 9, "罫線の太さ")) return false;
    if (!inRange(p.startOffset, -9, 9, "印字開始位置")) return false;
    if (!inRange(p.widthAdjust, -5, 5, "印字範囲")) return false;

    auto& s = shell::state();
    s.PrintFrameWidth = vb::CInt(p.frameWidth);  // cut: a print setting typed in a box, a whole number
    s.PrintStartOffset = vb::CInt(p.startOffset);  // cut: a print setting typed in a box, a whole number
    s.PrintWidthAdjust = vb::CInt(p.widthAdjust);  // cut: a print setting typed in a box, a whole number
    // An empty selection (-1) is stored as shade 1 here and as pattern 0 below, so no negative
    // index reaches the file.
    s.PrintShadeColor = static_cast<int16_t>(p.shadeIndex < 0 ? 1 : p.shadeIndex);
    s.PrintShadePattern = static_cast<int16_t>(p.patternIndex < 0 ? 0 : p.patternIndex);
    s.PrintLinesPerRow = p.linesIndex == 1 ? 2 : 3;
    s.PrintFrameCorners = p.squareCorners ? 1 : 0;
    s.MeiSheetTitleDaika = p.daikaTitle ? 1 : 0;
    // The values are already in the shared state, so a failed write loses them only for the next
    // start.
    vb::trySkip([&] {
        vb::SettingsWriter w(shell::programFile(shell::files::kLineSettings));
        for (int16_t v : {s.PrintFrameWidth, s.PrintStartOffset, s.PrintWidthAdjust, s.PrintShadeColor,
                          s.PrintShadePattern, s.PrintLinesPerRow, s.PrintFrameCorners, s.MeiSheetTitleDaika,
                          s.PrintSpareSetting})
            w.writeNumber(v);
        w.close();
    });
    // Derived from the lines per row and not written to the file: 2 lines give 14 rows (28 lines),
    // 3 give 9 rows (27 lines).
    s.PrintRowsPerPage = s.PrintLinesPerRow == 2 ? 14 : 9;
    return true;
}

PrintOptionsPanel PrintOptionsFromSettings() {
    const auto& j = job::state();
    PrintOptionsPanel p;
    p.printCodes = j.CodePrintOff == 0;
    p.printRatios = j.KoseiPrintOff == 0;
    p.printCalcBasis = store::ReadCalcBasisFlag() == 0;
    p.omitPrices = j.PriceOmitPrint != 0;
    // Stays -1 when the stored kind matches no entry of the table, so no option button is claimed.
    p.extraOption = -1;
    for (int i = 0; i < 4; ++i)
        if (kExtraKindOfOption[i] == j.ExtraAmountKind) p.extraOption = i;
    return p;
}

void StorePrintOptions(const PrintOptionsPanel& p) {
    auto& j = job::state();
    j.CodePrintOff = p.printCodes ? 0 : 1;
    job::WritePrnCodeSetting(j.CodePrintOff);
    j.KoseiPrintOff = p.printRatios ? 0 : 1;
    job::WriteKoseiSetting(j.KoseiPrintOff);
    store::WriteCalcBasisFlag(p.printCalcBasis ? 0 : 1);
    j.PriceOmitPrint = p.omitPrices ? 1 : 0;
    job::WriteNukipSetting(j.PriceOmitPrint);
    // With no option chosen the kind in the job state is kept, and the next line writes that same
    // kind back. Option 1 stores kind 2, and option 2 stores kind 1.
    if (p.extraOption >= 0 && p.extraOption < 4) j.ExtraAmountKind = kExtraKindOfOption[p.extraOption];
    job::WriteNijiSetting(j.ExtraAmountKind);
}

}  // namespace editor
