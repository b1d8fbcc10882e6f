#pragma once
// Indirect costs of a whole work (全体工事) and of a job priced with its
// rates (contract mode 1).
#include <array>
#include <optional>
#include <string>

#include "job/hosei_tables.h"
#include "job/keihi_compute.h"
#include "job/keihi_results.h"
#include "job/koji_record.h"
#include "job/koshu_record.h"
#include "job/zentai_record.h"
#include "platform/decimal/currency.h"
#include "platform/vb/single.h"

namespace job {

// The work-week factors by option 0..3 and column (shell state).
using WorkWeekFactors = std::array<std::array<vb::Single, 5>, 4>;

// What one computation of a whole work gives: the whole work with its
// results, tax and rounding choice stored, its results, the object amounts
// and the part of the work price cut off (0 unless to the yen). `Priced` is
// false for a whole work without work type or direct cost, whose results
// are all 0.
struct WholeWorkKeihi {
    ZentaiRecord Record;
    ZentaiKeihiResults Keihi;
    TaishoAmounts Taisho{};
    double RoundAdjust = 0;
    bool Priced = false;
};

// Whether the whole work can be priced: a work type and a direct cost.
bool ZentaiPriceable(const ZentaiRecord& w);
// What a job priced with whole work `w` is told when the whole work cannot
// be priced: its results are all 0, so the job's shares come out 0 too.
// None for a whole work that can be.
std::optional<std::string> UnpricedZentaiMessage(const ZentaiRecord& w);
// The whole work's own indirect costs on values: `koshu` is its work type.
WholeWorkKeihi ComputeZentaiKeihi(ZentaiRecord w, const KoshuRecord& koshu, const HoseiParameters& h,
                                  const WorkWeekFactors& weeks, bool ippanToYen);
// The same with the work type of `w` read and the tables of the program
// (nothing is written to disk). A whole work without work type or direct
// cost gets every result 0, so its saving never stores figures of earlier
// inputs.
WholeWorkKeihi CalcZentaiKeihi(const ZentaiRecord& w);

// The current piled-up amounts of a job into the whole work made from it.
void TakePiledUpIntoZentai(ZentaiRecord& w, const PiledUp& piled);

// Contract mode 1 on values: the job `rec` with the saved rates of the whole
// work `w` applied to its own object amounts.
JobKeihi ComputeKojiKeihiInZentai(const KojiRecord& rec, const ZentaiRecord& w, const HoseiParameters& h,
                                  const PiledUp& piled, bool ippanToYen);
// The same for job `rec` stored at `record` and the whole work `whole`;
// results and returned record as CalcKojiKeihi.
PricedJob CalcKojiKeihiInZentai(const KojiRecord& rec, int32_t record, const ZentaiRecord& whole,
                                const PiledUp& piled, KeihiStore store = KeihiStore::Write);

// The rate a whole-work amount is made with: the correction factor f (when
// above 0) and the work-week factor of column `col` (3 common temporary, 4
// site management) of options "1".."3" applied, to the hundredth.
dec::Currency ZentaiCorrectedRate(vb::Single f, vb::Single rate, const std::string& shukyu, int col,
                                  const WorkWeekFactors& weeks);
// The same with the shell's work-week factors.
dec::Currency ZentaiCorrectedRate(vb::Single f, vb::Single rate, const std::string& shukyu, int col);

}  // namespace job
