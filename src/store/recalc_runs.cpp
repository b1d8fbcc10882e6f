#include "store/recalc_runs.h"

#include <array>
#include <exception>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sys/heap.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "platform/vb/pacer.h"
#include "platform/vb/record_file.h"
#include "platform/vb/reset_registry.h"
#include "shell/format.h"
#include "store/sheet_line_parts.h"
#include "store/basic_price_parts.h"
#include "store/basic_sheet_header.h"
#include "store/damage.h"
#include "store/file_names.h"
#include "store/mei_line_record.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/own_files.h"
#include "store/price_lookup.h"
#include "store/recalc_progress.h"
#include "store/record_io.h"
#include "store/sheet_recompute.h"
#include "store/state.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace store {

namespace {

// Palette colours of the level labels: 15 − level while a level is walked,
// 15 (white) once its sheet is written.
constexpr int kDoneColour = 15;

// One nesting level being walked: where its sheet is, the sheet and its
// line list. The recursion passes it down; nothing of it is shared.
struct RunLevel {
    int level = 0;
    int32_t slotRecord = 0;  // job run: above 0 a .RDM record, below 0 minus an nM-DATA.mas record
    int32_t sheetCode = 0;
    std::vector<int32_t> lineRecs;
    std::vector<int32_t> priceRecs;  // basic sheets: nM-DATA.mas record of each line's component
    std::string caption;
    // Every line walked and every sheet below computed in full (not stopped,
    // none left out for the nesting limit).
    bool complete = true;
};

// Candidates of a basic run above this many are told apart by one scan.
constexpr std::size_t kRecordsToldOneByOne = 256;

std::string PriceText(double price) { return shell::FormatAligned(price, "#,###,###,##0", 0); }

// The level, the classification and the code of a basic sheet's label.
std::string ClassPart(const TankaRecordA& t) {
    return ClassNumberText(t.ClassCode[0]) + "-" + ClassNumberText(t.ClassCode[1]) + "-" +
           ClassNumberText(t.ClassCode[2]);
}

template <class R>
std::string NameLines(const R& t) {
    return "  " + t.Name + kLabelLineEnd + "  " + t.Spec + kLabelLineEnd + "  " + t.Code2 + kLabelLineEnd + "  " +
           t.Code3 + kLabelLineEnd;
}

std::string CodeLine(int32_t code) { return "  (" + vb::Str(code) + " )"; }

// Events (the stop button, the progress labels) are pumped a few times a
// second; the run's stop token is looked at on every line.
bool Stopped(const RecalcRun& run) {
    static vb::Pacer pacer;
    if (pacer.due()) vb::DoEvents();
    return run.stopRequested();
}

// ---- job run ----------------------------------------------------------------

// What a line's code resolves to for the run: the price record (as
// ResolvedPrice::record, 0 when registered nowhere) and whether it is composed.
struct LineTarget {
    int32_t record = 0;
    bool composed = false;
    bool known = false;  // resolved in this run
};

// The codes resolved in the current run, by code (1..99999). A run rewrites
// the prices of sheets (and the month stamp of basic ones) but never a code,
// a sheet mark or an index slot, so a code resolves alike all through the
// run and is looked up once in it: a job line's code to its price
// (`byCode`), a basic line's component to its master record
// (`basicByCode`). Runs nest; the outermost one forgets them.
//
// What a run found of the basic master and its sheet lines (`basicByCode`,
// and each basic sheet's line list with its components' records,
// `basicListings`) depends only on the master, its code index and the basic
// sheet lines with their owner index; it is kept for the next run while
// those four files keep the stamps they had when the run ended (files kept
// open only, and only after a run that met no damage).
//
// The tables belong to one job (`job`) and one area (`folder`): the first
// that uses them in a run. A run of another job or area started meanwhile
// (a window's run while a copy's runs) looks its codes up itself.
struct RunCodes {
    int depth = 0;
    std::optional<JobFiles> job;
    std::optional<std::string> folder;
    bool folderUsed = false;  // the basic tables served someone in this run
    std::vector<LineTarget> byCode;
    // The look-ups among the job's own prices (their index taken at the
    // first miss known sound): the run writes no code and no slot of them.
    std::optional<JobPriceLookups> jobPrices;
    std::vector<int32_t> basicByCode;  // record + 1 (1: none), 0 until looked up
    std::unordered_map<int32_t, BasicSheetLines> basicListings;
    std::array<vb::FileStamp, 4> basicStamps{};
    bool basicKept = false;
    int64_t damageAtStart = 0;
    // The run's memory in large pages (see sys::HeapInLargePages): a first
    // run of a session keeps some 20 MB of decoded records and tables.
    std::optional<sys::HeapInLargePages> largePages;
};

// Below the heap's mapping threshold (32 MB), so that it comes from the heap.
constexpr std::size_t kRunMemoryInLargePages = 30u * 1024 * 1024;

RunCodes& runCodes() {
    static RunCodes c;
    return c;
}

const vb::ResetRegistration resetRunCodes{[] { ForgetKeptRunCodes(); }};

void ForgetBasicTables(RunCodes& run) {
    run.folder.reset();
    run.basicByCode = {};
    run.basicListings = {};
    run.basicKept = false;
}

std::array<vb::FileStamp, 4> BasicFileStamps(const std::string& folder) {
    const Area a{folder};
    return {vb::fileStamp(a.file(files::kTankaData)), vb::fileStamp(a.file(files::kTankaCodeIndex)),
            vb::fileStamp(a.file(files::kMeiLinesA)), vb::fileStamp(a.file(files::kMeiOwnerIndexA))};
}

// Whether the run's tables serve this job (they are bound to the first job
// that asks).
bool TablesServe(RunCodes& run, const JobFiles& job) {
    if (run.depth == 0) return false;
    if (!run.job) run.job = job;
    return *run.job == job;
}

void ForgetBasicTables(RunCodes& run);

// Whether the run's tables of the basic master serve this area. Tables kept
// from an earlier run of another area make room for the first area of this
// run.
bool TablesServe(RunCodes& run, const Area& area) {
    if (run.depth == 0) return false;
    if (run.folder && *run.folder != area.folder && !run.folderUsed) ForgetBasicTables(run);
    if (!run.folder) run.folder = area.folder;
    run.folderUsed = true;
    return *run.folder == area.folder;
}

constexpr int32_t kHighestCode = 99999;

// The master record of a basic line's component, found once per run.
int32_t FindBasicRecord(const Area& area, int32_t code) {
    RunCodes& run = runCodes();
    if (code < 1 || code > kHighestCode || !TablesServe(run, area)) return FindTankaRecordA(area, code);
    if (run.basicByCode.empty()) run.basicByCode.resize(kHighestCode + 1);
    int32_t& kept = run.basicByCode[static_cast<std::size_t>(code)];
    if (kept == 0) kept = FindTankaRecordA(area, code) + 1;
    return kept - 1;
}

// ResolvePriceRecord for a code 1..kHighestCode of the job the run's tables
// serve, through the run's look-ups among the job's prices, the basic
// master's record found once per run.
ResolvedRecord ResolveInRunTables(RunCodes& run, const JobFiles& job, int32_t code) {
    if (!run.jobPrices) run.jobPrices.emplace(job);
    if (auto b = run.jobPrices->share(code)) return {b.record, b.value->MeisaiMark == "+"};
    const Area area{job.folder};
    return BasicResolvedRecord(area, FindBasicRecord(area, code));
}

// Job prices first, then the basic master, each code once per run.
LineTarget LookUpLineCode(const JobFiles& job, int32_t code) {
    RunCodes& run = runCodes();
    if (code < 1 || code > kHighestCode || !TablesServe(run, job)) {
        const ResolvedRecord p = ResolvePriceRecord(job, code);
        return LineTarget{p.record, p.composed, true};
    }
    if (run.byCode.empty()) run.byCode.resize(kHighestCode + 1);
    LineTarget& kept = run.byCode[static_cast<std::size_t>(code)];
    if (!kept.known) {
        const ResolvedRecord p = ResolveInRunTables(run, job, code);
        kept = LineTarget{p.record, p.composed, true};
    }
    return kept;
}

// LookUpLineCode, reporting a code found nowhere (each time a line names it).
LineTarget ResolveLineCode(RecalcRun& recalc, int32_t code, int32_t sheetCode) {
    const LineTarget t = LookUpLineCode(recalc.job, code);
    if (t.record == 0) recalc.reportUnregistered(UnregisteredNotice(sheetCode, code));
    return t;
}

// A basic sheet's lines with their components' records, listed once per
// run (and kept for the next one as told above).
BasicSheetLines SheetLinesInRun(const Area& area, int32_t sheetCode) {
    RunCodes& run = runCodes();
    const auto find = [&area](int32_t code) { return FindBasicRecord(area, code); };
    if (!TablesServe(run, area)) return SheetLinesOfA(area, sheetCode, find);
    const auto kept = run.basicListings.find(sheetCode);
    if (kept != run.basicListings.end()) return kept->second;
    BasicSheetLines listed = SheetLinesOfA(area, sheetCode, find);
    run.basicListings.emplace(sheetCode, listed);
    return listed;
}

bool VisitJobLevel(RecalcRun& run, int level, int32_t slotRecord);

void WalkJobLevel(RecalcRun& run, RunLevel& at) {
    const int L = at.level;
    const int32_t slot = at.slotRecord;
    const bool basic = slot < 1;
    if (basic) {
        // The sheet as the file keeps it (no copy): its code and caption
        // (the code alone, of the parts a recomputation reads, when no
        // progress is shown).
        const RecordReader<TankaRecordA> prices(run.area.file(files::kTankaData));
        if (!run.shown())
            prices.withPart<BasicSheetHeader>(-slot, [&](const BasicSheetHeader& sheet) { at.sheetCode = sheet.Code; });
        else
            prices.with(-slot, [&](const TankaRecordA& sheet) {
                at.sheetCode = sheet.Code;
                at.caption = "A [ " + std::to_string(L) + " ]  " + ClassPart(sheet) + kLabelLineEnd +
                              CodeLine(sheet.Code) + kLabelLineEnd + NameLines(sheet);
            });
        if (run.shown()) {
            run.progress->setLevelColour(L, kDoneColour - L);
            run.progress->setLevelCaption(L, at.caption);
        }
        BasicSheetLines listed = SheetLinesInRun(run.area, at.sheetCode);
        at.lineRecs = std::move(listed.lines);
        at.priceRecs = std::move(listed.prices);
    } else {
        const TankaRecordB sheet = readRecord<TankaRecordB>(run.job.path(files::kJobTankaData), slot);
        at.sheetCode = sheet.Code;
        if (run.shown()) {
            at.caption = "B [ " + std::to_string(L) + " ]  " + CodeLine(sheet.Code) + kLabelLineEnd + NameLines(sheet);
            run.progress->setLevelColour(L, kDoneColour - L);
            run.progress->setLevelCaption(L, at.caption);
        }
        at.lineRecs = SheetLinesOf(run.job, sheet.Code);
    }

    // The files of this level, each resolved and measured once (the levels
    // below rewrite records in place and never append).
    std::optional<RecordReader<MeiLineRecordA>> basicLines;
    std::optional<RecordReader<MeiLineRecord>> jobLines;
    std::optional<RecordReader<TankaRecordA>> basicPrices;
    for (size_t i = 0; i < at.lineRecs.size(); ++i) {
        if (Stopped(run)) {
            at.complete = false;
            break;
        }
        if (at.lineRecs[i] < 1) continue;
        int32_t code = 0;
        int32_t priceRec = 0;
        bool composed = false;
        if (basic) {
            // A basic sheet's lines are priced from the basic master only, as
            // its computation prices them.
            if (!basicLines) basicLines.emplace(run.area.file(files::kMeiLinesA));
            basicLines->withPart<BasicLineParts>(at.lineRecs[i],
                                                 [&](const BasicLineParts& line) { code = line.ComponentCode; });
            if (code <= 0) continue;
            const int32_t rec = i < at.priceRecs.size() ? at.priceRecs[i] : 0;
            if (rec < 1) {
                run.reportUnregistered(UnregisteredNotice(at.sheetCode, code));
                continue;
            }
            // A basic sheet's component is read from its listed record.
            priceRec = -rec;
            if (!basicPrices) basicPrices.emplace(run.area.file(files::kTankaData));
            basicPrices->withPart<BasicPriceParts>(rec, [&](const BasicPriceParts& p) { composed = p.composed; });
        } else {
            if (!jobLines) jobLines.emplace(run.job.path(files::kJobMeiLines));
            jobLines->withPart<JobLineParts>(at.lineRecs[i], [&](const JobLineParts& line) { code = line.ComponentCode; });
            if (code <= 0) continue;
            const LineTarget t = ResolveLineCode(run, code, at.sheetCode);
            priceRec = t.record;
            composed = t.composed;
        }
        if (priceRec == 0 || !composed) continue;
        if (L < kRecalcLevels) {
            if (!VisitJobLevel(run, L + 1, priceRec)) at.complete = false;
        } else {
            at.complete = false;
        }
    }
}

void FinishJobLevel(RecalcRun& run, RunLevel& at) {
    const int L = at.level;
    const int32_t slot = at.slotRecord;
    double price = 0;
    if (slot < 1) {
        BasicSheetOptions options;
        options.stampYearMonth = true;
        options.deferredScalesParts = false;
        price = RecalcBasicSheetInRun(run.area, -slot, at.lineRecs, at.priceRecs, options)
                    .price[static_cast<std::size_t>(run.area.districtOr1() - 1)];
    } else {
        // Codes resolved by the walk are not looked up again; a code found
        // nowhere is reported again, as the computation asks.
        const int32_t sheetCode = at.sheetCode;
        price = RecalcJobSheetInRun(run.job, run.area.district, slot, at.lineRecs, [&run, sheetCode](int32_t code) {
                    return ResolveLineCode(run, code, sheetCode).record;
                }).price;
    }
    if (run.shown()) {
        at.caption += PriceText(price);
        run.progress->setLevelCaption(L, at.caption);
        run.progress->setLevelColour(L, kDoneColour);
    }
}

// Recomputes the sheet at slotRecord with everything below it, unless the
// run has already done so in full. Returns whether the sheet is now complete.
bool VisitJobLevel(RecalcRun& run, int level, int32_t slotRecord) {
    auto& done = run.jobDone;
    if (done.count(slotRecord) != 0) return true;
    RunLevel at;
    at.level = level;
    at.slotRecord = slotRecord;
    WalkJobLevel(run, at);
    FinishJobLevel(run, at);
    if (at.complete) done.insert(slotRecord);
    return at.complete;
}

// ---- basic run --------------------------------------------------------------

void MarkDone(RecalcRun& run, int32_t record) {
    if (record < 0) return;
    auto& flags = run.basicDone;
    if (static_cast<size_t>(record) >= flags.size()) flags.resize(static_cast<size_t>(record) + 1, 0);
    flags[static_cast<size_t>(record)] = 1;
}

void VisitBasicLevel(RecalcRun& run, int level, int32_t record);

void WalkBasicLevel(RecalcRun& run, RunLevel& at) {
    const Area& area = run.area;
    const int L = at.level;
    // The sheet as the file keeps it (no copy): its code and caption (the
    // code alone when no progress is shown).
    const RecordReader<TankaRecordA> prices(area.file(files::kTankaData));
    if (!run.shown())
        prices.withPart<BasicSheetHeader>(at.slotRecord,
                                          [&](const BasicSheetHeader& sheet) { at.sheetCode = sheet.Code; });
    else
        prices.with(at.slotRecord, [&](const TankaRecordA& sheet) {
            at.sheetCode = sheet.Code;
            at.caption = " [ " + std::to_string(L) + " ]  " + ClassPart(sheet) + CodeLine(sheet.Code) +
                          kLabelLineEnd + NameLines(sheet);
        });
    if (run.shown()) run.progress->setLevelCaption(L, at.caption);
    BasicSheetLines listed = SheetLinesInRun(area, at.sheetCode);
    at.lineRecs = std::move(listed.lines);
    at.priceRecs = std::move(listed.prices);

    std::optional<RecordReader<MeiLineRecordA>> lines;
    for (size_t i = 0; i < at.lineRecs.size(); ++i) {
        if (Stopped(run)) break;
        if (at.lineRecs[i] < 1) continue;
        if (!lines) lines.emplace(area.file(files::kMeiLinesA));
        int32_t code = 0, owner = 0;
        lines->withPart<BasicLineParts>(at.lineRecs[i], [&](const BasicLineParts& line) {
            code = line.ComponentCode;
            owner = line.OwnerCode;
        });
        if (code <= 0) continue;
        const int32_t rec = i < at.priceRecs.size() ? at.priceRecs[i] : 0;
        if (rec < 1) {
            // The notice names the sheet by the line's own owner code.
            run.reportUnregistered(BasicUnregisteredNotice(owner, code));
            continue;
        }
        bool composed = false;
        prices.withPart<BasicPriceParts>(rec, [&](const BasicPriceParts& p) { composed = p.composed; });
        if (run.done(rec) || !composed) continue;
        if (L >= kRecalcLevels) {
            vb::Beep();
            continue;
        }
        VisitBasicLevel(run, L + 1, rec);
    }
}

void FinishBasicLevel(RecalcRun& run, RunLevel& at) {
    const Area& area = run.area;
    const int L = at.level;
    const int32_t record = at.slotRecord;
    const BasicSheetResult written =
        RecalcBasicSheetInRun(area, record, at.lineRecs, at.priceRecs, BasicSheetOptions{});
    if (run.shown()) {
        at.caption += PriceText(written.price[static_cast<std::size_t>(area.districtOr1() - 1)]);
        run.progress->setLevelCaption(L, at.caption);
        run.progress->setLevelColour(L, kDoneColour);
    }
    MarkDone(run, record);
}

void VisitBasicLevel(RecalcRun& run, int level, int32_t record) {
    RunLevel at;
    at.level = level;
    at.slotRecord = record;
    WalkBasicLevel(run, at);
    FinishBasicLevel(run, at);
}

}  // namespace

std::string UnregisteredNotice(int32_t sheetCode, int32_t lineCode) {
    return "明細 " + shell::FormatAligned(sheetCode, "#####", 0) + " で No " +
           shell::FormatAligned(lineCode, "#####", 0) + " が未登録です\r";
}

std::string BasicUnregisteredNotice(int32_t sheetCode, int32_t lineCode) {
    return "明細 " + shell::FormatAligned(sheetCode, "#####", 0) + " " + shell::FormatAligned(lineCode, "#####", 0) +
           " が未登録です\r";
}

std::string ClassNumberText(int value) {
    const std::string s = vb::Str(value);
    return s.size() > 2 ? s.substr(s.size() - 2) : s;
}

bool RecalcRun::done(int32_t record) const {
    return record >= 0 && static_cast<size_t>(record) < basicDone.size() && basicDone[static_cast<size_t>(record)] != 0;
}

void RecalcRun::reportUnregistered(const std::string& notice) {
    vb::Beep();
    unregistered.push_back(notice);
    if (shown()) progress->appendNotice(notice);
}

RecalcRun StartJobRecalc(const JobFiles& job, int district, RecalcRunOptions options) {
    RecalcRun run;
    run.job = job;
    run.area = job.area(static_cast<int16_t>(district));
    run.stop = std::move(options.stop);
    run.progress = options.progress;
    run.quiet = options.quiet;
    // The run writes the job's sheets and prices, and the basic ones, as it
    // goes: what stands in the way of any of them is met before the first.
    RequireOwnFiles(JobAndBasicPricePaths(job, run.area.folder));
    return run;
}

RecalcRunCodes::RecalcRunCodes() {
    RunCodes& run = runCodes();
    if (run.depth++ > 0) return;
    run.largePages.emplace(kRunMemoryInLargePages);
    run.damageAtStart = DamageNoteCount();
    run.folderUsed = false;
    if (!run.basicKept || !run.folder || vb::openFileCapacity() == 0 || BasicFileStamps(*run.folder) != run.basicStamps)
        ForgetKeptRunCodes();
}

RecalcRunCodes::~RecalcRunCodes() {
    RunCodes& run = runCodes();
    if (--run.depth > 0) return;
    run.largePages.reset();
    run.byCode = {};
    run.jobPrices.reset();
    run.job.reset();
    run.basicKept = false;
    // Kept for the next run only when this one met no damage and nothing
    // else can have changed the files since their stamps were taken.
    if (vb::openFileCapacity() == 0 || DamageNoteCount() != run.damageAtStart || std::uncaught_exceptions() > 0) {
        ForgetKeptRunCodes();
        return;
    }
    if (!run.folder) return;
    try {
        run.basicStamps = BasicFileStamps(*run.folder);
        run.basicKept = true;
    } catch (const vb::PlatformError&) {
        ForgetKeptRunCodes();
    }
}

void ForgetKeptRunCodes() { ForgetBasicTables(runCodes()); }

ResolvedRecord ResolveRunCode(const RecalcRun& run, int32_t code) {
    const LineTarget t = LookUpLineCode(run.job, code);
    return {t.record, t.composed};
}

void RecalcJobTopSheet(RecalcRun& run, int32_t slotRecord, int32_t) {
    const vb::FileRun files;
    const RecalcRunCodes codes;
    VisitJobLevel(run, 1, slotRecord);
}

void RecalcJobTopSheets(RecalcRun& run, const std::vector<std::pair<int32_t, int32_t>>& sheets) {
    const vb::FileRun files;  // each file looked at once in the whole run
    const RecalcRunCodes codes;
    for (const auto& [slotRecord, code] : sheets) {
        if (run.stopRequested()) break;
        RecalcJobTopSheet(run, slotRecord, code);
    }
}

RecalcRun StartBasicRecalc(const shell::StopToken& stop, RecalcProgress* progress) {
    RecalcRun run;
    run.area = OpenArea();
    run.stop = stop;
    run.progress = progress;
    RequireOwnFiles(BasicPricePaths(run.area.folder));
    return run;
}

bool RecalcBasicCandidate(RecalcRun& run, int32_t record) {
    const vb::FileRun files;
    const RecalcRunCodes codes;
    if (run.done(record)) return false;
    if (!IsComposedTankaA(record)) return false;
    VisitBasicLevel(run, 1, record);
    return true;
}

void RecalcBasicCandidates(RecalcRun& run, const std::vector<int32_t>& records) {
    const vb::FileRun files;  // each file looked at once in the whole run
    const RecalcRunCodes codes;
    // Many candidates are told apart by one scan of the stored marks (a run
    // leaves every mark as it is), which keeps the composed ones' sheet
    // headers as it passes them; a few are read one by one.
    std::vector<StoredKindA> kinds;
    if (records.size() > kRecordsToldOneByOne) kinds = ScanTankaKindsA(true);
    for (const int32_t record : records) {
        if (run.stopRequested()) break;
        const bool told = record >= 1 && static_cast<std::size_t>(record) <= kinds.size();
        if (!told) {
            RecalcBasicCandidate(run, record);
        } else if (kinds[static_cast<std::size_t>(record - 1)].composed && !run.done(record)) {
            VisitBasicLevel(run, 1, record);  // told composed by the scan: not read again to ask
        }
    }
}

}  // namespace store
