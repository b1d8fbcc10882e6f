// Every window of a job shows and prints that job's figures: the ratios of
// the sample job's breakdown printed from each window that prints it (the
// breakdown, KANSETU's continuous print and preview, the job list's viewer)
// and read back from the PDF; KANSETU's statement of a job without direct
// cost opened after another job's; KANSETU's statement print after another
// job was computed; and its continuous preview in front of it, closed by
// keyboard back to KANSETU.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "editor/uchi_window_fixture.h"
#include "job/forms/kansetu.h"
#include "job/forms/keihiss.h"
#include "job/forms/ktoroku.h"
#include "job/forms/zentai.h"
#include "job/keihi_compute.h"
#include "job/koji_store.h"
#include "lists/forms/koji_l.h"
#include "lists/forms/register_forms.h"
#include "maint/job_copy.h"
#include "mainwin/window_print_recorder.h"
#include "platform/text/fixed_field.h"
#include "shell/format.h"
#include "master/forms/register_forms.h"
#include "print/tanka_p.h"
#include "store/record_io.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"
#include "store/uchi_record.h"
#include "shell/form_names.h"
#include "support/program_output.h"
#include "tools/sample_job.h"

namespace job_figures_test {

using mainwintest::printedText;

class JobFigures : public editortest::UchiWindow {
protected:
    void SetUp() override {
        UchiWindow::SetUp();
        printing.start(2, 14, ui::kPaperA4);
        master::registerForms();
        lists::registerForms();
    }
    void TearDown() override {
        printing.stopSending();
        UchiWindow::TearDown();
        printing.reset();
    }
    void prepareArea() override {
        UchiWindow::prepareArea();
        sample::writeSampleJob(area.path().string());
    }

    static print::tanka_p& preview() { return ui::forms().get<print::tanka_p>(shell::kPreviewForm); }
    static job::KANSETU& kansetu() { return ui::forms().get<job::KANSETU>(shell::form::KANSETU); }
    static job::keihiss& statement() { return ui::forms().get<job::keihiss>(shell::form::keihiss); }

    std::string pdfPath(const std::string& name) const { return area.path().string() + "/" + name; }
    static std::string pdfText(const std::string& path) {
        if (!std::filesystem::exists(path)) return {};
        return testsupport::ProgramOutput("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    }
    // The open preview saved through its PDF command, read back; the preview
    // is closed afterwards.
    std::string previewPdfText(const std::string& name) {
        EXPECT_TRUE(ui::forms().isLoaded(shell::kPreviewForm)) << name;
        if (!ui::forms().isLoaded(shell::kPreviewForm)) return {};
        dialogs.answerFile(pdfPath(name)).answer(ui::vbOK);
        preview().makePDF.click();
        preview().fmcancel.click();
        return pdfText(pdfPath(name));
    }
    // The 構成比 and 経費率 pairs of the breakdown lines in a PDF's text, as
    // "49.0% (26%)", in print order.
    static std::vector<std::string> ratiosIn(const std::string& text) {
        static const std::regex pair(R"((\d+\.\d%)\s*\(\s*(\d+%)\))");
        std::vector<std::string> out;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pair); it != std::sregex_iterator(); ++it)
            out.push_back((*it)[1].str() + " (" + (*it)[2].str() + ")");
        return out;
    }
    // The 構成比 and 経費率 of the sample job's breakdown lines, as "49.0%
    // (26%)" in line order, worked out from its own files: each line's
    // amount floor(quantity × price) at its current quantity, the price its
    // job price or else the basic price of the job's district; a line's
    // 構成比 its share of the lines' sum in tenths of a percent rounded half
    // up, what the rounding leaves over going to the (first) largest line; its
    // 経費率 its share of the stored work price in whole percent; a heading
    // row the sums of the lines of its section (down to the next heading of
    // its level or above).
    std::vector<std::string> sampleRatios() const {
        const std::string folder = area.path().string() + "/";
        const job::KojiRecord rec = job::GetKojiRecord(folder, maint::FindJobInArea(folder, sample::kSampleJobNo));
        std::map<int32_t, double> prices;
        const std::string basic = folder + "nM-DATA.mas";
        for (int32_t r = 1; r <= store::recordCount<store::TankaRecordA>(basic); ++r) {
            const auto p = store::readRecord<store::TankaRecordA>(basic, r);
            prices[p.Code] = p.Price[rec.District];
        }
        const std::string own = folder + job::FileBaseOf(sample::kSampleJobNo) + ".RDM";
        for (int32_t r = 1; r <= store::recordCount<store::TankaRecordB>(own); ++r) {
            const auto p = store::readRecord<store::TankaRecordB>(own, r);
            prices[p.Code] = p.Price[1];
        }
        struct Line {
            int32_t code;
            double amount;
        };
        std::vector<Line> lines;
        double sum = 0;
        const std::string breakdown = folder + job::FileBaseOf(sample::kSampleJobNo) + ".UCH";
        for (int32_t r = 1; r <= store::recordCount<store::UchiRecord>(breakdown); ++r) {
            const auto l = store::readRecord<store::UchiRecord>(breakdown, r);
            const double amount = l.Code > 0 ? std::floor(l.Quantity[1] * prices.at(l.Code)) : 0;
            lines.push_back({l.Code, amount});
            sum += amount;
        }
        // Tenths of a percent and whole percents per line.
        std::vector<int64_t> tenths(lines.size()), percents(lines.size());
        int64_t tenthsSum = 0;
        std::size_t largest = lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].code <= 0) continue;
            tenths[i] = std::llround(lines[i].amount * 1000 / sum);
            percents[i] = std::llround(lines[i].amount * 100 / rec.ContractPrice[1]);
            tenthsSum += tenths[i];
            if (largest == lines.size() || tenths[i] > tenths[largest]) largest = i;
        }
        tenths[largest] += 1000 - tenthsSum;
        std::vector<std::string> out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            int64_t t = tenths[i], p = percents[i];
            if (lines[i].code < 0) {
                t = p = 0;
                for (std::size_t j = i + 1; j < lines.size() && !(lines[j].code < 0 && lines[j].code >= lines[i].code);
                     ++j) {
                    if (lines[j].code <= 0) continue;
                    t += tenths[j];
                    p += percents[j];
                }
            }
            out.push_back(std::to_string(t / 10) + "." + std::to_string(t % 10) + "% (" + std::to_string(p) + "%)");
        }
        return out;
    }
    // The sample job's breakdown window, opened from the job form.
    editor::uchi& sampleBreakdown() { return openBreakdown("1"); }
    // KANSETU of the breakdown's job, opened with its button 間接工事費積算.
    job::KANSETU& openKansetu(editor::uchi& u) {
        activate(u);
        u.KANSETUKEIHI.click();
        EXPECT_TRUE(ui::forms().isLoaded(shell::form::KANSETU));
        return kansetu();
    }
    // The texts of the amount columns of the statement window.
    static std::set<std::string> statementAmounts() {
        std::set<std::string> out;
        const ui::Grid& g = statement().ss;
        for (int r = 1; r <= g.maxRows(); ++r)
            for (int c : {2, 4, 6})
                if (const std::string t = g.getText(c, r); !t.empty() && t != "0") out.insert(t);
        return out;
    }

    mainwintest::WindowPrintRecorder printing;
};

TEST_F(JobFigures, BreakdownRatiosAreTheJobsWhicheverWindowPrintsThem) {
    editor::uchi& u = sampleBreakdown();
    u.uchiview.click();
    const std::vector<std::string> own = ratiosIn(previewPdfText("breakdown.pdf"));
    if (own.empty() && testsupport::ProgramOutput("which", {"pdftotext"}).empty()) GTEST_SKIP() << "no pdftotext";
    const std::vector<std::string> expected = sampleRatios();
    ASSERT_EQ(expected.size(), 14u);
    EXPECT_EQ(expected.front().substr(0, 6), "100.0%") << "the 大計 row holds its whole section";
    EXPECT_EQ(own, expected);

    job::KANSETU& k = openKansetu(u);
    k.renzokuV.click();
    EXPECT_EQ(ratiosIn(previewPdfText("continuous-preview.pdf")), expected);

    ui::PrintRequest toFile;
    toFile.outputFile = pdfPath("continuous-print.pdf");
    dialogs.answerPrint(toFile);
    print::tanka_p::printerOutput() = print::tanka_p::sendToPrinter;
    k.renzoku.click();
    EXPECT_EQ(ratiosIn(pdfText(toFile.outputFile)), expected);

    // The job list's viewer, from the job form behind it.
    k.cancel.click();
    u.cancel.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::KTOROKU));
    auto& jobForm = ui::forms().get<job::KTOROKU>(shell::form::KTOROKU);
    activate(jobForm);
    jobForm.ichiran.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::koji_l));
    auto& list = ui::forms().get<lists::koji_l>(shell::form::koji_l);
    int row = 0;
    for (int r = 1; r <= list.ss.maxRows() && row == 0; ++r)
        if (text::ltrimBlanks(list.ss.getText(1, r)) == "1") row = r;
    ASSERT_GT(row, 0);
    list.ss.setActiveCell(1, row);
    list.uchiview.click();
    EXPECT_EQ(ratiosIn(previewPdfText("job-list-view.pdf")), expected);
}

// Job 2 is registered with one line at quantity 0: its statement shows no
// figure of job 1, whose statement was shown before, and nothing is printed.
TEST_F(JobFigures, AJobWithoutDirectCostShowsNoFigureOfTheJobBefore) {
    editor::uchi& first = sampleBreakdown();
    openKansetu(first);
    const std::set<std::string> firstAmounts = statementAmounts();
    ASSERT_FALSE(firstAmounts.empty());
    kansetu().cancel.click();
    first.cancel.click();
    // 中止 on the job form leaves job 1 for a new number.
    ui::forms().get<job::KTOROKU>(shell::form::KTOROKU).ComCAN.click();

    editor::uchi& second = openBreakdown("2");
    ASSERT_EQ(job::state().CurrentJobNo, 2);
    typeEnter(second, "101");
    typeEnter(second, "0");
    ASSERT_EQ(job::state().JobRecordBuffer.DirectCost[1], 0) << job::state().JobRecordBuffer.JobName1;
    dialogs.answer(ui::vbOK);
    job::KANSETU& k = openKansetu(second);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"直接工事費が０です。"});
    EXPECT_EQ(k.Caption().substr(0, 4), "2 : ");
    // Nothing to compute: the statement is empty, and none of its cells
    // holds a text of job 1's.
    const ui::Grid& g = statement().ss;
    std::vector<std::string> written;
    for (int r = 1; r <= g.maxRows(); ++r)
        for (int c = 1; c <= 6; ++c)
            if (!g.getText(c, r).empty()) written.push_back(g.getText(c, r));
    EXPECT_EQ(written, std::vector<std::string>{});
    for (const std::string& amount : firstAmounts) EXPECT_EQ(statementAmounts().count(amount), 0u) << amount;
}

// The sample job asks the money guarantee (契約保証 1): the general
// administrative cost's correction reads whole, closing parenthesis and
// all, in the statement of KANSETU and in the whole work's statement, each
// saved as PDF through the preview's own command and read back.
TEST_F(JobFigures, TheGeneralAdministrativeCorrectionIsPrintedWhole) {
    editor::uchi& u = sampleBreakdown();
    job::KANSETU& k = openKansetu(u);
    const std::regex whole(R"(\d+\.\d\d%\s*\(補正\d\.\d\d\+0\.04%\))");
    k.keiview.click();
    const std::string statement = previewPdfText("keihi.pdf");
    if (statement.empty() && testsupport::ProgramOutput("which", {"pdftotext"}).empty()) GTEST_SKIP() << "no pdftotext";
    EXPECT_TRUE(std::regex_search(statement, whole)) << statement;

    k.ZENTAIMASTER.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::ZENTAI));
    auto& z = ui::forms().get<job::ZENTAI>(shell::form::ZENTAI);
    z.keiview.click();
    const std::string wholeWork = previewPdfText("zentai-keihi.pdf");
    EXPECT_NE(wholeWork.find("一 般 管 理 費"), std::string::npos) << wholeWork;
    EXPECT_TRUE(std::regex_search(wholeWork, whole)) << wholeWork;
}

// Message boxes that look at a window while they are up, as the user sees it
// behind them.
class WatchingDialogs : public ui::ScriptedDialogs {
public:
    std::function<void(const std::string&)> seen;
    int msgBox(const std::string& prompt, int style, const std::string& title) override {
        if (seen) seen(prompt);
        return ScriptedDialogs::msgBox(prompt, style, title);
    }
};

// KANSETU opened for job 2 (no direct cost) after job 1: while
// 「直接工事費が０です。」 is up, the window under job 2's title shows job 2's
// 補正区分 and 合算工事No, not those job 1 left in its boxes.
TEST_F(JobFigures, TheZeroDirectCostMessageStandsOverTheNewJobsInputs) {
    editor::uchi& first = sampleBreakdown();
    job::KojiRecord one = job::GetKojiRecord(job::state().CurrentJobRecord);
    one.CorrectionClass[1] = "3";
    one.ZentaiNo = 7;
    one.ContractMode = 0;
    job::PutKojiRecord(job::state().CurrentJobRecord, one);
    job::KANSETU& k = openKansetu(first);
    ASSERT_EQ(k.imHOSEI.text(), "3");
    ASSERT_EQ(k.imNO.text(), "7");
    k.cancel.click();
    first.cancel.click();
    ui::forms().get<job::KTOROKU>(shell::form::KTOROKU).ComCAN.click();

    editor::uchi& second = openBreakdown("2");
    typeEnter(second, "101");
    typeEnter(second, "0");
    const job::KojiRecord two = job::GetKojiRecord(job::state().CurrentJobRecord);
    ASSERT_EQ(two.DirectCost[1], 0);
    // Job 2 names neither a correction class nor an advance payment.
    ASSERT_EQ(text::rtrimBlanks(two.CorrectionClass[1]), "");
    ASSERT_EQ(text::rtrimBlanks(two.AdvanceClass[1]), "");
    ASSERT_LT(two.ZentaiNo, 1);
    WatchingDialogs watch;
    std::vector<std::string> shown;
    watch.seen = [&](const std::string& prompt) {
        shown = {prompt,          k.Caption().substr(0, 4), k.imHOSEI.text(), k.LabHOSEI.caption(),
                 k.LabMAE.caption(), k.imNO.text()};
    };
    watch.answer(ui::vbOK);
    openKansetu(second);
    EXPECT_EQ(shown, (std::vector<std::string>{"直接工事費が０です。", "2 : ", "", "", "", ""}));
    // Loaded, the boxes and their captions stay this job's.
    EXPECT_EQ(k.LabHOSEI.caption(), "");
    EXPECT_EQ(k.LabMAE.caption(), "");
}

// The statement printed from KANSETU is the one it shows, even after another
// job was computed meanwhile (as the whole-work window recomputes the jobs of
// a whole work).
TEST_F(JobFigures, TheStatementPrintIsTheOneKansetuShows) {
    editor::uchi& u = sampleBreakdown();
    job::KANSETU& k = openKansetu(u);
    std::string shownText;
    for (int r = 1; r <= statement().ss.maxRows(); ++r)
        if (statement().ss.getText(1, r) == "工　事　費　計") shownText = statement().ss.getText(2, r);
    shownText.erase(std::remove(shownText.begin(), shownText.end(), ','), shownText.end());
    ASSERT_FALSE(shownText.empty());
    const double workPrice = std::stod(shownText);

    job::KojiRecord other = job::GetKojiRecord(job::state().CurrentJobRecord);
    other.DirectCost[1] = 7777777;
    other.ContractMode = 0;
    const double otherPrice =
        job::CalcKojiKeihi(other, 0, job::PiledUpOf(job::ShownJobFiles(), other)).Keihi.Keihi.KojihiKei[1];
    ASSERT_NE(otherPrice, workPrice);

    k.keiview.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::kPreviewForm));
    const auto yen = [](double v) { return text::ltrimBlanks(shell::FormatAligned(v, "###,###,###,##0", 0)); };
    EXPECT_TRUE(printedText(preview().VSPrinter, yen(workPrice))) << workPrice;
    EXPECT_FALSE(printedText(preview().VSPrinter, yen(otherPrice))) << otherPrice;
}

// KANSETU's continuous preview opens in front of KANSETU and its statement
// with the focus; Alt+Q closes it, and KANSETU has the focus again.
TEST_F(JobFigures, ContinuousPreviewComesInFrontAndClosesBackToKansetu) {
    editor::uchi& u = sampleBreakdown();
    job::KANSETU& k = openKansetu(u);
    activate(k);
    k.renzokuV.click();
    QApplication::processEvents();
    ASSERT_TRUE(ui::forms().isLoaded(shell::kPreviewForm));
    print::tanka_p& p = preview();
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &p);
    EXPECT_FALSE(statement().isVisible()) << "the statement does not stand over the preview";

    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &p, Qt::Key_Q, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_FALSE(ui::forms().isLoaded(shell::kPreviewForm));
    EXPECT_EQ(QApplication::activeWindow(), &k);
}

}  // namespace job_figures_test
