// The compute step without its window: box values into codes, the engine's
// failures, the two pricing rules and the prices a made unit price takes
// from the resource row it was priced with.
#include <gtest/gtest.h>

#include "calc/compute.h"
#include "calc/groups/groups.h"
#include "calc/item_files.h"
#include "calc/registry.h"
#include "calc/state.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/error.h"
#include "shell/state.h"
#include "store/tanka_store_a.h"
#include "support/data_area.h"
#include "tools/calc_files.h"

namespace compute_test {

class ComputeTest : public testsupport::DataArea {
protected:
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
        std::optional<int16_t> code;
    } cases[] = {
        {12.25, 122}, {12.75, 128}, {3276.7, 32767}, {3276.8, std::nullopt}, {-3276.8, -32768}, {0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(calc::CondCodeOf(c.value, 10), c.code) << c.value;
}

TEST_F(ComputeTest, ABoxThatDoesNotFitKeepsItsCodeAndShowsTheMessage) {
    calc::State& s = calc::state();
    s.CalcSel = {1, 1};  // group 1: one decimal
    s.CalcCondCount = 2;
    s.CalcCondOptCount = {2, -3, -3};
    s.CalcCond = {9, 9, 9};
    ui::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    const double boxes[] = {2, 3276.8, 12.25};
    EXPECT_FALSE(calc::ReadCondBoxes(boxes));
    EXPECT_EQ(s.CalcCond, (std::vector<int16_t>{2, 9, 122}));
    ASSERT_EQ(dlg.calls().size(), 1u);
    EXPECT_EQ(dlg.calls()[0].prompt, "不正な数値が入りました。");
    EXPECT_EQ(dlg.calls()[0].title, "入力しなおしてください。");
    EXPECT_EQ(dlg.calls()[0].icon, vb::vbExclamation);
    const double good[] = {1, 3276.7, 0};
    EXPECT_TRUE(calc::ReadCondBoxes(good));
    EXPECT_EQ(s.CalcCond, (std::vector<int16_t>{1, 32767, 0}));
}

TEST_F(ComputeTest, OtherGroupsScaleByTheDecimalsOfTheCondition) {
    calc::State& s = calc::state();
    s.CalcSel = {3, 1};
    s.CalcCondCount = 0;
    s.CalcCondOptCount = {-2};
    const double boxes[] = {1.25};
    EXPECT_TRUE(calc::ReadCondBoxes(boxes));
    EXPECT_EQ(s.CalcCond[0], 125);
}

TEST_F(ComputeTest, AnEngineThatFailsLeavesResultZeroAndTheCalculationInvalid) {
    calc::GroupDefinition g = *calc::findGroup(3);
    g.engine = [](const calc::CalcInput&) {
        calc::Table3 empty;
        empty.at(1, 1, 1);  // outside the loaded table
        return calc::CalcResult{};
    };
    calc::registerGroup(g);
    calc::state().CalcSel = {3, 1};
    int16_t flag = 0;
    calc::RunEngine(flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(calc::state().CalcResult, 0);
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
    calc::state().CalcSel = {1, 3};
    struct Case {
        int line;
        int32_t code;
        bool priced;
    } cases[] = {{1, 0, false}, {2, 501, true}, {3, 999, false}, {4, 0, false}};
    for (const Case& c : cases) {
        const calc::PricedRow row = calc::PriceResourceRow(c.line, 1.4);
        EXPECT_EQ(row.code, c.code) << c.line;
        EXPECT_EQ(row.priced(), c.priced) << c.line;
    }
    const calc::PricedRow row = calc::PriceResourceRow(2, 1.4);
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

}  // namespace
