#pragma once
// What the search windows show and where their picks go: the captions, the
// cells of a listed price, and, for a list opened without a request, the
// screen a picked or copied code is handed to, chosen from the shared state
// the opener left.
#include <array>
#include <cstdint>
#include <string>

#include "shell/pick_request.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace lists {

// The screens a code can be handed to.
using PickTarget = shell::CodeTaker;

// A list opened without a request (shellui/open_for_request.h) still finds
// its receiver from the shared state the opener left, decoded here.
//
// A pick from the basic master's list by CallerMode (−1 the unit-price form
// in master maintenance, else the breakdown; 1 the current basic or job
// sheet by UseTankaB; 6 the resource picker); nowhere for any other mode
// (MEITANB's 3, 103, 203). The package windows always hand a request.
PickTarget BasicPickTarget(int16_t callerMode, int16_t workArea, int16_t useTankaB);
// A pick from the job's list: −1 the breakdown in an estimate, the
// indirect-cost window in WorkArea 2; 1 the current job sheet.
PickTarget JobPickTarget(int16_t callerMode, int16_t workArea);
// Where the code of a new copy goes: −1 the breakdown, 1 the current job
// sheet, else nowhere (the copy stays in the job).
PickTarget CopyTarget(int16_t callerMode);

// The whole request a list opened without one serves. Copies are offered in
// an estimate (WorkArea 1 or 2) and go where CopyTarget says (StaysInJob for
// nowhere); the job's list offers none to the indirect-cost window (mode −1
// in WorkArea 2). The reference job's list picks nothing itself; its sheet
// viewer hands values to the current job sheet when one asked (mode 1).
shell::PickRequest BasicListRequest(int16_t callerMode, int16_t workArea, int16_t useTankaB);
shell::PickRequest JobListRequest(int16_t callerMode, int16_t workArea);
shell::PickRequest OtherJobListRequest(int16_t callerMode, int16_t workArea);

// The basic list's caption: "文字検索 [words]" or "分類検索", the count and
// the district the prices are shown for.
std::string BasicSearchCaption(const std::string& words, int32_t count, int district, const std::string& districtName);
// The job list's caption: the word search's words, or the whole list with
// its count.
std::string JobSearchCaption(const std::string& words, int32_t count);

// The cells of a basic price, columns 0..6: code, code 2 or 3 by CodeKind,
// sheet mark, name, specification, unit, the district's price.
inline constexpr int kBasicSearchCols = 7;
std::array<std::string, kBasicSearchCols> BasicSearchRowTexts(const store::TankaRecordA& p, int16_t codeKind,
                                                              int district);
// The cells of a job price, columns 0..7: as above with the current price,
// and the memo.
inline constexpr int kJobSearchCols = 8;
std::array<std::string, kJobSearchCols> JobSearchRowTexts(const store::TankaRecordB& p, int16_t codeKind);
// The heading of column 1.
std::string CodeColumnHeading(int16_t codeKind);

}  // namespace lists
