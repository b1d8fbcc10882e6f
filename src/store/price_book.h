#pragma once
// One interface over the two books of unit prices a detail sheet can belong
// to: the basic master of the open data area (nM-DATA.mas with the lines in
// nMEI.mas) and a job's own prices (.RDM with the lines in .REI). A book is
// a value that names its job's files. Code that works on either kind of
// sheet takes a `PriceBook` and never asks which one it has; the one choice
// between them is PriceBookFor, by the book the window, the calculation or
// the print at hand names.
//
// A sheet is the price record that heads it (its header) and the lines whose
// owner code is the header's code. Reads return values; every write goes
// through the book's own stores with their index slots, so the bytes are
// those the basic and job stores write themselves.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vb/single.h"
#include "store/job_files.h"

namespace store {

class WriteStep;

// The fields of a sheet's header that both books hold, with the same widths.
struct SheetHeader {
    int32_t Code = 0;
    std::string Name, Spec, Unit, Code2, Code3, Memo;
    std::string MeisaiMark, MemoPrint, ZappiMode, Sig4Off, BudgetManual;
    int16_t SheetQty = 1;
    int16_t CalcGroup = 0, CalcItem = 0;  // the stored productivity calculation, group 0 = none
    float RegYearMonth = 0;
    double UnitBase = 1.0;  // 換算値
    vb::Single Multiplier = 1.0f;
    float SekouQty = 0;
};

struct TankaRecordA;
struct TankaRecordB;
// The header fields of a price record of either book.
SheetHeader HeaderOf(const TankaRecordA& record);
SheetHeader HeaderOf(const TankaRecordB& record);

// One line of a sheet as both books keep it. A basic line has one quantity;
// a job line also keeps the quantity of the initial estimate.
struct BookLine {
    int32_t Record = 0;  // the line's record (0 for a line not yet written)
    int32_t ComponentCode = 0;
    int32_t OwnerCode = 0;
    double Quantity = 0;         // the quantity the amounts use
    double InitialQuantity = 0;  // job lines only; 0 in the basic book
    std::string Base1Flag, Base2Flag, LineNote;
};

class PriceBook {
public:
    // The basic master of the open area, and the prices of job `job`.
    static PriceBook basic();
    static PriceBook ofJob(JobFiles job);

    // True for the job's prices, false for the basic master.
    bool isJob() const { return job_; }

    // The header at price record `record` (62 when not wholly in the file).
    SheetHeader header(int32_t record) const;
    // The record read again, the header's fields put into it and written
    // back with its index slots; every field the header does not hold stays
    // as stored.
    void writeHeader(int32_t record, const SheetHeader& header) const;

    // The price of record `record` the current estimate uses: the basic
    // price of `district` (1..28), or the job price's current element.
    double districtPrice(int32_t record, int district) const;

    // Line r of the book's line file, and the number of lines in it.
    BookLine line(int32_t r) const;
    int32_t lineCount() const;
    // The lines of the sheet with this code in row order; lines with
    // ComponentCode 0 are left out.
    std::vector<BookLine> sheetLines(int32_t sheetCode) const;

    // The sheet's lines replaced by `lines` (row order) as part of `step`:
    // the records the sheet owns are written again in record order, lines
    // beyond them are appended, and owned records left over are cleared
    // (codes 0), each with its two index slots. Every line is owned by
    // `sheetCode` whatever its OwnerCode says. A job line keeps the bytes of
    // the record it replaces where the line has no field.
    void replaceSheetLines(WriteStep& step, int32_t sheetCode, const std::vector<BookLine>& lines) const;

private:
    bool job_ = false;
    JobFiles files_;  // the job's, for a job's book
};

// The basic master of the open area and the prices of job `job`.
PriceBook BasicPriceBook();
PriceBook JobPriceBook(const JobFiles& job);
// The book a detail sheet belongs to: non-0 the prices of job `job`, 0 the
// basic master.
PriceBook PriceBookFor(int16_t useTankaB, const JobFiles& job);

}  // namespace store
