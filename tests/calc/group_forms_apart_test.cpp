// The calculation forms of groups 1, 2 and 3 and their pickers keep to the
// form's own calculation: a stored calculation of another item rerun between
// two answers (as opening a calculation from a sheet reruns it) changes
// nothing the open form composes, reads again on activation, computes or
// would store, and the pickers opened afterwards still serve the form's
// item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/forms/cal1_1.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/calp1_1.h"
#include "calc/forms/cals1_1.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "calc/rerun.h"
#include "calc/form_request.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/tanka_store_a.h"
#include "support/data_area.h"
#include "tools/calc_files.h"

namespace group_forms_apart_test {

// What a form shows and holds after its last answer.
struct Shown {
    std::string header, resultLine, price;
    int16_t invalid = 1;
    double value = 0;
    std::vector<int16_t> answers;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
    *os << "{" << s.header << " | " << s.resultLine << " | " << s.price << " | invalid " << s.invalid << " | "
        << s.value << "}";
}

class GroupFormsApart : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        ui::forms().reset();
        calc::registerForms();
        const std::string folder = area.path().string();
        sample::writeMenuList(folder, {{"土工", std::vector<std::string>(15, "項目")}});
        sample::writeGroup1Items(folder);
        sample::writeGroup2Items(folder);
        sample::writeGroup3Items(folder);
        sample::writeResourceCodes(folder, 3, 1, std::vector<int32_t>(6, 301));
        shell::state().CurrentDistrict = 1;
        for (int32_t code : {101, 301, 302, 303}) {
            store::TankaRecordA p;
            p.Code = code;
            p.Name = "部材" + std::to_string(code);
            p.Unit = "日";
            p.Price[1] = 17500;
            store::AppendTankaA(p);
        }
    }
    void TearDown() override {
        ui::forms().reset();
        calc::clearGroups();
        DataArea::TearDown();
    }
    // The form of `group` opened on `item` as the menu opens a new calculation.
    static calc::CalcForm& open(const char* form, int group, int item) {
        return calctest::openItem<calc::CalcForm>(form, group, item);
    }
    static Shown shown(calc::CalcForm& f) {
        const calc::CalcResult& r = f.calculation().result;
        return {f.ss[0].getText(3, 1), f.Label3.caption(), f.ss[0].getText(5, 1), f.CalcInvalid, r.value, r.answers};
    }
    static void rerun(const calc::StoredCalculation& other) { ASSERT_TRUE(calc::RunItemCalculation(other)); }
};

TEST_F(GroupFormsApart, AnotherCalculationMadeBetweenTwoAnswersChangesNothingTheFormShowsOrHolds) {
    struct Case {
        const char* form;
        int group, item;
        std::vector<const char*> answers;
        // Another item with other option texts, rerun before the last answer.
        calc::StoredCalculation other;
    } cases[] = {
        {shell::form::CAL1_1, 1, 3, {"1", "1", "2", "1", "1"}, {2, 3, {1, 1, 1}}},
        {shell::form::CAL2_1, 2, 3, {"12", "1", "1"}, {1, 3, {1, 1, 2, 1, 1}}},
        {shell::form::CAL3_1, 3, 1, {"2.5", "3", "1", "2"}, {2, 3, {1, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        calc::CalcForm& alone = open(c.form, c.group, c.item);
        for (std::size_t i = 0; i < c.answers.size(); ++i) alone.setBox(static_cast<int>(i), c.answers[i]);
        const Shown expected = shown(alone);
        ASSERT_EQ(expected.invalid, 0) << "the case computes a price: " << testing::PrintToString(expected);
        ASSERT_FALSE(expected.header.empty());
        alone.Unload();

        calc::CalcForm& f = open(c.form, c.group, c.item);
        for (std::size_t i = 0; i + 1 < c.answers.size(); ++i) f.setBox(static_cast<int>(i), c.answers[i]);
        rerun(c.other);
        // To the resource picker and back: the form reads its tables again.
        f.KIKAIM.click();
        ui::forms().unload(shell::form::CALS1_1);
        f.setBox(static_cast<int>(c.answers.size() - 1), c.answers.back());
        EXPECT_EQ(shown(f), expected);
        EXPECT_EQ(f.calculation().input.group, c.group);
        EXPECT_EQ(f.calculation().input.item, c.item);
        f.Unload();
    }
}

TEST_F(GroupFormsApart, ThePickersServeTheFormsItemWhateverWasOpenedMeanwhile) {
    calc::CalcForm& f = open(shell::form::CAL1_1, 1, 3);
    rerun({2, 3, {1, 1, 1}});

    f.KIKAIM.click();
    auto& picker = ui::forms().get<calc::CALS1_1>(shell::form::CALS1_1);
    EXPECT_EQ(picker.lineNames(),
              (std::vector<std::string>{"バックホウ運転 0.45m3", "バックホウ運転 0.8m3", "ドラグライン運転"}));
    EXPECT_EQ(picker.lineCodes(), (std::vector<int32_t>{301, 301, 301}));
    picker.Unload();

    f.PARAM.click();
    auto& editor = ui::forms().get<calc::CALP1_1>(shell::form::CALP1_1);
    EXPECT_EQ(editor.Caption(), "ドラグライン掘削積込");
    // Item 3's table 2: one row of four cycle times.
    EXPECT_EQ(editor.ss[1].maxCols(), 4);
    EXPECT_EQ(editor.ss[1].getText(2, 1), "30.00");
}

// The form hands its answers and figures back to the menu when it closes,
// and nothing else while it is open: the same item chosen again opens on
// the answers typed.
TEST_F(GroupFormsApart, TheSameItemChosenAgainOpensOnTheAnswersTypedBeforeTheFormClosed) {
    // The menu opened on item 3 of group 1, which it opens.
    auto& menu = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
    menu.takeCalcRequest(calctest::requestOn(1, 3));
    ui::forms().open(shell::form::CALMENU);
    menu.JOKEN.click();
    auto& f = ui::forms().get<calc::CAL1_1>(shell::form::CAL1_1);
    ASSERT_TRUE(f.isLoaded());
    for (int i = 0; const char* a : {"1", "2", "3", "2", "1"}) f.setBox(i++, a);
    ASSERT_EQ(f.CalcInvalid, 0);
    const Shown typed = shown(f);
    f.cancel.click();  // 閉じる: back to the menu
    ui::forms().get<calc::CALMENU>(shell::form::CALMENU).JOKEN.click();
    auto& again = ui::forms().get<calc::CAL1_1>(shell::form::CAL1_1);
    ASSERT_TRUE(again.isLoaded());
    for (int i = 0; const char* a : {"1", "2", "3", "2", "1"}) EXPECT_EQ(again.imNumber1(i++).text(), a);
    EXPECT_EQ(shown(again), typed);
}

}  // namespace group_forms_apart_test
