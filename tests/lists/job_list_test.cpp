// The job list, its search build and the whole-work list over small data
// areas written through the job stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job/koji_store.h"
#include "job/state.h"
#include "job/zentai_store.h"
#include "lists/job_list.h"
#include "support/data_area.h"

namespace job_list_test {

using namespace lists;

// Checks the list logic without windows: building a list from the index, sorting it by keys,
// formatting rows and searching by marks. Jobs and whole works are first written through the
// stores, because the builders read them back from the files. A list holds record numbers from
// position 1, so comparisons skip element 0. Sorting takes two steps, making the keys from the
// list and then ordering the list by them, while the direction is applied only when rows are
// filled.
class JobListTest : public testsupport::DataArea {
protected:
    // A job stored at record r with its index slot.
    void addJob(int32_t r, int32_t no, const std::string& name1 = "", const std::string& name2 = "",
                int16_t orderer = 0, const std::string& ordererName = "", int16_t route = 0) {
        job::KojiRecord rec;
        rec.JobNo = no;
        rec.JobName1 = name1;
        rec.JobName2 = name2;
        rec.OrdererCode = orderer;
        rec.OrdererName = ordererName;
        rec.RouteCode = route;
        // The stored job stays in the shared buffer afterwards. Tests that care about the buffer's
        // content set it after their last addJob.
        job::state().JobRecordBuffer = rec;
        job::StoreKojiRecordWithSlot(r, job::state().JobRecordBuffer);
    }
    // The job numbers of the list in the order a grid shows them.
    static std::vector<int32_t> shownNumbers(const ScannedList& s, bool descending) {
        std::vector<int32_t> out;
        // FillOrder yields positions in the list, not record numbers, so each one goes through
        // records[p] before the job is read.
        for (int32_t p : FillOrder(s.list.count(), descending))
            out.push_back(job::GetKojiRecord(s.list.records[p]).JobNo);
        return out;
    }
    // The list sorted by one key, as the sort menu does it.
    static ScannedList sorted(ScannedList s, JobSort key) {
        // The keys are built from the very list that is sorted next. The list is taken by value,
        // so the caller's copy keeps its order.
        s.keys = JobSortKeys(key, s.list);
        SortList(s.list, s.keys);
        return s;
    }
};

TEST_F(JobListTest, OpensHighestNumberFirstAndTheDirectionButtonReverses) {
    addJob(1, 17);
    addJob(2, 230);
    addJob(3, 5);
    ScannedList s = sorted(BuildJobList(kFirstListedNo, kLastListedNo), JobSort::JobNo);
    ASSERT_EQ(s.list.count(), 3);
    // The ascending sort puts 5, 17 and 230 at positions 1 to 3, and descending reads them from
    // position 3 back. The list itself is not sorted again.
    EXPECT_EQ(shownNumbers(s, true), (std::vector<int32_t>{230, 17, 5}));
    EXPECT_EQ(FillOrder(3, true), (std::vector<int32_t>{3, 2, 1}));  // column "No"
    EXPECT_EQ(shownNumbers(s, false), (std::vector<int32_t>{5, 17, 230}));
    EXPECT_EQ(FillOrder(3, false), (std::vector<int32_t>{1, 2, 3}));
    // The grid never shows more rows than the job file had records.
    EXPECT_EQ(FillOrder(3, true, 2), (std::vector<int32_t>{3, 2}));
}

TEST_F(JobListTest, RangeAndFreeSlots) {
    addJob(1, 17);
    addJob(2, 230);
    addJob(3, 5);
    job::state().JobRecordBuffer = job::KojiRecord{};  // record 4 blank: its slot "0000000"
    job::StoreKojiRecordWithSlot(4, job::state().JobRecordBuffer);
    struct Case {
        double lower;
        int32_t upper;
        std::vector<int32_t> records;
    } cases[] = {
        {1, 9999999, {1, 2, 3}},
        {17, 17, {1}},    // both ends included
        {6, 229, {1}},
        {231, 9999999, {}},
        {0, 9999999, {1, 2, 3}},  // a free slot is never listed, even from 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lower) + ".." + std::to_string(c.upper));
        const ScannedList s = BuildJobList(c.lower, c.upper);
        // Position 0 is a placeholder, so the real entries start at begin() + 1. For 6 to 229 only
        // job 17 qualifies, which is record 1.
        EXPECT_EQ(std::vector<int32_t>(s.list.records.begin() + 1, s.list.records.end()), c.records);
    }
}

TEST_F(JobListTest, OrdererSortPutsNoOrdererFirstThenOneDigitThenTwoDigitCodes) {
    addJob(1, 1, "", "", 10, "甲");
    addJob(2, 2, "", "", 2, "乙");
    addJob(3, 3, "", "", 0, "");
    addJob(4, 4, "", "", 99, "丙");
    addJob(5, 5, "", "", 9, "丁");
    addJob(6, 6, "", "", 2, "あ");  // same code: ordered by name
    const ScannedList s = sorted(BuildJobList(1, 9999999), JobSort::Orderer);
    // By code the order is 0, 2, 2, 9, 10, 99. Comparing the bare digits as text would put 10
    // before 2. The two jobs with code 2 are settled by name, あ before 乙, so job 6 precedes job 2.
    EXPECT_EQ(shownNumbers(s, false), (std::vector<int32_t>{3, 6, 2, 5, 1, 4}));
}

TEST_F(JobListTest, NameSortComparesAllOfLineOneBeforeLineTwo) {
    addJob(1, 1, "道路改良", "Ａ");
    addJob(2, 2, "道路", "Ｚ");  // its line 1 begins job 1's line 1
    addJob(3, 3, "道路", "Ｂ");
    const ScannedList s = sorted(BuildJobList(1, 9999999), JobSort::Name);
    EXPECT_EQ(shownNumbers(s, false), (std::vector<int32_t>{3, 2, 1}));
}

TEST_F(JobListTest, CaptionsCarryTheCountAfterOneLeadingBlank) {
    EXPECT_EQ(JobListCaption(12), "積算データ一覧 :  12 件登録");
    EXPECT_EQ(JobSearchCaption(0), "検索積算データ一覧 :  0 件検索");
    EXPECT_EQ(WholeWorkCaption(3), "全体工事データ一覧 :  3 件登録");
}

TEST_F(JobListTest, RowTextsAndWhatAPickHandsOver) {
    job::KojiRecord rec;
    rec.JobNo = 5;
    rec.JobName1 = "市道";
    rec.SubmitDate = "20230401";
    // The two elements differ on purpose: the row must use element 1, and 999 in the cell would
    // show that element 0 was read.
    rec.DirectCost = {999, 1234567};
    rec.ContractPrice = {1, 20000000};
    rec.TaxAmount = {1, 2000000};
    rec.OrdererName = "県";
    const JobRow row = JobRowOf(2, rec);
    EXPECT_EQ(row.cells[0], "    2");
    EXPECT_EQ(row.cells[1], "      5");  // six blanks and 5: what imNO receives
    // The number is padded to seven places, and PickedNumber has to read it back through the
    // blanks.
    EXPECT_EQ(PickedNumber(row.cells[1]), 5);
    EXPECT_EQ(row.cells[3], "市道");
    EXPECT_EQ(row.cells[5], "      1,234,567");  // the current estimate
    // 20,000,000 plus 2,000,000 of tax, right-aligned in the cell.
    EXPECT_EQ(row.cells[6], "   22,000,000");   // work price plus tax
    EXPECT_EQ(row.cells[7], "県");
    ASSERT_TRUE(row.submitDate.has_value());
    EXPECT_EQ(*row.submitDate, (vb::Ymd{2023, 4, 1}));
    // Amounts longer than their pattern keep every digit.
    rec.ContractPrice[1] = 12345678901234.0;
    // With no tax the cell shows the 14-digit price alone, which is wider than the padded column.
    rec.TaxAmount[1] = 0;
    EXPECT_EQ(JobRowOf(1, rec).cells[6], "12,345,678,901,234");
}

TEST_F(JobListTest, SubmissionDatesThatAreNoDateGiveNone) {
    for (const char* d : {"        ", "2023  01", "20231301", "abcdefgh", ""}) {
        SCOPED_TRACE(d);
        // The inputs cover a blank date, a blank month, month 13, letters and an empty text. Each
        // gives no value instead of an error or a substitute date.
        EXPECT_FALSE(SubmitDateOf(d).has_value());
    }
    EXPECT_EQ(*SubmitDateOf("20190501"), (vb::Ymd{2019, 5, 1}));
}

TEST_F(JobListTest, SearchListsTheMarkedOrderersAndRoutes) {
    addJob(1, 11, "", "", 3, "", 4);
    addJob(2, 12, "", "", 3, "", 0);  // no route
    addJob(3, 13, "", "", 0, "", 4);  // no orderer
    addJob(4, 14, "", "", 5, "", 4);
    job::state().JobRecordBuffer = job::KojiRecord{};  // a deleted job keeps its codes
    job::state().JobRecordBuffer.OrdererCode = 3;
    // Record 5 has orderer 3 but job number 0, so its slot is free and no search below may list
    // it.
    job::StoreKojiRecordWithSlot(5, job::state().JobRecordBuffer);
    struct Case {
        const char* what;
        std::vector<int> orderers, routes;
        std::vector<int32_t> records;
    } cases[] = {
        {"both marked", {3}, {4}, {1}},  // job 12 (route 0) and 13 (orderer 0) dropped
        {"orderers only", {3}, {}, {1, 2}},
        {"routes only", {}, {4}, {1, 3, 4}},
        {"nothing marked", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SearchMarks marks;
        // Marks are indexed by the code itself, so a code from the table is used directly as the
        // index.
        for (int n : c.orderers) marks.orderers[n] = true;
        for (int n : c.routes) marks.routes[n] = true;
        const ScannedList s = SearchJobsByOrdererRoute(marks, 1, 9999999);
        // Orderer 3 alone matches records 1 and 2, and route 4 alone matches 1, 3 and 4. With both
        // kinds marked a job must satisfy both, which leaves record 1. Without marks the result is
        // empty, not the full list.
        EXPECT_EQ(std::vector<int32_t>(s.list.records.begin() + 1, s.list.records.end()), c.records);
    }
    SearchMarks marks;
    marks.orderers[3] = true;
    // Orderer 3 has jobs 11 and 12, and the bounds 12 to 12 leave one of them.
    EXPECT_EQ(SearchJobsByOrdererRoute(marks, 12, 12).list.count(), 1);  // the range applies too
    // The mode chooses the build: all jobs, the search, or nothing.
    EXPECT_EQ(BuildJobListForMode(kListAllJobs, marks, 1, 9999999).list.count(), 4);
    // Same marks and range as for the full list, but only the two jobs of orderer 3 come back.
    EXPECT_EQ(BuildJobListForMode(kListSearchedJobs, marks, 1, 9999999).list.count(), 2);
    // A mode that is neither of the two constants gives an empty list.
    EXPECT_EQ(BuildJobListForMode(2, marks, 1, 9999999).list.count(), 0);
}

TEST_F(JobListTest, MarksToggleAndOnlyAnExactStarCounts) {
    struct Case {
        const char* cell;
        const char* toggled;
        bool mark;
    } cases[] = {{"", "*", false}, {"*", "", true}, {"Check", "", false}, {" *", "", false}, {"**", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        // Only an empty cell turns into a star. Any other text, even one that is no mark such as
        // "Check", is cleared.
        EXPECT_EQ(ToggledMark(c.cell), c.toggled);
        EXPECT_EQ(IsMark(c.cell), c.mark);
    }
    SearchMarks marks;
    EXPECT_FALSE(HasMarks(marks));
    marks.routes[99] = true;
    // One mark in either set is enough, here a route with no orderer marked.
    EXPECT_TRUE(HasMarks(marks));
}

TEST_F(JobListTest, ListsLeaveTheSharedJobRecordAlone) {
    addJob(1, 5, "甲");
    addJob(2, 6, "乙");
    job::KojiRecord shown;
    shown.JobNo = 77;
    shown.JobName1 = "表示中";
    // Set after the addJob calls, which would overwrite it. Number 77 is not in the files, so
    // reading any listed job into the buffer would show up in the comparison.
    job::state().JobRecordBuffer = shown;
    ScannedList s = BuildJobList(1, 9999999);
    // Making sort keys reads the listed jobs, so each of these keys is tried as well as the plain
    // build.
    for (JobSort k : {JobSort::JobNo, JobSort::Name, JobSort::Date, JobSort::Orderer, JobSort::Route})
        JobSortKeys(k, s.list);
    SearchMarks marks;
    marks.routes[1] = true;
    SearchJobsByOrdererRoute(marks, 1, 9999999);
    EXPECT_EQ(job::state().JobRecordBuffer, shown);
}

TEST_F(JobListTest, WholeWorksListInIndexOrderAndSortByNameWithBlanks) {
    auto add = [](int32_t r, int32_t no, const std::string& n1, const std::string& n2) {
        job::ZentaiRecord rec;
        rec.ZentaiNo = no;
        rec.ZentaiName1 = n1;
        rec.ZentaiName2 = n2;
        job::StoreZentai(r, rec, false);
    };
    add(1, 40, "河川改修", "");
    add(2, 30, "河川", "Ｚ");
    add(3, 50, "河川", "Ａ");
    ScannedList s = BuildWholeWorkList(1, 9999999);
    // The build keeps record order, although the numbers run 40, 30, 50.
    EXPECT_EQ(std::vector<int32_t>(s.list.records.begin() + 1, s.list.records.end()), (std::vector<int32_t>{1, 2, 3}));
    s.keys = WholeWorkSortKeys(WholeWorkSort::Name, s.list);
    SortList(s.list, s.keys);
    // Records 3 and 2 share 河川 and are ordered by Ａ and Ｚ; record 1 has the longer name and comes
    // last.
    EXPECT_EQ(std::vector<int32_t>(s.list.records.begin() + 1, s.list.records.end()), (std::vector<int32_t>{3, 2, 1}));
    // The list was reordered by name, so new keys are made from its present order before it is
    // sorted by number. The numbers 30, 40 and 50 belong to records 2, 1 and 3.
    s.keys = WholeWorkSortKeys(WholeWorkSort::No, s.list);
    SortList(s.list, s.keys);
    EXPECT_EQ(std::vector<int32_t>(s.list.records.begin() + 1, s.list.records.end()), (std::vector<int32_t>{2, 1, 3}));
    job::ZentaiRecord rec = job::ReadZentaiRecord(1);
    rec.ZentaiChokko = 1000;
    rec.ZentaiKojihi = 2000;
    rec.ZentaiZeiAmount = 200;
    const auto row = WholeWorkRowOf(1, rec);
    EXPECT_EQ(row[1], "     40");
    EXPECT_EQ(row[2], rec.ZentaiName1);  // as stored, blanks and all
    EXPECT_EQ(row[4], "          1,000");
    // The work cost of 2,000 plus the tax of 200, as in the job list.
    EXPECT_EQ(row[5], "        2,200");
}

}  // namespace
