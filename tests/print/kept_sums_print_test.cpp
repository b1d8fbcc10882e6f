// A job whose breakdown sums passed the amount bound by a road no input
// check sees (a basic price raised in the master under its lines, a change
// of district) keeps its stored totals: the job form, the job list and every
// print and the workbook then say why instead of showing totals that are not
// its lines', across a restart, until a run stores the sums again. And the
// continuous print and the workbook lay out every page from the figures the
// job holds after them: the sheets they recompute and the breakdown's sums
// are brought in step before the first page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/uchi_lines.h"
#include "editor/uchi_totals.h"
#include "job/header_labels.h"
#include "job/koji_store.h"
#include "lists/job_list.h"
#include "print/excel_export.h"
#include "print/excel_page.h"
#include "print/request.h"
#include "print_fixture.h"
#include "shell/format.h"
#include "store/figure_bound.h"
#include "store/kept_sums.h"
#include "store/tanka_store_a.h"
#include "support/handed_print.h"

namespace printtest {
namespace kept_sums_print_test {

// The fixture's basic price 101 (普通作業員, 20,000 in every district) under
// line 2 (2.5 people): raised to this, the line's amount is 102.5 × 10^12,
// past the bound of 10^14.
constexpr double kRaised = 41e12;
const std::string kWords = "行の金額が 100000000000000 を超えるため、工事の合計を保存できません。";

std::string yen(double v) { return text::trimBlanks(shell::FormatAligned(v, "###,###,###,##0", 0)); }

class KeptSums : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        handBreakdown();
        dialogs.onUnexpected = [](const std::string&) {};
    }

    // The breakdown's totals run, as the window runs it on opening and at 再計算.
    static editor::UchiTotals totalsRun() {
        editor::UchiLines lines = editor::LoadUchiLines(job::ShownJobFiles());
        return editor::ComputeUchiTotals(lines);
    }
    // Basic price 101 at `price` in `district` (0: every district).
    static void price101(double price, int district = 0) {
        const int32_t r = store::FindTankaRecordA(101);
        store::TankaRecordA a = store::GetTankaA(r);
        for (int d = 1; d <= 28; ++d)
            if (district == 0 || d == district) a.Price[d] = price;
        store::WriteTankaA(r, a);
    }
    // The program started again on the area as it stands, the job shown.
    void restart() {
        const int16_t district = shell::state().CurrentDistrict;
        ui::forms().reset();
        startProgram();
        shell::state().CurrentDistrict = district;
        job::state().CurrentJobRecord = 1;
        job::state().CurrentJobNo = 1;
        job::ReadKojiRecord(1);
        handBreakdown();
    }
    static bool noted() { return std::filesystem::exists(job::ShownJobFiles().path(".KPT")); }
    // What a print of `form` says and whether it laid out any page.
    struct Outcome {
        std::vector<std::string> said;
        bool pages = false;
    };
    Outcome print(const char* form) {
        const std::size_t before = dialogs.calls().size();
        runJob(form);
        Outcome o;
        for (std::size_t i = before; i < dialogs.calls().size(); ++i) o.said.push_back(dialogs.calls()[i].prompt);
        o.pages = ui::forms().isLoaded(shell::kPreviewForm) && !document().pages().empty();
        ui::forms().unload(shell::kPreviewForm);
        return o;
    }
    // The numbers of column 9 (the amounts) of the workbook's breakdown: from
    // its title row to its 直接工事費 計, in row order.
    static std::vector<double> breakdownAmounts(const print::ExcelSheet& x) {
        std::vector<double> out;
        bool in = false;
        for (int r = 1; r <= x.grid.rowCount(); ++r) {
            if (x.grid.textOf(r, 8) == "内訳表") in = true;
            if (!in) continue;
            if (x.grid.cell(r, 9).kind == sheet::CellKind::Number) out.push_back(x.grid.cell(r, 9).number);
            if (x.grid.textOf(r, 1) == "直接工事費　計") {
                if (x.grid.cell(r + 1, 9).kind == sheet::CellKind::Number) out.push_back(x.grid.cell(r + 1, 9).number);
                break;
            }
        }
        return out;
    }
    static print::ExcelFillEnd fillExport(print::ExcelSheet& x) {
        print::SetupExcelSheet(x);
        x.grid.setRowCount(40);
        const print::ActiveRequest active(testsupport::handedPrint());
        return print::FillExcelExport(x);
    }
};

// The two roads, each taken past the bound and back.
TEST_F(KeptSums, EveryPlaceThatShowsOrPrintsTheSumsSaysWhyWhileTheyCannotBeStored) {
    const struct Road {
        const char* name;
        std::function<void()> past, back;
    } roads[] = {
        {"a basic price raised in the master", [] { price101(kRaised); }, [] { price101(20000); }},
        {"a change of district", [] {
             price101(kRaised, 13);
             shell::state().CurrentDistrict = 13;
         },
         [] { shell::state().CurrentDistrict = 1; }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        shell::state().CurrentDistrict = 1;
        price101(20000);
        ASSERT_FALSE(totalsRun().Kept);
        ASSERT_FALSE(noted());
        const job::KojiRecord stored = job::GetKojiRecord(1);
        ASSERT_EQ(stored.DirectCost[1], 91100);

        road.past();
        const editor::UchiTotals kept = totalsRun();
        ASSERT_TRUE(kept.Kept);
        EXPECT_EQ(kept.PastBound, "行の金額が 100000000000000 を超えるため、合計は保存されている値のままです。");
        EXPECT_EQ(job::GetKojiRecord(1).DirectCost[1], 91100) << "the stored totals are kept";
        EXPECT_TRUE(noted());

        // The job form and the job list; every print of the job's sums
        // refuses with the words and lays out no page, the workbook too;
        // the same after a restart (the program's state gone, the area
        // read afresh).
        for (const bool restarted : {false, true}) {
            SCOPED_TRACE(restarted ? "after a restart" : "at once");
            if (restarted) restart();
            const job::KojiRecord rec = job::GetKojiRecord(1);
            const job::JobRecordLabels labels = job::LabelsOfRecord(rec, job::ShownJobFiles());
            EXPECT_EQ(labels.DirectCost, "");
            EXPECT_EQ(labels.ContractPrice, "");
            EXPECT_EQ(labels.Tax, "");
            ASSERT_TRUE(labels.KeptSumsMessage);
            EXPECT_EQ(*labels.KeptSumsMessage, kWords);
            const lists::JobRow row = lists::JobRowOf(1, rec);
            EXPECT_EQ(row.cells[5], lists::kKeptSumsCell);
            EXPECT_EQ(row.cells[6], "");
            for (const char* form : {shell::kUchiPrintJob, shell::kKeihiPrintJob, shell::kCover1PrintJob,
                                     shell::kCover2PrintJob, shell::kContinuousPrintJob}) {
                SCOPED_TRACE(form);
                const Outcome o = print(form);
                EXPECT_EQ(o.said, std::vector<std::string>{kWords});
                EXPECT_FALSE(o.pages);
            }
            print::ExcelSheet x;
            EXPECT_EQ(fillExport(x), print::ExcelFillEnd::Stopped);
            EXPECT_EQ(dialogs.last().prompt, kWords);
            EXPECT_TRUE(breakdownAmounts(x).empty()) << "no breakdown in the workbook";
            EXPECT_EQ(job::GetKojiRecord(1).DirectCost[1], 91100) << "nothing the prints did stored the sums";
        }

        // Back within the bound: the next run stores the sums and the note
        // goes; the job shows and prints its figures again.
        road.back();
        ASSERT_FALSE(totalsRun().Kept);
        EXPECT_FALSE(noted());
        const job::JobRecordLabels labels = job::LabelsOfRecord(job::GetKojiRecord(1), job::ShownJobFiles());
        EXPECT_FALSE(labels.KeptSumsMessage);
        EXPECT_EQ(text::trimBlanks(labels.DirectCost), "91,100");
        // The printed breakdown: its heading's 計 and its 直接工事費 計 are
        // the sum of the lines under them, as the job now holds them.
        runJob(shell::kUchiPrintJob);
        std::vector<std::string> amounts;  // the amount column: figures right-aligned in 16
        for (const auto& e : printed())
            if (e.text.size() == 16 && e.text.back() != ' ' && e.text.find(',') != std::string::npos)
                amounts.push_back(text::trimBlanks(e.text));
        EXPECT_EQ(amounts, (std::vector<std::string>{"91,100", "50,000", "15,000", "26,100", "91,100"}));
        ui::forms().unload(shell::kPreviewForm);
    }
}

// A job an older build stored past the bound, its headings and totals the
// sums of its lines: nothing is noted, and it prints as it stands.
TEST_F(KeptSums, TotalsThatAreTheSumsOfTheLinesPastTheBoundAreNotNoted) {
    price101(kRaised);
    {
        const store::FiguresUnboundForTest older;
        uchiLine(1, -1, 0, "道路工", 2.5 * kRaised + 15000 + 26100);
        job::KojiRecord rec = job::GetKojiRecord(1);
        rec.DirectCost = {0, 2.5 * kRaised + 15000 + 26100};
        job::PutKojiRecord(1, rec);
    }
    const editor::UchiTotals t = totalsRun();
    EXPECT_TRUE(t.Kept);
    EXPECT_FALSE(noted());
    EXPECT_TRUE(print(shell::kUchiPrintJob).pages);
}

// The continuous print and the workbook with sheet 45 stored at a price its
// lines no longer give (2,400; they give 2,175), and with it a sheet of a
// lower code that holds it: every page and every cell shows the figures the
// job holds after the run, the breakdown's line, its heading and its total,
// the statement's direct cost and the sheets' own prices.
class InStep : public KeptSums {
protected:
    // Sheet 44 (one unit of sheet 45 a unit) stored at 2,400 too.
    void holdingSheet() {
        store::ClearTankaRecordB();
        auto& b = store::state().TankaBufferB;
        b.Code = 44;
        b.Name = "型枠据付工";
        b.Unit = "m2";
        b.Price = {2400, 2400};
        b.MeisaiMark = "+";
        b.Multiplier = 1.0f;
        b.SheetQty = 1;
        b.UnitBase = 1;
        store::AppendTankaB(job::ShownJobFiles());
        sheetLine(44, 45, 1, " ");
    }
    void staleSheet45() {
        store::TankaRecordB t = store::GetTankaB(job::ShownJobFiles(), sheetRecord);
        t.Price = {2400, 2400};
        store::WriteTankaB(job::ShownJobFiles(), sheetRecord, t);
    }
    static double storedPrice(int32_t code) { return store::LookupTankaB(job::ShownJobFiles(), code).value.Price[1]; }
    static bool onPage(const std::vector<printdoc::TextEntry>& all, int page, const std::string& t) {
        return std::any_of(all.begin(), all.end(),
                           [&](const printdoc::TextEntry& e) { return e.page == page && text::trimBlanks(e.text) == t; });
    }
    // The page of sheet `code`'s own statement: its title "第 … <code>号表"
    // above "明細表".
    static int sheetPage(const std::vector<printdoc::TextEntry>& all, int32_t code) {
        const std::string tail = std::to_string(code) + "号表";
        for (const auto& e : all) {
            const std::string t = text::trimBlanks(e.text);
            if (t.rfind("第", 0) == 0 && t.size() >= tail.size() &&
                t.compare(t.size() - tail.size(), tail.size(), tail) == 0 && pageOf(all, "明細表") > 0 &&
                std::any_of(all.begin(), all.end(), [&](const printdoc::TextEntry& m) {
                    return m.page == e.page && m.text.rfind("明細表", 0) == 0;
                }))
                return e.page;
        }
        return 0;
    }
    static int pageOf(const std::vector<printdoc::TextEntry>& all, const std::string& part) {
        for (const auto& e : all)
            if (e.text.find(part) != std::string::npos) return e.page;
        return 0;
    }
};

TEST_F(InStep, EveryPageOfTheContinuousPrintShowsTheFiguresStoredAfterIt) {
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "sheet 45 held by sheet 44" : "sheet 45 alone");
        if (nested) holdingSheet();
        staleSheet45();
        runJob(shell::kContinuousPrintJob);
        const auto all = printed();
        // After the run: the stored figures.
        const double p45 = storedPrice(45);
        EXPECT_EQ(p45, 2175) << "the sheet's lines: 0.53 × 20,000 + 0.21 × 15,000, 1.5 × 5, …";
        const double heading = store::GetUchiLine(job::ShownJobFiles(), 1).line.Amount[1];
        const double direct = job::GetKojiRecord(1).DirectCost[1];
        EXPECT_EQ(heading, 50000 + 15000 + 12 * p45) << "the heading holds the sum of its lines";
        EXPECT_EQ(direct, heading);
        // The breakdown's page: line 4 at the stored price, the heading and
        // the total as stored; the old price nowhere.
        const int breakdown = pageOf(all, "内訳表");
        ASSERT_GT(breakdown, 0);
        for (const std::string& t : {yen(p45), yen(12 * p45), yen(heading), yen(direct)})
            EXPECT_TRUE(onPage(all, breakdown, t)) << t;
        for (const std::string& t : {std::string("2,400"), yen(12 * 2400)})
            for (const auto& e : all) EXPECT_NE(text::trimBlanks(e.text), t) << "page " << e.page;
        // Each sheet's own page ends on its stored price.
        const int sheet45 = sheetPage(all, 45);
        ASSERT_GT(sheet45, 0);
        EXPECT_TRUE(onPage(all, sheet45, yen(p45)));
        if (nested) {
            const int sheet44 = sheetPage(all, 44);
            ASSERT_GT(sheet44, 0);
            EXPECT_EQ(storedPrice(44), p45) << "one unit of sheet 45";
            EXPECT_TRUE(onPage(all, sheet44, yen(storedPrice(44))));
        }
        ui::forms().unload(shell::form::CHK_t);
    }
}

TEST_F(InStep, EveryCellOfTheWorkbookShowsTheFiguresStoredAfterIt) {
    staleSheet45();
    dialogs.answer(ui::vbNo);  // 再計算の必要があります。変換を中止しますか？
    print::ExcelSheet x;
    ASSERT_EQ(fillExport(x), print::ExcelFillEnd::Completed);
    const double p45 = storedPrice(45);
    ASSERT_EQ(p45, 2175);
    const double heading = store::GetUchiLine(job::ShownJobFiles(), 1).line.Amount[1];
    // The heading above its three lines and the total below them.
    EXPECT_EQ(breakdownAmounts(x), (std::vector<double>{heading, 50000, 15000, 12 * p45, heading}));
    EXPECT_EQ(heading, 50000 + 15000 + 12 * p45);
    EXPECT_EQ(job::GetKojiRecord(1).DirectCost[1], heading);
}

}  // namespace kept_sums_print_test
}  // namespace printtest
