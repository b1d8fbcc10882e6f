// The general data output: the file's lines and fields, quoting, and the
// question before an existing file is replaced.
#include <gtest/gtest.h>

#include "editor/forms/general_data_dialog.h"
#include "editor/general_data.h"
#include "platform/text/cp932.h"
#include "platform/ui/scripted_dialogs.h"
#include "uchi_fixture.h"

namespace general_data_test {

using namespace editor;
using editortest::EditorTest;

// Pins the exact text built from a job and its rows, then the file dialog's proposal, then the
// write to disk. The text tests compare whole strings, so a changed space, quote or line end fails
// them; the write test reads the file back from the fixture's area.
class GeneralDataTest : public EditorTest {
protected:
    job::KojiRecord job() {
        job::KojiRecord r;
        r.JobName1 = "県道改良工事";
        r.JobName2 = "その2";
        return r;
    }
    // Each job name is padded to 50 CP932 bytes, not characters: 12 + 38 for the first, 5 + 45 for
    // the second.
    const std::string head =
        "\"県道改良工事" + std::string(38, ' ') + "その2" + std::string(45, ' ') + "\"\r\n"
        "\"\"\r\n\"\"\r\n"
        "\"工　　種\",\"単位\",\"数  量\",\"単   価\",\"金   額\"\r\n";
};

TEST_F(GeneralDataTest, LinesAndFields) {
    EXPECT_EQ(GeneralDataText(job(), {}), head);

    const std::vector<GeneralDataRow> rows = {
        {"    掘削\r    土砂", "m3", CellValueField("1.5", 1.5), CellValueField("1,200", 1200)},
        {"  小計　　計", "", CellValueField("", 0), CellValueField("", 0)},  // heading row
        {"", "", "", ""},                                                  // empty row
        {"    管\"φ100\"\r    a\rb", "本", "2", "3.25"},
    };
    // Only the first CR in a name is dropped, so the last row keeps the one between a and b. Inner
    // quotes are doubled, "1,200" is written from its number as 1200, and a blank cell stays empty
    // although its value is 0. An empty row still gives a line of four fields.
    EXPECT_EQ(GeneralDataText(job(), rows),
              head + "\"    掘削    土砂\",\"m3\",\"1.5\",\"1200\"\r\n"
                     "\"  小計　　計\",\"\",\"\",\"\"\r\n"
                     "\"\",\"\",\"\",\"\"\r\n"
                     "\"    管\"\"φ100\"\"    a\rb\",\"本\",\"2\",\"3.25\"\r\n");
}

TEST_F(GeneralDataTest, DialogProposesTheJobsFile) {
    const ui::FileDialogRequest r = GeneralDataDialog(job::ShownJobFiles());
    EXPECT_EQ(r.FileName, area.path().string() + "/n0000001.CSV");
    EXPECT_EQ(r.InitDir, area.path().string());
    EXPECT_EQ(r.Filter, "CVSﾌｧｲﾙ(*.CSV)|*.CSV|ﾃｷｽﾄﾌｧｲﾙ(*.TXT)|*.TXT||");
    EXPECT_EQ(r.DialogTitle, "汎用データ作成");
    EXPECT_EQ(r.DefaultExt, "CSV");
    EXPECT_TRUE(r.CancelError);
}

TEST_F(GeneralDataTest, ExistingFileIsReplacedOnlyWhenTheUserAgrees) {
    const std::string path = (area.path() / "out.csv").string();
    ui::ScriptedDialogs dlg;
    ASSERT_TRUE(WriteGeneralData(path, "\"工種\"\r\n"));  // new file: no question
    EXPECT_TRUE(dlg.calls().empty());
    EXPECT_EQ(area.readText("out.csv"), text::toCp932("\"工種\"\r\n"));

    // Answers are used in order: No returns false and leaves the old bytes, Yes replaces the whole
    // content.
    dlg.answer(ui::vbNo).answer(ui::vbYes);
    EXPECT_FALSE(WriteGeneralData(path, "x"));
    EXPECT_EQ(area.readText("out.csv"), text::toCp932("\"工種\"\r\n"));
    EXPECT_EQ(dlg.calls()[0].prompt, "out.csv は既にあります。置き換えますか？");
    EXPECT_TRUE(WriteGeneralData(path, "y"));
    EXPECT_EQ(area.readText("out.csv"), "y");
}

}  // namespace
