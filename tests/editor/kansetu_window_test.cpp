// The indirect costs follow the breakdown: lines typed into a job's breakdown
// and closed leave the indirect costs, the work price and the tax in the job
// record and on the job form; the indirect-cost window shows the statement
// and stores a changed condition; an emptied breakdown leaves zeros.
#include <unistd.h>

#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include <filesystem>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job/forms/hosei_mas.h"
#include "job/forms/kansetu.h"
#include "job/forms/keihimas.h"
#include "job/forms/keihiss.h"
#include "job/forms/koumokuk.h"
#include "job/forms/zei_mas.h"
#include "job/hosei_tables.h"
#include "job/koji_store.h"
#include "job/koshu_record.h"
#include "job/tsumiage_names.h"
#include "kansetu_window_fixture.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/record_file.h"
#include "shell/file_error.h"
#include "store/damage.h"
#include "store/figure_bound.h"
#include "support/refused_new_files.h"

namespace kansetu_window_test {

using editortest::KansetuWindow;

TEST_F(KansetuWindow, ClosingTheBreakdownStoresTheIndirectCostsAndTheJobFormShowsThem) {
    editor::uchi& u = breakdownWithOneLine();
    u.cancel.onClick();
    ASSERT_TRUE(ui::forms().isLoaded("KTOROKU"));
    // 共通仮設費 7.33 % 8,063,000; 現場管理費 13.35 % 15,761,000; 一般管理費
    // 14.89 % + 0.04 of 133,824,000 = 19,979,923, less the 923 the work price drops.
    const job::KojiRecord r = onDisk();
    EXPECT_EQ(r.DirectCost[1], 110000000);
    EXPECT_EQ(r.GuaranteeClass[1], "1");
    EXPECT_EQ(r.KyotuAmount[1], 8063000);
    EXPECT_EQ(vb::NumText(r.KyotuRate[1]), "7.33");
    EXPECT_EQ(r.GenbaAmount[1], 15761000);
    EXPECT_EQ(vb::NumText(r.GenbaRate[1]), "13.35");
    EXPECT_EQ(r.IppanAmount[1], 19979000);
    EXPECT_EQ(vb::NumText(r.IppanRate[1]), "14.89");
    EXPECT_EQ(r.ContractPrice[1], 153803000);
    EXPECT_EQ(r.JobTaxRate[1], 10);
    EXPECT_EQ(r.TaxAmount[1], 15380300);

    // The job form shows the work price and the tax of the stored record.
    auto& k = ui::forms().get<job::KTOROKU>("KTOROKU");
    EXPECT_EQ(squeezed(k.LabUKE.caption()), "153,803,000");
    EXPECT_EQ(squeezed(k.labUKEZEI.caption()), "消費税15,380,300");
}

TEST_F(KansetuWindow, TheStatementFollowsAChangedConditionAndTheRoundingChoice) {
    breakdownWithOneLine();
    job::KANSETU& f = openKansetu();
    ASSERT_TRUE(ui::forms().isLoaded("keihiss"));
    auto& sheet = ui::forms().get<job::keihiss>("keihiss");
    EXPECT_EQ(f.Caption(), "1234567 : 水路工事");
    EXPECT_EQ(f.imKOSHU.text(), "1");
    EXPECT_EQ(trimmed(f.LabKOSHU.caption()), "河川工事");
    EXPECT_EQ(labels(sheet), (std::vector<std::string>{"直 接 工 事 費", "共 通 仮 設 費（率)", "共　通　仮　設　費  計",
                                                        "純  工  事  費　計", "現 場 管 理 費", "工  事  原  価　計",
                                                        "一 般 管 理 費", "工　事　費　計", "消 費 税 相 当 額",
                                                        "請　負　金　額"}));
    const int ippanRow = rowOf(sheet, "一 般 管 理 費");
    EXPECT_EQ(sheet.ss.getText(3, ippanRow), "   14.93%");
    EXPECT_EQ(sheet.ss.getText(3, rowOf(sheet, "共 通 仮 設 費（率)")), "    7.33%");
    EXPECT_EQ(amountAt(sheet, 2, "工　事　費　計"), 153803000);
    EXPECT_EQ(amountAt(sheet, 2, "請　負　金　額"), 153803000 + 15380300);

    // Advance payment "2" (factor 1.05): 14.89 × 1.05 + 0.04 = 15.67 %.
    f.imMAE.setFocus();
    f.imMAE.setText("2");
    EXPECT_EQ(sheet.ss.getText(3, ippanRow), "   15.67%");
    EXPECT_EQ(amountAt(sheet, 2, "一 般 管 理 費"), 20970000);
    job::KojiRecord r = onDisk();
    EXPECT_EQ(r.AdvanceClass[1], "2");
    EXPECT_EQ(r.IppanAmount[1], 20970000);
    EXPECT_EQ(r.ContractPrice[1], 154794000);
    EXPECT_EQ(r.TaxAmount[1], 15479400);

    // Rounding to 10,000 yen: the 4,220 yen cut off come off 一般管理費.
    f.Combo1.setListIndex(1);
    r = onDisk();
    EXPECT_EQ(r.KojihiRounding, 1);
    EXPECT_EQ(r.ContractPrice[1], 154790000);
    EXPECT_EQ(r.IppanAmount[1], 20966000);
    EXPECT_EQ(amountAt(sheet, 2, "工　事　費　計"), 154790000);

    // The tax-rate form hands back to the window with its statement.
    dialogs.answer(ui::vbOK);
    f.ZEIRITU.onClick();
    auto& zei = ui::forms().get<job::zei_mas>("zei_mas");
    ASSERT_TRUE(zei.isLoaded());
    zei.cancel.onClick();
    EXPECT_FALSE(zei.isLoaded());
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.List1.isVisible());

    // 閉じる goes back to the breakdown.
    f.cancel.onClick();
    EXPECT_TRUE(ui::forms().isLoaded("uchi"));
    EXPECT_FALSE(ui::forms().isLoaded("KANSETU"));
    EXPECT_FALSE(ui::forms().isLoaded("keihiss"));
}

TEST_F(KansetuWindow, FocusingTheCorrectionClassKeepsFactorsTypedByHand) {
    breakdownWithOneLine();
    job::KANSETU& f = openKansetu();
    f.imNuHOSEIK.setValue(1.5);
    EXPECT_EQ(vb::NumText(onDisk().KyotuFactor[1]), "1.5");
    f.imHOSEI.setFocus();
    f.imHOSEI.onGotFocus();
    EXPECT_TRUE(f.List1.isVisible());
    EXPECT_EQ(vb::NumText(onDisk().KyotuFactor[1]), "1.5");
    // A pick by the user applies the class factors (class 3: 1.3 and 1.1).
    f.List1.setCurrentRow(2);
    EXPECT_EQ(onDisk().CorrectionClass[1], "3");
    EXPECT_EQ(vb::NumText(onDisk().KyotuFactor[1]), "1.3");
    EXPECT_EQ(vb::NumText(onDisk().GenbaFactor[1]), "1.1");
}

TEST_F(KansetuWindow, AnEmptiedBreakdownLeavesNoIndirectCosts) {
    editor::uchi& u = breakdownWithOneLine();
    u.cancel.onClick();
    ASSERT_NE(onDisk().ContractPrice[1], 0);
    auto& k = ui::forms().get<job::KTOROKU>("KTOROKU");
    k.ComOK.click();
    editor::uchi& again = ui::forms().get<editor::uchi>("uchi");
    dialogs.answer(ui::vbYes);
    again.SAKUJO.click();
    again.cancel.onClick();
    const job::KojiRecord r = onDisk();
    EXPECT_EQ(r.DirectCost[1], 0);
    EXPECT_EQ(r.ContractPrice[1], 0);
    EXPECT_EQ(r.TaxAmount[1], 0);
    EXPECT_EQ(r.KyotuAmount[1], 0);
    EXPECT_EQ(r.GenbaAmount[1], 0);
    EXPECT_EQ(r.IppanAmount[1], 0);
    EXPECT_EQ(trimmed(k.LabUKE.caption()), "");
}

}  // namespace

namespace kansetu_window_test {

TEST_F(KansetuWindow, WorkTypeCascadeAndLeavingTheWholeWork) {
    breakdownWithOneLine();
    job::KANSETU& f = openKansetu();
    EXPECT_FALSE(f.imEntei.isVisibleTo(&f));
    // Work type 8 shows the levee box; class 1 of the job form's table applies.
    f.imHOSEI.setText("1");
    f.imKOSHU.setText("8");
    EXPECT_TRUE(f.imEntei.isVisibleTo(&f));
    job::KojiRecord r = onDisk();
    EXPECT_EQ(r.WorkType, 8);
    EXPECT_EQ(vb::NumText(r.KyotuFactor[1]), "1.2");
    EXPECT_EQ(vb::NumText(r.GenbaFactor[1]), "1.1");
    // Levee of 20 m or more adds 2 points to the site management rate.
    const double genba = vb::ShownValue(r.GenbaRate[1]);
    f.imEntei.setText("1");
    EXPECT_NEAR(vb::ShownValue(onDisk().GenbaRate[1]), genba + 2, 1e-9);
    // Back to work type 1: the levee class is emptied and stored blank.
    f.imKOSHU.setText("1");
    EXPECT_FALSE(f.imEntei.isVisibleTo(&f));
    EXPECT_EQ(onDisk().LeveeHeightClass, " ");
    EXPECT_EQ(f.hoseiX[0]->caption(), "(Ｘ)");

    // Whole work 0: the job stands alone.
    f.imNO.setText("0");
    f.imNO.setFocus();
    QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
    EXPECT_EQ(onDisk().ContractMode, 0);
    EXPECT_FALSE(f.Frame1.isVisibleTo(&f));
}

}  // namespace

namespace kansetu_window_test {

TEST_F(KansetuWindow, DisposalInTheDirectCostIsOfferedForAutomaticCountingWhenTheWindowOpens) {
    editor::uchi& u = breakdownWithOneLine();
    u.cancel.onClick();
    job::ReadKojiRecord(job::state().CurrentJobRecord);
    job::KojiRecord& r = job::state().JobRecordBuffer;
    r.DisposalInDirect[1] = 5000000;  // 4.5 % of 110,000,000
    r.TsumiageCodeCur[6] = 0;
    r.TsumiageCodeCur[7] = 0;
    job::WriteKojiRecord(job::state().CurrentJobRecord);
    dialogs.answer(ui::vbOK);
    ui::forms().openMain("KANSETU");
    auto& f = ui::forms().get<job::KANSETU>("KANSETU");
    ASSERT_TRUE(f.isLoaded());
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].title, "直接工事費に処分費等の金額が含まれています。");
    EXPECT_EQ(dialogs.calls()[0].prompt,
              "直接工事費に含まれる処分費等の対象金額を自動計算にしますか？　\n\r\n\r"
              "　(No7直接工事費に含まれる処分費等コードに  -1  を入力します)");
    EXPECT_EQ(f.ss.getText(3, 7), "-1");
    const job::KojiRecord after = onDisk();
    EXPECT_EQ(after.TsumiageCodeCur[6], -1);
    // 3 % of 110,000,000 counts: the common temporary object is
    // 110,000,000 − 5,000,000 + 3,300,000.
    auto& sheet = ui::forms().get<job::keihiss>("keihiss");
    EXPECT_EQ(amountAt(sheet, 6, "共 通 仮 設 費（率)"), 108300000);
}

}  // namespace


namespace kansetu_window_test {

TEST_F(KansetuWindow, ItemNamesFormRenamesItemsThreeToFiveOnlyWithOk) {
    breakdownWithOneLine();
    job::KANSETU& f = openKansetu();
    ASSERT_TRUE(f.KOUMOKU.enabled());
    f.KOUMOKU.click();
    ASSERT_TRUE(ui::forms().isLoaded("KOUMOKUK"));
    auto& k = ui::forms().get<job::KOUMOKUK>("KOUMOKUK");
    EXPECT_EQ(k.imText1[0]->text(), "積　上　1");
    k.imText1[0]->setText("交通誘導");
    k.CANCEL.click();
    EXPECT_EQ(job::state().TsumiageNames[2], "積　上　1") << "閉じる stores nothing";

    f.KOUMOKU.click();
    auto& k2 = ui::forms().get<job::KOUMOKUK>("KOUMOKUK");
    k2.imText1[0]->setText("交通誘導");
    k2.imText1[2]->setText("安全費");
    k2.Command1.click();
    EXPECT_FALSE(ui::forms().isLoaded("KOUMOKUK"));
    EXPECT_EQ(f.ss.getText(1, 3), "交通誘導");
    EXPECT_EQ(f.ss.getText(1, 5), "安全費");
    EXPECT_EQ(f.ss.getText(1, 6), "準　備　費");
    job::LoadTsumiageNames();  // read back from KOUMOKUk.MAS
    EXPECT_EQ(job::state().TsumiageNames[2], "交通誘導");
    EXPECT_EQ(job::state().TsumiageNames[3], "積　上　2");
    EXPECT_EQ(job::state().TsumiageNames[4], "安全費");
}

}  // namespace

namespace kansetu_window_test {

TEST_F(KansetuWindow, WorkTypeMasterStoresTheHalfShownAndKeepsTheOther) {
    breakdownWithOneLine();
    job::KANSETU& f = openKansetu();
    const job::KoshuRecord before = job::ReadKoshuRecord(2);
    ASSERT_TRUE(f.KEISUU.enabled());
    f.KEISUU.click();
    ASSERT_TRUE(ui::forms().isLoaded("KEIHIMAS"));
    auto& m = ui::forms().get<job::KEIHIMAS>("KEIHIMAS");
    EXPECT_EQ(m.Caption(), "共通仮設費");
    EXPECT_TRUE(m.KASETU.checked());
    EXPECT_EQ(m.ss.getText(1, 2), text::rtrimBlanks(before.Name));
    EXPECT_EQ(before.KyotuA, static_cast<float>(std::stod(m.ss.getValue(5, 2))));
    m.ss.setRow(2);
    m.ss.setCol(5);
    m.ss.setValue(250.5);
    m.GENBA.click();  // stores the common temporary half
    EXPECT_EQ(m.Caption(), "現場管理費");
    EXPECT_EQ(before.GenbaA, static_cast<float>(std::stod(m.ss.getValue(5, 2))));
    m.ss.setRow(2);
    m.ss.setCol(7);
    m.ss.setValue(18.25);
    m.KASETU.click();
    EXPECT_DOUBLE_EQ(std::stod(m.ss.getValue(5, 2)), 250.5) << "the edit was stored by the switch";
    m.CANCEL.click();
    EXPECT_FALSE(ui::forms().isLoaded("KEIHIMAS"));
    const job::KoshuRecord after = job::ReadKoshuRecord(2);
    EXPECT_EQ(vb::NumText(after.KyotuA), "250.5");
    EXPECT_EQ(vb::NumText(after.GenbaHighRate), "18.25");
    EXPECT_EQ(after.GenbaA, before.GenbaA);
    EXPECT_EQ(after.KyotuLow, before.KyotuLow);
    EXPECT_EQ(text::rtrimBlanks(after.Name), text::rtrimBlanks(before.Name));
}

}  // namespace

namespace kansetu_window_test {

TEST_F(KansetuWindow, CorrectionSettingsStoreLimitsInYenAndAFailedSaveKeepsTheFile) {
    breakdownWithOneLine();
    job::KANSETU& f = openKansetu();
    ASSERT_TRUE(f.hoseimaster.enabled());
    f.hoseimaster.click();
    ASSERT_TRUE(ui::forms().isLoaded("hosei_mas"));
    auto& h = ui::forms().get<job::hosei_mas>("hosei_mas");
    EXPECT_EQ(h.imNumber1[0]->value(), 500) << "5,000,000 yen shown in 万円";
    EXPECT_EQ(h.imNumber1[1]->value(), 30) << "3,000,000,000 yen shown in 億円";
    h.imNumber1[0]->setValue(600);
    h.imNumber1[1]->setValue(25);
    h.imHOSHO[0]->setValue(0.05);
    h.cancel.click();
    EXPECT_FALSE(ui::forms().isLoaded("hosei_mas"));
    const job::HoseiParameters& p = job::state().Hosei;
    EXPECT_EQ(p.IppanKanriRateTable[1].LowLimit.toDouble(), 6000000);
    EXPECT_EQ(p.IppanKanriRateTable[1].HighLimit.toDouble(), 2500000000.0);
    EXPECT_EQ(vb::NumText(p.HoshoAddRates[1]), "0.05");
    EXPECT_NE(root.readText("area/31ritu1.MAS").find("\r\n6000000\r\n2500000000\r\n"), std::string::npos);
    // 30 億円 typed again is 3,000,000,000 yen in the file.
    f.hoseimaster.click();
    auto& h1 = ui::forms().get<job::hosei_mas>("hosei_mas");
    EXPECT_EQ(h1.imNumber1[1]->value(), 25);
    h1.imNumber1[1]->setValue(30);
    h1.cancel.click();
    const std::string saved = root.readText("area/31ritu1.MAS");
    EXPECT_NE(saved.find("\r\n6000000\r\n3000000000\r\n"), std::string::npos) << saved;

    // A save that cannot be written is reported and leaves the file as it was.
    const testsupport::RefusedNewFiles refused;
    f.hoseimaster.click();
    auto& h2 = ui::forms().get<job::hosei_mas>("hosei_mas");
    EXPECT_EQ(h2.imNumber1[0]->value(), 600);
    h2.imNumber1[0]->setValue(700);
    dialogs.answer(ui::vbOK);
    h2.cancel.click();
    EXPECT_EQ(dialogs.last().title, "エラー");
    EXPECT_EQ(root.readText("area/31ritu1.MAS"), saved);
}

// The statement has no menus: with the focus in it, the window's menus are
// still reached from the keyboard (their access keys open them there).
TEST_F(KansetuWindow, TheWindowsMenusAreReachedFromTheStatement) {
    breakdownWithOneLine();
    job::KANSETU& f = openKansetu();
    auto& sheet = ui::forms().get<job::keihiss>("keihiss");
    sheet.Show();
    sheet.activateWindow();
    QApplication::setActiveWindow(&sheet);
    sheet.ss.setFocus();
    QTest::keyClick(sheet.ss.view(), Qt::Key_P, Qt::AltModifier);
    auto* bar = f.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->activeAction(), f.PRINTMENU.action());
    bar->setActiveAction(nullptr);
}

}  // namespace

namespace kansetu_window_test {

using editortest::KansetuWindow;

// A job record whose indirect-cost fields were damaged on disk: the
// breakdown opens and closes, the damage is named and the file-error box
// shown, every byte of the job record stays and the program goes on.
TEST_F(KansetuWindow, DamagedIndirectCostFieldsAreReportedWhenTheBreakdownCloses) {
    struct Case {
        const char* what;
        void (*damage)(job::KojiRecord&);
    };
    const Case cases[] = {
        {"factor of 1E+30", [](job::KojiRecord& r) { r.KyotuFactor[1] = 1e30f; }},
        {"whole-work number past seven digits",
         [](job::KojiRecord& r) {
             r.ContractMode = 1;
             r.ZentaiNo = 113427207;
         }},
        {"tax rate of 25,063 %", [](job::KojiRecord& r) { r.JobTaxRate[1] = 25063; }},
    };
    int ends = 0;
    shell::setProgramEndAction([&ends] { ++ends; });
    editor::uchi& u = breakdownWithOneLine();
    u.cancel.onClick();
    const job::KojiRecord sound = onDisk();
    for (const Case& c : cases) {
        auto& k = ui::forms().get<job::KTOROKU>("KTOROKU");
        k.ComOK.click();
        ASSERT_TRUE(ui::forms().isLoaded("uchi")) << c.what;
        // The record damaged while the breakdown is open.
        job::KojiRecord r = sound;
        c.damage(r);
        const job::KojiRecord inMemory = job::state().JobRecordBuffer;
        job::state().JobRecordBuffer = r;
        {
            const store::FiguresUnboundForTest older;  // as another program could leave it
            job::WriteKojiRecord(job::state().CurrentJobRecord);
        }
        job::state().JobRecordBuffer = inMemory;
        const std::string damaged = vb::BinaryFile::readAll(job::jobFilePath());
        store::ForgetDamageNotes();
        dialogs.clear();
        dialogs.answer(ui::vbOK).answer(ui::vbOK);
        ui::forms().get<editor::uchi>("uchi").cancel.onClick();
        std::string shown;
        for (const auto& m : dialogs.messages()) shown += m + "|";
        EXPECT_NE(shown.find("N_KOJI.RDM の 1 番目のデータが読めません。"), std::string::npos) << c.what << ": " << shown;
        EXPECT_EQ(vb::BinaryFile::readAll(job::jobFilePath()), damaged) << c.what;
        job::state().JobRecordBuffer = sound;
        job::WriteKojiRecord(job::state().CurrentJobRecord);
        // The job form shows the sound record again: it read the damaged
        // one, and its boxes are not written back over the sound one.
        typeInto(k.imNO, "1234567");
        QTest::keyClick(k.imNO.editor(), Qt::Key_Return);
    }
    EXPECT_EQ(ends, 0);
    shell::setProgramEndAction(nullptr);
}

}  // namespace
