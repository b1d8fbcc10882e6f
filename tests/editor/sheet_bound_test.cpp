// A sheet line's commit, job or basic, that would take a breakdown line, a
// heading's sums or the job's direct cost past the amount bound is refused
// naming that figure, told from the breakdown's sums held since it was last
// priced: with the sums held from the breakdown's own run, held from the
// first commit's pricing, carried over commits taken before, and priced
// again after a price changed behind them. Nothing is written on a
// refusal; at the bound the commit is stored.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "editor/mei_entry.h"
#include "editor/mei_mas_rules.h"
#include "editor/uchi_totals.h"
#include "job/koji_store.h"
#include "platform/ui/scripted_dialogs.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/record_io.h"
#include "store/sheet_line_files.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"
#include "store/write_step.h"
#include "uchi_fixture.h"

namespace sheet_bound_test {

using namespace editor;
using editortest::EditorTest;
using editortest::Line;

constexpr int64_t kBound = 100000000000000;  // 10^14, written out
const std::string kRange = "-100000000000000～100000000000000 の範囲で設定してください";

// The prices: a job price and a basic price of one yen, the job sheets 300
// and 310 and the basic sheet 400, each of one line of a one-yen price, so
// that a sheet's price is its line's quantity.
constexpr int32_t kJobYen = 201, kBasicYen = 401, kJobSheet = 300, kOtherSheet = 310, kBasicSheet = 400;
// Each breakdown line of a sheet takes it a million times: a sheet line's
// quantity q gives the breakdown line q × 10^6.
constexpr double kTimes = 1e6;

class SheetBoundTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        basicPrice({kBasicYen, 1, 0, 0});  // district 1: one yen
        composedBasic(kBasicSheet);
        jobPrice({kJobYen, 1, 0, 0});
        for (int32_t code : {kJobSheet, kOtherSheet}) jobPrice({code, 0, 0, 0, " ", " ", true});
        for (int32_t code : {kJobSheet, kOtherSheet}) {
            store::ClearMeiLine();
            auto& l = store::state().MeiLineBuffer;
            l.OwnerCode = code;
            l.ComponentCode = kJobYen;
            l.Quantity = {0, 10};
            store::AppendMeiLine(job::ShownJobFiles());
        }
        store::MeiLineRecordA a;
        a.OwnerCode = kBasicSheet;
        a.ComponentCode = kBasicYen;
        a.Quantity = 10;
        store::AppendMeiLineA(a);
        // Priced as their windows price them: each 10 yen.
        for (int32_t code : {kJobSheet, kOtherSheet}) {
            MeiSheet s = jobSheet(code);
            RecomputeMeiSheet(s);
        }
        MeiMasSheet b = basicSheet();
        RecalcMeiSheetA(b);
    }
    // The area emptied and set up again, for the next case of a table.
    void freshArea() {
        TearDown();
        for (const auto& e : std::filesystem::directory_iterator(area.path())) std::filesystem::remove_all(e.path());
        SetUp();
    }
    static void composedBasic(int32_t code) {
        store::TankaRecordA a;
        a.Code = code;
        a.Name = "明細" + std::to_string(code);
        a.MeisaiMark = "+";
        store::AppendTankaA(a);
    }
    static MeiSheet jobSheet(int32_t code) {
        return LoadMeiSheet(job::ShownJobFiles(), store::LookupTankaB(job::ShownJobFiles(), code).record);
    }
    static double jobPriceOf(int32_t code) { return store::LookupTankaB(job::ShownJobFiles(), code).value.Price[1]; }
    static MeiMasSheet basicSheet() { return LoadMeiMasSheet(store::FindTankaRecordA(kBasicSheet)); }
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The job's files and the master's prices.
    static std::vector<std::string> filesNow() {
        std::vector<std::string> out;
        for (const std::string& p : job::JobAndBreakdownPaths(job::ShownJobFiles())) out.push_back(bytesOf(p));
        out.push_back(bytesOf(shell::state().DataFolderPath + "nM-DATA.mas"));
        return out;
    }
};

// A commit of quantity `qty` on the one line of a sheet.
using Commit = std::function<bool(double qty)>;
Commit jobSheetQty(int32_t code) {
    return [code](double qty) {
        MeiSheet s = LoadMeiSheet(job::ShownJobFiles(), store::LookupTankaB(job::ShownJobFiles(), code).record);
        return CommitMeiQty(s, 1, qty);
    };
}
Commit basicSheetQty() {
    return [](double qty) {
        MeiMasSheet s = LoadMeiMasSheet(store::FindTankaRecordA(kBasicSheet));
        return CommitMeiMasQty(s, 1, qty);
    };
}

// How the breakdown's sums stand when the commits start.
enum class Held { ByItsRun, ByTheFirstCommit, PriceChangedBehind };

TEST_F(SheetBoundTest, ACommitIsRefusedNamingTheFigureThatWouldPassFromTheSumsHeld) {
    const int64_t fill = kBound - 20 * static_cast<int64_t>(kTimes);  // the heading at the bound at q = 20
    struct Case {
        const char* name;
        std::vector<Line> lines;
        int32_t sheet;  // whose line is committed (kBasicSheet: the basic sheet)
        // Quantities committed in turn; the last is refused when `refusal`
        // is not empty.
        std::vector<double> qtys;
        std::string refusal;
        int64_t direct;  // the direct cost stored after the commits taken
    };
    const Case cases[] = {
        {"line past", {{kJobSheet, kTimes}}, kJobSheet, {100100000}, "内訳表の行の金額は " + kRange, 10 * 1000000},
        {"heading at the bound",
         {{kChukei, 0, false, "擁壁工"}, {kJobSheet, kTimes}, {kJobYen, static_cast<double>(fill)}},
         kJobSheet, {15, 20}, "", kBound},
        {"heading one beyond",
         {{kChukei, 0, false, "擁壁工"}, {kJobSheet, kTimes}, {kJobYen, static_cast<double>(fill)}},
         kJobSheet, {15, 21}, "内訳表の見出し「擁壁工」の計は " + kRange, fill + 15 * 1000000},
        {"direct cost one beyond",
         {{kDaikei, 0, false, "A"}, {kJobSheet, kTimes}, {kDaikei, 0, false, "B"}, {kJobYen, static_cast<double>(fill)}},
         kJobSheet, {21}, "直接工事費は " + kRange, fill + 10 * 1000000},
        // Another sheet's commit taken first moves the heading the refused
        // commit would pass: the sums held carry it.
        {"after another sheet's commit",
         {{kChukei, 0, false, "擁壁工"},
          {kJobSheet, kTimes},
          {kOtherSheet, kTimes},
          {kJobYen, static_cast<double>(fill - 10 * static_cast<int64_t>(kTimes))}},
         kOtherSheet, {16}, "内訳表の見出し「擁壁工」の計は " + kRange, fill + 15 * 1000000},
        // The line turned from its largest one way to its largest the
        // other, against a line that cancelled it: each line within, the
        // direct cost twice past.
        {"a line turned against one that cancelled it",
         {{kJobSheet, kTimes}, {kJobYen, -9e13}},
         kJobSheet, {9e7, -9e7}, "直接工事費は " + kRange, 0},
        {"basic sheet heading at the bound",
         {{kChukei, 0, false, "擁壁工"}, {kBasicSheet, kTimes}, {kJobYen, static_cast<double>(fill)}},
         kBasicSheet, {15, 20}, "", kBound},
        {"basic sheet heading one beyond",
         {{kChukei, 0, false, "擁壁工"}, {kBasicSheet, kTimes}, {kJobYen, static_cast<double>(fill)}},
         kBasicSheet, {21}, "内訳表の見出し「擁壁工」の計は " + kRange, fill + 10 * 1000000},
        {"basic sheet direct cost one beyond",
         {{kDaikei, 0, false, "A"}, {kBasicSheet, kTimes}, {kDaikei, 0, false, "B"}, {kJobYen, static_cast<double>(fill)}},
         kBasicSheet, {15, 21}, "直接工事費は " + kRange, fill + 15 * 1000000},
    };
    for (const Case& c : cases)
        for (const Held held : {Held::ByItsRun, Held::ByTheFirstCommit, Held::PriceChangedBehind}) {
            SCOPED_TRACE(std::string(c.name) + " / held " + std::to_string(static_cast<int>(held)));
            freshArea();
            UchiLines lines = writeLines(c.lines);
            if (held == Held::ByItsRun) {
                ASSERT_FALSE(ComputeUchiTotals(lines).Kept);
            }
            const Commit commit = c.sheet == kBasicSheet ? basicSheetQty() : jobSheetQty(c.sheet);
            std::vector<double> qtys = c.qtys;
            if (c.name == std::string("after another sheet's commit")) {
                // Sheet 300 raised to 15 first: 310 at 16 then takes the
                // heading a million past the bound, at 15 it would not.
                ASSERT_TRUE(jobSheetQty(kJobSheet)(15));
            }
            for (std::size_t i = 0; i + 1 < qtys.size(); ++i) ASSERT_TRUE(commit(qtys[i])) << qtys[i];
            if (held == Held::PriceChangedBehind) {
                // The one-yen price written again behind the sums held, as
                // another program could: they are priced again.
                const int32_t record = store::FindTankaByCodeB(job::ShownJobFiles(), kJobYen);
                store::WriteTankaB(job::ShownJobFiles(), record);
            }
            const std::vector<std::string> before = filesNow();
            ui::ScriptedDialogs said;
            said.answer(ui::vbOK);
            said.onUnexpected = [](const std::string&) {};
            const bool taken = commit(qtys.back());
            const std::vector<std::string> after = filesNow();
            // The breakdown priced whole gives the figures the commit left.
            UchiLines again = LoadUchiLines(job::ShownJobFiles());
            const UchiTotals t = ComputeUchiTotals(again);
            if (!c.refusal.empty()) {
                EXPECT_FALSE(taken);
                EXPECT_EQ(said.messages(), std::vector<std::string>{c.refusal});
                EXPECT_TRUE(after == before) << "nothing is written";
            } else {
                EXPECT_TRUE(taken);
                EXPECT_EQ(said.messages(), std::vector<std::string>{});
            }
            EXPECT_FALSE(t.Kept) << t.PastBound;
            EXPECT_EQ(jobRecord().DirectCost[1], static_cast<double>(c.direct));
        }
}

// A line changed behind the sums held (another program, a store's writer)
// is seen: the sums are priced again, and the commit that takes the heading
// past the bound with the line as it now is is refused.
TEST_F(SheetBoundTest, ALineChangedBehindTheSumsHeldIsSeen) {
    const int64_t fill = kBound - 20 * static_cast<int64_t>(kTimes);
    UchiLines lines = writeLines({{kChukei, 0, false, "擁壁工"}, {kJobSheet, kTimes}, {kJobYen, static_cast<double>(fill)}});
    ASSERT_FALSE(ComputeUchiTotals(lines).Kept);
    ASSERT_TRUE(jobSheetQty(kJobSheet)(15));  // the sums held carried over it
    store::UchiLine u = store::GetUchiLine(job::ShownJobFiles(), 3);
    u.line.Quantity[1] = static_cast<double>(fill + 1);
    store::WriteUchiLine(job::ShownJobFiles(), 3, u);
    ui::ScriptedDialogs said;
    said.answer(ui::vbOK);
    said.onUnexpected = [](const std::string&) {};
    EXPECT_FALSE(jobSheetQty(kJobSheet)(20));
    EXPECT_EQ(said.messages(), std::vector<std::string>{"内訳表の見出し「擁壁工」の計は " + kRange});
    EXPECT_EQ(jobPriceOf(kJobSheet), 15);
}

// The sheets above a changed price are priced as a recalculation will price
// them, from the prices as they are now: lines of one price that cancel
// leave a sheet within however large each is, two that add take it past,
// one level up or two, a sheet above whose stored price an earlier commit
// below left behind is priced with that commit in it, and a price written
// between two checks is taken as written, also by a commit within the size
// the sheets above were bounded at before. A refusal names the sheet and
// writes nothing.
TEST_F(SheetBoundTest, ASheetAboveIsPricedAsItWillBeNotFromItsStoredPrice) {
    constexpr int32_t kAbove = 320, kTop = 330;
    struct Held {
        int32_t owner, code;
        double qty;
    };
    struct Case {
        const char* name;
        std::vector<Held> above;   // the lines of sheets 320 and 330, priced in that order
        std::vector<double> qtys;  // sheet 300's quantity committed in turn; all but the last taken
        std::string refusal;       // of the last, empty: taken
        double other = 0;          // sheet 310's quantity committed before the last, when not 0
    };
    const std::string past320 = "明細 320 の単価は " + kRange, past330 = "明細 330 の単価は " + kRange;
    const Case cases[] = {
        // 320 = 10^7 × q − 10^7 × q: each line 6 × 10^13, the price 0.
        {"one level, lines that cancel", {{kAbove, kJobSheet, 1e7}, {kAbove, kJobSheet, -1e7}}, {6e6}, ""},
        // 320 = 2 × 10^7 × q = 1.2 × 10^14.
        {"one level, lines that add", {{kAbove, kJobSheet, 1e7}, {kAbove, kJobSheet, 1e7}}, {6e6}, past320},
        // 320 = 6 × 10^13; 330 = 320 − 320.
        {"two levels, lines that cancel",
         {{kAbove, kJobSheet, 1e7}, {kTop, kAbove, 1}, {kTop, kAbove, -1}}, {6e6}, ""},
        {"two levels, lines that add", {{kAbove, kJobSheet, 1e7}, {kTop, kAbove, 1}, {kTop, kAbove, 1}}, {6e6}, past330},
        // 320 stored at 10^8 while 300 goes to 9 × 10^6 (320 then 9 × 10^13)
        // and then to 1.1 × 10^7 (320 then 1.1 × 10^14).
        {"one level, stored price left behind", {{kAbove, kJobSheet, 1e7}}, {9e6, 1.1e7}, past320},
        // 330 = 2 × 320: 8 × 10^13 at 4 × 10^6, 1.2 × 10^14 at 6 × 10^6.
        {"two levels, stored prices left behind", {{kAbove, kJobSheet, 1e7}, {kTop, kAbove, 2}}, {4e6, 6e6}, past330},
        // 320 = 10^7 × (300 + 310): 310 raised to 5 × 10^6 after checks
        // that priced 320 with it at 10 is priced at its new price, 320
        // then 1.1 × 10^14.
        {"a price below written between the commits", {{kAbove, kJobSheet, 1e7}, {kAbove, kOtherSheet, 1e7}},
         {20, 30, 6e6}, past320, 5e6},
        // 320 bounded with 300 at up to twice 10^5 while 310 was 10; 310
        // raised to 9.8 × 10^6 (320 then 9.9 × 10^13) is taken at its new
        // price by the next commit of 300 within that size: 320 then just
        // past the bound.
        {"a price below written within a size bounded before", {{kAbove, kJobSheet, 1e7}, {kAbove, kOtherSheet, 1e7}},
         {1e5, 200001}, past320, 9.8e6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshArea();
        for (int32_t code : {kAbove, kTop}) jobPrice({code, 0, 0, 0, " ", " ", true});
        writeLines({{kJobYen, 1}});  // a breakdown whose sums the commits hold
        for (const Held& h : c.above) {
            store::ClearMeiLine();
            auto& l = store::state().MeiLineBuffer;
            l.OwnerCode = h.owner;
            l.ComponentCode = h.code;
            l.Quantity = {0, h.qty};
            store::AppendMeiLine(job::ShownJobFiles());
        }
        for (int32_t code : {kAbove, kTop}) {
            MeiSheet s = jobSheet(code);
            RecomputeMeiSheet(s);
        }
        const double above = jobPriceOf(kAbove), top = jobPriceOf(kTop);
        const Commit commit = jobSheetQty(kJobSheet);
        for (std::size_t i = 0; i + 1 < c.qtys.size(); ++i) ASSERT_TRUE(commit(c.qtys[i])) << c.qtys[i];
        // A commit prices its own sheet alone: those above keep their prices.
        ASSERT_EQ(jobPriceOf(kAbove), above);
        ASSERT_EQ(jobPriceOf(kTop), top);
        if (c.other != 0) {
            ASSERT_TRUE(jobSheetQty(kOtherSheet)(c.other));
        }
        const std::vector<std::string> before = filesNow();
        ui::ScriptedDialogs said;
        said.answer(ui::vbOK);
        said.onUnexpected = [](const std::string&) {};
        const bool taken = commit(c.qtys.back());
        if (c.refusal.empty()) {
            EXPECT_TRUE(taken);
            EXPECT_EQ(said.messages(), std::vector<std::string>{});
            EXPECT_EQ(jobPriceOf(kJobSheet), c.qtys.back());
        } else {
            EXPECT_FALSE(taken);
            EXPECT_EQ(said.messages(), std::vector<std::string>{c.refusal});
            EXPECT_TRUE(filesNow() == before) << "nothing is written";
            EXPECT_EQ(jobPriceOf(kJobSheet), c.qtys.size() > 1 ? c.qtys[c.qtys.size() - 2] : 10);
        }
    }
}

// A commit is told safe for the sheets above it from their shapes held and
// the sizes of the prices they take, without pricing them; what it is told
// from follows the files by every road: a line of a sheet above changed
// through the sheets' own writes, by a write of its record alone or as part
// of a larger step, a plain price a sheet above takes raised, and a sheet
// taken as a plain price until its first line makes it a composed one. In
// each the commit that takes sheet 320 past the bound is refused naming it,
// and nothing is written; the same commit was taken before the change.
TEST_F(SheetBoundTest, WhatTheSheetsAboveAreBoundedFromFollowsTheFilesByEveryRoad) {
    constexpr int32_t kAbove = 320, kNew = 340, kPlain = 202;
    const std::string past320 = "明細 320 の単価は " + kRange;
    // The line of 320 that takes `code`, at quantity `qty`.
    const auto lineOf = [](int32_t code, double qty) {
        for (int32_t r : store::SheetLinesOf(job::ShownJobFiles(), kAbove)) {
            store::MeiLineRecord l = store::GetMeiLine(job::ShownJobFiles(), r);
            if (l.ComponentCode != code) continue;
            l.Quantity[1] = qty;
            return std::pair{r, l};
        }
        return std::pair{0, store::MeiLineRecord{}};
    };
    struct Case {
        const char* name;
        double newQty;                 // 320's line of sheet 340
        std::function<void()> change;  // made before the commit (none: the commit itself)
        Commit commit;                 // refused after the change
        double qty;
    };
    const Case cases[] = {
        {"a line above written through the sheets' lines", 1,
         [&] {
             const auto [r, l] = lineOf(kJobSheet, 1e7);
             store::WriteMeiLine(job::ShownJobFiles(), r, l);
         },
         jobSheetQty(kJobSheet), 2e7},
        {"a line above written as its record alone", 1,
         [&] {
             const auto [r, l] = lineOf(kJobSheet, 1e7);
             store::writeRecord(store::JobSheetLineFiles(job::ShownJobFiles()).lines, r, l);
         },
         jobSheetQty(kJobSheet), 2e7},
        {"a line above written in a larger step", 1,
         [&] {
             const auto [r, l] = lineOf(kJobSheet, 1e7);
             store::WriteStep step;
             store::JobSheetLineFiles(job::ShownJobFiles()).write(step, r, l);
             step.done();
         },
         jobSheetQty(kJobSheet), 2e7},
        {"a plain price above raised", 1,
         [&] {
             const store::Found<store::TankaRecordB> p = store::LookupTankaB(job::ShownJobFiles(), kPlain);
             store::TankaRecordB raised = p.value;
             raised.Price[1] = 9.9999999e13;
             store::WriteTankaB(job::ShownJobFiles(), p.record, raised);
         },
         jobSheetQty(kJobSheet), 2e7},
        {"a sheet taken as a plain price until its first line", 1e7, {}, jobSheetQty(kNew), 2e7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshArea();
        jobPrice({kAbove, 0, 0, 0, " ", " ", true});
        jobPrice({kNew, 0, 0, 0});  // its line not yet priced: a plain price of 0
        jobPrice({kPlain, 1, 0, 0});
        writeLines({{kAbove, 1}});
        for (const auto& [owner, code, qty] : std::vector<std::tuple<int32_t, int32_t, double>>{
                 {kAbove, kJobSheet, 1}, {kAbove, kPlain, 1}, {kAbove, kNew, c.newQty}, {kNew, kJobYen, 0}}) {
            store::ClearMeiLine();
            auto& l = store::state().MeiLineBuffer;
            l.OwnerCode = owner;
            l.ComponentCode = code;
            l.Quantity = {0, qty};
            store::AppendMeiLine(job::ShownJobFiles());
        }
        MeiSheet above = jobSheet(kAbove);
        RecomputeMeiSheet(above);
        // Taken while the sheets above are small: the shapes are held.
        ASSERT_TRUE(jobSheetQty(kJobSheet)(20));
        if (c.change) {
            ASSERT_TRUE(c.commit(c.qty - 1)) << "before the change";
            c.change();
        }
        const std::vector<std::string> before = filesNow();
        ui::ScriptedDialogs said;
        said.answer(ui::vbOK);
        said.onUnexpected = [](const std::string&) {};
        EXPECT_FALSE(c.commit(c.qty));
        EXPECT_EQ(said.messages(), std::vector<std::string>{past320});
        EXPECT_TRUE(filesNow() == before) << "nothing is written";
    }
}

}  // namespace sheet_bound_test
