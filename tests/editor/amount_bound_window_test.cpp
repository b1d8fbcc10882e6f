// The road by keyboard on the sample job: the wall sheet's 倍 raised to the
// box's own maximum is taken (its price stays far within the bound), and a
// quantity in the breakdown whose amount would pass the bound is refused
// at Enter with the range said: nothing stored, the job record as it was,
// the headings showing their stored sums.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "job/koji_store.h"
#include "mei_window_fixture.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"
#include "store/file_names.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"
#include "support/written_once.h"
#include "tools/sample_area.h"
#include "tools/sample_job.h"

namespace amount_bound_window_test {

using editortest::MeiWindow;

constexpr int32_t kWallSheet = 2012;
constexpr int kWallRow = 4;  // 2012 × 24 on the sample breakdown

class AmountBoundWindow : public MeiWindow {
protected:
    // The sample area with its job (job 1), written once for the program.
    void prepareArea() override {
        testsupport::copySampleAreaAndJob(area.path());
    }
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::vector<std::string> jobFiles() {
        std::vector<std::string> out;
        for (const std::string& p : job::JobAndBreakdownPaths(job::ShownJobFiles())) out.push_back(bytesOf(p));
        return out;
    }
    // Job price 2099, 大型工 at `price` yen a set, added to the shown job.
    static void addJobPrice2099(int32_t price) {
        store::TankaRecordB b;
        b.Code = 2099;
        b.Name = "大型工";
        b.Unit = "式";
        b.Price = {static_cast<double>(price), static_cast<double>(price)};
        store::AppendTankaB(job::ShownJobFiles(), b);
    }
    // A stored amount as the grid shows it.
    static std::string shown(double v) { return vb::Format(v, "###,###,###,##0"); }
    static std::string trimmed(const std::string& s) { return text::trimBlanks(s); }
};

TEST_F(AmountBoundWindow, TheWallAtItsLargestMultiplierTakesNoQuantityPastTheBound) {
    editor::uchi& u = UchiWindow::openBreakdown("1");
    ASSERT_EQ(u.ss.getText(2, kWallRow), "2012");
    const int32_t record = store::FindTankaByCodeB(job::ShownJobFiles(), kWallSheet);
    ASSERT_GT(record, 0);
    const double priceAtOne = jobPrice(record).Price[1];

    // 倍 1,000,000 typed into the sheet's box: taken.
    u.ss.setActiveCell(2, kWallRow);
    ASSERT_NE(editor::OpenMeiSheetB(1, record, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);
    {
        ui::ScriptedDialogs said;
        said.onUnexpected = [](const std::string&) {};
        typeInto(m.imBai, "1000000");
        QTest::keyClick(m.imBai.editor(), Qt::Key_Return);
        EXPECT_EQ(said.messages(), std::vector<std::string>{});
    }
    EXPECT_EQ(jobPrice(record).Price[1], priceAtOne * 1000000);
    m.cancel.click();
    activate(u);
    u.ss.setFocus();

    // The largest accepted quantity at that price: the heading sums and the
    // direct cost stay within 10^14 too.
    const double price = jobPrice(record).Price[1];
    const std::vector<std::string> before = jobFiles();
    const std::string shownQty = u.ss.getText(6, kWallRow);
    struct Case {
        const char* typed;
        bool refused;
    } cases[] = {{"20000", true}, {"1007", true}, {"-20000", true}, {"1000", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui::ScriptedDialogs said;
        said.answer(ui::vbOK);
        said.onUnexpected = [](const std::string&) {};
        enterAt(u.ss, 6, kWallRow, c.typed);
        if (c.refused) {
            EXPECT_EQ(said.messages(),
                      std::vector<std::string>{"行の金額は -100000000000000～100000000000000 の範囲で設定してください"});
            ASSERT_FALSE(said.calls().empty());
            EXPECT_EQ(said.calls().back().title, "内　訳　表");
            EXPECT_EQ(stored(u, kWallRow).Quantity[1], 24);
            EXPECT_EQ(jobFiles(), before) << "nothing is written";
            u.ss.setActiveCell(2, kWallRow);
            EXPECT_EQ(u.ss.getText(6, kWallRow), shownQty);
            continue;
        }
        EXPECT_EQ(said.messages(), std::vector<std::string>{});
        EXPECT_EQ(stored(u, kWallRow).Quantity[1], 1000);
    }

    // Shown as stored, every digit: the line, both headings and the total.
    const double amount = price * 1000;
    EXPECT_EQ(trimmed(u.ss.getText(9, kWallRow)), shown(amount));
    for (int row : {1, 2}) {
        const double sum = stored(u, row).Amount[1];
        EXPECT_GT(sum, amount);
        EXPECT_EQ(trimmed(u.ss.getText(9, row)), shown(sum)) << "row " << row;
    }
    job::ReadKojiRecord(job::state().CurrentJobRecord);
    const job::KojiRecord rec = job::state().JobRecordBuffer;
    EXPECT_EQ(rec.DirectCost[1], stored(u, 1).Amount[1]);
    EXPECT_EQ(trimmed(u.Labelkei[1].caption()), shown(rec.DirectCost[1]));

    // Closed: the indirect costs follow the new direct cost, and no record
    // written is called unreadable.
    ui::ScriptedDialogs said;
    said.onUnexpected = [](const std::string&) {};
    u.cancel.click();
    for (const std::string& m2 : said.messages()) EXPECT_EQ(m2.find("読めません"), std::string::npos) << m2;
    job::ReadKojiRecord(job::state().CurrentJobRecord);
    EXPECT_EQ(job::state().JobRecordBuffer.DirectCost[1], rec.DirectCost[1]);
    EXPECT_GT(job::state().JobRecordBuffer.ContractPrice[1], rec.DirectCost[1]);
}

// The 9,999,999.999 × 122,703,713 line: a job price typed at that price,
// the largest quantity refused at Enter.
TEST_F(AmountBoundWindow, TheLargestQuantityAtANineDigitPriceIsRefused) {
    editor::uchi& u = UchiWindow::openBreakdown("1");
    addJobPrice2099(122703713);
    const int row = u.lines().count() + 1;
    enterAt(u.ss, 2, row, "2099");
    ASSERT_EQ(stored(u, row).Code, 2099);
    const std::vector<std::string> before = jobFiles();
    ui::ScriptedDialogs said;
    said.answer(ui::vbOK);
    said.onUnexpected = [](const std::string&) {};
    enterAt(u.ss, 6, row, "9999999.999");
    EXPECT_EQ(said.messages(),
              std::vector<std::string>{"行の金額は -100000000000000～100000000000000 の範囲で設定してください"});
    EXPECT_EQ(stored(u, row).Quantity[1], 0);
    EXPECT_EQ(jobFiles(), before);
}

// A sheet's price × 倍: a 倍 that would take the sheet's price, or the
// breakdown's line of it (twice the price), past the bound is refused with
// the range said, the stored 倍 and price kept and shown; one that keeps
// both within is stored and prices the sheet.
TEST_F(AmountBoundWindow, ASheetsMultiplierIsRefusedWhereItsPriceWouldPassTheBound) {
    // The sheet's one line: a price of four significant digits, which the
    // sheet's cut of its price keeps.
    editor::MEI_b& m = sheetFromBreakdown("31", 2100, {{2099, 1}}, [](store::TankaRecordB&) { addJobPrice2099(122700000); });
    const int32_t record = store::FindTankaByCodeB(job::ShownJobFiles(), 2100);
    ASSERT_EQ(jobPrice(record).Price[1], 122700000);
    const std::string range = "-100000000000000～100000000000000 の範囲で設定してください";
    struct Case {
        const char* typed;
        double multiplier;  // stored after
        double price;       // stored after
        std::string said;   // empty: stored
    } cases[] = {
        {"1000000", 1, 122700000, "明細の単価は " + range},
        {"800000", 1, 122700000, "内訳表の行の金額は " + range},  // 2 × 98,160,000,000,000
        {"400000", 400000, 49080000000000, ""},
        {"900000", 400000, 49080000000000, "明細の単価は " + range},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui::ScriptedDialogs said;
        said.answer(ui::vbOK);
        said.onUnexpected = [](const std::string&) {};
        const std::string before = bytesOf(job::ShownJobFiles().path(store::files::kJobTankaData));
        typeInto(m.imBai, c.typed);
        QTest::keyClick(m.imBai.editor(), Qt::Key_Return);
        const store::TankaRecordB h = jobPrice(record);
        EXPECT_EQ(vb::ShownValue(h.Multiplier), c.multiplier);
        EXPECT_EQ(h.Price[1], c.price);
        EXPECT_EQ(m.imBai.value().value_or(0), c.multiplier);
        if (!c.said.empty()) {
            EXPECT_EQ(said.messages(), std::vector<std::string>{c.said});
            ASSERT_FALSE(said.calls().empty());
            EXPECT_EQ(said.calls().back().title, "明細表");
            EXPECT_EQ(bytesOf(job::ShownJobFiles().path(store::files::kJobTankaData)), before);
        } else {
            EXPECT_EQ(said.messages(), std::vector<std::string>{});
        }
    }
}

}  // namespace amount_bound_window_test
