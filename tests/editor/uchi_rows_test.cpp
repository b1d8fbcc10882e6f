// What a breakdown row shows: unit-price rows from the job's or the basic
// price, heading rows from their stored sums, and the ratio columns.
#include <gtest/gtest.h>

#include "editor/uchi_rows.h"
#include "editor/uchi_totals.h"
#include "platform/text/fixed_field.h"
#include "uchi_fixture.h"

namespace uchi_rows_test {

using namespace editor;
using editortest::EditorTest;
using editortest::Price;
using Kind = UchiCell::Kind;

class UchiRowsTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        basicPrice({101, 1000, 900, 800});
        basicPrice({102, 500, 0, 0, "1"});
        basicPrice({103, 300, 0, 0, " ", "1"});
        basicPrice({201, 9999, 9999, 9999});
        jobPrice({201, 2000, 1800, 1500, "1", " ", true, 120, 50});
    }
    static bool empty(const UchiCell& c) { return c.kind == Kind::Empty; }
};

TEST_F(UchiRowsTest, UnitPriceRowsShowTheirPriceAndAmounts) {
    struct Case {
        int32_t code;
        double qty;
        std::string mark;
        double price, amount;
        double shobun, kanzai;  // 0 = empty cell
        std::string kind;
    };
    const Case cases[] = {
        // Registered both ways: the job price, its own parts whatever its kind.
        {201, 2, "+B", 2000, 4000, 240, 100, ""},
        // A plain disposal price with a negative amount shows no disposal.
        {102, -2, " A", 500, -1000, 0, 0, "1"},
        {102, 2, " A", 500, 1000, 1000, 0, "1"},
        // A plain pipe price shows its amount of any sign.
        {103, -1, " A", 300, -300, 0, -300, " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code * 100 + c.qty);
        UchiLines lines = writeLines({{c.code, c.qty}});
        const UchiRowView v = ShowUchiRow(lines, {}, 1);
        EXPECT_FALSE(v.unregistered);
        EXPECT_EQ(v.cells[1].text, c.mark);
        EXPECT_EQ(v.cells[8].number, c.price);
        EXPECT_EQ(v.cells[9].number, c.amount);
        EXPECT_EQ(empty(v.cells[13]), c.shobun == 0);
        EXPECT_EQ(v.cells[13].number, c.shobun);
        EXPECT_EQ(empty(v.cells[14]), c.kanzai == 0);
        EXPECT_EQ(v.cells[14].number, c.kanzai);
        EXPECT_EQ(v.cells[23].text, c.kind);
        EXPECT_EQ(v.textColour, Rgb{});
    }
}

TEST_F(UchiRowsTest, TheInitialColumnPricesTheInitialQuantityAtTheInitialPrice) {
    // Job price 201: initial price 1,000, current price 2,000. A line of
    // initial quantity 3 and current quantity 2 shows 4,000 now and 3,000
    // initially (not 3 × 2,000). A basic price has one price for both.
    struct Case {
        int32_t code;
        double amount, initial;
    };
    for (const Case c : {Case{201, 4000, 3000}, Case{101, 2000, 3000}}) {
        store::UchiLine u;
        u.line.Code = c.code;
        u.line.Quantity = {3, 2};
        store::WriteUchiLine(job::ShownJobFiles(), 1, u);
        UchiLines lines = LoadUchiLines(job::ShownJobFiles());
        const UchiRowView v = ShowUchiRow(lines, {}, 1);
        EXPECT_EQ(v.cells[9].number, c.amount) << c.code;
        EXPECT_EQ(v.cells[10].number, c.initial) << c.code;
    }
}

TEST_F(UchiRowsTest, BasicPriceOfTheCurrentDistrictAndItsClassification) {
    shell::state().CurrentDistrict = 5;
    store::FindTankaByCodeA(101);
    store::state().TankaBufferA.ClassCode = {1, 12, 3};
    store::WriteTankaA(1);
    UchiLines lines = writeLines({{101, 2}, {201, 1}});
    const UchiRowView basic = ShowUchiRow(lines, {}, 1);
    EXPECT_EQ(basic.cells[8].number, 1004);
    EXPECT_EQ(basic.cells[9].number, 2008);
    EXPECT_EQ(basic.cells[4].text, "    基本101\r    ");
    EXPECT_EQ(basic.cells[19].text, " 1-12- 3");
    EXPECT_EQ(lines.LineTankaRec, -1);
    EXPECT_EQ(ShowUchiRow(lines, {}, 2).cells[19].text, "");  // a job price has no classification
}

TEST_F(UchiRowsTest, PriceDecimalsFollowThePrice) {
    // The decimals of the figure a price shows: 0.1 + 0.2 shows 0.3, one
    // decimal, though its binary value times 10 is not whole.
    const std::pair<double, int> cases[] = {{1200, 0}, {1234.5, 1}, {1234.56, 2}, {1234.567, 2}, {0, 0}, {0.1 + 0.2, 1}};
    for (const auto& [price, decimals] : cases) EXPECT_EQ(PriceDecimals(price), decimals) << price;
}

TEST_F(UchiRowsTest, UnregisteredCodesShowAsSuch) {
    for (int32_t code : {777, -5}) {
        SCOPED_TRACE(code);
        UchiLines lines = writeLines({{code, 3}});
        const UchiRowView v = ShowUchiRow(lines, {}, 1);
        EXPECT_TRUE(v.unregistered);
        EXPECT_EQ(v.cells[4].text, "    未登録\r    ");
        EXPECT_EQ(v.cells[9].number, 0);
        EXPECT_EQ(v.cells[1].text, "");
    }
}

TEST_F(UchiRowsTest, HeadingRowsShowTheirStoredSums) {
    struct Case {
        int32_t code;
        std::string col4;
        Rgb colour;
    };
    const Case cases[] = {{kDaikei, "本工事　　計", {150, 150, 0}},
                          {kChukei, " 本工事　　計", {0, 150, 150}},
                          {kShokei, "  本工事　　計", {150, 0, 150}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        UchiLines lines = writeLines({{c.code, 0, false, "本工事"}});
        const UchiRowView v = ShowUchiRow(lines, {}, 1);
        EXPECT_EQ(v.cells[4].text, c.col4);
        EXPECT_EQ(v.textColour, c.colour);
        // Sums of 0: columns 9 and 10 show 0, the others are empty.
        EXPECT_EQ(v.cells[9].kind, Kind::Number);
        EXPECT_EQ(v.cells[10].kind, Kind::Number);
        for (int col : {13, 14, 16, 18}) EXPECT_TRUE(empty(v.cells[static_cast<size_t>(col)])) << col;
    }

    UchiLines lines = writeLines({{kShokei, 0, false, "掘削"}, {201, 2}});
    const UchiTotals totals = ComputeUchiTotals(lines);
    const UchiRowView v = ShowUchiRow(lines, totals.Rows, 1);
    EXPECT_EQ(v.cells[9].number, 4000);
    EXPECT_EQ(v.cells[13].number, 240);
    EXPECT_EQ(v.cells[14].number, 100);
    EXPECT_EQ(v.cells[16].number, 3600);
    EXPECT_EQ(v.cells[18].number, 3000);
    EXPECT_EQ(v.cells[20].number, 100);
}

TEST_F(UchiRowsTest, CostRatioOnlyWithAWorkPriceAndCodeColumnByCodeKind) {
    store::FindTankaByCodeB(job::ShownJobFiles(), 201);
    store::state().TankaBufferB.Code2 = "C2";
    store::state().TankaBufferB.Code3 = "C3";
    store::WriteTankaB(job::ShownJobFiles(), 1);
    UchiLines lines = writeLines({{201, 1}});
    EXPECT_TRUE(empty(ShowUchiRow(lines, ComputeUchiTotals(lines).Rows, 1).cells[21]));

    updateJob([](job::KojiRecord& r) { r.ContractPrice[1] = 4000; });
    const UchiTotals totals = ComputeUchiTotals(lines);
    EXPECT_EQ(ShowUchiRow(lines, totals.Rows, 1).cells[21].number, 50);

    const std::pair<int16_t, std::string> kinds[] = {{0, "C2"}, {1, "C2"}, {2, "C3"}};
    for (const auto& [kind, shown] : kinds) {
        store::state().CodeKind = kind;
        EXPECT_EQ(text::rtrimBlanks(ShowUchiRow(lines, totals.Rows, 1).cells[3].text), shown);
    }
}

}  // namespace
