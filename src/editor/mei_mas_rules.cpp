/*
 * Applies the edits made on one sheet of the basic price master: codes, quantities, notes, base
 * marks, inserted and deleted lines, and the header. A MeiMasSheet carries record numbers in two
 * parallel row maps, LineRecords and LinePriceRecords, read from index 1, while the contents are
 * fetched from the store on each call. An edit that can move the price is first built in memory
 * and put to MeiMasChangePastBound; a non-empty answer is shown and nothing is written. Otherwise
 * the record is written and RecalcMeiSheetA recomputes the price and refills Totals, from which
 * ShowMeiMasRow works out rate rows.
 */
#include "editor/mei_mas_rules.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "editor/amount_bound.h"
#include "editor/price_reach.h"
#include "editor/uchi_totals.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/state.h"
#include "store/mei_store_a.h"
#include "store/sheet_amounts.h"
#include "store/sheet_compute.h"
#include "store/sheet_recompute.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace editor {

namespace {

using store::LineKind;

// A rate code on a row whose base mark of its own kind is set: column 11
// (base A) for -2, -3, -5..-199, column 12 (base B) for -4, -200..-210.
bool rateOnOwnBase(int32_t code, const std::array<bool, 2>& marks) {
    // Marks[0] is column 11 and marks[1] column 12, so -2 with marks {true, false} gives true and
    // -4 gives false. A rate line counted in its own base would be a percentage of a sum that
    // includes itself.
    const LineKind k = store::ClassifyLine(code);
    if (k == LineKind::RateBase2) return marks[0];
    if (k == LineKind::RateBase1) return marks[1];
    return false;
}

// The commit functions clear EntryRefused on entry, so the flag speaks for the latest commit. A
// quiet refusal sets it too; the two kinds differ just in the value returned.
MasEntry refuse(MeiMasSheet& sheet, MasEntry how = MasEntry::Refused) {
    sheet.EntryRefused = 1;
    return how;
}

// The sheet's lines as the master holds them, in row order.
std::vector<store::BasicLineFigures> linesNow(const MeiMasSheet& sheet) {
    // Index 0 of both maps is a placeholder and is left out. Lines and prices are paired by
    // position, so the maps must stay equally long.
    const std::vector<int32_t> lines(sheet.LineRecords.begin() + 1, sheet.LineRecords.end());
    const std::vector<int32_t> prices(sheet.LinePriceRecords.begin() + 1, sheet.LinePriceRecords.end());
    return store::BasicLineFiguresOf(store::OpenArea(), lines, prices);
}

store::TankaRecordA readOwn(const MeiMasSheet& sheet);

// Says the refusal of the sheet taking `header` and `lines` past the amount
// bound under the window's title. True when refused.
bool refusedPastBound(const MeiMasSheet& sheet, const store::TankaRecordA& header,
                      const std::vector<store::BasicLineFigures>& lines) {
    const std::string past = MeiMasChangePastBound(sheet, header, lines);
    if (past.empty()) return false;
    vb::MsgBox(past, vb::vbOKOnly, kMeiMasTitle);
    return true;
}
bool refusedPastBound(const MeiMasSheet& sheet, const std::vector<store::BasicLineFigures>& lines) {
    // For edits that leave the header alone: the stored header is taken with the proposed lines.
    return refusedPastBound(sheet, readOwn(sheet), lines);
}

// EntryCode (price record EntryPriceRecord) written into row r's line, a new
// line for the row past the last; then the sheet recomputed.
MasEntry writeEntry(MeiMasSheet& sheet, int32_t r) {
    // Stays a default record for an added row. For an existing row it is replaced by the stored
    // line, so that quantity, note and marks survive a change of code.
    store::MeiLineRecordA line;
    int32_t rec = 0;
    const bool added = r > sheet.count();
    if (added && sheet.count() >= kMaxMeiLines) return refuse(sheet);
    std::vector<store::BasicLineFigures> after = linesNow(sheet);
    // A reference into `after`: both fields are set before the vector is handed on, and nothing
    // may be added to it in between. The row may be one past the lines that linesNow gave.
    store::BasicLineFigures& entry = store::LineOfRow(after, r);
    entry.code = sheet.EntryCode;
    entry.priceRecord = sheet.EntryPriceRecord;
    if (refusedPastBound(sheet, after)) return refuse(sheet);
    // A record is taken from the store once the row limit and the amount bound have both passed,
    // so a refusal leaves no unused record behind.
    if (added) {
        rec = store::NewMeiLineA();
    } else {
        rec = sheet.recordOf(r);
        line = store::GetMeiLineA(rec);
    }
    line.ComponentCode = sheet.EntryCode;
    line.OwnerCode = sheet.SheetCode;
    store::WriteMeiLineA(rec, line);
    // Both maps are brought up to date together, and before the recomputation, which reads its
    // lines and prices from them.
    if (added) {
        sheet.LineRecords.push_back(rec);
        sheet.LinePriceRecords.push_back(sheet.EntryPriceRecord);
    } else {
        sheet.LinePriceRecords[static_cast<std::size_t>(r)] = sheet.EntryPriceRecord;
    }
    RecalcMeiSheetA(sheet);
    return MasEntry::Written;
}

store::TankaRecordA readOwn(const MeiMasSheet& sheet) { return store::GetTankaA(sheet.SheetRecord); }

// The files of the job shown, whose breakdown takes the master's prices.
std::optional<store::JobFiles> shownJob() {
    // Without a job on display there are no breakdown sums to carry over a price write, and
    // callers skip that step.
    if (job::state().CurrentJobRecord < 1) return std::nullopt;
    return job::ShownJobFiles();
}
// The record written with its six index slots.
void writeOwn(const MeiMasSheet& sheet, const store::TankaRecordA& h) { store::WriteTankaA(sheet.SheetRecord, h); }

// Two digits or more per level, run together: {1, 2, 13} gives "010213".
std::string classDigits(const std::array<uint8_t, 3>& cls) {
    std::string s;
    for (uint8_t n : cls) s += vb::Format(n, "00");
    return s;
}

}  // namespace

// The steps depend on each other: SheetRecord must be set for readOwn, and SheetCode for the
// search of the lines. Totals are not worked out here, so rate rows need a RecalcMeiSheetA before
// they show amounts.
MeiMasSheet LoadMeiMasSheet(int32_t sheetRecord, std::vector<int32_t> slotCodes) {
    MeiMasSheet sheet;
    sheet.SheetRecord = sheetRecord;
    sheet.SheetCode = readOwn(sheet).Code;
    sheet.SlotCodes = std::move(slotCodes);
    // The sheet's own code joins the codes given by the caller, and WouldContainItselfA passes
    // them all to the nesting check.
    sheet.SlotCodes.push_back(sheet.SheetCode);
    const store::BasicSheetLines lines = store::SheetLinesOfA(sheet.SheetCode);
    // Lines beyond kMaxMeiLines are left out of the maps, and so out of any later recomputation
    // from them; their records are not touched.
    for (std::size_t i = 0; i < lines.lines.size() && sheet.count() < kMaxMeiLines; ++i) {
        sheet.LineRecords.push_back(lines.lines[i]);
        sheet.LinePriceRecords.push_back(lines.prices[i]);
    }
    return sheet;
}

store::TankaRecordA RecalcMeiSheetA(MeiMasSheet& sheet) {
    const std::vector<int32_t> lines(sheet.LineRecords.begin() + 1, sheet.LineRecords.end());
    const std::vector<int32_t> prices(sheet.LinePriceRecords.begin() + 1, sheet.LinePriceRecords.end());
    store::BasicSheetOptions options;
    options.stampYearMonth = true;
    store::BasicSheetResult r;
    // The sums held of the breakdown of the job shown are carried over the write.
    const std::optional<store::JobFiles> shown = shownJob();
    // Must be taken before the record is written: afterwards the breakdown would already be seen
    // with the new price. BreakdownPricesWritten gets these sums once the write is done.
    const HeldBeforeWrite held = shown ? BreakdownSumsHeld(*shown) : HeldBeforeWrite{};
    const store::TankaRecordA written = store::RecalcBasicSheetRecord(sheet.SheetRecord, lines, prices, options, &r);
    if (shown) BreakdownPricesWritten(*shown, {sheet.SheetCode}, held);
    MeiMasTotals& t = sheet.Totals;
    // Letters and numbers cross: base A is percent base 2 (column 11, Base2Flag) and base B is
    // percent base 1 (column 12, Base1Flag). Swapping them would give rate rows the wrong base.
    t.BaseAPrice = r.percentBase2Price;
    t.BaseANiji = r.percentBase2Niji;
    t.BaseABudget = r.percentBase2Budget;
    t.BaseBPrice = r.percentBase1Price;
    t.BaseBNiji = r.percentBase1Niji;
    t.BaseBBudget = r.percentBase1Budget;
    t.beforeSozappi = r.beforeSozappi;
    t.sozappi = r.sozappi;
    t.hasSozappi = written.ZappiMode == "1" || written.ZappiMode == "2";
    t.residual = {r.residualPrice, 0, r.residualRow};
    return written;
}

// Works the proposal out without writing it and returns the refusal text, or an empty string when
// it fits. The sheet's own figures are tested first, then the prices that use this one.
std::string MeiMasChangePastBound(const MeiMasSheet& sheet, const store::TankaRecordA& header,
                                  const std::vector<store::BasicLineFigures>& lines) {
    // The same options as in RecalcMeiSheetA, so that the figures tested are worked like those the
    // later write produces.
    store::BasicSheetOptions options;
    options.stampYearMonth = true;
    store::BasicSheetResult r;
    const store::TankaRecordA computed =
        store::ComputeBasicSheetProposed(store::OpenArea(), header, lines, options, nullptr, &r);
    if (BasicFiguresPastBound(r)) return AmountBoundRefusal("明細の単価");
    // A price the master holds already moves nothing that uses it.
    const store::BasicComponent now = store::DistrictComponentOf(computed);
    // Compared with the record in the store, not with `header`, which may already carry the
    // proposed change.
    const store::BasicComponent held = store::DistrictComponentOf(readOwn(sheet));
    if (now.price == held.price && now.niji == held.niji && now.budget == held.budget && now.shobun == held.shobun &&
        now.kanzai == held.kanzai && now.composed == held.composed)
        return {};
    return BasicPriceChangesPastBound({{sheet.SheetCode, now}});
}

bool WouldContainItselfA(const MeiMasSheet& sheet, int32_t code) {
    return WouldNest(store::BasicPriceBook(), sheet.SlotCodes, sheet.SheetCode, code);
}

MasEntry CommitMeiMasCode(MeiMasSheet& sheet, int32_t r, double v, const std::array<bool, 2>& marks) {
    sheet.EntryRefused = 0;
    // Written as a negated range so that a NaN is refused as well. The half-unit margins allow for
    // CLng's rounding: 99999.4 still becomes 99999.
    if (!(v > -210.5 && v < 99999.5)) return refuse(sheet);
    const int32_t code = vb::CLng(v);  // cut: a typed code, a whole number
    if (code != 0 && WouldContainItselfA(sheet, code)) return refuse(sheet);
    // Set before the remaining checks, so after a later refusal EntryCode holds the refused code,
    // while the refusals above leave the former one.
    sheet.EntryCode = code;
    if (rateOnOwnBase(code, marks)) return refuse(sheet);
    if (code == 0 || code == -1 || code < -210) return refuse(sheet);
    // A rate line takes its figures from the sheet's totals and has no price record, which the map
    // shows as 0. Other codes must be registered in the master.
    if (store::IsRateLine(code)) {
        sheet.EntryPriceRecord = 0;
    } else {
        sheet.EntryPriceRecord = store::LookupTankaA(code).record;
        if (sheet.EntryPriceRecord == 0) return refuse(sheet, MasEntry::RefusedQuietly);
    }
    return writeEntry(sheet, r);
}

MasEntry CommitMeiMasAltCode(MeiMasSheet& sheet, int32_t r, const std::string& cellText,
                             const std::array<bool, 2>& marks) {
    sheet.EntryRefused = 0;
    // Trailing blanks alone are dropped; leading ones remain part of the key that is looked up.
    const std::string key = text::rtrimBlanks(cellText);
    if (key.empty()) return refuse(sheet);
    const double v = vb::Val(key);
    // Val reads the number at the start of the text: "-5" gives -5 and is tried as a rate code,
    // "A12" gives 0. Positive numbers also become 0 here, so "123" is looked up as an alternative
    // code and not taken as a price code.
    const int32_t asCode = v > -210.5 && v < -1.5 ? vb::CLng(v) : 0;  // cut: a typed code, a whole number
    if (asCode != 0 && store::IsRateLine(asCode)) {
        sheet.EntryCode = asCode;
        if (rateOnOwnBase(asCode, marks)) return refuse(sheet);
        sheet.EntryPriceRecord = 0;
        return writeEntry(sheet, r);
    }
    if (text::cutToWidth(key, 10) != key) return refuse(sheet, MasEntry::RefusedQuietly);  // no code is longer
    // The same choice as column 3 of ShowMeiMasRow, so the user types the kind of code the grid
    // displays.
    const auto found = store::state().CodeKind == 2 ? store::LookupTankaByCode3A(key) : store::LookupTankaByCode2A(key);
    if (!found) return refuse(sheet, MasEntry::RefusedQuietly);
    sheet.EntryCode = found.value.Code;
    sheet.EntryPriceRecord = found.record;
    // The nesting check works on the price code, which is known only after the lookup. EntryCode
    // and EntryPriceRecord are already set when it refuses.
    if (WouldContainItselfA(sheet, sheet.EntryCode)) return refuse(sheet);
    return writeEntry(sheet, r);
}

// False means either that the row has no line record or that the bound refused the quantity; in
// both cases the stored line is unchanged.
bool CommitMeiMasQty(MeiMasSheet& sheet, int32_t r, double value) {
    const int32_t rec = sheet.recordOf(r);
    if (rec <= 0) return false;
    store::MeiLineRecordA line = store::GetMeiLineA(rec);
    line.Quantity = value;
    std::vector<store::BasicLineFigures> after = linesNow(sheet);
    store::LineOfRow(after, r).quantity = value;
    if (refusedPastBound(sheet, after)) return false;
    store::WriteMeiLineA(rec, line);
    RecalcMeiSheetA(sheet);
    return true;
}

// The note enters no sum, so there is neither a bound check nor a recomputation. Blanks are
// trimmed before the text is fitted to the width of the field.
bool CommitMeiMasNote(MeiMasSheet& sheet, int32_t r, const std::string& value) {
    const int32_t rec = sheet.recordOf(r);
    if (rec <= 0) return false;
    store::MeiLineRecordA line = store::GetMeiLineA(rec);
    line.LineNote = text::fitText(text::trimBlanks(value), store::MeiLineRecordA::width("LineNote"));
    store::WriteMeiLineA(rec, line);
    return true;
}

bool ToggleMeiMasBase(MeiMasSheet& sheet, int32_t r, int column) {
    const int32_t rec = sheet.recordOf(r);
    if (rec <= 0) return false;
    store::MeiLineRecordA line = store::GetMeiLineA(rec);
    // Any column other than 11 is handled as column 12.
    const LineKind own = column == 11 ? LineKind::RateBase2 : LineKind::RateBase1;
    // An empty line takes no mark, nor does a rate line in its own base: -2 can be marked in
    // column 12 but not in column 11.
    if (line.ComponentCode == 0 || store::ClassifyLine(line.ComponentCode) == own) return false;
    // Refers to the copy in `line`, so the toggle reaches the store only with the write below and
    // is dropped on a refusal. A flag other than "1" counts as not set.
    std::string& flag = column == 11 ? line.Base2Flag : line.Base1Flag;
    flag = flag == "1" ? " " : "1";
    std::vector<store::BasicLineFigures> after = linesNow(sheet);
    store::BasicLineFigures& changed = store::LineOfRow(after, r);
    (column == 11 ? changed.base2 : changed.base1) = flag == "1";
    if (refusedPastBound(sheet, after)) return false;
    store::WriteMeiLineA(rec, line);
    RecalcMeiSheetA(sheet);
    return true;
}

// Contents move between records while the rows already there keep their record numbers. An empty
// line is inserted without a recomputation.
bool InsertMeiMasLine(MeiMasSheet& sheet, int32_t r) {
    const int32_t n = sheet.count();
    if (r < 1 || r > n || n >= kMaxMeiLines) return false;
    sheet.LineRecords.push_back(store::NewMeiLineA());
    sheet.LinePriceRecords.push_back(0);
    // Runs from the last row up so that no line is overwritten before it is copied. With 3 rows
    // and r = 2, row 3 goes to row 4, then row 2 to row 3, and row 2 is blanked.
    for (int32_t i = n; i >= r; --i) {
        const auto k = static_cast<std::size_t>(i);
        store::WriteMeiLineA(sheet.LineRecords[k + 1], store::GetMeiLineA(sheet.LineRecords[k]));
        sheet.LinePriceRecords[k + 1] = sheet.LinePriceRecords[k];
    }
    store::WriteMeiLineA(sheet.LineRecords[static_cast<std::size_t>(r)], store::MeiLineRecordA{});
    sheet.LinePriceRecords[static_cast<std::size_t>(r)] = 0;
    return true;
}

// A `last` before `first` means the one row `first`, and a `last` beyond the sheet is cut to its
// last row.
bool DeleteMeiMasLines(MeiMasSheet& sheet, int32_t first, int32_t last) {
    if (first < 1 || first > sheet.count()) return false;
    if (last < first) last = first;
    last = std::min(last, sheet.count());
    std::vector<store::BasicLineFigures> after;
    for (const store::BasicLineFigures& f : linesNow(sheet)) {
        if (f.row >= first && f.row <= last) continue;
        after.push_back(f);
        // Closes the gap in the proposal: with rows 2 to 3 of 5 removed, row 4 becomes 2 and row 5
        // becomes 3.
        if (f.row > last) after.back().row -= last - first + 1;
    }
    if (refusedPastBound(sheet, after)) return false;
    for (int32_t i = first; i <= last; ++i) {
        const int32_t rec = sheet.recordOf(i);
        if (rec <= 0) continue;
        const store::MeiLineRecordA line = store::GetMeiLineA(rec);
        // A line owned by another sheet keeps its record and just leaves this sheet's maps.
        if (line.OwnerCode == sheet.SheetCode || line.OwnerCode == 0) store::WriteMeiLineA(rec, store::MeiLineRecordA{});
    }
    // Erased after the loop, which still needs the old row numbers for recordOf. The end is
    // exclusive, hence the + 1, and both maps lose the same range.
    const auto a = sheet.LineRecords.begin() + first, b = sheet.LineRecords.begin() + last + 1;
    sheet.LineRecords.erase(a, b);
    sheet.LinePriceRecords.erase(sheet.LinePriceRecords.begin() + first, sheet.LinePriceRecords.begin() + last + 1);
    RecalcMeiSheetA(sheet);
    return true;
}

// Searches without writing: the caller gets the code and record found and has to commit them
// itself. A negative value, a rate code, returns an empty step without a beep.
MasStep StepMeiMasCode(const MeiMasSheet& sheet, double v, bool next) {
    MasStep out;
    if (v < 0) return out;
    if (v > 99999) {
        out.beep = true;
        return out;
    }
    const int32_t code = vb::CLng(v);  // cut: a typed code, a whole number
    int32_t s = 0;
    if (code > 0) s = store::LookupTankaA(code).record;
    else if (!next) s = 1;
    const int32_t n = store::TankaRecordCountA();
    if (n == 0) {
        out.beep = true;
        return out;
    }
    // Fills `out` as a side effect when it accepts a record, so callers can return `out` at once.
    // Blanked records and the sheet's own price are passed over.
    auto usable = [&](int32_t k) {
        const store::TankaRecordA p = store::GetTankaA(k);
        if (p.Code == 0 || p.Code == sheet.SheetCode) return false;
        out.code = p.Code;
        out.record = k;
        return true;
    };
    if (next && s == 0) {
        // 次 from a blank or unregistered code starts at record 1.
        for (int32_t k = 1; k <= n; ++k)
            if (usable(k)) return out;
        return out;
    }
    const int32_t stop = s == 0 ? 1 : s;
    int32_t k = s;
    // Walks the records in a ring until it is back at `stop`; the guard ends the walk even if
    // `stop` is never met.
    for (int32_t guard = 0; guard <= 2 * n + 2; ++guard) {
        k += next ? 1 : -1;
        if (k == stop) break;
        if (!next && k <= 0) {
            // Set one past the end because the next turn steps before it tests: with 5 records, k
            // goes 0, 6, 5. Going forward, 0 plays the same part before record 1.
            k = n + 1;
            continue;
        }
        if (next && k > n) {
            k = 0;
            continue;
        }
        if (usable(k)) return out;
    }
    return MasStep{};
}

MeiMasRowView ShowMeiMasRow(const MeiMasSheet& sheet, int32_t r) {
    const auto& st = store::state();
    const store::MeiLineRecordA line = store::GetMeiLineA(sheet.recordOf(r));
    // The district is used as an index into the price arrays, so a value outside 1..kDistrictCount
    // is pulled to the nearest end.
    const int d = std::clamp<int>(shell::state().CurrentDistrict, 1, store::kDistrictCount);
    MeiMasRowView v;
    v.code = line.ComponentCode;
    auto& c = v.cells;
    auto text = [](std::string s, int palette = -1) { return UchiCell::Text(std::move(s), palette); };
    auto number = [](double x, int decimals = -1) { return UchiCell::Number(x, decimals); };
    auto amt = [&](double x) { return store::FloorProduct(line.Quantity, x); };
    c[1] = text("");
    c[2] = number(line.ComponentCode);
    double amount = 0, niji = 0, budget = 0;
    const LineKind kind = store::ClassifyLine(line.ComponentCode);
    if (kind == LineKind::RateBase1 || kind == LineKind::RateBase2) {
        const bool a = kind == LineKind::RateBase2;
        const MeiMasTotals& t = sheet.Totals;
        const double base = a ? t.BaseAPrice : t.BaseBPrice, baseNiji = a ? t.BaseANiji : t.BaseBNiji,
                     baseBudget = a ? t.BaseABudget : t.BaseBBudget;
        // The quantity of a rate line is its percentage: 10 on a base of 50,000 gives 10 x 500 =
        // 5,000, floored by FloorProduct.
        amount = amt(base / 100);
        niji = amt(baseNiji / 100);
        budget = amt(baseBudget / 100);
        if (a) c[3] = text("");
        // Cost item names are indexed by the negated code, so -2 shows entry 2.
        c[4] = text(st.CostItemNames[-line.ComponentCode]);
        c[5] = text("％");
        c[8] = number(base);
        c[18] = number(baseBudget);
        c[21] = text("");
        c[22] = text("");
    } else {
        const int32_t rec = sheet.priceOf(r);
        const store::TankaRecordA p = rec >= 1 ? store::GetTankaA(rec) : store::TankaRecordA{};
        // A price record that was blanked after the line was entered counts as missing too. The
        // row then shows as unregistered with zero amounts, but keeps its quantity, marks and
        // note.
        if (rec >= 1 && p.Code >= 1) {
            const bool composed = p.MeisaiMark == "+";
            const store::LineContribution<double> k =
                store::ContributionOf(store::ComponentOf(p, d), line.Quantity);
            amount = k.amount;
            niji = k.niji;
            budget = k.budget;
            const double price = p.Price[d], nijiPrice = p.NijiPrice[d];
            c[1] = text(composed ? "+" : "");
            c[3] = text(text::rtrimBlanks(st.CodeKind == 2 ? p.Code3 : p.Code2));
            c[4] = text(text::rtrimBlanks(p.Name) + "\r" + text::rtrimBlanks(p.Spec));
            c[5] = text(text::rtrimBlanks(p.Unit));
            c[8] = number(price, PriceDecimals(price));
            c[14] = number(k.shobun);
            c[15] = number(k.kanzai);
            c[16] = number(nijiPrice, PriceDecimals(nijiPrice));
            c[18] = number(p.BudgetPrice, PriceDecimals(p.BudgetPrice));
            c[20] = text(classDigits(p.ClassCode));
            c[21] = text(p.Memo);
            c[22] = text(composed ? "" : text::rtrimBlanks(p.PriceKind));
        } else {
            v.found = false;
            c[4] = text("未登録");
            c[21] = text("");
            c[22] = text("");
        }
    }
    c[6] = number(line.Quantity);
    c[10] = number(amount);
    c[11] = text(line.Base2Flag == "1" ? "*" : "", kLightRed);
    c[12] = text(line.Base1Flag == "1" ? "*" : "", kLightBlue);
    c[13] = text(text::trimBlanks(line.LineNote));
    c[17] = number(niji);
    c[19] = number(budget);
    return v;
}

// ---- header --------------------------------------------------------------------

void StoreMeiMasText(const MeiMasSheet& sheet, MeiHeaderText field, const std::string& value) {
    StoreSheetHeaderText(store::BasicPriceBook(), sheet.SheetRecord, field, value);
}

HeaderFigure StoreMeiMasNumber(MeiMasSheet& sheet, MeiHeaderNumber field, const HeaderFigure& figure) {
    store::TankaRecordA h = readOwn(sheet);
    const store::TankaRecordA before = h;
    const HeaderFigure stored = PutHeaderNumber(h, field, figure);
    // WorkQty goes past both the bound check and the recomputation below; the other figures need
    // both.
    if (field != MeiHeaderNumber::WorkQty && refusedPastBound(sheet, h, linesNow(sheet))) {
        // Nothing is written on a refusal. The stored figure is put into a scratch copy so that
        // the caller gets the old value back in the same form as an accepted one.
        store::TankaRecordA kept = before;
        return PutHeaderNumber(kept, field, StoredHeaderFigure(before, field));
    }
    const std::optional<store::JobFiles> shown = shownJob();
    // Taken before writeOwn, since from then on the master holds the new header. RecalcMeiSheetA
    // does the same around its own write.
    const HeldBeforeWrite held = shown ? BreakdownSumsHeld(*shown) : HeldBeforeWrite{};
    writeOwn(sheet, h);
    if (field != MeiHeaderNumber::WorkQty) RecalcMeiSheetA(sheet);
    if (shown) BreakdownPricesWritten(*shown, {sheet.SheetCode}, held);
    return stored;
}

void StoreMeiMasClass(const MeiMasSheet& sheet, const std::array<uint8_t, 3>& cls) {
    store::TankaRecordA h = readOwn(sheet);
    h.ClassCode = cls;
    h.RegYearMonth = store::CurrentYearMonth();
    writeOwn(sheet, h);
}

void SaveMeiMasHeader(const MeiMasSheet& sheet, const MeiHeaderBoxes& boxes) {
    SaveSheetHeader(store::BasicPriceBook(), sheet.SheetRecord, boxes);
}

void SetMeiMasSozappiMode(MeiMasSheet& sheet, char mode) {
    store::TankaRecordA h = readOwn(sheet);
    // Any mode but '1' or '2' is stored as a blank, which RecalcMeiSheetA reads as no sozappi.
    h.ZappiMode = std::string(1, mode == '1' || mode == '2' ? mode : ' ');
    if (refusedPastBound(sheet, h, linesNow(sheet))) return;
    writeOwn(sheet, h);
    RecalcMeiSheetA(sheet);
}

void SetMeiMasFourDigits(MeiMasSheet& sheet, bool on) {
    store::TankaRecordA h = readOwn(sheet);
    const bool off = h.Sig4Off == "1";
    // The stored flag is the negative of `on`, so equal values mean that the setting changes. The
    // recomputation below runs even when it does not.
    if (off == on) {
        h.Sig4Off = on ? " " : "1";
        if (refusedPastBound(sheet, h, linesNow(sheet))) return;
        writeOwn(sheet, h);
    }
    RecalcMeiSheetA(sheet);
}

void SetMeiMasBudgetManual(MeiMasSheet& sheet, bool on) {
    store::TankaRecordA h = readOwn(sheet);
    if ((h.BudgetManual == "1") != on) {
        h.BudgetManual = on ? "1" : " ";
        h.RegYearMonth = store::CurrentYearMonth();
        // Switching to manual writes the flag without recomputing, so no figure moves and no check
        // is needed. Switching back recomputes the sheet and can be refused.
        if (!on && refusedPastBound(sheet, h, linesNow(sheet))) return;
        writeOwn(sheet, h);
    }
    if (!on) RecalcMeiSheetA(sheet);
}

void SetMeiMasMemoPrint(const MeiMasSheet& sheet, bool on) {
    store::TankaRecordA h = readOwn(sheet);
    if ((h.MemoPrint == "1") == on) return;
    h.MemoPrint = on ? "1" : " ";
    writeOwn(sheet, h);
}

void ConvertMeiMasToPrice(const MeiMasSheet& sheet) {
    store::TankaRecordA h = readOwn(sheet);
    // Clears just the mark of a composed price; the line records and the figures last computed
    // stay as they are.
    h.MeisaiMark = " ";
    writeOwn(sheet, h);
}

}  // namespace editor
