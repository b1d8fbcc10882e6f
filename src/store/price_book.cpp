/*
 * Reads and writes detail sheets of the basic master and of a job through one set of header and
 * line types. The job_ flag of a PriceBook picks the store in each access, and the templates
 * convert between that store's records and SheetHeader or BookLine. Writes start from the stored
 * record and lay the shared fields over it, so what the shared types do not hold survives. Line
 * replacement runs inside the caller's WriteStep, while writeHeader takes no step and writes by
 * itself.
 */
#include "store/price_book.h"

#include <algorithm>
#include <utility>

#include "shell/state.h"
#include "store/mei_line_record.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/record_io.h"
#include "store/sheet_line_files.h"
#include "store/sheet_line_replace.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/write_step.h"

namespace store {

namespace {

// Both price records name the header's fields alike.
template <class Record>
SheetHeader headerOf(const Record& t) {
    // This list and the one in putHeader must name the same fields: one missing here would be
    // written back by a read and rewrite as its SheetHeader default.
    SheetHeader h;
    h.Code = t.Code;
    h.Name = t.Name;
    h.Spec = t.Spec;
    h.Unit = t.Unit;
    h.Code2 = t.Code2;
    h.Code3 = t.Code3;
    h.Memo = t.Memo;
    h.MeisaiMark = t.MeisaiMark;
    h.MemoPrint = t.MemoPrint;
    h.ZappiMode = t.ZappiMode;
    h.Sig4Off = t.Sig4Off;
    h.BudgetManual = t.BudgetManual;
    h.SheetQty = t.SheetQty;
    h.CalcGroup = t.CalcGroup;
    h.CalcItem = t.CalcItem;
    h.RegYearMonth = t.RegYearMonth;
    h.UnitBase = t.UnitBase;
    h.Multiplier = t.Multiplier;
    h.SekouQty = t.SekouQty;
    return h;
}

// Fields outside SheetHeader, such as the prices, are not touched, which is what lets writeHeader
// lay a header over a stored record.
template <class Record>
void putHeader(Record& t, const SheetHeader& h) {
    t.Code = h.Code;
    t.Name = h.Name;
    t.Spec = h.Spec;
    t.Unit = h.Unit;
    t.Code2 = h.Code2;
    t.Code3 = h.Code3;
    t.Memo = h.Memo;
    t.MeisaiMark = h.MeisaiMark;
    t.MemoPrint = h.MemoPrint;
    t.ZappiMode = h.ZappiMode;
    t.Sig4Off = h.Sig4Off;
    t.BudgetManual = h.BudgetManual;
    t.SheetQty = h.SheetQty;
    t.CalcGroup = h.CalcGroup;
    t.CalcItem = h.CalcItem;
    t.RegYearMonth = h.RegYearMonth;
    t.UnitBase = h.UnitBase;
    t.Multiplier = h.Multiplier;
    t.SekouQty = h.SekouQty;
}

}  // namespace

SheetHeader HeaderOf(const TankaRecordA& record) { return headerOf(record); }
SheetHeader HeaderOf(const TankaRecordB& record) { return headerOf(record); }

namespace {

BookLine bookLineOf(int32_t r, const MeiLineRecordA& l) {
    return {r, l.ComponentCode, l.OwnerCode, l.Quantity, 0, l.Base1Flag, l.Base2Flag, l.LineNote};
}
BookLine bookLineOf(int32_t r, const MeiLineRecord& l) {
    // The values follow the member order of BookLine, so element 1, the current quantity, comes
    // before element 0, the initial one.
    return {r, l.ComponentCode, l.OwnerCode, l.Quantity[1], l.Quantity[0], l.Base1Flag, l.Base2Flag, l.LineNote};
}

// OwnerCode is not copied, as the owner comes from the sheet code passed to ReplaceOwnedLines.
// InitialQuantity has no field in a basic line and is dropped.
void putLine(MeiLineRecordA& l, const BookLine& b) {
    l.ComponentCode = b.ComponentCode;
    l.Quantity = b.Quantity;
    l.Base1Flag = b.Base1Flag;
    l.Base2Flag = b.Base2Flag;
    l.LineNote = b.LineNote;
}
void putLine(MeiLineRecord& l, const BookLine& b) {
    l.ComponentCode = b.ComponentCode;
    l.Quantity[0] = b.InitialQuantity;
    l.Quantity[1] = b.Quantity;
    l.Base1Flag = b.Base1Flag;
    l.Base2Flag = b.Base2Flag;
    l.LineNote = b.LineNote;
}

// The lines of a sheet in the owner index's record order, read from `f`.
template <class Line>
std::vector<BookLine> linesOf(const SheetLineFiles& f, int32_t sheetCode) {
    std::vector<BookLine> out;
    for (int32_t r : f.ownedBy(sheetCode)) {
        const Line line = readRecord<Line>(f.lines, r);
        // A line without a component is skipped, so the result can be shorter than the list of
        // owned records.
        if (line.ComponentCode != 0) out.push_back(bookLineOf(r, line));
    }
    return out;
}

// Each line keeps the bytes of the record it replaces where the book's line
// has no field.
template <class Line>
void replaceLines(const SheetLineFiles& f, WriteStep& step, int32_t sheetCode, const std::vector<BookLine>& lines) {
    // Lines are matched to owned records by position, not by BookLine::Record. With owned records
    // 10 and 11 and three lines, the first two start from the bytes of 10 and 11 and the third
    // from a default record.
    const std::vector<int32_t> owned = f.ownedBy(sheetCode);
    std::vector<Line> records(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i < owned.size()) records[i] = readRecord<Line>(f.lines, owned[i]);
        putLine(records[i], lines[i]);
    }
    // The same owned list is passed on, so each record goes back to the place its bytes came from;
    // with fewer lines than owned records, the rest of the list is what gets cleared.
    ReplaceOwnedLines(f, step, sheetCode, owned, std::move(records));
}

}  // namespace

// The defaults make the basic book: job_ is false and files_ stays unused.
PriceBook PriceBook::basic() { return PriceBook{}; }

PriceBook PriceBook::ofJob(JobFiles job) {
    PriceBook book;
    book.job_ = true;
    book.files_ = std::move(job);
    return book;
}

SheetHeader PriceBook::header(int32_t record) const {
    return job_ ? headerOf(GetTankaB(files_, record)) : headerOf(GetTankaA(record));
}

void PriceBook::writeHeader(int32_t record, const SheetHeader& header) const {
    if (job_) {
        // The record is read afresh at each write, so a change to its other fields since the
        // caller took the header is kept.
        TankaRecordB t = GetTankaB(files_, record);
        putHeader(t, header);
        WriteTankaB(files_, record, t);
        return;
    }
    TankaRecordA t = GetTankaA(record);
    putHeader(t, header);
    WriteTankaA(record, t);
}

double PriceBook::districtPrice(int32_t record, int district) const {
    // The district has no effect on a job price, which is read from element 1 whatever district is
    // given.
    if (job_) return GetTankaB(files_, record).Price[1];
    return GetTankaA(record).Price[DistrictOr1(district)];
}

BookLine PriceBook::line(int32_t r) const {
    return job_ ? bookLineOf(r, GetMeiLine(files_, r)) : bookLineOf(r, GetMeiLineA(r));
}

int32_t PriceBook::lineCount() const { return job_ ? MeiLineCount(files_) : MeiLineCountA(); }

std::vector<BookLine> PriceBook::sheetLines(int32_t sheetCode) const {
    // The template argument must fit the files opened beside it, since it decides how the line
    // bytes are decoded.
    if (job_) return linesOf<MeiLineRecord>(JobSheetLineFiles(files_), sheetCode);
    return linesOf<MeiLineRecordA>(BasicSheetLineFiles(), sheetCode);
}

void PriceBook::replaceSheetLines(WriteStep& step, int32_t sheetCode, const std::vector<BookLine>& lines) const {
    if (job_)
        replaceLines<MeiLineRecord>(JobSheetLineFiles(files_), step, sheetCode, lines);
    else
        replaceLines<MeiLineRecordA>(BasicSheetLineFiles(), step, sheetCode, lines);
}

PriceBook BasicPriceBook() { return PriceBook::basic(); }

PriceBook JobPriceBook(const JobFiles& job) { return PriceBook::ofJob(job); }

PriceBook PriceBookFor(int16_t useTankaB, const JobFiles& job) {
    // Any value other than 0 picks the job, so -1 does so as well as 1.
    return useTankaB != 0 ? JobPriceBook(job) : BasicPriceBook();
}

// The choice is made at the call: a book already returned keeps its kind when UseTankaB changes
// later.
PriceBook CurrentPriceBook(const JobFiles& job) { return PriceBookFor(shell::state().UseTankaB, job); }

}  // namespace store
