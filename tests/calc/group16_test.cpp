// Group 16 (monorail erection and transport, cable-crane transport,
// collecting): the engine on fixed answers, the rows' lines and quantities,
// the prices with the 諸雑費 rows, the name, labels and unit, OK's check
// and what it stores.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calc/groups/group16_engine.h"
#include "calc/groups/group16_rows.h"
#include "calc/groups/group16_slots.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "calc/store_result.h"
#include "shell/state.h"
#include "store/mei_store_a.h"
#include "store/tanka_store_a.h"
#include "support/data_area.h"

#include "engine_fixture.h"

namespace group16_test {

using namespace calc;
using namespace calc::group16;

// Runs the group 16 calculation on fixed answers against small hand-filled tables and compares its
// figures, rows, prices, names and stored sheet with worked values. The engine tests go through
// run(), which chooses an item, runs it and leaves the figures in calc_.result, where V() and S()
// read the work slots. Table and result belong to the fixture and carry over between runs within a
// test, so a test may change cells from one run to the next. The price, name and OK tests mostly
// pass literal arrays straight to the row functions. A second fixture adds a data area and the
// registered groups for storing.
class Group16Test : public calctest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Table3& t = calc_.input.tabA1;
        // The last two sizes leave room for item 3, which looks up by distance class 1..16 and
        // kind 1..12.
        t.resize(5, 16, 12);
        // Item 2: q and t1 of classes 1..3.
        const float q[] = {0.3f, 0.4f, 0.6f}, t1[] = {4.0f, 5.0f, 6.0f};
        for (int c = 1; c <= 3; ++c) {
            // The table's subscripts count from 1 and the C arrays from 0, hence c - 1.
            t.at(1, 1, c) = q[c - 1];
            t.at(1, 2, c) = t1[c - 1];
        }
    }
    // Use it only with answers the engine accepts, since any return but 0 is recorded as a
    // failure. The failure does not stop the test, so later expectations may then report stale
    // figures as well.
    void run(int item, std::vector<int16_t> codes) {
        calctest::choose(calc_, 16, item, std::move(codes));
        EXPECT_EQ(calctest::run(calc_, CalcGroup16), 0);  // valid: the form and OK check these answers
    }
    double V(int n) { return calc_.result.work.V(n).number(); }
    float S(int n) { return calc_.result.work.S(n); }
};

// The worked figures follow t2 = 2 × distance / 45, Cm = t1 + t2 and Q = 360 × q / Cm. For 90 m in
// class 1 that is t2 = 180 / 45 = 4, Cm = 4 + 4 = 8 and Q = 360 × 0.3 / 8 = 13.5. A class outside
// 1..3 zeroes t2 as well, and Q must come out as 0 instead of a division by zero.
TEST_F(Group16Test, MonorailTransportTimesACycle) {
    struct Case {
        const char* what;
        std::vector<int16_t> codes;
        float q, t1;
        double t2, cm, Q;
    } cases[] = {
        {"90 m, class 1", {90, 1, 7, 1}, 0.3f, 4.0f, 4.0, 8.0, 13.5},
        {"no distance: Cm = t1", {0, 1, 7, 1}, 0.3f, 4.0f, 0.0, 4.0, 27.0},
        {"class 3 fixed load", {90, 3, 7, 2}, 0.5f, 6.0f, 4.0, 10.0, 18.0},
        {"class 3 table load", {90, 3, 7, 1}, 0.6f, 6.0f, 4.0, 10.0, 21.6},
        {"class 1 ignores option 2", {90, 1, 7, 2}, 0.3f, 4.0f, 4.0, 8.0, 13.5},
        {"class outside 1..3", {90, 4, 7, 1}, 0.0f, 0.0f, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run(2, c.codes);
        EXPECT_FLOAT_EQ(S(kLoadPerTrip), c.q);
        EXPECT_DOUBLE_EQ(V(kFixedTime), c.t1);
        EXPECT_DOUBLE_EQ(V(kRunTime), c.t2);
        EXPECT_FLOAT_EQ(S(kCycleTime), static_cast<float>(c.cm));
        // Compared as a double although the load comes from a float: 0.3f is slightly above 0.3,
        // and that excess must not reach the result.
        EXPECT_DOUBLE_EQ(calc_.result.value, c.Q);
        // Both hold for every case, even the class outside the table where the other figures are
        // 0.
        EXPECT_EQ(V(kSpeedDivisor), 45);
        EXPECT_EQ(V(kRatedOutput), 7);
    }
}

// The result is the length over 100, so 250 gives 2.5. The labour sum 1.5 is 1.0 from the first
// cell filled at (2, 1, 2) plus 0.5 from (3, 1, 2). Without a plane the table gives nothing:
// labour is 0 and the route shares fall back to 0 and 1 even though the route answer is 1.
TEST_F(Group16Test, ErectionReadsThePlaneAndTheRouteSelection) {
    Table3& t = calc_.input.tabA1;
    for (int j = 1; j <= 3; ++j) {
        t.at(2, j, 2) = 1.0f * j;
        t.at(3, j, 2) = 0.5f;
    }
    // These two cells are the route shares, expected only when the route is selected; otherwise
    // the pair is 0 and 1.
    t.at(1, 1, 2) = 0.25f;
    t.at(1, 2, 2) = 0.75f;
    struct Case {
        const char* what;
        std::vector<int16_t> codes;
        double result, plane, selA, selB, labour1;
    } cases[] = {
        {"route selected", {250, 1, 2, 10}, 2.5, 2, 0.25, 0.75, 1.5},
        {"route not selected", {250, 2, 2, 10}, 2.5, 2, 0, 1, 1.5},
        {"no plane", {150, 1, 3, 10}, 1.5, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run(1, c.codes);
        EXPECT_DOUBLE_EQ(calc_.result.value, c.result);
        EXPECT_EQ(V(kPlane), c.plane);
        EXPECT_FLOAT_EQ(static_cast<float>(V(kRouteSelectA)), static_cast<float>(c.selA));
        EXPECT_FLOAT_EQ(static_cast<float>(V(kRouteSelectB)), static_cast<float>(c.selB));
        EXPECT_FLOAT_EQ(static_cast<float>(V(kLabourFirst) + V(kLabourSecond)), static_cast<float>(c.labour1));
        EXPECT_EQ(V(kDays), 10);
    }
    // Route 150 m for 10 days: row 7 is the days, row 10 metres times days.
    run(1, {150, 2, 2, 10});
    const std::vector<double> q = RowQuantities(calctest::heldItem(calc_, 1));
    // Fatal on purpose: the subscripts below reach q[9] and would run past a shorter vector.
    ASSERT_EQ(q.size(), 10u);
    EXPECT_EQ(q[6], 10);
    EXPECT_EQ(q[9], 1500);
    // Row 4 is the percentage row, so its quantity is the rate, 20, and not an amount of work.
    EXPECT_EQ(q[3], 20);
    EXPECT_EQ(q[4], 0);  // no route selection
    EXPECT_EQ(q[5], 0);
}

TEST_F(Group16Test, CableCraneClassesFactorsAndRows) {
    // Each class spans 50 m with its upper bound included, so 50.0 is still class 1 and 50.1 is
    // class 2. Class 16 ends at 800 m; zero and anything longer have class 0.
    const std::pair<double, int> classes[] = {{50.0, 1}, {50.1, 2}, {800.0, 16}, {800.1, 0}, {0.0, 0}, {0.1, 1}};
    for (const auto& [metres, d] : classes) EXPECT_EQ(DistanceClass(metres), d) << metres;
    // Replaces the t1 value SetUp put in this cell. The 12.34 has to come out as 12.3, which shows
    // the daily amount cut to one decimal.
    calc_.input.tabA1.at(1, 2, 2) = 12.34f;
    // The distance answer is in tenths of a metre: 501 is 50.1 m, hence distance class 2. The
    // boxes passed to RowLines below hold the metres themselves.
    run(3, {1, 501, 2});
    EXPECT_EQ(V(kDistanceClass), 2);
    EXPECT_DOUBLE_EQ(calc_.result.value, 12.3);
    EXPECT_DOUBLE_EQ(V(kRow3Daily), 6.66);
    EXPECT_DOUBLE_EQ(V(kRow6Rate), 0.00268);
    // Past 800 m no class: no daily amount.
    run(3, {1, 8001, 2});
    EXPECT_EQ(calc_.result.value, 0);
    // Class 5, kind 12: row 4 on line 7, row 2 three, row 6 on line 11 at 2 × 0.00268.
    run(3, {5, 501, 12});
    const double boxes[] = {5, 50.1, 12};
    EXPECT_EQ(RowLines(3, boxes, {}), (std::vector<int32_t>{1, 2, 8, 7, kCraneRateLine, 11}));
    const std::vector<double> q = RowQuantities(calctest::heldItem(calc_, 3));
    EXPECT_EQ(q[1], 3);
    // 2 × 0.00268 = 0.00536, kept to three decimals.
    EXPECT_EQ(q[5], 0.005);
    EXPECT_EQ(q[4], 15);
    // A kind outside 1..12 keeps row 6's line.
    const double other[] = {0, 50.1, 13};
    // Row 4 differs from row 6 here: the first box is 0, so its line becomes 0 although the
    // previous one was 7.
    const int32_t previous[] = {1, 2, 8, 7, -35, 10};
    EXPECT_EQ(RowLines(3, other, previous), (std::vector<int32_t>{1, 2, 8, 0, kCraneRateLine, 10}));
}

// The second answer picks a pair of neighbouring table rows: 3 gives 2 × 3 - 1 = 5 and 6. A fourth
// answer of 2 takes 0.8 of both quantities, so 10 and 5 become 8 and 4. A first answer of 0
// selects no plane and gives zeros.
TEST_F(Group16Test, CollectingReadsAPairForTenUnits) {
    Table3& t = calc_.input.tabA1;
    t.at(2, 5, 3) = 10.0f;
    t.at(2, 6, 3) = 5.0f;
    // Set beforehand so that a write by item 5 or item 4 would show.
    calc_.result.value = 7.5;
    struct Case {
        std::vector<int16_t> codes;
        double q1, q2;
    } cases[] = {{{2, 3, 3, 1}, 10, 5}, {{2, 3, 3, 2}, 8, 4}, {{0, 3, 3, 1}, 0, 0}};
    for (const Case& c : cases) {
        run(5, c.codes);
        EXPECT_DOUBLE_EQ(V(kRow1Qty), c.q1);
        EXPECT_DOUBLE_EQ(V(kRow2Qty), c.q2);
    }
    EXPECT_EQ(V(kPairFirst), 5);
    EXPECT_EQ(calc_.result.value, 7.5);  // not written
    // Item 4 computes nothing.
    calc_.result.work.V(kRow1Qty) = 3.0;
    run(4, {1, 1, 1, 1});
    EXPECT_EQ(V(kRow1Qty), 3.0);
    EXPECT_EQ(calc_.result.value, 7.5);
}

TEST_F(Group16Test, PricesWithTheSundriesRowsPerUnitOfWork) {
    // Item 1: 20 % of 60,000 is 12,000.
    std::vector<std::optional<RowPrices>> p(10);
    // The rate row, row 4, has no price entry of its own; its amount is worked out from the rows
    // above it.
    p[0] = RowPrices{10000, 0, 0};
    p[1] = RowPrices{20000, 0, 0};
    p[2] = RowPrices{30000, 0, 0};
    const double q1[] = {1, 1, 1, 20, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(PriceRows(1, 0, q1, p)[0], 72000);
    // Item 3: 15 % of row 4's 8,000 is 1,200, per unit of a daily amount of 2.
    std::vector<std::optional<RowPrices>> p3(6);
    p3[3] = RowPrices{8000, 0, 0};
    const double q3[] = {0, 0, 0, 1, 15, 0};
    // 8,000 + 1,200 = 9,200, divided by the daily amount of 2.
    EXPECT_EQ(PriceRows(3, 2, q3, p3)[0], 4600);
    EXPECT_EQ(PriceRows(3, 0, q3, p3)[0], 0);  // no daily amount
    // Item 5: per unit of ten.
    std::vector<std::optional<RowPrices>> p5(2);
    p5[0] = RowPrices{12345, 0, 0};
    const double q5[] = {1, 0};
    // 12,345 / 10 = 1,234.5, and the half is not rounded up.
    EXPECT_EQ(PriceRows(5, 0, q5, p5)[0], 1234);
}

TEST_F(Group16Test, NamesLabelsAndUnits) {
    std::vector<std::vector<std::string>> opts(4);
    opts[0] = {"小型", "中型"};
    opts[1] = {"有り", "無し"};
    opts[2] = {"緩", "急"};
    // The padding in front of the typed length must not reach the label.
    const std::string labels1[] = {*SideLabel(1, 0, "  150"), "", "", *SideLabel(1, 3, "12")};
    EXPECT_EQ(labels1[0], "L=150m ");
    EXPECT_EQ(labels1[3], "12日 ");
    const double b1[] = {150, 0, 1, 12};
    // Options are picked by box value counting from 1, so box 1 of the slope condition gives the
    // first text. The days label is passed in but appears in neither name nor spec.
    NameSpec n = NameOf(1, b1, labels1, opts);
    EXPECT_EQ(n.name, "ﾓﾉﾚｰﾙ架設･撤去 L=150m ");
    EXPECT_EQ(n.spec, " 傾斜区分緩");
    const std::string labels3[] = {"m", *SideLabel(3, 1, "50.1")};
    const double b3[] = {2, 50.1, 2};
    n = NameOf(3, b3, labels3, opts);
    EXPECT_EQ(n.name, "ｹｰﾌﾞﾙｸﾚｰﾝ運搬 中型 L=50.1m ");
    EXPECT_EQ(n.spec, "急");
    const std::pair<double, std::optional<std::string>> units[] = {
        {7, "ｍ2 "}, {10, "ｔ "}, {13, std::nullopt}, {11, "ｍ3 "}};
    for (const auto& [kind, unit] : units) {
        const double boxes[] = {1, 1, kind};
        EXPECT_EQ(UnitOf(3, boxes), unit) << kind;
    }
    // Class 3 with the fourth answer 2 is the case in which the engine takes the fixed load;
    // condition 3 is then hidden and the unit changes to ｍ3. Class 1 ignores that answer, so the
    // condition stays and the unit is ｔ.
    const double hidden[] = {90, 3, 7, 2}, shown[] = {90, 1, 7, 2};
    EXPECT_TRUE(HidesCondition3(2, hidden));
    EXPECT_EQ(UnitOf(2, hidden), "ｍ3 ");
    EXPECT_FALSE(HidesCondition3(2, shown));
    EXPECT_EQ(UnitOf(2, shown), "ｔ　");
}

// A zero answer refuses item 1 but not item 2. Item 3 also needs a result above zero, and item 4
// is refused even when everything is answered.
TEST_F(Group16Test, OkRefusesWhatCannotBeStored) {
    struct Case {
        const char* what;
        int item;
        bool valid;
        std::vector<int16_t> cond;
        double result;
        bool ok;
    } cases[] = {
        {"answered", 1, true, {150, 1, 1, 10}, 1.5, true},
        {"unanswered", 1, true, {150, 0, 1, 10}, 1.5, false},
        {"item 2 with a condition 0", 2, true, {90, 1, 0, 1}, 13.5, true},
        {"item 3 without a daily amount", 3, true, {1, 501, 2}, 0, false},
        {"computation invalid", 5, false, {1, 1, 1, 1}, 0, false},
        {"item 4", 4, true, {1, 1, 1, 1}, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OkAllows(c.item, c.valid, c.cond, static_cast<int>(c.cond.size()) - 1, c.result), c.ok) << c.what;
}

TEST_F(Group16Test, OkWritesPricedRowsAndTheRateRow) {
    // Only row 4 has a code. The other rows have quantities but no code and are left out, except
    // the rate row, which is written under its own line number. That makes two lines.
    const int32_t codes[] = {0, 0, 0, 401, 0, 0};
    const double qty[] = {1, 4, 6.66, 1, 15, 0.003};
    const auto lines = MadeLines(3, codes, qty);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].component, 401);
    EXPECT_EQ(lines[0].flags[1], "1");
    EXPECT_EQ(lines[1].component, kCraneRateLine);
    EXPECT_EQ(lines[1].quantity, 15);
    const int32_t codes1[] = {101, 102, 103, 0, 0, 0, 104, 0, 0, 105};
    const double qty1[] = {0, 1, 1, 20, 0, 0, 10, 10, 10, 1500};
    const auto lines1 = MadeLines(1, codes1, qty1);
    // Five coded rows plus the rate row, which keeps its place after the first three.
    ASSERT_EQ(lines1.size(), 6u);
    EXPECT_EQ(lines1[0].quantity, 0);  // a priced row is written with quantity 0
    EXPECT_EQ(lines1[3].component, kErectionRateLine);
}

class Group16StoreTest : public testsupport::DataArea {
protected:
    // The calculation the test builds and runs.
    calc::Calculation calc_;
    // The groups are registered once the area is ready and cleared before it goes, the reverse
    // order.
    void SetUp() override {
        DataArea::SetUp();
        calc::registerGroups();
    }
    void TearDown() override {
        calc::clearGroups();
        DataArea::TearDown();
    }
};

// Item 5 is priced per ten units, so its sheet quantity is 10. Only item 2 stores its result as
// the conversion value; item 1 keeps 1.0 although its result is 1.5.
TEST_F(Group16StoreTest, SheetQuantityAndConversionValueByItem) {
    shell::state().CurrentDistrict = 1;
    struct Case {
        int item;
        int16_t sheetQty;
        double result, unitBase;
    } cases[] = {{5, 10, 0, 1.0}, {1, 1, 1.5, 1.0}, {2, 1, 13.5, 13.5}};
    int32_t code = 8100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        store::TankaRecordA h;
        // Raised before use, so each case stores under a code of its own.
        h.Code = ++code;
        h.MeisaiMark = "+";
        const int32_t r = store::AppendTankaA(h);
        calc::Calculation& s = calc_;
        calctest::onItem(s, 16, static_cast<int16_t>(c.item));
        // Answers and result are put in directly without running the engine; lastCondition is the
        // subscript of the last of the four answers.
        s.input.answers = {1, 1, 1, 1};
        s.input.lastCondition = 3;
        s.result.value = c.result;
        const int32_t codes[] = {201, 202};
        const double qty[] = {1, 2};
        const auto made = MadeSheetOfCalc(calctest::held(calc_), "集材 ", "", "ｍ3", codes, qty);
        ASSERT_TRUE(made);
        calc::StoreMadeSheet(*calc::BasicSheetRecords(r), *made);
        const store::TankaRecordA back = store::GetTankaA(r);
        EXPECT_EQ(back.SheetQty, c.sheetQty);
        EXPECT_EQ(back.UnitBase, c.unitBase);
        EXPECT_EQ(back.ZappiMode, " ");
    }
}

}  // namespace
