// The ways into a calculation from a job sheet, offscreen on the sample
// area: 歩掛計算 reruns the calculation the sheet's header holds and opens the
// menu on its group and item with the stored answers; 歩掛計算新規明細 makes a
// new sheet whose own 歩掛計算 opens the menu on its empty header.
#include <gtest/gtest.h>

#include "calc/calc_form_fixture.h"
#include "calc/fixture_calc_form.h"
#include "calc/form_request.h"
#include "calc/forms/cal1_1.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/cals1_1.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "editor/forms/command_windows.h"
#include "editor/forms/uchi.h"
#include "editor/mei_window_fixture.h"
#include "job/koji_store.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/interaction.h"
#include "shell/form_names.h"
#include "store/tanka_store_b.h"
#include "tools/calc_files.h"

#include "numbered_menu.h"
#include "shellui/open_for_request.h"

namespace calc_ways_in_test {

class CalcWaysIn : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        calc::registerForms();
        const std::string f = area.path().string();
        calctest::writeNumberedMenu(f, 3, 6);
        // Group 3 has no engine registered: the rerun reads the item's files only.
        sample::writeConditions(f, 3, 5, "ブロック積", {{"種類", {"A", "B"}}, {"高さ", {}, -2}, {"x", {"1"}}, {"y", {"1"}}});
        sample::writeTablesA(f, 3, 5, calc::TablesA{});
    }
    void TearDown() override {
        calc::clearGroups();
        MeiWindow::TearDown();
    }
    calc::CALMENU* menu() {
        return ui::forms().isLoaded(shell::form::CALMENU) ? &ui::forms().get<calc::CALMENU>(shell::form::CALMENU)
                                                           : nullptr;
    }
};

TEST_F(CalcWaysIn, AStoredCalculationOpensTheMenuOnItsGroupAndItemWithItsAnswers) {
    editor::MEI_b& w = sheetFromBreakdown("CW1", 70001, {});
    store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), w.sheet().SheetRecord);
    h.CalcGroup = 3;
    h.CalcItem = 5;
    h.CondCodes = {2, 1, 8224, 4};
    store::WriteTankaB(job::ShownJobFiles(), w.sheet().SheetRecord, h);
    ASSERT_TRUE(w.calc.enabled());
    ASSERT_TRUE(w.Command2.isEnabled());
    w.Command2.click();
    calc::CALMENU* m = menu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ss1.activeRow(), 3);
    EXPECT_EQ(m->ss2.activeRow(), 5);
    EXPECT_EQ(calctest::menuRequest().tankaCode, 70001);
    EXPECT_EQ(calctest::menuRequest().resultTo, shell::CalcTaker::JobSheet);  // the job's own sheet
    const std::vector<int16_t> answers = calctest::menuOpening().input.answers;
    const std::vector<int16_t> first(answers.begin(), answers.begin() + 4);
    EXPECT_EQ(first, (std::vector<int16_t>{2, 1, 0, 4}));
    // Another item forgets them.
    m->ss2.setActiveCell(1, 6);
    m->JOKEN.click();
    EXPECT_EQ(calctest::menuOpening().input.answers, std::vector<int16_t>(16, 0));
}

TEST_F(CalcWaysIn, ANewSheetOpensTheMenuOnNoCalculation) {
    editor::MEI_b& w = sheetFromBreakdown("CW2", 70002, {});
    // A calculation opened earlier, on group 3 item 5.
    ui::forms().get<calc::CALMENU>(shell::form::CALMENU).takeCalcRequest(calctest::requestOn(3, 5));
    ui::forms().open(shell::form::CALMENU);
    ui::forms().unload(shell::form::CALMENU);
    ui::ScriptedDialogs dlg;
    dlg.answerText("70003");
    w.ss.setActiveCell(2, 1);
    w.Command3.click();
    calc::CALMENU* m = menu();
    ASSERT_NE(m, nullptr);
    EXPECT_NE(editor::meiBSlots().loaded(2), nullptr);
    EXPECT_EQ(calctest::chosen(calctest::menuOpening()), (std::array<int16_t, 2>{0, 0}));
    EXPECT_EQ(calctest::menuRequest().tankaCode, 70003);
    EXPECT_EQ(calctest::menuRequest().sheetSlot, 2);
    // The sheet opened again afterwards starts no calculation of its own.
    ui::forms().unload(shell::form::CALMENU);
    editor::meiBSlots().loaded(2)->cancel.click();
    enterAt(w.ss, 4, 1);
    ASSERT_NE(editor::meiBSlots().loaded(2), nullptr);
    EXPECT_FALSE(editor::meiBSlots().loaded(2)->openedCalculation());
    EXPECT_EQ(menu(), nullptr);
}

// Each sheet window serves the opening it was handed, not the one made last:
// a sheet opened over another for its calculation answers its opener that
// the menu opened, for that sheet and slot, while the window below keeps its
// own slot, place and header, and its own calculation asks for its own
// sheet. A price that is no sheet opens neither a window nor the menu.
TEST_F(CalcWaysIn, EachSheetWindowServesItsOwnOpening) {
    editor::uchi& u = openBreakdown("CW3");
    const int32_t outer = jobSheet(70011, {{101, 1}});
    const int32_t inner = jobSheet(70012, {{101, 2}});
    store::TankaRecordB price;
    price.Code = 70013;
    const int32_t plain = store::AppendTankaB(job::ShownJobFiles(), price);
    editor::MEI_b* top = editor::OpenMeiSheetB(1, outer, u, editor::CommandOf(u, "ss"));
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(top->openedCalculation());
    EXPECT_EQ(menu(), nullptr);

    ASSERT_TRUE(editor::OpenMeiSheetBForCalculation(2, inner, *top, editor::CommandOf(*top, "ss")));
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(calctest::menuRequest().sheetSlot, 2);
    EXPECT_EQ(calctest::menuRequest().sheetRecord, inner);
    EXPECT_EQ(calctest::menuRequest().tankaCode, 70012);
    struct Case {
        int16_t slot;
        int32_t record;
        const char* caption;
        const char* name;
    };
    for (const Case c : {Case{1, outer, "明細表　(1:B)  NO.70011", "明細70011"},
                         Case{2, inner, "明細表　(2:B)  NO.70012", "明細70012"}}) {
        SCOPED_TRACE(c.slot);
        editor::MEI_b& w = slot(c.slot);
        EXPECT_EQ(w.SheetSlot, c.slot);
        EXPECT_EQ(w.Caption(), c.caption);
        EXPECT_EQ(w.sheet().SheetRecord, c.record);
        EXPECT_EQ(editor::meiBSlots().sheetRecord(c.slot), c.record);
        EXPECT_EQ(text::rtrimBlanks(w.imText1.text()), c.name);
    }
    EXPECT_LT(slot(1).Top(), slot(2).Top());

    ui::forms().unload(shell::form::CALMENU);
    activate(*top);
    EXPECT_EQ(top->sheet().Header.Code, 70011);
    EXPECT_EQ(text::rtrimBlanks(top->imText1.text()), "明細70011");
    top->Command2.click();
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(calctest::menuRequest().sheetSlot, 1);
    EXPECT_EQ(calctest::menuRequest().sheetRecord, outer);

    ui::forms().unload(shell::form::CALMENU);
    EXPECT_FALSE(editor::OpenMeiSheetBForCalculation(2, plain, *top, editor::CommandOf(*top, "ss")));
    EXPECT_EQ(editor::meiBSlots().loaded(2), nullptr);
    EXPECT_EQ(menu(), nullptr);
}

// From a sheet in the deepest slot no window can open the new sheet: the
// menu opens for the new sheet all the same, on no calculation, and OK
// stores into the new sheet, not into the deepest sheet that made it, whose
// line shows the new price.
TEST_F(CalcWaysIn, ANewSheetFromTheDeepestSlotTakesItsCalculationWithoutAWindow) {
    calctest::registerFixtureGroup(area.path().string());
    editor::uchi& u = openBreakdown("CW9");
    int32_t first = 0;
    for (int32_t code = 2101; code <= 2109; ++code) {
        const int32_t rec = jobSheet(code, {{code < 2109 ? code + 1 : 101, 1}});
        if (code == 2101) first = rec;
    }
    ASSERT_NE(editor::OpenMeiSheetB(1, first, u, editor::CommandOf(u, "ss")), nullptr);
    for (int16_t s = 1; s <= 8; ++s) enterAt(slot(s).ss, 4, 1);
    editor::MEI_b& deepest = slot(9);
    ASSERT_EQ(editor::meiBSlots().CurMeiBIndex, 9);
    // A calculation opened earlier, on group 3 item 5 answered 2.
    std::vector<int16_t> earlier(16, 0);
    earlier[0] = 2;
    ui::forms().get<calc::CALMENU>(shell::form::CALMENU).takeCalcRequest(calctest::requestOn(3, 5, earlier));
    ui::forms().open(shell::form::CALMENU);
    ui::forms().unload(shell::form::CALMENU);
    ui::ScriptedDialogs dlg;
    dlg.onUnexpected = [](const std::string&) {};
    dlg.answerText("70009");
    deepest.ss.setActiveCell(2, 2);
    deepest.Command3.click();
    calc::CALMENU* m = menu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(editor::meiBSlots().CurMeiBIndex, 9);
    EXPECT_EQ(calctest::chosen(calctest::menuOpening()), (std::array<int16_t, 2>{0, 0}));
    EXPECT_EQ(calctest::menuOpening().input.answers[0], 0);
    EXPECT_EQ(calctest::menuRequest().tankaCode, 70009);
    EXPECT_EQ(calctest::menuRequest().sheetSlot, 10);

    m->ss1.setActiveCell(1, calctest::kGroup);
    m->ss2.setActiveCell(1, calctest::kItem);
    m->JOKEN.click();
    auto& f = ui::forms().get<calctest::FixtureForm>(calctest::kFormName);
    f.setBox(0, "2");
    f.setBox(1, "25");
    ASSERT_EQ(f.CalcInvalid, 0);
    f.Command1.click();
    EXPECT_FALSE(ui::forms().isLoaded(calctest::kFormName));
    const store::TankaRecordB made = store::GetTankaB(job::ShownJobFiles(), store::FindTankaByCodeB(job::ShownJobFiles(), 70009));
    EXPECT_EQ(made.CalcGroup, calctest::kGroup);
    EXPECT_GT(made.Price[1], 0);
    const auto lines = store::JobPriceBook(job::ShownJobFiles()).sheetLines(70009);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Quantity, 4.0);
    const store::TankaRecordB held = store::GetTankaB(job::ShownJobFiles(), deepest.sheet().SheetRecord);
    EXPECT_EQ(held.CalcGroup, 0);
    EXPECT_EQ(store::JobPriceBook(job::ShownJobFiles()).sheetLines(2109).size(), 2u);
    ASSERT_EQ(editor::meiBSlots().loaded(9), &deepest);
    EXPECT_EQ(deepest.ss.getText(2, 2), "70009");
    EXPECT_EQ(number(deepest.ss.getText(8, 2)), made.Price[1]);
}

// The whole way on the fixture item: the sheet's 歩掛計算, the menu, the
// answers, a price picked in the picker and OK: the header and the line are
// on disk and the sheet is open again; reopened, the boxes show the stored
// answers and OK stores the same again.
TEST_F(CalcWaysIn, OkStoresTheCalculationIntoTheSheetThatAskedForIt) {
    calctest::registerFixtureGroup(area.path().string());
    editor::MEI_b& w = sheetFromBreakdown("CW3", 70004, {});
    const int32_t record = w.sheet().SheetRecord;
    const auto storeOnce = [&](bool answer) {
        editor::MEI_b& sheet = *editor::meiBSlots().loaded(1);
        sheet.calc.click();
        calc::CALMENU& m = *menu();
        m.ss1.setActiveCell(1, calctest::kGroup);
        m.ss2.setActiveCell(1, calctest::kItem);
        m.JOKEN.click();
        auto& f = ui::forms().get<calctest::FixtureForm>(calctest::kFormName);
        if (answer) {
            f.KIKAIM.click();
            auto& picker = ui::forms().get<calc::CALS1_1>(shell::form::CALS1_1);
            picker.ss.setActiveCell(1, 1);
            picker.ss.setText(1, 1, "301");
            int16_t enter = 13;
            picker.ss.onKeyPress(enter);
            f.setBox(0, "2");
            f.setBox(1, "25");
        } else {
            EXPECT_EQ(f.imNumber1(0).text(), "2");
            EXPECT_EQ(f.imNumber1(1).text(), "25.0");
            // The answers written into the boxes computed as typed ones.
        }
        ASSERT_EQ(f.CalcInvalid, 0);
        f.Command1.click();
    };
    storeOnce(true);
    EXPECT_FALSE(ui::forms().isLoaded(calctest::kFormName));
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CALMENU));
    ASSERT_NE(editor::meiBSlots().loaded(1), nullptr);
    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(h.CalcGroup, calctest::kGroup);
    EXPECT_EQ(h.CalcItem, calctest::kItem);
    EXPECT_EQ(h.CondCodes[0], 2);
    EXPECT_EQ(h.CondCodes[1], 250);
    EXPECT_EQ(h.MeisaiMark, "+");
    const auto lines = store::JobPriceBook(job::ShownJobFiles()).sheetLines(70004);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].ComponentCode, 301);
    EXPECT_EQ(lines[0].Quantity, 4.0);  // 100 / 25
    const double price = jobPrice(record).Price[1];
    EXPECT_GT(price, 0);

    storeOnce(false);
    const store::TankaRecordB again = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(again.CondCodes, h.CondCodes);
    // The form opened a second time still hands over its unit.
    EXPECT_EQ(again.Unit, h.Unit);
    EXPECT_EQ(text::rtrimBlanks(again.Unit), "ｍ3");
    EXPECT_EQ(jobPrice(record).Price[1], price);
    EXPECT_EQ(store::JobPriceBook(job::ShownJobFiles()).sheetLines(70004).size(), 1u);
}

// A sheet made by 歩掛計算新規明細 after a calculation was stored into
// another sheet is empty: no line of that sheet shows in it, neither when
// it opens nor when it is opened again. Made from that sheet (a window of
// the next slot) and from the breakdown (the slot the sheet had).
class NewSheetAfterACalculation : public CalcWaysIn {
protected:
    // Sheet 70010 opened from the breakdown with the fixture item's
    // calculation stored into it by OK (one line, resource 301).
    editor::MEI_b& calculatedSheet() {
        calctest::registerFixtureGroup(area.path().string());
        editor::MEI_b& w = sheetFromBreakdown("CW5", 70010, {});
        w.calc.click();
        calc::CALMENU& m = *menu();
        m.ss1.setActiveCell(1, calctest::kGroup);
        m.ss2.setActiveCell(1, calctest::kItem);
        m.JOKEN.click();
        auto& f = ui::forms().get<calctest::FixtureForm>(calctest::kFormName);
        f.KIKAIM.click();
        auto& picker = ui::forms().get<calc::CALS1_1>(shell::form::CALS1_1);
        picker.ss.setActiveCell(1, 1);
        picker.ss.setText(1, 1, "301");
        int16_t enter = 13;
        picker.ss.onKeyPress(enter);
        f.setBox(0, "2");
        f.setBox(1, "25");
        EXPECT_EQ(f.CalcInvalid, 0);
        f.Command1.click();
        EXPECT_EQ(store::JobPriceBook(job::ShownJobFiles()).sheetLines(70010).size(), 1u);
        editor::MEI_b& again = *editor::meiBSlots().loaded(1);
        EXPECT_EQ(again.SheetLineCount(), 1);
        EXPECT_EQ(text::trimBlanks(again.ss.getText(2, 1)), "301");
        return again;
    }
    static void expectEmpty(editor::MEI_b* sheet) {
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->SheetLineCount(), 0);
        for (int c : {2, 4, 6}) EXPECT_EQ(text::trimBlanks(sheet->ss.getText(c, 1)), "") << "column " << c;
    }
};

TEST_F(NewSheetAfterACalculation, MadeFromTheSheetItShowsNoLine) {
    editor::MEI_b& before = calculatedSheet();
    ui::ScriptedDialogs dlg;
    dlg.onUnexpected = [](const std::string&) {};
    dlg.answerText("70011");
    before.ss.setActiveCell(2, 2);
    before.Command3.click();
    ASSERT_NE(menu(), nullptr);
    expectEmpty(editor::meiBSlots().loaded(2));
    EXPECT_TRUE(store::JobPriceBook(job::ShownJobFiles()).sheetLines(70011).empty());
}

TEST_F(NewSheetAfterACalculation, MadeFromTheBreakdownItShowsNoLineAndNoneWhenOpenedAgain) {
    calculatedSheet();
    ui::forms().unload(shell::form::CALMENU);
    editor::meiBSlots().unloadFrom(1);
    auto& u = ui::forms().get<editor::uchi>(shell::form::uchi);
    ui::ScriptedDialogs dlg;
    dlg.onUnexpected = [](const std::string&) {};
    dlg.answerText("70012");
    u.ss.setActiveCell(2, 2);
    u.Command2.click();
    ASSERT_NE(menu(), nullptr);
    expectEmpty(editor::meiBSlots().loaded(1));
    EXPECT_TRUE(store::JobPriceBook(job::ShownJobFiles()).sheetLines(70012).empty());

    // Closed and opened again from its breakdown line.
    ui::forms().unload(shell::form::CALMENU);
    editor::meiBSlots().unloadFrom(1);
    const int32_t record = store::FindTankaByCodeB(job::ShownJobFiles(), 70012);
    ASSERT_GT(record, 0);
    ASSERT_NE(editor::OpenMeiSheetB(1, record, u, editor::CommandOf(u, "ss")), nullptr);
    expectEmpty(editor::meiBSlots().loaded(1));
}

// A resource the target sheet would refuse as a line: the sheet itself.
TEST_F(CalcWaysIn, OkRefusesAResourceThatIsTheSheetItself) {
    calctest::registerFixtureGroup(area.path().string());
    editor::MEI_b& w = sheetFromBreakdown("CW4", 70005, {});
    const int32_t record = w.sheet().SheetRecord;
    sample::writeResourceCodes(area.path().string(), calctest::kGroup, calctest::kItem, {70005});
    w.calc.click();
    calc::CALMENU& m = *menu();
    m.ss1.setActiveCell(1, calctest::kGroup);
    m.ss2.setActiveCell(1, calctest::kItem);
    m.JOKEN.click();
    auto& f = ui::forms().get<calctest::FixtureForm>(calctest::kFormName);
    f.setBox(0, "1");
    f.setBox(1, "25");
    const store::TankaRecordB before = store::GetTankaB(job::ShownJobFiles(), record);
    ui::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    f.Command1.click();
    EXPECT_EQ(dlg.messages(), std::vector<std::string>{calctest::refusedFor("行 1 の部材に単価がありません")});
    EXPECT_TRUE(ui::forms().isLoaded(calctest::kFormName));
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), record).CalcGroup, before.CalcGroup);
    EXPECT_NE(editor::meiBSlots().loaded(1), nullptr);  // the sheet stays open
}

// The job price dialog's 単価歩掛計算: a stored price reruns the calculation
// it holds; a price not stored yet starts on unanswered conditions.
TEST_F(CalcWaysIn, TheJobPriceDialogOpensTheMenuOnThePricesCalculation) {
    master::registerForms();
    openBreakdown("CW5");
    store::ClearTankaRecordB();
    auto& b = store::state().TankaBufferB;
    b.Code = 70010;
    b.Name = "計算単価";
    b.CalcGroup = 3;
    b.CalcItem = 5;
    b.CondCodes = {2, 1, 8224, 4};
    store::AppendTankaB(job::ShownJobFiles());
    struct Case {
        const char* code;
        std::array<int16_t, 2> sel;
        std::vector<int16_t> first;
    } cases[] = {
        {"70010", {3, 5}, {2, 1, 0, 4}},
        {"70011", {0, 0}, {0, 0, 0, 0}},  // new: nothing chosen, no answers
    };
    std::size_t answered = 0;
    for (const Case& c : cases) {
        shell::HandPickRequest(shell::form::MEITANB, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
        auto& d = ui::forms().get<master::MEITANB>("MEITANB");
        ui::forms().openCompanion("MEITANB", ui::forms().get("uchi"), ui::OpenerMode::Keep);
        activate(d);
        d.imText1.setText(c.code);
        d.ENTER.setValue(true);
        ASSERT_TRUE(d.TANKACAL.isEnabled());
        d.TANKACAL.click();
        ASSERT_NE(menu(), nullptr) << c.code;
        const calc::Calculation opening = calctest::menuOpening();
        EXPECT_EQ(calctest::chosen(opening), c.sel) << c.code;
        EXPECT_EQ(calctest::menuRequest().tankaCode, std::atoi(c.code));
        const std::vector<int16_t> first(opening.input.answers.begin(), opening.input.answers.begin() + 4);
        EXPECT_EQ(first, c.first) << c.code;
        answered = opening.input.answers.size();
        ui::forms().unload(shell::form::CALMENU);
        ui::forms().unload("MEITANB");
    }
    EXPECT_EQ(answered, 16u);
}

// Group 1 on the sample area: item 3 answered stores one line of 1.4 days
// (Q 72) into the sheet; a haul beyond 60 is refused at OK, item 13, which
// can never make a price, when it is chosen.
TEST_F(CalcWaysIn, EarthworkItemsStoreOrAreRefused) {
    // The sample area's group 1 (its item files are the sample's); fifteen items.
    std::vector<calc::MenuGroup> groups(1);
    groups[0].name = "土工";
    for (int i = 1; i <= 15; ++i) groups[0].items.push_back("項目" + std::to_string(i));
    sample::writeMenuList(area.path().string(), groups);
    editor::MEI_b& w = sheetFromBreakdown("CW6", 70020, {});
    const int32_t record = w.sheet().SheetRecord;
    const auto chooseItem = [&](int item) {
        editor::meiBSlots().loaded(1)->calc.click();
        calc::CALMENU& m = *menu();
        m.ss1.setActiveCell(1, 1);
        m.ss2.setActiveCell(1, item);
        m.JOKEN.click();
    };
    {
        ui::ScriptedDialogs dlg;
        dlg.answer(vb::vbOK);
        chooseItem(13);
        EXPECT_EQ(dlg.messages(),
                  std::vector<std::string>{"この項目は運転費の行が決まっていないため、単価を作成できません。"});
        EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL1_1));
        ui::forms().unload(shell::form::CALMENU);
    }
    struct Case {
        int item;
        std::vector<const char*> answers;
        const char* message;  // nullptr: stored
    } cases[] = {
        {5, {"1", "60.1"}, "無効な条件があります"},
        {3, {"1", "2", "1", "2", "1"}, nullptr},
    };
    for (const Case& c : cases) {
        chooseItem(c.item);
        calc::CAL1_1& f = ui::forms().get<calc::CAL1_1>(shell::form::CAL1_1);
        for (std::size_t i = 0; i < c.answers.size(); ++i) f.setBox(static_cast<int>(i), c.answers[i]);
        ui::ScriptedDialogs dlg;
        if (c.message) dlg.answer(vb::vbOK);
        f.Command1.click();
        if (c.message) {
            EXPECT_EQ(calctest::firstLines(dlg.messages()), std::vector<std::string>{c.message}) << c.item;
            EXPECT_TRUE(ui::forms().isLoaded(shell::form::CAL1_1)) << c.item;
            f.cancel.click();
            ui::forms().unload(shell::form::CALMENU);
            continue;
        }
        EXPECT_TRUE(dlg.messages().empty());
        EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL1_1));
    }
    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(h.CalcGroup, 1);
    EXPECT_EQ(h.CalcItem, 3);
    const auto lines = store::JobPriceBook(job::ShownJobFiles()).sheetLines(70020);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Quantity, 1.4);
}

}  // namespace
