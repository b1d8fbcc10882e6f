#pragma once
// Two generated data areas for the job copies: the test's own area (the
// source, current) and a second area "other" beside it, with helpers that
// register jobs, write their prices, lines, sheet lines and package records
// through the ordinary stores, and read the target's files back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "job/keihi_compute.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "maint/class_copy.h"
#include "maint/job_copy.h"
#include "maint/job_copy_runs.h"
#include "maint/master_copy.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/record_file.h"
#include "shell/file_error.h"
#include "shell/paths.h"
#include "shell/rounding.h"
#include "shell/state.h"
#include "store/mei_store.h"
#include "store/pack_record.h"
#include "store/record_io.h"
#include "store/sheet_amounts.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/class_master.h"
#include "store/uchi_store.h"
#include "support/data_area.h"
#include "support/folder_files.h"
#include "support/opened_area.h"

namespace copytest {

namespace fs = std::filesystem;

inline store::TankaRecordA masterPrice(int32_t code, double price) {
    store::TankaRecordA a;
    a.Code = code;
    a.Name = "M" + std::to_string(code);
    a.Unit = "m";
    for (int d = 1; d <= 28; ++d) {
        a.Price[d] = price + d;
        a.NijiPrice[d] = price / 10 + d;
    }
    a.Code2 = "MC2-" + std::to_string(code);
    a.CalcGroup = 4;
    a.CalcItem = 2;
    a.CondCodes[3] = 7;
    return a;
}

inline store::TankaRecordB jobPrice(int32_t code, double price, const std::string& kind = "") {
    store::TankaRecordB b;
    b.Code = code;
    b.Name = "J" + std::to_string(code);
    b.Unit = "m2";
    b.Price = {price, price};
    b.NijiPrice = {price / 2, price / 2};
    b.BudgetPrice = {price / 4, price / 4};
    b.Code2 = "C2-" + std::to_string(code);
    b.Code3 = "C3-" + std::to_string(code);
    b.PriceKind = kind;
    return b;
}

inline store::UchiLine uchiLine(int32_t code, double qty, const std::string& name = "") {
    store::UchiLine l;
    l.line.Code = code;
    l.line.Quantity = {qty, qty};
    l.line.HeadingName = name;
    l.ext.KanzaiAmount = {0, 0};
    return l;
}

inline store::MeiLineRecord sheetLine(int32_t component, int32_t owner, double qty) {
    store::MeiLineRecord l;
    l.ComponentCode = component;
    l.OwnerCode = owner;
    l.Quantity = {qty, qty};
    return l;
}

// A job registered in `folder`, with a direct cost of 1,000,000; its record.
// A work type needs the rate tables of a full data area for its indirect costs.
inline int32_t AddJob(const std::string& folder, int32_t no, int16_t district = 3, const std::string& name = "工事",
                      int16_t workType = 0) {
    testsupport::OpenedArea in(folder);
    job::KojiRecord& buf = job::state().JobRecordBuffer;
    buf = job::KojiRecord{};
    buf.JobNo = no;
    buf.District = district;
    buf.WorkType = workType;
    buf.JobName1 = name;
    buf.EstimateKind = "1";
    buf.DirectCost = {1000000, 1000000};
    const int32_t r = job::KojiRecordCount() + 1;
    job::StoreKojiRecordWithSlot(r, job::state().JobRecordBuffer);
    return r;
}

// Makes job `no` of `folder` the job shown for `write`.
template <class F>
void InJob(const std::string& folder, int32_t no, F&& write) {
    testsupport::OpenedArea in(folder);
    const int32_t saved = job::state().CurrentJobNo;
    job::state().CurrentJobNo = no;
    write();
    job::state().CurrentJobNo = saved;
}

// Every file under a folder (subfolders too, where a copy is built) by its
// path below it with its bytes; the lock file, which only says who last
// held the area, is left out.
using Tree = std::map<std::string, std::string>;
inline Tree readTree(const fs::path& folder) {
    Tree out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file() || e.path().filename() == "VARNEL.LCK") continue;
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().lexically_relative(folder).string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

// The files of `now` that differ from `expected`, are new or are missing;
// "" when none.
inline std::string differing(const Tree& now, const Tree& expected) {
    std::string out;
    for (const auto& [name, bytes] : now)
        if (!expected.contains(name) || expected.at(name) != bytes) out += name + " ";
    for (const auto& [name, bytes] : expected)
        if (!now.contains(name)) out += "-" + name + " ";
    return out;
}

// The copies between two areas as their windows run them with their first
// choices: the job of record `sourceRecord` of `source` to the number
// `targetNo` of `target` (`targetRecord` its record there when the user
// agreed to overwrite it), the basic prices and the classes in mode 1.
inline bool CopyJobTo(const std::string& source, const std::string& target, int32_t sourceRecord, int32_t targetNo,
                      int32_t targetRecord = 0) {
    maint::AreaJobCopy c;
    c.sourceFolder = source;
    c.targetFolder = target;
    c.sourceRecord = sourceRecord;
    c.targetNo = targetNo;
    c.targetRecord = targetRecord;
    return maint::CopyJobBetweenAreas(c);
}
// The price-adjusted copy of record `sourceRecord` of the program's open
// area to the number `targetNo` there, its factor 1.
inline bool CopyJobWithRatesTo(int32_t sourceRecord, int32_t targetNo) {
    maint::RateJobCopy c;
    c.sourceRecord = sourceRecord;
    c.targetNo = targetNo;
    return maint::CopyJobWithRates(c);
}
inline maint::MasterCopyEnd CopyPricesTo(const std::string& source, const std::string& target) {
    maint::MasterCopyJob job;
    job.sourceFolder = source;
    job.targetFolder = target;
    return maint::runMasterCopy(job);
}
inline maint::ClassCopyEnd CopyClassesTo(const std::string& source, const std::string& target) {
    maint::ClassCopyJob job;
    job.sourceFolder = source;
    job.targetFolder = target;
    return maint::runClassCopy(job);
}

// What a kill left, once the area is opened again: "before", "after" or a
// list of what differs from both.
inline std::string verdict(const Tree& now, const Tree& before, const Tree& after) {
    if (now == before) return "before";
    if (now == after) return "after";
    std::string diff;
    for (const auto& [name, bytes] : now)
        if ((!before.contains(name) || before.at(name) != bytes) && (!after.contains(name) || after.at(name) != bytes))
            diff += name + " ";
    for (const auto& [name, bytes] : after)
        if (!now.contains(name) && before.contains(name)) diff += "-" + name + " ";
    return diff.empty() ? "files missing" : diff;
}

// Job `no` of `folder` with the job price `code` as its piled-up item 1, so
// that its indirect costs depend on the piled-up amounts of its own prices.
inline void PileUpPrice(const std::string& folder, int32_t no, int32_t code) {
    const testsupport::OpenedArea in(folder);  // PutKojiRecord writes into the open area
    const std::string area = shell::withClosingSeparator(folder);
    const int32_t record = maint::FindJobInArea(area, no);
    job::KojiRecord r = job::GetKojiRecord(area, record);
    r.TsumiageCodeCur[0] = code;
    job::PutKojiRecord(record, r);
}

// The figures job `no` of `folder` stores, against those recomputed from its
// own files alone: the direct cost summed from its breakdown lines at its
// own prices (the price file read record by record, each line's amount
// floor(quantity × price)), rounded by the job's setting; then, unless
// `directOnly` (a plain copy, which carries the source's indirect costs as
// they were), its indirect costs priced with the piled-up amounts of its own
// prices. "" when they agree, else each figure that differs, stored against
// recomputed. A copy priced with anything but its own files (the source
// job's piled-up amounts, another job's) shows here, however many times the
// copy is made.
inline std::string FiguresOffOwnFiles(const std::string& folder, int32_t no, bool directOnly = false) {
    const testsupport::OpenedArea in(folder);
    const std::string area = shell::withClosingSeparator(folder);
    const store::JobFiles files = job::JobFilesIn(area, no);
    const int32_t record = maint::FindJobInArea(area, no);
    if (record <= 0) return "job " + std::to_string(no) + " is not registered";
    const job::KojiRecord stored = job::GetKojiRecord(area, record);
    std::string off;

    std::map<int32_t, store::TankaRecordB> prices;
    const std::string pricePath = area + job::FileBaseOf(no) + ".RDM";
    const std::string linePath = area + job::FileBaseOf(no) + ".UCH";
    for (int32_t r = 1; r <= vb::RecordFile(pricePath, store::TankaRecordB::kLength).recordCount(); ++r) {
        const auto p = store::readRecord<store::TankaRecordB>(pricePath, r);
        if (p.Code > 0) prices.emplace(p.Code, p);
    }
    double direct = 0;
    for (int32_t r = 1; r <= vb::RecordFile(linePath, store::UchiRecord::kLength).recordCount(); ++r) {
        const auto line = store::readRecord<store::UchiRecord>(linePath, r);
        if (line.Code <= 0) continue;
        const auto price = prices.find(line.Code);
        if (price == prices.end()) {
            off += "line " + std::to_string(r) + ": " + std::to_string(line.Code) + " is no price of the job; ";
            continue;
        }
        direct += store::FloorProduct(line.Quantity[1], price->second.Price[1]);
    }
    int16_t rounding = stored.DirectRounding;
    direct = shell::RoundAmountBySetting(direct, rounding);

    job::KojiRecord priced = stored;
    priced.DirectCost[1] = direct;
    if (!directOnly)
        priced = job::RecalcKojiKeihi(priced, 0, job::PiledUpOf(files, priced), job::KeihiStore::Given).Record;
    const auto compare = [&off](const char* name, double storedFigure, double recomputed) {
        if (storedFigure != recomputed)
            off += std::string(name) + " " + std::to_string(static_cast<int64_t>(storedFigure)) + " stored, " +
                   std::to_string(static_cast<int64_t>(recomputed)) + " from its files; ";
    };
    compare("直接工事費", stored.DirectCost[1], priced.DirectCost[1]);
    compare("共通仮設費", stored.KyotuAmount[1], priced.KyotuAmount[1]);
    compare("現場管理費", stored.GenbaAmount[1], priced.GenbaAmount[1]);
    compare("一般管理費", stored.IppanAmount[1], priced.IppanAmount[1]);
    compare("工事価格", stored.ContractPrice[1], priced.ContractPrice[1]);
    compare("消費税", stored.TaxAmount[1], priced.TaxAmount[1]);
    return off;
}

class TwoAreas : public testsupport::DataArea {
protected:
    void SetUp() override {
        testsupport::DataArea::SetUp();
        fs::create_directories(other.path());
        shell::setProgramEndAction([] {});
    }
    void TearDown() override {
        store::WriteStep::failAfterWritesForTest(-1);
        shell::setProgramEndAction(nullptr);
        testsupport::DataArea::TearDown();
    }
    std::string source() const { return area.path().string() + "/"; }
    std::string target() const { return other.path().string() + "/"; }

    int32_t addJob(const std::string& folder, int32_t no, int16_t district = 3, const std::string& name = "工事") {
        return AddJob(folder, no, district, name);
    }
    template <class F>
    void inJob(const std::string& folder, int32_t no, F&& write) {
        InJob(folder, no, std::forward<F>(write));
    }
    template <class R>
    std::vector<R> records(const std::string& path) {
        std::vector<R> out;
        if (!vb::fileExists(path)) return out;
        const int32_t n = vb::RecordFile(path, R::kLength).recordCount();
        for (int32_t r = 1; r <= n; ++r) out.push_back(store::readRecord<R>(path, r));
        return out;
    }
    std::string fileOf(const std::string& folder, int32_t no, const char* ext) {
        return folder + job::FileBaseOf(no) + ext;
    }

    testsupport::Folder other{root.path() / "other"};
    ui::ScriptedDialogs dialogs;
};

// Two areas with something for every copy to copy: in the source, basic
// prices 1 to 60, a large class and job 5 with prices and breakdown lines
// of its own; in the target, job 9 and basic price 7.
class FilledAreas : public TwoAreas {
protected:
    void SetUp() override {
        TwoAreas::SetUp();
        for (int32_t c = 1; c <= 60; ++c) store::AppendTankaA(masterPrice(c, 100 * c));
        store::Bunrui1Record large;
        large.ClassNo = 1;
        large.ClassName = "大1";
        store::PutBunrui1(store::Area{source()}, 1, large);
        sourceRecord = addJob(source(), 5);
        inJob(source(), 5, [] {
            for (int32_t c = 100; c < 110; ++c) store::AppendTankaB(job::ShownJobFiles(), jobPrice(c, 500));
            for (int32_t n = 1; n <= 10; ++n) store::WriteUchiLine(job::ShownJobFiles(), n, uchiLine(99 + n, 2));
        });
        addJob(target(), 9);
        {
            const testsupport::OpenedArea in(target());
            store::AppendTankaA(masterPrice(7, 1));
        }
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
    }
    int32_t sourceRecord = 0;
};

}  // namespace copytest
