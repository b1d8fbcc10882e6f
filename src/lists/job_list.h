#pragma once
// The job list (koji_l), its search build (KOJI_KEN's marks) and the
// whole-work list (Zkoji_l): which records they list, their sort keys, their
// captions and the texts of their grid rows. Job and whole-work records are
// read as values; the job shown and the whole-work buffer are never
// touched, so a list open beside KTOROKU or ZENTAI cannot change
// the job or whole work those forms show. The windows draw what these return.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "job/koji_record.h"
#include "job/zentai_record.h"
#include "lists/list_keys.h"
#include "platform/vb/dates.h"

namespace lists {

inline constexpr double kFirstListedNo = 1;
inline constexpr int32_t kLastListedNo = 9999999;

// A list and the keys it was built with (the numbers themselves).
struct ScannedList {
    RecordList list;
    std::vector<ListKey> keys{ListKey{}};
};

// Every slot of a seven-digit number index (the job index, the whole-work
// index) whose number lies in lower..upper, in slot order; a free slot
// (number 0) is never listed.
ScannedList ScanNumberIndex(const std::string& indexPath, double lower, int32_t upper);

// ---- the job list ------------------------------------------------------------

// The sort items of the job list's menu, in menu order.
enum class JobSort : int { JobNo = 0, Name, Record, Date, Orderer, Route };

// Mode 0 of the list: every job of N_K-IXO.RDM in the range.
ScannedList BuildJobList(double lower, int32_t upper);

// The marks of the search form: element n stands for code n (1..99);
// element 0 is never read.
struct SearchMarks {
    std::array<bool, 100> orderers{};
    std::array<bool, 100> routes{};
};
// The mark column of the search form: a click empties a cell that holds
// anything and puts "*" into an empty one; a row counts as marked only when
// its cell holds exactly "*".
std::string ToggledMark(std::string_view cell);
bool IsMark(std::string_view cell);
// 検索開始 opens the list only when a row of either grid is marked.
bool HasMarks(const SearchMarks& marks);
// Mode 1: every job record in file order whose number lies in the range and
// whose orderer and/or route is marked. With marks in both grids a job needs
// a marked orderer and a marked route; a code of 0 never matches. Nothing
// marked lists nothing.
ScannedList SearchJobsByOrdererRoute(const SearchMarks& marks, double lower, int32_t upper);

// The build of the list's mode, read at every build: 0 every job in the
// range, 1 the search over the marks, any other mode lists nothing.
inline constexpr int16_t kListAllJobs = 0;
inline constexpr int16_t kListSearchedJobs = 1;
ScannedList BuildJobListForMode(int16_t mode, const SearchMarks& marks, double lower, int32_t upper);

// The keys of one sort, element p for list entry p (element 0 unused).
std::vector<ListKey> JobSortKeys(JobSort sort, const RecordList& list);

// "積算データ一覧 : " & Str(count) & " 件登録", and the search's caption.
std::string JobListCaption(int32_t count);
std::string JobSearchCaption(int32_t count);

// Columns of a job row: 0 the list position, 1 the job number (what a pick
// hands to KTOROKU's imNO), 2 the submission date (drawn by the window from
// `submitDate` with kJobDatePattern; left empty here), 3-4 the name lines,
// 5 the direct cost, 6 the contract amount, 7 the orderer, 8 the route.
// Amounts are right-aligned in their patterns and keep every digit. A job
// of the open area whose breakdown sums could not be stored
// (store/kept_sums.h) shows kKeptSumsCell for the direct cost and no
// contract amount: the stored ones do not add up to its lines.
inline constexpr const char* kKeptSumsCell = "合計が上限超過";
inline constexpr const char* kJobDatePattern = "g ee/mm/dd";
struct JobRow {
    std::array<std::string, 9> cells;
    std::optional<vb::Ymd> submitDate;
};
JobRow JobRowOf(int32_t position, const job::KojiRecord& rec);
// The stored "yyyymmdd" as a date; nullopt when it is blank or no date.
std::optional<vb::Ymd> SubmitDateOf(std::string_view stored);

// The number a pick reads from the number cell (0 when it is none).
double PickedNumber(std::string_view numberCell);

// ---- the whole-work list ----------------------------------------------------------

enum class WholeWorkSort : int { No = 0, Name, Record };

// Every whole work of ZK-IXO.RDM in the range, in index order.
ScannedList BuildWholeWorkList(double lower, int32_t upper);
std::vector<ListKey> WholeWorkSortKeys(WholeWorkSort sort, const RecordList& list);
// "全体工事データ一覧 : " & Str(count) & " 件登録".
std::string WholeWorkCaption(int32_t count);
// Columns 0-5: position, number, the two name lines as stored, direct cost,
// work price plus tax.
std::array<std::string, 6> WholeWorkRowOf(int32_t position, const job::ZentaiRecord& rec);

}  // namespace lists
