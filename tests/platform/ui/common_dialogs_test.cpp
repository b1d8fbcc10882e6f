/*
 * Runs the file, font, print and folder dialogs without a user: a test queues answers in a
 * ScriptedDialogs object, and each dialog shown takes the next one. The object is never passed to
 * the show functions; it only has to exist while they run. A request carries the preset in and the
 * choice out, while the recorded calls keep what the dialog was opened with. The print tests also
 * change the printer state shared by the whole program, so they reset it at the end.
 */
#include "platform/ui/dialogs.h"
#include "platform/ui/printer.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/error.h"
#include "support/scratch.h"

#include <gtest/gtest.h>
#include "support/error_of.h"

namespace common_dialogs_test {

using namespace ui;

using testsupport::errorOf;

TEST(FileDialogs, ChosenPathIsReturnedAndKeptAsFileName) {
    ScriptedDialogs dlg;
    dlg.answerFile("/data/koji.csv");
    FileDialogRequest r{"保存先", "CSV (*.csv)|*.csv|", "/data", "csv", "n0000012.csv", cdlOFNOverwritePrompt, true};
    EXPECT_EQ(showSave(r), "/data/koji.csv");
    EXPECT_EQ(r.FileName, "/data/koji.csv");
    // The call was recorded before the answer was written to the request, so its file name still
    // differs from the one in r.
    const DialogCall& call = dlg.last();
    EXPECT_EQ(call.kind, DialogKind::SaveFile);
    EXPECT_EQ(call.file.DialogTitle, "保存先");
    EXPECT_EQ(call.file.Filter, "CSV (*.csv)|*.csv|");
    EXPECT_EQ(call.file.FileName, "n0000012.csv");  // the preset the user saw
}

// The same cancel comes out in two ways: as an error when CancelError is set, otherwise as an
// empty result with no error, which errorOf reports as 0.
TEST(FileDialogs, CancelRaises32755OnlyWithCancelError) {
    struct Case {
        bool cancelError;
        int error;
    } cases[] = {{true, 32755}, {false, 0}};
    for (const auto& c : cases) {
        ScriptedDialogs dlg;
        dlg.cancel();
        FileDialogRequest r;
        r.FileName = "old.pdf";
        r.CancelError = c.cancelError;
        std::string result = "unchanged";
        EXPECT_EQ(errorOf([&] { result = showOpen(r); }), c.error);
        // When the error is raised the assignment to result never happens, so there is only
        // something to compare in the other case.
        if (!c.cancelError) {
            EXPECT_EQ(result, "");
        }
        EXPECT_EQ(r.FileName, "old.pdf");  // a cancel leaves the preset
    }
}

// The proposed name is checked before the dialog opens, both for its characters and for the folder
// it names.
TEST(FileDialogs, ProposedNameWithForbiddenCharactersRaises20477) {
    testsupport::ScratchDir dir;
    struct Case {
        std::string fileName;
        int error;
    } cases[] = {
        {"国道１号 改良工事.csv", 0},
        {dir.file("koji.csv"), 0},  // an existing folder and a name
        {"/", 0},
        {dir.file("none/koji.csv"), 20477},  // the folder does not exist
        {"A/B工区.XLS", 20477},                // a job name with a slash
        {"C:\\data\\koji.csv", 20477},     // not mapped to a host folder
        {"工事?.csv", 20477},
        {"A/B工区:1.csv", 20477},
        {"\"x\".csv", 20477},
        {"a|b.csv", 20477},
        {"a<b>.csv", 20477},
        {"a*.csv", 20477},
    };
    for (const auto& c : cases) {
        ScriptedDialogs dlg;
        dlg.onUnexpected = [](const std::string&) {};  // a refused name never reaches the dialog
        FileDialogRequest r;
        r.FileName = c.fileName;
        EXPECT_EQ(errorOf([&] { showSave(r); }), c.error) << c.fileName;
        // No answer is queued, so an accepted name opens a dialog the script did not expect; the
        // empty handler lets that pass and the call still counts. A refused name leaves no call at
        // all.
        EXPECT_EQ(dlg.calls().size(), c.error ? 0u : 1u) << c.fileName;
    }
}

TEST(FontDialog, ChoiceOrPresetKeptOrCancelError) {
    ScriptedDialogs dlg;
    // Three answers for the three showFont calls below, taken in this order: a choice, a cancel
    // that returns false and a cancel that raises.
    dlg.answerFont({"ＭＳ ゴシック", 10.5, true, false}).cancel().cancel();
    FontRequest r{"ＭＳ 明朝", 9, false, false, 163843, false};
    EXPECT_TRUE(showFont(r));
    EXPECT_EQ(r.FontName, "ＭＳ ゴシック");
    EXPECT_EQ(r.FontSize, 10.5);
    EXPECT_TRUE(r.FontBold);
    EXPECT_EQ(r.Flags, 163843);
    // Copied after the first choice, so the cancel must bring back 10.5 points and not the 9 the
    // request began with.
    FontRequest preset = r;
    EXPECT_FALSE(showFont(r));  // Cancel: the preset comes back
    EXPECT_EQ(r.FontName, preset.FontName);
    EXPECT_EQ(r.FontSize, preset.FontSize);
    r.CancelError = true;
    EXPECT_EQ(errorOf([&] { showFont(r); }), 32755);
    // The first call still shows the font from before any choice.
    EXPECT_EQ(dlg.calls()[0].font.FontName, "ＭＳ 明朝");
}

TEST(PrintDialog, ConfirmAppliesTheChoiceAndCancelRaises) {
    ScriptedDialogs dlg;
    PrintRequest chosen;
    chosen.printerName = "PDF";
    chosen.paperSize = 8;
    chosen.orientation = 2;
    // One answer for each showPrinter call: a new choice, a plain confirmation and a cancel.
    dlg.answerPrint(chosen).confirmPrint().cancel();
    PrintRequest r;
    r.setupOnly = true;
    r.Flags = 64;
    r.printerName = "local";
    r.paperSize = 9;
    r.orientation = 1;
    EXPECT_TRUE(showPrinter(r));
    EXPECT_EQ(r.printerName, "PDF");
    EXPECT_EQ(r.paperSize, 8);
    EXPECT_EQ(r.orientation, 2);
    EXPECT_TRUE(showPrinter(r));  // confirmed as it stands
    // Size 8 came from the first answer; confirming adds no change of its own.
    EXPECT_EQ(r.paperSize, 8);
    EXPECT_EQ(errorOf([&] { showPrinter(r); }), 32755);  // cancel-as-error by default
    EXPECT_TRUE(dlg.calls()[0].print.setupOnly);
    EXPECT_EQ(dlg.calls()[0].print.printerName, "local");
    resetPrinter();
}

TEST(PrintDialog, StartsFromTheCurrentPrinterAndLeavesTheChoiceThere) {
    resetPrinter();
    // Gives the shared printer known values, so that the request left empty below can be seen to
    // take its name, paper and orientation from here.
    printer() = {"office", kPaperA4, kOrientPortrait};
    ScriptedDialogs dlg;
    PrintRequest landscapeA3;
    landscapeA3.printerName = "office";
    landscapeA3.paperSize = kPaperA3;
    landscapeA3.orientation = kOrientLandscape;
    PrintRequest portraitB5;
    portraitB5.printerName = "pdf";
    portraitB5.paperSize = kPaperB5;
    portraitB5.orientation = 1;
    dlg.answerPrint(landscapeA3).answerPrint(portraitB5);
    PrintRequest setup;  // nothing preset
    setup.setupOnly = true;
    EXPECT_TRUE(showPrinter(setup));
    EXPECT_EQ(dlg.calls()[0].print.printerName, "office");
    EXPECT_EQ(dlg.calls()[0].print.paperSize, kPaperA4);
    EXPECT_EQ(dlg.calls()[0].print.orientation, kOrientPortrait);
    // The choice went to the shared printer as well as to the request, because PrinterDefault was
    // left as it was.
    EXPECT_EQ(printer().PaperSize, kPaperA3);  // applies to the next output
    EXPECT_EQ(printer().Orientation, kOrientLandscape);

    PrintRequest once;  // a choice for this output only
    // With this off, the choice reaches the request only: once gets B5, while the shared printer
    // stays on office and A3.
    once.PrinterDefault = false;
    EXPECT_TRUE(showPrinter(once));
    EXPECT_EQ(once.paperSize, kPaperB5);
    EXPECT_EQ(printer().DeviceName, "office");
    EXPECT_EQ(printer().PaperSize, kPaperA3);
    resetPrinter();
}

TEST(FolderDialog, ChosenFolderOrEmpty) {
    ScriptedDialogs dlg;
    dlg.answerFolder("/data/area2").cancel();
    EXPECT_EQ(pickFolder("データ領域", "/data"), "/data/area2");
    // A cancelled folder choice gives an empty string and raises no error.
    EXPECT_EQ(pickFolder("データ領域"), "");
    EXPECT_EQ(dlg.calls()[0].file.InitDir, "/data");
}

}  // namespace
