/*
 * Drives the shell commands that find, start, remember and reset external PDF programs, with no
 * real program ever started. A test puts a fake desktop and scripted dialog answers in place, runs
 * one command, then compares the start attempts, the dialogs, the shared state and the small INI
 * files under adata. The commands read and change the one state object, so blocks within a test
 * build on what the earlier block left there. The fakes live in inner scopes so that each block
 * starts with empty records.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/shell_open.h"
#include "shell/product_caption.h"
#include "shellui/outside_tools.h"
#include "shell/settings.h"
#include "shell/state.h"
#include "shell/shell_fixture.h"

namespace outside_tools_test {

using OutsideTools = shelltest::ShellFolders;
using shell::state;

// A desktop on which only the listed programs start.
class Desktop : public ui::Desktop {
public:
    // Takes over as the current desktop for its own lifetime and hands the previous one back on
    // destruction, so nested instances must end in reverse order.
    explicit Desktop(std::set<std::string> installed) : installed_(std::move(installed)) {
        previous_ = ui::installDesktop(this);
    }
    ~Desktop() override { ui::installDesktop(previous_); }
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    bool startDetached(const std::string& program, const std::vector<std::string>&) override {
        // Recorded before the answer is known, so failed attempts appear too and the order of the
        // search can be checked.
        tried.push_back(program);
        return installed_.count(program) > 0;
    }
    std::vector<std::string> opened, tried;

private:
    std::set<std::string> installed_;
    ui::Desktop* previous_;
};

class OutsideToolsPaths : public OutsideTools {
protected:
    // The base set-up comes first because the later steps rely on it. The adata folder must exist
    // before a test writes an INI file into it.
    void SetUp() override {
        OutsideTools::SetUp();
        shell::InitDataPaths();
        std::filesystem::create_directories(root.path() / "adata");
    }
};

TEST_F(OutsideToolsPaths, ExploreTriesTheRememberedPlaceThenTheKnownOnesThenAsks) {
    const auto& s = state();
    const std::string remembered = "C:\\gone\\JSTPDF2DATAAssist3.exe";
    state().PdfConverterPath = remembered;
    {
        // Installed in the second older place: found at the fourth try and kept.
        Desktop desktop({s.PdfConverterCandidates[3]});
        ui::ScriptedDialogs dialogs;
        shell::ExploreToolFolder();
        const std::vector<std::string> want = {remembered, s.PdfConverterCandidates[1],
                                               s.PdfConverterCandidates[2], s.PdfConverterCandidates[3]};
        EXPECT_EQ(desktop.tried, want);
        EXPECT_EQ(s.PdfConverterPath, s.PdfConverterCandidates[3]);
        EXPECT_EQ(desktop.opened.size(), 1u);  // the tool folder was shown
        EXPECT_TRUE(dialogs.calls().empty());
    }
    {
        // Nowhere: asks for the place; cancelling ends the command quietly.
        Desktop desktop({});
        ui::ScriptedDialogs dialogs;
        dialogs.cancel();
        shell::ExploreToolFolder();
        EXPECT_EQ(desktop.tried.size(), 6u);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].kind, ui::DialogKind::OpenFile);
        EXPECT_EQ(dialogs.calls()[0].file.DialogTitle, "JUSTPDFの場所");
        EXPECT_FALSE(exists("adata/JUSTPDF.ini"));
    }
}

TEST_F(OutsideToolsPaths, AChosenConverterIsRememberedAndStarted) {
    const std::string chosen = root.file("tools/conv.exe");
    writeText("tools/conv.exe", "");
    // Only the chosen file can start, so the search fails everywhere else and reaches the dialog.
    // The chosen path is therefore the last attempt, not the first.
    Desktop desktop({chosen});
    ui::ScriptedDialogs dialogs;
    dialogs.answerFile(chosen);
    shell::ExploreToolFolder();
    EXPECT_EQ(desktop.tried.back(), chosen);
    EXPECT_EQ(state().PdfConverterPath, chosen);
    EXPECT_EQ(readText("adata/JUSTPDF.ini"), "\"" + chosen + "\"\r\n");
}

// Unlike the explore command, this one never asks for a file: four failed starts, beginning at
// candidate 2, end in a message.
TEST_F(OutsideToolsPaths, OlderConverterMessageWhenNoneStarts) {
    Desktop desktop({});
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    shell::StartPdfConverter();
    EXPECT_EQ(desktop.tried.size(), 4u);
    EXPECT_EQ(desktop.tried.front(), state().PdfConverterCandidates[2]);
    ASSERT_EQ(dialogs.messages(), std::vector<std::string>{"起動できません"});
    EXPECT_EQ(dialogs.last().title, "JUSTPDF");
    EXPECT_EQ(dialogs.last().icon, ui::vbInformation);
}

TEST_F(OutsideToolsPaths, ReadingToolPaths) {
    // Unreadable files leave the initial values.
    const std::string initialTool = state().PdfToolPath;
    const std::string initialHandoff = state().PdfToolHandoffPath;
    shell::ReadPdfToolPaths();
    EXPECT_EQ(state().PdfToolPath, initialTool);
    EXPECT_EQ(state().PdfToolHandoffPath, initialHandoff);
    EXPECT_EQ(state().PdfConverterPath, state().PdfConverterDefaultPath);

    writeText("adata/JUSTPDF.ini", "\"D:\\conv\\a.exe\"\r\n");
    writeText("adata/ZFPDF.INI", "\"D:\\tools\\vxpdf.exe\"\r\n");
    shell::ReadPdfToolPaths();
    EXPECT_EQ(state().PdfConverterPath, "D:\\conv\\a.exe");
    EXPECT_EQ(state().PdfToolPath, "D:\\tools\\vxpdf.exe");
    // The handoff path is in neither INI file; it follows from the tool's path: D:\tools\vxpdf.exe
    // gives D:\adata\NOWDATA.INI.
    EXPECT_EQ(state().PdfToolHandoffPath, "D:\\adata\\NOWDATA.INI");
}

TEST_F(OutsideToolsPaths, HandoffFiles) {
    shell::WritePdfToolHandoff(12);
    // Three lines ending in CR LF: the data folder and the 1 in quotes, the number passed in
    // without them.
    EXPECT_EQ(readText("adata/NOWDATA.INI"), "\"" + state().DataFolderPath + "\"\r\n\"1\"\r\n12\r\n");
    shell::WriteSheetToolHandoff(3);
    EXPECT_EQ(readText("adata/nowDIR.INI"), "\"" + state().DataFolderPath + "\"\r\n\"1\"\r\n3\r\n");
}

TEST_F(OutsideToolsPaths, ResetAsksOnlyWhenASettingIsStored) {
    {
        ui::ScriptedDialogs dialogs;
        shell::ResetPdfConverterSetting();
        EXPECT_TRUE(dialogs.calls().empty());
    }
    writeText("adata/JUSTPDF.ini", "\"D:\\conv\\a.exe\"\r\n");
    // Set away from the default so that the final block can see the reset restore it.
    state().PdfConverterPath = "D:\\conv\\a.exe";
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbCancel);
        const std::string savedTitle = ui::appTitle();
        // With the program's name as the application title, a dialog that merely fell back to that
        // title would fail the check below. The title is global, so it is put back afterwards.
        ui::setAppTitle(shell::kProductName);
        shell::ResetPdfConverterSetting();
        ui::setAppTitle(savedTitle);
        EXPECT_TRUE(exists("adata/JUSTPDF.ini"));
        EXPECT_EQ(dialogs.last().prompt, "JUSTPDFの起動設定を初期化します");
        // A title of its own, neither the program's name nor the converter's path.
        EXPECT_EQ(dialogs.last().title, "JUSTPDF");
        EXPECT_EQ(dialogs.last().defaultButton, ui::vbDefaultButton2);
    }
    {
        // Relies on the cancelled reset above having kept the file; accepting now deletes it and
        // restores the default path.
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        shell::ResetPdfConverterSetting();
        EXPECT_FALSE(exists("adata/JUSTPDF.ini"));
        EXPECT_EQ(state().PdfConverterPath, state().PdfConverterDefaultPath);
    }
}

}  // namespace
