/*
 * Ties the whole-work record in memory to its fixed layout on disk and gives uniform access to its
 * typed amounts. The field table is the centre: it places each member at its byte offset, and the
 * constructor uses it to blank the texts. Comparison walks the amounts by grid row, and clearing
 * starts from a freshly constructed record.
 */
#include "job/zentai_record.h"

#include "store/damage.h"

namespace job {

namespace c = store::codec;
using R = ZentaiRecord;

// The sums of a whole work's jobs: within what a read takes for a figure.
const std::vector<store::BoundedField>& ZentaiRecord::boundedFields() {
    static const std::vector<store::BoundedField> f = {{"ZentaiChokko", "全体工事の直接工事費", store::kFigureBound}};
    return f;
}

const c::Table<R>& ZentaiRecord::fields() {
    // The offsets leave no gaps: nine 8-byte amounts from 220 end at 292, where ZentaiZeiRate
    // starts, and the last field at 344 ends at 352, the record length. Moving or widening one
    // entry shifts the meaning of records already on disk.
    static const c::Table<R> table{
        c::number<&R::ZentaiNo>("ZentaiNo", 0),
        c::text<&R::ZentaiName1>("ZentaiName1", 4, 50),
        c::text<&R::ZentaiName2>("ZentaiName2", 54, 50),
        c::text<&R::ZentaiInUse>("ZentaiInUse", 104, 1),
        c::number<&R::ZentaiKoshu>("ZentaiKoshu", 105),
        c::text<&R::ZentaiMae>("ZentaiMae", 107, 1),
        c::text<&R::ZentaiHoseiKubun>("ZentaiHoseiKubun", 108, 1),
        c::number<&R::ZentaiHoseiKyotu>("ZentaiHoseiKyotu", 109),
        c::number<&R::ZentaiHoseiGenba>("ZentaiHoseiGenba", 113),
        c::number<&R::ZentaiHoseiKankyo>("ZentaiHoseiKankyo", 117),
        c::number<&R::ZentaiChokko>("ZentaiChokko", 121),
        c::number<&R::ZentaiKanzai>("ZentaiKanzai", 129),
        c::number<&R::ZentaiKojihi>("ZentaiKojihi", 137),
        c::text<&R::ZentaiKankyoKind>("ZentaiKankyoKind", 145, 1),
        c::number<&R::ZentaiKyotuAmount>("ZentaiKyotuAmount", 146),
        c::number<&R::ZentaiKyotuRate>("ZentaiKyotuRate", 154),
        c::text<&R::ZentaiReserved1>("ZentaiReserved1", 158, 1),
        c::number<&R::ZentaiGenbaAmount>("ZentaiGenbaAmount", 159),
        c::number<&R::ZentaiGenbaRate>("ZentaiGenbaRate", 167),
        c::text<&R::ZentaiReserved2>("ZentaiReserved2", 171, 1),
        c::number<&R::ZentaiIppanAmount>("ZentaiIppanAmount", 172),
        c::number<&R::ZentaiIppanRate>("ZentaiIppanRate", 180),
        c::number<&R::ZentaiKankyoAmount>("ZentaiKankyoAmount", 184),
        c::number<&R::ZentaiKankyoRate>("ZentaiKankyoRate", 192),
        c::number<&R::ZentaiShikyu>("ZentaiShikyu", 196),
        c::number<&R::ZentaiMusho>("ZentaiMusho", 204),
        c::number<&R::ZentaiTaishogaiKG>("ZentaiTaishogaiKG", 212),
        c::number<&R::ZentaiTsumiage>("ZentaiTsumiage", 220),
        c::number<&R::ZentaiZeiRate>("ZentaiZeiRate", 292),
        c::number<&R::ZentaiZeiAmount>("ZentaiZeiAmount", 294),
        c::text<&R::ZentaiHosho>("ZentaiHosho", 302, 1),
        c::text<&R::ZentaiEntei>("ZentaiEntei", 303, 1),
        c::raw<&R::ZentaiReserved3>("ZentaiReserved3", 304),
        c::number<&R::ZentaiRoundMode>("ZentaiRoundMode", 315),
        c::number<&R::ZentaiKijunNo>("ZentaiKijunNo", 317),
        c::raw<&R::ZentaiReserved4>("ZentaiReserved4", 319),
        c::raw<&R::ZentaiReserved5>("ZentaiReserved5", 320),
        c::text<&R::ZentaiShukyu>("ZentaiShukyu", 335, 1),
        c::number<&R::ZentaiGenbaTsumiage>("ZentaiGenbaTsumiage", 336),
        c::number<&R::ZentaiTsuika>("ZentaiTsuika", 344),
    };
    return table;
}

ZentaiRecord::ZentaiRecord() {
    c::blankTexts(fields(), *this);
    // Must come after blankTexts, which would blank it again. The numbers are already 0 from their
    // member initializers.
    ZentaiShukyu = "0";
}

namespace {

// The field of row `row` of the amount grid, of a record or a const one.
template <class W>
auto& amountOf(W& w, int row) {
    // Row must be 1..16. Rows 2..10 map to index 0..8, so row 10 is item 9; any row above 15 ends
    // at the pipe-material cost, and a row below 1 would index outside the array.
    if (row == 1) return w.ZentaiChokko;
    if (row <= 10) return w.ZentaiTsumiage[static_cast<std::size_t>(row - 2)];
    if (row == 11) return w.ZentaiShikyu;
    if (row == 12) return w.ZentaiMusho;
    if (row == 13) return w.ZentaiTaishogaiKG;
    if (row == 14) return w.ZentaiGenbaTsumiage;
    if (row == 15) return w.ZentaiTsuika;
    return w.ZentaiKanzai;
}

}  // namespace

// Returns a reference into the record, so a caller can assign through it; it is valid only as long
// as w lives.
double& ZentaiAmount(ZentaiRecord& w, int row) { return amountOf(w, row); }
double ZentaiAmount(const ZentaiRecord& w, int row) { return amountOf(w, row); }

bool SameZentaiAmounts(const ZentaiRecord& a, const ZentaiRecord& b) {
    // Compares exactly, without tolerance. Names, options, factors and results play no part, so
    // two works that differ only there count as the same.
    for (int row = 1; row <= kZentaiAmountRows; ++row)
        if (ZentaiAmount(a, row) != ZentaiAmount(b, row)) return false;
    return true;
}

void ClearZentaiRecord(ZentaiRecord& r) {
    ZentaiRecord cleared;
    // The round mode and the reserved bytes are kept as the buffer held them.
    cleared.ZentaiRoundMode = r.ZentaiRoundMode;
    // These bytes have to be copied out before r is overwritten below; everything not copied, the
    // whole-work number included, falls back to its initial value.
    cleared.ZentaiReserved3 = r.ZentaiReserved3;
    cleared.ZentaiReserved4 = r.ZentaiReserved4;
    cleared.ZentaiReserved5 = r.ZentaiReserved5;
    r = std::move(cleared);
}

}  // namespace job
