// The two search windows driven from the breakdown and a job sheet on the
// sample data area: a word search from the breakdown's panel picked into a
// line, a job price picked into a sheet, a basic price sent to the job
// price of a sheet line, and deletions from the job's list.
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bunrui/bun_sentaku.h"
#include "editor/mei_window_fixture.h"
#include "lists/forms/bunken.h"
#include "lists/forms/bunken_b.h"
#include "lists/forms/register_forms.h"
#include "master/forms/register_forms.h"
#include "platform/text/fixed_field.h"
#include "shell/form_names.h"
#include "shellui/open_for_request.h"
#include "store/class_master.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace search_windows_test {

class SearchWindows : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        master::registerForms();
        lists::registerForms();
    }
    static int32_t plainJobPrice(int32_t code, const std::string& name, double price) {
        store::TankaRecordB p;
        p.Code = code;
        p.Name = name;
        p.Unit = "m3";
        p.Price = {0, price};
        return store::AppendTankaB(job::ShownJobFiles(), p);
    }
    // Job `job`'s breakdown with the plain job price 2001 (3,000), and the
    // sheet of composed price `code` with these lines opened from its first row.
    editor::MEI_b& sheetUsingJobPrice(const char* job, int32_t code, const std::vector<std::pair<int32_t, double>>& lines) {
        editor::uchi& u = openBreakdown(job);
        jobPriceRecord = plainJobPrice(2001, "砕石", 3000);
        const int32_t record = jobSheet(code, lines);
        editor::MeiSheet sheet = editor::LoadMeiSheet(job::ShownJobFiles(), record);
        editor::RecomputeMeiSheet(sheet);
        typeEnter(u.ss, std::to_string(code).c_str());
        typeEnter(u.ss, "2");
        u.ss.setActiveCell(2, 1);
        EXPECT_NE(editor::OpenMeiSheetB(1, record, u, editor::CommandOf(u, "ss")), nullptr);
        return slot(1);
    }
    int32_t jobPriceRecord = 0;
    static lists::bunken& basicList() { return ui::forms().get<lists::bunken>(shell::form::bunken); }
    static lists::bunkenB& jobList() { return ui::forms().get<lists::bunkenB>(shell::form::bunkenB); }
    static std::vector<std::string> codes(const ui::Grid& g) {
        std::vector<std::string> out;
        for (int r = 1; r <= g.maxRows(); ++r) out.push_back(g.getText(0, r));
        return out;
    }
    static double districtPrice(int32_t code) {
        return store::LookupTankaA(code).value.Price[shell::state().CurrentDistrict];
    }
    // Every file of the open job, by name.
    std::map<std::string, std::string> jobFiles() {
        std::map<std::string, std::string> out;
        const std::string base = job::ShownJobFiles().base;
        for (const auto& e : std::filesystem::directory_iterator(area.path())) {
            const std::string name = e.path().filename().string();
            if (e.is_regular_file() && name.rfind(base, 0) == 0) out[name] = area.readText(name);
        }
        return out;
    }
};

TEST_F(SearchWindows, BreakdownWordSearchPickCommitsTheLineAndItsTotals) {
    editor::uchi& u = openBreakdown("63");
    u.moji.click();
    u.CheckMJ1.setValue(1);
    u.CheckMJ2.setValue(1);
    typeInto(u.imTextMJ, "砕石　RC");  // two words joined by a full-width blank
    QTest::keyClick(u.imTextMJ.editor(), Qt::Key_Return);
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::bunken));
    lists::bunken& b = basicList();
    ASSERT_TRUE(b.servedRequest());
    EXPECT_EQ(b.servedRequest()->pickTo, shell::CodeTaker::Breakdown);
    EXPECT_EQ(codes(b.ss1), std::vector<std::string>{"  211"});
    EXPECT_EQ(b.Caption().rfind("文字検索 [砕石　RC]   1件  地区区分　［", 0), 0u) << b.Caption();
    EXPECT_TRUE(b.NOWBUNRUI.visible());

    activate(u);
    u.ss.setActiveCell(2, 1);
    doubleClick(b.ss1, 3, 1);
    QApplication::processEvents();
    EXPECT_EQ(u.ss.getText(2, 1), "211");
    typeEnter(u, "2");
    ASSERT_EQ(u.lines().count(), 1);
    EXPECT_EQ(stored(u, 1).Code, 211);
    const double amount = 2 * districtPrice(211);
    EXPECT_EQ(directCost(), amount);
    EXPECT_EQ(number(u.Labelkei[1].caption()), amount);
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::bunken));  // stays open for the next line

    // Only a price is sent, and only to a line of a job price: this line
    // holds a basic price, so nothing is written.
    const auto before = jobFiles();
    u.ss.setActiveCell(2, 1);
    b.tankaOkuru.click();
    EXPECT_EQ(jobFiles(), before);

    // 単価ｺﾋﾟｰ: the row's price copied into the job under the code typed,
    // which the breakdown's active row then takes as a job price.
    u.ss.setActiveCell(2, 2);
    dialogs.answerText("5000");
    b.COPYTANKA.click();
    ASSERT_FALSE(dialogs.calls().empty());
    EXPECT_EQ(dialogs.calls().back().title, "積算データ単価への複写");
    EXPECT_EQ(dialogs.calls().back().defaultText, " 211");
    const auto copy = store::LookupTankaB(job::ShownJobFiles(), 5000);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy.value.Price[1], districtPrice(211));
    EXPECT_EQ(u.ss.getText(2, 2), "5000");
    EXPECT_EQ(u.ss.getText(1, 2), " B");
}

TEST_F(SearchWindows, TheClassPickerOpensTheClassSearchAndItsPickReachesTheBreakdown) {
    bunrui::registerForms();
    editor::uchi& u = openBreakdown("67");
    shell::HandSearch(shell::form::BUN_SENTAKU, {.classKey = store::ClassKey({2, 2, 1})});  // the picker opens at 砕石・砂
    shell::OpenForRequest(shell::form::BUN_SENTAKU, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
    auto& picker = ui::forms().get<bunrui::BUN_SENTAKU>(shell::form::BUN_SENTAKU);
    ASSERT_TRUE(picker.ok.enabled());
    picker.ok.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::bunken));
    lists::bunken& b = basicList();
    EXPECT_EQ(b.Caption().rfind("分類検索   3件", 0), 0u) << b.Caption();
    EXPECT_EQ(codes(b.ss1), (std::vector<std::string>{"  211", "  212", "  213"}));
    EXPECT_FALSE(b.NOWBUNRUI.visible());  // already in that class

    activate(u);
    u.ss.setActiveCell(2, 1);
    doubleClick(b.ss1, 3, 2);
    QApplication::processEvents();
    EXPECT_EQ(u.ss.getText(2, 1), "212");
    // Closing the class search brings the picker back.
    picker.Hide();
    b.cancel.click();
    EXPECT_FALSE(b.isLoaded());
    EXPECT_TRUE(picker.isVisible());
}

TEST_F(SearchWindows, SheetPicksAJobPriceAndRefusesItsOwnCode) {
    editor::MEI_b& s = sheetUsingJobPrice("64", 8000, linesOf({101}, 1.0));
    s.ss.setActiveCell(2, 2);
    shell::OpenForRequest(shell::form::bunkenB, {shell::CodeTaker::JobSheet, shell::CodeTaker::JobSheet, s.SheetSlot});
    lists::bunkenB& l = jobList();
    EXPECT_EQ(l.Caption(), "臨時単価＆明細一覧   2件");
    ASSERT_EQ(codes(l.ss1), (std::vector<std::string>{" 2001", " 8000"}));

    // The sheet's own code: a beep and nothing written.
    doubleClick(l.ss1, 3, 2);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(s.ss.getText(2, 2), "");

    doubleClick(l.ss1, 3, 1);
    QApplication::processEvents();
    EXPECT_EQ(s.ss.getText(2, 2), "2001");
    EXPECT_EQ(s.ss.getText(1, 2), " B");  // taken as the job's own price
    EXPECT_FALSE(s.comzapi[0].isVisible());
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::bunkenB));

    // 単価ｺﾋﾟｰ of the plain row: a taken code is named and asked again; the
    // copy keeps every field and goes into the sheet's active row.
    l.ss1.setActiveCell(1, 1);
    s.ss.setActiveCell(2, 3);
    dialogs.answerText("8000").answer(ui::vbOK).answerText("2100");
    l.COPYTANKA.click();
    const auto& calls = dialogs.calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[calls.size() - 3].title, "単価複写");
    EXPECT_EQ(calls[calls.size() - 3].defaultText, "");
    EXPECT_EQ(calls[calls.size() - 2].prompt, "No.8000は既に作成済みです(B)");
    EXPECT_EQ(calls[calls.size() - 2].title, "単価複写(B)");
    const auto copy = store::LookupTankaB(job::ShownJobFiles(), 2100);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy.value.Price[1], 3000);
    EXPECT_EQ(text::trimBlanks(copy.value.Name), "砕石");
    EXPECT_EQ(s.ss.getText(2, 3), "2100");
    EXPECT_EQ(codes(l.ss1).size(), 2u);  // listed after 再表示 only
    l.saidisp.click();
    EXPECT_EQ(codes(l.ss1), (std::vector<std::string>{" 2001", " 2100", " 8000"}));
}

TEST_F(SearchWindows, PriceOnlySentToTheJobPriceOfASheetLine) {
    editor::MEI_b& s = sheetUsingJobPrice("65", 8000, linesOf({2001}, 2.0));
    const int32_t rec = jobPriceRecord;
    ASSERT_EQ(s.ss.getText(1, 1), " B");
    s.ss.setActiveCell(2, 1);
    const double before = number(s.Labelkei[1].caption());
    shell::HandSearch(shell::form::bunken, {.words = "砕石　RC", .kind = 3});
    shell::OpenForRequest(shell::form::bunken, {shell::CodeTaker::JobSheet, shell::CodeTaker::JobSheet, s.SheetSlot});
    lists::bunken& b = basicList();
    ASSERT_EQ(b.RowCount(), 1);
    b.tankaOkuru.click();
    const double sent = districtPrice(211);
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), rec).Price[1], sent);
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), rec).Price[0], 0);  // only the current price
    EXPECT_EQ(s.ss.getText(2, 1), "2001");
    EXPECT_NE(number(s.Labelkei[1].caption()), before);
    EXPECT_EQ(number(s.Labelkei[1].caption()), 2 * sent);
}

TEST_F(SearchWindows, JobListDeletesABlockThenOnlyTheActiveRow) {
    editor::uchi& u = openBreakdown("66");
    for (int32_t code : {2008, 2003, 2001, 2005, 2002, 2007, 2004, 2006}) plainJobPrice(code, "砕石", 1000);
    jobSheet(1500, linesOf({2001}, 1.0));
    u.ICHIRAN.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::bunkenB));
    lists::bunkenB& l = jobList();
    ASSERT_EQ(codes(l.ss1), (std::vector<std::string>{" 1500", " 2001", " 2002", " 2003", " 2004", " 2005", " 2006",
                                                      " 2007", " 2008"}));
    activate(l);
    clickCell(l.ss1, 3, 3);
    clickCell(l.ss1, 3, 7, Qt::ShiftModifier);
    EXPECT_EQ(l.BlockFirstRow, 3);
    EXPECT_EQ(l.BlockLastRow, 7);
    dialogs.answer(ui::vbYes).answer(ui::vbYes);
    l.SAKUJO.click();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].prompt, "選択された複数データを削除します。");
    EXPECT_EQ(dialogs.calls()[0].title, "3行 ～7行");
    EXPECT_EQ(dialogs.calls()[1].prompt, "表示しなおしますか？");
    for (int32_t code : {2002, 2003, 2004, 2005, 2006}) EXPECT_FALSE(store::LookupTankaB(job::ShownJobFiles(), code)) << code;
    ASSERT_EQ(codes(l.ss1), (std::vector<std::string>{" 1500", " 2001", " 2007", " 2008"}));
    EXPECT_EQ(l.BlockFirstRow, 0);  // the old block went with the old rows

    // In use on sheet 1500: asked, and No keeps every file as it was.
    const auto before = jobFiles();
    l.ss1.setActiveCell(1, 2);
    dialogs.answer(ui::vbYes).answer(ui::vbNo);
    l.SAKUJO.click();
    ASSERT_EQ(dialogs.calls().size(), 4u);
    EXPECT_EQ(dialogs.calls()[2].title, "No.2001");
    EXPECT_EQ(dialogs.calls()[3].title, "2001は明細No1500 に使用中です");
    EXPECT_EQ(dialogs.calls()[3].prompt, "削除を実行していいですか？");
    EXPECT_EQ(jobFiles(), before);

    // No block since the refill: 削除 takes the active row alone.
    l.ss1.setActiveCell(1, 3);
    dialogs.answer(ui::vbYes).answer(ui::vbNo);
    l.SAKUJO.click();
    EXPECT_EQ(dialogs.calls()[4].title, "No.2007");
    EXPECT_EQ(dialogs.calls()[5].prompt, "表示しなおしますか？");
    EXPECT_FALSE(store::LookupTankaB(job::ShownJobFiles(), 2007));
    for (int32_t code : {1500, 2001, 2008}) EXPECT_TRUE(store::LookupTankaB(job::ShownJobFiles(), code)) << code;
    // The deleted row shows its blank record once the cursor leaves it.
    EXPECT_EQ(l.ss1.getText(0, 3), " 2007");
    l.ss1.setActiveCell(1, 4);
    EXPECT_EQ(l.ss1.getText(0, 3), "     ");

    // 使用明細一覧 lists the sheets that use the active row's price.
    l.ss1.setActiveCell(1, 2);
    l.SIYOUMEI.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::tanka_B2));
    EXPECT_EQ(ui::forms().get(shell::form::tanka_B2).Caption(), " [ No.2001 ]   使用明細一覧 :  1 件");
}

}  // namespace
