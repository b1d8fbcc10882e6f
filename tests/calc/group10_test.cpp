// Group 10 (manual concrete placing): the engine's six table values and
// flags, the rows' lines and quantities, the prices with the 諸雑費 row and
// their reduction to one m3, the name, condition 5's list cut by condition
// 4, OK's check and what it stores, on a basic sheet as on a job sheet.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calc/groups/group10_engine.h"
#include "calc/groups/group10_rows.h"
#include "calc/groups/group10_slots.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "calc/store_result.h"
#include "shell/state.h"
#include "store/mei_store_a.h"
#include "store/tanka_store_a.h"
#include "support/data_area.h"

#include "engine_fixture.h"

namespace group10_test {

using namespace calc;
using namespace calc::group10;

// Drives CalcGroup10 and the row, price, name and OK functions on hand-made inputs, so that the
// expected figures can be worked out on paper. The fixture loads small tables with a column per
// class; the first table holds 1.0 all down column 1 and distinct values in column 2, so a read
// from the wrong cell shows. RowQuantities takes its figures from the work slots, so run must come
// before it; the price, name and OK tests pass plain values instead. The store test has its own
// fixture and follows a made sheet into the records and back.
class Group10Test : public calctest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        calc::Calculation& s = calc_;
        s.input.tabA1.resize(1, 5, 2);
        const float column2[] = {1.6f, 3.2f, 4.8f, 0.5f, 3.0f};
        for (int b = 1; b <= 5; ++b) {
            s.input.tabA1.at(1, b, 1) = 1.0f;
            s.input.tabA1.at(1, b, 2) = column2[b - 1];
        }
        s.input.tabA2.resize(1, 1, 2);
        s.input.tabA2.at(1, 1, 2) = 0.015f;
    }
    int16_t run(int item, std::vector<int16_t> codes) {
        calctest::choose(calc_, 10, item, std::move(codes));
        return calctest::run(calc_, CalcGroup10);
    }
    WorkSlots& w() { return calc_.result.work; }
    // The order matches the expected lists. The table's row 4 (0.5) lands in row 7's slot and its
    // row 5 (3.0) in the sundries rate, while the allowance comes from the second table.
    std::vector<WorkValue> slots() {
        return {Row1PerTen(w()), Row2PerTen(w()), Row3PerTen(w()), Row7PerTen(w()), SundriesRate(w()), Allowance(w())};
    }
};

TEST_F(Group10Test, TheEngineLeavesTheClassesTableValuesOrFlags) {
    ASSERT_EQ(run(1, {2, 1, 1, 1, 1, 1}), 0);
    const std::vector<WorkValue> read = {WorkValue(1.6f), WorkValue(3.2f), WorkValue(4.8f),
                                         WorkValue(0.5f), WorkValue(3.0f), WorkValue(0.015f)};
    EXPECT_EQ(slots(), read);
    calc_.result.value = 7.5;
    const std::vector<WorkValue> zero(6, WorkValue(int16_t{0}));
    struct Case {
        const char* what;
        int item;
        std::vector<int16_t> codes;
        int16_t flag;
        std::vector<WorkValue> after;
    } cases[] = {
        // An unanswered condition touches nothing.
        {"condition 4 unanswered", 1, {2, 1, 1, 1, 0, 1}, 1, read},
        {"a class past the tables", 1, {3, 1, 1, 1, 1, 1}, 1, zero},
        // A stored class below 1 names no column: not a storable 0.
        {"a class below 1", 1, {-1, 1, 1, 1, 1, 1}, 1, zero},
        {"another item", 2, {2, 1, 1, 1, 1, 1}, 0, zero},
    };
    // The cases share one calculation and build on each other: the unanswered one must come first,
    // while the slots still hold the values read above.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(c.item, c.codes), c.flag);
        EXPECT_EQ(slots(), c.after);
        EXPECT_EQ(calc_.result.value, 7.5);  // never written
    }
}

TEST_F(Group10Test, RowsReadTheirLinesAndQuantitiesFromTheAnswers) {
    const double answers[] = {2, 1, 1, 2, 3, 2};
    // A line of 0 means the row has none, as for rows 5 and 7 here, where conditions 1 and 2 are
    // both 1.
    EXPECT_EQ(RowLines(answers), (std::vector<int32_t>{1, 2, 3, 70, 0, 6, 0, -2}));
    // Small haulage and the small vehicle add rows 7 and 5; a part outside 1..6 has no line.
    const double other[] = {1, 2, 2, 1, 7, 1};
    EXPECT_EQ(RowLines(other), (std::vector<int32_t>{1, 2, 3, 0, 4, 5, 3, -2}));
    ASSERT_EQ(run(1, {2, 1, 2, 1, 1, 1}), 0);
    std::vector<double> q = RowQuantities(w(), calc_.input.answers);
    // Rows 4 and 5 are 10 m3 with the allowance, 10 x (1 + 0.015) = 10.15. The slots hold singles,
    // and 1.6f widens to slightly more than 1.6, so the rounding has to come before the exact
    // comparison.
    RoundRows(q);
    EXPECT_EQ(q, (std::vector<double>{1.6, 3.2, 4.8, 10.15, 10.15, 10, 0, 3}));
    // Halves go up at the third decimal in a single step: rounding 0.0004995 to four places first
    // would give 0.0005 and then 0.001.
    EXPECT_EQ(RoundRowQty(0.0004995), 0.0);
    EXPECT_EQ(RoundRowQty(0.0005), 0.001);
}

TEST_F(Group10Test, PricesAreForTenCubicMetresCutToOne) {
    // 3 % of a base of 45,678 is 1,370; row 6 is not in the base.
    std::vector<std::optional<RowPrices>> p(8);
    p[0] = RowPrices{45678, 0, 0};
    p[5] = RowPrices{1000, 0, 0};
    // The last quantity is the percentage, not an amount: 45,678 x 3 % = 1,370.34, cut to 1,370.
    // With row 6 in the base it would be 46,678 x 3 %, so 1,400.
    const double q[] = {1, 0, 0, 0, 0, 1, 0, 3};
    EXPECT_EQ(PriceRows(q, p)[0], 45678 + 1000 + 1370);
    // The fraction is dropped, not rounded: 123,456 / 10 = 12,345.6 gives 12,345.
    const std::pair<Totals, Totals> cases[] = {{{123456, 0, 98765}, {12345, 0, 9876}}, {{120, 0, 0}, {12, 0, 0}}};
    for (const auto& [sum, perM3] : cases) EXPECT_EQ(PerUnit(sum), perM3);
}

TEST_F(Group10Test, NameAndTheListOfConditionFiveCutByConditionFour) {
    std::vector<std::vector<std::string>> opts(6);
    opts[0] = {"(無筋)", "(鉄筋)"};
    opts[3] = {"一般", "水中"};
    for (int k = 0; k < 38; ++k) opts[5].push_back("規格" + std::to_string(k));
    const double boxes[] = {2, 2, 2, 1, 2, 3};
    // Condition 5's box counts within the part condition 4 chose, so the part's start is added: 17
    // + 3 - 1 = index 19, which is 規格19.
    const NameSpec n = NameOf(boxes, opts, Cond5Part(2)->first);
    EXPECT_EQ(n.name, "ｺﾝｸﾘｰﾄ【人力打設】(鉄筋) 小運搬");
    EXPECT_EQ(n.spec, "一般 規格19小型");
    // The parts follow one another without gaps, and their counts 17 + 6 + 8 + 4 + 1 + 2 add up to
    // the 38 options of the list above.
    const std::pair<int, std::optional<ListPart>> parts[] = {
        {1, ListPart{0, 17}}, {2, ListPart{17, 6}}, {3, ListPart{23, 8}}, {4, ListPart{31, 4}},
        {5, ListPart{35, 1}}, {6, ListPart{36, 2}}, {0, std::nullopt},    {7, std::nullopt}};
    for (const auto& [c4, part] : parts) {
        SCOPED_TRACE(c4);
        // A mismatch ends the test here, which keeps the dereferences below off an empty optional.
        ASSERT_EQ(Cond5Part(c4).has_value(), part.has_value());
        if (part) {
            EXPECT_EQ(Cond5Part(c4)->first, part->first);
            EXPECT_EQ(Cond5Part(c4)->count, part->count);
        }
    }
}

TEST_F(Group10Test, OkRefusesUnansweredConditionsAndAMissingMember) {
    const std::vector<bool> shown(6, true);
    struct Case {
        const char* what;
        std::vector<int16_t> cond;
        bool row4Priced;
        OkCheck check;
    } cases[] = {
        {"answered", {2, 1, 1, 1, 1, 1}, true, OkCheck::Storable},
        // Class 5 bounds condition 1 at 0: unanswered.
        {"class 5", {5, 1, 1, 1, 1, 1}, true, OkCheck::Unanswered},
        {"class 1 with condition 1 at 6", {1, 6, 1, 1, 1, 1}, true, OkCheck::Storable},
        {"class 2 with condition 1 at 4", {2, 4, 1, 1, 1, 1}, true, OkCheck::Unanswered},
        {"no member in row 4", {2, 1, 1, 1, 1, 1}, false, OkCheck::NoMember},
        {"unanswered before condition 4", {2, 1, 0, 1, 1, 1}, false, OkCheck::Unanswered},
    };
    // Condition 1's upper bound depends on the class, so an answer of 1 passes in class 2 and
    // counts as unanswered in class 5. The last case has both an open condition and no member: the
    // open condition is reported.
    for (const Case& c : cases) EXPECT_EQ(CheckForOk(c.cond, 5, shown, c.row4Priced).check, c.check) << c.what;
    // A hidden line is not asked for.
    std::vector<bool> hidden = shown;
    hidden[1] = false;
    EXPECT_EQ(CheckForOk(std::vector<int16_t>{5, 1, 1, 1, 1, 1}, 5, hidden, true).check, OkCheck::Storable);
}

TEST_F(Group10Test, OkWritesEveryPricedRowAndTheSundriesRow) {
    const int32_t codes[] = {104, 102, 101, 0, 0, 302, 0, 0};
    const double qty[] = {1.6, 0, 4.8, 10.15, 0, 10, 0, 3};
    // A code of 0 drops its row even when it has a quantity, as row 4 does with 10.15. Four coded
    // rows and the sundries line make five.
    const auto lines = MadeLines(codes, qty);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1].quantity, 0);  // a priced row is written with quantity 0
    EXPECT_EQ(lines[1].flags[1], "1");
    EXPECT_EQ(lines[3].component, 302);
    // Row 6 carries no mark here, in step with the pricing, where it stays out of the sundries
    // base.
    EXPECT_EQ(lines[3].flags[1], "");
    EXPECT_EQ(lines[4].component, kSundriesLine);
    EXPECT_EQ(lines[4].quantity, 3);
}

class Group10StoreTest : public testsupport::DataArea {
protected:
    // The calculation the test builds and runs.
    calc::Calculation calc_;
    void SetUp() override {
        DataArea::SetUp();
        calc::registerGroups();
    }
    void TearDown() override {
        calc::clearGroups();
        DataArea::TearDown();
    }
};

// A basic sheet whose header held a multiplier, a two-decimals flag and a
// 諸雑費 option: the calculated lines are for 10 m3 at multiplier 1.
TEST_F(Group10StoreTest, ABasicSheetGetsTheSameFieldsAsAJobSheet) {
    shell::state().CurrentDistrict = 1;
    store::TankaRecordA h;
    h.Code = 8001;
    h.MeisaiMark = "+";
    // These differ from the values expected after storing, so a field left as it was would show.
    h.Multiplier = 2.5f;
    h.TwoDecimals = "1";
    h.ZappiMode = "2";
    const int32_t r = store::AppendTankaA(h);
    calc::Calculation& s = calc_;
    calctest::onItem(s, 10, 1);
    s.input.answers = {2, 1, 1, 1, 1, 1};
    s.input.lastCondition = 5;
    const int32_t codes[] = {104, 102, 101, 201, 0, 302, 0, 0};
    const double qty[] = {1.6, 3.2, 4.8, 10.15, 0, 10, 0, 3};
    const auto made = MadeSheetOfCalc(calctest::held(calc_), "ｺﾝｸﾘｰﾄ【人力打設】", "", "ｍ3", codes, qty);
    ASSERT_TRUE(made);
    calc::StoreMadeSheet(*calc::BasicSheetRecords(r), *made);
    const store::TankaRecordA back = store::GetTankaA(r);
    EXPECT_EQ(back.Multiplier, 1.0f);
    EXPECT_EQ(back.TwoDecimals, " ");  // blank
    EXPECT_EQ(back.ZappiMode, " ");
    EXPECT_EQ(back.SheetQty, 10);
    EXPECT_EQ(back.UnitBase, 1.0);
    const auto lines = store::SheetLinesOfA(8001).lines;
    // Five non-zero codes plus the sundries line.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(store::GetMeiLineA(lines.back()).ComponentCode, kSundriesLine);
    EXPECT_EQ(store::GetMeiLineA(lines.back()).Quantity, 3);
}

}  // namespace
