// The small windows beside the job form: the orderer and route masters, the
// tax rate and the own company, used as a person would.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "job/company_record.h"
#include "job/forms/jisha.h"
#include "job/forms/ktoroku.h"
#include "job/forms/master_forms.h"
#include "job/forms/register_forms.h"
#include "job/forms/zei_mas.h"
#include "job/master_files.h"
#include "job/state.h"
#include "platform/text/cp932.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/ui_keys.h"
#include "platform/vb/paths.h"
#include "sample_area_fixture.h"
#include "shell/state.h"
#include "store/state.h"
#include "support/scratch.h"
#include "tools/sample_area.h"

namespace small_forms_test {

namespace fs = std::filesystem;

// Binary mode matters because the stored numbers can hold the byte 0x0a, which a text read could
// translate. A file that can't be opened reads as an empty string, not as an error.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The helpers read the master files straight from disk, so the tests check the stored bytes and
// not what a window still shows.
class SmallForms : public jobtest::SampleAreaForms {
protected:
    // Hides the base fixture's own member of the same name: in these tests area("X") is a path in
    // the scratch data area, not the folder object.
    fs::path area(const char* name) const { return root.path() / "area" / name; }
    // Code and name of record r of a master file, as stored.
    std::pair<int, std::string> masterRecord(const char* file, int r) {
        const std::string bytes = slurp(area(file));
        // Records are 60 bytes and counted from 1, so record 7 starts at byte 360. The file must
        // reach that far: substr throws when the start lies past the end.
        const std::string rec = bytes.substr(static_cast<std::size_t>(r - 1) * 60, 60);
        // The code is two bytes, low byte first. The casts keep a byte of 0x80 or more from
        // turning negative before the two are joined.
        const int code = static_cast<unsigned char>(rec[0]) | (static_cast<unsigned char>(rec[1]) << 8);
        // The name field is 40 bytes of CP932 padded with blanks. Only trailing blanks are
        // dropped, so a name that starts with blanks can be compared as it was entered.
        std::string name = text::fromCp932(rec.substr(2, 40));
        while (!name.empty() && name.back() == ' ') name.pop_back();
        return {code, name};
    }

    // Built with the fixture, before SetUp, and still there while TearDown resets the forms.
    // Answers are queued before the click that raises the box.
    ui::ScriptedDialogs dialogs;
};

TEST_F(SmallForms, OrdererMasterIsCreatedEditedAndReadByTheJobForm) {
    // With no file on disk, opening the window has to create one with all 99 records, 5940 bytes,
    // before anything is entered.
    fs::remove(area("HACHU.MAS"));
    auto& m = open<job::HACHU>("HACHU");
    EXPECT_EQ(fs::file_size(area("HACHU.MAS")), 99u * 60u);
    for (int r = 1; r <= 99; ++r) ASSERT_EQ(m.ss.getText(1, r), "") << r;
    m.ss.setText(1, 7, "山田市役所");
    m.ss.setText(1, 8, "  県土木事務所");
    m.ss.setText(1, 9, "   ");  // blanks only: no entry
    m.ss.setText(1, 10, "あいうえおかきくけこさしすせそたちつてとなにぬねの");  // 50 bytes
    m.cancel.onClick();
    EXPECT_FALSE(ui::forms().isLoaded("HACHU"));
    EXPECT_EQ(masterRecord("HACHU.MAS", 7), (std::pair<int, std::string>{7, "山田市役所"}));
    EXPECT_EQ(masterRecord("HACHU.MAS", 8), (std::pair<int, std::string>{8, "  県土木事務所"}));
    // Code 0 marks a free record, which is how a row of blanks is stored.
    EXPECT_EQ(masterRecord("HACHU.MAS", 9).first, 0);
    // The 25 characters entered take two bytes each, and the 40-byte field holds the first 20, up
    // to と.
    EXPECT_EQ(masterRecord("HACHU.MAS", 10), (std::pair<int, std::string>{10, "あいうえおかきくけこさしすせそたちつてと"}));

    // The job form finds the name by its code.
    auto& f = open<job::KTOROKU>("KTOROKU");
    f.imNO.setFocus();
    uitest::type(f.imNO.editor(), "1");
    QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
    f.imHACHU.setFocus();
    EXPECT_TRUE(f.List1.isVisible());
    // Rows 7, 8 and 10 are listed; the blank row 9 is not.
    EXPECT_EQ(f.List1.listCount(), 3);  // the registered entries only
    uitest::type(f.imHACHU.editor(), "7");
    QTest::keyClick(f.imHACHU.editor(), Qt::Key_Return);
    EXPECT_EQ(f.imHACHUN.text(), "山田市役所");
    EXPECT_TRUE(f.imROSEN.isAncestorOf(QApplication::focusWidget()));

    // Clearing the row frees the code.
    auto& again = open<job::HACHU>("HACHU");
    EXPECT_EQ(again.ss.getText(1, 7), "山田市役所");
    again.ss.setText(1, 7, "");
    // Unloaded through the registry this time, not by the window's own button: the rows must be
    // written on this way out too.
    ui::forms().unload("HACHU");
    EXPECT_EQ(masterRecord("HACHU.MAS", 7).first, 0);
}

// ROSEN is opened from the job form's menu and never closed by the test. Unloading the job form
// alone must both write its rows and take it down.
TEST_F(SmallForms, RouteMasterIsWrittenWhenTheJobFormCloses) {
    auto& f = open<job::KTOROKU>("KTOROKU");
    f.MASROSEN.onClick();
    auto& m = dynamic_cast<job::ROSEN&>(ui::forms().get("ROSEN"));
    m.ss.setText(1, 3, "国道１号");
    ui::forms().unload("KTOROKU");
    EXPECT_FALSE(ui::forms().isLoaded("ROSEN"));
    EXPECT_EQ(masterRecord("ROSEN.MAS", 3), (std::pair<int, std::string>{3, "国道１号"}));
}

TEST_F(SmallForms, TaxRateIsStoredOnlyByOk) {
    fs::remove(area("zei.mas"));
    auto& z = open<job::zei_mas>("zei_mas");
    EXPECT_EQ(z.imNumber1.value(), 10.0);
    // The rate is two bytes, low byte first, so 10 is 0a 00. The explicit length is needed because
    // a plain literal would end at the zero byte.
    EXPECT_EQ(slurp(area("zei.mas")), std::string("\x0a\x00", 2));

    // The cases share one file and depend on their order: 12 is cancelled, so the 8 stored by the
    // case before it must still be there. An emptied box is stored as 0.
    struct Case {
        std::optional<double> entered;
        bool ok;
        std::string stored;
    } cases[] = {
        {8.0, true, std::string("\x08\x00", 2)},
        {12.0, false, std::string("\x08\x00", 2)},  // 中止 writes nothing
        {std::nullopt, true, std::string("\x00\x00", 2)},
        {0.0, true, std::string("\x00\x00", 2)},
    };
    for (const auto& c : cases) {
        // Both ways out close the window, so each case opens it again.
        auto& form = open<job::zei_mas>("zei_mas");
        form.imNumber1.setValue(c.entered);
        if (c.ok)
            form.Command1.click();
        else
            form.cancel.onClick();
        EXPECT_FALSE(ui::forms().isLoaded("zei_mas"));
        EXPECT_EQ(slurp(area("zei.mas")), c.stored);
    }
    EXPECT_EQ(job::state().TaxRate, 0);
}

TEST_F(SmallForms, ATaxRateOutsideZeroTo100IsRefusedAndNothingStored) {
    auto& z = open<job::zei_mas>("zei_mas");
    const std::string before = slurp(area("zei.mas"));
    const std::optional<double> shown = z.imNumber1.value();
    for (const char* typed : {"101", "-"}) {
        dialogs.clear();
        dialogs.answer(ui::vbOK);
        z.imNumber1.setFocus();
        uitest::type(z.imNumber1.editor(), typed);
        // A refusal may come while typing or only at ＯＫ. Clicking only when no message has
        // appeared yet keeps it to one message and one beep for each entry.
        if (dialogs.messages().empty()) z.Command1.click();  // ＯＫ by its access key: the focus stays in the box
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"0～100 の範囲で設定してください"}) << typed;
        EXPECT_EQ(dialogs.last().title, "消費税") << typed;
        EXPECT_EQ(dialogs.beeps(), 1) << typed;
        EXPECT_TRUE(ui::forms().isLoaded("zei_mas")) << typed;
        EXPECT_EQ(slurp(area("zei.mas")), before) << typed;
    }
    EXPECT_EQ(z.imNumber1.value(), shown);
}

TEST_F(SmallForms, OwnCompanySavesTheShownCompanyBeforeAnotherIsShown) {
    // The window edits the company buffer in the job state, so the record is loaded before it
    // opens.
    job::LoadCompanyRecord();
    auto& j = open<job::JISHA>("JISHA");
    EXPECT_EQ(j.imNO.text(), "1");
    EXPECT_EQ(j.Labfname[0].caption(), "ＭＳ ゴシック");
    EXPECT_EQ(j.LabSIZE[0].caption(), " 16");
    j.imText1[0].setText("山田建設株式会社");

    // Company 2: company 1 is written with its edit first.
    j.CSSpin1.setValue(2);
    EXPECT_EQ(j.imNO.text(), "2");
    EXPECT_EQ(job::state().CurrentCompanyNo, 2);
    EXPECT_EQ(j.imText1[0].text(), "");
    const std::string file = slurp(root.path() / "prog" / "K-NAME.mas");
    // The file holds nine company records of equal length, and saving one company keeps that size.
    ASSERT_EQ(file.size(), 9u * job::CompanyRecord::kLength);
    // Eight characters of two bytes each fill the first 16 bytes of record 1.
    EXPECT_EQ(text::fromCp932(file.substr(0, 16)), "山田建設株式会社");

    // Number 0 is refused by 戻る; the form stays.
    j.imText1[1].setText("二番の住所");
    j.imNO.setText("0");
    // Counted from here, so that only a beep raised by the refusal satisfies the check below.
    const int beeps = dialogs.beeps();
    j.cancel.onClick();
    EXPECT_GT(dialogs.beeps(), beeps);
    EXPECT_TRUE(ui::forms().isLoaded("JISHA"));

    // Back to 2 and 戻る: written and closed.
    j.imNO.setText("2");
    // Set again after the number, so the check doesn't depend on what the change of number left in
    // the box.
    j.imText1[1].setText("二番の住所");
    j.cancel.onClick();
    EXPECT_FALSE(ui::forms().isLoaded("JISHA"));
    const std::string after = slurp(root.path() / "prog" / "K-NAME.mas");
    // Record 2 starts one record length in, and its second line lies 50 bytes further; five
    // characters take 10 bytes.
    EXPECT_EQ(text::fromCp932(after.substr(job::CompanyRecord::kLength + 50, 10)), "二番の住所");
}

TEST_F(SmallForms, OwnCompanyCloseBoxKeepsEditsInMemoryOnly) {
    job::LoadCompanyRecord();
    const std::string before = slurp(root.path() / "prog" / "K-NAME.mas");
    auto& j = open<job::JISHA>("JISHA");
    j.imText1[3].setText("03-1234-5678");
    // Closing the window this way skips the write that 戻る makes: the edit reaches the shared
    // buffer, while the file keeps its bytes.
    j.close();
    EXPECT_FALSE(ui::forms().isLoaded("JISHA"));
    EXPECT_EQ(slurp(root.path() / "prog" / "K-NAME.mas"), before);
    EXPECT_EQ(job::state().CompanyBuffer.CompanyLine[3], "03-1234-5678");
}

TEST_F(SmallForms, OwnCompanyFontDialog) {
    job::LoadCompanyRecord();
    auto& j = open<job::JISHA>("JISHA");
    // The encoded record is compared, so a change to any stored field would show, not just one to
    // the font.
    const std::string before = job::state().CompanyBuffer.encode();
    dialogs.cancel();
    j.ComFONT[2].click();  // cancelled: nothing changes
    EXPECT_EQ(job::state().CompanyBuffer.encode(), before);
    dialogs.answerFont({"", 20, true, false});
    j.ComFONT[2].click();
    const job::CompanyRecord& c = job::state().CompanyBuffer;
    EXPECT_EQ(c.CompanyLineFont[2], "ＭＳ ゴシック");
    EXPECT_EQ(c.CompanyLineSize[2], 20.0f);
    // Bold is stored as a VB Boolean, where True is -1 and not 1.
    EXPECT_EQ(c.CompanyLineBold[2], -1);
    EXPECT_EQ(c.CompanyLineItalic[2], 0);
    EXPECT_EQ(j.LabfSTYL[2].caption(), "ﾎﾞｰﾙﾄﾞ");
    // Neither bold nor italic: the plain style, in the same half-width
    // katakana as the other three.
    dialogs.answerFont({"", 12, false, false});
    j.ComFONT[2].click();
    EXPECT_EQ(j.LabfSTYL[2].caption(), "ﾚｷﾞｭﾗｰ");
    for (const auto& b : j.ComFONT) EXPECT_EQ(b.caption(), "フォント");
}

TEST_F(SmallForms, OwnCompanyWrittenFromTheMainMenuRenamesIt) {
    job::LoadCompanyRecord();
    // A bare form registered under the menu's name is enough here, as only its caption is checked.
    // TearDown resets the registry, so it doesn't reach the next test.
    ui::forms().add("MainMenu", [] { return std::make_unique<ui::Form>("MainMenu"); });
    ui::forms().load("MainMenu");
    ui::Form& menu = ui::forms().get("MainMenu");
    menu.setCaption("old");
    // The order counts: the second case renames the menu, after which "old" could no longer be
    // expected.
    struct Case {
        int16_t workArea;
        const char* caption;
    } cases[] = {
        {1, "old"},  // opened from the breakdown editor: the menu is not the main window
        {0, "Vexora for Windows（令和元年度後期第6版-3月） 山田建設"},
    };
    for (const auto& c : cases) {
        shell::state().WorkArea = c.workArea;
        auto& j = open<job::JISHA>("JISHA");
        j.imText1[0].setText("山田建設");
        j.cancel.onClick();
        EXPECT_EQ(menu.Caption(), c.caption) << c.workArea;
    }
}

}  // namespace
