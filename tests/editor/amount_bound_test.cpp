// A breakdown commit that would take a line's amount, a heading's sums or
// the job's direct cost past the amount bound is refused before anything is
// written, with the figure and its range said; at the bound it is stored,
// and a fresh run reads back what the commit stored.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "editor/uchi_commit.h"
#include "editor/uchi_line_ops.h"
#include "job/koji_store.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/error.h"
#include "store/damage.h"
#include "store/figure_bound.h"
#include "uchi_fixture.h"

namespace amount_bound_test {

using namespace editor;
using editortest::EditorTest;
using editortest::Line;

// The unit prices of the cases: a line of the price, a price of one
// yen to fill a sum up to the yen, and a price whose budget part is the
// large one.
constexpr int32_t kLarge = 201, kYen = 202, kBudget = 203;
// Prices stored past the bound (as a build before the bound could leave
// them): a basic one and a job one.
constexpr int32_t kPastBasic = 205, kPastJob = 206;
constexpr int64_t kLargePrice = 122703713;
constexpr int64_t kBound = 100000000000000;  // 10^14, written out

// The largest quantity in thousandths whose amount at `price` stays within
// the bound, and that amount: integer arithmetic, beside the program's.
constexpr int64_t kLargestThousandths = kBound * 1000 / kLargePrice;
constexpr int64_t kLargestAmount = kLargestThousandths * kLargePrice / 1000;
const double kLargestQty = static_cast<double>(kLargestThousandths) / 1000;
const double kBeyondQty = static_cast<double>(kLargestThousandths + 1) / 1000;

const std::string kRange = "-100000000000000～100000000000000 の範囲で設定してください";

class AmountBoundTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        jobPrice({kLarge, static_cast<double>(kLargePrice), 0, 0});
        jobPrice({kYen, 1, 0, 0});
        jobPrice({kBudget, 1, 0, static_cast<double>(kLargePrice)});
        const store::FiguresUnboundForTest older;
        basicPrice({kPastBasic, 2e14, 0, 0});
        jobPrice({kPastJob, 0, 0, 2e14});  // its budget part
    }

    // The bytes of the job file and the breakdown's files.
    static std::vector<std::string> filesNow(const UchiLines& lines) {
        std::vector<std::string> out;
        for (const std::string& p : job::JobAndBreakdownPaths(lines.Files)) {
            std::ifstream in(p, std::ios::binary);
            out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return out;
    }

    // The job price `code` stored with `price` (as a raise in the master
    // and a recalculation would leave it).
    static void setJobPrice(int32_t code, double price) {
        const int32_t r = store::FindTankaByCodeB(job::ShownJobFiles(), code);
        ASSERT_GT(r, 0);
        store::state().TankaBufferB.Price = {0, price};
        store::WriteTankaB(job::ShownJobFiles(), r);
    }
};

// One commit on lines already priced: where, what, and what it leads to.
struct Case {
    const char* name;
    std::vector<Line> lines;
    std::function<std::optional<UchiTotals>(UchiLines&)> commit;
    // Refused: the words said (empty: stored).
    std::string refusal;
    // Stored: the direct cost and the first heading's sum the files then hold.
    int64_t direct = 0;
    int64_t heading = 0;
};

std::function<std::optional<UchiTotals>(UchiLines&)> qty(int32_t row, double q) {
    return [=](UchiLines& l) { return CommitUchiQty(l, row, q); };
}
std::function<std::optional<UchiTotals>(UchiLines&)> code(int32_t row, int32_t c) {
    return [=](UchiLines& l) { return CommitUchiCode(l, row, c, false); };
}
std::function<std::optional<UchiTotals>(UchiLines&)> deleted(int32_t row) {
    return [=](UchiLines& l) { return DeleteUchiRows(l, row, row, 1); };
}

TEST_F(AmountBoundTest, ACommitPastTheBoundIsRefusedAndOneAtItIsStoredAndReadBack) {
    const int64_t fill = kBound - kLargestAmount;  // one-yen lines up to the bound
    const Case cases[] = {
        // A line's amount: quantity × price.
        {"line at the bound", {{kLarge, 1}}, qty(1, kLargestQty), "", kLargestAmount, 0},
        {"line one beyond", {{kLarge, 1}}, qty(1, kBeyondQty), "行の金額は " + kRange},
        {"the largest quantity at the issue's price", {{kLarge, 1}}, qty(1, 9999999.999), "行の金額は " + kRange},
        {"a negative line", {{kLarge, 1}}, qty(1, -kBeyondQty), "行の金額は " + kRange},
        {"the budget part", {{kBudget, 1}}, qty(1, kBeyondQty), "行の金額は " + kRange},
        // A code put on a line whose quantity is already large.
        {"code on a large quantity", {{kYen, kBeyondQty}}, code(1, kLarge), "行の金額は " + kRange},
        {"code at the bound", {{kYen, kLargestQty}}, code(1, kLarge), "", kLargestAmount, 0},
        // A price stored past the bound itself is named by its code.
        {"a stored basic price's line", {{kPastBasic, 0}}, qty(1, 1), "単価コード 205 の単価は " + kRange},
        {"a stored basic price put on a line", {{kYen, 1}}, code(1, kPastBasic), "単価コード 205 の単価は " + kRange},
        {"a stored job price's line", {{kPastJob, 0}}, qty(1, 1), "単価コード 206 の単価は " + kRange},
        // A heading's sum: lines each within, their sum at or past the bound.
        {"heading at the bound",
         {{kChukei, 0, false, "擁壁工"}, {kLarge, kLargestQty}, {kYen, 1}},
         qty(3, static_cast<double>(fill)), "", kBound, kBound},
        {"heading one beyond",
         {{kChukei, 0, false, "擁壁工"}, {kLarge, kLargestQty}, {kYen, 1}},
         qty(3, static_cast<double>(fill + 1)), "見出し「擁壁工」の計は " + kRange},
        // The direct cost: two headings each within, the job past.
        {"direct cost one beyond",
         {{kDaikei, 0, false, "A"}, {kLarge, kLargestQty}, {kDaikei, 0, false, "B"}, {kYen, 1}},
         qty(4, static_cast<double>(fill + 1)), "直接工事費は " + kRange},
        {"direct cost at the bound",
         {{kDaikei, 0, false, "A"}, {kLarge, kLargestQty}, {kDaikei, 0, false, "B"}, {kYen, 1}},
         qty(4, static_cast<double>(fill)), "", kBound, kLargestAmount},
        // A heading made a line joins its lines to the heading above: the
        // rows' levels change, and the sums are those of the rows anew.
        {"heading made a line",
         {{kYen, -static_cast<double>(kLargestAmount)},
          {kChukei, 0, false, "A"},
          {kLarge, kLargestQty},
          {kChukei, 0, false, "B"},
          {kLarge, kLargestQty}},
         code(4, kYen), "見出し「A」の計は " + kRange},
        // Rows deleted: a line of a negative amount taken away.
        {"row of a negative amount deleted",
         {{kChukei, 0, false, "擁壁工"}, {kLarge, kLargestQty}, {kLarge, -kLargestQty}, {kLarge, kLargestQty}},
         deleted(3), "見出し「擁壁工」の計は " + kRange},
    };
    // Each commit on a breakdown whose last run's results still hold (the
    // sums it kept tell) and on one whose results were dropped (the rows are
    // walked again): the same words, the same figures.
    for (const Case& c : cases)
      for (const bool keptHold : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + (keptHold ? ", sums kept" : ", rows walked"));
        for (const auto& p : job::JobAndBreakdownPaths(job::ShownJobFiles()))
            if (p.find(".UC") != std::string::npos) std::filesystem::remove(p);
        UchiLines lines = writeLines(c.lines);
        const UchiTotals first = ComputeUchiTotals(lines);
        ASSERT_FALSE(first.Kept);
        if (!keptHold) lines.kept = {};
        const std::vector<std::string> before = filesNow(lines);

        ui::ScriptedDialogs said;
        said.answer(ui::vbOK);
        said.onUnexpected = [](const std::string&) {};
        const std::optional<UchiTotals> t = c.commit(lines);
        if (!c.refusal.empty()) {
            EXPECT_FALSE(t);
            EXPECT_EQ(said.messages(), std::vector<std::string>{c.refusal});
            ASSERT_FALSE(said.calls().empty());
            EXPECT_EQ(said.calls().back().title, kUchiTitle);
            EXPECT_EQ(filesNow(lines), before) << "nothing is written";
            continue;
        }
        ASSERT_TRUE(t);
        EXPECT_EQ(said.messages(), std::vector<std::string>{});
        EXPECT_EQ(jobRecord().DirectCost[1], static_cast<double>(c.direct));
        if (c.heading != 0) {
            EXPECT_EQ(lineRecord(1).Amount[1], static_cast<double>(c.heading));
        }
        // Read back: a run from the files alone meets no damage and gives
        // the same figures.
        const int64_t notes = store::DamageNoteCount();
        UchiLines again = LoadUchiLines(job::ShownJobFiles());
        const UchiTotals read = ComputeUchiTotals(again);
        EXPECT_FALSE(read.Kept);
        EXPECT_EQ(store::DamageNoteCount(), notes);
        EXPECT_EQ(read.Job.DirectCost[1], static_cast<double>(c.direct));
        EXPECT_EQ(read.DirectCost1, t->DirectCost1);
    }
}

// Sums that no input made (prices raised under lines typed before) and
// that a record could not hold are not stored: the run says so, keeps the
// stored totals and leaves the job's note naming the figure, so nothing is
// read back as damage afterwards. Each breakdown has a heading before the
// one the figure passes in whose sum moves within the bound (a run that
// stored its sums anyway would write it before any writer refused), and the
// lines of a past amount that cancel leave sums every writer would take.
TEST_F(AmountBoundTest, ARunWhoseSumsARecordCannotHoldKeepsTheStoredTotalsAndSaysWhy) {
    struct PastCase {
        const char* name;
        std::vector<Line> lines;
        double largeRaisedTo;  // kLarge's new price; kYen's goes from 1 to 2
        // The figure's words in the note, CP932 between its quotes.
        std::string note;
        std::string pastBound;
    };
    const std::string kLineNote = "\"\x8d\x73\x82\xcc\x8b\xe0\x8a\x7a\"\r\n";  // "行の金額"
    const std::string kLinePast = "行の金額が 100000000000000 を超えるため、合計は保存されている値のままです。";
    const PastCase cases[] = {
        // 10^13 × 1,000 = 10^16 on a line.
        {"a line's amount",
         {{kChukei, 0, false, "前"}, {kYen, 1}, {kChukei, 0, false, "擁壁工"}, {kLarge, 1000}},
         1e13, kLineNote, kLinePast},
        {"lines past the bound that cancel",
         {{kChukei, 0, false, "前"}, {kYen, 1}, {kChukei, 0, false, "擁壁工"}, {kLarge, 1000}, {kLarge, -1000}},
         1e13, kLineNote, kLinePast},
        // 6 × 10^10 × 1,000 = 6 × 10^13 a line, two in one heading.
        {"a heading's sum",
         {{kChukei, 0, false, "前"}, {kYen, 1}, {kChukei, 0, false, "擁壁工"}, {kLarge, 1000}, {kLarge, 1000}},
         6e10,
         "\"\x8c\xa9\x8f\x6f\x82\xb5\x81\x75\x97\x69\x95\xc7\x8d\x48\x81\x76\x82\xcc\x8c\x76\"\r\n",  // "見出し「擁壁工」の計"
         "見出し「擁壁工」の計が 100000000000000 を超えるため、合計は保存されている値のままです。"},
        {"the direct cost",
         {{kChukei, 0, false, "前"}, {kYen, 1}, {kLarge, 1000}, {kChukei, 0, false, "擁壁工"}, {kLarge, 1000}},
         6e10, "\"\x92\xbc\x90\xda\x8d\x48\x8e\x96\x94\xef\"\r\n",  // "直接工事費"
         "直接工事費が 100000000000000 を超えるため、合計は保存されている値のままです。"},
    };
    const std::string notePath = job::ShownJobFiles().path(".KPT");
    for (const PastCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& p : job::JobAndBreakdownPaths(job::ShownJobFiles()))
            if (p.find(".UC") != std::string::npos) std::filesystem::remove(p);
        std::filesystem::remove(notePath);
        setJobPrice(kLarge, static_cast<double>(kLargePrice));
        setJobPrice(kYen, 1);
        UchiLines lines = writeLines(c.lines);
        const UchiTotals first = ComputeUchiTotals(lines);
        ASSERT_FALSE(first.Kept);
        const double firstHeading = lineRecord(1).Amount[1];
        // The prices raised behind the breakdown's back.
        setJobPrice(kLarge, c.largeRaisedTo);
        setJobPrice(kYen, 2);
        const std::vector<std::string> priced = filesNow(lines);

        const int64_t notes = store::DamageNoteCount();
        UchiTotals t;
        // A writer that refuses the sums is a fault of this run too: what the
        // files hold after it is looked at all the same.
        try {
            t = ComputeUchiTotals(lines);
        } catch (const vb::PlatformError& e) {
            ADD_FAILURE() << "refused by a writer: " << e.text();
        }
        EXPECT_EQ(filesNow(lines), priced) << "no heading and no job total written";
        EXPECT_EQ(lineRecord(1).Amount[1], firstHeading) << "the heading row's sum as stored";
        EXPECT_EQ(jobRecord().DirectCost[1], first.Job.DirectCost[1]);
        EXPECT_TRUE(t.Kept);
        EXPECT_EQ(t.PastBound, c.pastBound);
        EXPECT_EQ(t.DirectCost1, first.DirectCost1);
        EXPECT_EQ(store::DamageNoteCount(), notes);
        // The note the job form, the lists and the prints say why by.
        const std::string noteName = std::filesystem::path(notePath).filename().string();
        EXPECT_EQ(std::filesystem::exists(notePath) ? area.readText(noteName) : "(no note)", c.note);
    }
}

}  // namespace amount_bound_test
