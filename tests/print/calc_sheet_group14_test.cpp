// Group 14's calculation sheet lines from the engine's slots: the formula
// of each computed item as printed, item 6's T line on the next table row,
// the answers in metres and millimetres, and items 2 and 3 without formula.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/groups/group14_engine.h"
#include "calc/groups/group14_slots.h"
#include "calc/groups/groups.h"
#include "calc/calculation.h"
#include "calc/engine_fixture.h"
#include "calc/registry.h"
#include "platform/vb/reset_registry.h"
#include "job/printed_job.h"
#include "print/calc_sheets/frame.h"
#include "print/request.h"
#include "shell/print_request.h"
#include "shell/state.h"

namespace calc_sheet_group14_test {

// The answer of condition `cond` of item `item` in the test's calculation,
// as the sheet frame hands it to the group's definition while it prints.
std::optional<std::string> answerOf(const calc::Calculation& open, const calc::SheetDefinition& sheet, int16_t item,
                                    int cond) {
    calc::Calculation c = calctest::held(open);
    c.input.item = item;
    return sheet.answer(c, cond);
}


class CalcSheetGroup14Lines : public ::testing::Test {
protected:
    // The calculation the test builds.
    calc::Calculation calc_;
    void SetUp() override {
        vb::resetSharedState();
        calc::registerGroups();
    }
    void TearDown() override {
        calc::clearGroups();
        vb::resetSharedState();
    }
    std::vector<std::pair<int, std::string>> lines(int16_t item) {
        std::vector<std::pair<int, std::string>> out;
        calc::Calculation c = calctest::held(calc_);
        c.input.item = item;
        for (const calc::FormulaLine& l : calc::findGroup(14)->sheet.formulaLines(c))
            if (const auto t = print::FormulaLineText(l, c)) out.emplace_back(l.line, *t);
        return out;
    }
    void answer(int16_t item, std::vector<int16_t> codes) {
        calc::Calculation& s = calc_;
        calctest::onItem(s, 14, item);
        s.input.lastCondition = static_cast<int16_t>(codes.size()) - 1;
        codes.resize(5, 0);
        s.input.answers = codes;
    }
};

TEST_F(CalcSheetGroup14Lines, FormulaLinesByItem) {
    shell::state().PrintLinesPerRow = 2;
    calc::Calculation& s = calc_;

    // Item 1 with S8 50 and S9 10: 55, and the factor 1 + 10 / 100 = 1.1
    // as the engine keeps it.
    answer(1, {1, 1, 1, 1, 1});
    s.result.work.S(8) = 50;
    s.result.work.S(9) = 10;
    calc::group14::CorrectionMultiplier(s.result.work) = 1.1f;
    s.result.value = 55;
    EXPECT_EQ(lines(1), (std::vector<std::pair<int, std::string>>{{1, "布設量 = 50 x 1.1  = 55"}}));

    // Item 6 setting and pulling, run by the engine.
    struct Case {
        std::vector<int16_t> codes;
        std::string line1;
    } cases[] = {
        {{1, 1, 250, 150}, "掘削たて込み時間 =2.5x4/60+2.5x1.5x0.14=0.692"},
        {{2, 1, 300, 0}, "引抜き時間 =3x5.2/60=0.26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line1);
        answer(6, c.codes);
        const calc::CalcResult run = calc::CalcGroup14(calctest::nextInput(calc_));
        calctest::takeResult(calc_, run);
        ASSERT_EQ(run.invalid, 0);
        EXPECT_EQ(lines(6), (std::vector<std::pair<int, std::string>>{{1, c.line1}, {3, "T = 6.3"}}));
    }
    shell::state().PrintLinesPerRow = 3;
    EXPECT_EQ(lines(6).back(), (std::pair<int, std::string>{4, "T = 6.3"}));

    // Items 4 and 5 print the daily quantity; 2 and 3 no formula.
    s.result.value = 12.3;
    EXPECT_EQ(lines(4), (std::vector<std::pair<int, std::string>>{{1, "１日当り標準吊込据付量 =12.3"}}));
    EXPECT_TRUE(lines(2).empty());
    EXPECT_TRUE(lines(3).empty());
}

// In a print that asks for the change form the T line stands a row of three
// lines down whatever the setting; outside it, a row of the setting's lines.
TEST_F(CalcSheetGroup14Lines, TheTLineFollowsTheRowsOfThePrint) {
    shell::state().PrintLinesPerRow = 2;
    answer(6, {2, 1, 300, 0});
    calctest::takeResult(calc_, calc::CalcGroup14(calctest::nextInput(calc_)));
    shell::PrintRequest change;
    change.ChangePrintMode = 1;
    change.Job = std::make_shared<const job::PrintedJob>();
    {
        const print::ActiveRequest active(change);
        EXPECT_EQ(lines(6).back(), (std::pair<int, std::string>{4, "T = 6.3"}));
    }
    EXPECT_EQ(lines(6).back().first, 3);
}

TEST_F(CalcSheetGroup14Lines, AnswersInMetresAndMillimetres) {
    calc::Calculation& s = calc_;
    s.input.texts.optionCounts = {2, 2, -2, -2, 0, -2};
    s.input.texts.options = {{"建込み", "引抜き"}, {"普通土", "硬土"}, {}, {}, {}, {}};
    const calc::SheetDefinition& sheet = calc::findGroup(14)->sheet;
    answer(6, {1, 2, 350, 120});
    EXPECT_EQ(answerOf(calc_, sheet, 6, 2), "3.5m");
    EXPECT_EQ(answerOf(calc_, sheet, 6, 1), "硬土");
    answer(4, {1, 1, 1, 1, 1});
    s.input.answers.resize(6, 0);
    s.input.answers[5] = 1250;
    EXPECT_EQ(answerOf(calc_, sheet, 4, 5), "12.5mm");
    s.input.answers[5] = 1200;
    EXPECT_EQ(answerOf(calc_, sheet, 4, 5), "12mm");
    answer(1, {1, 2, 150});
    EXPECT_EQ(answerOf(calc_, sheet, 1, 2), std::nullopt);  // item 1 prints no numeric answer
    EXPECT_EQ(answerOf(calc_, sheet, 1, 1), "硬土");
}

}  // namespace
