/*
 * Turns the job and whole-work files into lists of record numbers, sort keys and row texts. A
 * builder walks an index or the job records and appends to the list and its keys together, so key
 * p always belongs to entry p, with element 0 unused in both. The sort functions take such a list
 * and read its records again to make other keys, and the row functions format one record. Nothing
 * is kept between calls, and both range limits are inclusive.
 */
#include "lists/job_list.h"

#include "job/koji_store.h"
#include "job/zentai_store.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"
#include "shell/format.h"
#include "shell/state.h"
#include "store/kept_sums.h"
#include "store/slot_index.h"

namespace lists {

namespace {

// Characters from..from+len-1 (1-based) of a stored text, as Mid$ takes them.
std::string mid(std::string_view s, std::size_t from, std::size_t len) {
    // substr throws when it starts beyond the end, so a start past the text gives an empty result
    // first: characters 7 and 8 of "202403" give "".
    if (from - 1 >= s.size()) return {};
    return std::string(s.substr(from - 1, len));
}

// The code key of the orderer and route sorts: the last two characters of
// Str(code), so that 0..9 (" 5") come before 10..99.
std::string codeKey(int16_t code, const std::string& name) {
    const std::string s = vb::Str(static_cast<double>(code));
    // The size test keeps the subtraction from going below zero on a one-character text. The name
    // follows the code, so entries with the same code are ordered by name.
    return s.substr(s.size() >= 2 ? s.size() - 2 : 0) + text::rtrimBlanks(name);
}

// The patterns also set the widths, 15 and 13 characters, and their final 0 makes an amount of
// zero show as "0".
constexpr const char* kDirectCostPattern = "###,###,###,##0";
constexpr const char* kContractPattern = "#,###,###,##0";

// An amount right-aligned in its pattern's width, every digit kept.
std::string amountText(double value, std::string_view pattern) { return shell::FormatAligned(value, pattern, 0); }

// The range is tested before the array is read; a negative code would otherwise become a huge
// index.
bool marked(const std::array<bool, 100>& marks, int16_t code) { return code > 0 && code < 100 && marks[code]; }

bool anyMark(const std::array<bool, 100>& marks) {
    for (std::size_t n = 1; n < marks.size(); ++n)
        if (marks[n]) return true;
    return false;
}

}  // namespace

ScannedList ScanNumberIndex(const std::string& indexPath, double lower, int32_t upper) {
    ScannedList out;
    const store::SlotIndex index(indexPath, job::kJobSlots);
    const store::SlotLayout layout = index.layout();
    const int32_t blocks = index.blockCount();
    for (int32_t e = 1; e <= blocks; ++e) {
        const std::string block = index.readBlock(e);
        // p is the 1-based start of a slot, and only slots that fit whole are read. With slots of
        // 7 in a block of 30, p takes 1, 8, 15 and 22; at 29 the slot would end at 35, so the loop
        // stops.
        for (int p = 1; p + layout.slotWidth - 1 <= layout.blockLength; p += layout.slotWidth) {
            const double number = vb::Val(block.substr(static_cast<std::size_t>(p - 1), layout.slotWidth));
            // A free slot ("0000000") is never a job or whole work, whatever the range.
            if (number >= 1 && lower <= number && number <= upper) {
                // The record number follows from the slot's place in the index, not from its
                // content. The number read from the slot becomes the key.
                out.list.append(layout.recordAt(e, p));
                out.keys.emplace_back(number);
            }
        }
    }
    return out;
}

ScannedList BuildJobList(double lower, int32_t upper) { return ScanNumberIndex(job::jobIndexPath(), lower, upper); }

std::string ToggledMark(std::string_view cell) { return cell.empty() ? "*" : ""; }

bool IsMark(std::string_view cell) { return cell == "*"; }

bool HasMarks(const SearchMarks& marks) { return anyMark(marks.orderers) || anyMark(marks.routes); }

ScannedList SearchJobsByOrdererRoute(const SearchMarks& marks, double lower, int32_t upper) {
    ScannedList out;
    const bool orderers = anyMark(marks.orderers);
    const bool routes = anyMark(marks.routes);
    // Returns before any record is read when nothing is marked.
    if (!orderers && !routes) return out;
    const int32_t total = job::KojiRecordCount();
    for (int32_t i = 1; i <= total; ++i) {
        const job::KojiRecord rec = job::GetKojiRecord(i);
        // A number below 1 is skipped even if the range starts lower, as in the index scan.
        if (rec.JobNo < 1 || rec.JobNo < lower || rec.JobNo > upper) continue;
        bool listed = false;
        // With orderer 3 and route 7 marked, a job with orderer 3 and route 8 is left out. If no
        // route is marked, the same job is listed on its orderer alone.
        if (orderers && routes)
            listed = marked(marks.orderers, rec.OrdererCode) && marked(marks.routes, rec.RouteCode);
        else if (orderers)
            listed = marked(marks.orderers, rec.OrdererCode);
        else
            listed = marked(marks.routes, rec.RouteCode);
        if (!listed) continue;
        out.list.append(i);
        out.keys.emplace_back(static_cast<double>(rec.JobNo));
    }
    return out;
}

ScannedList BuildJobListForMode(int16_t mode, const SearchMarks& marks, double lower, int32_t upper) {
    if (mode == kListAllJobs) return BuildJobList(lower, upper);
    if (mode == kListSearchedJobs) return SearchJobsByOrdererRoute(marks, lower, upper);
    return {};
}

std::vector<ListKey> JobSortKeys(JobSort sort, const RecordList& list) {
    // Sized like records, including the unused element 0, so that keys[p] can be set by list
    // position.
    std::vector<ListKey> keys(list.records.size());
    for (int32_t p = 1; p <= list.count(); ++p) {
        const int32_t r = list.records[p];
        // The record number is already in the list, so this order needs no read of the job file.
        if (sort == JobSort::Record) {
            keys[p] = static_cast<double>(r);
            continue;
        }
        const job::KojiRecord rec = job::GetKojiRecord(r);
        switch (sort) {
            case JobSort::JobNo: keys[p] = static_cast<double>(rec.JobNo); break;
            // Line 1 with all its blanks, so a line that begins another comes first.
            case JobSort::Name: keys[p] = rec.JobName1 + text::rtrimBlanks(rec.JobName2); break;
            // The stored yyyymmdd text already runs in date order, "20240131" before "20240201",
            // so it needs no conversion.
            case JobSort::Date: keys[p] = rec.SubmitDate; break;
            case JobSort::Orderer: keys[p] = codeKey(rec.OrdererCode, rec.OrdererName); break;
            case JobSort::Route: keys[p] = codeKey(rec.RouteCode, rec.RouteName); break;
            // Already handled above the switch; the case is here so that the switch names every
            // JobSort value.
            case JobSort::Record: break;
        }
    }
    return keys;
}

std::string JobListCaption(int32_t count) { return "積算データ一覧 : " + StrText(count) + " 件登録"; }

std::string JobSearchCaption(int32_t count) { return "検索積算データ一覧 : " + StrText(count) + " 件検索"; }

std::optional<vb::Ymd> SubmitDateOf(std::string_view stored) {
    const std::string month = mid(stored, 5, 2);
    // A blank month means no date was entered, so the result is empty before any digits are
    // converted.
    if (text::trimBlanks(month).empty()) return std::nullopt;
    // cut: a stored date's year and month, whole numbers
    const vb::Ymd d{static_cast<int>(vb::Val(mid(stored, 1, 4))), static_cast<int>(vb::Val(month)),
                    static_cast<int>(vb::Val(mid(stored, 7, 2)))};  // cut: a stored date's day, a whole number
    // Text that has digits but names no real day is dropped here: "20240305" becomes 5 March 2024,
    // "20240230" gives nullopt.
    if (!vb::isValidDate(d.year, d.month, d.day)) return std::nullopt;
    return d;
}

JobRow JobRowOf(int32_t position, const job::KojiRecord& rec) {
    JobRow row;
    row.cells[0] = shell::FormatAligned(position, "#####", 0);
    row.cells[1] = shell::FormatAligned(rec.JobNo, "#######", 0);
    row.submitDate = SubmitDateOf(rec.SubmitDate);
    row.cells[3] = text::rtrimBlanks(rec.JobName1);
    row.cells[4] = text::rtrimBlanks(rec.JobName2);
    // The number is tested first, so the lookup by job number runs only for numbers above 0. If it
    // finds a figure, cell 6 is left empty next to the text in cell 5.
    if (rec.JobNo > 0 && !store::KeptSumsFigure(job::JobFilesIn(shell::state().DataFolderPath, rec.JobNo)).empty()) {
        row.cells[5] = kKeptSumsCell;
    } else {
        row.cells[5] = amountText(rec.DirectCost[1], kDirectCostPattern);
        // Tax is added before formatting: 1,000,000 and 100,000 show as "1,100,000" with four
        // blanks in front, filling the 13 characters.
        row.cells[6] = amountText(rec.ContractPrice[1] + rec.TaxAmount[1], kContractPattern);
    }
    row.cells[7] = text::rtrimBlanks(rec.OrdererName);
    row.cells[8] = text::rtrimBlanks(rec.RouteName);
    return row;
}

// Val skips leading blanks and stops at the first character that is not part of a number: "
// 1234" gives 1234. It would read "1,234" as 1, so the number column must keep its pattern without
// commas.
double PickedNumber(std::string_view numberCell) { return vb::Val(std::string(numberCell)); }

ScannedList BuildWholeWorkList(double lower, int32_t upper) {
    return ScanNumberIndex(job::zentaiIndexPath(), lower, upper);
}

// Works like JobSortKeys: keys are set by list position, and the record order is answered without
// reading records.
std::vector<ListKey> WholeWorkSortKeys(WholeWorkSort sort, const RecordList& list) {
    std::vector<ListKey> keys(list.records.size());
    for (int32_t p = 1; p <= list.count(); ++p) {
        const int32_t r = list.records[p];
        if (sort == WholeWorkSort::Record) {
            keys[p] = static_cast<double>(r);
            continue;
        }
        const job::ZentaiRecord rec = job::ReadZentaiRecord(r);
        if (sort == WholeWorkSort::No)
            keys[p] = static_cast<double>(rec.ZentaiNo);
        else
            keys[p] = rec.ZentaiName1 + text::rtrimBlanks(rec.ZentaiName2);
    }
    return keys;
}

std::string WholeWorkCaption(int32_t count) { return "全体工事データ一覧 : " + StrText(count) + " 件登録"; }

// The order of the values is the order of the grid columns. The name lines go out untrimmed,
// unlike those of JobRowOf, and the last cell is price and tax added up before formatting.
std::array<std::string, 6> WholeWorkRowOf(int32_t position, const job::ZentaiRecord& rec) {
    return {shell::FormatAligned(position, "#####", 0),
            shell::FormatAligned(rec.ZentaiNo, "#######", 0),
            rec.ZentaiName1,
            rec.ZentaiName2,
            amountText(rec.ZentaiChokko, kDirectCostPattern),
            amountText(rec.ZentaiKojihi + rec.ZentaiZeiAmount, kContractPattern)};
}

}  // namespace lists
