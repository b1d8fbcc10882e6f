#pragma once
// Shared state of the shell: the program-wide values that start-up fills and
// every other part of the program reads (paths, settings, print line layout,
// era display, the part of the program the user is in).
// docs/shell.md names the writer of each.
//
// Paths use the host separator "/" where the stored Windows paths have "\":
// DataFolderPath and the root always end in "/", the program folder never does.
#include <array>
#include <cstdint>
#include <string>

#include "platform/vb/single.h"

namespace shell {

struct State {
    // --- folders -------------------------------------------------------------
    std::string DataFolderPath;   // current data area, always ending in "/"
    std::string EditionFolder;    // "/2019b6": default data area, relative to the program folder
    std::string CurrentAreaFile;  // "/d2019b6.ini", relative to the program folder
    std::string HelpFilePath;
    // The folders last picked with the 参照 of the job copy's target and
    // source areas (with their closing "/"); kept until the program ends.
    std::string CopyTargetBrowseFolder, CopySourceBrowseFolder;
    float ScreenFactor = 0;
    // Windows directory as GetWindowsDir reports it (its first two characters
    // give the drive of the converter paths).  Configurable; a Windows default.
    std::string WindowsDir = "C:\\WINDOWS";

    // --- path globals built by InitDataPaths (root & the fixed file name) ----
    std::string DicDbIniPath, DicDbPath;
    std::string PriceDbIniPath, RentalDbIniPath, PriceDbPath, RentalDbPath;
    std::string MarketPdfIniPath, MarketPdfPath;
    std::string PackDbPath, PackListPdfPath, PackGuidePdfPath;
    std::string PdfConverterIniPath, PdfToolHandoffPath, PdfToolPath, PdfToolIniPath;
    std::string UpdaterPath;
    std::string KsdxTempFile, KsdxTargetFile, KsdxConverterPath, KsdxPdfPath;
    // A program started in place of the work-type converter where that
    // cannot run (VARNEL_KSDX_CONVERTER at start-up); empty: none.
    std::string KsdxConverterReplacement;
    std::string SheetToolHandoffPath, SheetToolPath, SheetToolIniPath;
    // Converter paths: Windows drive & the program's usual path (they name
    // a program of the Windows host; kept as stored, with "\").
    std::string PdfConverterDefaultPath, PdfConverterPath;
    std::array<std::string, 6> PdfConverterCandidates;  // 1..5 used, [0] unused

    // --- print line layout (lineW32.ini, lineW33.ini) ------------------------
    int16_t PrintFrameWidth = 0;
    int16_t PrintStartOffset = 0;
    int16_t PrintWidthAdjust = 0;
    int16_t PrintShadeColor = 0;
    int16_t PrintShadePattern = 0;
    int16_t PrintLinesPerRow = 0;
    int16_t PrintFrameCorners = 0;
    int16_t MeiSheetTitleDaika = 0;
    int16_t PrintSpareSetting = 0;
    int16_t PrintRowsPerPage = 0;
    int16_t SubtotalPrintStyle = 0;

    // --- print font and list texts (start-up) --------------------------------
    std::string PrintFontName;
    int16_t PrintFontBold = 0;
    int16_t PrintFontItalic = 0;
    double PrintFontSize = 0;
    std::array<std::string, 4> PaperNames;
    std::array<std::string, 2> OrientationNames;
    std::array<std::string, 2> YesNoNames;

    // --- one-value settings --------------------------------------------------
    int16_t RowMoveSetting = 0;    // GyoIdo.ini
    int16_t CurrentDistrict = 0;   // NOWKUBU3.INI, 1..28
    int32_t NextBasicCode = 0;     // n_code0.ini of the data area
    int32_t NextTempCode = 0;      // next temporary code of the open job (its .COD file)
    int16_t KintoSetting = 0;      // even spacing of printed texts (1kinto.ini)

    // --- rounding ------------------------------------------------------------
    // 1: the general administrative cost to the thousand yen; 0 (or any
    // other value): to the yen, the part of the work price its rounding cuts
    // off taken off it.
    int16_t MarumeSetting = 0;

    // --- era display and work-week factors -----------------------------------
    std::string DateMode;          // "1" Gregorian, anything else era display
    std::string EraName;
    std::array<std::string, 4> WorkWeekLabels;
    // [option 0..3][column 1..4]; column 0 unused.
    std::array<std::array<vb::Single, 5>, 4> WorkWeekFactors{};
    int16_t WorkWeekMaxIndex = 0;

    // --- where the user is ------------------------------------------------------
    int16_t WorkArea = 0;             // the part of the program in use: 0 master maintenance, 1 estimate, 2 indirect costs
    int16_t DisplayOrderOff = 0;      // 0 on, -1 off

    // Back to the values of a program that has not started yet (for tests).
    void reset();
};

State& state();

}  // namespace shell
