// The job form as a person uses it on the sample data area: a job number
// typed in, the header filled through the keyboard, 登録, stepping with 前
// and 次, 中止 and 削除, and input the boxes refuse.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "job/forms/ktoroku.h"
#include "job/forms/register_forms.h"
#include "job/job_settings.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "platform/text/cp932.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/ui_keys.h"
#include "platform/vb/error.h"
#include "platform/vb/paths.h"
#include "sample_area_fixture.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/state.h"
#include "support/child_process.h"
#include "support/scratch.h"
#include "support/small_disk.h"
#include "tools/sample_area.h"

namespace ktoroku_test {

namespace fs = std::filesystem;

std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class JobForm : public jobtest::SampleAreaForms {
protected:
    void SetUp() override {
        SampleAreaForms::SetUp();
        shell::state().DateMode = "1";
        // The menu and the breakdown the form goes on to, as plain windows.
        for (const char* name : {shell::form::MainMenu, shell::form::uchi})
            ui::forms().add(name, [name] { return std::make_unique<ui::Form>(name); });
    }

    job::KTOROKU& open() { return SampleAreaForms::open<job::KTOROKU>("KTOROKU"); }
    // Types into the box that has the focus, then Enter.
    static void typeEnter(const QString& text) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        if (!text.isEmpty()) uitest::type(w, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    static void typeInto(ui::InputBox& box, const QString& text) {
        box.setFocus();
        uitest::type(box.editor(), text);
    }
    static bool hasFocus(ui::InputBox& box) { return box.isAncestorOf(QApplication::focusWidget()); }

    // Registers a new job with its number, first name line and work type 1.
    void registerJob(job::KTOROKU& f, const char* number, const char* name) {
        typeInto(f.imNO, number);
        QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
        typeInto(f.imNAM1, QString::fromUtf8(name));
        ASSERT_EQ(f.imNAM1.text(), name);
        typeInto(f.imKOSHU, "1");
        f.ComPUT.click();
        f.ComCAN.click();
    }
    // The job record stored under a number, read from the files.
    job::KojiRecord stored(int32_t number) {
        job::FindJobSlot(number);
        EXPECT_GT(job::state().CurrentJobRecord, 0) << number;
        job::ReadKojiRecord(job::state().CurrentJobRecord);
        return job::state().JobRecordBuffer;
    }
    std::string jobFile() { return slurp(root.path() / "area" / "N_KOJI.RDM"); }

    ui::ScriptedDialogs dialogs;
};

TEST_F(JobForm, NewJobTypedThroughTheKeyboardIsStoredAsTyped) {
    auto& f = open();
    EXPECT_TRUE(hasFocus(f.imNO));
    EXPECT_FALSE(f.imNAM1.isEnabled());
    typeEnter("0012");
    EXPECT_EQ(f.imNO.text(), "12");  // normalised
    EXPECT_FALSE(f.imNO.isEnabled());
    ASSERT_TRUE(hasFocus(f.imDate));
    EXPECT_EQ(f.newJobPending(), 1);

    typeEnter("");  // today's date stays
    typeEnter(QString::fromUtf8("県道改良工事"));
    typeEnter(QString::fromUtf8("第２工区"));
    typeEnter("");  // work type empty: refused, the focus stays
    EXPECT_TRUE(hasFocus(f.imKOSHU));
    typeEnter("26");
    EXPECT_TRUE(hasFocus(f.imKOSHU));
    QTest::keyClick(f.imKOSHU.editor(), Qt::Key_Backspace);
    QTest::keyClick(f.imKOSHU.editor(), Qt::Key_Backspace);
    typeEnter("8");
    EXPECT_TRUE(f.imEntei.isVisibleTo(&f));  // work type 8 shows the levee height
    ASSERT_TRUE(hasFocus(f.imCHIKU));
    QTest::keyClick(f.imCHIKU.editor(), Qt::Key_Backspace);
    typeEnter("3");
    EXPECT_FALSE(f.LabCHIKU.caption().empty());
    typeEnter("2");  // advance payment
    ASSERT_TRUE(hasFocus(f.imHOSHO));
    QTest::keyClick(f.imHOSHO.editor(), Qt::Key_Backspace);
    typeEnter("3");  // guarantee
    typeEnter("");   // site environment empty passes as 0
    EXPECT_EQ(f.LabIMAGE.caption(), "なし");
    ASSERT_TRUE(hasFocus(f.imHOSEI));
    typeEnter("6");
    ASSERT_TRUE(hasFocus(f.imHACHU));
    typeEnter("0");  // no orderer code: its name is typed
    ASSERT_TRUE(hasFocus(f.imHACHUN));
    typeEnter(QString::fromUtf8("山田市"));
    ASSERT_TRUE(hasFocus(f.imROSEN));
    f.imROSENN.setFocus();
    typeEnter(QString::fromUtf8("市道１号線"));
    ASSERT_TRUE(hasFocus(f.imDate1));
    typeEnter("20200401");
    typeEnter("20200430");
    EXPECT_EQ(f.lanisuu.caption(), "30日間");
    typeEnter(QString::fromUtf8("山田市本町"));
    typeEnter(QString::fromUtf8("現金"));
    typeEnter(QString::fromUtf8("３０日"));
    typeEnter(QString::fromUtf8("備考"));  // the last box: Enter leads to 見積作成, nothing is stored
    EXPECT_EQ(slurp(root.path() / "area" / "N_KOJI.RDM"), "");
    // The work type put the factors of the class in place (0 for a blank
    // class); typed anew, under correction class 6 a factor of 0 becomes 1.
    f.imNuHOSEIK.clear();
    typeInto(f.imNuHOSEIK, "0");
    EXPECT_EQ(f.imNuHOSEIK.value(), 1.0);

    f.ComPUT.click();
    EXPECT_EQ(f.newJobPending(), 0);
    EXPECT_TRUE(f.Comdel.isVisibleTo(&f));

    const job::KojiRecord r = stored(12);
    EXPECT_EQ(r.JobNo, 12);
    EXPECT_EQ(rtrim(r.JobName1), "県道改良工事");
    EXPECT_EQ(rtrim(r.JobName2), "第２工区");
    EXPECT_EQ(r.WorkType, 8);
    EXPECT_EQ(r.District, 3);
    EXPECT_EQ(r.AdvanceClass[1], "2");
    EXPECT_EQ(r.GuaranteeClass[1], "3");
    EXPECT_EQ(r.CorrectionClass[1], "6");
    EXPECT_EQ(r.KyotuFactor[1], 1.0f);
    EXPECT_EQ(r.OrdererCode, 0);
    EXPECT_EQ(rtrim(r.OrdererName), "山田市");
    EXPECT_EQ(rtrim(r.RouteName), "市道１号線");
    EXPECT_EQ(r.PeriodFrom, "20200401");
    EXPECT_EQ(r.PeriodTo, "20200430");
    EXPECT_EQ(rtrim(r.Place), "山田市本町");
    EXPECT_EQ(rtrim(r.OtherText), "備考");
    EXPECT_EQ(rtrim(r.Honorific), "御中");
    EXPECT_EQ(r.CoverLabels[0], "工 事 名");
    EXPECT_EQ(r.SubmitDate, vb::todayText());
    EXPECT_EQ(r.EstimateKind, "1");
    EXPECT_EQ(shell::state().CurrentDistrict, 3);
}

TEST_F(JobForm, EditsReachTheFileOnlyThroughRegistration) {
    auto& f = open();
    registerJob(f, "5", "元の名前");
    const std::string before = jobFile();

    // 中止 drops an edit of a stored job.
    typeInto(f.imNO, "5");
    QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
    EXPECT_EQ(f.imNAM1.text(), "元の名前");
    f.imNAM1.setText("変えた名前");
    f.ComCAN.click();
    EXPECT_EQ(jobFile(), before);
    EXPECT_EQ(f.imNAM1.text(), "");
    EXPECT_TRUE(f.imNO.isEnabled());
    EXPECT_FALSE(f.imNAM1.isEnabled());

    // A new number abandoned with 中止 writes nothing either.
    typeInto(f.imNO, "77");
    QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
    typeInto(f.imNAM1, "新しい工事");
    f.ComCAN.click();
    EXPECT_EQ(jobFile(), before);

    // Moving to another job drops the edit as well.
    registerJob(f, "6", "六番");
    const std::string two = jobFile();
    typeInto(f.imNO, "6");
    QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
    f.imNAM1.setText("捨てる");
    f.commae.click();
    EXPECT_EQ(f.imNAM1.text(), "元の名前");
    EXPECT_EQ(jobFile(), two);
}

TEST_F(JobForm, PreviousAndNextStepThroughStoredJobsSkippingDeletedOnes) {
    auto& f = open();
    registerJob(f, "101", "一");
    registerJob(f, "102", "二");
    registerJob(f, "103", "三");
    // Job 102 deleted: record 2 becomes blank.
    typeInto(f.imNO, "102");
    QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
    dialogs.answer(ui::vbYes);
    f.Comdel.click();

    // With no job shown 次 goes to the first job and 前 to the last.
    f.ComTUGI.click();
    EXPECT_EQ(f.imNO.text(), "101");
    EXPECT_FALSE(f.imNO.isEnabled());
    // Registered with no orderer and no route: both code boxes show empty, not 0.
    EXPECT_EQ(f.imHACHU.text(), "");
    EXPECT_EQ(f.imROSEN.text(), "");
    f.ComTUGI.click();
    EXPECT_EQ(f.imNO.text(), "103");
    EXPECT_EQ(f.imNAM1.text(), "三");
    const int beeps = dialogs.beeps();
    f.ComTUGI.click();  // past the last: beep, stays
    EXPECT_EQ(dialogs.beeps(), beeps + 1);
    EXPECT_EQ(f.imNO.text(), "103");
    f.commae.click();
    EXPECT_EQ(f.imNO.text(), "101");
    f.commae.click();  // before the first: beep, stays
    EXPECT_EQ(dialogs.beeps(), beeps + 2);
    EXPECT_EQ(f.imNO.text(), "101");
    EXPECT_EQ(job::state().CurrentJobRecord, 1);

    // 直前ﾃﾞｰﾀ: the job saved last.
    f.ComCAN.click();
    f.CHOKUZEN.onClick();
    EXPECT_EQ(f.imNO.text(), "103");
}

TEST_F(JobForm, DeleteAsksWithNoAsDefaultAndRemovesEveryFileOfTheJob) {
    auto& f = open();
    registerJob(f, "123", "消す工事");
    const fs::path area = root.path() / "area";
    for (const char* ext : {"UCH", "UC2", "RDM", "REI", "xyz"}) std::ofstream(area / (std::string("n0000123.") + ext)) << "x";
    std::ofstream(area / "n0000124.UCH") << "other job";
    const auto size = fs::file_size(area / "N_KOJI.RDM");

    typeInto(f.imNO, "123");
    QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
    dialogs.answer(ui::vbNo);
    f.Comdel.click();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].prompt, "このデータを削除します。");
    EXPECT_EQ(dialogs.calls()[0].style, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2);
    EXPECT_TRUE(fs::exists(area / "n0000123.UCH"));
    EXPECT_EQ(f.imNO.text(), "123");

    dialogs.answer(ui::vbYes);
    f.Comdel.click();
    for (const char* ext : {"UCH", "UC2", "RDM", "REI", "xyz"})
        EXPECT_FALSE(fs::exists(area / (std::string("n0000123.") + ext))) << ext;
    EXPECT_TRUE(fs::exists(area / "n0000124.UCH"));
    EXPECT_EQ(fs::file_size(area / "N_KOJI.RDM"), size);
    job::FindJobSlot(123);
    EXPECT_EQ(job::state().CurrentJobRecord, 0);
    EXPECT_EQ(job::state().CurrentJobNo, 0);
    EXPECT_TRUE(f.imNO.isEnabled());
    EXPECT_FALSE(f.Comdel.isVisibleTo(&f));
}

TEST_F(JobForm, BadInputIsRefusedAndLeavesTheFilesAlone) {
    auto& f = open();
    registerJob(f, "9", "九");
    const std::string before = jobFile();
    const std::string index = slurp(root.path() / "area" / "N_K-IXO.RDM");

    struct Case {
        const char* typed;
        const char* kept;  // what the number box holds after typing
    } numbers[] = {
        {"abc", ""},           // letters never reach a code box
        {"0000000", "0000000"}, // value 0
        {"99999999", "9999999"}, // the eighth digit is not taken
    };
    for (const auto& c : numbers) {
        f.imNO.setText("");
        typeInto(f.imNO, c.typed);
        EXPECT_EQ(f.imNO.text(), c.kept) << c.typed;
        const int beeps = dialogs.beeps();
        QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
        if (std::string(c.kept) != "9999999") {
            EXPECT_EQ(dialogs.beeps(), beeps + 1) << c.typed;
            EXPECT_TRUE(f.imNO.isEnabled()) << c.typed;
        }
        f.ComCAN.click();
    }

    // A day that does not exist never gets into a date box.
    typeInto(f.imNO, "9");
    QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
    typeInto(f.imDate1, "20240230");
    EXPECT_NE(f.imDate1.valueText(), "20240230");
    f.ComCAN.click();
    EXPECT_EQ(jobFile(), before);
    EXPECT_EQ(slurp(root.path() / "area" / "N_K-IXO.RDM"), index);
    // Letters typed into the work-type box are not taken.
    typeInto(f.imNO, "9");
    QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
    typeInto(f.imKOSHU, "x");
    EXPECT_EQ(f.imKOSHU.text(), "1");
}

TEST_F(JobForm, ReturningToTheFormShowsTheCurrentJobAndClosingGoesToTheMenu) {
    {
        auto& f = open();
        registerJob(f, "42", "戻る工事");
        typeInto(f.imNO, "42");
        QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
        ui::forms().unload("KTOROKU");
    }
    auto& f = open();
    EXPECT_EQ(f.imNO.text(), "42");
    EXPECT_EQ(f.imNAM1.text(), "戻る工事");
    EXPECT_FALSE(f.imNO.isEnabled());
    f.cancel.onClick();
    EXPECT_EQ(job::state().CurrentJobNo, 0);
    EXPECT_EQ(job::state().CurrentJobRecord, 0);
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::MainMenu));
}

TEST_F(JobForm, HonorificSpinStopsAtBothEnds) {
    auto& f = open();
    typeInto(f.imNO, "1");
    QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
    struct Case {
        int16_t value;
        const char* shown;
    } cases[] = {{2, "様　"}, {0, "御中"}, {5, "殿　"}, {3, "殿　"}};
    for (const auto& c : cases) {
        f.CSSpin1.setValue(c.value);
        EXPECT_EQ(f.imText4.text(), c.shown) << c.value;
    }
}

TEST_F(JobForm, PasteRemembersTheLastTextCommittedInEachBox) {
    auto& f = open();
    typeEnter("3");
    typeEnter("");
    typeEnter(QString::fromUtf8("橋梁補修"));
    f.imNAM1.setText("");
    f.imNAM1.setFocus();
    EXPECT_EQ(f.focusedBoxNo(), job::kFieldJobName1);
    f.COPY.onClick();
    EXPECT_EQ(f.imNAM1.text(), "橋梁補修");
    // An empty box committed with Enter remembers nothing.
    f.imIMAGE.setFocus();
    typeEnter("");
    EXPECT_EQ(f.LabIMAGE.caption(), "なし");
    f.imIMAGE.setFocus();
    QTest::keyClick(f.imIMAGE.editor(), Qt::Key_1);
    f.COPY.onClick();
    EXPECT_EQ(f.imIMAGE.text(), "");
    // After a click on the form itself the paste does nothing.
    f.imNAM1.setFocus();
    f.imNAM1.setText("");
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(1, 1), f.mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &click);
    EXPECT_EQ(f.focusedBoxNo(), 0);
    f.COPY.onClick();
    EXPECT_EQ(f.imNAM1.text(), "");
    EXPECT_EQ(f.imIMAGE.text(), "");
}

TEST_F(JobForm, PickListsOfDistrictAndSiteEnvironment) {
    auto& f = open();
    typeEnter("4");
    f.imCHIKU.setFocus();
    ASSERT_TRUE(f.List1.isVisible());
    EXPECT_EQ(f.List1.listCount(), 28);
    EXPECT_EQ(f.List1.listIndex(), 0);  // the district 1 of a new job
    f.List1.setListIndex(4);
    EXPECT_EQ(f.imCHIKU.text(), "5");
    EXPECT_EQ(f.LabCHIKU.caption(), f.List1.list(4));
    f.imNAM1.setFocus();  // another box hides the list
    EXPECT_FALSE(f.List1.isVisible());
    f.imIMAGE.setFocus();
    EXPECT_EQ(f.focusedBoxNo(), job::kFieldEnv);
    f.List1.setListIndex(2);
    EXPECT_EQ(f.imIMAGE.text(), "2");
    EXPECT_EQ(f.LabIMAGE.caption(), "市街地");
}

TEST_F(JobForm, WorkTypeNamesAndCorrectionFactorsComeFromTheMasters) {
    auto& f = open();
    typeEnter("4");
    EXPECT_EQ(f.LabHOSHO.caption(), "発注者が金銭的保証を必要とする (一般管理費+0.04%補正)");
    f.imKOSHU.setFocus();
    ASSERT_TRUE(f.List1.isVisible());
    ASSERT_EQ(f.List1.listCount(), 25);
    EXPECT_EQ(f.List1.list(0), "河川工事");
    f.List1.setListIndex(4);
    EXPECT_EQ(f.imKOSHU.text(), "5");
    EXPECT_EQ(f.LabKOSHU.caption(), "鋼橋架設工事");
    // The fixed note beside the work type names the water works' types.
    EXPECT_EQ(f.Label2.caption(), "水道工事は　23 開削工事及小口径推進 から 2 5までです。　");
    EXPECT_TRUE(f.Label2.isVisible());

    // No parameter file in the sample area: the built-in factors apply.
    struct Case {
        int workType, pick;
        const char* classText;  // the list item picked
        const char* classAfter;
        double kyotu, genba;
    };
    const Case cases[] = {
        {5, 0, "市街地(DID補正) (1) (2) ", "1", 1.3, 1.1},  // the special pair of work type 5
        {5, 2, "一般交通影響有り① [2車線以上かつ交通量5000台/日以上]", "3", 1.3, 1.1},
        {4, 0, "市街地(DID補正) (1) (2) ", "1", 1.2, 1.1},
        {23, 1, "山間僻地及び離島", "2", 1.3, 1.0},        // first-variant factors for every work type
        {23, 5, "", "5", 0, 0},                             // class 6 becomes 5 above work type 22
    };
    for (const auto& c : cases) {
        f.imKOSHU.setText(std::to_string(c.workType));
        f.imHOSEI.setFocus();
        ASSERT_EQ(f.List1.listCount(), 6) << c.workType;
        EXPECT_EQ(f.List1.list(0), c.workType > 22 ? "市街地(一般交通影響なし)" : "市街地(DID補正) (1) (2) ");
        EXPECT_EQ(f.List1.list(c.pick), c.classText) << c.workType << "/" << c.pick;
        f.List1.setListIndex(c.pick);
        EXPECT_EQ(f.imHOSEI.text(), c.classAfter) << c.workType << "/" << c.pick;
        if (c.pick < 5) {
            EXPECT_EQ(f.LabHOSEI.caption(), c.classText) << c.workType << "/" << c.pick;
        }
        ASSERT_TRUE(f.imNuHOSEIK.value() && f.imNuHOSEIG.value());
        EXPECT_NEAR(*f.imNuHOSEIK.value(), c.kyotu, 1e-6) << c.workType << "/" << c.pick;
        EXPECT_NEAR(*f.imNuHOSEIG.value(), c.genba, 1e-6) << c.workType << "/" << c.pick;
        f.imNAM1.setFocus();
    }
}

TEST_F(JobForm, AdvancePaymentAndGuaranteeListsShowTheirOptionTexts) {
    auto& f = open();
    typeEnter("4");
    struct Case {
        ui::ImText* box;
        ui::Label* label;
        int count, pick;
        const char* text;
    };
    const Case cases[] = {
        {&f.imMAE, &f.LabMAE, 5, 2, "5%を超え15%以下"},
        {&f.imHOSHO, &f.LabHOSHO, 3, 1, "発注者が役務的保証を必要とする (一般管理費+0.09%補正)"},
        {&f.imHOSHO, &f.LabHOSHO, 3, 2, "上記以外  (一般管理費補正無し)"},
    };
    for (const auto& c : cases) {
        c.box->setFocus();
        ASSERT_EQ(f.List1.listCount(), c.count) << c.text;
        f.List1.setListIndex(c.pick);
        EXPECT_EQ(c.box->text(), std::to_string(c.pick + 1)) << c.text;
        EXPECT_EQ(c.label->caption(), c.text);
        f.imNAM1.setFocus();
    }
}

// A folder at the work types' file is refused by name: the form does not
// open, and the refusal goes on to the handler of the command that opened it
// (which says it once, in its own words); the job the user was on stays.
TEST_F(JobForm, AWorkTypeMasterRefusedByNameKeepsTheFormFromOpening) {
    fs::remove(root.path() / "area" / "31KOSHU.MAS");
    fs::create_directories(root.path() / "area" / "31KOSHU.MAS");  // cannot be opened as a file
    job::state().CurrentJobNo = 12;
    job::state().CurrentJobRecord = 3;
    std::string raised;
    try {
        ui::forms().openMain("KTOROKU");  // from the menu, as the main window
    } catch (const vb::PlatformError& e) {
        EXPECT_TRUE(vb::refusedByName(e));
        raised = e.text();
    }
    EXPECT_NE(raised.find(" の 31KOSHU.MAS はフォルダーのため"), std::string::npos) << raised;
    EXPECT_TRUE(dialogs.calls().empty()) << "the form says nothing of its own";
    EXPECT_EQ(job::state().CurrentJobNo, 12);
    EXPECT_EQ(job::state().CurrentJobRecord, 3);
    EXPECT_FALSE(ui::forms().isLoaded("KTOROKU"));
}

TEST_F(JobForm, DesignChangeCountsTheChangeAndGoesOnToTheBreakdown) {
    auto& f = open();
    registerJob(f, "31", "変更する工事");
    typeInto(f.imNO, "31");
    QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
    dialogs.answer(ui::vbNo);
    f.ComHEN.click();
    EXPECT_EQ(dialogs.calls().back().prompt, "設計変更の処理を実行します。");
    EXPECT_EQ(dialogs.calls().back().title, "第1回目の変更をします");
    EXPECT_EQ(stored(31).ChangeCount, 0);
    dialogs.answer(ui::vbYes);
    f.ComHEN.click();
    EXPECT_EQ(stored(31).ChangeCount, 1);
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::uchi));
    // Back from the breakdown, the form shows the job with its change.
    ui::forms().unload(shell::form::uchi);
    ui::forms().unload("KTOROKU");
    auto& back = open();
    EXPECT_EQ(back.LaHEN.caption(), "1");
    dialogs.answer(ui::vbNo);
    back.ComHEN.click();
    EXPECT_EQ(dialogs.calls().back().title, "第2回目の変更をします");
}

TEST_F(JobForm, IndexRepairRebuildsTheIndexFromTheJobFile) {
    auto& f = open();
    registerJob(f, "201", "一");
    registerJob(f, "202", "二");
    const fs::path index = root.path() / "area" / "N_K-IXO.RDM";
    const std::string good = slurp(index);
    fs::remove(index);
    const std::string caption = f.Caption();

    dialogs.answer(ui::vbNo);
    f.INDEX.onClick();
    EXPECT_EQ(dialogs.calls().back().prompt, "インデックスの修復を実行します");
    EXPECT_FALSE(fs::exists(index));

    dialogs.answer(ui::vbYes);
    f.INDEX.onClick();
    EXPECT_EQ(slurp(index), good);
    EXPECT_EQ(f.Caption(), caption);
    typeInto(f.imNO, "202");
    QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
    EXPECT_EQ(f.imNAM1.text(), "二");
}

TEST_F(JobForm, OptionCheckBoxesAreWrittenAtOnce) {
    auto& f = open();
    struct Case {
        ui::CheckBox* box;
        const char* file;
    } cases[] = {{&f.CheckNo, "1SEKEIno.ini"}, {&f.CSCHK1, "1kinto.ini"}};
    for (const auto& c : cases) {
        const bool was = c.box->isChecked();
        c.box->click();
        EXPECT_EQ(slurp(root.path() / "prog" / c.file), was ? "0\r\n" : "1\r\n") << c.file;
        c.box->click();
        EXPECT_EQ(slurp(root.path() / "prog" / c.file), was ? "1\r\n" : "0\r\n") << c.file;
    }
}

TEST_F(JobForm, NewNumberThenPreviousSavesTheStoredJobInItsOwnRecord) {
    auto& f = open();
    registerJob(f, "301", "三百一");
    const auto size = fs::file_size(root.path() / "area" / "N_KOJI.RDM");
    typeInto(f.imNO, "302");
    QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
    EXPECT_EQ(f.newJobPending(), 1);
    f.commae.click();
    EXPECT_EQ(f.imNO.text(), "301");
    EXPECT_EQ(f.newJobPending(), 0);
    f.imNAM2.setText("追記");
    f.ComPUT.click();
    EXPECT_EQ(fs::file_size(root.path() / "area" / "N_KOJI.RDM"), size);
    EXPECT_EQ(rtrim(stored(301).JobName2), "追記");
    job::FindJobSlot(302);
    EXPECT_EQ(job::state().CurrentJobRecord, 0);
}

TEST_F(JobForm, DatesFollowTheDateModeAndTheFocusedBoxIsYellow) {
    struct Case {
        const char* mode;
        const char* shown;
    } cases[] = {{"1", "2020年04月01日 (水)"}, {"0", "令和 02年04月01日 (水)"}};
    for (const auto& c : cases) {
        shell::state().DateMode = c.mode;
        auto& f = open();
        typeEnter("5");
        f.imDate1.setValueText("20200401");
        EXPECT_EQ(f.imDate1.text(), c.shown) << c.mode;
        f.imNAM1.setFocus();
        EXPECT_EQ(f.imNAM1.backColor(), ui::kFocusBackColor);
        f.imNAM2.setFocus();
        EXPECT_EQ(f.imNAM1.backColor(), ui::kNormalBackColor);
        EXPECT_EQ(f.imNAM2.backColor(), ui::kFocusBackColor);
        ui::forms().unload("KTOROKU");
        job::state().CurrentJobRecord = 0;
    }
}

TEST_F(JobForm, WesternAndEraDatesTypedIntoTheDateBoxesLandInTheJobRecord) {
    shell::state().DateMode = "0";  // the boxes show era dates
    auto& f = open();
    typeEnter("77");
    ASSERT_TRUE(hasFocus(f.imDate));
    static_cast<QLineEdit*>(f.imDate.editor())->selectAll();
    typeEnter("2027/01/10");
    ASSERT_TRUE(hasFocus(f.imNAM1));
    typeEnter(QString::fromUtf8("日付工事"));
    typeInto(f.imKOSHU, "1");
    typeInto(f.imDate1, "20270201");
    QTest::keyClick(f.imDate1.editor(), Qt::Key_Return);
    ASSERT_TRUE(hasFocus(f.imDate2));
    typeEnter("R9/3/31");
    EXPECT_EQ(f.lanisuu.caption(), "59日間");

    // A date that cannot be read is refused with a message and keeps the focus.
    const std::string before = jobFile();
    f.imDate2.setFocus();
    static_cast<QLineEdit*>(f.imDate2.editor())->selectAll();
    dialogs.answer(ui::vbOK);
    typeEnter("2027/02/30");
    EXPECT_EQ(dialogs.messages().back(), ui::kUnreadableDateMessage);
    EXPECT_TRUE(hasFocus(f.imDate2));
    EXPECT_EQ(f.imDate2.valueText(), "20270331");
    EXPECT_EQ(jobFile(), before);

    f.ComPUT.click();
    const job::KojiRecord r = stored(77);
    EXPECT_EQ(r.SubmitDate, "20270110");
    EXPECT_EQ(r.PeriodFrom, "20270201");
    EXPECT_EQ(r.PeriodTo, "20270331");
}

// The job file and its index agree and hold whole records only; "" when so.
std::string jobAreaReport(const fs::path& area) {
    std::string report;
    const auto jobLength = fs::file_size(area / "N_KOJI.RDM");
    if (jobLength % job::KojiRecord::kLength != 0)
        report += "N_KOJI.RDM holds a cut record (" + std::to_string(jobLength) + " bytes); ";
    store::SlotIndex::forgetAll();
    ui::ScriptedDialogs quiet;
    quiet.onUnexpected = [&](const std::string& what) { report += "index out of step: " + what + "; "; };
    job::RepairKojiIndexIfDamaged();
    return report;
}

// 登録 of a new job on a full disk: the disk-full box, no part of the job
// stored (record, index slot and Kno.INI together or nothing), the window
// still in use; once there is room again the same 登録 stores the job.
TEST_F(JobForm, RegisteringOnAFullDiskShowsTheDiskFullBoxAndStoresNothingUntilThereIsRoom) {
    const auto run = testsupport::runTestInChild("JobFormInChild.RegisteringOnAFullDisk", testsupport::onSmallDisk());
    EXPECT_TRUE(run.passed) << run.output;
}

// Run in a child process by the JobForm test above.
class JobFormInChild : public JobForm {};

TEST_F(JobFormInChild, RegisteringOnAFullDisk) {
    VARNEL_CHILD_ONLY();
    const fs::path area = root.path() / "area";
    testsupport::SmallDisk disk(area);
    std::string report;
    auto& f = open();
    const int32_t jobsBefore = job::KojiRecordCount();
    const std::string knoBefore = fs::exists(area / "Kno.INI") ? slurp(area / "Kno.INI") : "";
    typeInto(f.imNO, "777");
    QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
    typeInto(f.imNAM1, QString::fromUtf8("満杯の工事"));
    typeInto(f.imKOSHU, "1");

    // The disk is full with no room, then with a page or two: the step
    // fails at the record, the index or the counter.
    ui::ScriptedDialogs dialogs;
    dialogs.onUnexpected = [&](const std::string& what) { report += "unexpected: " + what + "; "; };
    auto slotOf777 = [] { return store::SlotIndex(job::jobIndexPath(), job::kJobSlots).findFirst("0000777"); };
    int boxes = 0;
    for (const std::size_t room : {0, 4096, 8192}) {
        disk.fill();
        disk.allow(room);
        dialogs.clear();
        dialogs.answer(ui::vbOK);
        f.ComPUT.click();
        const auto shown = dialogs.messages();
        disk.free();
        for (const auto& m : shown)
            if (m != "ディスクがいっぱいです。") report += "box: " + m + "; ";
        report += jobAreaReport(area);
        if (shown.empty()) break;  // stored whole: checked below
        ++boxes;
        if (slotOf777() != 0) report += "the job was stored in part despite the error; ";
        if (job::KojiRecordCount() != jobsBefore) report += "the job file grew; ";
        if ((fs::exists(area / "Kno.INI") ? slurp(area / "Kno.INI") : "") != knoBefore)
            report += "Kno.INI changed; ";
        if (!ui::forms().has("KTOROKU") || !f.isVisible()) report += "the window went away; ";
    }
    if (disk.kind() == testsupport::SmallDisk::Kind::Tmpfs && boxes == 0) report += "no disk-full box; ";

    // Room again: the same button stores the job the form still shows.
    dialogs.clear();
    dialogs.onUnexpected = [&](const std::string& what) { report += "unexpected: " + what + "; "; };
    f.ComPUT.click();
    if (!dialogs.messages().empty()) report += "a box after room was made; ";
    if (slotOf777() == 0) report += "not stored once there was room; ";
    if (slurp(area / "Kno.INI") != "777\r\n") report += "Kno.INI not advanced; ";
    report += jobAreaReport(area);
    EXPECT_EQ(report, "");
}

TEST_F(JobForm, TheChangeCountAndTheContractPriceHaveTheirCaptions) {
    auto& f = open();
    registerJob(f, "78", "七十八");
    typeInto(f.imNO, "78");
    QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
    for (auto [value, caption] : {std::pair<QWidget*, const char*>{&f.LaHEN, "変更回数"}, {&f.LabUKE, "工事費　計"}}) {
        const QLabel* found = nullptr;
        for (const QLabel* l : f.findChildren<QLabel*>())
            if (l->buddy() == value) found = l;
        ASSERT_NE(found, nullptr) << caption;
        EXPECT_EQ(found->text().toStdString(), caption);
        EXPECT_EQ(found->isVisibleTo(&f), value->isVisibleTo(&f)) << caption;
    }
    EXPECT_TRUE(f.LaHEN.isVisibleTo(&f));
}

// The correction factors are Singles: the boxes show them from their own
// digits (1.2, not 1.20000004768372), both when the class sets them and when
// a stored job shows them again.
TEST_F(JobForm, CorrectionFactorsShowTheirOwnDigits) {
    auto& f = open();
    typeInto(f.imNO, "31");
    QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
    typeInto(f.imNAM1, QString::fromUtf8("係数"));
    f.imKOSHU.setText("4");
    f.imHOSEI.setFocus();
    f.List1.setListIndex(0);
    f.imNAM1.setFocus();
    EXPECT_EQ(f.imNuHOSEIK.text(), "1.2");
    EXPECT_EQ(f.imNuHOSEIG.text(), "1.1");
    f.ComPUT.click();
    f.ComCAN.click();
    EXPECT_EQ(stored(31).KyotuFactor[1], 1.2f);
    typeInto(f.imNO, "31");
    QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
    EXPECT_EQ(f.imNuHOSEIK.text(), "1.2");
    EXPECT_EQ(f.imNuHOSEIG.text(), "1.1");
}

// Tab goes through the header as the screen places it, line by line.
TEST_F(JobForm, TabFollowsTheScreenFromTheTopLeft) {
    auto& f = open();
    typeInto(f.imNO, "32");
    QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
    const struct {
        ui::InputBox* from;
        ui::InputBox* to;
    } cases[] = {
        {&f.imNAM1, &f.imNAM2},   {&f.imCHIKU, &f.imMAE},   {&f.imMAE, &f.imHOSHO},     // 契約保証 after 前払い
        {&f.imHOSHO, &f.imIMAGE}, {&f.imIMAGE, &f.imHOSEI}, {&f.imHACHU, &f.imHACHUN},  // the levee box is hidden
        {&f.imHACHUN, &f.imText4}, {&f.imText4, &f.imROSEN}, {&f.imDate1, &f.imDate2},   // 御中 on the orderer's line
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        cases[i].from->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(hasFocus(*cases[i].to)) << "case " << i;
    }
}

}  // namespace
