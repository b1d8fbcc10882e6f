#include "editor/mei_line_ops.h"

#include <optional>
#include <vector>

#include "platform/decimal/cut.h"
#include "platform/decimal/decimal.h"
#include "platform/text/fixed_field.h"
#include "platform/text/qpro.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/paths.h"
#include "store/file_names.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/job_files.h"
#include "store/record_io.h"
#include "store/sheet_compute.h"
#include "store/sheet_recompute.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace editor {

namespace {

using store::LineKind;

store::MeiLineRecord readLine(const MeiSheet& sheet, int32_t rec) { return store::GetMeiLine(sheet.Files, rec); }

void writeLine(const MeiSheet& sheet, int32_t rec, const store::MeiLineRecord& line) {
    store::WriteMeiLine(sheet.Files, rec, line);  // with its .REO and .REM slots
}

void writeEmptyLine(const MeiSheet& sheet, int32_t rec) { store::WriteMeiLine(sheet.Files, rec, store::MeiLineRecord{}); }

// A line about to be written as row `row`, as the sheet's computation takes it.
store::JobLineFigures figuresOf(const store::MeiLineRecord& line, int32_t row) {
    store::JobLineFigures f;
    f.row = row;
    f.code = line.ComponentCode;
    f.quantity = line.Quantity[1];
    f.initialQuantity = line.Quantity[0];
    f.base1 = line.Base1Flag == "1";
    f.base2 = line.Base2Flag == "1";
    return f;
}

// The composed basic price of row r's line, when the line can be split
// into the lines of its sheet.
std::optional<store::TankaRecordA> splittablePrice(MeiSheet& sheet, int32_t r) {
    const int32_t rec = sheet.recordOf(r);
    if (rec == 0) return std::nullopt;
    const int32_t code = readLine(sheet, rec).ComponentCode;
    if (code <= 0) return std::nullopt;
    sheet.LineCode = code;
    const store::ResolvedPrice p = ResolveMeiCode(sheet);
    if (!p.isBasic() || p.basic().MeisaiMark != "+") return std::nullopt;
    return p.basic();
}

// The code of every record of a unit-price file, in record order (index 0
// unused). One open of the file for the whole scan.
template <class Record>
std::vector<int32_t> codesOf(const std::string& path) {
    const int32_t n = store::recordCount<Record>(path);
    const store::RecordReader<Record> reader(path);
    std::vector<int32_t> codes(static_cast<std::size_t>(n) + 1, 0);
    for (int32_t r = 1; r <= n; ++r) codes[static_cast<std::size_t>(r)] = reader.read(r).Code;
    return codes;
}

// Which rate groups a run of lines uses: 1 = group 2, 2 = group 1, 3 = both.
int rateState(const std::vector<int32_t>& codes) {
    int s = 0;
    for (int32_t c : codes) {
        const LineKind k = store::ClassifyLine(c);
        if (k == LineKind::RateBase2) s |= 1;
        if (k == LineKind::RateBase1) s |= 2;
    }
    return s;
}

}  // namespace

int32_t DeleteMeiRows(MeiSheet& sheet, int32_t first, int32_t last, double firstCodeCell) {
    const int32_t count = sheet.count();
    if (first < 1 || first > count) return 0;
    if (last < 0) last = first;
    if (last > count) last = count;
    if (last < first) return 0;
    // Ask whenever any row of the block holds a line, not only when the first
    // row shows a code: a block may start on an inserted empty line.
    bool holdsLine = firstCodeCell != 0;
    for (int32_t row = first; row <= last && !holdsLine; ++row)
        holdsLine = readLine(sheet, sheet.recordOf(row)).ComponentCode != 0;
    // The rows left must keep the sheet and what uses it within the amount
    // bound (a line of a negative amount taken away): else nothing is done.
    std::vector<store::JobLineFigures> after;
    for (const store::JobLineFigures& f : store::JobLineFiguresOf(sheet.Files, {sheet.SheetLineRecs.begin() + 1,
                                                                                 sheet.SheetLineRecs.end()})) {
        if (f.row >= first && f.row <= last) continue;
        after.push_back(f);
        if (f.row > last) after.back().row -= last - first + 1;
    }
    if (const std::string past = SheetChangePastBound(sheet, store::GetTankaB(sheet.Files, sheet.SheetRecord), after);
        !past.empty()) {
        vb::MsgBox(past, vb::vbOKOnly, kMeiTitle);
        return 0;
    }
    if (holdsLine) {
        const int answer =
            vb::MsgBox(DeleteRowsQuestion(first, last), vb::vbYesNo | vb::vbDefaultButton2, std::string());
        if (answer != vb::vbYes) return 0;
    }
    for (int32_t row = first; row <= last; ++row) {
        const int32_t rec = sheet.recordOf(row);
        const int32_t owner = readLine(sheet, rec).OwnerCode;
        if (owner == sheet.SheetCode || owner == 0) writeEmptyLine(sheet, rec);
    }
    sheet.SheetLineRecs.erase(sheet.SheetLineRecs.begin() + first, sheet.SheetLineRecs.begin() + last + 1);
    RecomputeMeiSheet(sheet);
    return last - first + 1;
}

InsertResult InsertMeiRow(MeiSheet& sheet, int32_t r) {
    const int32_t count = sheet.count();
    if (r < 1 || r > count) return InsertResult::NotOnALine;
    if (count >= kMaxMeiLines) return InsertResult::Full;
    sheet.SheetLineRecs.push_back(store::NewMeiLine(sheet.Files));
    for (int32_t i = count; i >= r; --i) writeLine(sheet, sheet.recordOf(i + 1), readLine(sheet, sheet.recordOf(i)));
    writeEmptyLine(sheet, sheet.recordOf(r));
    return InsertResult::Inserted;
}

MeiStepResult StepMeiCode(MeiSheet& sheet, int32_t r, double cellValue, MeiStep step) {
    if (cellValue < 0) return MeiStepResult::Nothing;
    if (cellValue > 99999) return MeiStepResult::Refused;
    sheet.LineCode = vb::CLng(cellValue);  // cut: a typed code, a whole number
    sheet.LineTankaRec = 0;
    if (sheet.LineCode != 0) ResolveMeiCode(sheet);
    // 次 needs a registered price to start from.
    if (step == MeiStep::Next && sheet.LineTankaRec == 0) return MeiStepResult::Refused;

    const bool basic = sheet.LineTankaRec < 0;
    const std::vector<int32_t> codes =
        basic ? codesOf<store::TankaRecordA>(shell::dataFile(store::files::kTankaData))
              : codesOf<store::TankaRecordB>(
                    sheet.Files.path(store::files::kJobTankaData));
    const int32_t n = static_cast<int32_t>(codes.size()) - 1;
    if (n == 0) return MeiStepResult::Refused;
    // From a registered price every other record is looked at once; 前 from a
    // row without one looks at all of them from the last down (record 1 too).
    int32_t at = std::abs(sheet.LineTankaRec);
    int32_t steps = n - 1;
    if (sheet.LineTankaRec == 0) {
        at = n + 1;
        steps = n;
    }
    for (int32_t k = 0; k < steps; ++k) {
        if (step == MeiStep::Previous)
            at = at - 1 < 1 ? n : at - 1;
        else
            at = at + 1 > n ? 1 : at + 1;
        const int32_t code = codes[static_cast<std::size_t>(at)];
        if (code == 0 || code == sheet.SheetCode) continue;
        sheet.LineCode = code;
        sheet.LineTankaRec = basic ? -at : at;
        return CommitMeiCode(sheet, r, code) ? MeiStepResult::Stepped : MeiStepResult::Refused;
    }
    return MeiStepResult::Refused;
}

dec::Decimal RoundSplitQuantity(const dec::Decimal& x, int decimals, SplitRounding rounding) {
    switch (rounding) {
        case SplitRounding::Down: return dec::cut(x, decimals, dec::Cut::towardZero());
        case SplitRounding::Up: return dec::cut(x, decimals, dec::Cut::up());
        case SplitRounding::HalfUp: break;
    }
    return dec::cut(x, decimals, dec::Cut::intPlus("0.5001"));
}

std::string SplitNote(double perUnit, double lineQty) {
    return text::fitText(text::Compact(vb::Str(perUnit) + "*" + vb::Str(lineQty)), 8);
}

bool IsSplittable(MeiSheet& sheet, int32_t r) { return splittablePrice(sheet, r).has_value(); }

MeiSplitResult SplitMeiLine(MeiSheet& sheet, int32_t r, const SplitOptions& options) {
    const std::optional<store::TankaRecordA> found = splittablePrice(sheet, r);
    if (!found) return MeiSplitResult::NotSplittable;
    const store::TankaRecordA& price = *found;
    const std::vector<int32_t> basicRecs = store::SheetLinesOfA(price.Code).lines;
    const int32_t n = static_cast<int32_t>(basicRecs.size());
    if (n == 0) return MeiSplitResult::EmptySheet;
    // The whole split fits or nothing is written.
    const int32_t count = sheet.count();
    if (count + n - 1 > kMaxMeiLines) return MeiSplitResult::Full;

    std::vector<store::MeiLineRecordA> basicLines;
    std::vector<int32_t> basicCodes;
    for (int32_t rec : basicRecs) {
        basicLines.push_back(store::GetMeiLineA(rec));
        basicCodes.push_back(basicLines.back().ComponentCode);
    }
    std::vector<int32_t> sheetCodes;
    for (int32_t row = 1; row <= count; ++row) sheetCodes.push_back(readLine(sheet, sheet.recordOf(row)).ComponentCode);
    const int S = rateState(sheetCodes);
    const int T = rateState(basicCodes);

    // Every figure enters as the decimal it is stored as: the line's
    // quantities and the basic lines' as the Doubles they are on disk (all
    // their digits: 1,234,567.8, not a Single's 1,234,568), the multiplier as
    // the Single it is. So 0.7 of a sheet line of 2,500 is 1,750 however it
    // is cut. The quantity per unit is worked before the one division.
    using dec::Decimal;
    const store::MeiLineRecord split = readLine(sheet, sheet.recordOf(r));
    const double q0 = split.Quantity[0];
    const double q1 = split.Quantity[1];
    const Decimal sq = Decimal::fromInt(price.SheetQty == 0 ? 1 : price.SheetQty);
    const Decimal cv = Decimal::fromDouble(price.UnitBase == 0 ? 1.0 : price.UnitBase);
    const Decimal m = price.Multiplier == 0 ? Decimal::fromInt(1) : Decimal::fromSingle(price.Multiplier);
    const Decimal per = sq * cv;

    // Flags no rule sets (and the bytes after the note) carry over from the
    // line made before, the split line for the first one.
    std::vector<store::MeiLineRecord> made;
    store::MeiLineRecord line = split;
    for (int32_t j = 0; j < n; ++j) {
        const store::MeiLineRecordA& a = basicLines[static_cast<std::size_t>(j)];
        int32_t code = a.ComponentCode;
        if (S == 0) {
            if (T != 0) {
                line.Base1Flag = a.Base1Flag;
                line.Base2Flag = a.Base2Flag;
            }
        } else if (S == 1 || S == 3) {
            // The sheet's group 2 is taken: the basic sheet's group-2 lines
            // go into group 1.
            if (code >= -199 && code <= -2) {
                code = -202;
                line.Base1Flag = line.Base2Flag = " ";
            } else if (code >= 1 && T == 1) {
                line.Base1Flag = a.Base2Flag;
            }
        } else {  // S == 2: the sheet's group 1 is taken
            if (code == -4 || code == -5 || code <= -200) {
                code = -2;
                line.Base1Flag = line.Base2Flag = " ";
            } else if (code >= 1 && T == 1) {
                line.Base2Flag = a.Base1Flag;
            }
        }
        line.ComponentCode = code;
        line.OwnerCode = sheet.SheetCode;
        if (code >= 1) {
            const Decimal am = Decimal::fromDouble(a.Quantity) * m;
            const auto scaled = [&](double q) {
                return RoundSplitQuantity(Decimal::fromDouble(q) * am / per, options.decimals, options.rounding)
                    .toDouble();
            };
            line.Quantity[1] = scaled(q1);
            line.Quantity[0] = scaled(q0);
            line.LineNote = SplitNote((am / per).toDouble(), q1);
        } else {
            line.Quantity[0] = line.Quantity[1] = a.Quantity;
            line.LineNote = text::fitText("", 8);
        }
        made.push_back(line);
    }

    // The sheet as the split leaves it, checked against the amount bound
    // before anything is written (the cut quantities may raise its price).
    std::vector<store::JobLineFigures> after;
    for (const store::JobLineFigures& f : store::JobLineFiguresOf(sheet.Files, {sheet.SheetLineRecs.begin() + 1,
                                                                                 sheet.SheetLineRecs.end()})) {
        if (f.row < r) after.push_back(f);
        if (f.row == r)
            for (int32_t j = 0; j < n; ++j) after.push_back(figuresOf(made[static_cast<std::size_t>(j)], r + j));
        if (f.row > r) {
            after.push_back(f);
            after.back().row += n - 1;
        }
    }
    if (const std::string past = SheetChangePastBound(sheet, store::GetTankaB(sheet.Files, sheet.SheetRecord), after);
        !past.empty()) {
        vb::MsgBox(past, vb::vbOKOnly, kMeiTitle);
        return MeiSplitResult::PastBound;
    }

    // Records for the rows the sheet grows by, then the rows below r move down.
    std::vector<int32_t> recs = sheet.SheetLineRecs;
    const int32_t firstNew = store::NewMeiLine(sheet.Files);
    for (int32_t k = 0; k < n - 1; ++k) recs.push_back(firstNew + k);
    if (n > 1)
        for (int32_t i = count; i > r; --i)
            writeLine(sheet, recs[static_cast<std::size_t>(i + n - 1)], readLine(sheet, recs[static_cast<std::size_t>(i)]));
    for (int32_t j = 0; j < n; ++j) writeLine(sheet, recs[static_cast<std::size_t>(r + j)], made[static_cast<std::size_t>(j)]);
    sheet.SheetLineRecs = std::move(recs);
    RecomputeMeiSheet(sheet);
    return MeiSplitResult::Split;
}

}  // namespace editor
