// The resource-price picker and the coefficient editor offscreen: codes
// chosen by Enter and kept in the nKI file, a code handed back by the search,
// the tables saved by the editor with the unedited values untouched, and a
// failed save that keeps the file.
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <fstream>
#include <vector>

#include "calc/forms/calp1_1.h"
#include "calc/forms/command_windows.h"
#include "calc/forms/cals1_1.h"
#include "calc/forms/register_forms.h"
#include "calc/item_files.h"
#include "calc/registry.h"
#include "platform/text/cp932.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "shellui/command_windows.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "support/data_area.h"
#include "tools/calc_files.h"

namespace calc_pickers_test {

// Item 3 of group 1 as a calculation form holds it, under `title`.
inline calc::CalcInput item13(std::string title = {}) {
    calc::CalcInput in;
    in.group = 1;
    in.item = 3;
    in.texts.title = std::move(title);
    return in;
}

class CalcPickersTest : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        ui::forms().reset();
        calc::registerForms();
        shell::state().CurrentDistrict = 2;
        store::TankaRecordA p;
        p.Code = 301;
        p.Name = "バックホウ";
        p.Spec = "山積0.8m3";
        p.Unit = "日";
        p.Code2 = "B-301";
        p.Code3 = "C-301";
        p.Price[2] = 17900;
        store::AppendTankaA(p);
        p.Code = 101;
        p.Name = "普通作業員";
        p.Price[2] = 22000;
        store::AppendTankaA(p);
    }
    void TearDown() override {
        ui::forms().reset();
        calc::clearGroups();
        DataArea::TearDown();
    }
    std::string folder() const { return area.path().string(); }
    std::string path(const char* name) const { return (area.path() / name).string(); }
    // The picker opened for item 3 of group 1, as that item's form hands it over.
    calc::CALS1_1& picker() {
        ui::forms().get<calc::CALS1_1>(shell::form::CALS1_1).pickFor(item13());
        return dynamic_cast<calc::CALS1_1&>(ui::forms().open(shell::form::CALS1_1));
    }
    // The raw Singles of the nKI file.
    std::vector<float> records(const char* name) const {
        std::ifstream in(area.path() / name, std::ios::binary);
        const std::string b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<float> out(b.size() / 4);
        if (!out.empty()) std::memcpy(out.data(), b.data(), out.size() * 4);
        return out;
    }
    static void enterCode(calc::CALS1_1& f, int row, const std::string& code) {
        f.ss.setActiveCell(1, row);
        f.ss.setText(1, row, code);
        int16_t enter = 13;
        f.ss.onKeyPress(enter);
    }
};

TEST_F(CalcPickersTest, ThePickerPadsTheCodesAndShowsThePricesChosen) {
    sample::writeResourceLines(folder(), 1, 3, "運転費", {"バックホウ運転", "ドラグライン運転", "作業員"});
    sample::writeResourceCodes(folder(), 1, 3, {301});  // one record for three lines
    calc::CALS1_1& f = picker();
    EXPECT_EQ(f.windowTitle().toStdString(), "運転費");
    EXPECT_EQ(f.lineCodes(), (std::vector<int32_t>{301, 0, 0}));
    EXPECT_EQ(records("nKI1_3.MAS"), (std::vector<float>{301.0f, 0.0f, 0.0f}));
    EXPECT_EQ(f.ss.getText(0, 2), "ドラグライン運転");
    // Name and specification each keep their padding to 30 half-width columns.
    EXPECT_EQ(f.ss.getText(3, 1), "バックホウ" + std::string(20, ' ') + "\r山積0.8m3" + std::string(21, ' '));
    EXPECT_EQ(f.ss.getText(4, 1), "日");
    EXPECT_EQ(f.ss.getText(5, 1), "17,900");  // the current district's price
    EXPECT_EQ(f.ss.getText(3, 2), "");
    // No class picker in this program: the command is there all the same, and
    // the start names the window it would open.
    EXPECT_TRUE(f.BUNRUI.enabled());
    EXPECT_EQ(shell::MissingWindows(std::vector<shell::WindowCommands>{calc::CommandWindows()[1]}),
              std::vector<std::string>{"window BUN_SENTAKU of command CALS1_1.BUNRUI is not registered"});
}

TEST_F(CalcPickersTest, EnterInTheCodeColumnStoresAFoundCodeAtOnce) {
    sample::writeResourceLines(folder(), 1, 3, "運転費", {"a", "b", "c"});
    ui::ScriptedDialogs dlg;
    calc::CALS1_1& f = picker();
    struct Case {
        int row;
        const char* typed;
        bool stored;
    } cases[] = {
        {2, "123", false},  // not in the master: a beep, nothing stored
        {2, "0", false},
        {3, "101", true},
        {1, "301", true},
    };
    for (const Case& c : cases) {
        const int beeps = dlg.beeps();
        enterCode(f, c.row, c.typed);
        EXPECT_EQ(dlg.beeps(), beeps + (c.stored ? 0 : 1)) << c.typed;
        EXPECT_EQ(f.ss.getText(1, c.row), c.typed) << "the typed text stays";
    }
    EXPECT_EQ(records("nKI1_3.MAS"), (std::vector<float>{301.0f, 0.0f, 101.0f}));
    EXPECT_EQ(calc::ReadResourceCode(path("nKI1_3.MAS"), 3), 101);
    EXPECT_EQ(f.ss.getText(5, 3), "22,000");
    // Enter outside the code column does nothing.
    f.ss.setActiveCell(3, 2);
    f.ss.setText(1, 2, "301");
    int16_t enter = 13;
    f.ss.onKeyPress(enter);
    EXPECT_EQ(calc::ReadResourceCode(path("nKI1_3.MAS"), 2), 0);
}

TEST_F(CalcPickersTest, ACodeHandedBackIsTakenInTheActiveRowAsIfEntered) {
    sample::writeResourceLines(folder(), 1, 3, "運転費", {"a", "b"});
    calc::CALS1_1& f = picker();
    f.ss.setActiveCell(4, 2);  // the search hands the code over whatever column is active
    shell::PriceCodeReceiver& receiver = f;
    receiver.takePriceCode("301");
    EXPECT_EQ(f.ss.activeCol(), 1);
    EXPECT_EQ(records("nKI1_3.MAS"), (std::vector<float>{0.0f, 301.0f}));
}

TEST_F(CalcPickersTest, AnItemWithoutLinesOpensOnOneEmptyRow) {
    ui::ScriptedDialogs dlg;
    calc::CALS1_1& f = picker();
    EXPECT_EQ(f.ss.maxRows(), 1);
    enterCode(f, 1, "301");
    EXPECT_EQ(dlg.beeps(), 1);
    EXPECT_TRUE(records("nKI1_3.MAS").empty());
}

class CoefficientEditorTest : public CalcPickersTest {
protected:
    void SetUp() override {
        CalcPickersTest::SetUp();
        // A stand-in form of group 1 for the editor to close.
        calc::GroupDefinition g;
        g.number = 1;
        g.formName = shell::form::CAL1_1;
        calc::registerGroup(g);
        ui::forms().add(shell::form::CAL1_1, [] { return std::make_unique<ui::Form>(shell::form::CAL1_1); });
        sample::writeMenuList(folder(), {{"土工", {"a", "b", "c"}}});
        // Table 1 shows two decimals of values that have more.
        writeFile("DK1_3.MAS",
                  "\"掘削\"\r\n2,2,2\r\n\"角\",\"r1\",\"r2\",\"a\",\"b\"\r\n0.1234567,2.5,3.3333333,4\r\n"
                  "1,1,1\r\n\"\",\"x\",\"y\"\r\n7\r\n"
                  "1,2,1,2\r\n\"\",\"行\",\"p1\",\"p2\",\"q1\",\"q2\"\r\n1.05,2.05,3.05,4.05\r\n");
    }
    void writeFile(const char* name, const std::string& text) {
        std::ofstream(area.path() / name, std::ios::binary) << text::toCp932(text);
    }
    // The editor opened for item 3 of group 1 by a form whose calculation
    // shows another title than the table file's (which is written back).
    calc::CALP1_1& editor() {
        ui::forms().get<calc::CALP1_1>(shell::form::CALP1_1).editTablesOf(item13("運転費"));
        return dynamic_cast<calc::CALP1_1&>(ui::forms().open(shell::form::CALP1_1));
    }
    static void typeInto(ui::Grid& g, int col, int row, const QString& text) {
        g.setActiveCell(col, row);
        g.setFocus();
        QTest::keyClicks(g.view(), "7");
        auto* e = qobject_cast<QLineEdit*>(g.editor());
        ASSERT_NE(e, nullptr);
        e->setText(text);
        QTest::keyClick(g.editor(), Qt::Key_Return);
    }
};

TEST_F(CoefficientEditorTest, SavingWritesTheEditedCellsAndKeepsTheOthersToTheLastDigit) {
    const calc::TablesB before = calc::ReadTablesB(path("DK1_3.MAS"));
    ui::forms().open(shell::form::CAL1_1);
    calc::CALP1_1& e = editor();
    EXPECT_EQ(e.ss[2].maxCols(), 4);  // two planes of two columns side by side
    EXPECT_EQ(e.ss[2].getText(3, 0), "q1");
    typeInto(e.ss[0], 2, 1, "1.25");
    typeInto(e.ss[2], 4, 1, "");  // an emptied cell is 0
    e.Command1.click();
    calc::TablesB expected = before;
    expected.tables.v1(1, 2) = 1.25f;
    expected.tables.v3(2, 1, 2) = 0.0f;
    const calc::TablesB back = calc::ReadTablesB(path("DK1_3.MAS"));
    EXPECT_EQ(back.title, "掘削");
    EXPECT_EQ(back.tables, expected.tables);  // 0.1234567 and 3.3333333 unrounded
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CALP1_1));
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL1_1));
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::CALMENU));
}

TEST_F(CoefficientEditorTest, CancelAndAFailedSaveLeaveTheFileAsItWas) {
    const std::string file = area.readText("DK1_3.MAS");
    calc::CALP1_1& e = editor();
    typeInto(e.ss[0], 1, 1, "9");
    e.cancel.click();
    EXPECT_EQ(area.readText("DK1_3.MAS"), file);

    calc::CALP1_1& again = editor();
    typeInto(again.ss[0], 1, 1, "9");
    // The data area has gone away: the error is shown and the file stays.
    const std::string folderPath = shell::state().DataFolderPath;
    shell::state().DataFolderPath = (area.path() / "gone").string() + "/";
    ui::ScriptedDialogs dlg;
    dlg.cancel();
    again.Command1.click();
    shell::state().DataFolderPath = folderPath;
    EXPECT_EQ(dlg.calls().size(), 1u);
    EXPECT_EQ(area.readText("DK1_3.MAS"), file);
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::CALP1_1));
}

}  // namespace
