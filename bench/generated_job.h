#pragma once
// The generated data of the benchmarks that work on a job: the sample area's
// districts and work types, 100,000 basic unit prices, and a job whose
// breakdown has a third of its lines on composed job prices whose detail
// sheets of 20 to 50 lines nest three deep (the other lines priced from the
// basic master, with heading rows between). The full job has 999 lines; a
// job of a tenth of that shape serves the benches' scaling cases.
//
// Everything is written through the stores into the current data area and,
// for the job, into the files of the job given (or of the job registered,
// RegisterGeneratedJob).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "job/koji_store.h"
#include "job/state.h"
#include "shell/state.h"
#include "store/job_files.h"
#include "store/mei_line_record.h"
#include "store/mei_store.h"
#include "store/recalc_runs.h"
#include "store/state.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace bench {

inline constexpr int32_t kBasicRecords = 100000;
inline constexpr int32_t kPlainFirst = 6000;  // generated plain basic prices 6000..99999
inline constexpr int32_t kTopFirst = 1001;    // job sheets used by the breakdown
inline constexpr int32_t kMiddleFirst = 2001; // job sheets used by the top sheets
inline constexpr int32_t kLeafFirst = 3001;   // job sheets used by the middle sheets

// Lines of the breakdown and job sheets of each level.
struct JobShape {
    int32_t lines, top, middle, leaf;
};
inline constexpr JobShape kFullJob{999, 333, 300, 250};
inline constexpr JobShape kTenthJob{99, 33, 30, 25};

inline int32_t PlainCode(int64_t k) { return kPlainFirst + static_cast<int32_t>(k % (99999 - kPlainFirst + 1)); }

inline void AddJobSheet(const store::JobFiles& job, int32_t code, const std::vector<std::pair<int32_t, double>>& lines) {
    store::TankaRecordB t;
    t.Code = code;
    t.Name = "工事明細" + std::to_string(code);
    t.Unit = "式";
    t.MeisaiMark = "+";
    t.ZappiMode = code % 2 ? "1" : "2";
    store::AppendTankaB(job, t);
    for (const auto& [component, qty] : lines) {
        store::MeiLineRecord line;
        line.ComponentCode = component;
        line.OwnerCode = code;
        line.Quantity = {qty, qty};
        line.Base1Flag = " ";
        line.Base2Flag = component > 0 && component % 3 == 0 ? "1" : " ";
        store::AppendMeiLine(job, line);
    }
}

// A sheet of `count` lines: `nested` lines of the sheets from `first` (of
// `pool`), plain basic prices, a rate line last.
inline std::vector<std::pair<int32_t, double>> SheetLines(int32_t seed, int count, int nested, int32_t first,
                                                          int32_t pool) {
    std::vector<std::pair<int32_t, double>> out;
    for (int i = 0; i < nested; ++i) out.emplace_back(first + (seed * 7 + i * 13) % pool, 0.5 + i);
    for (int i = static_cast<int>(out.size()); i < count - 1; ++i)
        out.emplace_back(PlainCode(int64_t{seed} * 131 + i * 977), 0.25 * (1 + (seed + i) % 9));
    out.emplace_back(-2, 3);
    return out;
}

// The job's sheets and breakdown lines, into the current job's files.
inline void WriteJobContents(const store::JobFiles& job, const JobShape& s = kFullJob) {
    for (int32_t k = 0; k < s.leaf; ++k) AddJobSheet(job, kLeafFirst + k, SheetLines(k, 20, 0, 0, 1));
    for (int32_t k = 0; k < s.middle; ++k)
        AddJobSheet(job, kMiddleFirst + k, SheetLines(k, 20 + k % 11, 2, kLeafFirst, s.leaf));
    for (int32_t k = 0; k < s.top; ++k)
        AddJobSheet(job, kTopFirst + k, SheetLines(k, 20 + k % 31, 3, kMiddleFirst, s.middle));
    int32_t top = 0;
    for (int32_t n = 1; n <= s.lines; ++n) {
        store::UchiLine u;
        if (n % 40 == 1) {
            u.line.Code = n % 200 == 1 ? -1 : -3;
            u.line.HeadingName = "見出し" + std::to_string(n);
        } else if (n % 3 == 2 && top < s.top) {
            u.line.Code = kTopFirst + top++;
            u.line.Quantity = {1, 1.0 + n % 5};
        } else {
            u.line.Code = PlainCode(int64_t{n} * 4099);
            u.line.Quantity = {2, 0.5 * (1 + n % 17)};
            u.line.DewaterMark = n % 50 == 7 ? "1" : " ";
        }
        store::WriteUchiLine(job, n, u);
    }
}

// Registers job `no` in the current data area in `district` (工種 4) and
// gives its files, empty.
inline store::JobFiles RegisterJob(int32_t no, int16_t district) {
    job::KojiRecord& buf = job::state().JobRecordBuffer;
    buf = job::KojiRecord{};
    buf.JobNo = no;
    buf.District = district;
    buf.WorkType = 4;
    buf.JobName1 = "生成工事" + std::to_string(no);
    buf.EstimateKind = "1";
    job::StoreKojiRecordWithSlot(job::KojiRecordCount() + 1, job::state().JobRecordBuffer);
    return job::JobFilesOf(no);
}

// The job's prices as a recalculation at the current district leaves them.
inline void RecalcJob(const store::JobFiles& files) {
    store::RecalcRun run = store::StartJobRecalc(files, shell::state().CurrentDistrict);
    std::vector<std::pair<int32_t, int32_t>> sheets;
    for (int32_t r = 1; r <= store::TankaRecordCountB(files); ++r) {
        const store::TankaRecordB b = store::GetTankaB(files, r);
        if (b.MeisaiMark == "+") sheets.emplace_back(r, b.Code);
    }
    store::RecalcJobTopSheets(run, sheets);
}

// Registers job `no` in the current data area (district 13, 工種 4) and
// writes its files, its prices as a recalculation at the current district
// leaves them.
inline void RegisterGeneratedJob(int32_t no, const JobShape& shape) {
    const store::JobFiles files = RegisterJob(no, 13);
    WriteJobContents(files, shape);
    RecalcJob(files);
}

// The basic master filled up to kBasicRecords records.
inline void WriteBasicPrices() {
    int32_t written = store::TankaRecordCountA();
    for (int32_t code = kPlainFirst; code <= 99999 && written < kBasicRecords; ++code, ++written) {
        store::TankaRecordA t;
        t.Code = code;
        t.Name = "基本単価" + std::to_string(code);
        t.Unit = "個";
        for (int d = 1; d <= 28; ++d) {
            t.Price[d] = 100 + (code * 7 + d * 13) % 5000;
            t.NijiPrice[d] = (code + d) % 50;
        }
        t.BudgetPrice = 90 + code % 4000;
        t.PriceKind = code % 10 == 3 ? "1" : " ";
        store::AppendTankaA(t);
    }
    for (; written < kBasicRecords; ++written) store::AppendTankaA(store::TankaRecordA{});
}

// A hash of the names and bytes of `files` (in the order given), read
// through a small buffer so that the check adds nothing to a case's peak
// memory.
inline uint64_t HashFiles(const std::vector<std::filesystem::path>& files) {
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            h ^= static_cast<unsigned char>(p[i]);
            h *= 1099511628211ull;
        }
    };
    std::vector<char> buffer(64 * 1024);
    for (const std::filesystem::path& f : files) {
        const std::string name = f.filename().string();
        mix(name.c_str(), name.size() + 1);
        std::ifstream in(f, std::ios::binary);
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
            mix(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    return h;
}

// The regular files of `folder` whose lower-case names start with one of
// `prefixes`, sorted.
inline std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                            const std::vector<std::string>& prefixes) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::string name = e.path().filename().string();
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const std::string& p : prefixes)
            if (name.rfind(p, 0) == 0) {
                out.push_back(e.path());
                break;
            }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace bench
