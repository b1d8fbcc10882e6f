/*
 * Moves small settings files into the shared state and back, and composes the fixed paths other
 * code takes from that state. Readers wrap their file access in vb::trySkip, so a failure turns
 * into a default or leaves the held value; the writers have no such wrapper. InitDataPaths also
 * touches the disk: after the paths it reads the era setting and fills the unit-name file if that
 * holds too little.
 */
#include "shell/settings.h"

#include <cstdlib>
#include <string>

#include "platform/vb/settings_file.h"
#include "platform/vb/skip.h"
#include "shell/era.h"
#include "shell/file_names.h"
#include "shell/paths.h"
#include "shell/state.h"

namespace shell {

// "　" is the full-width blank; "ｍ3 " ends with a half-width one.
const std::array<std::string_view, 35> kDefaultUnits = {
    "ｍ　", "㎡　", "ｍ3 ", "式", "箇所", "個", "枚", "本", "基",
    "組", "㍑　", "人　", "台　", "㌧　", "基　", "本　", "個　", "組　",
    "面　", "式　", "灯　", "車　", "脚　", "日　", "ｈ　", "袋　", "束　",
    "丁　", "箇所", "kw月", "kwh ", "kvA ", "g/所", "台日", "供日",
};

namespace {

// Counts the values of tani.MAS the way the refresh always has: a file that
// cannot be opened or read counts as one value.
int countUnitValues(const std::string& path) {
    // An opened but empty file also gives 1, because the failed first read is counted before the
    // loop stops. A file of three readable values gives 3.
    int count = 0;
    bool opened = vb::trySkip([&] {
        vb::SettingsReader r(path);
        bool more = true;
        do {
            // A text read fails only at the end; stop there rather than
            // count on it having moved on.
            more = vb::trySkip([&] { r.readText(); });
            ++count;
        } while (more && !r.atEnd());
    });
    // A failure to open discards the count, so a missing file looks to refreshUnitNames like one
    // with a single value.
    return opened ? count : 1;
}

void refreshUnitNames() {
    const std::string path = programFile(files::kUnitNames);
    // A list of two or more values belongs to the user and is left alone. Missing, empty and
    // one-value files all count as 1 and get the 35 defaults.
    if (countUnitValues(path) > 1) return;
    // A failed write is passed over, so that InitDataPaths still completes when the program folder
    // cannot be written.
    vb::trySkip([&] {
        vb::SettingsWriter w(path);
        for (std::string_view unit : kDefaultUnits) w.writeText(unit);
        w.close();
    });
}

}  // namespace

void InitDataPaths() {
    State& s = state();
    s.DicDbIniPath = sharedFile(files::kDicDbIni);
    s.DicDbPath = sharedFile(files::kDicDb);
    s.PriceDbIniPath = sharedFile(files::kPriceDbIni);
    s.RentalDbIniPath = sharedFile(files::kRentalDbIni);
    s.PriceDbPath = sharedFile(files::kPriceDb);
    s.RentalDbPath = sharedFile(files::kRentalDb);
    s.MarketPdfIniPath = sharedFile(files::kMarketPdfIni);
    s.MarketPdfPath = sharedFile(files::kMarketPdf);
    s.PackDbPath = sharedFile(files::kPackDb);
    s.PackListPdfPath = sharedFile(files::kPackListPdf);
    s.PackGuidePdfPath = sharedFile(files::kPackGuidePdf);
    s.PdfConverterIniPath = sharedFile(files::kPdfConverterIni);
    s.PdfToolHandoffPath = sharedFile(files::kPdfToolHandoff);
    s.PdfToolPath = sharedFile(files::kPdfTool);
    s.PdfToolIniPath = sharedFile(files::kPdfToolIni);
    // Unlike the shared-folder paths around it, this one lies in the tool folder under the root.
    s.UpdaterPath = rootFolder() + std::string(files::kToolFolder) + "/" + std::string(files::kUpdater);
    s.KsdxTempFile = sharedFile(files::kKsdxTemp);
    s.KsdxTargetFile = sharedFile(files::kKsdxTarget);
    s.KsdxConverterPath = sharedFile(files::kKsdxConverter);
    s.KsdxPdfPath = sharedFile(files::kKsdxPdf);
    // When the variable is not set, the state keeps the value it had; assigning a null pointer to
    // the string would be undefined.
    if (const char* replacement = std::getenv("VARNEL_KSDX_CONVERTER")) s.KsdxConverterReplacement = replacement;
    s.SheetToolHandoffPath = sharedFile(files::kSheetToolHandoff);
    s.SheetToolPath = sharedFile(files::kSheetTool);
    s.SheetToolIniPath = sharedFile(files::kSheetToolIni);

    // The outside converter is a program of the Windows host; its places are
    // kept as that host names them.
    const std::string drive = GetWindowsDir().substr(0, 2);
    // drive is the first two characters of the Windows folder: "C:\WINDOWS" gives "C:". The
    // backslashes stay because these paths are not turned into host form.
    s.PdfConverterDefaultPath =
        drive + "\\Program Files\\JustSystems\\JustPdf3\\DataConv\\JSTPDF2DATAAssist3.exe";
    s.PdfConverterPath = s.PdfConverterDefaultPath;
    // The candidates start at index 1 and leave out the plain form of the default path, which is
    // already held in PdfConverterPath. Odd indexes name the x86 program folder, even ones the
    // plain one.
    s.PdfConverterCandidates[1] =
        drive + "\\Program Files (x86)\\JustSystems\\JustPdf3\\DataConv\\JSTPDF2DATAAssist3.exe";
    s.PdfConverterCandidates[2] =
        drive + "\\Program Files\\CrossLanguage\\JSTPDF2DataV2\\JSTPDF2DataAssist.exe";
    s.PdfConverterCandidates[3] =
        drive + "\\Program Files (x86)\\CrossLanguage\\JSTPDF2DataV2\\JSTPDF2DataAssist.exe";
    s.PdfConverterCandidates[4] =
        drive + "\\Program Files\\CrossLanguage\\JSTPDF2Data\\JSTPDF2DataAssist.exe";
    s.PdfConverterCandidates[5] =
        drive + "\\Program Files (x86)\\CrossLanguage\\JSTPDF2Data\\JSTPDF2DataAssist.exe";

    ReadEraSetting();
    refreshUnitNames();
}

void ReadLineSettings() {
    State& s = state();
    bool failed = false;
    {
        // The order here is the order of the values in the file, not that of the fields in State.
        // Moving an entry would load values into the wrong settings.
        int16_t* targets[] = {&s.PrintFrameWidth,   &s.PrintStartOffset,  &s.PrintWidthAdjust,
                              &s.PrintShadeColor,   &s.PrintShadePattern, &s.PrintLinesPerRow,
                              &s.PrintFrameCorners, &s.MeiSheetTitleDaika, &s.PrintSpareSetting};
        // Each value is read on its own: a failing one is skipped and the
        // next is still read, as the file has always been read.
        if (!vb::trySkip([&] {
                // The outer trySkip covers a file that cannot be opened, the inner one a single
                // bad value; both lead to the same fallback below.
                vb::SettingsReader r(programFile(files::kLineSettings));
                for (int16_t* t : targets) {
                    if (!vb::trySkip([&] { *t = r.readInteger(); })) failed = true;
                }
            }))
            failed = true;
    }
    // One failing value resets eight of the nine settings, including those that were read well.
    // PrintLinesPerRow is left out and keeps what it has, which the zero check below then
    // completes.
    if (failed) {
        s.PrintFrameCorners = 0;
        s.MeiSheetTitleDaika = 0;
        s.PrintFrameWidth = 0;
        s.PrintStartOffset = 0;
        s.PrintWidthAdjust = 0;
        s.PrintShadeColor = 0;
        s.PrintSpareSetting = 0;
        // The shade pattern is the one setting here whose fallback is not 0.
        s.PrintShadePattern = 1;
    }
    // Must come before the row count, which is derived from it. A 0 becomes 3 and gives 9 rows; 2
    // gives 14; any other value, such as 5, is kept and gives 9.
    if (s.PrintLinesPerRow == 0) s.PrintLinesPerRow = 3;
    s.PrintRowsPerPage = s.PrintLinesPerRow == 2 ? 14 : 9;

    // A separate file with its own fallback: a failure here leaves the line layout above as it is.
    if (!vb::trySkip([&] {
            vb::SettingsReader r(programFile(files::kSubtotalStyle));
            s.SubtotalPrintStyle = r.readInteger();
        }))
        s.SubtotalPrintStyle = 0;
}

void ReadRowMoveSetting() {
    State& s = state();
    // A failed read replaces a value already held with 0, unlike LoadTankaCodeCounter, which keeps
    // it.
    if (!vb::trySkip([&] {
            vb::SettingsReader r(programFile(files::kRowMove));
            s.RowMoveSetting = r.readInteger();
        }))
        s.RowMoveSetting = 0;
}

void WriteRowMoveSetting() {
    vb::SettingsWriter w(programFile(files::kRowMove));
    w.writeNumber(state().RowMoveSetting);
    w.close();
}

void SaveCurrentDistrict() {
    vb::SettingsWriter w(programFile(files::kCurrentDistrict));
    // Writes the value the state holds at this moment, so CurrentDistrict must be set before the
    // call.
    w.writeNumber(state().CurrentDistrict);
    w.close();
}

void LoadTankaCodeCounter() {
    State& s = state();
    bool ok = vb::trySkip([&] {
        vb::SettingsReader r(dataFile(files::kNextBasicCode));
        s.NextBasicCode = r.readLong();
    });
    // A code already held survives a failed read: 7012 stays 7012, while 0 becomes 7000. A 0 that
    // was read successfully stays 0.
    if (!ok && s.NextBasicCode == 0) s.NextBasicCode = 7000;
}

}  // namespace shell
