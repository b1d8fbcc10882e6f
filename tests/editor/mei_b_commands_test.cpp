// The sheet window's commands for new sheets, deletion, options and the
// search panel, driven as a person would on the sample data area.
#include <QApplication>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/uchi.h"
#include "job/state.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/shell_open.h"
#include "platform/ui/ui_keys.h"
#include "platform/vb/settings_file.h"
#include "shell/form_names.h"
#include "shell/pick_request.h"
#include "shell/search_words.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "store/mei_store.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

#include "mei_window_fixture.h"

namespace mei_b_commands_test {

class MeiBCommands : public editortest::MeiWindow {
protected:
    // A composed job price with lines of these codes at quantity 2, also
    // known by the code "K<code>"; its .RDM record.
    static int32_t keyedSheet(int32_t code, const std::vector<int32_t>& codes) {
        return jobSheet(code, linesOf(codes, 2), "K" + std::to_string(code));
    }
    editor::MEI_b& openTop(editor::uchi& u, int32_t rec) {
        EXPECT_NE(editor::OpenMeiSheetB(1, rec, u, editor::CommandOf(u, "ss")), nullptr);
        return slot(1);
    }
};

TEST_F(MeiBCommands, ANewJobSheetFromTheEntryRowOpensOneLevelDeeper) {
    editor::uchi& u = openBreakdown("31");
    editor::MEI_b& m = openTop(u, keyedSheet(2001, {101}));
    ASSERT_EQ(m.SheetLineCount(), 1);
    EXPECT_TRUE(m.SINKIMEIB.enabled());
    // Nothing is made when the prompt is left empty.
    dialogs.answerText("");
    m.ss.setActiveCell(4, 2);
    m.ss.onDblClick(4, 2);  // the open action on the entry row
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.last().title, "新規明細表");
    EXPECT_EQ(m.SheetLineCount(), 1);
    EXPECT_EQ(editor::meiBSlots().loaded(2), nullptr);

    dialogs.answerText("2500");
    m.ss.onDblClick(4, 2);
    ASSERT_EQ(m.SheetLineCount(), 2);
    EXPECT_EQ(m.ss.maxRows(), 3);
    EXPECT_EQ(m.ss.getText(2, 2), "2500");
    editor::MEI_b& n = slot(2);
    EXPECT_EQ(n.Caption(), "明細表　(2:B)  NO.2500");
    EXPECT_EQ(n.SheetLineCount(), 0);
    const int32_t rec = store::FindTankaByCodeB(job::ShownJobFiles(), 2500);
    ASSERT_GT(rec, 0);
    EXPECT_EQ(store::state().TankaBufferB.MeisaiMark, "+");
    // Back in the sheet above, the new line is the one on row 2.
    n.cancel.click();
    EXPECT_EQ(editor::meiBSlots().loaded(2), nullptr);
    EXPECT_EQ(m.ss.getText(2, 2), "2500");
    EXPECT_EQ(dialogs.beeps(), 0);
}

TEST_F(MeiBCommands, TheDeepestSlotStoresANewSheetWithoutOpeningIt) {
    editor::uchi& u = openBreakdown("37");
    const int32_t rec = keyedSheet(2001, {});
    ASSERT_NE(editor::OpenMeiSheetB(1, rec, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b* deepest = editor::OpenMeiSheetB(9, keyedSheet(2009, {}), slot(1), editor::CommandOf(slot(1), "ss"));
    ASSERT_NE(deepest, nullptr);
    activate(*deepest);
    dialogs.answerText("2700");
    // The calculation of 歩掛計算新規明細 follows without a window.
    EXPECT_EQ(deepest->NewSheetAtRow("Command3", true), editor::MEI_b::LineSheet::BelowDeepest);
    EXPECT_GT(store::FindTankaByCodeB(job::ShownJobFiles(), 2700), 0);
    EXPECT_EQ(deepest->SheetLineCount(), 1);
    EXPECT_EQ(deepest->ss.getText(2, 1), "2700");
    EXPECT_EQ(editor::meiBSlots().CurMeiBIndex, 9);
}

TEST_F(MeiBCommands, AnAbortedNewSheetOpensNoCalculationAfterwards) {
    editor::uchi& u = openBreakdown("32");
    editor::MEI_b& m = openTop(u, keyedSheet(2001, {}));
    dialogs.answerText("101").answer(ui::vbAbort);  // 101 is a basic price of the sample area
    EXPECT_EQ(m.NewSheetAtRow("Command3", true), editor::MEI_b::LineSheet::None);
    EXPECT_EQ(dialogs.calls()[1].prompt, "No.101は基本単価で使用済みです");
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CALMENU));
    EXPECT_EQ(m.SheetLineCount(), 0);
}

TEST_F(MeiBCommands, DeletingASheetAnotherSheetUsesAsksFirst) {
    editor::uchi& u = openBreakdown("34");
    const int32_t rec = keyedSheet(2001, {101});
    keyedSheet(2002, {2001});
    editor::MEI_b& m = openTop(u, rec);
    const int32_t lines = store::MeiLineCount(job::ShownJobFiles());
    dialogs.answer(ui::vbNo);
    m.MEISAKUJO.click();
    ASSERT_FALSE(dialogs.calls().empty());
    EXPECT_EQ(dialogs.last().title, "2001は明細No2002 に使用中です");
    EXPECT_NE(editor::meiBSlots().loaded(1), nullptr);
    EXPECT_EQ(jobPrice(rec).Code, 2001);
    EXPECT_EQ(store::MeiLineCount(job::ShownJobFiles()), lines);
    EXPECT_EQ(store::SheetLinesOf(job::ShownJobFiles(), 2001).size(), 1u);
}

TEST_F(MeiBCommands, DeletingTheSheetFreesItsRecordsAndClosesTheWindow) {
    editor::uchi& u = openBreakdown("33");
    const int32_t rec = keyedSheet(2001, {101, 102});
    editor::MEI_b& m = openTop(u, rec);
    const int32_t lines = store::MeiLineCount(job::ShownJobFiles());

    dialogs.answer(ui::vbNo);
    m.MEISAKUJO.click();
    EXPECT_NE(editor::meiBSlots().loaded(1), nullptr);
    EXPECT_EQ(jobPrice(rec).Code, 2001);

    dialogs.answer(ui::vbYes);
    m.MEISAKUJO.click();
    EXPECT_EQ(dialogs.last().prompt, "本明細書を削除します。");
    EXPECT_EQ(editor::meiBSlots().loaded(1), nullptr);
    EXPECT_TRUE(u.isEnabled());
    // The header stays a free record: the boxes are not stored into it on the
    // way out, so its code 2 is found no more.
    const store::TankaRecordB h = jobPrice(rec);
    EXPECT_EQ(h.Code, 0);
    EXPECT_EQ(h.Name, store::TankaRecordB{}.Name);
    std::string key = "K2001";
    EXPECT_EQ(store::FindTankaByCode2B(job::ShownJobFiles(), key), 0);
    EXPECT_EQ(store::MeiLineCount(job::ShownJobFiles()), lines);
    store::state().TankaBufferB.Code = 2001;
    EXPECT_TRUE(store::ListSheetLines(job::ShownJobFiles()).empty());
}

TEST_F(MeiBCommands, PrintAndWarningMenusSwitchTheirFiles) {
    editor::uchi& u = openBreakdown("34");
    editor::MEI_b& m = openTop(u, keyedSheet(2001, {}));
    ASSERT_TRUE(m.KEISANP.enabled());
    const bool was = m.KEISANP.checked();
    m.KEISANP.click();
    EXPECT_EQ(m.KEISANP.checked(), !was);
    EXPECT_EQ(store::ReadCalcBasisFlag(), was ? 1 : 0);
    m.KEISANP.click();
    EXPECT_EQ(store::ReadCalcBasisFlag(), was ? 0 : 1);
    job::state().ShowFileAMessage = 1;
    m.MSGSHOW.setChecked(true);
    m.MSGSHOW.click();
    EXPECT_FALSE(m.MSGSHOW.checked());
    EXPECT_EQ(job::state().ShowFileAMessage, 0);
    // The price dialogs' commands do not ask the registry (the start-up
    // checks that their windows are there); printing waits for its jobs.
    EXPECT_TRUE(m.SINKITANKA.enabled());
    EXPECT_TRUE(m.SINKITANKAB.enabled());
    EXPECT_FALSE(m.MEIPRINT.enabled());
    EXPECT_TRUE(m.KOUMOUKU.enabled());
}

TEST_F(MeiBCommands, TheNewJobPriceButtonAsksForTheCodeAndOpensThePriceForm) {
    master::registerForms();
    editor::uchi& u = openBreakdown("36");
    editor::MEI_b& m = openTop(u, keyedSheet(2001, {}));
    ASSERT_TRUE(m.Command1.isEnabled());
    dialogs.answerText("2600");
    m.Command1.click();
    EXPECT_EQ(dialogs.last().title, "新規単価(B)");
    EXPECT_EQ(dialogs.last().defaultText, " 2000");
    EXPECT_EQ(shell::state().NextTempCode, 2600);
    ASSERT_TRUE(ui::forms().isLoaded("MEITANB"));
    EXPECT_EQ(ui::forms().get<master::MEITANB>("MEITANB").IsNewPrice, 1);
    EXPECT_EQ(ui::forms().get<master::MEITANB>("MEITANB").imText1.text(), "2600");
    // No record is made until the price form registers the price.
    EXPECT_EQ(store::FindTankaByCodeB(job::ShownJobFiles(), 2600), 0);
}

// 施工ﾊﾟｯｹｰｼﾞ計算 stays off until the package window is in the program and the
// package database is there; then it closes the price dialog, asks for the
// code of a new job price and opens the package window on that price (not
// on the sheet's own code) through the job price dialog.
TEST_F(MeiBCommands, ThePackageButtonOpensThePackageWindowOnTheSheetsPrice) {
    master::registerForms();
    editor::uchi& u = openBreakdown("37");
    editor::MEI_b& m = openTop(u, keyedSheet(2002, {}));
    EXPECT_FALSE(m.Command7.isEnabled());
    m.Unload();

    // The package window as the program registers it; here a plain window
    // that says whether it was shown and on which code.
    struct PackWindow : ui::Form, shell::PickRequestTaker, shell::CodeQueryTaker {
        PackWindow() : ui::Form(shell::form::DBpack) {}
        int32_t codeOnLoad = 0;
        void Form_Load() override { codeOnLoad = queriedCode(); }
    };
    ui::forms().add<PackWindow>(shell::form::DBpack);
    shell::state().PackDbPath = shell::state().DataFolderPath + "h31packA.mdb";
    editor::MEI_b& without = openTop(u, store::FindTankaByCodeB(job::ShownJobFiles(), 2002));
    EXPECT_FALSE(without.Command7.isEnabled());
    without.Unload();
    std::ofstream(shell::state().PackDbPath) << "";
    editor::MEI_b& again = openTop(u, store::FindTankaByCodeB(job::ShownJobFiles(), 2002));
    ASSERT_TRUE(again.Command7.isEnabled());
    shell::HandPickRequest(shell::form::MEITANB, {shell::CodeTaker::JobSheet, shell::CodeTaker::JobSheet, again.SheetSlot});
    ui::forms().load(shell::form::MEITANB);
    auto& dialog = ui::forms().get<master::MEITANB>(shell::form::MEITANB);
    dialog.imText1.setText("2002");
    dialog.ENTER.setValue(true);
    dialogs.answerText("2103");
    again.Command7.click();
    EXPECT_EQ(dialogs.last().title, "新規単価(B)");
    ASSERT_TRUE(dialog.isLoaded());
    EXPECT_EQ(dialog.EditCode, 2103);
    EXPECT_EQ(dialog.IsNewPrice, 1);
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::DBpack));
    EXPECT_EQ(ui::forms().get<PackWindow>(shell::form::DBpack).codeOnLoad, 2103);
}

// 市場単価解説 of the breakdown and of a job sheet: one handler, the stored
// document handed to the desktop.
TEST_F(MeiBCommands, TheMarketPriceDocumentOpensFromTheSheetAsFromTheBreakdown) {
    const std::string document = shell::state().DataFolderPath + "市場単価.pdf";
    shell::state().MarketPdfIniPath = shell::state().DataFolderPath + "pdfdata.ini";
    {
        std::ofstream pdf(document, std::ios::binary);
        pdf << "%PDF-1.4\n";
        vb::SettingsWriter ini(shell::state().MarketPdfIniPath);
        ini.writeText(document);
        ini.close();
    }
    editor::uchi& u = openBreakdown("36");
    editor::MEI_b& m = openTop(u, keyedSheet(2001, {}));
    struct Case {
        const char* window;
        ui::MenuItem& command;
    };
    const Case cases[] = {{"uchi", u.pdfopen}, {"MEI_b", m.pdfopen}};
    for (const Case& c : cases) {
        ui::RecordingDesktop desktop;
        ASSERT_TRUE(c.command.enabled()) << c.window;
        c.command.click();
        ASSERT_EQ(desktop.opened().size(), 1u) << c.window;
        EXPECT_EQ(QUrl(QString::fromStdString(desktop.opened()[0])).toLocalFile().toStdString(), document) << c.window;
        EXPECT_TRUE(dialogs.calls().empty()) << c.window;
    }
}

TEST_F(MeiBCommands, TheSearchPanelTakesTheSelectedNameAndOpensTheResultList) {
    struct JobList : ui::Form, shell::PickRequestTaker, shell::PriceSearchTaker {
        JobList() : ui::Form("bunkenB") {}
    };
    ui::forms().add("bunkenB", [] { return std::make_unique<JobList>(); });
    editor::uchi& u = openBreakdown("35");
    editor::MEI_b& m = openTop(u, keyedSheet(2001, {}));
    {
        std::string w = "昔の言葉";
        shell::AddSearchWord(w);
    }
    ASSERT_TRUE(m.moji.enabled());
    m.imText1.setText("コンクリート打設");
    m.imText1.setSelStart(0);
    m.imText1.setSelLength(6);
    m.moji.click();
    EXPECT_EQ(m.imTextMJ.text(), "コンクリート");
    EXPECT_EQ(m.imText1.text(), "コンクリート打設");
    EXPECT_EQ(m.imText1.selText(), "");
    EXPECT_FALSE(m.FrameMJ.isHidden());
    ASSERT_EQ(m.Listdic2.listCount(), 1);
    EXPECT_EQ(m.Listdic2.list(0), "昔の言葉");

    // Neither 単価 nor 明細: refused, the panel stays.
    m.CheckMJ1.setChecked(false);
    m.CheckMJ2.setChecked(false);
    dialogs.answer(ui::vbOK);
    m.ComKensaku.click();
    EXPECT_EQ(dialogs.last().prompt, "単価･明細のいずれかあるいは両方をﾁｪｯｸしてください。");
    EXPECT_FALSE(m.FrameMJ.isHidden());

    // 単価 over the job's own prices.
    m.CheckMJ1.setChecked(true);
    m.OptionMJ[1].setValue(true);
    m.imTextMJ.setFocus();
    QTest::keyClick(m.imTextMJ.editor(), Qt::Key_Return);
    const auto& asked = dynamic_cast<shell::PriceSearchTaker&>(ui::forms().get("bunkenB")).searched();
    EXPECT_EQ(asked.words, "コンクリート");
    EXPECT_EQ(asked.kind, 1);
    EXPECT_TRUE(m.FrameMJ.isHidden());
    EXPECT_TRUE(ui::forms().isLoaded("bunkenB"));

    // Esc brings back the words searched last.
    m.imTextMJ.setText("");
    m.imTextMJ.setFocus();
    QTest::keyClick(m.imTextMJ.editor(), Qt::Key_Escape);
    EXPECT_EQ(m.imTextMJ.text(), "コンクリート");
}

}  // namespace
