// Group 4 (sheet-pile rental, well points): the engine's depth classes,
// mass, uses and wear, the well-point counts and days; the row choice,
// rounding, pricing and store rules.
#include <gtest/gtest.h>

#include <vector>

#include "job/koji_store.h"
#include "job/state.h"
#include "calc/groups/group04_engine.h"
#include "calc/groups/group04_names.h"
#include "calc/groups/group04_rows.h"
#include "calc/groups/group04_slots.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "calc/store_result.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/reset_registry.h"
#include "store/sheet_compute.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "support/data_area.h"

#include "engine_fixture.h"

namespace group04_test {

using namespace calc;
using namespace calc::group4;

// Runs the group's calculation directly on hand-built answers, without the group registry or the
// data files the store tests need. GoogleTest makes a new object for each test, so calc_ starts
// fresh per test, but within one test it carries over from run to run.
class Group4EngineTest : public ::testing::Test {
protected:
    // The calculation the test builds and runs.
    calc::Calculation calc_;
    // Shared state outlives a test object, so it is reset on both sides: before, in case an
    // earlier test left something behind, and after, so that nothing set here reaches the next
    // suite.
    void SetUp() override { vb::resetSharedState(); }
    void TearDown() override { vb::resetSharedState(); }

    // Takes the answers by value because it pads them. The return value is the engine's flag: 0
    // when the item could be calculated, 1 when a needed condition is missing.
    int16_t run(int item, std::vector<int16_t> codes, std::size_t size = 16) {
        calc::Calculation& s = calc_;
        calctest::onItem(s, 4, static_cast<int16_t>(item));
        // Must come before the resize: it records the index of the last answer the caller really
        // gave, 6 for seven codes and -1 for none. After padding it would be 15 each time.
        s.input.lastCondition = static_cast<int16_t>(codes.size()) - 1;
        codes.resize(size, 0);
        s.input.answers = codes;
        return calctest::run(calc_, CalcGroup4);
    }
    // A reference into the live calculation, so the slots show whatever the latest run left in
    // them.
    WorkSlots& w() { return calc_.result.work; }
};

TEST_F(Group4EngineTest, ServiceDaysFollowTheDepthClassWithItsLowerBoundIncluded) {
    struct Case {
        int16_t depth;  // cm
        int divisor;
        double days;
    };
    // L = 100 m; exactly 1.8, 2.8 and 3.8 m fall into the next class.
    for (const Case& k : std::vector<Case>{{179, 10, 15}, {180, 8, 19}, {280, 7, 21}, {380, 6, 25}, {450, 6, 25},
                                           {451, 0, 0}, {0, 10, 15}}) {
        for (int item : {7, 9}) {
            // Item 7 holds the length in tenths of a metre and item 9 in hundredths, so 1000 and
            // 10000 are both 100 m.
            const int16_t length = item == 7 ? int16_t{1000} : int16_t{10000};
            EXPECT_EQ(run(item, {1, length, 35, k.depth, 25, 129, 120}), 0);
            EXPECT_EQ(DepthDivisor(w()).number(), k.divisor) << item << " depth " << k.depth;
            EXPECT_EQ(ServiceDays(w()).number(), k.days) << item << " depth " << k.depth;
        }
    }
}

TEST_F(Group4EngineTest, Item7MassUsesAndWear) {
    struct Case {
        std::vector<int16_t> codes;
        double mass, uses, wear;
    };
    // In the first row 12 m / 0.25 m is 48 piles a side, 96 for both sides; 96 * 3.5 m * 12.9 kg/m
    // = 4334.4 kg, kept as 4.33 t. The uses are 30 m / 12 m = 2.5, raised to 3. The mass covers
    // one set-up, not the whole length L.
    const std::vector<Case> cases{
        // 12.9 kg/m, 0.25 m a pile, 12 m a set-up, 3.5 m piles, L 30 m.
        {{1, 300, 35, 150, 25, 129, 120}, 4.33, 3, 2},
        // No length per set-up: no mass, no uses, wear 0 (not 0.5).
        {{1, 300, 35, 150, 25, 129, 0}, 0, 0, 0},
        // No width: no mass, but uses and wear.
        {{1, 300, 35, 150, 0, 129, 120}, 0, 3, 2},
    };
    for (const Case& k : cases) {
        // A leftover value that no case expects; the rows with mass 0 pass only if the engine
        // overwrites it.
        calc_.result.value = 99;
        EXPECT_EQ(run(7, k.codes), 0);
        EXPECT_DOUBLE_EQ(calc_.result.value, k.mass);
        EXPECT_EQ(Uses(w()).number(), k.uses);
        EXPECT_EQ(Wear(w()).number(), k.wear);
    }
}

// The fifth answer is the mass in hundredths of a tonne (433 is 4.33 t), and both lengths are in
// hundredths of a metre. 3000 and 1200 thus mean the same 30 m and 12 m as in the item 7 test, and
// must give the same 3 uses and wear 2. Unlike item 8, this item sets the result to 0.
TEST_F(Group4EngineTest, Item9TakesTheMassEnteredAndComputesNoResult) {
    calc_.result.value = 99;
    EXPECT_EQ(run(9, {1, 3000, 35, 150, 433, 1200}), 0);
    EXPECT_EQ(calc_.result.value, 0);
    EXPECT_FLOAT_EQ(Mass(w()), 4.33f);
    EXPECT_EQ(Length(w()).number(), 30);
    EXPECT_EQ(Uses(w()).number(), 3);
    EXPECT_EQ(Wear(w()).number(), 2);
}

// Zeros at answers 5, 6, 9 and 11 ask the engine to derive the two point counts, the points per
// site and the service days. The figures hang together: 15 + 7 = 22 well points, 1 + 3 + 1 + 1 = 6
// actual days, and one jet day more makes 7 site days. Point days are 26 * 7 = 182, and header
// days 30 m * 7 = 210.
TEST_F(Group4EngineTest, Item8DerivesCountsDaysAndSiteDays) {
    calc_.result.value = 7.5;
    EXPECT_EQ(run(8, {100, 200, 50, 35, 60, 0, 0, 2, 1, 0, 300, 0}), 0);
    EXPECT_EQ(PointsPerSite(w()), 26);
    EXPECT_EQ(Group1Points(w()).number(), 15);
    EXPECT_EQ(Group2Points(w()).number(), 7);
    EXPECT_EQ(WellPoints(w()).number(), 22);
    EXPECT_EQ(Days1(w()).number(), 1);
    EXPECT_EQ(Days23(w()).number(), 3);
    EXPECT_EQ(Days4(w()).number(), 1);
    EXPECT_EQ(Days5(w()).number(), 1);
    EXPECT_EQ(ActualDays(w()).number(), 6);
    EXPECT_EQ(JetDaysUsed(w()).number(), 1);
    EXPECT_EQ(SiteDays(w()), 7);
    EXPECT_EQ(PointDays(w()), 182);
    EXPECT_EQ(HeaderDays(w()), 210);
    EXPECT_EQ(calc_.result.value, 7.5);  // item 8 leaves the result alone

    // Entered counts, points per site and service days are kept.
    EXPECT_EQ(run(8, {100, 200, 50, 35, 60, 20, 9, 2, 1, 30, 300, 12}), 0);
    EXPECT_EQ(Group1Points(w()).number(), 20);
    EXPECT_EQ(Group2Points(w()).number(), 9);
    EXPECT_EQ(PointsPerSite(w()), 30);
    EXPECT_EQ(SiteDays(w()), 12);
    // Built from the entered figures, 30 points * 12 days, not from the derived 26 and 7.
    EXPECT_EQ(PointDays(w()), 360);

    // No spacing: nothing is derived.
    EXPECT_EQ(run(8, {100, 200, 50, 35, 60, 0, 0, 0, 1, 0, 300, 0}), 0);
    EXPECT_EQ(PointsPerSite(w()), 0);
    EXPECT_EQ(WellPoints(w()).number(), 0);
}

// The point count is entered directly, with the lengths at 0. 40 points fill one day exactly, 44
// start a second, and 0 points must give 0 days, not a minimum of 1.
TEST_F(Group4EngineTest, JetDaysRoundUp) {
    struct Case {
        int16_t points;
        double days;
    };
    for (const Case& k : std::vector<Case>{{40, 1}, {44, 2}, {0, 0}}) {
        EXPECT_EQ(run(8, {0, 0, 0, 0, 0, k.points, 0, 2, 1, 0, 0, 0}), 0);
        EXPECT_EQ(JetDays(w()).number(), k.days) << k.points;
    }
}

// Conditions count from 0: item 4 accepts a zero at index 2 but flags one at index 4. Items 1, 2,
// 3, 5 and 6 return 0 even with no answers at all.
TEST_F(Group4EngineTest, FlagOnItem4AndOnTooFewConditions) {
    EXPECT_EQ(run(4, {1, 1, 0, 1, 1, 1}), 0);  // condition 2 is not needed
    EXPECT_EQ(run(4, {1, 1, 1, 1, 0, 1}), 1);
    for (int item : {1, 2, 3, 5, 6}) EXPECT_EQ(run(item, {}), 0) << item;
    calc_.result.value = 5;
    // The same seven answers pass elsewhere when padded to 16. Here the vector itself stays at
    // seven elements, which raises the flag, and the old result is cleared to 0 instead of being
    // left standing.
    EXPECT_EQ(run(7, {1, 300, 35, 150, 25, 129, 120}, 7), 1);
    EXPECT_EQ(calc_.result.value, 0);
}

// Halves go up. 2.345 and 0.005 both have an even digit before the 5, so rounding halves to even
// would give 2.34 and 0 and fail here.
TEST(Group4Rows, QuantitiesRoundToTwoDecimals) {
    struct Case {
        double in, out;
    };
    for (const Case& k : std::vector<Case>{{2.345, 2.35}, {0.004, 0}, {0.005, 0.01}, {7, 7}})
        EXPECT_DOUBLE_EQ(RoundRowQty(k.in), k.out) << k.in;
}

TEST(Group4Rows, RentalRowsFollowTheServiceDaysAndTheWearOption) {
    struct Case {
        double days, box0;
        std::vector<int32_t> lines;
    };
    const std::vector<Case> cases{{0, 1, {0, 5}},    {1, 2, {1, 6}},     {90, 1, {1, 5}},  {91, 1, {2, 5}},
                                  {180, 3, {2, 0}},  {181, 1, {3, 5}},   {360, 1, {3, 5}}, {361, 1, {4, 5}},
                                  {720, 1, {4, 5}},  {721, 1, {0, 5}},   {15, 1.5, {1, 0}}};
    for (const Case& k : cases)
        for (int item : {7, 9}) EXPECT_EQ(RowLines(item, k.days, k.box0), k.lines) << item << " " << k.days;
    // Item 8 has a fixed set of six lines, returned even for 0 days.
    EXPECT_EQ(RowLines(8, 0, 0), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(RowLines(4, 15, 1).empty());
}

// Item 9 raises the sum to the next multiple of ten before dividing by the length; item 7
// multiplies by the mass and divides by the length; items 1 and 8 only divide. Fractions are cut
// toward zero: -12345 / 100 gives -123, where a floor would give -124. A zero unit returns 0
// instead of dividing.
TEST(Group4Rows, PricePerUnitByItem) {
    struct Case {
        int item;
        double sum, mass, unit, price;
    };
    const std::vector<Case> cases{
        {9, 12345, 0, 10, 1235},   // raised to 12,350
        {9, 12340, 0, 10, 1235},   // an exact multiple is raised a full step
        {7, 100, 4.33, 1, 433},    // Int(4.33 x 100 + 0.0001)
        {7, 1000, 0, 10, 0},       // no mass, no price
        {1, 12345, 0, 100, 123},
        {8, 5000, 0, 1, 5000},
        {9, 12345, 0, 0, 0},       // no length, no price
        {8, -5000, 0, 1, -5000},   // a deduction keeps its sign
        {1, -12345, 0, 100, -123},
    };
    for (const Case& k : cases) EXPECT_EQ(PriceOf(k.item, k.sum, k.mass, k.unit), k.price) << k.item << " " << k.sum;
}

TEST(Group4Names, NameSpecificationAndRecomputeByItem) {
    // One list of option texts per box. Choices count from 1, so "2" in box 0 reads 損耗大 and "0"
    // means nothing chosen.
    const std::vector<std::vector<std::string>> options{{"普通", "損耗大"}, {}, {}};
    struct Case {
        const char* what;
        int item, changed;
        std::vector<std::string> boxes;
        bool pickRows, recompute, badNumber;
        std::string name, spec;
    };
    // For item 1 the rows are picked again only when box 0 itself changes to a real choice, while
    // the items 7 to 9 cases pick on other boxes too. For items 7 and 9 the pile length joins the
    // specification only when L is filled, trimmed of blanks, and its separating blank stays even
    // without an option text. Several cases pass fewer boxes than the item has, so a short list
    // must be accepted.
    const std::vector<Case> cases{
        {"item 1 box 0 at 0: nothing computed", 1, 0, {"0"}, false, false, false, "軽量鋼矢板たて込み", ""},
        {"item 1 box 0 chosen", 1, 0, {"2"}, true, true, false, "軽量鋼矢板たて込み", "矢板長損耗大"},
        {"item 1 another box: no new pick", 1, 1, {"1", "3"}, false, true, false, "軽量鋼矢板たて込み", "矢板長普通"},
        {"item 7 without L: option alone", 7, 2, {"1", "", "3.5"}, true, true, false, "軽量鋼矢板　賃料", "普通"},
        {"item 7 with L", 7, 1, {"1", "30", " 3.5"}, true, true, false, "軽量鋼矢板　賃料", "普通 矢板長3.5m"},
        {"item 9 without option", 9, 1, {"", "30", "4"}, true, true, false, "軽量鋼矢板　賃料", " 矢板長4m"},
        {"item 7 option past the table", 7, 0, {"72", "30"}, true, false, true, "", ""},
        {"item 7 option in the table but undefined", 7, 0, {"5"}, true, true, false, "軽量鋼矢板　賃料", ""},
        {"item 8", 8, 2, {"10", "20", "5"}, true, true, false, "ウエルポイント工損料", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const ChangeOutcome o = ConditionChanged(k.item, k.changed, k.boxes, options);
        EXPECT_EQ(o.pickRows, k.pickRows);
        EXPECT_EQ(o.recompute, k.recompute);
        EXPECT_EQ(o.badNumber, k.badNumber);
        // With a bad option number no name is expected, so reading nameSpec has to be skipped.
        if (k.badNumber) continue;
        ASSERT_TRUE(o.nameSpec);
        EXPECT_EQ(o.nameSpec->first, k.name);
        EXPECT_EQ(o.nameSpec->second, k.spec);
    }
    EXPECT_FALSE(ConditionChanged(4, 0, std::vector<std::string>{"1"}, options).nameSpec);
}

// Boxes 5, 6, 9 and 11 are the ones the engine derives when they are zero. Emptying them when an
// input they depend on changes keeps stale counts from being taken as entered values. Changing a
// derived box itself, or boxes 8 and 10, must empty nothing.
TEST(Group4Names, Item8EmptiesTheDerivedBoxesWhenALengthOrTheSpacingChanges) {
    const std::vector<std::string> boxes{"10", "20", "5", "3.5", "6", "15", "7", "2", "1", "26", "30", "7"};
    for (int changed = 0; changed <= 11; ++changed) {
        const ChangeOutcome o = ConditionChanged(8, changed, boxes, {});
        const bool empties = changed <= 4 || changed == 7;
        const std::vector<int> want = empties ? std::vector<int>{5, 6, 9, 11} : std::vector<int>{};
        EXPECT_EQ(o.emptied, want) << changed;
        ASSERT_EQ(o.labels.size(), 12u);
        EXPECT_EQ(o.labels[8].second, "1組");
        // Labels are built after the emptying: box 5 held 15, but once emptied its label is the
        // bare unit.
        EXPECT_EQ(o.labels[5].second, empties ? "本" : "15本");
    }
}

TEST(Group4Names, TheDepthGuideShowsForTheRentalAndWellPointItems) {
    for (int item = 1; item <= 9; ++item) EXPECT_EQ(DepthGuide(item).has_value(), item >= 7) << item;
    EXPECT_EQ(DepthGuide(8)->substr(DepthGuide(8)->size() - 4), "\r\n\r\n");
    // Compares positions, so the formula must stand at the same offset in the guides of both
    // rental items.
    EXPECT_EQ(DepthGuide(7)->find("延長/10*1.5"), DepthGuide(9)->find("延長/10*1.5"));
}

// The made sheet reopened recomputes the price by its own rules (conversion,
// sheet quantity, Single multiplier, rounding option); on these figures it
// agrees with the form's price.
TEST(Group4Rows, TheReopenedSheetsPriceAgainstTheForms) {
    struct Case {
        const char* what;
        int item;
        double mass, length;
        std::vector<std::pair<double, double>> rows;  // quantity, unit price
        double formPrice, sheetPrice;
    };
    // First case: 5 * 1000 + 2 * 3000 = 11000, times 4.25 / 30 = 1558.33, cut to 1558. In the
    // fourth, 3000 * 4.25 / 2.5 = 5100 checks a length that is not whole. The last needs the
    // rounding option, since 12345 must become 12350 before it is divided by 10.
    const std::vector<Case> cases{
        {"item 7, 4.25 t over 30 m", 7, 4.25, 30, {{5, 1000}, {2, 3000}}, 1558, 1558},
        {"item 7, 4.5 t over 1 m", 7, 4.5, 1, {{1, 100}}, 450, 450},
        {"item 7, 4.33 t over 1 m", 7, 4.33, 1, {{1, 100}}, 433, 433},
        {"item 7, 4.25 t over 2.5 m", 7, 4.25, 2.5, {{3, 1000}}, 5100, 5100},
        {"item 9, 12,345 over 10 m", 9, 0, 10, {{1, 12345}}, 1235, 1235},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        double sum = 0;
        // Sized in full up front, because the lines keep pointers into this vector and a
        // reallocation would leave them dangling.
        std::vector<store::JobComponent> components(k.rows.size());
        std::vector<store::JobSheetLine> lines;
        for (std::size_t i = 0; i < k.rows.size(); ++i) {
            // Each line's amount is cut to a whole number before adding, so fractions of separate
            // lines never add up to an extra unit.
            sum += std::floor(k.rows[i].first * k.rows[i].second);
            components[i].price = k.rows[i].second;
            store::JobSheetLine l;
            l.row = static_cast<int32_t>(i) + 1;
            l.code = 501 + static_cast<int32_t>(i);
            l.quantity = k.rows[i].first;
            l.component = &components[i];
            lines.push_back(l);
        }
        EXPECT_EQ(PriceOf(k.item, sum, k.mass, k.length), k.formPrice);
        const Scale scale = ScaleOf(k.length);
        store::SheetSettings settings;
        // The setting is a single character, so an empty option text becomes a blank; indexing the
        // empty string would not give one.
        settings.zappiMode = ZappiMode(k.item).empty() ? ' ' : ZappiMode(k.item)[0];
        settings.UnitBase = scale.unitBase;
        settings.SheetQty = scale.sheetQty;
        settings.Multiplier = Multiplier(k.item, k.mass);
        EXPECT_EQ(store::ComputeJobSheet(settings, lines, false).price, k.sheetPrice);
    }
}

// Adds what storing needs on top of a calculation: the data area from the base class, the
// registered groups and a current job number.
class Group4StoreTest : public testsupport::DataArea {
protected:
    // The calculation the test builds and runs.
    calc::Calculation calc_;
    void SetUp() override {
        DataArea::SetUp();
        registerGroups();
        job::state().CurrentJobNo = 1;
    }
    // Undoes SetUp in reverse order, so the groups are cleared while the data area still exists.
    void TearDown() override {
        clearGroups();
        DataArea::TearDown();
    }
    // The flag from the run is dropped on purpose of the callers: the refusal cases feed in
    // incomplete answers and check only what the store step says about them.
    void answers(int item, std::vector<int16_t> codes) {
        calctest::choose(calc_, 4, item, std::move(codes));
        calctest::run(calc_, CalcGroup4);
    }
    // Stores the current calculation over a job sheet whose header held
    // the rounding option `zappi`; the header read back.
    store::TankaRecordB storeOver(const std::string& zappi) {
        // The multiplier 3.0 matches no expected value in the header test, so a header field left
        // unwritten shows up as a failure.
        store::TankaRecordB h;
        h.Code = 7001;
        h.ZappiMode = zappi;
        h.Multiplier = 3.0f;
        const int32_t r = store::AppendTankaB(job::ShownJobFiles(), h);
        const int32_t rows[] = {501, 502};
        const auto made = MadeSheetOf(calctest::held(calc_), "軽量鋼矢板　賃料", "", "m", rows);
        EXPECT_TRUE(made);
        // GoogleTest's ASSERT macros need a function returning void, so a plain check guards the
        // dereference after the non-fatal EXPECT.
        if (made) StoreMadeSheet(*JobSheetRecords(job::ShownJobFiles(), r), *made);
        return store::GetTankaB(job::ShownJobFiles(), r);
    }
};

TEST_F(Group4StoreTest, HeaderFieldsByItem) {
    struct Case {
        int item;
        std::vector<int16_t> codes;
        int16_t sheetQty;
        double unitBase;
        std::string zappi;
        float multiplier;
    };
    // A whole length goes into the sheet quantity with conversion 1; a fractional one cannot, so
    // the quantity becomes 1 and the conversion carries the 2.5. Item 7 stores 2.5 m as 25 and
    // item 9 as 250. Only item 7 puts its mass into the multiplier.
    const std::vector<Case> cases{
        {1, {2, 1}, 100, 1, "", 1.0f},
        {8, {100, 200, 50, 35, 60, 0, 0, 2, 1, 0, 300, 0}, 1, 1, "1", 1.0f},
        // L 30 m; the multiplier is the mass 4.33.
        {7, {1, 300, 35, 150, 25, 129, 120}, 30, 1, "", 4.33f},
        // L 2.5 m: quantity 1, conversion 2.5.
        {7, {1, 25, 35, 150, 25, 129, 120}, 1, 2.5, "", 4.33f},
        {9, {1, 250, 35, 150, 433, 1200}, 1, 2.5, "1", 1.0f},
    };
    for (const Case& k : cases) {
        // Both starting options are tried: items 1 and 7 must erase a held "1", and items 8 and 9
        // must set it over an empty one.
        for (const std::string& held : {std::string("1"), std::string("")}) {
            answers(k.item, k.codes);
            const store::TankaRecordB h = storeOver(held);
            EXPECT_EQ(h.SheetQty, k.sheetQty) << k.item;
            EXPECT_DOUBLE_EQ(h.UnitBase, k.unitBase) << k.item;
            EXPECT_EQ(text::rtrimBlanks(h.ZappiMode), k.zappi) << k.item << " over \"" << held << "\"";
            EXPECT_EQ(h.Multiplier, k.multiplier) << k.item;
        }
    }
}

TEST_F(Group4StoreTest, StoredLineQuantitiesAreTheRoundedRows) {
    answers(9, {1, 3000, 35, 150, 433, 1200});  // 4.33 t, 5 days, wear 2
    const int32_t rows[] = {501, 502};
    const auto made = MadeSheetOf(calctest::held(calc_), "名", "", "m", rows);
    ASSERT_TRUE(made);
    ASSERT_EQ(made->lines.size(), 2u);
    EXPECT_DOUBLE_EQ(made->lines[0].quantity, 21.65);
    EXPECT_DOUBLE_EQ(made->lines[1].quantity, 8.66);
    // A row without a priced unit price is not stored as a line.
    const int32_t unpriced[] = {501, 0};
    EXPECT_EQ(MadeSheetOf(calctest::held(calc_), "名", "", "m", unpriced)->lines.size(), 1u);
}

// Refusal depends on the figures a price cannot do without: the option in items 1 and 9, the mass
// in item 7, the length in item 9 and the header length in item 8.
TEST_F(Group4StoreTest, OkRefusals) {
    struct Case {
        int item;
        std::vector<int16_t> codes;
        bool refused;
    };
    const std::vector<Case> cases{
        {1, {2}, false},
        {1, {0}, true},
        {7, {1, 300, 35, 150, 25, 129, 120}, false},
        {7, {1, 300, 35, 150, 0, 129, 120}, true},  // no mass
        {9, {1, 3000, 35, 150, 433, 1200}, false},
        {9, {1, 0, 35, 150, 433, 1200}, true},      // length emptied
        {9, {0, 3000, 35, 150, 433, 1200}, true},
        {8, {100, 200, 50, 35, 60, 0, 0, 2, 1, 0, 300, 0}, false},
        {8, {100, 200, 50, 35, 60, 0, 0, 2, 1, 0, 0, 0}, true},  // no header line
        {5, {1, 1, 1, 1, 1, 1}, true},
    };
    for (const Case& k : cases) {
        answers(k.item, k.codes);
        EXPECT_EQ(StoreRefusal(calctest::heldItem(calc_, k.item)).has_value(), k.refused) << k.item;
    }
    // Items 2 to 6 carry a refusal text in their traits, whatever the answers are.
    for (int item = 2; item <= 6; ++item) EXPECT_FALSE(itemTraitsOf(4, item).storeRefusal.empty()) << item;
}

}  // namespace
