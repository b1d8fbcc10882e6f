// The compute step without its window: box values into codes, the engine's
// failures and why they refuse the calculation, the two pricing rules, the
// rows of a result and the prices a made unit price takes from the resource
// row it was priced with.
#include <gtest/gtest.h>

#include "calc/compute.h"
#include "calc/groups/groups.h"
#include "calc/item_files.h"
#include "calc/registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/error.h"
#include "shell/state.h"
#include "store/tanka_store_a.h"
#include "support/data_area.h"
#include "tools/calc_files.h"

namespace compute_test {

class ComputeTest : public testsupport::DataArea {
protected:
    // The calculation the test builds and runs.
    calc::Calculation calc_;
    void SetUp() override {
        DataArea::SetUp();
        calc::registerGroups();
        shell::state().CurrentDistrict = 2;
    }
    void TearDown() override {
        calc::clearGroups();
        DataArea::TearDown();
    }
};

TEST_F(ComputeTest, NumericBoxesScaleToCodesRoundedHalfToEven) {
    struct Case {
        double value;
        int scale;
        std::optional<int16_t> code;
    } cases[] = {
        {12.25, 10, 122}, {12.75, 10, 128}, {3276.7, 10, 32767}, {3276.8, 10, std::nullopt}, {-3276.8, 10, -32768},
        {0, 10, 0},
        // Exact halves of the code as typed: 101.5 goes to the even 102 and
        // 122.5 to 122, where the binary products 101.49999999999999 and
        // 122.50000000000001 go the other way.
        {1.015, 100, 102}, {1.225, 100, 122},
    };
    for (const Case& c : cases) EXPECT_EQ(calc::CondCodeOf(c.value, c.scale), c.code) << c.value << " x " << c.scale;
}

TEST_F(ComputeTest, ABoxThatDoesNotFitKeepsItsCodeAndNamesItsCondition) {
    calc::CalcInput in;
    in.group = 1;  // one decimal
    in.item = 1;
    in.lastCondition = 3;
    in.texts.optionCounts = {2, -3, -3, -3};
    in.texts.names = {"機種", "延長 ", "幅", "深さ"};
    in.answers = {9, 9, 9, 9};
    ui::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    const double boxes[] = {2, 3276.8, 12.25, 4000};
    const std::optional<calc::Refusal> why = calc::ReadCondBoxes(in, boxes);
    ASSERT_TRUE(why);
    // The first box that does not fit is the one named; the others are read.
    EXPECT_EQ(why->condition, 1);
    EXPECT_FALSE(why->namesRow());
    EXPECT_EQ(why->reason, "の値が範囲を超えています");
    EXPECT_EQ(in.answers, (std::vector<int16_t>{2, 9, 122, 9}));
    ASSERT_EQ(dlg.calls().size(), 1u);
    EXPECT_EQ(dlg.calls()[0].prompt, "不正な数値が入りました。\n「延長」の値が範囲を超えています");
    EXPECT_EQ(dlg.calls()[0].title, "入力しなおしてください。");
    EXPECT_EQ(dlg.calls()[0].icon, vb::vbExclamation);
    const double good[] = {1, 3276.7, 0, 1};
    EXPECT_FALSE(calc::ReadCondBoxes(in, good));
    EXPECT_EQ(in.answers, (std::vector<int16_t>{1, 32767, 0, 10}));
}

TEST_F(ComputeTest, OtherGroupsScaleByTheDecimalsOfTheCondition) {
    calc::CalcInput in;
    in.group = 3;
    in.item = 1;
    in.texts.optionCounts = {-2};
    const double boxes[] = {1.25};
    EXPECT_FALSE(calc::ReadCondBoxes(in, boxes));
    EXPECT_EQ(in.answers, std::vector<int16_t>{125});
}

TEST_F(ComputeTest, AnEngineThatFailsLeavesResultZeroAndTheCalculationInvalid) {
    calc::GroupDefinition g = *calc::findGroup(3);
    g.engine = [](const calc::CalcInput&) {
        calc::Table3 empty;
        empty.at(1, 1, 1);  // outside the loaded table
        return calc::CalcResult{};
    };
    calc::registerGroup(g);
    calc::CalcInput in;
    in.group = 3;
    in.item = 1;
    in.previousValue = 12.5;
    const std::optional<calc::CalcResult> r = calc::Compute(in);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->valid());
    EXPECT_EQ(r->value, 0);
    EXPECT_FALSE(r->refusal.reason.empty());
    // Nothing was written where another window could see it.
    EXPECT_EQ(calc_.result.value, 0);
    EXPECT_EQ(calc_.input.group, 0);
}

// An engine that refuses without saying why: the refusal names the first
// unanswered condition, or the answers as a whole when every one is answered.
TEST_F(ComputeTest, ARefusalWithoutAReasonNamesTheFirstUnansweredCondition) {
    calc::GroupDefinition g = *calc::findGroup(3);
    g.engine = [](const calc::CalcInput& in) {
        calc::CalcResult r = calc::ResultBegunOn(in);
        r.invalid = 1;
        return r;
    };
    calc::registerGroup(g);
    struct Case {
        std::vector<int16_t> answers;
        int condition;
    } cases[] = {{{1, 0, 3}, 1}, {{0, 0, 3}, 0}, {{1, 2, 3}, calc::Refusal::kNone}};
    for (const Case& c : cases) {
        calc::CalcInput in;
        in.group = 3;
        in.item = 1;
        in.lastCondition = 2;
        in.answers = c.answers;
        const std::optional<calc::CalcResult> r = calc::Compute(in);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->refusal.condition, c.condition) << c.answers[0] << c.answers[1];
        EXPECT_FALSE(r->refusal.reason.empty());
        if (c.condition == 1) {
            EXPECT_EQ(r->refusal.reason, "が入力されていません");
        }
    }
}

// An engine that refuses every answer given: the refusal names the first
// answer that, changed alone, lets it compute (an option condition at another
// option, a numeric one at another value), also where the engine fails
// outright; two answers wrong at once leave none that alone would do.
TEST_F(ComputeTest, ARefusalOfEveryAnswerGivenNamesTheAnswerThatAloneLetsItCompute) {
    calc::GroupDefinition g = *calc::findGroup(3);
    // Computes with condition 1 at its second option and condition 2 (one
    // decimal) from 25.0 to 40.0; a condition 0 of 3 fails the engine.
    g.engine = [](const calc::CalcInput& in) {
        if (in.answer(0) == 3) vb::raise(vb::err::DivisionByZero);
        calc::CalcResult r = calc::ResultBegunOn(in);
        r.value = 1;
        if (in.answer(1) != 2 || in.answer(2) < 250 || in.answer(2) > 400) r.invalid = 1;
        return r;
    };
    calc::registerGroup(g);
    struct Case {
        const char* what;
        std::vector<int16_t> answers;
        int condition;
    } cases[] = {
        {"the option", {1, 1, 300}, 1},
        {"the number", {1, 2, 100}, 2},
        {"the number too large", {1, 2, 990}, 2},
        {"both at once", {1, 1, 100}, calc::Refusal::kNone},
        {"a failing engine", {3, 2, 300}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calc::CalcInput in;
        in.group = 3;
        in.item = 1;
        in.lastCondition = 2;
        in.texts.optionCounts = {2, 1, -1};
        in.answers = c.answers;
        const std::optional<calc::CalcResult> r = calc::Compute(in);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->valid());
        EXPECT_EQ(r->refusal.condition, c.condition);
        EXPECT_EQ(r->refusal.reason, c.condition == calc::Refusal::kNone ? "この条件では計算できません"
                                                                          : "の答えでは計算できません");
    }
}

TEST_F(ComputeTest, TheCoefficientRuleRoundsTheQuantityByItsSize) {
    struct Case {
        double result, quantity;
    } cases[] = {{72, 1.4}, {250, 0.4}, {300, 0.33}, {100, 1.0}, {125, 0.8}, {40, 2.5}, {30, 3.3}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(calc::CoefficientQuantity(c.result), c.quantity) << c.result;
    // The price per unit of work: 1.4 × 23,456 = 32,838.4 → 32,838 / 100 → 328.
    EXPECT_EQ(calc::CoefficientRulePrice(72, 23456), 328);
}

TEST_F(ComputeTest, TheScaledRuleDividesTheRaisedAmountBackToOneUnit) {
    struct Case {
        double amount;
        bool step;
        double price;
    } cases[] = {{12345, true, 123}, {12345, false, 123}, {12399, true, 124}, {12399, false, 123}, {123456, true, 1235}};
    for (const Case& c : cases)
        EXPECT_EQ(calc::ScaledRulePrice(c.amount, 100, c.step, 0.00001), c.price) << c.amount << " " << c.step;
    EXPECT_EQ(calc::ScaledRulePrice(999, 10, false, 0.001), 99);
}

TEST_F(ComputeTest, ARowIsPricedByTheCodeChosenForItsLine) {
    store::TankaRecordA machine;
    machine.Code = 501;
    machine.Price[2] = 23456;
    machine.NijiPrice[2] = 1000;
    machine.BudgetPrice = 20000;
    store::AppendTankaA(machine);
    sample::writeResourceCodes(area.path().string(), 1, 3, {0, 501, 999});
    calc::CalcInput in;
    in.group = 1;
    in.item = 3;
    in.district = 2;
    struct Case {
        int line;
        int32_t code;
        bool priced;
    } cases[] = {{1, 0, false}, {2, 501, true}, {3, 999, false}, {4, 0, false}};
    for (const Case& c : cases) {
        const calc::PricedRow row = calc::PriceResourceRow(in, c.line, 1.4);
        EXPECT_EQ(row.code, c.code) << c.line;
        EXPECT_EQ(row.priced(), c.priced) << c.line;
    }
    const calc::PricedRow row = calc::PriceResourceRow(in, 2, 1.4);
    EXPECT_EQ(row.districtPrice(), 23456);
    // The made price's secondary and budget prices come from the priced row,
    // whatever was looked up since: the same at every store.
    for (int i = 0; i < 2; ++i) {
        store::LookupTankaA(1);
        const calc::MadePrices m = calc::MadePricesOf(328, 72, row);
        EXPECT_EQ(m.price, 328);
        EXPECT_EQ(m.secondary, 13);   // Int(1000 / 72 + 0.001)
        EXPECT_EQ(m.budget, 280);     // Int(1.4 × 200)
    }
}

// The rows of a result from the rows priced, on values alone: each row's
// price and amount at the district it was priced in, whatever district the
// program shows since; the first row whose line has no unit price is the
// one a refusal names.
TEST(ResultRows, RowsCarryTheirDistrictsPriceAndTheUnpricedRowIsNamed) {
    store::TankaRecordA part;
    part.Code = 501;
    part.Price[2] = 1200;
    part.Price[5] = 9999;
    std::vector<calc::PricedRow> rows{
        {.line = 1, .code = 501, .price = part, .quantity = 2.5, .district = 2},
        {.line = -2, .code = 0, .price = std::nullopt, .quantity = 3, .district = 2},  // a percentage row
        {.line = 3, .code = 777, .price = std::nullopt, .quantity = 1, .district = 2},  // a code the master lacks
        {.line = 4, .code = 0, .price = std::nullopt, .quantity = 0, .district = 2},    // a line without a code
    };
    shell::state().CurrentDistrict = 5;
    const std::vector<calc::ResultRow> out = calc::ResultRowsOf(rows);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], (calc::ResultRow{.line = 1, .code = 501, .quantity = 2.5, .priced = true, .price = 1200,
                                       .amount = 3000}));
    EXPECT_EQ(out[1], (calc::ResultRow{.line = -2, .code = 0, .quantity = 3}));
    EXPECT_FALSE(out[2].priced);
    EXPECT_EQ(calc::FirstUnpricedRow(rows), 3);
    EXPECT_EQ(calc::UnpricedRowReason(3), "行 3 の部材に単価がありません");
    rows.erase(rows.begin() + 2, rows.begin() + 4);
    EXPECT_FALSE(calc::FirstUnpricedRow(rows));
}

}  // namespace
