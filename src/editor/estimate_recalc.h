#pragma once
// The estimate-wide recalculation started from the breakdown: every composed
// unit price that a line or a piled-up item of the job uses is recomputed
// with the sheets nested below it (store/recalc_runs.h), and codes that are
// registered nowhere are listed on the run's progress and returned.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/uchi_lines.h"
#include "job/koji_record.h"
#include "store/recalc_runs.h"

namespace editor {

inline constexpr const char* kRecalcTitle = "積算データ 再計算";

// "実行していいですか？" (Yes/No, exclamation icon, title kRecalcTitle): true on Yes.
bool ConfirmEstimateRecalc();

// The list entry of a code registered nowhere, ending in a carriage return:
// where is "内訳表で", "積上経費で" or "追加項目で".
std::string UnregisteredEntry(const std::string& where, int32_t code);

// What the recalculation found: the list entries of the codes registered
// nowhere (UnregisteredEntry and the sheets' notices, in the order met) and
// whether a stop was asked during the run (the rows after it were not
// walked).
struct EstimateRecalcResult {
    std::vector<std::string> unregistered;
    bool stopped = false;
};

// Walks the breakdown rows (stopping before the next row once the stop of
// `options` says a stop was asked), then the piled-up items No1..No9 and
// No14, No12, No11, No10, No13 of the job record `job` (these always, and
// among the job's own unit prices only), as one job run of the job of
// `lines` at the current district, its progress and stop those of
// `options`. `caption` receives the dialog caption
// "積算データ 再計算  [ n : i ]" before each row. Refreshing the piled-up
// amounts and redrawing are the caller's.
EstimateRecalcResult RunEstimateRecalc(UchiLines& lines, const job::KojiRecord& job,
                                       const store::RecalcRunOptions& options,
                                       const std::function<void(const std::string&)>& caption = {});

// The unregistered list as printed: the entries one after the other.
std::string UnregisteredListText(const std::vector<std::string>& entries);

// "リストを印刷しますか" (title "未登録データがあります", Yes/No, stop icon):
// true unless the answer is No.
bool AskPrintUnregisteredList();

}  // namespace editor
