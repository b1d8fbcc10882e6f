/*
 * Turns a stored detail sheet into display text: header strings, totals and one row of cells per
 * line record. ViewBasicSheet does this for a record of the basic file, ViewJobSheetOf for a sheet
 * of a job, where a flag decides whether the computed header is written back. Both take the same
 * path: read the header, list the lines under its code, compute the sheet, then build the rows.
 * The computation must come before the rows, because percentage lines show the bases it leaves in
 * `result`. The current district comes from shared shell state, so the same record can show other
 * prices once the district changes.
 */
#include "lists/basic_sheet_view.h"

#include <cmath>
#include <utility>

#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"
#include "shell/format.h"
#include "shell/state.h"
#include "store/mei_line_record.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/other_job_sheet.h"
#include "store/price_lookup.h"
#include "store/sheet_amounts.h"
#include "store/sheet_recompute.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace lists {

namespace {

constexpr const char* kAmount = "###,###,###,##0";
constexpr const char* kPrice = "#,###,###,##0";

std::string Amount(double v) { return text::trimBlanks(shell::FormatAligned(v, kAmount, 0)); }
// A price with two decimals when it has a fractional part.
std::string Price(double v) {
    // cut: whether a figure is whole: nothing is cut
    return text::trimBlanks(shell::FormatFixedDecimals(v, kPrice, v != std::floor(v) ? 2 : 0));
}

std::string RateName(int32_t code) {
    // The index is the code with its sign turned: -12 reads names[12]. Zero, positive codes and
    // codes below -210 give an empty name, which keeps the read inside 1 to 210.
    const int k = -code;
    const auto& names = store::state().CostItemNames;
    return k >= 1 && k <= 210 ? text::rtrimBlanks(names[k]) : std::string();
}

// The three prices a percentage line takes its rate of (its base 1 or 2).
struct RateBase {
    double price = 0, niji = 0, budget = 0;
};

// Cells of a percentage line: its name, "％", the base and the base's budget
// price; `amount(fraction)` prices the line at a fraction of a base, and the
// three amounts come back.
template <class AmountAt>
void FillRateRow(SheetViewRow::Cells& c, int32_t code, const RateBase& b, AmountAt amount, double& main, double& niji,
                 double& budget) {
    // The secondary-product base gets no cell: column 14 stays empty on a percentage line,
    // although the amount on that base still comes back in `niji`.
    c[4] = RateName(code);
    c[5] = "％";
    c[8] = Amount(b.price);
    c[16] = Amount(b.budget);
    // A hundredth of the base goes in as the unit price, so the line's quantity counts as the
    // percent. On a base of 250,000 the price is 2,500, and a quantity of 3 then means 7,500,
    // before any rounding the pricing function applies.
    main = amount(b.price / 100);
    niji = amount(b.niji / 100);
    budget = amount(b.budget / 100);
}

int District() {
    // A district outside 1 to kDistrictCount falls back to 1, so callers can index the district
    // prices with the result unchecked.
    const int d = shell::state().CurrentDistrict;
    return d >= 1 && d <= store::kDistrictCount ? d : 1;
}

}  // namespace

std::string ViewClassNumbers(const std::array<uint8_t, 3>& classCode) {
    std::string out;
    for (uint8_t n : classCode) {
        // The blank in front guarantees two characters to cut: 5 becomes " 5" and 12 becomes "12".
        // A three-digit number loses its first digit, 123 giving "23".
        const std::string t = " " + std::to_string(n);
        out += t.substr(t.size() - 2);
    }
    return out;
}

BasicSheetView ViewBasicSheet(int32_t record, int16_t codeKind) {
    BasicSheetView v;
    v.record = record;
    v.stored = store::GetTankaA(record);
    store::BasicSheetLines lines = store::SheetLinesOfA(v.stored.Code);
    v.lineRecs = std::move(lines.lines);
    v.priceRecs = std::move(lines.prices);
    // The header texts below come from the stored record, but the prices come from `computed`, so
    // the view follows the present lines even when the stored prices differ. The call also fills
    // v.result, which the totals and the percentage rows read.
    const store::TankaRecordA computed =
        store::ComputeBasicSheetRecord(record, v.lineRecs, v.priceRecs, {}, &v.result);

    const store::TankaRecordA& h = v.stored;
    v.code = std::to_string(h.Code);
    v.name = text::rtrimBlanks(h.Name);
    v.spec = text::rtrimBlanks(h.Spec);
    v.unit = text::rtrimBlanks(h.Unit);
    v.classNumbers = ViewClassNumbers(h.ClassCode);
    v.code2 = text::rtrimBlanks(h.Code2);
    v.code3 = text::rtrimBlanks(h.Code3);
    v.sheetQty = shell::TrimNumText(h.SheetQty);
    v.unitBase = shell::TrimNumText(h.UnitBase);
    // The multiplier is normalized for display here, while the job view shows the one in its
    // computed header as it stands.
    v.multiplier = vb::NumText(store::NormalizedMultiplier(h.Multiplier));
    v.memo = h.Memo;
    v.constructionQty = h.SekouQty;

    const int d = District();
    v.total = shell::FormatAligned(v.result.beforeSozappi, kAmount, 0);
    // Without one of these two modes the text stays empty, which keeps "no such option" apart from
    // a computed figure of 0.
    const bool zappi = h.ZappiMode == "1" || h.ZappiMode == "2";
    v.sozappi = zappi ? shell::FormatAligned(v.result.sozappi, "###,##0", 0) : std::string();
    v.perUnit = shell::FormatAligned(computed.Price[d], kPrice, 0);
    v.niji = shell::FormatAligned(computed.NijiPrice[d], kPrice, 0);
    v.budget = shell::TrimNumText(computed.BudgetPrice);

    // The rows: components at district d, rate lines on the bases of the sheet.
    const store::BasicSheetResult& r = v.result;
    for (size_t i = 0; i < v.lineRecs.size(); ++i) {
        SheetViewRow row;
        // A line record below 1 still gets an empty row, so that rows[i], lineRecs[i] and
        // priceRecs[i] keep speaking of the same line.
        if (v.lineRecs[i] < 1) {
            v.rows.push_back(row);
            continue;
        }
        const store::MeiLineRecordA line = store::GetMeiLineA(v.lineRecs[i]);
        auto& c = row.cells;
        c[2] = std::to_string(line.ComponentCode);
        double main = 0, niji = 0, budget = 0;
        const store::LineKind kind = store::ClassifyLine(line.ComponentCode);
        if (kind == store::LineKind::RateBase1 || kind == store::LineKind::RateBase2) {
            const bool a = kind == store::LineKind::RateBase1;
            const RateBase b = a ? RateBase{r.percentBase1Price, r.percentBase1Niji, r.percentBase1Budget}
                                 : RateBase{r.percentBase2Price, r.percentBase2Niji, r.percentBase2Budget};
            FillRateRow(c, line.ComponentCode, b, [&](double f) { return store::LineAmountA(line, f); }, main, niji, budget);
        } else if (const int32_t pr = i < v.priceRecs.size() ? v.priceRecs[i] : 0; pr > 0) {
            const store::TankaRecordA p = store::GetTankaA(pr);
            // A price record with code 0 or below counts as no price: the row keeps its component
            // code, quantity, marks and note, and its amounts stay 0.
            if (p.Code > 0) {
                main = store::LineAmountA(line, p.Price[d]);
                niji = store::LineAmountA(line, p.NijiPrice[d]);
                budget = store::LineAmountA(line, p.BudgetPrice);
                c[1] = text::rtrimBlanks(p.MeisaiMark);
                row.composed = c[1] == "+";
                c[3] = text::rtrimBlanks(codeKind == 2 ? p.Code3 : p.Code2);
                // Name and spec share one cell, parted by a carriage return that is there even
                // when the spec is blank.
                c[4] = text::rtrimBlanks(p.Name) + "\r" + text::rtrimBlanks(p.Spec);
                c[5] = text::rtrimBlanks(p.Unit);
                c[8] = Price(p.Price[d]);
                c[14] = Price(p.NijiPrice[d]);
                c[16] = Price(p.BudgetPrice);
            }
        }
        c[7] = shell::FormatAligned(line.Quantity, "##,###,##0", 3);
        c[10] = Amount(main);
        // The letters run against the numbers: B is base 2 in column 11, A is base 1 in column 12.
        row.baseB = line.Base2Flag == "1";
        row.baseA = line.Base1Flag == "1";
        c[11] = row.baseB ? "*" : "";
        c[12] = row.baseA ? "*" : "";
        c[13] = text::trimBlanks(line.LineNote);
        c[15] = Amount(niji);
        c[17] = Amount(budget);
        v.rows.push_back(row);
    }
    return v;
}

namespace {

// The view of a sheet of the job of `files`: written back, or only read for
// a reference job (`other`).
JobSheetView ViewJobSheetOf(const store::JobFiles& files, int32_t record, int16_t codeKind, bool other) {
    JobSheetView v;
    v.record = record;
    auto getPrice = [&files](int32_t r) { return store::GetTankaB(files, r); };
    auto getLine = [&files](int32_t r) { return store::GetMeiLine(files, r); };
    // The sign of the result tells where the price lies: above 0 a record of the job's own file,
    // below 0 a record of the basic file with its number negated, 0 no price. A result of -37 is
    // thus read below as basic record 37.
    auto resolve = [&files](int32_t code) { return store::ResolvePrice(files, code).record; };
    const int district = shell::state().CurrentDistrict;
    // Read only for its code, which finds the lines. What is shown comes from v.stored, filled by
    // either computation below.
    const store::TankaRecordB before = getPrice(record);
    v.lineRecs = store::SheetLinesOf(files, before.Code);
    v.result = other ? store::ComputeOtherJobSheet(files, district, record, v.lineRecs, resolve, &v.stored)
                     : store::RecalcJobSheetRecord(files, district, record, v.lineRecs, resolve, true, &v.stored);
    const store::TankaRecordB& h = v.stored;
    v.code = std::to_string(h.Code);
    v.name = text::rtrimBlanks(h.Name);
    v.spec = text::rtrimBlanks(h.Spec);
    v.unit = text::rtrimBlanks(h.Unit);
    v.code2 = text::rtrimBlanks(h.Code2);
    v.code3 = text::rtrimBlanks(h.Code3);
    v.sheetQty = shell::TrimNumText(h.SheetQty);
    v.unitBase = shell::TrimNumText(h.UnitBase);
    v.multiplier = vb::NumText(h.Multiplier);
    v.memo = h.Memo;
    v.constructionQty = h.SekouQty;
    v.total = shell::FormatAligned(v.result.beforeSozappi, kAmount, 0);
    const bool zappi = h.ZappiMode == "1" || h.ZappiMode == "2";
    v.sozappi = zappi ? shell::FormatAligned(v.result.sozappi, "###,##0", 0) : std::string();
    // Job records keep the shown price in element 1 whatever the district; only prices taken from
    // the basic file are indexed by district.
    v.perUnit = shell::FormatAligned(h.Price[1], kPrice, 0);
    v.niji = shell::FormatAligned(h.NijiPrice[1], kPrice, 0);
    v.budget = shell::FormatAligned(h.BudgetPrice[1], kPrice, 0);

    const int d = District();
    const store::JobSheetResult& r = v.result;
    for (const int32_t rec : v.lineRecs) {
        SheetViewRow row;
        const store::MeiLineRecord line = getLine(rec);
        auto& c = row.cells;
        c[2] = std::to_string(line.ComponentCode);
        double main = 0, niji = 0, budget = 0;
        const store::LineKind kind = store::ClassifyLine(line.ComponentCode);
        if (kind == store::LineKind::RateBase1 || kind == store::LineKind::RateBase2) {
            const bool a = kind == store::LineKind::RateBase1;
            const RateBase b = a ? RateBase{r.base1Price, r.base1Niji, r.base1Budget}
                                 : RateBase{r.base2Price, r.base2Niji, r.base2Budget};
            FillRateRow(c, line.ComponentCode, b, [&](double f) { return store::LineAmount(line, f); }, main, niji, budget);
        } else if (kind == store::LineKind::Priced) {
            // Column 6 shows quantity element 0 and is filled for priced lines only; column 7
            // shows element 1 for all kinds of line.
            c[6] = shell::FormatAligned(line.Quantity[0], "##,###,##0", 3);
            const int32_t found = resolve(line.ComponentCode);
            double price = 0, nijiPrice = 0, budgetPrice = 0;
            if (found > 0) {
                const store::TankaRecordB p = getPrice(found);
                // A package price is marked "Bp" as the sheet window marks it.
                c[1] = (p.PackWorkType > 0 ? "Bp" : "B") + text::rtrimBlanks(p.MeisaiMark);
                c[3] = text::rtrimBlanks(codeKind == 2 ? p.Code3 : p.Code2);
                c[4] = text::rtrimBlanks(p.Name) + "\r" + text::rtrimBlanks(p.Spec);
                c[5] = text::rtrimBlanks(p.Unit);
                price = p.Price[1];
                nijiPrice = p.NijiPrice[1];
                budgetPrice = p.BudgetPrice[1];
            } else if (found < 0) {
                const store::TankaRecordA p = store::GetTankaA(-found);
                c[1] = "A" + text::rtrimBlanks(p.MeisaiMark);
                c[3] = text::rtrimBlanks(codeKind == 2 ? p.Code3 : p.Code2);
                c[4] = text::rtrimBlanks(p.Name) + "\r" + text::rtrimBlanks(p.Spec);
                c[5] = text::rtrimBlanks(p.Unit);
                price = p.Price[d];
                nijiPrice = p.NijiPrice[d];
                budgetPrice = p.BudgetPrice;
            }
            // An unresolved component leaves the name, unit and price cells empty and the three
            // amounts at 0, but the row is still added, so rows stay in step with lineRecs.
            if (found != 0) {
                // The sheet mark follows the "A", "B" or "Bp" prefix here, so the end of the text
                // is tested: "Bp+" counts as composed, "B" does not. The basic view has no prefix
                // and compares the whole cell.
                row.composed = text::rtrimBlanks(c[1]).ends_with('+');
                c[8] = Price(price);
                c[9] = Amount(store::LineAmountOrig(line, price));
                c[14] = Price(nijiPrice);
                c[16] = Price(budgetPrice);
                main = store::LineAmount(line, price);
                niji = store::LineAmount(line, nijiPrice);
                budget = store::LineAmount(line, budgetPrice);
            }
        }
        c[7] = shell::FormatAligned(line.Quantity[1], "##,###,##0", 3);
        c[10] = Amount(main);
        row.baseB = line.Base2Flag == "1";
        row.baseA = line.Base1Flag == "1";
        c[11] = row.baseB ? "*" : "";
        c[12] = row.baseA ? "*" : "";
        c[13] = text::trimBlanks(line.LineNote);
        c[15] = Amount(niji);
        c[17] = Amount(budget);
        v.rows.push_back(row);
    }
    return v;
}

}  // namespace

JobSheetView ViewJobSheet(const store::JobFiles& files, int32_t record, int16_t codeKind) {
    // Showing the sheet changes the job's data, so a header the caller read earlier may be out of
    // date afterwards; v.stored holds the new one.
    return ViewJobSheetOf(files, record, codeKind, false);
}

JobSheetView ViewOtherJobSheet(const store::JobFiles& other, int32_t record, int16_t codeKind) {
    // Lines and component prices are looked up through the files of `other`, so the figures are
    // those of the reference job, though basic prices still follow the current district.
    return ViewJobSheetOf(other, record, codeKind, true);
}

}  // namespace lists
