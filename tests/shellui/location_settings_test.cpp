#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/ui/scripted_dialogs.h"
#include "shell/file_error.h"
#include "shell/location_settings.h"
#include "shell/settings.h"
#include "shell/shell_fixture.h"
#include "shell/state.h"
#include "shellui/location_dialog.h"
#include "shellui/market_pdf.h"

namespace location_settings_test {

using shell::state;

class LocationSettings : public shelltest::ShellFolders {
protected:
    void SetUp() override {
        ShellFolders::SetUp();
        shell::InitDataPaths();
        std::filesystem::create_directories(root.path() / "adata");
        shell::setProgramEndAction([this] { ++ends; });
    }
    void TearDown() override {
        shell::setProgramEndAction(nullptr);
        ShellFolders::TearDown();
    }
    std::string adata() const { return root.path().string() + "/adata/"; }
    int ends = 0;
    ui::ScriptedDialogs dialogs;
};

// pdfdata.ini as the settings file of the explanation document: what the
// read step does for each state of the file.
TEST_F(LocationSettings, TheReadStepKeepsAKnownPathAndAsksOnlyForAnEmptyFileOrAMissingFolder) {
    const std::string fallback = adata() + "市場単価.pdf";
    const std::string chosen = root.path().string() + "/docs/market.pdf";

    // Without the settings file: the default stays, no dialog, no file made.
    EXPECT_TRUE(shell::ReadMarketPdfPath());
    EXPECT_EQ(state().MarketPdfPath, fallback);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_FALSE(exists("adata/pdfdata.ini"));

    // An empty file asks, in the folder of the path known, and stores the
    // choice quoted with CR LF.
    writeText("adata/pdfdata.ini", "");
    dialogs.answerFile(chosen);
    EXPECT_TRUE(shell::ReadMarketPdfPath());
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.last().file.DialogTitle, "市場単価解説pdfを開く");
    EXPECT_EQ(dialogs.last().file.Filter, "(市場単価.pdf)|市場単価.pdf|(*.pdf)|*.pdf|");
    EXPECT_EQ(dialogs.last().file.InitDir, adata());
    EXPECT_EQ(state().MarketPdfPath, chosen);
    EXPECT_EQ(readText("adata/pdfdata.ini"), "\"" + chosen + "\"\r\n");

    // An unquoted path ends at its first comma.
    writeText("adata/pdfdata.ini", "/srv/a,b.pdf\r\n");
    EXPECT_TRUE(shell::ReadMarketPdfPath());
    EXPECT_EQ(state().MarketPdfPath, "/srv/a");

    // Without the shared folder the dialog comes, and the folder is made
    // before the file is written.
    std::filesystem::remove_all(root.path() / "adata");
    dialogs.answerFile(chosen);
    EXPECT_TRUE(shell::ReadMarketPdfPath());
    EXPECT_EQ(readText("adata/pdfdata.ini"), "\"" + chosen + "\"\r\n");

    // A cancelled dialog changes nothing.
    writeText("adata/pdfdata.ini", "");
    state().MarketPdfPath = fallback;
    dialogs.cancel();
    EXPECT_FALSE(shell::ReadMarketPdfPath());
    EXPECT_EQ(state().MarketPdfPath, fallback);
    EXPECT_EQ(readText("adata/pdfdata.ini"), "");
    EXPECT_EQ(ends, 0);
}

// Missing settings file and no path known yet: the dialog is the only source.
TEST_F(LocationSettings, AMissingFileWithoutAKnownPathAsks) {
    state().MarketPdfPath.clear();
    dialogs.answerFile("/srv/m.pdf");
    EXPECT_TRUE(shell::ReadMarketPdfPath());
    EXPECT_EQ(state().MarketPdfPath, "/srv/m.pdf");
    EXPECT_EQ(readText("adata/pdfdata.ini"), "\"/srv/m.pdf\"\r\n");
}

// A settings file that cannot be written: the choice is in force all the
// same and the failure is shown once.
TEST_F(LocationSettings, AFailedWriteIsShownAndTheChoiceStaysInForce) {
    root.writeText("blocker", "a file where the folder should be");
    state().MarketPdfIniPath = root.path().string() + "/blocker/pdfdata.ini";
    dialogs.answerFile("/srv/m.pdf").answer(ui::vbOK);
    EXPECT_TRUE(shell::ReadMarketPdfPath());
    EXPECT_EQ(state().MarketPdfPath, "/srv/m.pdf");
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[1].kind, ui::DialogKind::MsgBox);
    EXPECT_EQ(dialogs.calls()[1].title.rfind("エラー", 0), 0u);
    EXPECT_EQ(dialogs.calls()[1].buttons, ui::vbOKOnly);
    EXPECT_EQ(ends, 0);
}

// Any other read error shows the error's own text titled エラー and its
// number, then ends the program.
TEST_F(LocationSettings, AnUnexpectedReadErrorEndsTheProgram) {
    std::filesystem::create_directories(root.path() / "adata" / "pdfdata.ini");
    dialogs.answer(ui::vbOK);
    EXPECT_THROW(shell::ReadMarketPdfPath(), shell::ProgramEnded);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.last().kind, ui::DialogKind::MsgBox);
    EXPECT_EQ(dialogs.last().title.rfind("エラー", 0), 0u);
    EXPECT_NE(dialogs.last().title, "エラー");
    EXPECT_EQ(ends, 1);
}

}  // namespace
