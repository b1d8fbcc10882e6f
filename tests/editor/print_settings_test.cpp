// The line-layout and print-option panels: range checks, the settings files
// they write and the shared values they set.
#include <gtest/gtest.h>

#include "editor/print_settings.h"
#include "platform/ui/scripted_dialogs.h"
#include "uchi_fixture.h"

namespace print_settings_test {

using namespace editor;
using editortest::EditorTest;

// The tests fill a panel structure, store it, and compare the settings files with the shared
// state; reading the settings back into a panel closes the circle.
class PrintSettingsTest : public EditorTest {};

TEST_F(PrintSettingsTest, LineLayoutRangesAreChecked) {
    struct Case {
        double width, start, adjust;
        std::string prompt, title;  // empty: accepted
    };
    // The first two cases sit exactly on the lower and upper limits, which are still accepted; the
    // others break one limit each.
    const Case cases[] = {
        {0, -9, -5, "", ""},
        {9, 9, 5, "", ""},
        {10, 0, 0, "0～9 の範囲で設定してください", "罫線の太さ"},
        {-1, 0, 0, "0～9 の範囲で設定してください", "罫線の太さ"},
        {1, -10, 0, "-9～9 の範囲で設定してください", "印字開始位置"},
        {1, 0, 6, "-5～5 の範囲で設定してください", "印字範囲"},
    };
    for (const Case& c : cases) {
        // Packs the three inputs into one number for the failure text: width 1 with adjust 6 shows
        // as 106.
        SCOPED_TRACE(c.width * 100 + c.start * 10 + c.adjust);
        program.writeText("lineW32.ini", "");
        // 4 is the width of none of the cases, so a refused panel that still changed the setting
        // would be noticed.
        shell::state().PrintFrameWidth = 4;
        ui::ScriptedDialogs dlg;
        // Only a refused case may show a message, so only then is an answer prepared.
        if (!c.prompt.empty()) dlg.answer(ui::vbOK);
        LineLayoutPanel p;
        p.frameWidth = c.width;
        p.startOffset = c.start;
        p.widthAdjust = c.adjust;
        EXPECT_EQ(StoreLineLayout(p), c.prompt.empty());
        if (c.prompt.empty()) {
            EXPECT_TRUE(dlg.calls().empty());
            EXPECT_EQ(shell::state().PrintFrameWidth, c.width);
        } else {
            ASSERT_EQ(dlg.calls().size(), 1u);
            EXPECT_EQ(dlg.calls()[0].prompt, c.prompt);
            EXPECT_EQ(dlg.calls()[0].title, c.title);
            EXPECT_EQ(shell::state().PrintFrameWidth, 4);
            // The ranges are checked before anything is written: the file stays as empty as it was
            // made above.
            EXPECT_EQ(program.readText("lineW32.ini"), "");
        }
    }
}

TEST_F(PrintSettingsTest, LineLayoutFileHoldsNineLines) {
    // The panel has no field for this value; it has to come out again as the ninth line of the
    // file.
    shell::state().PrintSpareSetting = 7;  // read at start-up, written back
    LineLayoutPanel p;
    p.frameWidth = 2;
    p.startOffset = -3;
    p.widthAdjust = 1;
    p.shadeIndex = -1;   // no shading entry selected: colour 1
    p.patternIndex = -1; // no pattern selected: 0
    // The list runs against the number of lines: index 1 is two lines per row and index 0 is
    // three. The file holds the number of lines, here the 2 in its sixth line.
    p.linesIndex = 1;    // "２行"
    p.squareCorners = true;
    p.daikaTitle = false;
    ASSERT_TRUE(StoreLineLayout(p));
    // One value per line in the order of the panel fields set above, with the spare setting last.
    EXPECT_EQ(program.readText("lineW32.ini"), "2\r\n-3\r\n1\r\n1\r\n0\r\n2\r\n1\r\n0\r\n7\r\n");
    EXPECT_EQ(shell::state().PrintRowsPerPage, 14);
    EXPECT_EQ(shell::state().PrintShadeColor, 1);

    p.linesIndex = 0;  // "３行"
    ASSERT_TRUE(StoreLineLayout(p));
    // Three lines per row leave room for 9 rows on a page instead of 14.
    EXPECT_EQ(shell::state().PrintRowsPerPage, 9);
    EXPECT_EQ(shell::state().PrintLinesPerRow, 3);
    // The panel opens again with the stored values.
    const LineLayoutPanel again = LineLayoutFromSettings();
    EXPECT_EQ(again.startOffset, -3);
    // The stored 3 lines are turned back into list index 0.
    EXPECT_EQ(again.linesIndex, 0);
    EXPECT_TRUE(again.squareCorners);
}

TEST_F(PrintSettingsTest, PrintOptionsAreWrittenToTheirFiles) {
    struct Case {
        int option;
        int16_t stored;
    };
    // Options 1 and 2 change places when stored, so the index must not be written as it is.
    const Case cases[] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        PrintOptionsPanel p;
        p.printCodes = false;    // unticked: 1
        p.printRatios = true;    // ticked: 0
        p.printCalcBasis = false;
        // This file holds 1 for a ticked box, while the three before it hold 0 for ticked.
        p.omitPrices = true;     // ticked: 1
        p.extraOption = c.option;
        StorePrintOptions(p);
        EXPECT_EQ(area.readText("PRNCODE.ini"), "1\r\n");
        EXPECT_EQ(area.readText("kosei.ini"), "0\r\n");
        EXPECT_EQ(area.readText("KEISAN.ini"), "1\r\n");
        EXPECT_EQ(area.readText("nukip.ini"), "1\r\n");
        EXPECT_EQ(program.readText("NIJI.ini"), std::to_string(c.stored) + "\r\n");
        EXPECT_EQ(job::state().ExtraAmountKind, c.stored);
        const PrintOptionsPanel back = PrintOptionsFromSettings();
        // Reading undoes the exchange: a stored 2 selects option 1 again.
        EXPECT_EQ(back.extraOption, c.option);
        EXPECT_FALSE(back.printCodes);
        EXPECT_TRUE(back.omitPrices);
    }
    // No option chosen: the value stays.
    PrintOptionsPanel none;
    none.extraOption = -1;
    StorePrintOptions(none);
    // 3 is what the last case above stored, so the order of the cases matters here.
    EXPECT_EQ(job::state().ExtraAmountKind, 3);
}

}  // namespace
