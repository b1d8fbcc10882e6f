#include "editor/uchi_commit.h"

#include <cmath>

#include "job/koji_store.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "store/own_files.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace editor {

namespace {

// Stores LineCode as the code of row r, adding a line when r is the empty row
// below the last one. False (nothing written) when the breakdown is full.
// The row map takes a new line once it is written: a write that fails (and
// puts itself back) leaves the map as the files are.
bool storeCode(UchiLines& lines, int32_t r) {
    store::OpenUchiFiles(lines.Files);
    int32_t rec = 0;
    store::UchiLine u;
    const bool adds = r > lines.count();
    if (adds) {
        if (lines.count() >= kMaxUchiLines) return false;
        rec = store::UchiLineCount(lines.Files) + 1;
    } else {
        rec = lines.recordOf(r);
        u = store::GetUchiLine(lines.Files, rec);
    }
    u.line.Code = lines.LineCode;
    store::WriteUchiLine(lines.Files, rec, u);
    if (adds) lines.LineRecs.push_back(rec);
    return true;
}

// A commit writes the line and its extension, then the job's totals from
// the prices of every line: what stands in the way of any file the
// breakdown uses is met before the line is written.
void requireBreakdownFiles(const UchiLines& lines) { store::RequireOwnFiles(job::JobAndBreakdownPaths(lines.Files)); }

std::optional<UchiTotals> refuse(UchiLines& lines) {
    lines.CommitFailed = 1;
    return std::nullopt;
}

// The quantity stored for row r (0 for the empty row below the last line).
double storedQty(const UchiLines& lines, int32_t r) {
    return r > lines.count() ? 0.0 : store::GetUchiLine(lines.Files, lines.recordOf(r)).line.Quantity[1];
}

// Refuses, before anything is written, a commit whose figures would pass
// the amount bound: the figure's range is said under the breakdown's title
// (the window beeps, as at its other refusals). True when refused.
bool refusedPastBound(const UchiLines& lines, int32_t r, int32_t code, double qty, bool keptHold) {
    const std::string past = UchiCommitPastBound(lines, r, code, qty, keptHold);
    if (past.empty()) return false;
    vb::MsgBox(past, vb::vbOKOnly, kUchiTitle);
    return true;
}

}  // namespace

std::optional<UchiTotals> CommitUchiCode(UchiLines& lines, int32_t r, double cellValue, bool rowShowsMark) {
    lines.CommitFailed = 0;
    if (!UchiCodeInRange(cellValue)) return refuse(lines);  // also keeps CLng in range
    lines.LineCode = vb::CLng(cellValue);  // cut: a typed code, a whole number
    if (isHeadingCode(lines.LineCode) && rowShowsMark) return refuse(lines);
    if (lines.LineCode == 0) return refuse(lines);
    if (lines.LineCode >= 1) {
        ResolveUchiCode(lines);
        if (lines.LineTankaRec == 0) return refuse(lines);
    }
    requireBreakdownFiles(lines);
    const bool kept = UchiTotalsKeptHold(lines);
    if (r <= kMaxUchiLines && refusedPastBound(lines, r, lines.LineCode, storedQty(lines, r), kept))
        return refuse(lines);
    if (!storeCode(lines, r)) return refuse(lines);
    return UchiTotalsAfterLineWrite(lines, r, kept);
}

std::optional<UchiTotals> CommitUchiAltCode(UchiLines& lines, int32_t r, const std::string& cellText,
                                            double cellValue) {
    lines.CommitFailed = 0;
    std::string key = text::rtrimBlanks(cellText);
    lines.LineCode = cellValue > -5 && cellValue < 0 ? vb::CLng(cellValue) : 0;  // cut: a typed code, a whole number
    if (key.empty()) return std::nullopt;
    if (!isHeadingCode(lines.LineCode)) {
        const bool byCode3 = store::state().CodeKind == 2;
        if (const auto b = byCode3 ? store::LookupTankaByCode3B(lines.Files, key) : store::LookupTankaByCode2B(lines.Files, key)) {
            lines.LineCode = b.value.Code;
        } else {
            const auto a = byCode3 ? store::LookupTankaByCode3A(key) : store::LookupTankaByCode2A(key);
            if (!a) return refuse(lines);
            lines.LineTankaRec = -a.record;
            lines.LineCode = a.value.Code;
        }
    }
    requireBreakdownFiles(lines);
    const bool kept = UchiTotalsKeptHold(lines);
    if (r <= kMaxUchiLines && refusedPastBound(lines, r, lines.LineCode, storedQty(lines, r), kept))
        return refuse(lines);
    if (!storeCode(lines, r)) return refuse(lines);
    return UchiTotalsAfterLineWrite(lines, r, kept);
}

std::optional<UchiTotals> CommitUchiQty(UchiLines& lines, int32_t r, double cellValue) {
    requireBreakdownFiles(lines);
    const bool kept = UchiTotalsKeptHold(lines);
    store::UchiLine u = store::GetUchiLine(lines.Files, lines.recordOf(r));
    const double qty = cellValue == 0 ? 0.0 : cellValue;
    if (refusedPastBound(lines, r, u.line.Code, qty, kept)) return std::nullopt;
    u.line.Quantity[1] = qty;
    store::WriteUchiLine(lines.Files, lines.recordOf(r), u);
    return UchiTotalsAfterLineWrite(lines, r, kept);
}

UchiTotals CommitUchiHeadingName(UchiLines& lines, int32_t r, const std::string& name) {
    const bool kept = UchiTotalsKeptHold(lines);
    store::UchiLine u = store::GetUchiLine(lines.Files, lines.recordOf(r));
    u.line.HeadingName = text::fitText(name, 24);
    store::WriteUchiLine(lines.Files, lines.recordOf(r), u);
    return UchiTotalsAfterLineWrite(lines, r, kept);
}

MarkToggle ToggleUchiMark(UchiLines& lines, int32_t r, int column, bool shown) {
    const bool kept = UchiTotalsKeptHold(lines);
    store::UchiLine u = store::GetUchiLine(lines.Files, lines.recordOf(r));
    (column == 11 ? u.line.DewaterMark : u.line.PrintMark) = shown ? " " : "1";
    store::WriteUchiLine(lines.Files, lines.recordOf(r), u);
    MarkToggle t;
    t.marked = !shown;
    if (column == 11) t.totals = UchiTotalsAfterLineWrite(lines, r, kept);
    return t;
}

}  // namespace editor
