// The recomputation of a job sheet before output, on sheets written into the
// print fixture's job: basic prices 101 (20,000) and 102 (15,000), a job
// price 201 (initial 1,000, current 1,200). Each case stores a sheet, runs
// the recomputation and checks what was written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/output_recalc.h"
#include "print_fixture.h"
#include "store/sheet_recompute.h"

namespace output_recalc_test {

using printtest::PrintFixture;

// Checks that recomputing a stored sheet gives the right current price, writes it back and passes
// the figures on to printing. A Case describes a sheet through its Lines; writeSheet turns it into
// a header record and one record per line, tied together by the sheet's code, and returns the
// header's record number for RecalcSheetForOutput. The tests compare the returned result with the
// stored record or pass it on to SheetRequestOf or ChangeRowOf. A sheet has to be written before
// it is recomputed.
struct Line {
    int32_t code;
    double qty;             // current quantity (rate: percent)
    const char* base = "";  // "1" base 1, "2" base 2
    double initialQty = -1; // -1: same as current
};

struct Case {
    const char* what;
    float multiplier;
    double unitBase;
    int16_t sheetQty;
    const char* sig4Off;
    std::vector<Line> lines;
    double price;        // stored current price
    int32_t residualRow; // row absorbing the residual, 0 none
    double residual;     // current residual on that row
    // RateFlag1 is expected as "1" with a -4 line and RateFlag2 with the other markers, even at a
    // rate of 0 or where the marker's rounding is dropped.
    const char* rateFlag1;
    const char* rateFlag2;
};

class OutputRecalc : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        store::ClearTankaRecordB();
        store::TankaRecordB p = store::state().TankaBufferB;
        p.Code = 201;
        p.Name = "鉄筋加工";
        p.Unit = "t";
        // Index 0 is the initial price, index 1 the current one; they differ so that a mix-up
        // shows in the totals.
        p.Price = {1000, 1200};
        store::AppendTankaB(job::ShownJobFiles(), p);
    }

    // The default 777 goes into both stored prices and equals none of the computed ones, so a slot
    // that was written can be told from one left alone.
    int32_t writeSheet(int32_t code, const Case& c, double storedPrice = 777) {
        store::ClearTankaRecordB();
        store::TankaRecordB h = store::state().TankaBufferB;
        h.Code = code;
        h.Name = "擁壁工";
        h.Spec = "H=1.5m";
        h.Unit = "m";
        h.Price = {storedPrice, storedPrice};
        h.Multiplier = c.multiplier;
        h.UnitBase = c.unitBase;
        h.SheetQty = c.sheetQty;
        h.Sig4Off = c.sig4Off;
        const int32_t rec = store::AppendTankaB(job::ShownJobFiles(), h);
        for (const Line& l : c.lines) {
            // The shared buffer is cleared for each line so that nothing of the previous one gets
            // into the copy. Append order is row order: a marker's effect depends on it, and
            // residualRow counts from 1 in it.
            store::ClearMeiLine();
            store::MeiLineRecord m = store::state().MeiLineBuffer;
            m.OwnerCode = code;
            m.ComponentCode = l.code;
            m.Quantity = {l.initialQty < 0 ? l.qty : l.initialQty, l.qty};
            m.Base1Flag = std::string(l.base) == "1" ? "1" : " ";
            m.Base2Flag = std::string(l.base) == "2" ? "1" : " ";
            store::AppendMeiLine(job::ShownJobFiles(), m);
        }
        return rec;
    }
};

// 101 × 0.53 = 10,600 and 102 × 0.21 = 3,150 in every case; rate lines take
// floor(rate × base / 100).
TEST_F(OutputRecalc, SheetsAreRepricedAndStoredByMarkerKindAndSettings) {
    // With -2 and quantity 3, 13,750 + floor(687.5) = 14,437; a third is cut to 4,812, and 14,437
    // - 3 × 4,812 leaves 1 on the marker's row. With -3, base 2 is 3,150 alone, so 315 is added;
    // 14,065 is cut to 14,060 and leaves 5. At -194 the 10,600 before it becomes 11,000, a
    // residual of -400, and (11,000 + 3,150) × 2 = 28,300. The -4 line adds 10 % of base 1, 1,060.
    const std::vector<Case> cases = {
        {"no marker", 1, 1, 1, " ", {{101, 0.53}, {102, 0.21}}, 13750, 0, 0, " ", " "},
        {"-2 marker, quantity 3: 14,437 / 3 cut to four digits",
         1, 1, 3, " ", {{101, 0.53, "2"}, {102, 0.21, "2"}, {-2, 5}}, 4812, 3, 1, " ", "1"},
        {"-3 marker: 14,065 cut to 14,060", 1, 1, 1, " ", {{101, 0.53}, {102, 0.21, "2"}, {-3, 10}}, 14060, 3, 5,
         " ", "1"},
        {"-3 marker with four-digit cut off", 1, 1, 1, "1", {{101, 0.53}, {102, 0.21, "2"}, {-3, 10}}, 14065, 0, 0,
         " ", "1"},
        {"-2 before -3 keeps the -2 row", 1, 1, 1, " ",
         {{101, 0.53, "2"}, {-2, 0}, {102, 0.21, "2"}, {-3, 10}}, 15120, 2, 5, " ", "1"},
        {"-194 marker survives multiplier 2; 3,150 after it stays exact",
         2, 1, 1, " ", {{101, 0.53}, {-194, 0}, {102, 0.21}}, 28300, 2, -400, " ", "1"},
        {"-194 marker dropped by quantity 2", 1, 1, 2, " ", {{101, 0.53}, {-194, 0}, {102, 0.21}}, 6875, 0, 0, " ",
         "1"},
        {"-2 marker dropped by multiplier 2", 2, 1, 1, " ", {{101, 0.53}, {102, 0.21}, {-2, 0}}, 27500, 0, 0, " ",
         "1"},
        {"-4 rate line of base 1", 1, 1, 1, " ", {{101, 0.53, "1"}, {102, 0.21}, {-4, 10}}, 14810, 0, 0, "1", " "},
        {"conversion 0 taken as 1", 1, 0, 1, " ", {{101, 0.53}, {102, 0.21}}, 13750, 0, 0, " ", " "},
        {"multiplier above 1,000,000 taken as 1", 2e6f, 1, 1, " ", {{101, 0.53}, {102, 0.21}}, 13750, 0, 0, " ", " "},
        {"multiplier below 0.0001 taken as 1", 0.00005f, 1, 1, " ", {{101, 0.53}, {102, 0.21}}, 13750, 0, 0, " ",
         " "},
        {"sheet quantity 0 taken as 1", 1, 1, 0, " ", {{101, 0.53}, {102, 0.21}}, 13750, 0, 0, " ", " "},
        {"unregistered code adds nothing", 1, 1, 1, " ", {{101, 0.53}, {9999, 3}, {102, 0.21}}, 13750, 0, 0, " ",
         " "},
    };
    int32_t code = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a code of its own, from 601 on, so the lines of earlier sheets stay out
        // of its sum.
        const int32_t rec = writeSheet(++code, c);
        const print::OutputSheet out = print::RecalcSheetForOutput(job::ShownJobFiles(), rec);
        // Read back from the store: the checks on h cover what was written, those on out what was
        // returned.
        const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), rec);
        EXPECT_EQ(h.Price[1], c.price);
        EXPECT_EQ(h.Price[0], 777) << "the initial price is not written";
        EXPECT_EQ(out.header.Price[1], c.price);
        EXPECT_EQ(out.result.residualRow, c.residualRow);
        if (c.residualRow != 0) {
            EXPECT_EQ(out.result.residualPrice, c.residual);
        }
        EXPECT_EQ(h.RateFlag1, c.rateFlag1);
        EXPECT_EQ(h.RateFlag2, c.rateFlag2);
        EXPECT_EQ(h.MeisaiMark, "+");
        EXPECT_EQ(h.RegYearMonth, store::CurrentYearMonth());
        // Out-of-range settings are stored as the values they stand for.
        EXPECT_EQ(h.UnitBase, c.unitBase == 0 ? 1.0 : c.unitBase);
        EXPECT_EQ(h.Multiplier, store::MultiplierInRange(c.multiplier) ? c.multiplier : 1.0f);
        EXPECT_EQ(h.SheetQty, c.sheetQty < 1 ? 1 : c.sheetQty);
        EXPECT_EQ(out.PriceBefore, 777);
        EXPECT_TRUE(out.priceChanged());
    }
}

TEST_F(OutputRecalc, InitialPriceUsesTheInitialQuantitiesAndRateBasesGoToThePrint) {
    // 201 × 3 current = 3,600, × 2 initial = 2,000; 5 % of base 2.
    const Case c{"", 1, 1, 1, " ", {{201, 3, "2", 2}, {101, 0.5, "2"}, {-5, 5}}, 0, 0, 0, " ", "1"};
    const int32_t rec = writeSheet(700, c);
    const print::OutputSheet out = print::RecalcSheetForOutput(job::ShownJobFiles(), rec);
    // 3,600 + 10,000 + 680 = 14,280, cut at the -5 row: 14,280.
    EXPECT_EQ(out.header.Price[1], 14280);
    // 2,000 + 10,000 + 600 = 12,600.
    EXPECT_EQ(out.result.initial, 12600);
    EXPECT_EQ(out.lineRecs.size(), 3u);
    shell::PrintRequest document;
    document.DirectPrint = 1;
    document.ChangePrintMode = 1;
    document.PrintRecordList = {0, 7, 8};
    const shell::PrintRequest r = print::SheetRequestOf(out, document);
    EXPECT_EQ(r.UseTankaB, 1);
    EXPECT_EQ(r.DirectPrint, 1);
    EXPECT_EQ(r.ChangePrintMode, 1) << "the sheet prints in the document's form";
    EXPECT_EQ(r.PrintSheetRecord, rec);
    // The list opens with a 0, so line n stands at index n. The sheet's own line records replace
    // the document's 7 and 8.
    EXPECT_EQ(r.PrintRecordList, (std::vector<int32_t>{0, out.lineRecs[0], out.lineRecs[1], out.lineRecs[2]}));
    // Base 2 sums the lines flagged "2", 3,600 + 10,000 current and 2,000 + 10,000 initial; the
    // rate line's own 680 is not part of it.
    EXPECT_EQ(r.RateBase2Amount, 13600);
    EXPECT_EQ(r.RateBase2Orig, 12000);
}

TEST_F(OutputRecalc, ChangeRowNamesTheSheetAndTheDifference) {
    const Case c{"", 1, 1, 1, " ", {{101, 0.53}, {102, 0.21}}, 0, 0, 0, " ", " "};
    const int32_t rec = writeSheet(800, c, 14000);
    const print::OutputSheet out = print::RecalcSheetForOutput(job::ShownJobFiles(), rec);
    ASSERT_TRUE(out.priceChanged());
    const print::PriceChangeRow row = print::ChangeRowOf(out);
    EXPECT_EQ(row.code, 800);
    // rfind from position 0 tests only the beginning, so the padding behind the name does not
    // matter.
    EXPECT_EQ(row.name.rfind("擁壁工", 0), 0u);  // as the record holds it (30 wide)
    EXPECT_EQ(row.spec.rfind("H=1.5m", 0), 0u);
    EXPECT_EQ(row.before, 14000);
    EXPECT_EQ(row.after, 13750);
    EXPECT_EQ(row.difference(), 250);

    // A second output finds the stored price unchanged.
    EXPECT_FALSE(print::RecalcSheetForOutput(job::ShownJobFiles(), rec).priceChanged());
}

}  // namespace
