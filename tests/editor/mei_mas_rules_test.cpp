// The basic sheet window's rules without the window: the recomputation of a
// basic sheet for all 28 districts (the one engine, and the same prices as
// the basic recalculation run), line entry with its refusals, insertion,
// deletion and stepping, and the header fields.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/mei_mas_rules.h"
#include "editor/mei_mas_sheets.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/state.h"
#include "shell/paths.h"
#include "store/file_names.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/slot_index.h"
#include "store/tanka_store_b.h"
#include "store/recalc_runs.h"
#include "store/sheet_recompute.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

#include "mei_fixture.h"

namespace mei_mas_rules_test {

using editor::MasEntry;

// These helpers write price and line records straight into the store, past the editor's entry
// rules, so a test can lay down states the window would refuse. Each returns the number its append
// call gives, which the tests use as the record number. Lines are listed in the order they were
// appended, so the order of the line() calls decides the row numbers that the expectations name.
class MeiMasRules : public editortest::MeiTest {
protected:
    // A basic price: `byDistrict(d)` in district d.
    static int32_t price(int32_t code, const std::function<double(int)>& byDistrict,
                         const std::function<void(store::TankaRecordA&)>& more = {}) {
        store::TankaRecordA a;
        a.Code = code;
        a.Name = "基本" + std::to_string(code);
        // Districts count from 1, so the loop leaves Price[0] at its default.
        for (int d = 1; d <= 28; ++d) a.Price[d] = byDistrict(d);
        // Runs last, so a test can override whatever was set above, the district prices included.
        if (more) more(a);
        return store::AppendTankaA(a);
    }
    static int32_t flat(int32_t code, double value, const std::function<void(store::TankaRecordA&)>& more = {}) {
        return price(code, [value](int) { return value; }, more);
    }
    // A sheet is an ordinary price carrying the mark "+". Its prices start at 0 in all districts,
    // so a non-zero price read back later must come from a recomputation.
    static int32_t sheet(int32_t code, const std::function<void(store::TankaRecordA&)>& more = {}) {
        return flat(code, 0, [&](store::TankaRecordA& a) {
            a.MeisaiMark = "+";
            if (more) more(a);
        });
    }
    // baseA: InBaseA (column 11), baseB: InBaseB (column 12).
    static int32_t line(int32_t owner, int32_t code, double qty, bool baseA = false, bool baseB = false) {
        store::MeiLineRecordA l;
        l.OwnerCode = owner;
        l.ComponentCode = code;
        l.Quantity = qty;
        // The numbering crosses here: base A, which the rate line -2 works on, is stored in
        // Base2Flag, and base B, which -4 works on, in Base1Flag. Swapping the two would make the
        // rate cases take their percentage from the wrong lines.
        l.Base2Flag = baseA ? "1" : " ";
        l.Base1Flag = baseB ? "1" : " ";
        return store::AppendMeiLineA(l);
    }
    // Takes the whole file as it stands. Comparing two such snapshots shows that a refused action
    // wrote nothing at all, not merely that the expected fields are unchanged.
    static std::string fileBytes(const char* name) { return bytesOf(shell::state().DataFolderPath + name); }
};

// One worked example: the sheet 5000 built by `build`, then what every
// district's price must be, the residual of the current district (1) and
// the row that absorbs it.
struct Case {
    const char* name;
    std::function<void()> build;
    std::function<double(int)> price;
    // The line total minus what the priced quantity comes to after cutting or rounding. It is
    // positive after a cut, 370,370 - 3 x 123,400 = 170, and negative after rounding up, 12,340 -
    // 12,500 = -160.
    double residual = 0;
    // Counts from 1. 0 means that no row absorbs anything, while a row with residual 0 means that
    // the absorbing row exists but the figures came out even.
    int32_t residualRow = 0;
    // The amount added to lift the total to a rounder figure: 123,456 + 44 = 123,500 with
    // ZappiMode "1", and 123,456 + 544 = 124,000 with "2".
    double sozappi = 0;
    double shobun = 0, kanzai = 0;
    // Expected secondary product price by district, 0 unless a case sets it.
    std::function<double(int)> niji = [](int) { return 0.0; };
};

TEST_F(MeiMasRules, WorkedExamplesHoldInEveryDistrictAndMatchTheBasicRun) {
    // The inner lambda copies v, because the stored function is called long after this parameter
    // is gone.
    auto all = [](double v) { return [v](int) { return v; }; };
    using A = store::TankaRecordA;
    // The entries are filled by position: name, build, price, residual, residualRow, sozappi,
    // shobun, kanzai, niji. A new field in the middle of Case would therefore shift the later
    // values. Inside the builders the comma operator runs the calls from left to right, which
    // fixes the row order.
    const std::vector<Case> cases = {
        {"no lines", [] { sheet(5000); }, all(0)},
        {"only rate lines", [] { sheet(5000), line(5000, -2, 5), line(5000, -4, 3); }, all(0), 0, 1},
        {"1.5 x 101 and -1.5 x 101 floor toward minus infinity",
         [] { flat(101, 101), sheet(5000), line(5000, 101, 1.5), line(5000, 101, -1.5); }, all(151 - 152)},
        {"districts differ: 2 x (1000 + 7d)",
         [] { price(101, [](int d) { return 1000 + 7 * d; }), sheet(5000), line(5000, 101, 2); },
         [](int d) { return 2.0 * (1000 + 7 * d); }},
        {"rate line of base A (-2) on the marked lines, cut to four digits",
         [] {
             // Only the line of 101 is marked, so the 10 percent leaves out the 1,000 of 102. In
             // district 1: 12,346 + 1,000 + floor(1,234.6) = 14,580, which already ends in 0,
             // hence residual 0 on row 3. In district 2 the sum is 14,581 and loses 1.
             price(101, [](int d) { return 12345 + d; }), flat(102, 1000), sheet(5000);
             line(5000, 101, 1, true), line(5000, 102, 1), line(5000, -2, 10);
         },
         // 12345 + d + 1000 + floor(10 × (12345 + d) / 100), cut to 4 digits.
         [](int d) {
             const double t = 12345 + d + 1000 + std::floor(10 * (12345.0 + d) / 100);
             // The total has five digits in all 28 districts, from 14,580 to 14,610, so flooring
             // to tens is the four-digit cut here.
             return std::floor(t / 10) * 10;
         },
         0, 3},
        {"rate line of base B (-4), no marker",
         [] {
             // Base B holds 20,000 only, so 2.5 percent gives 500 and the total is 25,500. Taking
             // the line marked for base A instead would give 125. A -4 line does not absorb a
             // residual, so the expected row stays 0.
             flat(101, 20000), flat(102, 5000), sheet(5000);
             line(5000, 101, 1, false, true), line(5000, 102, 1, true), line(5000, -4, 2.5);
         },
         all(25500)},
        {"sozappi four digits: 123,456 gives 44",
         [] { flat(101, 123456), sheet(5000, [](A& a) { a.ZappiMode = "1"; a.Sig4Off = "1"; }), line(5000, 101, 1); },
         all(123500), 0, 0, 44},
        {"sozappi three digits: 123,456 gives 544",
         [] { flat(101, 123456), sheet(5000, [](A& a) { a.ZappiMode = "2"; }), line(5000, 101, 1); }, all(124000), 0,
         0, 544},
        {"sozappi three digits: 1,001 gives 9",
         [] { flat(101, 1001), sheet(5000, [](A& a) { a.ZappiMode = "2"; }), line(5000, 101, 1); }, all(1010), 0, 0, 9},
        {"sozappi three digits: 999 gives nothing",
         [] { flat(101, 999), sheet(5000, [](A& a) { a.ZappiMode = "2"; }), line(5000, 101, 1); }, all(999)},
        {"sheet quantity 3: 370,370 cut to 123,400, residual 170 on the 諸雑費 row",
         [] {
             // 370,370 / 3 = 123,456.67, cut to four significant digits gives 123,400. The 170
             // left over is measured on the undivided total.
             flat(101, 370370), sheet(5000, [](A& a) { a.SheetQty = 3; });
             // With quantity 0 the -2 line adds no money. Its presence alone switches the cut on
             // and names the row that takes the residual.
             line(5000, 101, 1), line(5000, -2, 0);
         },
         all(123400), 170, 2},
        {"the same without the four-digit cut",
         [] {
             // Sig4Off suppresses the cut even though the -2 line is there. The fraction lost by
             // flooring 123,456.67 is not reported as a residual, and no row is named.
             flat(101, 370370), sheet(5000, [](A& a) { a.SheetQty = 3; a.Sig4Off = "1"; });
             line(5000, 101, 1), line(5000, -2, 0);
         },
         all(123456)},
        {"the same with conversion 2: no cut",
         [] {
             // 370,370 / 3 / 2 = 61,728.3, floored. A conversion other than 1 turns the four-digit
             // cut off, just as Sig4Off does.
             flat(101, 370370), sheet(5000, [](A& a) { a.SheetQty = 3; a.UnitBase = 2; });
             line(5000, 101, 1), line(5000, -2, 0);
         },
         all(61728)},
        {"the same with multiplier 1.1: no cut",
         [] {
             // 370,370 / 3 x 1.1 = 135,802.3, floored to 135,802. Flooring the quotient first and
             // the product again would give 135,801, so this case tells the two orders apart.
             flat(101, 370370), sheet(5000, [](A& a) { a.SheetQty = 3; a.Multiplier = 1.1f; });
             line(5000, 101, 1), line(5000, -2, 0);
         },
         all(135802)},
        {"surcharge 12,340 rounds up to 12,500",
         [] { flat(101, 12340), sheet(5000), line(5000, 101, 1), line(5000, -194, 0); }, all(12500), -160, 2},
        {"surcharge 12,600 rounds up to 13,000",
         [] { flat(101, 12600), sheet(5000), line(5000, 101, 1), line(5000, -195, 0); }, all(13000), -400, 2},
        {"surcharge 9,950 rounds up to 10,000",
         [] { flat(101, 9950), sheet(5000), line(5000, 101, 1), line(5000, -196, 0); }, all(10000), -50, 2},
        {"surcharge 12,500 stays",
         [] { flat(101, 12000), flat(102, 500), sheet(5000), line(5000, 101, 1), line(5000, 102, 1), line(5000, -197, 0); },
         all(12500), 0, 3},
        {"surcharge with sheet quantity 2: no rounding",
         [] { flat(101, 24680), sheet(5000, [](A& a) { a.SheetQty = 2; }), line(5000, 101, 1), line(5000, -194, 0); },
         all(12340)},
        {"surcharge then multiplier 2 and conversion 4 after the rounding",
         [] {
             // 12,340 is rounded to 12,500 first, then 12,500 x 2 / 4 = 6,250, and the residual
             // stays the -160 of the rounding step. Unlike the cut of a -2 line, the surcharge
             // rounding is not switched off by a multiplier or conversion.
             flat(101, 12340), sheet(5000, [](A& a) { a.Multiplier = 2; a.UnitBase = 4; });
             line(5000, 101, 1), line(5000, -194, 0);
         },
         all(6250), -160, 2},
        {"諸雑費 at row 2, surcharge at row 4: round up",
         [] { flat(101, 12340), sheet(5000), line(5000, 101, 1), line(5000, -2, 0), line(5000, 101, 0), line(5000, -194, 0); },
         all(12500), -160, 4},
        {"surcharge at row 2, 諸雑費 at row 4: four-digit cut",
         [] { flat(101, 12345), sheet(5000), line(5000, 101, 1), line(5000, -194, 0), line(5000, 101, 0), line(5000, -2, 0); },
         all(12340), 5, 4},
        {"a -3 line absorbs only without -2 or surcharge lines",
         [] { flat(101, 12345), sheet(5000), line(5000, -3, 0), line(5000, 101, 1); }, all(12340), 5, 1},
        {"conversion 0, multiplier 0.00005 are taken as 1",
         [] { flat(101, 12345), sheet(5000, [](A& a) { a.UnitBase = 0; a.Multiplier = 0.00005f; }), line(5000, 101, 1); },
         all(12345)},
        {"disposal and pipe parts: plain, negative and nested",
         [] {
             // A negative disposal amount lowers the price but is left out of the disposal total,
             // so only the 400 of the next price counts there.
             flat(101, -300, [](A& a) { a.PriceKind = "1"; });
             flat(102, 400, [](A& a) { a.PriceKind = "1"; });
             // Pipe amounts are summed with their sign, so this -50 does count.
             flat(103, -50, [](A& a) { a.KanzaiFlag = "1"; });
             // A nested sheet passes its own parts up multiplied by the line quantity: 2 x 30 = 60
             // for disposal and 2 x 20 = 40 for pipe.
             flat(104, 1000, [](A& a) { a.MeisaiMark = "+"; a.ShobunAmount = 30; a.KanzaiAmount = 20; });
             sheet(5000);
             line(5000, 101, 1), line(5000, 102, 1), line(5000, 103, 1), line(5000, 104, 2);
         },
         all(-300 + 400 - 50 + 2000), 0, 0, 0, 400 + 60, -50 + 40},
        {"secondary product divided by the sheet quantity, never cut",
         [] {
             // 12,347 / 2 = 6,173.5 is floored to 6,173. The -2 line would cut a main price of
             // that size to four digits as well, but the secondary price is left alone.
             flat(101, 10000, [](A& a) { for (int d = 1; d <= 28; ++d) a.NijiPrice[d] = 12347; });
             sheet(5000, [](A& a) { a.SheetQty = 2; }), line(5000, 101, 1), line(5000, -2, 0);
         },
         all(5000), 0, 2, 0, 0, 0, all(6173)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case builds a sheet numbered 5000, so the files of the previous case must go
        // before the next build, or its records and lines would be found again.
        for (const auto& e : std::filesystem::directory_iterator(area.path())) std::filesystem::remove_all(e.path());
        resetShared();
        shell::state().DataFolderPath = area.path().string() + "/";
        // The residual is compared for the current district only, so the expected figures hold
        // just for district 1.
        shell::state().CurrentDistrict = 1;
        c.build();
        const int32_t rec = store::LookupTankaA(5000).record;
        ASSERT_GT(rec, 0);
        editor::MeiMasSheet s = editor::LoadMeiMasSheet(rec);
        editor::RecalcMeiSheetA(s);
        const store::TankaRecordA got = store::GetTankaA(rec);
        // All districts are checked although one is current, since a single recomputation must
        // fill the whole record.
        for (int d = 1; d <= 28; ++d) {
            EXPECT_EQ(got.Price[d], c.price(d)) << "district " << d;
            EXPECT_EQ(got.NijiPrice[d], c.niji(d)) << "district " << d;
        }
        EXPECT_EQ(got.MeisaiMark, "+");
        EXPECT_EQ(s.Totals.residual.price, c.residual);
        EXPECT_EQ(s.Totals.residual.row, c.residualRow);
        EXPECT_EQ(s.Totals.sozappi, c.sozappi);
        EXPECT_EQ(got.ShobunAmount, c.shobun);
        EXPECT_EQ(got.KanzaiAmount, c.kanzai);
        EXPECT_EQ(got.RegYearMonth, store::CurrentYearMonth());

        // The basic recalculation run prices the sheet as the window does (it
        // also recomputes the nested sheets below it first, so the window's
        // recomputation is run again on what the run left).
        store::TankaRecordA cleared = got;
        // Without clearing, the prices left by the window could pass for the result of the run.
        cleared.Price = {};
        store::WriteTankaA(rec, cleared);
        store::RecalcRun basicRun = store::StartBasicRecalc();
        ASSERT_TRUE(store::RecalcBasicCandidate(basicRun, rec));
        const store::TankaRecordA run = store::GetTankaA(rec);
        // The disposal case shows the need: nested sheet 104 is stored at 1,000 but has no lines,
        // so the run brings it to 0 and the window has to work from that same figure.
        editor::RecalcMeiSheetA(s);
        const store::TankaRecordA window = store::GetTankaA(rec);
        for (int d = 1; d <= 28; ++d) EXPECT_EQ(run.Price[d], window.Price[d]) << "district " << d;
        EXPECT_EQ(run.ShobunAmount, window.ShobunAmount);
        EXPECT_EQ(run.KanzaiAmount, window.KanzaiAmount);
    }
}

TEST_F(MeiMasRules, NormalisedDivisorsAndAHandTypedBudgetAreStored) {
    flat(101, 1000, [](store::TankaRecordA& a) { a.BudgetPrice = 900; });
    const int32_t rec = sheet(5000, [](store::TankaRecordA& a) {
        // Both divisor fields are out of range and are written back as 1. If they merely counted
        // as 1 in the calculation, the stored record would keep the odd values.
        a.UnitBase = 0;
        a.Multiplier = 2000000;
        // While this flag is "1" the recomputation leaves the 777 alone, although the line comes
        // to 3 x 900 = 2,700.
        a.BudgetManual = "1";
        a.BudgetPrice = 777;
    });
    line(5000, 101, 3);
    editor::MeiMasSheet s = editor::LoadMeiMasSheet(rec);
    editor::RecalcMeiSheetA(s);
    const store::TankaRecordA got = store::GetTankaA(rec);
    EXPECT_EQ(got.UnitBase, 1.0);
    EXPECT_EQ(got.Multiplier, 1.0f);
    EXPECT_EQ(got.BudgetPrice, 777);
    EXPECT_EQ(got.Price[5], 3000);
    // Turning the hand-typed budget off computes it again.
    editor::SetMeiMasBudgetManual(s, false);
    // No recomputation is called in between, so switching the flag off must itself compute and
    // store the 2,700.
    EXPECT_EQ(store::GetTankaA(rec).BudgetPrice, 2700);
}

TEST_F(MeiMasRules, SelfContainingCodesAndThe301stLineAreRefusedWithoutWriting) {
    const int32_t top = sheet(5000);
    const int32_t mid = sheet(5001);
    sheet(5002);
    flat(101, 100);
    line(5000, 5001, 1);  // 5000 holds 5001
    line(5001, 5002, 1);  // 5001 holds 5002
    // Taken after the setup is written and before the first refused entry, so that any later write
    // shows.
    const std::string lines = fileBytes("nMEI.mas"), prices = fileBytes("nM-DATA.mas");

    // In 5002 opened alone (no window chain): 5002 itself, 5001 (holds 5002)
    // and 5000 (holds it two levels down) are refused.
    editor::MeiMasSheet s = editor::LoadMeiMasSheet(store::LookupTankaA(5002).record);
    // The three codes stand for depth 0, 1 and 2 of the containment, so a check that looked only
    // at direct lines would fail on 5000.
    for (double code : {5002.0, 5001.0, 5000.0}) {
        EXPECT_EQ(editor::CommitMeiMasCode(s, 1, code, {false, false}), MasEntry::Refused) << code;
        EXPECT_EQ(s.EntryRefused, 1);
    }
    EXPECT_EQ(fileBytes("nMEI.mas"), lines);
    EXPECT_EQ(fileBytes("nM-DATA.mas"), prices);
    EXPECT_EQ(s.count(), 0);
    (void)top;
    (void)mid;

    // Range, 0 and -1 beep; an unregistered code is refused quietly.
    for (double code : {-211.0, 100000.0, 0.0, -1.0})
        EXPECT_EQ(editor::CommitMeiMasCode(s, 1, code, {false, false}), MasEntry::Refused) << code;
    // 4321 lies within the allowed range and only lacks a price, which is why the result differs
    // from the refusals above.
    EXPECT_EQ(editor::CommitMeiMasCode(s, 1, 4321, {false, false}), MasEntry::RefusedQuietly);
    // A rate code on a row marked as a base of its own kind.
    EXPECT_EQ(editor::CommitMeiMasCode(s, 1, -2, {true, false}), MasEntry::Refused);
    // The same marks are accepted here because -4 computes on the other base and so cannot include
    // itself in its own percentage. This is also the first entry that writes, so it fills row 1.
    EXPECT_EQ(editor::CommitMeiMasCode(s, 1, -4, {true, false}), MasEntry::Written);
    EXPECT_EQ(s.count(), 1);

    // 300 lines take no 301st, neither by entry nor by insertion.
    for (int i = 2; i <= 300; ++i) ASSERT_EQ(editor::CommitMeiMasCode(s, i, 101, {false, false}), MasEntry::Written);
    // A fresh snapshot is needed because the accepted lines have changed both files.
    const std::string full = fileBytes("nMEI.mas"), fullPrices = fileBytes("nM-DATA.mas");
    EXPECT_EQ(editor::CommitMeiMasCode(s, 301, 101, {false, false}), MasEntry::Refused);
    EXPECT_FALSE(editor::InsertMeiMasLine(s, 5));
    EXPECT_EQ(s.count(), 300);
    EXPECT_EQ(fileBytes("nMEI.mas"), full);
    EXPECT_EQ(fileBytes("nM-DATA.mas"), fullPrices);
    // Reopened, the sheet lists its 300 lines.
    EXPECT_EQ(editor::LoadMeiMasSheet(store::LookupTankaA(5002).record).count(), 300);
}

TEST_F(MeiMasRules, InsertDeleteAndStepKeepRowsAndIndexSlotsInStep) {
    flat(101, 100), flat(102, 200), flat(103, 300);
    const int32_t rec = sheet(5000);
    // These become line records 1, 2 and 3, in row order. The checks below read them by record
    // number to see where the contents went.
    const int32_t l1 = line(5000, 101, 1), l2 = line(5000, 102, 2), l3 = line(5000, 103, 3);
    editor::MeiMasSheet s = editor::LoadMeiMasSheet(rec);
    ASSERT_EQ(s.count(), 3);

    // A blank line above row 1: contents move down one record each, the last
    // into a new record at the end.
    ASSERT_TRUE(editor::InsertMeiMasLine(s, 1));
    EXPECT_EQ(s.count(), 4);
    EXPECT_EQ(lineA(l1).ComponentCode, 0);
    EXPECT_EQ(lineA(l2).ComponentCode, 101);
    EXPECT_EQ(lineA(l3).ComponentCode, 102);
    EXPECT_EQ(lineA(4).ComponentCode, 103);
    // The quantity travels with the code; a move that carried only the code would lose the 3.
    EXPECT_EQ(lineA(4).Quantity, 3);
    EXPECT_EQ(s.recordOf(4), 4);
    // The row's link to its price record has to move along with the line record.
    EXPECT_EQ(s.priceOf(4), store::LookupTankaA(103).record);
    // A code on the blank line keeps the row; reopened the order is kept.
    ASSERT_EQ(editor::CommitMeiMasCode(s, 1, 103, {false, false}), MasEntry::Written);
    // Read through a newly loaded sheet, so the order is the one on disk and not the one held in
    // memory by s.
    std::vector<int32_t> codes;
    const editor::MeiMasSheet again = editor::LoadMeiMasSheet(rec);
    for (int r = 1; r <= again.count(); ++r) codes.push_back(lineA(again.recordOf(r)).ComponentCode);
    EXPECT_EQ(codes, (std::vector<int32_t>{103, 101, 102, 103}));
    // Row 1 has quantity 0, so 103 adds nothing there; the others give 1 x 100, 2 x 200 and 3 x
    // 300. The commit has already recomputed the sheet, as no separate call is made.
    EXPECT_EQ(store::GetTankaA(rec).Price[1], 0 + 100 + 400 + 900);

    // Rows 2..3 deleted: their records are freed (slots "00000").
    ASSERT_TRUE(editor::DeleteMeiMasLines(s, 2, 3));
    EXPECT_EQ(s.count(), 2);
    EXPECT_EQ(lineA(l2).ComponentCode, 0);
    EXPECT_EQ(lineA(l2).OwnerCode, 0);
    EXPECT_EQ(store::GetTankaA(rec).Price[1], 0 + 900);
    EXPECT_EQ(editor::LoadMeiMasSheet(rec).count(), 2);

    // 次 and 前 walk the master in record order, wrapping, skipping the
    // sheet itself (record 4).
    EXPECT_EQ(editor::StepMeiMasCode(s, 103, true).code, 101);
    EXPECT_EQ(editor::StepMeiMasCode(s, 101, false).code, 103);
    // From an empty code, stepping back starts at the end of the master and stepping forward at
    // its beginning.
    EXPECT_EQ(editor::StepMeiMasCode(s, 0, false).code, 103);
    EXPECT_EQ(editor::StepMeiMasCode(s, 0, true).code, 101);
    // A rate code has no place in the master, so stepping from it yields 0 without looking for a
    // neighbour.
    EXPECT_EQ(editor::StepMeiMasCode(s, -2, true).code, 0);
    EXPECT_TRUE(editor::StepMeiMasCode(s, 100000, true).beep);
}

TEST_F(MeiMasRules, HeaderNumbersAreStoredWithinTheirRanges) {
    const int32_t rec = sheet(5000);
    editor::MeiMasSheet s = editor::LoadMeiMasSheet(rec);
    struct NumberCase {
        editor::MeiHeaderNumber field;
        double typed, stored;
    };
    using N = editor::MeiHeaderNumber;
    // A sheet quantity keeps its whole part, 2.5 becoming 2, and falls back to 1 when out of
    // range: 40,000 is not clamped to a limit. Conversion keeps fractions such as 0.5. Work
    // quantity falls back to 0 instead of 1.
    for (const NumberCase& c : std::vector<NumberCase>{{N::SheetQty, 2.5, 2},
                                                       {N::SheetQty, 0, 1},
                                                       {N::SheetQty, 40000, 1},
                                                       {N::SheetQty, -3, 1},
                                                       {N::Conversion, -2, 1},
                                                       {N::Conversion, 0.5, 0.5},
                                                       {N::Multiplier, 0, 1},
                                                       {N::WorkQty, -3, 0}})
        EXPECT_EQ(editor::StoreMeiMasNumber(s, c.field, editor::HeaderFigure::of(c.typed)).value, c.stored) << c.typed;
    // Saving all boxes at once must apply the same fallbacks as storing one number, so
    // out-of-range values are put in on purpose.
    editor::MeiHeaderBoxes boxes;
    boxes.name = "名称";
    boxes.sheetQty = editor::HeaderFigure::of(99999);
    boxes.conversion = editor::HeaderFigure::of(-1);
    boxes.multiplier = editor::HeaderFigure::of(0);
    editor::SaveMeiMasHeader(s, boxes);
    const store::TankaRecordA h = store::GetTankaA(rec);
    EXPECT_EQ(h.SheetQty, 1);
    EXPECT_EQ(h.UnitBase, 1.0);
    EXPECT_EQ(h.Multiplier, 1.0f);
    EXPECT_EQ(text::rtrimBlanks(h.Name), "名称");
}

}  // namespace

namespace mei_mas_rules_test {

using editor::MasCodeFor;

// Adds scripted dialog answers and index reading to the helpers above, for actions that create,
// copy or delete whole sheets.
class MeiMasSheets : public MeiMasRules {
protected:
    // Answers are used up in the order they are queued, and calls() keeps what was shown. The test
    // framework builds a new fixture for each test, so no answer carries over.
    ui::ScriptedDialogs dialogs;
    // Slots of the basic line indexes.
    static std::string componentSlotA(int32_t rec) {
        // The slot number is the line's record number, and the slot holds the code as five digits,
        // 7002 as "07002". The index is opened anew on each call.
        return store::SlotIndex(shell::dataFile(store::files::kMeiComponentIndexA), store::kCodeSlots).readSlot(rec);
    }
    static std::string ownerSlotA(int32_t rec) {
        return store::SlotIndex(shell::dataFile(store::files::kMeiOwnerIndexA), store::kCodeSlots).readSlot(rec);
    }
};

TEST_F(MeiMasSheets, NewCopiedAndJobCopiedSheetsLoseNothingAndKeepTheirIndexSlots) {
    flat(101, 1000), flat(102, 250);
    const int32_t rec = sheet(5000, [](store::TankaRecordA& a) {
        a.Code2 = "K2";
        a.CodeB = "B1";
        a.SheetQty = 2;
    });
    line(5000, 101, 3, true), line(5000, -2, 10);
    editor::MeiMasSheet s = editor::LoadMeiMasSheet(rec);
    editor::RecalcMeiSheetA(s);

    // A new sheet on the entry row: an empty composed price and a line.
    ASSERT_TRUE(editor::NewMasSheetOnRow(s, 3, 7002));
    EXPECT_EQ(s.count(), 3);
    const auto made = store::LookupTankaA(7002);
    ASSERT_TRUE(made);
    EXPECT_EQ(made.value.MeisaiMark, "+");
    EXPECT_EQ(s.priceOf(3), made.record);
    EXPECT_EQ(lineA(s.recordOf(3)).OwnerCode, 5000);
    EXPECT_EQ(componentSlotA(s.recordOf(3)), "07002");
    // The counter holds the code just used, not the next free one.
    EXPECT_EQ(shell::state().NextBasicCode, 7002);

    // A basic copy: code 2, 3 and Code12 blank, CodeB and prices kept, every
    // line again under the new owner, in order.
    const int32_t copy = editor::CopyMasSheet(s, 8000);
    const store::TankaRecordA c = store::GetTankaA(copy);
    EXPECT_EQ(c.Code, 8000);
    EXPECT_EQ(text::rtrimBlanks(c.Code2), "");
    EXPECT_EQ(text::rtrimBlanks(c.CodeB), "B1");
    EXPECT_EQ(c.Price[7], store::GetTankaA(rec).Price[7]);
    const editor::MeiMasSheet copied = editor::LoadMeiMasSheet(copy);
    // The line added for 7002 is copied too, which makes three.
    ASSERT_EQ(copied.count(), 3);
    EXPECT_EQ(lineA(copied.recordOf(1)).ComponentCode, 101);
    EXPECT_EQ(lineA(copied.recordOf(1)).Base2Flag, "1");
    EXPECT_EQ(lineA(copied.recordOf(3)).ComponentCode, 7002);
    // The owner index must name the new owner for the copied lines, even for a rate line such as
    // row 2.
    EXPECT_EQ(ownerSlotA(copied.recordOf(2)), "08000");

    // Into the job: the current district's prices as current values.
    shell::state().CurrentDistrict = 4;
    // The recomputation comes before the job copy, because the copy takes its price from the
    // stored district prices, here district 4.
    editor::RecalcMeiSheetA(s);
    const int32_t job = editor::CopyMasSheetToJob(job::ShownJobFiles(), shell::state().CurrentDistrict, s, 2500);
    const store::TankaRecordB b = store::GetTankaB(job::ShownJobFiles(), job);
    EXPECT_EQ(b.Code, 2500);
    EXPECT_EQ(b.Price[1], store::GetTankaA(rec).Price[4]);
    // The current value sits at index 1 of a job price, and index 0 must stay 0. The line
    // quantities below follow the same layout.
    EXPECT_EQ(b.Price[0], 0);
    EXPECT_EQ(b.SheetQty, 2);
    EXPECT_EQ(b.MeisaiMark, "+");
    EXPECT_EQ(store::LookupTankaB(job::ShownJobFiles(), 2500).record, job);
    const std::vector<int32_t> jobLines = store::SheetLinesOf(job::ShownJobFiles(), 2500);
    ASSERT_EQ(jobLines.size(), 3u);
    // The qualifier is required: the line() helper of MeiMasRules, which appends basic lines,
    // hides the fixture's line() that reads a job line by record.
    EXPECT_EQ(MeiTest::line(jobLines[0]).Quantity[1], 3);
    EXPECT_EQ(MeiTest::line(jobLines[0]).Quantity[0], 0);
    EXPECT_EQ(MeiTest::line(jobLines[1]).ComponentCode, -2);
}

TEST_F(MeiMasSheets, DeletingAUsedSheetAsksWhereItIsUsedAndKeepsOtherSheetsLines) {
    flat(101, 1000);
    const int32_t outer = sheet(5000);
    const int32_t inner = sheet(5001);
    const int32_t use = line(5000, 5001, 1);
    const int32_t own = line(5001, 101, 2);
    // The inner sheet is the one deleted. It is both used by 5000 and has a line of its own, so
    // the two kinds of line can be told apart afterwards.
    const editor::MeiMasSheet s = editor::LoadMeiMasSheet(inner);
    const std::string lines = fileBytes("nMEI.mas"), prices = fileBytes("nM-DATA.mas");

    // Answering No must leave both files byte for byte as they were.
    dialogs.answer(ui::vbNo);
    EXPECT_FALSE(editor::DeleteMasSheet(s));
    EXPECT_EQ(dialogs.calls().back().title, "明細No5000 に使用中です");
    EXPECT_EQ(fileBytes("nMEI.mas"), lines);
    EXPECT_EQ(fileBytes("nM-DATA.mas"), prices);

    dialogs.answer(ui::vbYes);
    EXPECT_TRUE(editor::DeleteMasSheet(s));
    // The record is not removed from the file but emptied to code 0, so the other records keep
    // their numbers.
    EXPECT_EQ(store::GetTankaA(inner).Code, 0);
    EXPECT_FALSE(store::LookupTankaA(5001));
    EXPECT_EQ(lineA(own).ComponentCode, 0);
    // The freed line must also leave the owner index, where "00000" marks an unused slot.
    EXPECT_EQ(ownerSlotA(own), "00000");
    EXPECT_EQ(lineA(use).ComponentCode, 5001);  // the other sheet's line stays
    (void)outer;
}

TEST_F(MeiMasSheets, CodePromptsProposeRefuseAndAskAgain) {
    flat(7000, 1), flat(7001, 1);
    // A sheet of the breakdown's chain. No counter file: 7000 up, past the
    // codes in use.
    dialogs.answerText("7001").answer(ui::vbOK).answerText("500").answer(ui::vbNo);
    EXPECT_EQ(editor::AskMasCode(job::ShownJobFiles(), MasCodeFor::NewSheet, true), 500);
    ASSERT_EQ(dialogs.calls().size(), 4u);
    // 7000 and 7001 are both taken, so the first free code is 7002.
    EXPECT_EQ(dialogs.calls()[0].defaultText, "7002");
    EXPECT_EQ(dialogs.calls()[1].prompt, "No.7001は既に作成済みです");
    EXPECT_EQ(dialogs.calls()[1].title, "新規明細表作成(A)");
    // After a refusal the prompt offers what was typed, not the first proposal.
    EXPECT_EQ(dialogs.calls()[2].defaultText, "7001");
    EXPECT_EQ(dialogs.calls()[3].prompt, "ユーザー登録は 1001 ～ 9999 までの番号でお願いします。");

    // Empties the record of calls as well, so that the indexes below start at 0 again.
    dialogs.clear();
    // For a basic copy 500 is refused outright, where a new sheet only asked. The empty text then
    // cancels the second prompt, and the result is 0.
    dialogs.answerText("500").answer(ui::vbOK).answerText("");
    EXPECT_EQ(editor::AskMasCode(job::ShownJobFiles(), MasCodeFor::BasicCopy, true), 0);
    EXPECT_EQ(dialogs.calls()[1].prompt, "コード１は1001から99999 までです");
}

}  // namespace
