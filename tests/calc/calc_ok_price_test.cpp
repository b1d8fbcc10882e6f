// OK of a calculation into the price forms, offscreen on the fixture item
// (group 3 item 5: an option and a numeric condition, one resource row
// priced by the coefficient rule): the job price dialog, the basic price
// dialog and the master form take the made price into their boxes, store
// it with its calculation only at their 登録, and their 単価計算 reruns the
// stored calculation.
#include <gtest/gtest.h>

#include <filesystem>

#include "calc/fixture_calc_form.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "calc/form_request.h"
#include "editor/mei_window_fixture.h"
#include "master/forms/meitan.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "master/forms/tanka_mas.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/form_names.h"
#include "store/pack_record.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "tools/calc_files.h"

namespace calc_ok_price_test {

constexpr int32_t kResource = 88801;  // the basic price the resource row takes

// What a price form's boxes show.
struct Boxes {
    std::string code, name, spec, unit;
    double price = 0, secondary = 0, budget = 0;
    bool operator==(const Boxes&) const = default;
};
void PrintTo(const Boxes& b, std::ostream* os) {
    *os << b.code << "/" << b.name << "/" << b.spec << "/" << b.unit << "/" << b.price << "/" << b.secondary << "/"
        << b.budget;
}

class CalcOkPrice : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        calc::registerForms();
        master::registerForms();
        calctest::registerFixtureGroup(area.path().string());
        store::TankaRecordA r;
        r.Code = kResource;
        r.Name = "運転費";
        r.Price[1] = 20000;
        r.NijiPrice[1] = 1000;
        r.BudgetPrice = 20000;
        store::AppendTankaA(r);
        sample::writeResourceCodes(area.path().string(), calctest::kGroup, calctest::kItem, {kResource});
    }
    void TearDown() override {
        calc::clearGroups();
        MeiWindow::TearDown();
    }

    static bool loaded(const char* form) { return ui::forms().isLoaded(form); }

    // From the menu the price form's 単価計算 opened: the fixture item, the
    // answers typed unless `typed` is empty (a reopened calculation shows
    // its own), and OK.
    void calculateAndOk(const std::vector<const char*>& typed) {
        ASSERT_TRUE(loaded(shell::form::CALMENU));
        calctest::FixtureForm& f = calctest::chooseTheItem();
        for (std::size_t i = 0; i < typed.size(); ++i) f.setBox(static_cast<int>(i), typed[i]);
        ASSERT_EQ(f.CalcInvalid, 0);
        f.Command1.click();
        EXPECT_FALSE(loaded(calctest::kFormName));
        EXPECT_FALSE(loaded(shell::form::CALMENU));
    }
    static Boxes boxes(const master::TankaFormBase& f) {
        return {f.imText1.text(), f.imText2.text(), f.imText3.text(), f.imText4.text(),
                f.imNumber1.value().value_or(-1), f.imNumber2.value().value_or(-1), f.imNumber3.value().value_or(-1)};
    }
    // The answers 2 and 25: R = 25, 100 / 25 = 4 days at 20,000 gives 800;
    // the secondary price Int(1,000 / 25 + 0.001) = 40, the budget 4 × 200.
    static Boxes made(const char* code) { return {code, "試験", "規格", "ｍ3", 800, 40, 800}; }
    static constexpr std::array<int16_t, 14> kStoredCodes{2, 250};
};

// Two OKs into the job price dialog give the same prices (the secondary and
// budget prices follow the resource, never the dialog's own old values);
// nothing is stored until 登録, which stores the calculation with the price
// and drops the package mark; 単価歩掛計算 then reruns it.
TEST_F(CalcOkPrice, TheJobPriceDialogTakesTheSamePricesAtEveryOkAndItsSaveKeepsTheCalculation) {
    openBreakdown("OK1");
    store::TankaRecordB old;
    old.Code = 70030;
    old.Name = "古い単価";
    old.Price[1] = 5;
    old.NijiPrice[1] = 3;
    old.BudgetPrice[1] = 4;
    old.PackWorkType = 3;
    const int32_t record = store::AppendTankaB(job::ShownJobFiles(), old);
    const auto openDialog = [&]() -> master::MEITANB& {
        shell::state().CallerMode = -1;
        ui::forms().openCompanion(shell::form::MEITANB, ui::forms().get("uchi"), ui::OpenerMode::Keep);
        auto& d = ui::forms().get<master::MEITANB>(shell::form::MEITANB);
        activate(d);
        d.imText1.setText("70030");
        d.ENTER.setValue(true);
        return d;
    };
    master::MEITANB& d = openDialog();
    EXPECT_EQ(d.PackWorkTypeId, 3);
    for (int round = 1; round <= 2; ++round) {
        d.TANKACAL.click();
        calculateAndOk({"2", "25"});
        ASSERT_TRUE(loaded(shell::form::MEITANB));
        EXPECT_EQ(boxes(d), made("70030")) << round;
        EXPECT_EQ(d.PackWorkTypeId, 0);
        EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), record).CalcGroup, 0) << "stored before 登録";
    }
    d.ComPUT.click();
    EXPECT_FALSE(loaded(shell::form::MEITANB));
    const store::TankaRecordB p = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(p.CalcGroup, calctest::kGroup);
    EXPECT_EQ(p.CalcItem, calctest::kItem);
    EXPECT_EQ(p.CondCodes, kStoredCodes);
    EXPECT_EQ(p.Price[1], 800);
    EXPECT_EQ(p.NijiPrice[1], 40);
    EXPECT_EQ(p.BudgetPrice[1], 800);
    EXPECT_EQ(p.PackWorkType, 0);

    // The stored calculation comes back with its answers and OK gives the same.
    master::MEITANB& again = openDialog();
    again.TANKACAL.click();
    EXPECT_EQ(calctest::chosen(calctest::menuOpening()), (std::array<int16_t, 2>{calctest::kGroup, calctest::kItem}));
    calculateAndOk({});
    EXPECT_EQ(boxes(again), made("70030"));
}

// The master form: OK fills its boxes (the budget box only while
// 実行予算省略単価 is off) and 登録 stores the price with its calculation in
// the basic master.
TEST_F(CalcOkPrice, TheMasterFormTakesThePriceAndItsSaveKeepsTheCalculation) {
    struct Case {
        int32_t code;
        bool budgetByHand;
        double budget;  // in the box after OK and on disk after 登録
    } cases[] = {{88850, false, 800}, {88851, true, 777}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        store::TankaRecordA old;
        old.Code = c.code;
        old.Name = "古い単価";
        old.BudgetPrice = 777;
        old.BudgetManual = c.budgetByHand ? "1" : "";
        const int32_t record = store::AppendTankaA(old);
        shell::state().UseTankaB = 1;  // left by a job window
        ui::forms().load(shell::form::TANKA_MAS);
        auto& t = ui::forms().get<master::TANKA_MAS>(shell::form::TANKA_MAS);
        activate(t);
        t.imText1.setText(std::to_string(c.code));
        t.ENTER.setValue(true);
        ASSERT_TRUE(t.TANKACAL.isEnabled());
        t.TANKACAL.click();
        EXPECT_EQ(shell::state().UseTankaB, 0);
        calculateAndOk({"2", "25"});
        Boxes want = made(std::to_string(c.code).c_str());
        want.budget = c.budget;
        EXPECT_EQ(boxes(t), want);
        EXPECT_EQ(store::GetTankaA(record).CalcGroup, 0);
        t.ComPUT.click();
        const store::TankaRecordA p = store::GetTankaA(record);
        EXPECT_EQ(p.CalcGroup, calctest::kGroup);
        EXPECT_EQ(p.CalcItem, calctest::kItem);
        EXPECT_EQ(p.CondCodes, kStoredCodes);
        EXPECT_EQ(p.Price[1], 800);
        EXPECT_EQ(p.NijiPrice[1], 40);
        EXPECT_EQ(p.BudgetPrice, c.budget);
        ui::forms().unload(shell::form::TANKA_MAS);
    }
}

// The basic price dialog opened for a job: its 単価計算 prices from the basic
// master, OK fills the dialog, and 登録 stores the calculation with the basic
// price and gives the job's prices back to the calculations.
TEST_F(CalcOkPrice, TheBasicPriceDialogTakesThePriceAndGivesTheJobBackAtItsSave) {
    openBreakdown("OK2");
    store::TankaRecordA old;
    old.Code = 88860;
    old.Name = "古い単価";
    const int32_t record = store::AppendTankaA(old);
    shell::state().UseTankaB = 1;
    shell::state().CallerMode = -1;
    ui::forms().openCompanion(shell::form::MEITAN, ui::forms().get("uchi"), ui::OpenerMode::Keep);
    auto& d = ui::forms().get<master::MEITAN>(shell::form::MEITAN);
    activate(d);
    d.imText1.setText("88860");
    d.ENTER.setValue(true);
    ASSERT_TRUE(d.TANKACAL.isVisible());
    ASSERT_TRUE(d.TANKACAL.isEnabled());
    d.TANKACAL.click();
    EXPECT_EQ(shell::state().UseTankaB, 0);
    calculateAndOk({"2", "25"});
    ASSERT_TRUE(loaded(shell::form::MEITAN));
    EXPECT_EQ(boxes(d), made("88860"));
    d.ComPUT.click();
    EXPECT_EQ(shell::state().UseTankaB, 1);
    const store::TankaRecordA p = store::GetTankaA(record);
    EXPECT_EQ(p.CalcGroup, calctest::kGroup);
    EXPECT_EQ(p.CondCodes, kStoredCodes);
    EXPECT_EQ(p.Price[1], 800);
    EXPECT_EQ(p.BudgetPrice, 800);
}

// Closing a price dialog while the calculation it opened is still open takes
// the calculation along, as the master form does: its OK would find no
// dialog to fill and the price would be lost without a word.
TEST_F(CalcOkPrice, ClosingAPriceDialogClosesItsCalculation) {
    openBreakdown("OK4");
    store::TankaRecordB job;
    job.Code = 70040;
    store::AppendTankaB(job::ShownJobFiles(), job);
    store::TankaRecordA basic;
    basic.Code = 88870;
    store::AppendTankaA(basic);
    for (const char* name : {shell::form::MEITANB, shell::form::MEITAN}) {
        SCOPED_TRACE(name);
        const bool jobPrice = std::string(name) == shell::form::MEITANB;
        shell::state().UseTankaB = 1;
        shell::state().CallerMode = -1;
        ui::forms().openCompanion(name, ui::forms().get("uchi"), ui::OpenerMode::Keep);
        auto& d = ui::forms().get<master::TankaFormBase>(name);
        activate(d);
        d.imText1.setText(jobPrice ? "70040" : "88870");
        d.ENTER.setValue(true);
        d.TANKACAL.click();
        ASSERT_TRUE(loaded(shell::form::CALMENU));
        ui::forms().unload(name);
        EXPECT_FALSE(loaded(shell::form::CALMENU));
    }
}

// The master form's 単価計算 opens the menu on the price's own calculation,
// rerun from the record; a price not stored yet starts unanswered.
TEST_F(CalcOkPrice, TheMasterFormsCalculationStartsFromThePricesOwn) {
    store::TankaRecordA stored;
    stored.Code = 88880;
    stored.CalcGroup = calctest::kGroup;
    stored.CalcItem = calctest::kItem;
    stored.CondCodes = {2, 250};
    store::AppendTankaA(stored);
    struct Case {
        const char* code;
        std::array<int16_t, 2> sel;
        std::vector<int16_t> first;
    } cases[] = {
        {"88880", {calctest::kGroup, calctest::kItem}, {2, 250}},
        {"88881", {0, 0}, {0, 0}},  // new: nothing chosen, no answers
    };
    std::size_t answered = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ui::forms().load(shell::form::TANKA_MAS);
        auto& t = ui::forms().get<master::TANKA_MAS>(shell::form::TANKA_MAS);
        activate(t);
        t.imText1.setText(c.code);
        t.ENTER.setValue(true);
        t.TANKACAL.click();
        EXPECT_TRUE(loaded(shell::form::CALMENU));
        const calc::Calculation opening = calctest::menuOpening();
        EXPECT_EQ(calctest::chosen(opening), c.sel);
        EXPECT_EQ(calctest::menuRequest().tankaCode, std::atoi(c.code));
        const std::vector<int16_t> first(opening.input.answers.begin(), opening.input.answers.begin() + 2);
        EXPECT_EQ(first, c.first);
        answered = opening.input.answers.size();
        ui::forms().unload(shell::form::TANKA_MAS);  // takes the menu with it
        EXPECT_FALSE(loaded(shell::form::CALMENU));
    }
    EXPECT_EQ(answered, 16u);
}

// The master form's 単価計算 on a price that can no longer be read reports
// the file error and opens no menu.
TEST_F(CalcOkPrice, APriceThatCannotBeReadOpensNoMenu) {
    store::TankaRecordA old;
    old.Code = 88870;
    const int32_t record = store::AppendTankaA(old);
    ui::forms().load(shell::form::TANKA_MAS);
    auto& t = ui::forms().get<master::TANKA_MAS>(shell::form::TANKA_MAS);
    activate(t);
    t.imText1.setText("88870");
    t.ENTER.setValue(true);
    // The master ends before the price's record.
    std::filesystem::resize_file(area.file("nM-DATA.mas"), (record - 1) * store::TankaRecordA::kLength);
    ui::ScriptedDialogs dlg;
    dlg.answer(ui::vbOK);
    t.TANKACAL.click();
    EXPECT_FALSE(loaded(shell::form::CALMENU));
    ASSERT_EQ(dlg.calls().size(), 1u);
    EXPECT_NE(dlg.calls()[0].prompt.find("EOF"), std::string::npos);  // the file-error box
}

// A calculation nobody asked a price of (CallerMode 0) just ends at OK.
TEST_F(CalcOkPrice, OkWithNoReceiverClosesTheCalculationOnly) {
    shell::state().CallerMode = 0;
    shell::state().UseTankaB = 1;
    shell::state().CurrentDistrict = 1;
    ui::forms().get<calc::CALMENU>(shell::form::CALMENU).takeCalcRequest({.tankaCode = 70040});
    ui::forms().open(shell::form::CALMENU);
    calculateAndOk({"2", "25"});
    EXPECT_FALSE(loaded(shell::form::MEITANB));
    EXPECT_FALSE(loaded(shell::form::MEITAN));
    EXPECT_FALSE(store::LookupTankaB(job::ShownJobFiles(), 70040));
}

}  // namespace
