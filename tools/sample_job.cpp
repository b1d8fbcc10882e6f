#include "tools/sample_job.h"

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "calc/compute.h"
#include "calc/groups/group05_rows.h"
#include "calc/groups/groups.h"
#include "calc/item_files.h"
#include "calc/registry.h"
#include "calc/store_result.h"
#include "editor/mei_entry.h"
#include "editor/uchi_commit.h"
#include "editor/uchi_lines.h"
#include "editor/uchi_totals.h"
#include "job/hosei_tables.h"
#include "job/job_header.h"
#include "job/keihi_compute.h"
#include "job/kijun.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "job/zentai_keihi.h"
#include "job/zentai_store.h"
#include "job/file_names.h"
#include "master/job_price_store.h"
#include "master/tanka_form_data.h"
#include "platform/db/connection.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "pricedb/pack_calc.h"
#include "pricedb/pack_db.h"
#include "pricedb/pack_rules.h"
#include "pricedb/pack_walk.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "store/cost_item_names.h"
#include "store/mei_store.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "tools/kept_program_state.h"
#include "tools/sample_pack_db.h"

namespace sample {

namespace {

// The files of the sample job, in the data area being written.
store::JobFiles sampleJob() { return job::JobFilesOf(kSampleJobNo); }

// A job price entered directly.
void directPrice(int32_t code, const char* name, const char* spec, const char* unit, double price, const char* kind) {
    store::TankaRecordB p;
    p.Code = code;
    p.Name = name;
    p.Spec = spec;
    p.Unit = unit;
    p.Price = {price, price};
    p.BudgetPrice = {price, price};
    p.PriceKind = kind;
    p.RegYearMonth = 201910;
    store::AppendTankaB(sampleJob(), p);
}

// A line of a job sheet: a component with its quantity per sheet, or a rate
// line (negative code) whose quantity is the percentage.
struct SheetLine {
    int32_t component;
    double qty;
    bool base2 = false;
};

// A composed job price: its header and lines, then the sheet priced as the
// sheet window prices it. Sheets it uses are priced first by the caller.
void composedPrice(int32_t code, const char* name, const char* spec, const char* unit, int16_t sheetQty,
                   const char* zappi, const std::vector<SheetLine>& lines) {
    store::TankaRecordB h;
    h.Code = code;
    h.Name = name;
    h.Spec = spec;
    h.Unit = unit;
    h.SheetQty = sheetQty;
    h.ZappiMode = zappi;
    h.MeisaiMark = "+";
    h.RegYearMonth = 201910;
    const int32_t record = store::AppendTankaB(sampleJob(), h);
    for (const SheetLine& l : lines) {
        store::MeiLineRecord line;
        line.ComponentCode = l.component;
        line.OwnerCode = code;
        line.Quantity = {l.qty, l.qty};
        if (l.base2) line.Base2Flag = "1";
        store::AppendMeiLine(sampleJob(), line);
    }
    editor::MeiSheet sheet = editor::LoadMeiSheet(sampleJob(), record);
    editor::RecomputeMeiSheet(sheet);
}

// A paving price per m2 made by the productivity calculation of group 5
// item 1 (透水性アスファルト舗装) with the sample's tables, stored onto its
// job sheet as the calculation window stores it when opened from a sheet:
// the calculation (group, item, answers) in the header, one line per priced
// resource row and the 諸雑費 row, then the sheet priced.
void calculatedPrice(int32_t code) {
    store::TankaRecordB h;
    h.Code = code;
    h.Name = "透水性アスファルト舗装";
    h.MeisaiMark = "+";
    h.RegYearMonth = 201910;
    const int32_t record = store::AppendTankaB(sampleJob(), h);

    calc::registerGroups();
    const std::vector<double> answers(kCalcAnswers.begin(), kCalcAnswers.end());
    calc::Calculation paving;
    paving.input = calc::ReadItemInput(kCalcGroup, kCalcItem, {}, false).value();
    paving.input.answers.assign(static_cast<std::size_t>(paving.input.lastCondition + 1), 0);
    for (std::size_t k = 0; k < kCalcAnswers.size(); ++k) paving.input.answers[k] = kCalcAnswers[k];
    paving.input.district = shell::state().CurrentDistrict;
    if (std::optional<calc::CalcResult> result = calc::Compute(paving.input)) paving.result = std::move(*result);
    const std::vector<int32_t> lines = calc::group5::RowLines(kCalcItem, answers);
    const std::vector<double> quantities = calc::group5::RowQuantities(paving);
    std::vector<int32_t> codes;
    for (std::size_t r = 0; r < lines.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        if (calc::group5::IsPercentRow(kCalcItem, row) || lines[r] <= 0) {
            codes.push_back(0);
            continue;
        }
        const calc::PricedRow priced =
            calc::PriceResourceRow(paving.input, lines[r], r < quantities.size() ? quantities[r] : 0);
        codes.push_back(priced.priced() ? priced.code : 0);
    }
    const std::optional<calc::MadeSheet> made =
        calc::MadeSheetOf(paving, "透水性アスファルト舗装", "t=50mm 1.4m以上", "ｍ２", codes);
    if (!made) throw std::runtime_error("the sample paving calculation cannot be stored");
    calc::StoreMadeSheet(*calc::JobSheetRecords(sampleJob(), record), *made);
    calc::clearGroups();
    editor::MeiSheet sheet = editor::LoadMeiSheet(sampleJob(), record);
    editor::RecomputeMeiSheet(sheet);
}

// A price made by the construction-package calculation, as the package
// window makes it: the work type kPackWorkType of the sample package
// database, its first entry at each condition level down to the
// composition kPackComposition, the items priced from the job's district,
// and the price with its calculation stored by the price dialog's 登録.
// The package database is the sample's own, written beside the area for
// the time of the calculation.
void packagePrice(int32_t code, const std::string& folder) {
    // Removed again however the calculation ends (after its connection).
    struct ScratchFile {
        std::string path;
        ~ScratchFile() {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    } const db{vb::joinPath(folder, "~sample-pack.mdb")};
    const std::string& dbPath = db.path;
    std::filesystem::remove(dbPath);
    writeSamplePackDatabase(dbPath);
    pricedb::PackCalcState calc;
    std::string name, spec, unit;
    {
        db::Connection connection;
        connection.open(dbPath);
        pricedb::SqlPackSource source(connection);
        const std::optional<pricedb::WorkTypeRow> workType = source.workType(kPackWorkType);
        if (!workType) throw std::runtime_error("the sample package database has no work type " +
                                                std::to_string(kPackWorkType));
        const pricedb::WorkTypeInfo info = pricedb::WorkTypeInfoOf(*workType);
        calc.CondLevelText[0] = pricedb::WorkTypeListText(*workType);
        calc.CondLevelTitle[0] = "工種";
        std::array<std::string, 10> chosen;
        pricedb::WalkResult walk = pricedb::WalkConditions(calc, source, kPackWorkType, 0);
        while (!walk.leaf && walk.filledLevel >= 1 && !walk.entries.empty()) {
            const int level = walk.filledLevel;
            chosen[static_cast<std::size_t>(level)] = walk.entries.front();
            pricedb::RecordChoice(calc, level, 0, walk.entries.front(), info.headings[static_cast<std::size_t>(level)]);
            walk = pricedb::WalkConditions(calc, source, kPackWorkType, level);
        }
        if (!walk.leaf || walk.leafNumber != kPackComposition)
            throw std::runtime_error("the sample package walk does not end at its composition");
        const pricedb::CompositionLoad load =
            pricedb::LoadComposition(calc, source, kPackWorkType, walk.leafNumber,
                                    [](int32_t c) { return pricedb::LookupPackItemPrice(sampleJob(), c); });
        if (!load.found || load.firstK || load.firstR || load.firstZ)
            throw std::runtime_error("the sample package's items are not all priced");
        name = info.name;
        spec = pricedb::SpecificationText(info.nameLevel1, info.nameLevel2, chosen);
        unit = info.unit;
    }
    pricedb::ComputePackPrice(calc, 0, 2);

    master::JobPriceSave save;
    save.code = code;
    save.entry.name1 = text::fitText(name, 30);
    save.entry.name2 = text::fitText(spec, 30);
    save.entry.unit = text::fitText(unit, 4);
    save.entry.kindOption = master::KindOptionOf("9");
    save.entry.price = calc.ShownPrice;
    save.packWorkType = kPackWorkType;
    save.packRecord = pricedb::FillPackRecord(calc, kPackWorkType, kPackComposition);
    const int32_t record = master::SaveJobPrice(sampleJob(), save);
    // Registered in the sample's month like every other price, not the day
    // the sample is written.
    store::TankaRecordB stored = store::GetTankaB(sampleJob(), record);
    stored.RegYearMonth = 201910;
    master::StoreJobPriceRecord(sampleJob(), record, stored, false);
}

void writeJobPrices(const std::string& folder) {
    directPrice(2001, "交通誘導警備員", "Ａ", "人", 15800, "2");
    directPrice(2002, "仮設用水", "工事用", "式", 85000, "");
    // A foundation layer per 10 m2, used by the wall's sheet below.
    composedPrice(2011, "基礎砕石", "RC-40 t=200mm", "ｍ２", 10, "2",
                  {{211, 2.4}, {5001, 0.02}, {101, 0.08, true}, {-2, 2}});
    // The wall per metre: the basic sheet of もたれ式擁壁 (itself three
    // sheets deep), the job's foundation sheet and a labour line.
    composedPrice(2012, "擁壁工", "もたれ式 H=2.0m 基礎共", "ｍ", 1, "1",
                  {{5201, 1.0}, {2011, 0.12}, {104, 0.05, true}, {-2, 1.5}});
    calculatedPrice(kCalculatedPrice);
    packagePrice(kPackagePrice, folder);
}

// One breakdown row: a heading (code -1..-3, its name) or a price line.
struct Row {
    int32_t code;
    double qty = 0;
    const char* heading = "";
};

void writeBreakdown() {
    const std::vector<Row> rows = {
        {editor::kDaikei, 0, "道路改良工"},
        {editor::kChukei, 0, "擁壁工"},
        {5101, 180},
        {2012, 24},
        {5102, 8.5},
        {editor::kChukei, 0, "舗装工"},
        {kCalculatedPrice, 320},
        {kPackagePrice, 320},
        {editor::kChukei, 0, "仮設工"},
        {editor::kShokei, 0, "交通管理工"},
        {2001, 40},
        {editor::kShokei, 0, "仮設材"},
        {2002, 1},
        {241, 30},
    };
    editor::UchiLines lines = editor::LoadUchiLines(sampleJob());
    for (const Row& row : rows) {
        const int32_t r = lines.count() + 1;
        // A code the breakdown refuses (registered nowhere) is a fault of
        // this generator, never a sample with a line left out.
        if (!editor::CommitUchiCode(lines, r, row.code, false))
            throw std::runtime_error("the sample breakdown refuses code " + std::to_string(row.code));
        if (editor::isHeadingCode(row.code))
            editor::CommitUchiHeadingName(lines, r, row.heading);
        else
            editor::CommitUchiQty(lines, r, row.qty);
    }
    editor::ComputeUchiTotals(lines);
}

// The whole work made from the job, as the whole-work form makes a new one
// from the job it is opened on, with the sample's low-bid threshold rule.
void writeWholeWork() {
    job::State& s = job::state();
    const job::KojiRecord& r = s.JobRecordBuffer;
    job::ZentaiRecord w;
    if (job::NextFreeZentaiNo() == 0) throw std::runtime_error("no whole-work number is free");
    w.ZentaiNo = s.CurrentZentaiNo;
    w.ZentaiName1 = r.JobName1;
    w.ZentaiName2 = "（全体）";
    w.ZentaiInUse = "1";
    w.ZentaiKoshu = r.WorkType;
    w.ZentaiMae = r.AdvanceClass[1].substr(0, 1);
    w.ZentaiHosho = r.GuaranteeClass[1].substr(0, 1);
    w.ZentaiKankyoKind = r.EnvClass[1].substr(0, 1);
    w.ZentaiHoseiKubun = r.CorrectionClass[1].substr(0, 1);
    w.ZentaiZeiRate = r.JobTaxRate[1];
    w.ZentaiShukyu = "0";
    w.ZentaiChokko = r.DirectCost[1];
    w.ZentaiKanzai = r.PipeMaterialCost[1];
    job::TakePiledUpIntoZentai(w, job::PiledUpOf(sampleJob(), r));
    w.ZentaiKijunNo = kSampleKijunRule;
    job::StoreZentai(s.CurrentZentaiRecord, job::CalcZentaiKeihi(w).Record, true);
}

// The files of a job and of the whole works, removed first so that a new
// run gives the same bytes.
void removeJobFiles(const std::string& folder) {
    namespace f = job::files;
    for (auto name : {f::kJobs, f::kJobIndex, f::kLastJobNumber, f::kLastJobRecord, f::kZentai, f::kZentaiIndex,
                      f::kLastZentaiNumber})
        std::filesystem::remove(shell::dataFile(name));
    const std::string base = job::FileBaseOf(kSampleJobNo) + ".";
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind(base, 0) == 0) std::filesystem::remove(e.path());
}

}  // namespace

void writeSampleJob(const std::string& folder) {
    // The job form writes the district it last used beside the program; the
    // sample area lies in the program folder.
    const KeptProgramState kept;
    vb::setProgramFolder(std::filesystem::path(folder).lexically_normal().parent_path().string());
    shell::state().DataFolderPath = folder.back() == '/' ? folder : folder + "/";
    store::SlotIndex::forgetAll();
    removeJobFiles(folder);
    job::State& s = job::state();
    s.CurrentJobNo = kSampleJobNo;
    s.CurrentJobRecord = job::RecordForNewJob();
    job::JobHeader h = job::NewJobHeader();
    h.SubmitDate = "20191101";
    h.JobName1 = "県道１号線道路改良工事";
    h.JobName2 = "（その１）";
    h.WorkType = "4";
    h.District = std::to_string(kSampleJobDistrict);
    h.AdvanceClass = "1";
    h.CorrectionClass = "1";
    h.PeriodFrom = "20191201";
    h.PeriodTo = "20200331";
    h.Place = "東京都〇〇区〇〇町地内";
    h.PaymentTerms = "前払金 40 %";
    int16_t newJob = 1;
    job::SaveJob(h, newJob);
    shell::state().CurrentDistrict = kSampleJobDistrict;
    store::LoadCostItemNames();

    writeJobPrices(folder);
    writeBreakdown();

    job::LoadHoseiTables();
    job::ReadKojiRecord(s.CurrentJobRecord);
    writeWholeWork();
    s.JobRecordBuffer.ContractMode = 1;
    s.JobRecordBuffer.ZentaiNo = s.CurrentZentaiNo;
    job::WriteKojiRecord(s.CurrentJobRecord);
    s.JobRecordBuffer =
        job::RecalcKojiKeihi(s.JobRecordBuffer, s.CurrentJobRecord, job::PiledUpOf(sampleJob(), s.JobRecordBuffer))
            .Record;
}

void writeSampleKijunRules(const std::string& adata) {
    const std::string path = (adata.empty() || adata.back() == '/' ? adata : adata + "/") + "kijun.mas";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::remove(path);
    vb::RecordFile f(path, job::KijunRecord::kLength);
    const std::string blank = job::KijunRecord().encode();
    for (int r = 1; r <= job::kKijunRuleCount; ++r) f.put(r, blank);
    job::KijunRecord k;
    k.KijunNo = kSampleKijunRule;
    k.KijunName = "低入札調査基準（標準）";
    k.ChosaRateChoku = 97;
    k.ChosaRateKyotu = 90;
    k.ChosaRateGenba = 90;
    k.ChosaRateIppan = 55;
    k.ChosaUpper = 9.2f;
    k.ChosaUpperDenom = 10;
    k.ChosaLower = 7.5f;
    k.ChosaLowerDenom = 10;
    k.SaiteiRateChoku = 97;
    k.SaiteiRateKyotu = 90;
    k.SaiteiRateGenba = 90;
    k.SaiteiRateIppan = 55;
    k.SaiteiUpper = 9.2f;
    k.SaiteiUpperDenom = 10;
    k.SaiteiLower = 7.5f;
    k.SaiteiLowerDenom = 10;
    f.put(kSampleKijunRule, k.encode());
}

}  // namespace sample
