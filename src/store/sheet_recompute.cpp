/*
 * Recomputes detail sheets from their lines, for the basic sheets of an area and for the sheets of
 * a job. In both, the line records become plain figures, priced lines get their components from
 * the overrides or from a price record, and the engine computes with the header's settings, giving
 * results for the header record. The entry points differ in where the header and lines come from
 * and in whether the header is written to its file. Lines point into a component buffer kept
 * between sheets, so the components must stay in place until the engine has returned.
 */
#include "store/sheet_recompute.h"

#include "store/other_job_sheet.h"

#include <cstring>
#include <optional>
#include <string>

#include "platform/vb/dates.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "store/sheet_line_parts.h"
#include "store/basic_price_parts.h"
#include "store/basic_sheet_header.h"
#include "store/figure_bound.h"
#include "store/file_names.h"
#include "store/mei_line_record.h"
#include "store/record_io.h"
#include "store/sheet_compute.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace store {

namespace {

bool Is(const std::string& field, char c) { return !field.empty() && field[0] == c; }

// A sheet's own record written by its recomputation. A price past the
// amount bound (a price raised under it, a quantity or a multiplier that
// no input check saw) is refused naming the sheet, nothing written.
template <class R>
void writeSheet(RecordReader<R>& data, int32_t r, const R& sheet) {
    try {
        data.write(r, sheet);
    } catch (const vb::PlatformError& e) {
        // Only the refusal of an amount past the bound is reworded with the sheet's code; other
        // platform errors go up as they came.
        if (!IsPastBoundRefusal(e)) throw;
        RefusePastBound(AmountBoundRefusal("明細 " + std::to_string(sheet.Code) + " の単価"));
    }
}
std::string Flag(bool on) { return on ? "1" : " "; }

// The computation may change the settings it is given, so they are stored back with the results;
// otherwise the header would show settings its prices were not computed with.
template <class R>
void PutSettings(R& sheet, const SheetSettings& s) {
    sheet.UnitBase = s.UnitBase;
    sheet.Multiplier = s.Multiplier;
    sheet.SheetQty = s.SheetQty;
}

}  // namespace

// May 2024 gives 2024 * 100 + 5 = 202405. A float holds whole numbers exactly up to 16777216, so
// the stamp loses nothing.
float CurrentYearMonth() {
    const vb::Ymd t = vb::today();
    return static_cast<float>(t.year * 100 + t.month);  // cut: a year-month stamp, a whole number
}

namespace {

// The lines of the sheet being computed and their priced components, kept
// from one sheet to the next: a recalculation computes thousands of sheets,
// and a new pair of vectors for each (a component of 28 districts takes
// 480 bytes) costs more than the computation. A computation that starts
// while another one holds them gets vectors of its own.
template <class V>
struct SheetLinesBuffer {
    std::vector<SheetLine<V>> lines;
    std::vector<PricedComponent<V>> components;
    bool held = false;
};

// Borrows the kept buffer for one computation, or uses its own when the kept one is taken. The
// pointers that add() returns are good only while this object lives and no later one has reused
// the buffer.
template <class V>
class HeldSheetLines {
public:
    explicit HeldSheetLines(std::size_t lineCount) {
        // One kept buffer exists for each V, so basic sheets (DistrictValues) and job sheets
        // (double) never compete for the same one.
        static SheetLinesBuffer<V> kept;
        if (!kept.held) {
            kept.held = true;
            buffer_ = &kept;
        }
        // The last sheet's lines and components are still in the kept buffer and must go before
        // new ones are added. Clearing a vector keeps its capacity, which is what saves the
        // allocations.
        buffer_->lines.clear();
        buffer_->components.clear();
        buffer_->lines.reserve(lineCount);
        // Lines point at their components: the vector must not move.
        buffer_->components.reserve(lineCount);
    }
    // Frees only the buffer this object used: a nested computation with its own buffer leaves the
    // kept one marked as held by the outer computation.
    ~HeldSheetLines() { buffer_->held = false; }
    // A copy would point at the other object's buffer and release it a second time.
    HeldSheetLines(const HeldSheetLines&) = delete;
    HeldSheetLines& operator=(const HeldSheetLines&) = delete;

    std::vector<SheetLine<V>>& lines() { return buffer_->lines; }
    // Adds a component and returns it (stays where it is: room for one per line was reserved).
    const PricedComponent<V>* add(const PricedComponent<V>& c) {
        // Call this at most once per line counted in the constructor. One component more could
        // make the vector grow and move, leaving the lines already filled with dangling pointers.
        buffer_->components.push_back(c);
        return &buffer_->components.back();
    }

private:
    SheetLinesBuffer<V> own_;
    SheetLinesBuffer<V>* buffer_ = &own_;
};

// The two lists run in parallel: priceRecs[k] is the price record for the component of line
// lineRecs[k].
std::vector<BasicLineFigures> ReadBasicLineFigures(const RecordReader<MeiLineRecordA>& lineFile,
                                                   const std::vector<int32_t>& lineRecs,
                                                   const std::vector<int32_t>& priceRecs) {
    std::vector<BasicLineFigures> out;
    out.reserve(lineRecs.size());
    for (size_t k = 0; k < lineRecs.size(); ++k) {
        if (lineRecs[k] < 1) continue;
        BasicLineFigures f;
        // The row is the place in the list, not a count of the lines read: for records 12, 0, 15
        // the entry 0 is skipped and the two lines get rows 1 and 3.
        f.row = static_cast<int32_t>(k + 1);
        lineFile.withPart<BasicLineParts>(lineRecs[k], [&f](const BasicLineParts& line) {
            f.code = line.ComponentCode;
            f.quantity = line.Quantity;
            f.base1 = line.base1;
            f.base2 = line.base2;
        });
        // A price list shorter than the line list is allowed. The lines beyond its end get 0,
        // which means no price record, and then only an override can give them a component.
        f.priceRecord = k < priceRecs.size() ? priceRecs[k] : 0;
        out.push_back(f);
    }
    return out;
}

// The basic sheet's lines and their components, in row order (each
// component read once, or taken from `overrides`), computed with the
// header's settings, which the computation may change.
BasicSheetResult ComputeBasicFigures(const Area& area, const std::vector<BasicLineFigures>& figures,
                                     const BasicSheetOptions& options, const RecordReader<TankaRecordA>& data,
                                     SheetSettings& settings, const BasicOverrides* overrides) {
    const int district = area.districtOr1();
    HeldSheetLines<DistrictValues> held(figures.size());
    std::vector<BasicSheetLine>& lines = held.lines();
    for (const BasicLineFigures& f : figures) {
        BasicSheetLine l;
        l.row = f.row;
        l.code = f.code;
        l.quantity = f.quantity;
        l.base1 = f.base1;
        l.base2 = f.base2;
        // Lines of another kind, such as rate lines, are passed on without a component. So is a
        // priced line with neither an override nor a price record.
        if (ClassifyLine(l.code) == LineKind::Priced) {
            // The empty iterator only fills the other branch. It must not be compared with end(),
            // so the next test checks the pointer again first.
            const auto over = overrides != nullptr ? overrides->find(l.code) : BasicOverrides::const_iterator{};
            if (overrides != nullptr && over != overrides->end())
                l.component = held.add(over->second);
            else if (f.priceRecord >= 1)
                data.withPart<BasicPriceParts>(f.priceRecord,
                                               [&](const BasicPriceParts& p) { l.component = held.add(p.component()); });
        }
        lines.push_back(l);
    }
    // The engine must run while the held buffer is alive, since the lines point into it. The
    // buffer is released when this function returns.
    return ComputeBasicSheet(settings, lines, district,
                             options.deferredScalesParts ? DeferredScaling::AllValues
                                                         : DeferredScaling::PricesAndBudget);
}

BasicSheetResult ComputeBasicLines(const Area& area, const std::vector<int32_t>& lineRecs,
                                   const std::vector<int32_t>& priceRecs, const BasicSheetOptions& options,
                                   const RecordReader<TankaRecordA>& data, SheetSettings& settings) {
    const RecordReader<MeiLineRecordA> lineFile(area.file(files::kMeiLinesA));
    return ComputeBasicFigures(area, ReadBasicLineFigures(lineFile, lineRecs, priceRecs), options, data, settings,
                               nullptr);
}

// What a recomputation writes into a basic sheet's header: the settings, the
// prices and parts computed, the budget price unless entered by hand, the
// rate-line flags, the composed mark and, when asked, the year and month.
// WritesNothingNew below compares the same fields.
void PutResult(TankaRecordA& sheet, const SheetSettings& settings, const BasicSheetResult& r,
               const BasicSheetOptions& options) {
    PutSettings(sheet, settings);
    sheet.Price.v = r.price;
    sheet.NijiPrice.v = r.niji;
    sheet.KanzaiAmount = r.kanzai;
    sheet.ShobunAmount = r.shobun;
    if (!Is(sheet.BudgetManual, '1')) sheet.BudgetPrice = r.budget;
    sheet.RateFlag2 = Flag(r.rateFlag2);
    sheet.RateFlag1 = Flag(r.rateFlag1);
    sheet.MeisaiMark = "+";
    if (options.stampYearMonth) sheet.RegYearMonth = CurrentYearMonth();
}

// Compares the stored form rather than the value: 0.0 and -0.0 count as different, and a NaN
// equals one with the same bits. A plain == would get both cases wrong for deciding whether a
// write changes the file.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Whether PutResult would leave the stored record as it is: every field it
// writes stored with the same bytes, in a record stored as it encodes.
bool WritesNothingNew(const BasicSheetHeader& h, const SheetSettings& settings, const BasicSheetResult& r,
                      const BasicSheetOptions& options) {
    // Equal fields are not enough. If the record's stored bytes differ from what encoding it
    // gives, writing it would still change the file, so encodesAsStored is required too. A budget
    // price entered by hand is not compared, because PutResult leaves it alone.
    return h.encodesAsStored && SameBits(h.unitBase, settings.UnitBase) &&
           SameBits(h.multiplier, settings.Multiplier) && h.sheetQty == settings.SheetQty &&
           SameBits(h.prices.price(), r.price) && SameBits(h.prices.niji(), r.niji) && SameBits(h.kanzai, r.kanzai) &&
           SameBits(h.shobun, r.shobun) && (h.budgetManual || SameBits(h.budget, r.budget)) &&
           h.rateFlag2 == (r.rateFlag2 ? '1' : ' ') && h.rateFlag1 == (r.rateFlag1 ? '1' : ' ') &&
           h.meisaiMark == '+' && (!options.stampYearMonth || SameBits(h.regYearMonth, CurrentYearMonth()));
}

}  // namespace

// Computes from the stored header and lines and returns the whole record without writing it;
// RecalcBasicSheetRecord adds the write.
TankaRecordA ComputeBasicSheetRecord(int32_t sheetRecord, const std::vector<int32_t>& lineRecs,
                                     const std::vector<int32_t>& priceRecs, const BasicSheetOptions& options,
                                     BasicSheetResult* result) {
    const Area area = OpenArea();
    const RecordReader<TankaRecordA> data(area.file(files::kTankaData));
    TankaRecordA sheet = data.read(sheetRecord);
    SheetSettings settings = SheetSettingsOf(sheet);
    const BasicSheetResult r = ComputeBasicLines(area, lineRecs, priceRecs, options, data, settings);
    PutResult(sheet, settings, r, options);
    if (result != nullptr) *result = r;
    return sheet;
}

std::vector<BasicLineFigures> BasicLineFiguresOf(const Area& area, const std::vector<int32_t>& lineRecs,
                                                 const std::vector<int32_t>& priceRecs) {
    return ReadBasicLineFigures(RecordReader<MeiLineRecordA>(area.file(files::kMeiLinesA)), lineRecs, priceRecs);
}

// The header and lines come from the caller and need not match the files, but components without
// an override are still read from the area's stored prices. Nothing is written.
TankaRecordA ComputeBasicSheetProposed(const Area& area, const TankaRecordA& header,
                                       const std::vector<BasicLineFigures>& lines, const BasicSheetOptions& options,
                                       const BasicOverrides* overrides, BasicSheetResult* result) {
    const RecordReader<TankaRecordA> data(area.file(files::kTankaData));
    TankaRecordA sheet = header;
    SheetSettings settings = SheetSettingsOf(sheet);
    const BasicSheetResult r = ComputeBasicFigures(area, lines, options, data, settings, overrides);
    PutResult(sheet, settings, r, options);
    if (result != nullptr) *result = r;
    return sheet;
}

TankaRecordA RecalcBasicSheetRecord(int32_t sheetRecord, const std::vector<int32_t>& lineRecs,
                                    const std::vector<int32_t>& priceRecs, const BasicSheetOptions& options,
                                    BasicSheetResult* result) {
    const TankaRecordA sheet = ComputeBasicSheetRecord(sheetRecord, lineRecs, priceRecs, options, result);
    // In an area opened for reading only the sheet is shown as computed,
    // and nothing is written.
    const std::string data = OpenArea().file(files::kTankaData);
    if (!vb::door::inReadOnlyArea(data)) {
        RecordReader<TankaRecordA> file(data);
        writeSheet(file, sheetRecord, sheet);
    }
    return sheet;
}

// Meant for many sheets in a row: it reads only the header fields it needs and leaves the file
// alone when the results equal what is stored.
BasicSheetResult RecalcBasicSheetInRun(const Area& area, int32_t sheetRecord, const std::vector<int32_t>& lineRecs,
                                       const std::vector<int32_t>& priceRecs, const BasicSheetOptions& options) {
    RecordReader<TankaRecordA> data(area.file(files::kTankaData));
    SheetSettings settings;
    BasicSheetHeader header;
    // Two copies are taken on purpose: the computation may change settings, while header keeps the
    // stored values for the comparison afterwards.
    data.withPart<BasicSheetHeader>(sheetRecord, [&](const BasicSheetHeader& h) {
        settings = h.settings;
        header = h;
    });
    const BasicSheetResult r = ComputeBasicLines(area, lineRecs, priceRecs, options, data, settings);
    if (WritesNothingNew(header, settings, r, options)) return r;
    // A write replaces the whole record, so its other fields have to be read now; the header part
    // read above does not carry them.
    TankaRecordA sheet = data.read(sheetRecord);
    PutResult(sheet, settings, r, options);
    writeSheet(data, sheetRecord, sheet);
    return r;
}

namespace {

// The job sheet computation of `lines` on the job's files, its basic prices
// those of the job's area in `district`, components of `overrides` taken
// from there; `sheet` gets the header with the results.
JobSheetResult ComputeJobLines(const JobFiles& job, int district, const std::vector<JobLineFigures>& figures,
                               const CodeResolver& resolve, bool withInitial, const ComponentOverrides* overrides,
                               const RecordReader<TankaRecordB>& jobData, TankaRecordB& sheet) {
    std::optional<RecordReader<TankaRecordA>> basicData;  // opened at the first basic price
    district = DistrictOr1(district);

    HeldSheetLines<double> held(figures.size());
    std::vector<JobSheetLine>& lines = held.lines();
    for (const JobLineFigures& f : figures) {
        JobSheetLine l;
        l.row = f.row;
        l.code = f.code;
        l.quantity = f.quantity;
        l.initialQuantity = f.initialQuantity;
        l.base1 = f.base1;
        l.base2 = f.base2;
        if (ClassifyLine(l.code) == LineKind::Priced) {
            const auto over = overrides != nullptr ? overrides->find(l.code) : ComponentOverrides::const_iterator{};
            // An override comes before the resolver, which is then not even asked. This lets a
            // sheet be priced with components that differ from the stored ones.
            if (overrides != nullptr && over != overrides->end()) {
                l.component = held.add(over->second);
            } else if (const int32_t rec = resolve(l.code); rec > 0) {
                // A number above 0 is a record of the job's own price file, and the district plays
                // no part in it.
                jobData.with(rec, [&](const TankaRecordB& t) { l.component = held.add(ComponentOf(t)); });
            } else if (rec < 0) {
                // A number below 0 is a basic price record with its sign turned: -7 means record 7
                // of the basic prices, of which only the values of the district are taken. For 0
                // neither branch runs and the line has no component.
                if (!basicData) basicData.emplace(Area{job.folder}.file(files::kTankaData));
                basicData->withPart<BasicPriceParts>(
                    -rec, [&](const BasicPriceParts& p) { l.component = held.add(ComponentAt(p.component(), district)); });
            }
        }
        lines.push_back(l);
    }

    SheetSettings settings = SheetSettingsOf(sheet);
    const JobSheetResult r = ComputeJobSheet(settings, lines, withInitial);

    PutSettings(sheet, settings);
    // Only element 1, the current value, is set. Element 0 stays as the header had it, even with
    // withInitial, which affects what the engine is asked for and not the fields stored here.
    sheet.Price[1] = r.price;
    sheet.NijiPrice[1] = r.niji;
    sheet.ShobunAmount[1] = r.shobun;
    sheet.KanzaiAmount[1] = r.kanzai;
    if (!Is(sheet.BudgetManual, '1')) sheet.BudgetPrice[1] = r.budget;
    sheet.RateFlag2 = Flag(r.rateFlag2);
    sheet.RateFlag1 = Flag(r.rateFlag1);
    sheet.MeisaiMark = "+";
    // A job sheet is stamped at each computation, while a basic sheet is stamped only when its
    // options ask for it.
    sheet.RegYearMonth = CurrentYearMonth();
    return r;
}

// Rows are numbered as for basic lines, with gaps for skipped entries. No price record is noted
// here, because ComputeJobLines finds it from the code through the resolver.
std::vector<JobLineFigures> ReadJobLineFigures(const RecordReader<MeiLineRecord>& lineFile,
                                               const std::vector<int32_t>& lineRecs) {
    std::vector<JobLineFigures> out;
    out.reserve(lineRecs.size());
    for (size_t i = 0; i < lineRecs.size(); ++i) {
        if (lineRecs[i] < 1) continue;
        JobLineFigures f;
        f.row = static_cast<int32_t>(i + 1);
        lineFile.withPart<JobLineParts>(lineRecs[i], [&f](const JobLineParts& line) {
            f.code = line.ComponentCode;
            f.quantity = line.Quantity[1];
            f.initialQuantity = line.Quantity[0];
            f.base1 = line.base1;
            f.base2 = line.base2;
        });
        out.push_back(f);
    }
    return out;
}

// The job sheet computation on the job's files; the header is written back
// only when `write`.
JobSheetResult ComputeJobSheetOf(const JobFiles& job, int district, int32_t sheetRecord,
                                 const std::vector<int32_t>& lineRecs, const CodeResolver& resolve, bool withInitial,
                                 bool write, TankaRecordB* written, const TankaRecordB* header = nullptr,
                                 const LineComponentsOf& held = {}) {
    RecordReader<TankaRecordB> jobData(job.path(files::kJobTankaData));
    const RecordReader<MeiLineRecord> lineFile(job.path(files::kJobMeiLines));
    const std::vector<JobLineFigures> figures = ReadJobLineFigures(lineFile, lineRecs);
    // With a header given, sheetRecord is not read. It then matters only for a write, so a caller
    // that passes no real record must also pass write as false.
    TankaRecordB sheet = header != nullptr ? *header : jobData.read(sheetRecord);
    // The callback is asked once, with all the sheet's lines, before the computation starts.
    // Without one the overrides stay null and the resolver is asked for each priced line.
    const ComponentOverrides taken = held ? held(figures) : ComponentOverrides{};
    const JobSheetResult r =
        ComputeJobLines(job, district, figures, resolve, withInitial, held ? &taken : nullptr, jobData, sheet);
    // In an area opened for reading only the sheet is shown as computed.
    if (write && !vb::door::inReadOnlyArea(job.path(files::kJobTankaData))) writeSheet(jobData, sheetRecord, sheet);
    // Filled whether or not the record was stored, so the caller can show the computed sheet in a
    // read-only area too.
    if (written != nullptr) *written = sheet;
    return r;
}

}  // namespace

JobSheetResult RecalcJobSheetRecord(const JobFiles& job, int district, int32_t sheetRecord,
                                    const std::vector<int32_t>& lineRecs, const CodeResolver& resolve,
                                    bool withInitial, TankaRecordB* written, const LineComponentsOf& held) {
    return ComputeJobSheetOf(job, district, sheetRecord, lineRecs, resolve, withInitial, true, written, nullptr, held);
}

// Computes without the initial figures. Unlike the basic counterpart, it does not compare with the
// stored record before writing.
JobSheetResult RecalcJobSheetInRun(const JobFiles& job, int district, int32_t sheetRecord,
                                   const std::vector<int32_t>& lineRecs, const CodeResolver& resolve) {
    return ComputeJobSheetOf(job, district, sheetRecord, lineRecs, resolve, false, true, nullptr);
}

std::vector<JobLineFigures> JobLineFiguresOf(const JobFiles& job, const std::vector<int32_t>& lineRecs) {
    return ReadJobLineFigures(RecordReader<MeiLineRecord>(job.path(files::kJobMeiLines)), lineRecs);
}

// Works on a copy of the caller's header and on lines that need not be stored. Components without
// an override still come through the resolver from the files, and nothing is written.
JobSheetResult ComputeJobSheetProposed(const JobFiles& job, int district, const TankaRecordB& header,
                                       const std::vector<JobLineFigures>& lines, const CodeResolver& resolve,
                                       const ComponentOverrides* overrides, TankaRecordB* computed) {
    const RecordReader<TankaRecordB> jobData(job.path(files::kJobTankaData));
    TankaRecordB sheet = header;
    const JobSheetResult r = ComputeJobLines(job, district, lines, resolve, false, overrides, jobData, sheet);
    if (computed != nullptr) *computed = sheet;
    return r;
}

JobSheetResult ComputeJobSheetWithHeader(const JobFiles& job, int district, const TankaRecordB& header,
                                         const std::vector<int32_t>& lineRecs, const CodeResolver& resolve) {
    // The record number 0 is never used here: the header is given and write is false.
    return ComputeJobSheetOf(job, district, 0, lineRecs, resolve, false, false, nullptr, &header);
}

JobSheetResult ComputeOtherJobSheet(const JobFiles& other, int district, int32_t sheetRecord,
                                    const std::vector<int32_t>& lineRecs, const CodeResolver& resolve,
                                    TankaRecordB* computed) {
    // Includes the initial figures and writes nothing, so the other job's files keep their sheet
    // as it was; the computed header goes only to the caller.
    return ComputeJobSheetOf(other, district, sheetRecord, lineRecs, resolve, true, false, computed);
}

}  // namespace store
