#include "area_check/damaged_files.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <set>

#include "area_check/area_files.h"
#include "calc/item_files.h"
#include "calc/menu_list.h"
#include "job/file_names.h"
#include "job/hosei_tables.h"
#include "job/koji_store.h"
#include "job/koshu_record.h"
#include "job/record_checks.h"
#include "platform/text/name_list.h"
#include "platform/vb/error.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/file_names.h"
#include "shell/startup_settings.h"
#include "store/class_master.h"
#include "store/damage.h"
#include "store/file_names.h"
#include "store/index_check.h"
#include "store/job_files.h"
#include "store/record_codec.h"
#include "store/stored_records.h"
#include "store/tanka_store_a.h"

namespace area_check {

namespace {

// True when `cannotBe` refuses a whole record of the file at `path` (records
// of R, read straight through in parts, nothing kept).
template <class R>
bool anyRecordCannotBe(const std::string& path, const std::function<bool(std::string_view)>& cannotBe) {
    bool refused = false;
    store::ForEachStoredRecord<R>(path, [&](std::string_view bytes) { refused = cannotBe(bytes) || refused; });
    return refused;
}

// A unit price no data area holds: a record of zero bytes (a free record
// the program writes has blank texts, so only a hole or damage reads so), a
// number that is none or beyond any amount, a code its index slot cannot
// hold (1..99999 a price, 0 a free record) or a class number beyond the
// class levels. `code` is the record's code.
bool priceCannotBe(std::string_view bytes, int32_t& code) {
    if (bytes.find_first_not_of('\0') == std::string_view::npos) return true;
    if (store::HasUnreadableNumberStored<store::TankaRecordA>(bytes)) return true;
    const store::TankaRecordA price = store::TankaRecordA::decode(bytes);
    code = price.Code;
    if (!store::slotCodeFits(price.Code, 0)) return true;
    return std::any_of(price.ClassCode.begin(), price.ClassCode.end(),
                       [](uint8_t c) { return c > store::kClassesPerLevel; });
}

// A sheet line whose codes its slots cannot hold, or with a quantity that is
// no number.
bool lineCannotBe(std::string_view bytes) {
    if (store::HasUnreadableNumberStored<store::MeiLineRecordA>(bytes)) return true;
    const store::MeiLineRecordA line = store::MeiLineRecordA::decode(bytes);
    return !store::slotCodeFits(line.ComponentCode, store::kLowestComponentCode) ||
           !store::slotCodeFits(line.OwnerCode, 0);
}

bool koshuCannotBe(std::string_view bytes) { return job::KoshuRecordCannotBe(job::KoshuRecord::decode(bytes)); }

bool jobCannotBe(std::string_view bytes) { return store::HasUnreadableNumberStored<job::KojiRecord>(bytes); }

// A resource-code record is 4 bytes: a Single.
struct ResourceCodeRecord {
    static constexpr int kLength = calc::kResourceCodeLength;
};
bool resourceCodeCannotBe(std::string_view bytes) {
    float stored = 0;
    std::memcpy(&stored, bytes.data(), sizeof stored);
    return !calc::ResourceCodeOf(stored);
}

// Whether a text master's lines hold what its reader parses from them: the
// reader itself reads it, and the file is sound when it read every field it
// must hold as what it must be.
bool readsWhole(const std::function<void()>& read) {
    try {
        read();
    } catch (const vb::PlatformError&) {
        return false;
    }
    return true;
}

bool textMasterCannotBe(const std::string& path, std::string_view name) {
    if (vb::sameFileName(name, calc::kMenuListFile)) return !calc::ReadMenuListFile(path).whole;
    if (vb::sameFileName(name, job::files::kHoseiParameters)) return !job::HoseiParametersReadWhole(path);
    if (vb::sameFileName(name, shell::files::kDataVersion))
        return !readsWhole([&] { (void)shell::ReadDataVersion(path); });
    if (vb::sameFileName(name.substr(0, 2), "KL")) return !readsWhole([&] { (void)calc::ReadConditions(path); });
    // A table file is read in the layout its group reads (bare or headed
    // tables): it must read whole in one of them.
    if (vb::sameFileName(name.substr(0, 2), "DK"))
        return !readsWhole([&] { (void)calc::ReadTablesA(path); }) &&
               !readsWhole([&] { (void)calc::ReadTablesB(path); });
    if (vb::sameFileName(name.substr(0, 2), "KM")) {
        const calc::ResourceLines lines = calc::ReadResourceLines(path);
        return !lines.titleRead || !lines.whole;
    }
    return false;
}

std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

struct JobListCheck {
    bool unreadable = false;  // a record read holds a number that is none
    bool outOfStep = false;   // the index does not mirror the records read
};

// Whether anything stands in the place of one of the files that hold the
// work of job `no` in the area `root` (each looked at by its name, whatever
// the area holds besides).
bool jobWorkFilesThere(const std::string& root, int32_t no) {
    const store::JobFiles files = job::JobFilesIn(root, no);
    return std::any_of(
        std::begin(store::files::kJobWorkFiles), std::end(store::files::kJobWorkFiles),
        [&](std::string_view ext) { return vb::writeTargetAt(files.path(ext)) != vb::WriteTarget::Missing; });
}

// Whether a record of the job file holds job number `no` (the file read
// straight through, each record's number alone).
bool jobFileHolds(const std::string& dataPath, int32_t no) {
    const int at = store::codec::fieldOffset(job::KojiRecord::fields(), "JobNo");
    bool held = false;
    store::ForEachStoredRecord<job::KojiRecord>(dataPath, [&](std::string_view bytes) {
        held = held || store::codec::storedNumber<int32_t>(bytes.data() + at) == no;
    });
    return held;
}

// Whether one of the first `count` records of the job file sits behind a
// slot of `slots` that holds no job number and holds job number `no`. A
// deleted job leaves a blank record behind a blank slot ("0000000"); a
// record holding a number there is a job whose slot was lost (blanked,
// zeroed). The index is looked at in memory and only the records behind
// such slots are read, so a list without them reads no record.
bool recordBehindEmptySlotHolds(const store::SlotIndex& slots, const std::string& dataPath, int32_t count, int32_t no) {
    const std::vector<int32_t> behind = slots.findWhere(
        [](std::string_view slot) {
            return slot.find_first_not_of("0123456789") != std::string_view::npos ||
                   slot.find_first_not_of('0') == std::string_view::npos;
        },
        count);
    if (behind.empty()) return false;
    const int at = store::codec::fieldOffset(job::KojiRecord::fields(), "JobNo");
    const vb::OpenRecordFile data(dataPath, job::KojiRecord::kLength);
    std::string record;
    return std::any_of(behind.begin(), behind.end(), [&](int32_t r) {
        return data.getWhole(r, record) && store::codec::storedNumber<int32_t>(record.data() + at) == no;
    });
}

// The job file and its index (both whole by length) as a job copy reads
// and writes them, in time that does not grow with the jobs: the copy
// writes a job record with its slot, at the record the index finds for its
// number or after the last record, and reads records the index found. So
// the index must reach the last record's block, and every block the copy
// looks in or writes into (the last record's, the one the next record's
// slot goes into, those of the slots found for the numbers of `use` and of
// its records) must hold what its records give it. A number of `use` the
// index does not find is the copy's to take only when no record holds it:
// the copy puts its files in place of the number's and registers it. The
// records behind the index's slots that hold no number are read for it (a
// registered job whose slot was lost, with or without work files); where
// one of the number's work files is in the area `root` (a look at its own
// names), the whole job file is. Files no record owns are a deleted job's
// leftovers, which the copy replaces. Nothing is made.
JobListCheck checkJobList(const std::string& root, const job::NumberIndexFiles& files, bool records, bool index,
                          const JobListUse& use) {
    JobListCheck check;
    const int32_t count = records ? static_cast<int32_t>(vb::fileLength(files.dataPath) / files.recordLength) : 0;
    if (!index) {
        check.outOfStep = count > 0;
        return check;
    }
    const store::SlotIndex slots(files.indexPath, job::kJobSlots);
    // A number the index does not find that a record holds.
    const auto lostSlot = [&](int32_t no) {
        if (count == 0) return false;
        if (jobWorkFilesThere(root, no)) return jobFileHolds(files.dataPath, no);
        return recordBehindEmptySlotHolds(slots, files.dataPath, count, no);
    };
    const int32_t blocks = slots.blockCount();
    std::set<int32_t> looked;
    if (count > 0) {
        if (blocks < job::kJobSlots.blockOf(count)) {
            check.outOfStep = true;
            return check;
        }
        looked.insert(job::kJobSlots.blockOf(count));
    }
    if (job::kJobSlots.blockOf(count + 1) <= blocks) looked.insert(job::kJobSlots.blockOf(count + 1));
    for (int32_t no : use.numbers) {
        if (no < 1 || no > job::kMaxJobNo) continue;
        if (const int32_t found = slots.findFirst(job::JobNumberText(no)); found > 0)
            looked.insert(job::kJobSlots.blockOf(found));
        else if (lostSlot(no))
            check.outOfStep = true;
    }
    for (int32_t r : use.records)
        if (r >= 1 && r <= count) looked.insert(job::kJobSlots.blockOf(r));
    for (int32_t e : looked) {
        const job::NumberIndexBlock wanted = job::NumberIndexBlockFromRecords(files, e);
        check.unreadable = check.unreadable || wanted.unreadable;
        check.outOfStep = check.outOfStep || slots.readBlock(e) != wanted.wanted;
    }
    return check;
}

}  // namespace

std::vector<std::string_view> JobListFiles() { return {job::files::kJobs, job::files::kJobIndex}; }

AreaFilesVerdict CheckAreaFilesWritable(const std::string& folder, const std::vector<std::string_view>& names) {
    AreaFilesVerdict verdict;
    const std::string root = vb::joinPath(folder, "");
    verdict.folderReadOnly = !vb::folderWritable(root);
    for (std::string_view name : names) {
        switch (vb::writeTargetAt(root + std::string(name))) {
            case vb::WriteTarget::NotAFile:
                verdict.notFiles.emplace_back(name);
                break;
            case vb::WriteTarget::ReadOnly:
                verdict.readOnly.emplace_back(name);
                break;
            case vb::WriteTarget::Missing:
            case vb::WriteTarget::Writable:
                break;
        }
    }
    return verdict;
}

AreaFilesVerdict CheckAreaFiles(const std::string& folder, const std::vector<std::string_view>& names,
                                const JobListUse& jobUse) {
    AreaFilesVerdict verdict = CheckAreaFilesWritable(folder, names);
    // A folder where a master should be is not read as one, nor is a master
    // that cannot be written (the files are opened as their writer opens
    // them, which such a file refuses): the writer is refused for it anyway.
    if (!verdict.notFiles.empty() || !verdict.readOnly.empty()) return verdict;
    const std::string root = vb::joinPath(folder, "");
    const store::Area area{root};
    const auto asked = [&](std::string_view table) {
        return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return vb::sameFileName(n, table); });
    };
    // The file of `name` as it is on disk, nothing when it is not there.
    const auto there = [&](std::string_view name) -> std::optional<std::string> {
        const std::string path = vb::resolveExisting(root + std::string(name));
        if (!vb::fileExists(path)) return std::nullopt;
        return path;
    };
    std::set<std::string, std::less<>> broken;  // the tables' spelling, or the name as asked

    // Every file of fixed records as whole as its layout says.
    job::NumberIndexFiles jobs = job::JobIndexFilesIn(root);
    jobs.dataPath = there(job::files::kJobs).value_or(jobs.dataPath);
    jobs.indexPath = there(job::files::kJobIndex).value_or(jobs.indexPath);
    jobs.unreadable = [](const std::string& bytes) { return jobCannotBe(bytes); };
    const AreaMaster jobLayouts[] = {{job::files::kJobs, job::KojiRecord::kLength},
                                     {job::files::kJobIndex, job::kJobSlots.blockLength}};
    for (std::string_view name : names) {
        std::optional<AreaMaster> layout = LayoutOf(name);
        for (const AreaMaster& j : jobLayouts)
            if (vb::sameFileName(name, j.name)) layout = j;
        if (!layout) continue;
        if (const auto path = there(name); path && !WholeBy(*layout, vb::fileLength(*path)))
            broken.emplace(layout->name);
    }
    const auto sound = [&](std::string_view name) { return asked(name) && !broken.contains(name) && there(name); };

    // The records.
    if (sound(store::files::kTankaData) &&
        anyRecordCannotBe<store::TankaRecordA>(*there(store::files::kTankaData), [&](std::string_view bytes) {
            int32_t code = 0;
            if (priceCannotBe(bytes, code)) return true;
            verdict.holdsPrice = verdict.holdsPrice || code != 0;
            return false;
        }))
        broken.emplace(store::files::kTankaData);
    if (sound(store::files::kMeiLinesA) &&
        anyRecordCannotBe<store::MeiLineRecordA>(*there(store::files::kMeiLinesA), lineCannotBe))
        broken.emplace(store::files::kMeiLinesA);
    std::vector<std::string> outOfStep;  // indexes, by name
    const std::vector<std::string_view> classFiles = ClassFiles();
    if (std::any_of(classFiles.begin(), classFiles.end(), asked)) {
        const store::ClassFilesCheck classes = store::InspectClassFiles(area);
        for (const std::string& name : classes.damaged)
            if (asked(name)) broken.insert(name);
        outOfStep.insert(outOfStep.end(), classes.outOfStep.begin(), classes.outOfStep.end());
    }
    if (sound(job::files::kKoshu) && anyRecordCannotBe<job::KoshuRecord>(*there(job::files::kKoshu), koshuCannotBe))
        broken.emplace(job::files::kKoshu);
    // The calculation items' files and the text masters.
    for (std::string_view name : names) {
        const std::optional<AreaMaster> layout = LayoutOf(name);
        const auto path = there(name);
        if (!layout || !path || broken.contains(layout->name)) continue;
        const bool resourceCodes = calc::ItemFileKindOf(name) == calc::ItemFileKind::ResourceCodes;
        if ((resourceCodes && anyRecordCannotBe<ResourceCodeRecord>(*path, resourceCodeCannotBe)) ||
            (layout->recordLength == 0 && textMasterCannotBe(*path, name)))
            broken.emplace(layout->name);
    }

    // The indexes of the unit prices and the sheet lines, with what they hold
    // past their master's last record.
    const std::vector<std::string_view> basic = BasicPriceFiles();
    if (std::any_of(basic.begin(), basic.end(), [&](std::string_view n) { return n != store::files::kTankaData &&
                                                                                 n != store::files::kMeiLinesA &&
                                                                                 asked(n); })) {
        const store::IndexCheck indexes = store::CheckBasicIndexes(area);
        for (const auto* list : {&indexes.outOfStep, &indexes.pastTheEnd})
            for (const std::string& path : *list) outOfStep.push_back(fileName(path));
    }
    // The job file and its index where a job copy reads and writes them.
    if ((asked(job::files::kJobs) || asked(job::files::kJobIndex)) && !broken.contains(job::files::kJobs) &&
        !broken.contains(job::files::kJobIndex)) {
        const JobListCheck check = checkJobList(root, jobs, there(job::files::kJobs).has_value(),
                                                there(job::files::kJobIndex).has_value(), jobUse);
        if (check.unreadable && asked(job::files::kJobs)) broken.emplace(job::files::kJobs);
        if (check.outOfStep && asked(job::files::kJobIndex)) outOfStep.emplace_back(job::files::kJobIndex);
    }
    // An index of a damaged master is not judged by its records: the master
    // is named already.
    for (const std::string& index : outOfStep) {
        for (const IndexedMaster& master : kIndexedMasters)
            if (vb::sameFileName(master.name, index) && asked(master.name) && !broken.contains(master.indexOf))
                broken.emplace(master.name);
        if (vb::sameFileName(index, job::files::kJobIndex)) broken.emplace(job::files::kJobIndex);
    }

    for (const IndexedMaster& master : kIndexedMasters)
        if (broken.contains(master.name)) verdict.damaged.emplace_back(master.name);
    for (const AreaMaster& master : kOtherAreaMasters)
        if (broken.contains(master.name)) verdict.damaged.emplace_back(master.name);
    for (const AreaMaster& j : jobLayouts)
        if (broken.contains(j.name)) verdict.damaged.emplace_back(j.name);
    for (std::string_view name : names)
        if (calc::ItemFileKindOf(name) != calc::ItemFileKind::None && broken.contains(name) &&
            std::find(verdict.damaged.begin(), verdict.damaged.end(), name) == verdict.damaged.end())
            verdict.damaged.emplace_back(name);
    return verdict;
}

AreaFilesVerdict CheckAreaFiles(const std::string& folder, const std::vector<std::string>& names,
                                const JobListUse& jobUse) {
    return CheckAreaFiles(folder, std::vector<std::string_view>(names.begin(), names.end()), jobUse);
}

std::string DamagedFilesText(const std::string& where, const std::vector<std::string>& names) {
    return where + " の " + text::NameList(names) + " が壊れています。";
}

std::string RefusedFilesText(const std::string& where, const AreaFilesVerdict& verdict) {
    std::string text;
    if (!verdict.damaged.empty()) text += DamagedFilesText(where, verdict.damaged);
    if (!verdict.notFiles.empty())
        text += where + " の " + text::NameList(verdict.notFiles) + " はファイルではないため、書き込めません。";
    if (!verdict.readOnly.empty())
        text += where + " の " + text::NameList(verdict.readOnly) + " は読み取り専用のため、書き込めません。";
    if (verdict.folderReadOnly) text += where + " は書き込みが許されていないフォルダーのため、書き込めません。";
    return text;
}

}  // namespace area_check
