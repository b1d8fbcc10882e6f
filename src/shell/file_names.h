#pragma once
// Names of the files and folders of the shell, each written once with its
// stored spelling.  Opening an existing file matches its name without regard
// to case (platform/vb paths), so the spelling here is what new files get.
#include <string_view>

namespace shell::files {

// Folders under the root (the folder above the program folder).
inline constexpr std::string_view kSharedFolder = "adata";   // shared folder
inline constexpr std::string_view kToolFolder = "zuvader";   // updater and help file
inline constexpr std::string_view kEdition = "2019b6";       // default data area name

// Program folder.
inline constexpr std::string_view kCurrentArea = "d2019b6.ini";
inline constexpr std::string_view kPassword = "PASS.ini";
inline constexpr std::string_view kFontName = "defont.ini";
inline constexpr std::string_view kFontSize = "defonts.ini";
inline constexpr std::string_view kFontStyle = "defontb.ini";
inline constexpr std::string_view kLineSettings = "lineW32.ini";
inline constexpr std::string_view kSubtotalStyle = "lineW33.ini";
inline constexpr std::string_view kRowMove = "GyoIdo.ini";
inline constexpr std::string_view kBackupTarget = "Backup.ini";  // last backup target
inline constexpr std::string_view kCurrentDistrict = "NOWKUBU3.INI";
inline constexpr std::string_view kUnitNames = "tani.MAS";

// Data area.
inline constexpr std::string_view kNextBasicCode = "n_code0.ini";
inline constexpr std::string_view kDataVersion = "ver.mas";
// Locked by the program that has the area open (who it is written inside).
inline constexpr std::string_view kAreaLock = "VARNEL.LCK";

// Shared folder.
inline constexpr std::string_view kEraSetting = "NENGO.INI";
inline constexpr std::string_view kSearchWords = "moji.mas";
inline constexpr std::string_view kDicDbIni = "DicDb.ini";
inline constexpr std::string_view kDicDb = "DicDb.mdb";
inline constexpr std::string_view kPriceDbIni = "dbdata2019.ini";
inline constexpr std::string_view kRentalDbIni = "Mdbdata.ini";
inline constexpr std::string_view kPriceDb = "db201910.mdb";
inline constexpr std::string_view kRentalDb = "Mdb31.mdb";
inline constexpr std::string_view kMarketPdfIni = "pdfdata.ini";
inline constexpr std::string_view kMarketPdf = "市場単価.pdf";
inline constexpr std::string_view kPackDb = "h31packA.mdb";
inline constexpr std::string_view kPackListPdf = "sp3104.pdf";
inline constexpr std::string_view kPackGuidePdf = "270615.pdf";
inline constexpr std::string_view kPdfConverterIni = "JUSTPDF.ini";
inline constexpr std::string_view kPdfToolHandoff = "NOWDATA.INI";
inline constexpr std::string_view kPdfTool = "vxpdf.exe";
inline constexpr std::string_view kPdfToolIni = "ZFPDF.INI";
inline constexpr std::string_view kKsdxTemp = "KSDXdmy.KSDX";
inline constexpr std::string_view kKsdxTarget = "KSDXdmy.INI";
inline constexpr std::string_view kKsdxConverter = "KSDX.EXE";
inline constexpr std::string_view kKsdxPdf = "280711.pdf";
inline constexpr std::string_view kSheetToolHandoff = "nowDIR.INI";
inline constexpr std::string_view kSheetTool = "vxGex.exe";
inline constexpr std::string_view kSheetToolIni = "XLSdir.INI";

// Tool folder.
inline constexpr std::string_view kUpdater = "vxzip.exe";
inline constexpr std::string_view kHelpFile = "vxhelp.chm";

}  // namespace shell::files
