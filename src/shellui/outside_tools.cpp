/*
 * Remembers where the outside programs are, asks for them and starts them. The paths live in the
 * shared state(), each with a settings file behind it, and the hand-off paths of the two import
 * tools are derived from the tool paths. So a tool path has to be read or chosen before its
 * hand-off file is written, or the file goes to whatever hand-off path the state holds. Starting a
 * converter works down a list of candidates until one starts.
 */
#include "shellui/outside_tools.h"

#include <string>

#include "platform/ui/dialogs.h"
#include "platform/ui/shell_open.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "platform/vb/settings_file.h"
#include "platform/vb/skip.h"
#include "shell/file_error.h"
#include "shell/file_names.h"
#include "shell/paths.h"
#include "shell/state.h"

namespace shell {

namespace {

// A hand-off path moves to the shared folder of the tool's drive.  A tool
// named with a drive letter keeps that rule; on this host, where there are no
// drives, the shared folder is the program's own one.
std::string movedHandoff(const std::string& toolPath, std::string_view name) {
    if (toolPath.size() >= 2 && toolPath[1] == ':')
        return toolPath.substr(0, 2) + "\\adata\\" + std::string(name);
    return sharedFile(name);
}

void writeOneText(const std::string& path, const std::string& value) {
    vb::SettingsWriter w(path);
    w.writeText(value);
    w.close();
}

void writeHandoff(const std::string& path, int16_t value) {
    vb::SettingsWriter w(path);
    // The lines are told apart by their order alone, so it must stay as it is.
    w.writeText(state().DataFolderPath);
    w.writeText("1");
    w.writeNumber(value);
    w.close();
}

// The three Ask… operations share their steps; `onChosen` stores the choice.
template <class OnChosen>
int askToolPath(const std::string& title, const std::string& filter, const std::string& current,
                OnChosen onChosen) {
    // The try also covers onChosen, so a settings file that cannot be written is reported here as
    // kToolFailed. What onChosen put into the state before the error stays there.
    try {
        ui::FileDialogRequest request;
        request.DialogTitle = title;
        request.Filter = filter;
        request.InitDir = FolderPart(current);
        request.CancelError = true;
        const std::string chosen = ui::showOpen(request);
        onChosen(chosen);
        return kToolChosen;
    } catch (const vb::PlatformError& e) {
        if (e.number() == vb::err::DialogCancelled) return kToolCancelled;
        ui::msgBox(shell::ErrorMessage(e), ui::vbOKOnly, "エラー");
        return kToolFailed;
    }
}

void exploreToolFolder() {
    std::string folder = FolderPart(state().PdfToolPath);
    // Drops one trailing separator, so /opt/tool/ becomes /opt/tool. The size test keeps a lone
    // "/" from becoming an empty path.
    if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    ui::shellExplore(folder);
}

}  // namespace

void ReadPdfToolPaths() {
    State& s = state();
    // Each tool has its own trySkip, so an unreadable converter file does not keep the import tool
    // from being read. A read that throws leaves the path as it was, since the assignment is not
    // reached.
    vb::trySkip([&] { s.PdfConverterPath = vb::SettingsReader(s.PdfConverterIniPath).readText(); });
    vb::trySkip([&] {
        s.PdfToolPath = vb::SettingsReader(s.PdfToolIniPath).readText();
        // Derived in the same step, after the path: when the read fails, the old path and the old
        // hand-off path stay together.
        s.PdfToolHandoffPath = movedHandoff(s.PdfToolPath, files::kPdfToolHandoff);
    });
}

int AskPdfConverterPath() {
    State& s = state();
    return askToolPath("JUSTPDFの場所",
                       "(JSTPDF2DataAssist3.exe)|JSTPDF2DataAssist3.exe|"
                       "(JSTPDF2DataAssist.exe)|JSTPDF2DataAssist.exe|(*.exe)|*.exe|",
                       s.PdfConverterPath, [&](const std::string& chosen) {
                           // Set before the write, so the choice serves this run even when it
                           // cannot be saved.
                           s.PdfConverterPath = chosen;
                           writeOneText(s.PdfConverterIniPath, chosen);
                       });
}

int AskPdfExportPath() {
    State& s = state();
    return askToolPath("VXPDF.exe の場所", "(VXPDF.exe)|VXPDF.exe|(*.exe)|*.exe|", s.PdfToolPath,
                       [&](const std::string& chosen) {
                           s.PdfToolPath = chosen;
                           writeOneText(s.PdfToolIniPath, chosen);
                           s.PdfToolHandoffPath = movedHandoff(chosen, files::kPdfToolHandoff);
                       });
}

int AskSheetToolPath() {
    State& s = state();
    return askToolPath("VXGex.exe の場所", "(VXGex.exe)|VXGex.exe|(*.exe)|*.exe|", s.SheetToolPath,
                       [&](const std::string& chosen) {
                           s.SheetToolPath = chosen;
                           writeOneText(s.SheetToolIniPath, chosen);
                           // The hand-off file follows the tool to its drive, so it is worked out
                           // again for each choice.
                           s.SheetToolHandoffPath = movedHandoff(chosen, "NOWdir.INI");
                       });
}

void WritePdfToolHandoff(int16_t value) { writeHandoff(state().PdfToolHandoffPath, value); }

void WriteSheetToolHandoff(int16_t value) { writeHandoff(state().SheetToolHandoffPath, value); }

void ExploreToolFolder() {
    State& s = state();
    exploreToolFolder();
    for (;;) {
        if (ui::startProgram(s.PdfConverterPath)) return;
        for (int i = 1; i <= 5; ++i) {
            // Each candidate overwrites the path in the state, so the one that starts is tried
            // first next time in this run; the settings file is not written. When all five fail,
            // the fifth is left there and the dialog opens in its folder.
            s.PdfConverterPath = s.PdfConverterCandidates[i];
            if (ui::startProgram(s.PdfConverterPath)) return;
        }
        // A chosen file goes round the loop and is tried as the remembered path; a cancel or a
        // failure ends the command.
        if (AskPdfConverterPath() != kToolChosen) return;
    }
}

void StartPdfConverter() {
    const State& s = state();
    exploreToolFolder();
    // Begins at 2, leaving out the first candidate, and does not change the remembered path.
    for (int i = 2; i <= 5; ++i)
        if (ui::startProgram(s.PdfConverterCandidates[i])) return;
    ui::msgBox("起動できません", ui::vbOKOnly | ui::vbInformation, "JUSTPDF");
}

void ResetPdfConverterSetting() {
    State& s = state();
    if (!vb::fileExists(s.PdfConverterIniPath)) return;
    // A title of its own, as the converter's other box has: its path is no title.
    const int answer = ui::msgBox("JUSTPDFの起動設定を初期化します", ui::vbOKCancel | ui::vbDefaultButton2, "JUSTPDF");
    if (answer != ui::vbOK) return;
    // Looked for again because the file may have gone while the question was open.
    if (!vb::fileExists(s.PdfConverterIniPath)) return;
    vb::kill(s.PdfConverterIniPath);
    // Reached only when the deletion did not throw, so a failed one keeps the path in force.
    s.PdfConverterPath = s.PdfConverterDefaultPath;
}

}  // namespace shell
