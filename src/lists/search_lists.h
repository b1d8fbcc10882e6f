#pragma once
// What the search windows show: the captions and the cells of a listed
// price. Where their picks go is the request their opener hands them.
#include <array>
#include <cstdint>
#include <string>

#include "shell/pick_request.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace lists {

// The screens a code can be handed to.
using PickTarget = shell::CodeTaker;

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
