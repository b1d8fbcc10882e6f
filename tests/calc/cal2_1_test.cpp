// Group 2's calculation form offscreen on the sample area's group 2 items:
// what each item sets up when it loads, the rows, quantities and price of
// a computation, the guide, the refusals, and the whole way from a job
// sheet's 歩掛計算 through the menu to OK, the sheet on disk, its print and
// its price reopened.
#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "calc/calc_form_fixture.h"
#include "calc/forms/cal2_1.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "editor/mei_window_fixture.h"
#include "platform/print/document.h"
#include "print/print_jobs.h"
#include "print/state.h"
#include "shell/print_handover.h"
#include "shellui/stop_dialogs.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/printer.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/ui_keys.h"
#include "platform/vb/interaction.h"
#include "print/tanka_p.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/mei_store.h"
#include "store/price_book.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "support/data_area.h"
#include "support/program_output.h"
#include "support/saved_pdf.h"
#include "support/scratch.h"
#include "tools/calc_files.h"

namespace cal2_1_test {

using calc::CAL2_1;

constexpr double kPrice = 17500;  // the sample items' resource 301

class Cal2Test : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        ui::forms().reset();
        calc::registerForms();
        sample::writeGroup2Items(area.path().string());
        store::TankaRecordA p;
        p.Code = 301;
        p.Name = "バックホウ";
        p.Spec = "山積0.8m3";
        p.Unit = "日";
        p.Price[1] = kPrice;
        p.NijiPrice[1] = 10000;
        p.BudgetPrice = 8000;
        store::AppendTankaA(p);
        shell::state().CurrentDistrict = 1;
    }
    void TearDown() override {
        ui::forms().reset();
        calc::clearGroups();
        DataArea::TearDown();
    }
    // A new calculation, as the menu starts it.
    CAL2_1& open(int16_t item, const shell::CalcRequest& request = {}) {
        return calctest::openItem<CAL2_1>(shell::form::CAL2_1, 2, item, request);
    }
    static void focus(CAL2_1& f, int box) {
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        f.imNumber1(box).setFocus();
        QApplication::processEvents();
    }
    static std::string trimmed(const std::string& s) { return text::trimBlanks(s); }
};

TEST_F(Cal2Test, EachItemLoadsItsRowsUnitRoundUnitAndPresetAnswers) {
    struct Case {
        int16_t item;
        int rows;
        const char* unit;
        int16_t roundUnit;
        std::vector<std::pair<int, std::string>> boxes;  // box, text shown
    } cases[] = {
        {3, 5, "枚", 10, {{0, ""}, {1, ""}}},
        {8, 7, "本", 10, {{0, ""}}},
        {9, 8, "枚", 10, {{8, "2"}, {9, "2"}, {10, "2"}, {11, "2"}, {12, "1"}, {13, "6.3"}}},
        {11, 7, "枚", 10, {{5, "1"}}},
        // The preset of box 1 runs the rental rule: a mass in box 1 prices by the ton.
        {13, 2, "ｔ", 1, {{1, "1.00"}, {4, "1"}, {2, ""}}},
        {16, 2, "枚", 1, {{1, "1"}}},
        {19, 5, "ｔ", 1, {{1, "1.00"}}},
        {20, 2, "式", 1, {{1, "1.000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        CAL2_1& f = open(c.item);
        EXPECT_EQ(f.CalcRowCount, c.rows);
        EXPECT_EQ(f.ss[1].maxRows(), c.rows);
        EXPECT_EQ(f.imTANI.text(), c.unit);
        EXPECT_EQ(f.ss[0].getText(4, 1), c.unit);
        EXPECT_EQ(static_cast<const calc::CalcForm&>(f).roundUnit(), c.roundUnit);
        for (const auto& [box, shown] : c.boxes) EXPECT_EQ(trimmed(f.imNumber1(box).text()), shown) << "box " << box;
        EXPECT_EQ(f.CalcCondBusy, 0);
        f.Unload();
    }
}

// A rental item's counts are numbers, not single options: a stored
// calculation shows them again as typed.
TEST_F(Cal2Test, AReopenedRentalShowsItsCounts) {
    std::vector<int16_t> stored(16, 0);
    stored[0] = 2;
    stored[1] = 5;
    stored[2] = 30;
    stored[3] = 2;
    CAL2_1& f = calctest::openFor<CAL2_1>(shell::form::CAL2_1, calctest::requestOn(2, 16, stored));
    EXPECT_EQ(trimmed(f.imNumber1(0).text()), "2");
    EXPECT_EQ(trimmed(f.imNumber1(1).text()), "5");
    EXPECT_EQ(trimmed(f.imNumber1(2).text()), "30");
    EXPECT_EQ(trimmed(f.imNumber1(3).text()), "2");
    EXPECT_EQ(f.Label2(1).caption(), "5枚");
}

TEST_F(Cal2Test, BoxesTakeTheirLimitsAndFormatsFromTheirConditions) {
    struct Case {
        int16_t item;
        int box;
        double max;
        const char* format;
    } cases[] = {
        {3, 0, 99, "#0.0"},    // a number with one decimal
        {9, 2, 99, "#0.00"},   // two decimals
        {3, 1, 4, "####0"},    // four options
        {13, 2, 999, "##0"},   // a rental item's count is a free whole number
        {13, 0, 4, "####0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << "/" << c.box);
        CAL2_1& f = open(c.item);
        EXPECT_EQ(f.imNumber1(c.box).maxValue(), c.max);
        EXPECT_EQ(f.imNumber1(c.box).displayFormat(), c.format);
        f.Unload();
    }
}

// Item 3 at 12 m, II型, 砂質土: 60 sheets a day; rows for 10 sheets.
TEST_F(Cal2Test, Item3PricesItsRowsAndTheMiscRowAndShowsTheGuide) {
    CAL2_1& f = open(3);
    f.setBox(0, "12");
    f.setBox(1, "1");
    f.setBox(2, "1");
    ASSERT_EQ(f.CalcInvalid, 0);
    EXPECT_EQ(f.calculation().result.answers[0], 1);  // the length class
    EXPECT_EQ(f.CalcRowQty, (std::vector<double>{0.17, 0.33, 0.17, 0.17, 34}));
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(f.ss[1].getText(1, r), "301") << r;
        EXPECT_EQ(f.ss[1].getText(3, r), "バックホウ 山積0.8m3") << r;
    }
    EXPECT_EQ(trimmed(f.ss[1].getText(5, 2)), "0.33");
    EXPECT_EQ(f.ss[1].getText(3, 5), "諸　雑　費");
    EXPECT_EQ(f.ss[1].getText(4, 5), "％");
    EXPECT_EQ(trimmed(f.ss[1].getText(5, 5)), "34.00");
    // 2,975 x 3 + 5,775 = 14,700; 34 % of it 4,998; 19,698 for 10 sheets.
    EXPECT_EQ(f.ss[0].getText(5, 1), "1,969");
    EXPECT_EQ(f.CalcSumTanka, 1969);
    // 10,000: 1,700 x 3 + 3,300 = 8,400 + 2,856; 8,000: 6,720 + 2,284.
    EXPECT_EQ(f.CalcSumNiji, 1125);
    EXPECT_EQ(f.CalcSumJikko, 900);
    EXPECT_EQ(f.Label3.caption(), "施工数量=60");
    EXPECT_EQ(f.ss[0].getText(3, 1), "鋼矢板打込 砂質土\rｱｰｽｵｰｶﾞ併用圧入工");
    // The guide follows the codes of the last computation: class 1 of 3.
    focus(f, 1);
    focus(f, 0);
    const std::string guide = f.imBIKO.text();
    EXPECT_EQ(guide.rfind("圧入長の区分について", 0), 0u);
    EXPECT_EQ(std::count(guide.begin(), guide.end(), '\n'), 9);
    EXPECT_TRUE(guide.ends_with("　１６ｍを超え２０ｍ以下"));
    // A cleared box stops the item: base name only, nothing storable.
    f.setBox(2, "");
    EXPECT_EQ(f.ss[0].getText(3, 1), "鋼矢板打込\r");
    EXPECT_EQ(f.CalcInvalid, 1);
}

// The list offers the window the last computation's codes leave open, and
// a box holds the position within it.
TEST_F(Cal2Test, TheOptionListShowsTheWindowOfTheFocusedCondition) {
    CAL2_1& f = open(4);
    f.setBox(0, "3");
    f.setBox(1, "1");
    focus(f, 3);
    ASSERT_EQ(f.CSOpt1().listCount(), 5);
    EXPECT_EQ(f.CSOpt1().list(4), "21-25");
    f.setBox(0, "1");
    f.setBox(1, "3");
    focus(f, 2);
    focus(f, 3);
    EXPECT_EQ(f.CSOpt1().listCount(), 8);
}

// Enter moves on from an option number that exists, from a typed number, and
// in the rental items from a free whole number; nothing else.
TEST_F(Cal2Test, EnterMovesOnFromAUsableAnswer) {
    const std::vector<std::string> takes = calctest::takesOnly("型式", "1～4 の番号");
    struct Case {
        int16_t item;
        int box;
        const char* typed;
        bool movesOn;
        std::vector<std::string> said;
    } cases[] = {
        {3, 1, "2", true, {}},  {3, 1, "5", false, takes}, {3, 1, "0", false, takes},  // four options
        {3, 0, "12", true, {}},                                                      // a length
        {13, 2, "5", true, {}},                                                      // a rental count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << "/" << c.box << " " << c.typed);
        CAL2_1& f = open(c.item);
        const calctest::Entered e = calctest::enterTyped(f, c.box, c.typed);
        EXPECT_EQ(e.movedOn, c.movesOn);
        EXPECT_EQ(e.said, c.said);
        f.Unload();
    }
}

TEST_F(Cal2Test, RulesWriteBoxesWithoutRunningAgainAndHideLines) {
    CAL2_1& f = open(4);
    EXPECT_EQ(trimmed(f.imNumber1(4).text()), "1");
    f.setBox(4, "2");
    f.setBox(0, "1");
    f.setBox(1, "3");  // a hard soil: one machine, standard conditions
    EXPECT_EQ(f.CalcCondBusy, 0);
    EXPECT_EQ(trimmed(f.imNumber1(4).text()), "1");
    EXPECT_EQ(trimmed(f.imNumber1(5).text()), "1");
    EXPECT_TRUE(f.imNumber1(4).isHidden());
    EXPECT_TRUE(f.imNumber1(5).isHidden());
    f.setBox(1, "2");
    EXPECT_FALSE(f.imNumber1(4).isHidden());
    EXPECT_EQ(trimmed(f.imNumber1(4).text()), "1");
    // Item 9 shows no guide.
    f.Unload();
    CAL2_1& g = open(9);
    focus(g, 1);
    focus(g, 0);
    EXPECT_TRUE(g.imBIKO.isHidden());
}

TEST_F(Cal2Test, OkRefusesWhatCannotBeStored) {
    struct Case {
        const char* what;
        int16_t item;
        std::vector<std::pair<int, std::string>> answers;
        int32_t code;  // the chosen code of every resource line
        std::vector<std::string> messages;
    } cases[] = {
        {"an item without a quantity rule", 14, {{0, "1"}, {1, "10"}, {2, "2"}, {3, "1"}}, 301,
         {"この項目は数量の決め方が決まっていないため、単価を作成できません。"}},
        {"a chosen code the master lacks", 3, {{0, "12"}, {1, "1"}, {2, "1"}}, 999,
         {"部材が未設定です", "部材が未設定です", "部材が未設定です", "部材が未設定です",  // box 0
          "部材が未設定です", "部材が未設定です", "部材が未設定です", "部材が未設定です",  // box 1
          "部材が未設定です", "部材が未設定です", "部材が未設定です", "部材が未設定です",  // box 2
          "無効な条件があります"}},
        {"no code chosen: row 1 without a code", 3, {{0, "12"}, {1, "1"}, {2, "1"}}, 0, {"無効な条件があります"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sample::writeResourceCodes(area.path().string(), 2, c.item, std::vector<int32_t>(26, c.code));
        ui::ScriptedDialogs dlg;
        for (std::size_t k = 0; k < c.messages.size(); ++k) dlg.answer(vb::vbOK);
        CAL2_1& f = open(c.item, {shell::CalcTaker::BasicSheet});
        for (const auto& [box, text] : c.answers) f.setBox(box, text);
        f.Command1.click();
        EXPECT_EQ(calctest::firstLines(dlg.messages()), c.messages);
        EXPECT_TRUE(ui::forms().isLoaded(shell::form::CAL2_1));
        f.Unload();
    }
}

// The whole way: the job sheet's 歩掛計算, the menu on group 2 item 3, the
// answers, OK; the header and five lines on disk, the sheet printed with
// its calculation sheet, and the reopened sheet's price the form's.
class Cal2FromJobSheet : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        calc::registerForms();
        const std::string f = area.path().string();
        std::vector<calc::MenuGroup> groups(2);
        groups[0].name = "土工";
        groups[0].items = {"掘削"};
        groups[1].name = "矢板工";
        for (int i = 1; i <= 20; ++i) groups[1].items.push_back("項目" + std::to_string(i));
        sample::writeMenuList(f, groups);
        sample::writeGroup2Items(f);
        // Printing: fixed font metrics, the print windows, a font and paper.
        printdoc::Document::defaultMetrics() = printdoc::fixedMetrics();
        shell::registerStopDialogs();
        print::registerForms();
        shell::state().PrintFontName = "ＭＳ 明朝";
        shell::state().PrintFontSize = 11;
        shell::state().PrintLinesPerRow = 2;
        shell::state().PrintRowsPerPage = 12;
        ui::printer().PaperSize = ui::kPaperA4;
    }
    void TearDown() override {
        calc::clearGroups();
        MeiWindow::TearDown();
        print::state().reset();
        printdoc::Document::defaultMetrics() = nullptr;
    }
    // The sheet's 歩掛計算 on group 2's item 3, answered: the length typed
    // into box 0, II型 and 砂質土.
    static CAL2_1& item3From(editor::MEI_b& w, const char* length) {
        w.calc.click();
        auto& m = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
        m.ss1.setActiveCell(1, 2);
        m.ss2.setActiveCell(1, 3);
        m.JOKEN.click();
        auto& f = ui::forms().get<CAL2_1>(shell::form::CAL2_1);
        f.setBox(0, length);
        f.setBox(1, "1");
        f.setBox(2, "1");
        return f;
    }
    static bool printed(const printdoc::Document& d, const std::string& part) {
        for (const auto& e : printdoc::texts(d))
            if (e.text.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Cal2FromJobSheet, OkWritesTheSheetWhichPrintsWithItsCalculationAndKeepsThePrice) {
    editor::MEI_b& w = sheetFromBreakdown("C21", 70021, linesOf({301, 301, 301, 301, 301, 301, 301, 301, 301}, 1));
    const int32_t record = w.sheet().SheetRecord;
    const std::vector<int32_t> before = store::SheetLinesOf(job::ShownJobFiles(), 70021);
    ASSERT_EQ(before.size(), 9u);
    CAL2_1& f = item3From(w, "12");
    ASSERT_EQ(f.CalcInvalid, 0);
    const double formPrice = f.CalcSumTanka;
    ASSERT_LT(formPrice, 10000);
    f.Command1.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL2_1));
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CALMENU));

    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(h.CalcGroup, 2);
    EXPECT_EQ(h.CalcItem, 3);
    EXPECT_EQ(h.CondCodes[0], 1);  // the length class, not the length
    EXPECT_EQ(h.CondCodes[1], 1);
    EXPECT_EQ(h.SheetQty, 10);
    EXPECT_EQ(h.SekouQty, 60.0f);
    EXPECT_EQ(text::rtrimBlanks(h.ZappiMode), "");
    EXPECT_EQ(text::rtrimBlanks(h.Name), "鋼矢板打込 砂質土");
    EXPECT_EQ(text::rtrimBlanks(h.Unit), "枚");
    const auto lines = store::JobPriceBook(job::ShownJobFiles()).sheetLines(70021);
    ASSERT_EQ(lines.size(), 5u);
    const std::vector<double> qty{0.17, 0.33, 0.17, 0.17, 34};
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(lines[k].ComponentCode, k < 4 ? 301 : -2);
        EXPECT_EQ(lines[k].Quantity, qty[k]);
        EXPECT_EQ(text::rtrimBlanks(lines[k].Base2Flag), k < 4 ? "1" : "");
    }
    // The four lines the sheet had beyond the new ones are empty records.
    for (std::size_t k = 5; k < before.size(); ++k) EXPECT_EQ(store::GetMeiLine(job::ShownJobFiles(), before[k]).ComponentCode, 0);

    // The sheet is open again and its price, computed from the stored lines, is the form's.
    editor::MEI_b* again = editor::meiBSlots().loaded(1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(jobPrice(record).Price[1], formPrice);

    again->MEIVIEW.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::kPreviewForm));
    const printdoc::Document& doc = ui::forms().get<print::tanka_p>(shell::kPreviewForm).VSPrinter;
    EXPECT_TRUE(doc.complete());
    EXPECT_TRUE(printed(doc, "鋼矢板打込 砂質土"));
    EXPECT_TRUE(printed(doc, "日当り施工枚数 =60"));
    EXPECT_TRUE(printed(doc, "         =0.17"));

    // Reopened: box 0 stays empty (condition 0 holds the class, not a
    // length), the other answers show, and the calculation computes on its
    // class as stored.
    ui::forms().unload(shell::kPreviewForm);
    again->calc.click();
    auto& menu = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
    menu.JOKEN.click();
    auto& reopened = ui::forms().get<CAL2_1>(shell::form::CAL2_1);
    EXPECT_EQ(text::trimBlanks(reopened.imNumber1(0).text()), "");
    EXPECT_EQ(text::trimBlanks(reopened.imNumber1(1).text()), "1");
    EXPECT_EQ(text::trimBlanks(reopened.imNumber1(2).text()), "1");
    EXPECT_EQ(reopened.CalcInvalid, 0);
    EXPECT_EQ(reopened.CalcSumTanka, formPrice);
}

// A pile of 10.0 m: condition 0 keeps class 1 (above 3 m up to 25 m). The
// sheet, printed and saved as a PDF from its preview, reads the class as
// the lengths it stands for, never as the 0.1 m the class would read as a
// length; the form reopened from the sheet's 歩掛計算 shows the same beside
// its empty box 0 and computes the stored price, until a length typed there
// takes the place of the class.
TEST_F(Cal2FromJobSheet, ATenMetrePileShowsAndPrintsItsLengthClassAsTheLengthsItStandsFor) {
    if (testsupport::ProgramOutput("which", {"pdftotext"}).empty()) GTEST_SKIP() << "no pdftotext";
    editor::MEI_b& w = sheetFromBreakdown("C23", 70023, {});
    const int32_t record = w.sheet().SheetRecord;
    CAL2_1& f = item3From(w, "10");
    ASSERT_EQ(f.CalcInvalid, 0);
    EXPECT_EQ(f.Label2(0).caption(), "３ｍを超え２５ｍ以下");
    EXPECT_EQ(f.Label3.caption(), "施工数量=60");
    const double formPrice = f.CalcSumTanka;
    f.Command1.click();
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), record).CondCodes[0], 1);

    editor::MEI_b* sheet = editor::meiBSlots().loaded(1);
    ASSERT_NE(sheet, nullptr);
    sheet->MEIVIEW.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::kPreviewForm));
    testsupport::ScratchDir out;
    ui::ScriptedDialogs dialogs;
    const std::string pdf = testsupport::SavedPdfText(
        dialogs, ui::forms().get<print::tanka_p>(shell::kPreviewForm), out.path().string() + "/明細表_70023.PDF");
    // The condition's line: its caption, then the lengths of class 1.
    const std::size_t caption = pdf.find("矢板長(m)");
    ASSERT_NE(caption, std::string::npos) << pdf;
    const std::string line = pdf.substr(caption, pdf.find('\n', caption) - caption);
    EXPECT_NE(line.find("３ｍを超え２５ｍ以下"), std::string::npos) << line;
    EXPECT_NE(pdf.find("日当り施工枚数 =60"), std::string::npos) << pdf;
    // No word of the sheet reads 0.1 (the coefficient's 0.17 is its own).
    std::istringstream words(pdf);
    for (std::string word; words >> word;) EXPECT_NE(word, "0.1") << pdf;

    ui::forms().unload(shell::kPreviewForm);
    sheet->calc.click();
    ui::forms().get<calc::CALMENU>(shell::form::CALMENU).JOKEN.click();
    auto& reopened = ui::forms().get<CAL2_1>(shell::form::CAL2_1);
    EXPECT_EQ(text::trimBlanks(reopened.imNumber1(0).text()), "");
    EXPECT_EQ(reopened.Label2(0).caption(), "３ｍを超え２５ｍ以下");
    EXPECT_EQ(reopened.CalcInvalid, 0);
    EXPECT_EQ(reopened.CalcSumTanka, formPrice);
    EXPECT_EQ(reopened.calculation().result.answers[0], 1);
    // A length typed takes the place of the class: 30.0 m is class 2, 50
    // sheets a day; emptied, the box leaves condition 0 unanswered.
    reopened.setBox(0, "30");
    EXPECT_EQ(reopened.Label2(0).caption(), "２５ｍを超え５０ｍ以下");
    EXPECT_EQ(reopened.Label3.caption(), "施工数量=50");
    reopened.setBox(0, "");
    EXPECT_EQ(reopened.Label2(0).caption(), "");
    EXPECT_EQ(reopened.CalcInvalid, 1);
}

// Above 10,000 a unit the sheet with its rate row cuts its price to four
// significant digits when it recomputes; the sheet's figure stands.
TEST_F(Cal2FromJobSheet, AboveTenThousandTheReopenedSheetCutsToFourDigits) {
    store::TankaRecordA p;
    p.Code = 9001;
    p.Name = "大型機械";
    p.Price[1] = 175000;
    store::AppendTankaA(p);
    sample::writeResourceCodes(area.path().string(), 2, 3, std::vector<int32_t>(5, 9001));
    editor::MEI_b& w = sheetFromBreakdown("C22", 70022, {});
    const int32_t record = w.sheet().SheetRecord;
    CAL2_1& f = item3From(w, "12");
    ASSERT_EQ(f.CalcInvalid, 0);
    // 29,750 x 3 + 57,750 = 147,000 and 34 % of it, 196,980 for 10 sheets.
    EXPECT_EQ(f.CalcSumTanka, 19698);
    f.Command1.click();
    EXPECT_EQ(store::JobPriceBook(job::ShownJobFiles()).sheetLines(70022).size(), 5u);
    EXPECT_EQ(jobPrice(record).Price[1], 19690);
}

}  // namespace
