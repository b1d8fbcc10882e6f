// The whole-work window as a person uses it: a new whole work with its
// amounts and a threshold rule, saved, two jobs of the job form attached to
// it through 決定 and the indirect-cost window, and its deletion detaching
// both jobs on disk; the job-expense mode taking the job's amounts.
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include <filesystem>

#include "job/forms/kansetu.h"
#include "job/forms/ktoroku.h"
#include "job/forms/zentai.h"
#include "job/kijun.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "job/zentai_reverse.h"
#include "job/zentai_store.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/ui_keys.h"
#include "platform/vb/record_file.h"
#include "sample_area_fixture.h"
#include "shell/state.h"
#include "store/damage.h"
#include "store/figure_bound.h"
#include "store/slot_index.h"
#include "support/child_process.h"
#include "support/full_disk.h"
#include "support/small_disk.h"
#include "support/write_failures.h"
#include "support/xlsx_reader.h"

namespace zentai_form_test {

using namespace job;

class ZentaiForm : public jobtest::SampleAreaForms {
protected:
    void SetUp() override {
        SampleAreaForms::SetUp();
        shell::state().DateMode = "1";
        std::filesystem::create_directories(root.path() / "adata");
        KijunFile f;
        KijunRecord k;
        k.KijunNo = 2;
        k.KijunName = "標準";
        k.ChosaRateChoku = 97;
        k.ChosaRateKyotu = 90;
        k.ChosaRateGenba = 90;
        k.ChosaRateIppan = 55;
        k.ChosaUpper = 9.2f;
        k.ChosaLower = 7.5f;
        f.write(2, k);
    }
    static void typeInto(ui::InputBox& box, const QString& text) {
        box.setFocus();
        uitest::type(box.editor(), text);
    }
    static void enter(ui::InputBox& box) { QTest::keyClick(box.editor(), Qt::Key_Return); }
    KTOROKU& jobForm() {
        if (!ui::forms().isLoaded("KTOROKU")) return open<KTOROKU>("KTOROKU");
        auto& f = ui::forms().get<KTOROKU>("KTOROKU");
        f.Show();
        return f;
    }
    // A new job registered through the job form: number, first name line, work type 1.
    void registerJob(const char* number, const char* name) {
        auto& f = jobForm();
        typeInto(f.imNO, number);
        enter(f.imNO);
        typeInto(f.imNAM1, QString::fromUtf8(name));
        typeInto(f.imKOSHU, "1");
        f.ComPUT.click();
        f.ComCAN.click();
    }
    // The job form shows job `number` (it becomes the current job).
    void showJob(const char* number) {
        auto& f = jobForm();
        if (!f.imNO.isEnabled()) f.ComCAN.click();
        typeInto(f.imNO, number);
        enter(f.imNO);
        ASSERT_EQ(state().JobRecordBuffer.JobNo, std::stoi(number));
    }
    ZENTAI& openWholeWork() {
        ui::forms().get<ZENTAI>("ZENTAI").takeMode(ZentaiMode::WholeWork);
        return open<ZENTAI>("ZENTAI");
    }
    // Job `job` registered and shown, and a new whole work made from it
    // (number 1 in a fresh area) named `name`, with a direct cost of
    // 100,000,000, registered with 登録.
    ZENTAI& registeredWholeWork(const char* job, const char* name) {
        registerJob(job, "工区");
        showJob(job);
        auto& z = openWholeWork();
        z.NEWMAKE.onClick();
        typeInto(z.imNAM1, QString::fromUtf8(name));
        z.ss.setText(2, 1, "100000000");
        z.StoreAmountRow(1);
        z.ComPUT.click();
        return z;
    }
    static KojiRecord jobOnDisk(int32_t number) {
        const std::string bytes = vb::BinaryFile::readAll(jobFilePath());
        for (std::size_t off = 0; off + KojiRecord::kLength <= bytes.size(); off += KojiRecord::kLength) {
            KojiRecord r = KojiRecord::decode(std::string_view(bytes).substr(off, KojiRecord::kLength));
            if (r.JobNo == number) return r;
        }
        ADD_FAILURE() << "no job " << number;
        return {};
    }
    static int sheetRow(ZENTAI& z, const std::string& caption) {
        for (int r = 1; r <= kKijunSheetRows; ++r)
            if (z.ss1.getText(1, r) == caption) return r;
        return 0;
    }
    // 決定 on whole work `no`: the indirect-cost window takes the number.
    void attachCurrentJob(const char* no) {
        auto& z = openWholeWork();
        typeInto(z.imNO, no);
        enter(z.imNO);
        ASSERT_TRUE(z.Comtenki.isVisible());
        z.Comtenki.click();
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_FALSE(ui::forms().isLoaded("ZENTAI"));
        ui::forms().unload("KANSETU");
    }

    ui::ScriptedDialogs dialogs;
};

TEST_F(ZentaiForm, CreateAttachTwoJobsAndDeleteDetachesBoth) {
    dialogs.onUnexpected = [](const std::string&) {};
    registerJob("1000001", "第１工区");
    registerJob("1000002", "第２工区");
    showJob("1000001");

    // A new whole work: 新規 gives number 1; names, work type, amounts and a rule.
    auto& z = openWholeWork();
    EXPECT_EQ(z.ss.maxRows(), 15);
    EXPECT_EQ(z.ss.getText(1, 1), "直  接  工  事  費");
    EXPECT_TRUE(z.imNO.text().empty());
    z.NEWMAKE.onClick();
    EXPECT_EQ(z.imNO.text(), "1");
    EXPECT_TRUE(z.ComPUT.isVisible());
    EXPECT_FALSE(z.Comdel.isVisible());
    // The one-character options a new record leaves blank show as empty boxes
    // and take a typed digit.
    for (ui::ImText* b : {&z.imMAE, &z.imIMAGE, &z.imEntei, &z.imHOSEI}) EXPECT_EQ(b->text(), "");
    typeInto(z.imMAE, QStringLiteral("1"));
    EXPECT_EQ(z.imMAE.text(), "1");
    EXPECT_EQ(state().ZentaiRecordBuffer.ZentaiMae, "1");
    typeInto(z.imNAM1, QString::fromUtf8("県道改良全体工事"));
    z.imKOSHU.setText("23");  // a pipe work: the pipe-material row
    EXPECT_EQ(z.ss.maxRows(), 16);
    EXPECT_EQ(z.ss.getText(1, 16), "管材費");
    z.imKOSHU.setText("1");
    EXPECT_EQ(z.ss.maxRows(), 15);
    z.ss.setFocus();
    z.ss.setText(2, 1, "100000000");
    z.StoreAmountRow(1);
    z.ss.setText(2, 3, "1500000");
    z.StoreAmountRow(3);
    const ZentaiRecord& w = state().ZentaiRecordBuffer;
    EXPECT_EQ(w.ZentaiChokko, 100000000);
    EXPECT_EQ(w.ZentaiTsumiage[1], 1500000);
    EXPECT_GT(z.shownKeihi().Keihi.KojihiKei, 100000000);
    ASSERT_EQ(z.ComboKIJUN.listCount(), 1);
    EXPECT_EQ(z.ComboKIJUN.list(0).substr(0, 3), "02:");
    EXPECT_EQ(z.ss1.colWidth(6), 0);  // no rule: the price columns are hidden
    z.ComboKIJUN.setListIndex(0);
    EXPECT_EQ(z.KijunSelNo, 2);
    EXPECT_GT(z.ss1.colWidth(6), 0);

    // The threshold sheet: the direct cost at 97 %, the price line and the limits.
    EXPECT_EQ(z.ss1.getText(1, 1), "摘要");
    EXPECT_EQ(z.ss1.getText(6, 1), "調査基準価格");
    EXPECT_EQ(z.ss1.getText(1, 2), "直 接 工 事 費");
    EXPECT_EQ(z.ss1.getText(5, 2), "   97%");
    EXPECT_EQ(std::stod(z.ss1.getValue(6, 2)), 97000000);
    const int price = sheetRow(z, "工　事　費　計");
    ASSERT_GT(price, 0);
    EXPECT_EQ(std::stod(z.ss1.getValue(2, price)), z.shownKeihi().Keihi.KojihiKei);
    EXPECT_GT(sheetRow(z, "　　上　　限"), price);
    EXPECT_GT(sheetRow(z, "　　下　　限"), price);
    EXPECT_EQ(z.ss1.getText(5, sheetRow(z, "　　上　　限")), "   92%");
    ASSERT_FALSE(state().TsumiageNames[1].empty());
    EXPECT_EQ(sheetRow(z, state().TsumiageNames[1]), 4);  // piled-up item 2 after the common temporary cost
    EXPECT_EQ(z.ss1.rowHeight(sheetRow(z, "　　下　　限") + 3), 0);

    // The sheet exported as .xlsx under the name of the whole work.
    const std::string xlsx = (root.path() / "kijun.xlsx").string();
    dialogs.answerFile(xlsx).answer(ui::vbOK);
    z.ecelKIJUN.onClick();
    EXPECT_EQ(dialogs.calls()[dialogs.calls().size() - 2].file.FileName, "県道改良全体工事.xlsx");
    EXPECT_EQ(dialogs.messages().back(), xlsx + "で保存しました。");
    const auto book = testsupport::readXlsx(xlsx);
    ASSERT_TRUE(book.ok);
    EXPECT_EQ(book.at("A1"), "摘要");
    EXPECT_EQ(book.at("A2"), "直 接 工 事 費");
    EXPECT_EQ(book.at("F2"), "97000000");
    EXPECT_EQ(book.at("E2"), "   97%");

    z.ComPUT.click();
    EXPECT_TRUE(z.Comdel.isVisible());
    EXPECT_EQ(LastZentaiNo(), 1);
    ASSERT_EQ(FindZentaiRecord(1), 1);
    EXPECT_EQ(ReadZentaiRecord(1).ZentaiKijunNo, 2);
    EXPECT_EQ(ReadZentaiRecord(1).ZentaiChokko, 100000000);
    z.cancel.onClick();

    // Both jobs attached through 決定.
    attachCurrentJob("1");
    showJob("1000002");
    attachCurrentJob("1");
    EXPECT_EQ(jobOnDisk(1000001).ZentaiNo, 1);
    EXPECT_EQ(jobOnDisk(1000001).ContractMode, 1);
    EXPECT_EQ(jobOnDisk(1000002).ZentaiNo, 1);
    EXPECT_EQ(jobOnDisk(1000002).ContractMode, 1);

    // Deleting it asks, naming the two jobs, and detaches both.
    showJob("1000001");
    auto& z2 = openWholeWork();
    EXPECT_EQ(z2.imNO.text(), "1");  // the job's own whole work is shown
    EXPECT_TRUE(z2.Comdel.isVisible());
    dialogs.clear();
    dialogs.answer(ui::vbYes);
    z2.Comdel.click();
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_NE(dialogs.messages()[0].find("このデータを削除します。"), std::string::npos);
    EXPECT_NE(dialogs.messages()[0].find("2 件"), std::string::npos);
    EXPECT_EQ(FindZentaiRecord(1), 0);
    EXPECT_TRUE(z2.imNO.text().empty());
    for (int32_t n : {1000001, 1000002}) {
        EXPECT_EQ(jobOnDisk(n).ZentaiNo, 0) << n;
        EXPECT_EQ(jobOnDisk(n).ContractMode, 0) << n;
    }
    EXPECT_EQ(state().JobRecordBuffer.ZentaiNo, 0);
    // The emptied form recomputes nothing: the sheet shows no amounts and no limits.
    EXPECT_EQ(z2.ss1.getValue(2, 2), "0");
    EXPECT_EQ(sheetRow(z2, "　　上　　限"), 0);
    EXPECT_EQ(z2.ss1.colWidth(6), 0);
}

// A job attached to a whole work that cannot be priced yet is priced with
// rates of 0 (the computation is kept as it is); the indirect-cost window
// says why, when the number is taken and again when it opens, and says
// nothing for a whole work with its amounts and work type.
TEST_F(ZentaiForm, TheIndirectCostsSayWhenTheWholeWorkHasNoAmountsYet) {
    dialogs.onUnexpected = [](const std::string&) {};
    struct Case {
        const char* what;
        const char* job;  // a job of its own, priced alone until attached
        const char* workType;
        const char* directCost;  // row 1 of the amount grid, "" for none
        std::string message;     // "" for none
    } cases[] = {
        {"no amounts yet", "1000011", "1", "",
         "合算工事No 1 の全体工事には金額がまだ入力されていません。\r\n全体工事で金額を入力して登録してください。"},
        {"no work type", "1000013", "", "100000000",
         "合算工事No 2 の全体工事は工種が未入力です。\r\n全体工事で工種を入力して登録してください。"},
        {"amounts and work type", "1000014", "1", "100000000", ""},
    };
    for (const Case& c : cases) registerJob(c.job, "工区");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showJob(c.job);
        auto& z = openWholeWork();
        z.NEWMAKE.onClick();
        const std::string no = z.imNO.text();
        typeInto(z.imNAM1, QString::fromUtf8("全体工事"));
        z.imKOSHU.setText(c.workType);
        if (*c.directCost) {
            z.ss.setText(2, 1, c.directCost);
            z.StoreAmountRow(1);
        }
        z.ComPUT.click();
        z.cancel.onClick();
        ASSERT_FALSE(ui::forms().isLoaded("ZENTAI"));

        // The number typed into the indirect-cost window and taken with Enter.
        dialogs.clear();
        auto& k = open<KANSETU>("KANSETU");
        const auto said = [&] {
            std::vector<std::string> found;
            for (const auto& call : dialogs.calls())
                if (call.prompt.find("合算工事No") != std::string::npos)
                    found.push_back(call.title + ": " + call.prompt);
            return found;
        };
        const std::vector<std::string> expected =
            c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{"間接工事費積算: " + c.message};
        EXPECT_EQ(said(), std::vector<std::string>{}) << "not before the number is taken";
        k.imNO.setText(no);
        k.imNO.setFocus();
        enter(k.imNO);
        EXPECT_EQ(jobOnDisk(std::stoi(c.job)).ZentaiNo, std::stoi(no));
        EXPECT_EQ(said(), expected);
        ui::forms().unload("KANSETU");

        // Opened again on the job attached.
        dialogs.clear();
        open<KANSETU>("KANSETU");
        EXPECT_EQ(said(), expected);
        ui::forms().unload("KANSETU");
    }
}

// Amounts stored in the whole work but not registered are not dropped
// unasked when the window closes: キャンセル keeps the window with them,
// いいえ drops them, はい registers them; a window whose amounts are all
// registered closes without the question.
TEST_F(ZentaiForm, ClosingWithAmountsNotRegisteredAsksWhetherToRegisterThem) {
    auto& z = registeredWholeWork("1000012", "金額確認工事");
    ASSERT_EQ(FindZentaiRecord(1), 1);
    const std::string registered = vb::BinaryFile::readAll(zentaiFilePath());
    const auto typeItem2 = [](ZENTAI& w, const char* amount) {
        w.ss.setText(2, 3, amount);
        w.StoreAmountRow(3);
    };
    const auto asked = [this] {
        ASSERT_EQ(dialogs.calls().size(), 1u);
        const ui::DialogCall& q = dialogs.calls()[0];
        EXPECT_EQ(q.prompt, "入力した金額が登録されていません。登録しますか？");
        EXPECT_EQ(q.title, "全体工事");
        EXPECT_EQ(q.buttons, ui::vbYesNoCancel);
        EXPECT_EQ(q.icon, ui::vbQuestion);
    };

    typeItem2(z, "1500000");
    dialogs.clear();
    dialogs.answer(ui::vbCancel);
    z.cancel.onClick();
    asked();
    ASSERT_TRUE(ui::forms().isLoaded("ZENTAI"));
    EXPECT_TRUE(z.isVisible());
    EXPECT_EQ(state().ZentaiRecordBuffer.ZentaiTsumiage[1], 1500000);
    EXPECT_EQ(std::stod(z.ss.getValue(2, 3)), 1500000);
    EXPECT_EQ(vb::BinaryFile::readAll(zentaiFilePath()), registered);

    dialogs.clear();
    dialogs.answer(ui::vbNo);
    z.cancel.onClick();
    asked();
    EXPECT_FALSE(ui::forms().isLoaded("ZENTAI"));
    EXPECT_EQ(vb::BinaryFile::readAll(zentaiFilePath()), registered);

    auto& again = openWholeWork();
    typeInto(again.imNO, "1");
    enter(again.imNO);
    ASSERT_EQ(state().ZentaiRecordBuffer.ZentaiChokko, 100000000);
    EXPECT_EQ(state().ZentaiRecordBuffer.ZentaiTsumiage[1], 0) << "the amount answered いいえ was dropped";
    typeItem2(again, "2500000");
    dialogs.clear();
    dialogs.answer(ui::vbYes);
    again.cancel.onClick();
    asked();
    EXPECT_FALSE(ui::forms().isLoaded("ZENTAI"));
    EXPECT_EQ(ReadZentaiRecord(1).ZentaiTsumiage[1], 2500000);
    EXPECT_EQ(ReadZentaiRecord(1).ZentaiChokko, 100000000);

    // Everything registered: no question.
    auto& registeredOnly = openWholeWork();
    typeInto(registeredOnly.imNO, "1");
    enter(registeredOnly.imNO);
    dialogs.clear();
    registeredOnly.cancel.onClick();
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_FALSE(ui::forms().isLoaded("ZENTAI"));
}

TEST_F(ZentaiForm, JobExpenseModeTakesTheJobAndAnswersNo) {
    registerJob("1000003", "単独工事");
    showJob("1000003");
    auto& f = jobForm();
    ASSERT_TRUE(f.ComZentai.isEnabled());
    f.ComZentai.click();
    ASSERT_TRUE(ui::forms().isLoaded("ZENTAI"));
    auto& z = ui::forms().get<ZENTAI>("ZENTAI");
    EXPECT_EQ(z.mode(), ZentaiMode::JobExpense);
    EXPECT_EQ(state().ZentaiRecordBuffer.ZentaiKoshu, 1);
    EXPECT_EQ(z.imNAM1.text(), "単独工事");
    EXPECT_TRUE(z.imShukyu.isVisibleTo(&z));
    EXPECT_FALSE(z.Label3.isVisibleTo(&z));
    EXPECT_FALSE(z.Comtenki.isVisibleTo(&z));
    z.cancel.onClick();
    EXPECT_FALSE(ui::forms().isLoaded("ZENTAI"));
}

TEST_F(ZentaiForm, ReverseCalculationStoppedOrFailingInTheWindow) {
    registerJob("1000004", "逆計算工事");
    showJob("1000004");
    auto& z = openWholeWork();
    z.imKOSHU.setText("1");
    z.ss.setText(2, 1, "100000000");
    z.StoreAmountRow(1);
    const ZentaiRecord& w = state().ZentaiRecordBuffer;

    // A price no direct cost gives: the entered direct cost stays, in the grid too.
    z.Command2.click();
    ASSERT_TRUE(z.Frameg.isVisibleTo(&z));
    dialogs.answer(ui::vbOK);
    z.imNumg.setValue(1000);
    z.Commandg1.click();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{kReverseFailed});
    EXPECT_EQ(w.ZentaiChokko, 100000000);
    EXPECT_EQ(std::stod(z.ss.getValue(2, 1)), 100000000);
    EXPECT_TRUE(z.Commandg1.isVisibleTo(&z));

    // 計算中止 pressed while the adjustment runs: the direct cost of that moment.
    dialogs.clear();
    dialogs.answer(ui::vbOK);
    z.imNumg.setValue(150000000);
    // The button is pressed a few event turns into the run, as a person would.
    std::function<void(int)> pressLater = [&z, &pressLater](int turns) {
        QTimer::singleShot(0, &z, [&z, &pressLater, turns] {
            if (turns > 0) return pressLater(turns - 1);
            EXPECT_TRUE(z.ComKJcan.isVisibleTo(&z));
            z.ComKJcan.click();
        });
    };
    pressLater(4);
    z.Commandg1.click();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"処理を中止しました。"});
    EXPECT_EQ(dialogs.calls()[0].title, kReverseTitle);
    EXPECT_NE(w.ZentaiChokko, 100000000);
    EXPECT_GT(w.ZentaiChokko, 0);
    EXPECT_EQ(std::stod(z.ss.getValue(2, 1)), w.ZentaiChokko);
    EXPECT_FALSE(z.Frameg.isVisibleTo(&z));

    // Run to the end: the unrounded work price meets the price.
    z.Command2.click();
    z.imNumg.setValue(150000000);
    z.Commandg1.click();
    EXPECT_GE(z.shownKeihi().Keihi.KojihiRaw, 150000000);
    EXPECT_LT(z.shownKeihi().Keihi.KojihiRaw, 150000000 + 2);
    EXPECT_EQ(std::stod(z.ss.getValue(2, 1)), w.ZentaiChokko);
}

// Negative and huge amounts, factors and tax rates typed into the whole-work
// window are refused with a beep and the range message; the buffer keeps its
// values and 登録 writes the same record as before.
TEST_F(ZentaiForm, AmountsFactorsAndTaxRatesOutsideTheirRangesAreRefused) {
    auto& z = registeredWholeWork("1000005", "範囲全体工事");
    ASSERT_EQ(FindZentaiRecord(1), 1);
    const std::string saved = vb::BinaryFile::readAll(zentaiFilePath());
    const ZentaiRecord kept = state().ZentaiRecordBuffer;

    // The amount grid: typed into row 1 and confirmed with Enter.
    for (const char* amount : {"-99999999999", "99999999999999"}) {
        dialogs.clear();
        dialogs.answer(ui::vbOK);
        z.ss.setFocus();
        z.ss.setActiveCell(2, 1);
        for (const char* p = amount; *p; ++p) {
            QWidget* target = z.ss.editor() ? z.ss.editor() : static_cast<QWidget*>(z.ss.view());
            QTest::keyClicks(target, QString(QChar(*p)));
        }
        QTest::keyClick(z.ss.editor(), Qt::Key_Return);
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"0～9999999999999 の範囲で設定してください"}) << amount;
        EXPECT_EQ(dialogs.last().title, "全体工事") << amount;
        EXPECT_EQ(dialogs.beeps(), 1) << amount;
        EXPECT_EQ(state().ZentaiRecordBuffer.ZentaiChokko, 100000000) << amount;
        QTest::keyClick(z.ss.editor(), Qt::Key_Escape);
    }

    // The boxes: a factor past ±9.9 waits and is refused at Enter; a tax
    // rate past 100 the same.
    struct Case {
        ui::ImNumber* box;
        const char* typed;
        const char* message;
        const char* title;
    };
    const Case cases[] = {{&z.imNuHOSEIK, "10", "-9.9～9.9 の範囲で設定してください", "共通仮設費補正"},
                          {&z.imNuHOSEIG, "-10", "-9.9～9.9 の範囲で設定してください", "現場管理費補正"},
                          {&z.imZEI, "101", "0～100 の範囲で設定してください", "消費税率"}};
    for (const Case& c : cases) {
        dialogs.clear();
        dialogs.answer(ui::vbOK);
        typeInto(*c.box, c.typed);
        if (dialogs.messages().empty()) enter(*c.box);
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.message}) << c.typed;
        EXPECT_EQ(dialogs.last().title, c.title) << c.typed;
        EXPECT_EQ(dialogs.beeps(), 1) << c.typed;
        const ZentaiRecord& w = state().ZentaiRecordBuffer;
        EXPECT_EQ(w.ZentaiHoseiKyotu, kept.ZentaiHoseiKyotu) << c.typed;
        EXPECT_EQ(w.ZentaiHoseiGenba, kept.ZentaiHoseiGenba) << c.typed;
        EXPECT_EQ(w.ZentaiZeiRate, kept.ZentaiZeiRate) << c.typed;
    }
    z.ComPUT.click();
    EXPECT_EQ(vb::BinaryFile::readAll(zentaiFilePath()), saved);
}

// The correction factors are Singles: shown from their own digits (1.2, not
// 1.20000004768372) when the class sets them and when the stored whole work
// is shown again.
TEST_F(ZentaiForm, CorrectionFactorsShowTheirOwnDigits) {
    dialogs.onUnexpected = [](const std::string&) {};
    jobForm();  // the job form reads the correction tables
    auto& z = openWholeWork();
    z.NEWMAKE.onClick();
    const std::string no = z.imNO.text();
    typeInto(z.imNAM1, QString::fromUtf8("係数全体工事"));
    z.imHOSEI.setText("1");
    z.imKOSHU.setText("4");
    EXPECT_EQ(z.imNuHOSEIK.text(), "1.2");
    EXPECT_EQ(z.imNuHOSEIG.text(), "1.1");
    z.ComPUT.click();
    EXPECT_EQ(state().ZentaiRecordBuffer.ZentaiHoseiKyotu, 1.2f);
    z.ComCAN.click();
    typeInto(z.imNO, QString::fromStdString(no));
    enter(z.imNO);
    EXPECT_EQ(z.imNuHOSEIK.text(), "1.2");
    EXPECT_EQ(z.imNuHOSEIG.text(), "1.1");
}

// The whole-work window opened over the indirect-cost window shows another
// whole work and is closed: the job's own whole work is handed back, so the
// next recomputation prices the job with its rates, not with those of the
// whole work last shown.
TEST_F(ZentaiForm, ClosingHandsTheJobsOwnWholeWorkBackToTheIndirectCostWindow) {
    dialogs.onUnexpected = [](const std::string&) {};
    registerJob("1000006", "合算工事");
    const int16_t record = JobRecordOf(1000006);
    KojiRecord job = GetKojiRecord(record);
    job.DirectCost[1] = 50000000;
    PutKojiRecord(record, job);
    showJob("1000006");
    for (const char* direct : {"100000000", "3000000000"}) {
        auto& z = openWholeWork();
        z.NEWMAKE.onClick();
        typeInto(z.imNAM1, QString::fromUtf8("全体工事"));
        z.imKOSHU.setText("1");
        z.ss.setText(2, 1, direct);
        z.StoreAmountRow(1);
        z.ComPUT.click();
        z.cancel.onClick();
    }
    const vb::Single ownRate = ReadZentaiRecord(1).ZentaiKyotuRate;
    ASSERT_NE(ownRate, ReadZentaiRecord(2).ZentaiKyotuRate);

    // 決定 on whole work 1 attaches the job in the indirect-cost window, which stays open.
    auto& z = openWholeWork();
    typeInto(z.imNO, "1");
    enter(z.imNO);
    z.Comtenki.click();
    QApplication::processEvents();
    ASSERT_TRUE(ui::forms().isLoaded("KANSETU"));
    EXPECT_EQ(jobOnDisk(1000006).ContractMode, 1);
    EXPECT_EQ(jobOnDisk(1000006).KyotuRate[1], ownRate);

    auto& other = openWholeWork();
    EXPECT_EQ(other.imNO.text(), "1");  // the job's own, then another one looked at
    other.ComCAN.click();
    typeInto(other.imNO, "2");
    enter(other.imNO);
    EXPECT_EQ(state().ZentaiRecordBuffer.ZentaiNo, 2);
    other.cancel.onClick();
    EXPECT_FALSE(ui::forms().isLoaded("ZENTAI"));
    EXPECT_EQ(state().ZentaiRecordBuffer, ReadZentaiRecord(1));

    auto& k = ui::forms().get<KANSETU>("KANSETU");
    k.Combo1.setListIndex(1);  // a change of the rounding stores and recomputes
    EXPECT_EQ(jobOnDisk(1000006).KojihiRounding, 1);
    EXPECT_EQ(jobOnDisk(1000006).KyotuRate[1], ownRate);
    ui::forms().unload("KANSETU");
}

}  // namespace

namespace zentai_form_test {

using namespace job;

class DamagedWholeWorkForm : public ZentaiForm {};

// A whole work typed into the window: a damaged record is reported by the
// file-error box and the window goes on, the record keeps its bytes; a
// damaged index is rebuilt from the records with a message, so number 1 is
// opened at its own record and never given a second one.
TEST_F(DamagedWholeWorkForm, ADamagedWholeWorkIsReportedAndADamagedIndexRebuilt) {
    std::string report;
    testsupport::ProgramErrorHandling handling(report);
    ZentaiRecord w;
    w.ZentaiNo = 1;
    w.ZentaiName1 = "全体";
    w.ZentaiKoshu = 1;
    w.ZentaiChokko = 200000000;
    WriteZentaiRecord(1, w);
    WriteZentaiIndexSlot(1, 1);
    const std::string sound = vb::BinaryFile::readAll(zentaiFilePath());
    struct Case {
        const char* what;
        std::function<void(ZentaiRecord&)> damage;
    };
    const Case cases[] = {
        {"direct cost not a number", [](ZentaiRecord& r) { r.ZentaiChokko = std::nan(""); }},
        {"running total of 1E+300", [](ZentaiRecord& r) { r.ZentaiKojihi = 1e300; }},
        {"factor of 1E+30", [](ZentaiRecord& r) { r.ZentaiHoseiGenba = 1e30f; }},
    };
    for (const Case& c : cases) {
        ZentaiRecord d = w;
        c.damage(d);
        {
            const store::FiguresUnboundForTest older;  // as another program could leave it
            WriteZentaiRecord(1, d);
        }
        const std::string damaged = vb::BinaryFile::readAll(zentaiFilePath());
        store::ForgetDamageNotes();
        dialogs.clear();
        dialogs.answer(ui::vbOK).answer(ui::vbOK);
        auto& z = openWholeWork();
        typeInto(z.imNO, "1");
        enter(z.imNO);
        std::string shown;
        for (const auto& m : dialogs.messages()) shown += m + "|";
        EXPECT_NE(shown.find("ZKOJI.RDM の 1 番目のデータが読めません。"), std::string::npos) << c.what << ": " << shown;
        EXPECT_EQ(vb::BinaryFile::readAll(zentaiFilePath()), damaged) << c.what;
        ui::forms().unload("ZENTAI");
    }
    vb::BinaryFile::writeAll(zentaiFilePath(), sound);

    vb::BinaryFile::writeAll(zentaiIndexPath(), "");
    store::SlotIndex::forgetAll();
    dialogs.clear();
    dialogs.answer(ui::vbOK);
    auto& z = openWholeWork();
    typeInto(z.imNO, "1");
    enter(z.imNO);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], "全体工事データの索引が壊れていたため、全体工事データから作り直しました。");
    EXPECT_EQ(state().CurrentZentaiRecord, 1);
    EXPECT_TRUE(z.Comdel.isVisible());  // an existing whole work, not a new one
    EXPECT_EQ(ZentaiRecordCount(), 1);
    EXPECT_EQ(report, "");
}

// The window in job-expense mode on a job whose factor was damaged after the
// job form showed it: reported by the file-error box, the job keeps its bytes.
TEST_F(DamagedWholeWorkForm, JobExpenseModeOnADamagedJobIsReported) {
    std::string report;
    testsupport::ProgramErrorHandling handling(report);
    registerJob("1000005", "単独工事");
    showJob("1000005");
    KojiRecord r = state().JobRecordBuffer;
    const KojiRecord shown = r;
    r.GenbaFactor[1] = 1e30f;
    state().JobRecordBuffer = r;
    {
        const store::FiguresUnboundForTest older;  // as another program could leave it
        WriteKojiRecord(state().CurrentJobRecord);
    }
    state().JobRecordBuffer = shown;
    const std::string damaged = vb::BinaryFile::readAll(jobFilePath());
    store::ForgetDamageNotes();
    dialogs.clear();
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    jobForm().ComZentai.click();
    std::string messages;
    for (const auto& m : dialogs.messages()) messages += m + "|";
    EXPECT_NE(messages.find("N_KOJI.RDM の 1 番目のデータが読めません。"), std::string::npos) << messages;
    EXPECT_EQ(vb::BinaryFile::readAll(jobFilePath()), damaged);
}

// 登録 of a new whole work writes its record, its slot and zKno.INI: a
// failure at any of them leaves the area as it was, so 登録 again stores the
// whole work once, at the record it was given.
TEST_F(ZentaiForm, RegisteringFailingAtAnyWriteLeavesTheAreaAsItWasAndAgainStoresOnce) {
    auto& z = openWholeWork();
    z.NEWMAKE.onClick();
    ASSERT_EQ(z.imNO.text(), "1");
    typeInto(z.imNAM1, QString::fromUtf8("全体工事"));
    z.imKOSHU.setText("1");
    const auto run = testsupport::failEachWrite(area.path(), [&z] { z.SaveZentaiRecord(); });
    EXPECT_EQ(run.report, "");
    EXPECT_EQ(run.failures, 3) << "record, slot and zKno.INI each failed";
    EXPECT_EQ(ZentaiRecordCount(), 1);
    EXPECT_EQ(FindZentaiRecord(1), 1);
    EXPECT_EQ(LastZentaiNo(), 1);
    EXPECT_EQ(ReadZentaiRecord(1).ZentaiName1.rfind("全体工事", 0), 0u);

    // Saved again as it now stands: rewritten in place, zKno.INI left alone.
    WriteLastZentaiNo(7);
    const auto again = testsupport::failEachWrite(area.path(), [&z] { z.SaveZentaiRecord(); });
    EXPECT_EQ(again.report, "");
    EXPECT_EQ(again.failures, 2);
    EXPECT_EQ(ZentaiRecordCount(), 1);
    EXPECT_EQ(LastZentaiNo(), 7);
}

// The button as the user meets a full disk: the disk-full box, the window
// still there, the area as it was; the next 登録 stores the whole work once.
TEST_F(ZentaiForm, RegisteringOnAFullDiskShowsTheBoxAndTheNextRegisteringStoresOnce) {
    std::string report;
    testsupport::ProgramErrorHandling handling(report);
    auto& z = openWholeWork();
    z.NEWMAKE.onClick();
    typeInto(z.imNAM1, QString::fromUtf8("全体工事"));
    z.imKOSHU.setText("1");
    const auto before = testsupport::readFolderFiles(area.path());
    store::WriteStep::failAfterWritesForTest(1);  // the record is written, its slot is not
    dialogs.answer(ui::vbOK);
    z.ComPUT.click();
    store::WriteStep::failAfterWritesForTest(-1);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"ディスクがいっぱいです。"});
    EXPECT_EQ(testsupport::filesChanged(before, testsupport::readFolderFiles(area.path())), "");
    EXPECT_TRUE(ui::forms().isLoaded("ZENTAI"));
    z.ComPUT.click();
    EXPECT_EQ(ZentaiRecordCount(), 1);
    EXPECT_EQ(FindZentaiRecord(1), 1);
    EXPECT_EQ(LastZentaiNo(), 1);
    EXPECT_EQ(report, "");
}

// The first whole work of an area registered on a full disk: the disk-full
// box and the area as it was, whichever of record, slot and zKno.INI found no
// room; once there is room the same 登録 stores it once.
TEST_F(ZentaiForm, TheFirstWholeWorkOnAFullDiskIsStoredWholeOrNotAtAll) {
    const auto run = testsupport::runTestInChild("ZentaiFormInChild.FirstWholeWorkOnAFullDisk", testsupport::onSmallDisk());
    EXPECT_TRUE(run.passed) << run.output;
}

// Run in a child process by the test above.
class ZentaiFormInChild : public ZentaiForm {};

TEST_F(ZentaiFormInChild, FirstWholeWorkOnAFullDisk) {
    VARNEL_CHILD_ONLY();
    testsupport::SmallDisk disk(area.path());
    std::string report;
    testsupport::ProgramErrorHandling handling(report);
    dialogs.onUnexpected = [&](const std::string& what) { report += "unexpected: " + what + "; "; };
    auto& z = openWholeWork();
    z.NEWMAKE.onClick();
    typeInto(z.imNAM1, QString::fromUtf8("満杯の全体工事"));
    z.imKOSHU.setText("1");
    ASSERT_EQ(ZentaiRecordCount(), 0);
    const auto before = testsupport::readFolderFiles(area.path());
    int boxes = 0;
    for (const std::size_t room : {0, 4096, 8192, 12288}) {
        disk.fill();
        disk.allow(room);
        dialogs.clear();
        dialogs.answer(ui::vbOK);
        z.ComPUT.click();
        const auto shown = dialogs.messages();
        disk.free();
        if (shown.empty()) break;  // stored whole: checked below
        ++boxes;
        for (const auto& m : shown)
            if (m != "ディスクがいっぱいです。") report += "box: " + m + "; ";
        report += testsupport::filesChanged(before, testsupport::readFolderFiles(area.path()));
        if (!ui::forms().isLoaded("ZENTAI")) report += "the window went away; ";
    }
    if (disk.kind() == testsupport::SmallDisk::Kind::Tmpfs && boxes == 0) report += "no disk-full box; ";

    dialogs.clear();
    z.ComPUT.click();
    if (!dialogs.messages().empty()) report += "a box after room was made; ";
    if (ZentaiRecordCount() != 1 || FindZentaiRecord(1) != 1 || LastZentaiNo() != 1) report += "not stored once; ";
    EXPECT_EQ(report, "");
}

}  // namespace
