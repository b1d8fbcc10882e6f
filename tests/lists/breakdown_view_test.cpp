// The job list's breakdown viewer prints a listed job from a request that
// carries the job itself: the shared state of the open windows (the shown
// job, its files, its district, the line buffers) is neither read nor set,
// before, during or after the print, so a breakdown window open on another
// job keeps its job, its totals and where it stores.
#include <gtest/gtest.h>
#include <QTimer>

#include <algorithm>
#include <array>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "editor/uchi_window_fixture.h"
#include "support/area_job.h"
#include "job/koji_store.h"
#include "job/printed_job.h"
#include "job/state.h"
#include "lists/breakdown_view.h"
#include "platform/print/document.h"
#include "print/print_jobs.h"
#include "print/tanka_p.h"
#include "shell/print_request.h"
#include "shell/state.h"
#include "store/file_names.h"
#include "store/job_files.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"
#include "support/data_area.h"
#include "support/folder_files.h"

namespace breakdown_view_test {

// The shared state a view could leak into: the shown job, its files and
// district, and the breakdown's line buffer.
struct Shared {
    job::KojiRecord job;
    int32_t jobNo = 0;
    int16_t jobRecord = 0;
    std::string files;
    int16_t district = 0;
    store::UchiRecord lineBuffer;
    bool operator==(const Shared&) const = default;
};

void PrintTo(const Shared& s, std::ostream* os) {
    *os << "job " << s.jobNo << " (record " << s.jobRecord << ", " << s.job.JobNo << " " << s.job.JobName1
        << "), files " << s.files << ", district " << s.district << ", line buffer code " << s.lineBuffer.Code;
}

Shared sharedNow() {
    const job::State& js = job::state();
    return {js.JobRecordBuffer,           js.CurrentJobNo,
            js.CurrentJobRecord,          job::ShownJobFiles().base,
            shell::state().CurrentDistrict, store::state().UchiLineBuffer};
}

// A job stored at record r with its index slot, and its breakdown lines
// (code, heading name) written into its own files.
void addJob(int32_t r, int32_t no, int16_t district, const std::string& name,
            const std::vector<std::pair<int32_t, std::string>>& lines) {
    job::KojiRecord rec;
    rec.JobNo = no;
    rec.JobName1 = name;
    rec.District = district;
    rec.DirectCost = {no * 10.0, no * 10.0};
    job::StoreKojiRecordWithSlot(r, rec);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        store::ClearUchiRecord();
        store::state().UchiLineBuffer.Code = lines[i].first;
        store::state().UchiLineBuffer.HeadingName = lines[i].second;
        store::state().UchiLineBuffer.Quantity = {3, 3};
        store::WriteUchiLine(job::JobFilesOf(no), static_cast<int32_t>(i + 1));
    }
}

class BreakdownViewTest : public testsupport::DataArea {};

TEST_F(BreakdownViewTest, TheRequestCarriesTheListedJobAndTheSharedStateStaysAsItIs) {
    addJob(1, 5, 3, "工事5", {{-1, "道路工"}});
    addJob(2, 8, 7, "工事8", {{-1, "取付工"}, {0, ""}, {101, ""}});  // a blank line is not printed
    // Job 8's own price 101 (3 × 2,500) and its work price 15,000.
    store::TankaRecordB price;
    price.Code = 101;
    price.Price = {2500, 2500};
    store::AppendTankaB(job::JobFilesOf(8), price);
    job::KojiRecord viewed = job::GetKojiRecord(2);
    viewed.ContractPrice = {15000, 15000};
    job::PutKojiRecord(2, viewed);

    // KTOROKU shows job 5, edited on screen but not yet stored.
    job::State& js = job::state();
    js.JobRecordBuffer = job::GetKojiRecord(1);
    js.JobRecordBuffer.JobName2 = "画面で変更";
    js.CurrentJobNo = 5;
    js.CurrentJobRecord = 1;
    store::ClearUchiRecord();
    store::state().UchiLineBuffer.Code = 4321;
    shell::state().CurrentDistrict = 3;
    const Shared before = sharedNow();

    std::vector<Shared> duringPrint;
    std::vector<shell::PrintRequest> printed;
    shell::registerPrint(shell::kUchiPrintJob, [&](const shell::PrintRequest& r) {
        duringPrint.push_back(sharedNow());
        printed.push_back(r);
    });
    lists::BreakdownView view;
    ASSERT_TRUE(view.begin(8));
    EXPECT_EQ(sharedNow(), before);
    shell::runPrint(shell::kUchiPrintJob, view.request());

    ASSERT_EQ(printed.size(), 1u);
    const shell::PrintRequest& r = printed[0];
    EXPECT_EQ(r.PrintRecordList, (std::vector<int32_t>{0, 1, 3}));
    // The ratios of the listed job's own lines: the price line is the whole
    // of its heading's section and half of the job's work price.
    EXPECT_EQ(r.PrintLineRatios, (std::vector<vb::Single>{0.0f, 100.0f, 100.0f}));
    EXPECT_EQ(r.PrintCostRatios, (std::vector<vb::Single>{0.0f, 50.0f, 50.0f}));
    EXPECT_EQ(r.DirectPrint, 0);
    EXPECT_EQ(r.ChangePrintMode, 0);
    EXPECT_EQ(r.UseTankaB, -1);
    ASSERT_TRUE(r.Job);
    EXPECT_EQ(r.Job->JobNo, 8);
    EXPECT_EQ(r.Job->Record, 2);
    EXPECT_EQ(r.Job->Files.base, "n0000008");
    EXPECT_EQ(r.Job->District, 7);
    EXPECT_EQ(r.Job->Job, job::GetKojiRecord(2));
    EXPECT_EQ(duringPrint, std::vector<Shared>{before});
    EXPECT_EQ(sharedNow(), before);
}

TEST_F(BreakdownViewTest, ANumberNoLongerListedViewsNothingAndChangesNothing) {
    addJob(1, 5, 3, "工事5", {});
    job::state().CurrentJobNo = 5;
    job::state().CurrentJobRecord = 1;
    const Shared before = sharedNow();
    lists::BreakdownView view;
    for (int32_t no : {6, 0, -1, 10000000}) {
        SCOPED_TRACE(no);
        EXPECT_FALSE(view.begin(no));
        EXPECT_EQ(sharedNow(), before);
    }
}

// The breakdown window of job 37 is open and edited; the job list's viewer
// previews job 230. While the preview draws (events run) a line is typed
// into the open breakdown.
class ViewBesideAnOpenBreakdown : public editortest::UchiWindow {
protected:
    void SetUp() override {
        UchiWindow::SetUp();
        print::registerForms();
    }
    static std::vector<std::string> previewTexts() {
        const auto& doc = ui::forms().get<print::tanka_p>(shell::kPreviewForm).VSPrinter;
        std::vector<std::string> out;
        for (const printdoc::TextEntry& e : printdoc::texts(doc)) out.push_back(e.text);
        return out;
    }
    // The files of job `no`, by name with their bytes.
    static testsupport::FolderFiles filesOf(int32_t no) {
        const std::string base = job::FileBaseOf(no);
        const std::filesystem::path folder =
            std::filesystem::path(testsupport::areaJob(base).path(store::files::kJobUchi)).parent_path();
        testsupport::FolderFiles files = testsupport::readFolderFiles(folder);
        std::erase_if(files, [&](const auto& f) { return f.first.rfind(base, 0) != 0; });
        return files;
    }
    // The files changed, removed or added with contents from `before` to
    // `after` (the print's price look-ups make a missing price file, empty).
    static std::string filledOrChanged(const testsupport::FolderFiles& before, testsupport::FolderFiles after) {
        std::erase_if(after, [&](const auto& f) { return !before.contains(f.first) && f.second.empty(); });
        return testsupport::filesChanged(before, after);
    }
    static bool shows(const std::vector<std::string>& texts, const std::string& part) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(part) != std::string::npos; });
    }
};

TEST_F(ViewBesideAnOpenBreakdown, ThePreviewShowsTheListedJobAndTheOpenWindowKeepsItsJobTotalsAndStore) {
    addJob(job::RecordForNewJob(), 230, 2, "見る工事", {{-1, "取付道路工"}, {102, ""}});
    const testsupport::FolderFiles listedBefore = filesOf(230);

    editor::uchi& u = twoLines("37");
    const Shared before = sharedNow();
    const std::string shownTotals = totals(u);
    ASSERT_EQ(before.jobNo, 37);

    std::vector<Shared> duringPrint;
    QTimer::singleShot(0, [&] {
        duringPrint.push_back(sharedNow());
        typeEnter(u, "101");
        typeEnter(u, "4");
    });
    // As the job list's ビュアー does it: the view lasts as long as its print.
    const auto viewListed = [] {
        lists::BreakdownView view;
        ASSERT_TRUE(view.begin(230));
        ASSERT_TRUE(shell::runPrint(shell::kUchiPrintJob, view.request()));
    };
    viewListed();

    const std::vector<std::string> texts = previewTexts();
    EXPECT_TRUE(shows(texts, "見る工事"));
    EXPECT_TRUE(shows(texts, "作成Ｎｏ．230"));
    EXPECT_TRUE(shows(texts, "取付道路工"));
    EXPECT_FALSE(shows(texts, "水路工事"));
    EXPECT_FALSE(shows(texts, "作成Ｎｏ．37"));

    // What the breakdown saw while the preview drew was its own job.
    ASSERT_EQ(duringPrint.size(), 1u);
    EXPECT_EQ(duringPrint[0], before);
    // The line typed meanwhile is a line of job 37, stored in its files;
    // the listed job's lines are as they were.
    ASSERT_EQ(u.lines().count(), 3);
    EXPECT_EQ(stored(u, 3).Code, 101);
    EXPECT_EQ(stored(u, 3).Quantity[1], 4);
    EXPECT_EQ(filledOrChanged(listedBefore, filesOf(230)), "");
    EXPECT_EQ(job::state().CurrentJobNo, 37);
    EXPECT_EQ(job::ShownJobFiles().base, "n0000037");
    EXPECT_EQ(shell::state().CurrentDistrict, before.district);
    EXPECT_NE(totals(u), shownTotals);  // the third line counts in the job's totals

    // Without an edit, a second view leaves the window's totals and job as they are.
    const Shared edited = sharedNow();
    const std::string editedTotals = totals(u);
    viewListed();
    EXPECT_EQ(sharedNow(), edited);
    EXPECT_EQ(totals(u), editedTotals);
}

}  // namespace breakdown_view_test
