#pragma once
// A job whose breakdown sums passed the amount bound (kAmountBound) keeps
// the totals stored before: the heading rows and the job record then do not
// add up to its lines. Whether that is so cannot be known without pricing
// the whole job again, so the totals run that finds it leaves a note beside
// the job's own files, n000000N.KPT, holding the words that name the figure
// that passed ("行の金額", "見出し「擁壁工」の計", "直接工事費"), and removes
// it once the sums are stored again. It is no record of the job: the job
// form, the job list, the indirect costs and the prints read it to say why
// the job's figures are not shown or handed out. A plain job copy takes
// it with the totals it copies; a price-adjusted copy, whose totals it
// computed, takes none; deleting a job removes it with the job's other files.
#include <string>

#include "store/job_files.h"

namespace store {

// The figure named by the job's note, or empty when the job has none (its
// sums are stored). A note that cannot be read names the breakdown's sums.
std::string KeptSumsFigure(const JobFiles& job);

// Leaves the note naming `figure` (put in place whole); one that names it
// already is left as it is.
void MarkKeptSums(const JobFiles& job, const std::string& figure);

// Removes the job's note, when there is one.
void ClearKeptSums(const JobFiles& job);

// "<figure>が 100000000000000 を超えるため、工事の合計を保存できません。"
std::string KeptSumsWords(const std::string& figure);

// KeptSumsWords of the job's note, or empty when the job has none.
std::string KeptSumsRefusal(const JobFiles& job);

}  // namespace store
