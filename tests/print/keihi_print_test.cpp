// The indirect-cost statement on the recording surface: the job alone of the
// indirect-cost tests (computed, then printed), the displayed rates of the
// corrections, a change estimate with its initial values on the label lines,
// the export grid twin with its page break, and the whole-work statement.
// Three lines per row, nine rows per page: row r's label line is 3r + 5 and
// its base line 3r + 6.
#include <gtest/gtest.h>

#include "support/handed_print.h"
#include "job/keihi_compute.h"
#include "job/printed_job.h"
#include "job/zentai_record.h"
#include "platform/text/cp932.h"
#include "job/keihi_fixture.h"
#include "platform/text/fixed_field.h"
#include "print/keihi_print.h"
#include "print_fixture.h"
#include "print/request.h"

namespace printtest {
namespace keihi_print_test {

std::string amount(const std::string& digits) { return " " + std::string(15 - digits.size(), ' ') + digits; }
std::string stars(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "＊";
    return s;
}
double label(int row) { return 3 * row + 5; }
double base(int row) { return 3 * row + 6; }

const char* kTitle = "＊＊＊\u3000経\u3000費\u3000\u3000内\u3000訳\u3000表\u3000＊＊＊";

// Job 1 as the indirect-cost tests price it: 100,000,000 direct, 市街地,
// 2,000,000 disposal through item 7 (-1), the preparation cost as the job's
// price 2001 (item 6), tax 10 %.
// The piled-up amounts and results of the last computation, as the
// indirect-cost window holds them.
job::PiledUp piled;
job::KeihiResults keihi;

class KeihiPrint : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        piled = {};
        keihi = {};
        jobtest::installFixtureKoshu();
        store::ClearTankaRecordB();
        auto& b = store::state().TankaBufferB;
        b.Code = 2001;
        b.Name = "準備費";
        b.Spec = "仮設道路";
        b.Unit = "式";
        b.Price = {250000, 500000};
        store::AppendTankaB(job::ShownJobFiles());

        job::ReadKojiRecord(1);
        jobtest::fixtureJob(job::state().JobRecordBuffer);
        job::WriteKojiRecord(1);
    }
    static void compute() {
        job::ReadKojiRecord(1);
        piled = job::PiledUpOf(job::ShownJobFiles(), job::state().JobRecordBuffer);
        const job::PricedJob p = job::CalcKojiKeihi(job::state().JobRecordBuffer, job::state().CurrentJobRecord, piled);
        job::state().JobRecordBuffer = p.Record;
        keihi = p.Keihi.Keihi;
    }
    // The request the indirect-cost window hands to its prints: the job
    // shown with the piled-up amounts and results it holds.
    static shell::PrintRequest& handedJob() {
        job::PrintedJob j = job::ShownPrintedJob();
        j.Amounts = piled;
        j.Keihi = keihi;
        testsupport::handedPrint().Job = std::make_shared<const job::PrintedJob>(std::move(j));
        return testsupport::handedPrint();
    }
    // The whole-work window's print, handed the results it holds.
    static void printWholeWork(const job::ZentaiKeihiResults& results) {
        job::PrintedJob shown = job::ShownPrintedJob();
        shown.ZentaiKeihi = results;
        testsupport::handedPrint().Job = std::make_shared<const job::PrintedJob>(std::move(shown));
        testsupport::handedPrint().DirectPrint = 0;
        runJob(shell::kZentaiKeihiPrintJob);
        ASSERT_TRUE(document().complete());
    }
    static void printStatement() {
        handedJob();
        testsupport::handedPrint().DirectPrint = 0;
        runJob(shell::kKeihiPrintJob);
        ASSERT_TRUE(document().complete());
    }
    // A correction printed right after the rate `rate` (from the remarks
    // column's start) ends half a cell before the frame's right rule (which
    // lies half a cell left of column 7); a text that had to be made smaller
    // for it is no smaller than it needs to be (a tenth of a point more
    // would come nearer).
    static void expectInsideRemarks(const printdoc::TextEntry& e, const printdoc::TextEntry& rate) {
        const double limit = kCols[7] - kCell / 2 - kCell / 2;
        const double cells = text::byteWidth(e.text);
        EXPECT_DOUBLE_EQ(e.x, colX(6, text::byteWidth(rate.text)));
        EXPECT_LE(e.x + cells * e.font.size * 10, limit) << e.text << " at size " << e.font.size;
        EXPECT_LE(e.font.size, rate.font.size);
        // Both stand on the same line: a line is size × 20 twips high.
        EXPECT_NEAR(e.y + e.font.size * 20, rate.y + rate.font.size * 20, 0.01);
        if (e.font.size < rate.font.size) {
            EXPECT_GT(e.x + cells * (e.font.size + 0.1) * 10, limit) << e.font.size;
        }
    }
    // The text drawn on text line `line`: at its top, or lower within it
    // when drawn smaller (standing on the line).
    static const printdoc::TextEntry* at(const std::vector<printdoc::TextEntry>& all, const std::string& text,
                                          double line, int page = 1) {
        for (const auto& e : all)
            if (e.page == page && e.text == text && e.y >= lineY(line) && e.y < lineY(line + 1)) return &e;
        return nullptr;
    }
};

TEST_F(KeihiPrint, JobAloneEveryRowAtItsColumnAndLine) {
    compute();
    printStatement();
    ASSERT_EQ(document().pages().size(), 2u) << "13 rows on 9-row pages";
    const auto all = printed();
    expectPlaced(all, {
        {"title", kTitle, 2, 0, 2},
        {"heads", "種\u3000    \u3000    \u3000別", 1, 4, 5},
        {"heads", "摘\u3000  \u3000\u3000要", 6, 4, 5},
        {"work type", stars(20) + "（工種区分  No. 1   " + text::fitText("河川工事", 24) + " ）", 1, 0, label(1)},
        {"direct", "直\u3000接\u3000工\u3000事\u3000費", 0, 0, label(2)},
        {"direct", amount("100,000,000"), 5, 0, base(2)},
        {"site environment", "現場環境改善費 (率)", 1, 0, label(3)},
        {"site environment", "式", 2, 1, base(3)},
        {"site environment", "         1    ", 3, 0, base(3)},
        {"site environment", amount("2,254,000"), 5, 0, base(3)},
        {"site environment", "    2.30%", 6, 0, base(3)},
        {"common temporary", "共 通 仮 設 費（率)", 1, 0, label(4)},
        {"common temporary", amount("10,370,000"), 5, 0, base(4)},
        {"common temporary", "   10.37%", 6, 0, base(4)},
        {"item 6", text::fitText("準備費", 30), 1, 0, label(5)},
        {"item 6", text::fitText("仮設道路", 30), 1, 0, base(5)},
        {"item 6", text::fitText("式", 4), 2, 1, base(5)},
        {"item 6", amount("500,000"), 5, 0, base(5)},
        {"common temporary total", "共\u3000通\u3000仮\u3000設\u3000費\u3000計", 0, 0, label(6)},
        {"common temporary total", amount("13,124,000"), 5, 0, base(6)},
        {"net work cost", "純  工  事  費\u3000計", 0, 0, label(7)},
        {"net work cost", amount("113,124,000"), 5, 0, base(7)},
        {"site management", "現 場 管 理 費", 1, 0, label(8)},
        {"site management", amount("30,271,000"), 5, 0, base(8)},
        {"site management", "   26.76%", 6, 0, base(8)},
        {"cost of works", "工  事  原  価\u3000計", 0, 0, label(9)},
        {"cost of works", amount("143,395,000"), 5, 0, base(9)},
        {"page 2 title", kTitle, 2, 0, 2, 2},
        {"general administrative", "一 般 管 理 費", 1, 0, label(1), 2},
        {"general administrative", amount("21,107,000"), 5, 0, base(1), 2},
        {"general administrative", "   14.72%", 6, 0, base(1), 2},
        {"work price", "工\u3000事\u3000費\u3000計", 0, 0, label(2), 2},
        {"work price", amount("164,502,000"), 5, 0, base(2), 2},
        {"work price", "   64.00%", 6, 0, base(2), 2},
        {"tax", "消 費 税 相 当 額", 0, 0, label(3), 2},
        {"tax", amount("16,450,200"), 5, 0, base(3), 2},
        {"tax", "   10.00%", 6, 0, base(3), 2},
        {"contract price", "請\u3000負\u3000金\u3000額", 0, 0, label(4), 2},
        {"contract price", amount("180,952,200"), 5, 0, base(4), 2},
    });
    // The corrections continue the rate's line; nothing on the upper lines.
    EXPECT_NE(at(all, " (補正 0.0)", base(4)), nullptr);
    EXPECT_NE(at(all, " (補正1.00)", base(1), 2), nullptr);
    // Item 7's disposal (-1) has no price: no reference row after the contract price.
    EXPECT_EQ(print::state().PrintRow, 4);
    for (const auto& e : all) EXPECT_EQ(e.text.find("-No "), std::string::npos) << "a job alone has no whole-work number";
}

TEST_F(KeihiPrint, DisplayedRatesAreTheRatesTheAmountsWereMadeWith) {
    struct Case {
        const char* what;
        int16_t mode;
        float kyotuRate, kyotuFactor, ippanRate;
        const char *advance, *guarantee;
        std::string kyotuText, ippanText, ippanCorrection, number;
    };
    const Case cases[] = {
        {"8.12 × 1.1; 22.72 × 1.05 + 0.04 (bias 0.5001)", 0, 8.12f, 1.1f, 22.72f, "2", "1", "    8.93%", "   23.90%",
         "(補正1.05+0.04%)", ""},
        {"with the whole work's rates", 1, 8.12f, 1.1f, 22.72f, "2", "3", "    8.93%", "   23.86%", " (補正1.05)",
         "          (G-No 25)"},
        {"随時契約: the stored shares", 2, 8.12f, 1.1f, 22.72f, "2", "1", "    8.12%", "   22.72%", "(補正1.05+0.04%)",
         "          (GZ-No 25)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        job::KojiRecord& r = job::state().JobRecordBuffer;
        job::ReadKojiRecord(1);
        r.ContractMode = c.mode;
        r.ZentaiNo = c.mode == 0 ? 0 : 25;
        r.KyotuRate[1] = c.kyotuRate;
        r.KyotuFactor[1] = c.kyotuFactor;
        r.IppanRate[1] = c.ippanRate;
        r.AdvanceClass[1] = c.advance;
        r.GuaranteeClass[1] = c.guarantee;
        r.TaxAmount[1] = 1000;
        r.JobTaxRate[1] = 10;
        keihi.KojihiKei[1] = 10000;
        printStatement();
        const auto all = printed();
        EXPECT_NE(at(all, c.kyotuText, base(4)), nullptr) << c.kyotuText;
        // Rows: work type, direct, environment, common temporary, item 6, two
        // totals, site management, cost of works; page 2: general administrative.
        ASSERT_NE(at(all, c.ippanText, base(1), 2), nullptr) << c.ippanText;
        const printdoc::TextEntry* corr = at(all, c.ippanCorrection, base(1), 2);
        ASSERT_NE(corr, nullptr) << c.ippanCorrection;
        expectInsideRemarks(*corr, *at(all, c.ippanText, base(1), 2));
        EXPECT_NE(at(all, "   10.00%", base(3), 2), nullptr);
        if (!c.number.empty()) {
            EXPECT_NE(at(all, c.number, 2), nullptr) << c.number;
        }
    }
}

// The correction beside the common temporary rate, to one decimal half up
// from the decimal the factor shows.
TEST_F(KeihiPrint, CorrectionsPrintFromTheDecimalTheyShow) {
    const struct {
        float factor;
        const char* text;
    } cases[] = {{1.15f, " (補正 1.2)"}, {0.95f, " (補正 1.0)"}, {1.05f, " (補正 1.1)"}, {1.1f, " (補正 1.1)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        job::KojiRecord& r = job::state().JobRecordBuffer;
        job::ReadKojiRecord(1);
        r.KyotuFactor[1] = c.factor;
        keihi.KojihiKei[1] = 10000;
        printStatement();
        EXPECT_NE(at(printed(), c.text, base(4)), nullptr) << c.text;
    }
}

TEST_F(KeihiPrint, ChangeEstimateShowsInitialValuesOnTheLabelLines) {
    job::ReadKojiRecord(1);
    auto& r = job::state().JobRecordBuffer;
    r.ChangeCount = 1;
    r.TsumiageCodeOrig[5] = 45;  // the composed price 45 in the initial estimate
    job::WriteKojiRecord(1);
    compute();
    testsupport::handedPrint().ChangePrintMode = 1;
    printStatement();
    const auto all = printed();
    expectPlaced(all, {
        {"direct initial", amount("90,000,000"), 5, 0, label(2)},
        {"direct current", amount("100,000,000"), 5, 0, base(2)},
        {"environment initial", amount("2,000,000"), 5, 0, label(3)},
        {"environment current", amount("2,254,000"), 5, 0, base(3)},
        {"common temporary initial", amount("9,000,000"), 5, 0, label(4)},
        {"common temporary initial rate", "    0.00%", 6, 0, label(4)},
        {"common temporary current rate", "   10.37%", 6, 0, base(4)},
        {"item 6 initial", amount("2,175"), 5, 0, label(5)},
        {"item 6 current", amount("500,000"), 5, 0, base(5)},
        {"item 6 initial sheet", " 第   45号表", 6, 0, label(5)},
        {"site management initial", amount("28,000,000"), 5, 0, label(8)},
        {"work price initial", amount("150,000,000"), 5, 0, label(2), 2},
        {"work price current", amount("164,502,000"), 5, 0, base(2), 2},
    });
}

TEST_F(KeihiPrint, SpreadsheetTwinWritesTheSameRowsAsCells) {
    compute();
    const print::ActiveRequest handed(handedJob());
    print::KeihiSheetGrid grid;
    print::state().PrintRow = 0;
    print::state().PrintPage = 1;
    print::WriteKeihiSheetForExcel(grid);
    // Header groups at 1..6, statement row k at 6 + 3k − 2 .. 6 + 3k; ten
    // rows to a spreadsheet page, then the header again.
    const auto labelRow = [](int k) { return 6 + 3 * k - 1; };
    const auto baseRow = [](int k) { return 6 + 3 * k; };
    EXPECT_EQ(grid.cell(2, 6).text, kTitle);
    EXPECT_EQ(grid.cell(labelRow(1), 4).text, stars(10) + "（工種区分  No. 1   河川工事 ）");
    EXPECT_EQ(grid.cell(labelRow(2), 1).text, "直\u3000接\u3000工\u3000事\u3000費");
    EXPECT_EQ(grid.cell(baseRow(2), 9).value, 100000000);
    EXPECT_EQ(grid.cell(baseRow(3), 6).text, "式");
    EXPECT_EQ(grid.cell(baseRow(3), 7).value, 1);
    EXPECT_EQ(grid.cell(baseRow(3), 10).text, "    2.30%");
    EXPECT_EQ(grid.cell(baseRow(4), 10).text, "   10.37%");
    EXPECT_EQ(grid.cell(baseRow(4), 11).text, " (補正 0.0)");
    EXPECT_EQ(grid.cell(labelRow(5), 4).text, "準備費") << "names without trailing blanks";
    EXPECT_EQ(grid.cell(baseRow(5), 9).value, 500000);
    EXPECT_EQ(grid.cell(baseRow(7), 9).value, 113124000) << "the current 純工事費計 is a number like every amount";
    EXPECT_EQ(grid.cell(baseRow(7), 9).text, "");
    EXPECT_EQ(grid.cell(baseRow(10), 9).value, 21107000);
    EXPECT_EQ(grid.cell(baseRow(10), 11).text, " (補正1.00)");
    // The 11th row starts spreadsheet page 2 under a new header.
    const int page2 = baseRow(10);
    EXPECT_EQ(grid.cell(page2 + 2, 6).text, kTitle);
    EXPECT_EQ(grid.cell(page2 + 8, 1).text, "工\u3000事\u3000費\u3000計");
    EXPECT_EQ(grid.cell(page2 + 9, 9).value, 164502000);
    EXPECT_EQ(grid.cell(page2 + 15, 9).value, 180952200);
    EXPECT_EQ(grid.rowCount(), page2 + 15);
    EXPECT_EQ(print::state().PrintPage, 2);

    // The change-estimate form heads column 9 with 当初 and 変更.
    print::KeihiSheetGrid change;
    {
        shell::PrintRequest changeForm;
        changeForm.ChangePrintMode = 1;
        const print::ActiveRequest asked(changeForm);
        print::WriteKeihiSheetForExcel(change);
    }
    EXPECT_EQ(change.cell(4, 9).text, "当初");
    EXPECT_EQ(change.cell(6, 9).text, "変更");
    EXPECT_EQ(change.cell(labelRow(2), 9).value, 90000000);

    // A stop before the statement writes nothing.
    shell::PrintRequest stoppedExport;
    stoppedExport.Stop.requestStop();
    const print::ActiveRequest active(stoppedExport);
    print::KeihiSheetGrid stopped;
    print::WriteKeihiSheetForExcel(stopped);
    EXPECT_EQ(stopped.rowCount(), 0);
}

TEST_F(KeihiPrint, WithoutPricesOnlyLabelsAndItemTexts) {
    compute();
    job::state().PriceOmitPrint = 1;
    printStatement();
    const auto all = printed();
    EXPECT_NE(at(all, "式", base(4)), nullptr);
    EXPECT_NE(at(all, text::fitText("準備費", 30), label(5)), nullptr);
    for (const auto& e : all) {
        EXPECT_EQ(e.text.find('%'), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find("0,000"), std::string::npos) << e.text;
    }
}

TEST_F(KeihiPrint, WholeWorkStatementWithItsCorrections) {
    auto& j = job::state();
    job::ZentaiRecord& w = j.ZentaiRecordBuffer;
    w.ZentaiNo = 7;
    w.ZentaiKoshu = 1;
    w.ZentaiChokko = 200000000;
    w.ZentaiHoseiKyotu = 1.1f;
    w.ZentaiShukyu = "3";
    w.ZentaiHosho = "2";
    w.ZentaiMae = "1";
    w.ZentaiTsumiage[0] = 300000;   // item 1
    w.ZentaiTsumiage[1] = -5;       // item 2: not positive, no row
    w.ZentaiShikyu = -1000;         // item 10 prints any amount but 0
    w.ZentaiZeiRate = 10;
    w.ZentaiZeiAmount = 0;          // no tax row
    job::ZentaiKeihiResults z;
    z.KyotuRate = 5;
    z.KyotuAmount = 11440000;
    z.GenbaRate = 20;
    z.IppanRate = 10;
    z.KojihiKei = 250000000;
    // The results the whole-work window holds go with its print.
    printWholeWork(z);
    const auto all = printed();
    expectPlaced(all, {
        {"work type", stars(20) + "（工種区分  No. 1   " + text::fitText("河川工事", 24) + " ）", 1, 0, label(1)},
        {"direct", amount("200,000,000"), 5, 0, base(2)},
        {"common temporary", "    5.72%", 6, 0, base(3)},
        {"item 1", j.TsumiageNames[0], 1, 0, label(4)},
        {"item 1", amount("300,000"), 5, 0, base(4)},
        {"common temporary total", "共\u3000通\u3000仮\u3000設\u3000費\u3000計", 0, 0, label(5)},
        {"site management", "   21.00%", 6, 0, base(7)},
        {"general administrative", "   10.09%", 6, 0, base(9)},
        {"work price", "工\u3000事\u3000費\u3000計", 0, 0, label(1), 2},
        {"contract price, no tax row", "請\u3000負\u3000金\u3000額", 0, 0, label(2), 2},
        {"contract price", amount("250,000,000"), 5, 0, base(2), 2},
        {"item 10", j.TsumiageNames[9], 1, 0, label(3), 2},
        {"item 10", amount("-1,000"), 5, 0, base(3), 2},
    });
    EXPECT_NE(at(all, " (補正 1.144)", base(3)), nullptr);
    EXPECT_NE(at(all, " (補正 1.050)", base(7)), nullptr);
    const printdoc::TextEntry* corr = at(all, "(補正1.00+0.09%)", base(9));
    ASSERT_NE(corr, nullptr);
    expectInsideRemarks(*corr, *at(all, "   10.09%", base(9)));
}

// The correction printed beside a whole work's rate is the product its rate
// took, of the factors as the decimals they show: 1.05 × 1.05 = 1.1025,
// 1.103 to three decimals (the Singles' product, 1.1024999…, would print
// 1.102), and 5 % corrected by it is 5.51 %.
TEST_F(KeihiPrint, WholeWorkCorrectionIsTheProductItsRateTook) {
    job::ZentaiRecord& w = job::state().ZentaiRecordBuffer;
    w.ZentaiNo = 7;
    w.ZentaiKoshu = 1;
    w.ZentaiChokko = 200000000;
    w.ZentaiHoseiKyotu = 1.05f;
    w.ZentaiShukyu = "3";
    shell::state().WorkWeekFactors[3][3] = 1.05f;
    job::ZentaiKeihiResults z;
    z.KyotuRate = 5;
    z.KojihiKei = 250000000;
    printWholeWork(z);
    const auto all = printed();
    EXPECT_NE(at(all, " (補正 1.103)", base(3)), nullptr);
    EXPECT_NE(at(all, "    5.51%", base(3)), nullptr);
    // The same on the PDF the preview saves.
    if (!testsupport::ProgramAvailable("pdftotext")) return;
    const std::string text = savedPdfText(area.path().string() + "/全体間接費.PDF");
    EXPECT_NE(text.find("(補正 1.103)"), std::string::npos) << text;
    EXPECT_NE(text.find("5.51%"), std::string::npos) << text;
}

}  // namespace
}  // namespace printtest
