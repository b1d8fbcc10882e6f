#pragma once
// Shared state of the print jobs: the running job, the page layout of the
// ruled tables and the running totals of the document being drawn. What the
// openers hand over lives in shell/print_handover.h.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace print {

// Index of the last column of the standard table.
inline constexpr int kLastColumn = 7;

struct State {
    // --- the running job ------------------------------------------------------
    int16_t PrintFirstItemDone = 0;
    int16_t JobConfirmStyle = 52;
    std::string LastSaveFolder;       // folder of the last PDF saved, ending in "/"
    std::string LastSaveFile;         // the file last chosen in the save dialog
    // The print font size of the preview's document, fitted to its paper,
    // while the document is drawn (0: no document; drawing reads
    // PrintFontSize()).
    double DocumentFontSize = 0;
    int16_t PaperNameIndex = 0;

    // --- page layout of the ruled tables ------------------------------------
    std::array<double, 15> PrintColumns{};  // cells, then twips after ScalePrintColumns
    double PrintCharWidth = 0;
    double PrintLineHeight = 0;
    double PrintLeftOffset = 0;
    double PrintTopOffset = 0;
    int16_t PrintRow = 0;
    int16_t PrintPage = 1;

    // --- running totals of the sheet or breakdown being drawn --------------
    double SheetAmountTotal = 0;
    double SheetNijiTotal = 0;
    double SheetOrigTotal = 0;
    double SheetShobunTotal = 0;
    double SheetKanzaiTotal = 0;
    // Per-unit rounding chosen by the absorbing rate line: 0 none, 1 cut to
    // four digits, 1000 round up to 100 or 500.
    int32_t PerUnitRoundMode = 0;
    // The sheet's rounding residual (of the request) has been taken off its
    // absorbing row in this document: current, initial amount.
    bool ResidualPriceTaken = false;
    bool ResidualInitialTaken = false;

    // Starts the running totals of a new sheet or breakdown.
    void clearSheetTotals();
    void reset();
};

State& state();

}  // namespace print
