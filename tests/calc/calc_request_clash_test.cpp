// A calculation hands its price to the window that opened it, whatever other
// window the user turns to while the menu or the form is open: the job price
// dialog's calculation with the master form opened meanwhile, the master
// form's calculation with a job sheet made active meanwhile.
#include <gtest/gtest.h>

#include "calc/fixture_calc_form.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "editor/forms/mei_b.h"
#include "editor/mei_window_fixture.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "master/forms/tanka_mas.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/price_book.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "tools/calc_files.h"

namespace calc_request_clash_test {

class CalcRequestClash : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        calc::registerForms();
        master::registerForms();
        calctest::registerFixtureGroup(area.path().string());
        calctest::priceTheResource(area.path().string());
    }
    void TearDown() override {
        calc::clearGroups();
        MeiWindow::TearDown();
    }
    // The fixture item chosen in the open menu, answered 2 and 25 (a price
    // of 800), and OK.
    static void chooseAnswerAndOk() {
        calctest::FixtureForm& f = calctest::chooseTheItem();
        f.setBox(0, "2");
        f.setBox(1, "25");
        ASSERT_EQ(f.CalcInvalid, 0);
        f.Command1.click();
    }
    static master::TANKA_MAS& masterFormOn(int32_t code) {
        ui::forms().load(shell::form::TANKA_MAS);
        auto& t = ui::forms().get<master::TANKA_MAS>(shell::form::TANKA_MAS);
        activate(t);
        t.imText1.setText(std::to_string(code));
        t.ENTER.setValue(true);
        return t;
    }
};

// The job price dialog asks; the master form is opened and made active
// before the item is chosen. The price fills the dialog, not the form.
TEST_F(CalcRequestClash, TheJobPriceDialogsCalculationFillsTheDialogWhileTheMasterFormIsOpen) {
    openBreakdown("RC1");
    store::TankaRecordB job;
    job.Code = 70060;
    job.Name = "古い単価";
    store::AppendTankaB(job::ShownJobFiles(), job);
    store::TankaRecordA basic;
    basic.Code = 88890;
    basic.Name = "基本単価";
    store::AppendTankaA(basic);
    ui::forms().openCompanion(shell::form::MEITANB, ui::forms().get("uchi"), ui::OpenerMode::Keep);
    auto& d = ui::forms().get<master::MEITANB>(shell::form::MEITANB);
    activate(d);
    d.imText1.setText("70060");
    d.ENTER.setValue(true);
    ASSERT_TRUE(d.TANKACAL.isEnabled());
    d.TANKACAL.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::CALMENU));

    master::TANKA_MAS& t = masterFormOn(88890);
    chooseAnswerAndOk();

    EXPECT_EQ(d.imNumber1.value().value_or(-1), 800);
    EXPECT_EQ(t.imNumber1.value().value_or(-1), 0);
    EXPECT_EQ(t.imText2.text(), "基本単価");
}

// The master form asks; a job sheet is made active before the item is
// chosen. The price fills the master form and the sheet gets no line.
TEST_F(CalcRequestClash, TheMasterFormsCalculationFillsTheFormWhileAJobSheetIsActive) {
    editor::MEI_b& sheet = sheetFromBreakdown("RC2", 70061, {});
    store::TankaRecordA basic;
    basic.Code = 88891;
    basic.Name = "基本単価";
    store::AppendTankaA(basic);
    master::TANKA_MAS& t = masterFormOn(88891);
    ASSERT_TRUE(t.TANKACAL.isEnabled());
    t.TANKACAL.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::CALMENU));

    activate(sheet);
    chooseAnswerAndOk();

    EXPECT_EQ(t.imNumber1.value().value_or(-1), 800);
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), sheet.sheet().SheetRecord).CalcGroup, 0);
    EXPECT_TRUE(store::JobPriceBook(job::ShownJobFiles()).sheetLines(70061).empty());
}

}  // namespace calc_request_clash_test
