/*
 * Checks what is typed into a job's detail sheet, writes it to the job's files and keeps the
 * in-memory MeiSheet in step with them. A change that affects prices is first applied to a copy of
 * the line figures or header and tested against the amount bound; only then is the record written
 * and RecomputeMeiSheet run, which prices the sheet from the files and carries the result to the
 * breakdown. Codes are also tested for nesting, so that a sheet cannot contain itself. The commits
 * rely on SheetLineRecs and SlotCodes as LoadMeiSheet fills them.
 */
#include "editor/mei_entry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "editor/amount_bound.h"
#include "editor/price_reach.h"
#include "editor/uchi_totals.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "shell/state.h"
#include "store/mei_store.h"
#include "store/price_lookup.h"
#include "store/sheet_compute.h"
#include "store/sheet_recompute.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace editor {

namespace {

using store::LineKind;

// Returns false so that a caller can set the flag and leave in one statement.
bool refuse(MeiSheet& sheet) {
    sheet.EntryRejected = 1;
    return false;
}

// The stored line of row r (a blank line for the empty row).
store::MeiLineRecord lineOf(const MeiSheet& sheet, int32_t r) {
    if (const int32_t rec = sheet.recordOf(r); rec > 0) return store::GetMeiLine(sheet.Files, rec);
    return {};
}

// A line that is part of the base of a rate group cannot become a rate line
// of that group.
bool rateOnOwnBase(const MeiSheet& sheet, int32_t r, int32_t code) {
    // Codes of other kinds pass at once. A row without a line yields a blank record, whose flags
    // are not "1", so a rate code may be entered there.
    const LineKind k = store::ClassifyLine(code);
    if (k != LineKind::RateBase1 && k != LineKind::RateBase2) return false;
    const store::MeiLineRecord line = lineOf(sheet, r);
    const std::string& flag = k == LineKind::RateBase1 ? line.Base1Flag : line.Base2Flag;
    return flag == "1";
}

bool wouldNest(const MeiSheet& sheet, int32_t code) {
    return WouldNest(store::JobPriceBook(sheet.Files), sheet.SlotCodes, sheet.SheetCode, code);
}

// The sheet's lines as the files hold them, in row order.
std::vector<store::JobLineFigures> linesNow(const MeiSheet& sheet) {
    // Element 0 of SheetLineRecs is a placeholder, so the records start at the second element.
    const std::vector<int32_t> recs(sheet.SheetLineRecs.begin() + 1, sheet.SheetLineRecs.end());
    return store::JobLineFiguresOf(sheet.Files, recs);
}

// Says the refusal of a change past the amount bound under the sheet's
// title (the window beeps, as at its other refusals). True when refused.
bool refusedPastBound(const std::string& past) {
    if (past.empty()) return false;
    vb::MsgBox(past, vb::vbOKOnly, kMeiTitle);
    return true;
}

// The refusal of the sheet taking these lines, or empty.
std::string pastBoundWith(const MeiSheet& sheet, const std::vector<store::JobLineFigures>& lines) {
    return SheetChangePastBound(sheet, store::GetTankaB(sheet.Files, sheet.SheetRecord), lines);
}

// Compares for exact equality, without a tolerance: the smallest difference in one figure counts
// as a change and leads to the full check of what uses the price.
bool sameComponent(const store::JobComponent& a, const store::JobComponent& b) {
    return a.price == b.price && a.niji == b.niji && a.initialPrice == b.initialPrice && a.budget == b.budget &&
           a.shobun == b.shobun && a.kanzai == b.kanzai && a.composed == b.composed && a.priceKind == b.priceKind &&
           a.kanzaiFlag == b.kanzaiFlag;
}

// Writes LineCode into row r's line (a new line for the row past the last),
// then recomputes the sheet. Refused, nothing written: a sheet full, and a
// code that would take a figure past the amount bound.
bool writeLine(MeiSheet& sheet, int32_t r) {
    int32_t rec = 0;
    store::MeiLineRecord line;
    // The limit applies to new lines only; in a sheet of 300 lines the existing rows can still be
    // changed.
    if (r > sheet.count() && sheet.count() >= kMaxMeiLines) return refuse(sheet);
    // The new code is tried on a copy of the figures, so a refusal leaves the files and the row
    // map as they were.
    std::vector<store::JobLineFigures> after = linesNow(sheet);
    store::LineOfRow(after, r).code = sheet.LineCode;
    if (refusedPastBound(pastBoundWith(sheet, after))) return refuse(sheet);
    if (r > sheet.count()) {
        rec = store::NewMeiLine(sheet.Files);
    } else {
        rec = sheet.recordOf(r);
        line = store::GetMeiLine(sheet.Files, rec);
    }
    // Only the two codes are replaced. An existing line was read in full above, so its quantity,
    // note and base marks survive a change of code.
    line.ComponentCode = sheet.LineCode;
    line.OwnerCode = sheet.SheetCode;
    store::WriteMeiLine(sheet.Files, rec, line);
    // The new record takes the next row whatever r was: with 4 lines, an entry in row 9 becomes
    // row 5. It must be added before the recomputation, which takes its lines from SheetLineRecs.
    if (r > sheet.count()) sheet.SheetLineRecs.push_back(rec);
    RecomputeMeiSheet(sheet);
    return true;
}

// Every header read, stored or recomputed here is kept in the sheet, so the
// window always shows the header as it is on disk.
store::TankaRecordB readHeader(MeiSheet& sheet) {
    sheet.Header = store::GetTankaB(sheet.Files, sheet.SheetRecord);
    return sheet.Header;
}

// Writes first and then updates the copy the window shows, keeping the two equal.
void storeHeader(MeiSheet& sheet, const store::TankaRecordB& h) {
    store::WriteTankaB(sheet.Files, sheet.SheetRecord, h);  // with its .RX, .RX2 and .RX3 slots
    sheet.Header = h;
}

}  // namespace

// The direct test comes first because it spares reading the whole book. After that the lines are
// gathered once into a map by owner, so the search need not go back to the files at each level.
bool WouldNest(const store::PriceBook& book, const std::vector<int32_t>& slotCodes, int32_t sheetCode, int32_t code) {
    std::set<int32_t> forbidden(slotCodes.begin(), slotCodes.end());
    forbidden.insert(sheetCode);
    if (forbidden.count(code)) return true;
    SheetParts parts;
    const int32_t n = book.lineCount();
    for (int32_t rec = 1; rec <= n; ++rec) {
        const store::BookLine l = book.line(rec);
        // Rate lines have negative codes and cleared lines code 0; neither can lead to another
        // sheet, so both are left out.
        if (l.ComponentCode >= 1 && l.OwnerCode >= 1) parts[l.OwnerCode].push_back(l.ComponentCode);
    }
    return HoldsAnyOf(code, forbidden, parts);
}

// Walks down through the parts with a work list instead of recursion. With 100 forbidden, 200
// holding 300 and 300 holding 100, code 200 puts 300 on the list, then meets 100 among its parts
// and gives true.
bool HoldsAnyOf(int32_t code, const std::set<int32_t>& forbidden, const SheetParts& parts) {
    if (forbidden.count(code)) return true;
    std::set<int32_t> seen{code};
    std::vector<int32_t> todo{code};
    while (!todo.empty()) {
        const int32_t c = todo.back();
        todo.pop_back();
        const auto it = parts.find(c);
        if (it == parts.end()) continue;
        for (int32_t part : it->second) {
            if (forbidden.count(part)) return true;
            // A code is queued only the first time it is met. This saves repeated work on shared
            // parts and ends the walk even if the stored sheets already form a loop.
            if (seen.insert(part).second) todo.push_back(part);
        }
    }
    return false;
}

MeiSheet LoadMeiSheet(const store::JobFiles& files, int32_t sheetRecord, std::vector<int32_t> slotCodes) {
    MeiSheet sheet;
    sheet.Files = files;
    sheet.SheetRecord = sheetRecord;
    // The code has to be read from the header before the lines can be found, since they are looked
    // up by their owner code.
    sheet.SheetCode = readHeader(sheet).Code;
    sheet.SlotCodes = std::move(slotCodes);
    sheet.SlotCodes.push_back(sheet.SheetCode);
    for (int32_t rec : store::SheetLinesOf(sheet.Files, sheet.SheetCode)) sheet.SheetLineRecs.push_back(rec);
    return sheet;
}

store::ResolvedPrice ResolveMeiCode(MeiSheet& sheet) {
    store::ResolvedPrice p = store::ResolvePrice(sheet.Files, sheet.LineCode);
    sheet.LineTankaRec = p.record;
    return p;
}

// Expects the changed line or header to be in the files already, as it works from records and not
// from proposed figures. The order matters: the breakdown's sums are taken first, then the sheet
// is priced and written, and last the breakdown is told of the new price.
const MeiTotals& RecomputeMeiSheet(MeiSheet& sheet) {
    const std::vector<int32_t> recs(sheet.SheetLineRecs.begin() + 1, sheet.SheetLineRecs.end());
    // The breakdown's sums held before the write are carried over it.
    const HeldBeforeWrite held = BreakdownSumsHeld(sheet.Files);
    store::TankaRecordB h;
    const int district = shell::state().CurrentDistrict;
    const store::JobSheetResult r = store::RecalcJobSheetRecord(
        sheet.Files, district, sheet.SheetRecord, recs,
        [&sheet](int32_t code) { return store::ResolvePrice(sheet.Files, code).record; }, true, &h,
        [&sheet, district](const std::vector<store::JobLineFigures>& lines) {
            return HeldLineComponents(sheet.Files, district, lines);
        });
    // A sheet recomputed here is no longer a construction-package price.
    if (h.PackWorkType != 0) {
        // The recalculation has already filled h with the header it wrote, so this second write
        // changes just the one field.
        h.PackWorkType = 0;
        store::WriteTankaB(sheet.Files, sheet.SheetRecord, h);
    }
    // Comes after the last header write, so the breakdown is brought up to date from the final
    // record.
    BreakdownPricesWritten(sheet.Files, {sheet.SheetCode}, held);
    sheet.Header = h;
    MeiTotals& t = sheet.Totals;
    t.price = r.price;
    t.initial = r.initial;
    t.niji = r.niji;
    t.budget = r.budget;
    t.shobun = r.shobun;
    t.kanzai = r.kanzai;
    t.beforeSozappi = r.beforeSozappi;
    t.sozappi = r.sozappi;
    t.group1 = {r.base1Price, r.base1Niji, r.base1Budget, r.base1Initial};
    t.group2 = {r.base2Price, r.base2Niji, r.base2Budget, r.base2Initial};
    t.residual = {r.residualPrice, r.residualInitial, r.residualRow};
    return t;
}

bool CommitMeiCode(MeiSheet& sheet, int32_t r, double cellValue) {
    sheet.EntryRejected = 0;
    // Tested before the conversion so that CLng gets a value within range. Written as a negated
    // range, it also refuses NaN, for which both comparisons are false.
    if (!(cellValue > -210.5 && cellValue < 99999.5)) return refuse(sheet);
    sheet.LineCode = vb::CLng(cellValue);  // cut: a typed code, a whole number
    if (sheet.LineCode == 0 || sheet.LineCode == -1 || sheet.LineCode < -210) return refuse(sheet);
    if (rateOnOwnBase(sheet, r, sheet.LineCode)) return refuse(sheet);
    // Rate codes such as -4 stand for a calculation on other lines and have no price record, so
    // the nesting test and the lookup apply to the other codes only.
    if (!store::IsRateLine(sheet.LineCode)) {
        if (wouldNest(sheet, sheet.LineCode)) return refuse(sheet);
        ResolveMeiCode(sheet);
        if (sheet.LineTankaRec == 0) return refuse(sheet);
    }
    return writeLine(sheet, r);
}

bool CommitMeiAltCode(MeiSheet& sheet, int32_t r, const std::string& cellText, double cellValue) {
    sheet.EntryRejected = 0;
    const std::string key = text::rtrimBlanks(cellText);
    if (key.empty()) return refuse(sheet);
    // cut: a typed code, a whole number
    const int32_t asCode = cellValue > -210.5 && cellValue < -1.5 ? vb::CLng(cellValue) : 0;
    if (asCode != 0 && store::IsRateLine(asCode)) {
        sheet.LineCode = asCode;
        if (rateOnOwnBase(sheet, r, asCode)) return refuse(sheet);
        return writeLine(sheet, r);
    }
    const bool byCode3 = store::state().CodeKind == 2;
    // The job's own prices win over the basic master when both hold the key. The sign of
    // LineTankaRec records which one was used: record 12 gives 12 for the job and -12 for the
    // master.
    if (const auto b = byCode3 ? store::LookupTankaByCode3B(sheet.Files, key) : store::LookupTankaByCode2B(sheet.Files, key)) {
        sheet.LineTankaRec = b.record;
        sheet.LineCode = b.value.Code;
    } else {
        const auto a = byCode3 ? store::LookupTankaByCode3A(key) : store::LookupTankaByCode2A(key);
        if (!a) return refuse(sheet);
        sheet.LineTankaRec = -a.record;
        sheet.LineCode = a.value.Code;
    }
    if (wouldNest(sheet, sheet.LineCode)) return refuse(sheet);
    return writeLine(sheet, r);
}

bool CommitMeiQty(MeiSheet& sheet, int32_t r, double cellValue) {
    const int32_t rec = sheet.recordOf(r);
    if (rec == 0) return false;
    store::MeiLineRecord line = store::GetMeiLine(sheet.Files, rec);
    // A negative zero compares equal to 0 and is stored as plain zero.
    line.Quantity[1] = cellValue == 0 ? 0.0 : cellValue;
    std::vector<store::JobLineFigures> after = linesNow(sheet);
    store::LineOfRow(after, r).quantity = line.Quantity[1];
    if (refusedPastBound(pastBoundWith(sheet, after))) return false;
    store::WriteMeiLine(sheet.Files, rec, line);
    RecomputeMeiSheet(sheet);
    return true;
}

bool CommitMeiNote(MeiSheet& sheet, int32_t r, const std::string& cellText) {
    const int32_t rec = sheet.recordOf(r);
    if (rec == 0) return false;
    store::MeiLineRecord line = store::GetMeiLine(sheet.Files, rec);
    // Blanks are trimmed before fitting, so leading blanks do not use up the field's width. No
    // price depends on the note, hence no bound check or recomputation.
    line.LineNote = text::fitText(text::trimBlanks(cellText), store::MeiLineRecord::width("LineNote"));
    store::WriteMeiLine(sheet.Files, rec, line);
    return true;
}

bool ToggleMeiBaseFlag(MeiSheet& sheet, int32_t r, int group) {
    const int32_t rec = sheet.recordOf(r);
    if (rec == 0) return false;
    store::MeiLineRecord line = store::GetMeiLine(sheet.Files, rec);
    const LineKind own = group == 1 ? LineKind::RateBase1 : LineKind::RateBase2;
    // A rate line of group 1 may still be marked as a base of group 2, and the reverse; only its
    // own group is barred.
    if (line.ComponentCode == 0 || store::ClassifyLine(line.ComponentCode) == own) return false;
    std::string& flag = group == 1 ? line.Base1Flag : line.Base2Flag;
    // The flag is a reference into the local record, so a refusal below drops the change. Off is
    // stored as a blank, not as an empty string.
    flag = flag == "1" ? " " : "1";
    std::vector<store::JobLineFigures> after = linesNow(sheet);
    store::JobLineFigures& changed = store::LineOfRow(after, r);
    (group == 1 ? changed.base1 : changed.base2) = flag == "1";
    if (refusedPastBound(pastBoundWith(sheet, after))) return false;
    store::WriteMeiLine(sheet.Files, rec, line);
    RecomputeMeiSheet(sheet);
    return true;
}

void StoreMeiHeaderText(MeiSheet& sheet, MeiHeaderText field, const std::string& value) {
    StoreSheetHeaderText(store::JobPriceBook(sheet.Files), sheet.SheetRecord, field, value);
    // The shared header rules write to the file directly, so the header is read back to keep the
    // sheet's copy current.
    readHeader(sheet);
}

void SaveMeiHeader(MeiSheet& sheet, const MeiHeaderBoxes& boxes) {
    SaveSheetHeader(store::JobPriceBook(sheet.Files), sheet.SheetRecord, boxes);
    readHeader(sheet);
}

// The figure is put into a local header first. Sheet quantity, conversion and multiplier alter the
// price and are checked against the bound; the other numbers are stored without that check.
HeaderFigure StoreMeiHeaderNumber(MeiSheet& sheet, MeiHeaderNumber field, const HeaderFigure& figure) {
    store::TankaRecordB h = readHeader(sheet);
    const store::TankaRecordB before = h;
    const HeaderFigure stored = PutHeaderNumber(h, field, figure);
    const bool reprices = field == MeiHeaderNumber::SheetQty || field == MeiHeaderNumber::Conversion ||
                          field == MeiHeaderNumber::Multiplier;
    if (reprices && refusedPastBound(SheetChangePastBound(sheet, h, linesNow(sheet)))) {
        // The old figure is passed through PutHeaderNumber on a throwaway copy, so the caller gets
        // it in the same form as an accepted one; nothing is written.
        store::TankaRecordB kept = before;
        return PutHeaderNumber(kept, field, StoredHeaderFigure(before, field));
    }
    // Taken before storeHeader because a field that skips the recomputation, such as the budget
    // price, still has to reach the breakdown through the call at the end.
    const HeldBeforeWrite held = BreakdownSumsHeld(sheet.Files);
    storeHeader(sheet, h);
    if (reprices) RecomputeMeiSheet(sheet);
    BreakdownPricesWritten(sheet.Files, {sheet.SheetCode}, held);
    return stored;
}

// Works in three steps: price the proposed sheet in memory, test its own figures, then follow the
// new price into whatever uses it. The cheaper tests come first, and an empty string means that
// the change may be written.
std::string SheetChangePastBound(const MeiSheet& sheet, const store::TankaRecordB& header,
                                 const std::vector<store::JobLineFigures>& lines) {
    const int district = shell::state().CurrentDistrict;
    // One look at each file for the whole check.
    const vb::FileRun run;
    store::TankaRecordB computed;
    const store::ComponentOverrides held = HeldLineComponents(sheet.Files, district, lines);
    const store::JobSheetResult r = store::ComputeJobSheetProposed(
        sheet.Files, district, header, lines,
        [&sheet](int32_t code) { return store::ResolvePrice(sheet.Files, code).record; }, &held, &computed);
    if (SheetFiguresPastBound(r)) return AmountBoundRefusal("明細の単価");
    // A price the files hold already moves nothing that uses it.
    const store::JobComponent now = store::ComponentOf(computed);
    // Compares the proposed price with the stored header, so a change that leaves the price as it
    // was, such as a new code with the same figures, ends here.
    if (sameComponent(now, store::ComponentOf(store::GetTankaB(sheet.Files, sheet.SheetRecord)))) return {};
    return PriceChangesPastBound(sheet.Files, district, {{sheet.SheetCode, now}});
}

}  // namespace editor
