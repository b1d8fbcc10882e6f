// Every writer that changes another area's masters or job list checks the
// files it will write into before it writes, with the check the transfer
// program makes of a release: a target whose code index is a block short or
// zeroed, whose master is a byte short or holds a zeroed record, or whose
// master or index cannot be written (read-only, a folder in its place) is
// refused with a message naming the file, and not one byte of the target
// changes.
// The same target, sound, is written into: the damage alone refuses it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "job_copy_fixture.h"
#include "maint/class_copy.h"
#include "maint/job_copy_runs.h"
#include "maint/master_copy.h"
#include "store/bunrui_records.h"
#include "store/class_master.h"

namespace damaged_target_test {

using namespace copytest;

// The target's 37 prices are codes 1 to 37 of the source's 42; its middle
// classes three of the source's four; its jobs 9, 10 and 11.
constexpr int kSourcePrices = 42, kTargetPrices = 37;

store::Bunrui1Record largeClass(int16_t n) {
    store::Bunrui1Record r;
    r.ClassNo = n;
    r.ClassName = "大" + std::to_string(n);
    return r;
}
store::Bunrui2Record middleClass(uint8_t large, uint8_t middle) {
    store::Bunrui2Record r;
    r.LargeCode = large;
    r.MiddleCode = middle;
    r.ClassName = "中" + std::to_string(middle);
    return r;
}

class DamagedTarget : public TwoAreas {
protected:
    void SetUp() override {
        TwoAreas::SetUp();
        for (int32_t c = 1; c <= kSourcePrices; ++c) store::AppendTankaA(masterPrice(c, 100 * c));
        const store::Area here{source()}, there{target()};
        store::PutBunrui1(here, 1, largeClass(1));
        for (uint8_t m = 1; m <= 4; ++m) store::PutBunrui2(here, m, middleClass(1, m));
        sourceRecord = addJob(source(), 5);
        inJob(source(), 5, [] {
            store::AppendTankaB(job::ShownJobFiles(), jobPrice(100, 500));
            store::WriteUchiLine(job::ShownJobFiles(), 1, uchiLine(100, 2));
        });
        addJob(source(), 6);
        {
            testsupport::OpenedArea in(target());
            // Priced otherwise than in the source: a copy of the prices changes them.
            for (int32_t c = 1; c <= kTargetPrices; ++c) store::AppendTankaA(masterPrice(c, 100 * c + 1));
        }
        store::PutBunrui1(there, 1, largeClass(1));
        for (uint8_t m = 1; m <= 3; ++m) store::PutBunrui2(there, m, middleClass(1, m));
        for (int32_t no : {9, 10, 11}) addJob(target(), no);
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
    }

    int32_t sourceRecord = 0;
};

// A writer and the files of its target it writes into.
struct Writer {
    const char* name;
    bool intoSource;     // the price-adjusted copy writes into the open area
    const char* index;   // its code index
    const char* master;  // the master that index mirrors
    int recordLength;    // of the master
    int indexBlock;      // bytes of a block of the index
    // The file named when a record of the master is zeroed: the master where
    // its records tell (a unit price of zero bytes), else its index, which
    // no longer mirrors it.
    const char* zeroedNames;
};

// A damage done to the target's files and the file it names.
struct Damage {
    const char* what;
    std::function<void(std::string& index, std::string& master, const Writer& w)> apply;
    bool namesIndex;  // else the master (a zeroed record: as the writer says)
    bool zeroedRecord;
    // What is done to the files once written: a file that cannot be written.
    std::function<void(const fs::path& index, const fs::path& master)> onDisk = {};
    const char* fault = " が壊れています。";
};

constexpr const char* kReadOnly = " は読み取り専用のため、書き込めません。";
constexpr const char* kNotAFile = " はファイルではないため、書き込めません。";

void readOnly(const fs::path& file) {
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}
void folderInstead(const fs::path& file) {
    fs::remove(file);
    fs::create_directory(file);
}

TEST_F(DamagedTarget, EveryWriterRefusesADamagedTargetNamingTheFileAndWritesNothing) {
    const std::map<std::string, std::function<bool(const std::string&)>> runs = {
        // True when the writer went on to write.
        {"copy of basic prices, adding",
         [](const std::string& folder) {
             maint::MasterCopyJob job;
             job.sourceFolder = shell::state().DataFolderPath;
             job.targetFolder = folder;
             job.mode = 1;
             return maint::runMasterCopy(job) == maint::MasterCopyEnd::Finished;
         }},
        {"copy of basic prices, chosen fields",
         [](const std::string& folder) {
             maint::MasterCopyJob job;
             job.sourceFolder = shell::state().DataFolderPath;
             job.targetFolder = folder;
             job.mode = 3;
             job.fields.prices = true;
             return maint::runMasterCopy(job) == maint::MasterCopyEnd::Finished;
         }},
        {"copy of classes",
         [](const std::string& folder) {
             maint::ClassCopyJob job;
             job.sourceFolder = shell::state().DataFolderPath;
             job.targetFolder = folder;
             job.mode = 1;
             // Every large class: the source's middle class 1-4, which the
             // target lacks, is copied (a copy of nothing writes nothing).
             job.only29to32 = false;
             return maint::runClassCopy(job) == maint::ClassCopyEnd::Finished;
         }},
        {"job copy into another area",
         [this](const std::string& folder) {
             maint::AreaJobCopy c;
             c.sourceFolder = source();
             c.targetFolder = folder;
             c.sourceRecord = sourceRecord;
             c.targetNo = 12;
             return maint::CopyJobBetweenAreas(c);
         }},
        {"price-adjusted copy",
         [this](const std::string&) {
             maint::RateJobCopy c;
             c.sourceRecord = sourceRecord;
             c.targetNo = 12;
             c.factor = maint::FactorOfRate(10);
             return maint::CopyJobWithRates(c);
         }},
    };
    const Writer writers[] = {
        {"copy of basic prices, adding", false, "nM-IXO.mas", "nM-DATA.mas", store::TankaRecordA::kLength, 900,
         "nM-DATA.mas"},
        {"copy of basic prices, chosen fields", false, "nM-IXO.mas", "nM-DATA.mas", store::TankaRecordA::kLength, 900,
         "nM-DATA.mas"},
        {"copy of classes", false, "bunIX2.MAS", "bun2.mas", store::Bunrui2Record::kLength, 300, "bunIX2.MAS"},
        {"job copy into another area", false, "N_K-IXO.RDM", "N_KOJI.RDM", job::KojiRecord::kLength, 300, "N_K-IXO.RDM"},
        {"price-adjusted copy", true, "N_K-IXO.RDM", "N_KOJI.RDM", job::KojiRecord::kLength, 300, "N_K-IXO.RDM"},
    };
    const Damage damages[] = {
        {"none", [](std::string&, std::string&, const Writer&) {}, false, false},
        {"the code index one block short",
         [](std::string& index, std::string&, const Writer& w) {
             index.resize(index.size() - static_cast<size_t>(w.indexBlock));
         },
         true, false},
        {"the code index zeroed",
         [](std::string& index, std::string&, const Writer&) { index.assign(index.size(), '\0'); }, true, false},
        {"the master one byte short", [](std::string&, std::string& master, const Writer&) { master.pop_back(); },
         false, false},
        {"its second record zeroed",
         [](std::string&, std::string& master, const Writer& w) {
             const auto length = static_cast<size_t>(w.recordLength);
             master.replace(length, length, std::string(length, '\0'));
         },
         false, true},
        // Read-only: its mode lets nobody write it (0444), which holds for the
        // administrator too, who could write it all the same.
        {"the master read-only", [](std::string&, std::string&, const Writer&) {}, false, false,
         [](const fs::path&, const fs::path& master) { readOnly(master); }, kReadOnly},
        {"the code index replaced by a folder", [](std::string&, std::string&, const Writer&) {}, true, false,
         [](const fs::path& index, const fs::path&) { folderInstead(index); }, kNotAFile},
        {"the master replaced by a folder", [](std::string&, std::string&, const Writer&) {}, false, false,
         [](const fs::path&, const fs::path& master) { folderInstead(master); }, kNotAFile},
    };
    int refusedWrongly = 0;
    for (const Writer& w : writers)
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string(w.name) + ", " + d.what);
            // Both areas made anew.
            TearDown();
            vb::closeOpenFiles();
            fs::remove_all(area.path());
            fs::remove_all(other.path());
            SetUp();
            const std::string folder = w.intoSource ? source() : target();
            const testsupport::Folder& files = w.intoSource ? area : other;
            std::string index = files.readText(w.index), master = files.readText(w.master);
            ASSERT_FALSE(index.empty());
            ASSERT_EQ(master.size() % static_cast<size_t>(w.recordLength), 0u);
            d.apply(index, master, w);
            files.writeText(w.index, index);
            files.writeText(w.master, master);
            if (d.onDisk) d.onDisk(files.path() / w.index, files.path() / w.master);
            // The area's files but its lock, which says only who held it last,
            // and every name in it (a work folder left behind shows there).
            const auto filesNow = [&] {
                testsupport::FolderFiles now = testsupport::readFolderFiles(files.path());
                now.erase("VARNEL.LCK");
                for (const auto& e : fs::directory_iterator(files.path()))
                    if (e.is_directory()) now["folder " + e.path().filename().string()] = "";
                return now;
            };
            const testsupport::FolderFiles before = filesNow();
            dialogs.clear();
            dialogs.onUnexpected = [](const std::string&) {};
            for (int i = 0; i < 4; ++i) dialogs.answer(ui::vbOK);
            const bool wrote = runs.at(w.name)(folder);
            const std::string changed = testsupport::filesChanged(before, filesNow());
            if (std::string(d.what) == "none") {
                EXPECT_TRUE(wrote);
                EXPECT_NE(changed, "") << "a sound target is written into";
            } else {
                const std::string named = d.zeroedRecord ? w.zeroedNames : d.namesIndex ? w.index : w.master;
                EXPECT_FALSE(wrote);
                // Records of the master, as many as before (a copy through a
                // code index that misses the target's prices adds them again).
                if (fs::is_regular_file(files.path() / w.master)) {
                    EXPECT_EQ(files.readText(w.master).size() / static_cast<size_t>(w.recordLength),
                              master.size() / static_cast<size_t>(w.recordLength));
                }
                EXPECT_EQ(changed, "");
                EXPECT_EQ(dialogs.messages(),
                          std::vector<std::string>{folder + " の " + named + d.fault + "コピーできませんでした。"});
                EXPECT_EQ(dialogs.calls().empty() ? "" : dialogs.last().title, "データコピー");
                refusedWrongly += wrote || !changed.empty() ? 1 : 0;
            }
        }
    RecordProperty("writtenIntoADamagedTarget", refusedWrongly);
}

// The job file of `folder` grown to `count` records by jobs 1001, 1002, …
// after those it holds, and its index written anew by hand: 42 seven-digit
// slots a 300-byte block, "0000000" past the last record, each block's last
// six bytes "000000".
void growJobList(const testsupport::Folder& folder, int32_t count) {
    std::string records = folder.readText("N_KOJI.RDM");
    std::vector<int32_t> numbers;
    for (std::size_t at = 0; at < records.size(); at += job::KojiRecord::kLength)
        numbers.push_back(
            job::KojiRecord::decode(std::string_view(records).substr(at, job::KojiRecord::kLength)).JobNo);
    while (static_cast<int32_t>(numbers.size()) < count) {
        job::KojiRecord r;
        r.JobNo = 1001 + static_cast<int32_t>(numbers.size());
        r.JobName1 = "工事";
        r.EstimateKind = "1";
        records += r.encode();
        numbers.push_back(r.JobNo);
    }
    std::string index;
    for (std::size_t first = 0; first < numbers.size(); first += 42) {
        for (std::size_t k = first; k < first + 42; ++k) {
            char slot[8];
            std::snprintf(slot, sizeof slot, "%07d", k < numbers.size() ? numbers[k] : 0);
            index += slot;
        }
        index += "000000";
    }
    folder.writeText("N_KOJI.RDM", records);
    folder.writeText("N_K-IXO.RDM", index);
}

// The job copies check the job list where they look and write, whatever its
// length: the last record's block (a new job's slot goes after it), the block
// of the next record's slot, the blocks of the slots found for the numbers
// they look up (the target's, and the source's in the same area); a job file
// cut short. Damage there refuses the copy naming the file, nothing written.
// Lists of 84 records (the next record opens a third block, not yet in the
// index) and of 100 (its slot goes into the third block).
// A number the index does not find is free only when no record holds it: a
// job whose slot was blanked in a middle block (record 50, job 1050, with
// its own files written or registered without any yet) is neither
// overwritten nor registered twice, and its record stays as it was. A
// deleted job (its record and its slot blank), with or without the files it
// left behind, belongs to no one: a copy into that number goes ahead.
TEST_F(DamagedTarget, JobCopiesRefuseDamageWhereTheyLookAndWriteInALongJobList) {
    constexpr int kBlock = 300;
    const auto zeroBlock = [](int block) {
        return [block](std::string& index, std::string&) {
            index.replace(static_cast<std::size_t>((block - 1) * kBlock), kBlock, std::string(kBlock, '\0'));
        };
    };
    const auto zeroRecord = [](int record) {
        return [record](std::string&, std::string& jobs) {
            const auto length = static_cast<std::size_t>(job::KojiRecord::kLength);
            jobs.replace(static_cast<std::size_t>(record - 1) * length, length, std::string(length, '\0'));
        };
    };
    // The slot of `record` filled with `fill` (42 seven-digit slots a block,
    // six bytes after them).
    const auto blankSlot = [](std::string& index, int record, char fill) {
        const auto at = static_cast<std::size_t>((record - 1) / 42 * kBlock + (record - 1) % 42 * 7);
        index.replace(at, 7, std::string(7, fill));
    };
    const auto slotBlanked = [blankSlot](int record, char fill) {
        return [blankSlot, record, fill](std::string& index, std::string&) { blankSlot(index, record, fill); };
    };
    // The job of `record` deleted as the job form deletes one: a cleared
    // record and a blank slot.
    const auto deleted = [blankSlot](int record) {
        return [blankSlot, record](std::string& index, std::string& jobs) {
            const auto length = static_cast<std::size_t>(job::KojiRecord::kLength);
            jobs.replace(static_cast<std::size_t>(record - 1) * length, length, job::KojiRecord().encode());
            blankSlot(index, record, '0');
        };
    };
    const struct {
        const char* what;
        bool withRates;  // the price-adjusted copy in the source area, else the copy into the target area
        int32_t records;
        int32_t targetNo;
        std::function<void(std::string& index, std::string& jobs)> damage;
        const char* named;    // "" for a copy that goes ahead
        int32_t filesOf = 0;  // the job given its own files (a breakdown line and a price) first
    } cases[] = {
        {"sound, 100 jobs", false, 100, 12, [](std::string&, std::string&) {}, ""},
        {"sound, 84 jobs, with rates", true, 84, 12, [](std::string&, std::string&) {}, ""},
        {"the last record's block zeroed, 84 jobs", false, 84, 12, zeroBlock(2), "N_K-IXO.RDM"},
        {"the next record's block zeroed, 100 jobs", false, 100, 12, zeroBlock(3), "N_K-IXO.RDM"},
        {"the index a block short, 100 jobs", false, 100, 12,
         [](std::string& index, std::string&) { index.resize(index.size() - kBlock); }, "N_K-IXO.RDM"},
        {"the job file a byte short, 100 jobs", false, 100, 12,
         [](std::string&, std::string& jobs) { jobs.pop_back(); }, "N_KOJI.RDM"},
        {"the overwritten job's record zeroed", false, 100, 1010, zeroRecord(10), "N_K-IXO.RDM"},
        {"the target number in a slot past the last record", false, 100, 12,
         [](std::string& index, std::string&) {
             index += std::string(kBlock, '0');
             index.replace(static_cast<std::size_t>(3 * kBlock + 7 * 5), 7, "0000012");
         },
         "N_K-IXO.RDM"},
        {"the source's record zeroed, with rates", true, 100, 12, zeroRecord(1), "N_K-IXO.RDM"},
        {"the next record's block zeroed, with rates", true, 100, 12, zeroBlock(3), "N_K-IXO.RDM"},
        {"the target's slot in a middle block \"0000000\"", false, 100, 1050, slotBlanked(50, '0'), "N_K-IXO.RDM",
         1050},
        {"the target's slot in a middle block NUL", false, 100, 1050, slotBlanked(50, '\0'), "N_K-IXO.RDM", 1050},
        {"the target's slot in a middle block \"0000000\", with rates", true, 100, 1050, slotBlanked(50, '0'),
         "N_K-IXO.RDM", 1050},
        {"the target's slot in a middle block NUL, with rates", true, 100, 1050, slotBlanked(50, '\0'), "N_K-IXO.RDM",
         1050},
        {"a registered job without work files, its slot in a middle block \"0000000\"", false, 100, 1050,
         slotBlanked(50, '0'), "N_K-IXO.RDM"},
        {"a registered job without work files, its slot in a middle block NUL", false, 100, 1050, slotBlanked(50, '\0'),
         "N_K-IXO.RDM"},
        {"a registered job without work files, its slot in a middle block \"0000000\", with rates", true, 100, 1050,
         slotBlanked(50, '0'), "N_K-IXO.RDM"},
        {"a registered job without work files, its slot in a middle block NUL, with rates", true, 100, 1050,
         slotBlanked(50, '\0'), "N_K-IXO.RDM"},
        {"a deleted job's slot in a middle block, no files left", false, 100, 1050, deleted(50), ""},
        {"a deleted job's slot in a middle block, no files left, with rates", true, 100, 1050, deleted(50), ""},
        {"files a deleted job left in a middle block", false, 100, 1050, deleted(50), "", 1050},
        {"files a deleted job left in a middle block, with rates", true, 100, 1050, deleted(50), "", 1050},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        vb::closeOpenFiles();
        fs::remove_all(area.path());
        fs::remove_all(other.path());
        SetUp();
        const testsupport::Folder& files = c.withRates ? area : other;
        const std::string folder = c.withRates ? source() : target();
        growJobList(files, c.records);
        if (c.filesOf != 0)
            inJob(folder, c.filesOf, [] {
                store::AppendTankaB(job::ShownJobFiles(), jobPrice(200, 700));
                store::WriteUchiLine(job::ShownJobFiles(), 1, uchiLine(200, 3));
            });
        vb::closeOpenFiles();
        std::string index = files.readText("N_K-IXO.RDM"), jobs = files.readText("N_KOJI.RDM");
        c.damage(index, jobs);
        files.writeText("N_K-IXO.RDM", index);
        files.writeText("N_KOJI.RDM", jobs);
        store::SlotIndex::forgetAll();
        const Tree before = readTree(files.path());
        dialogs.clear();
        dialogs.onUnexpected = [](const std::string&) {};
        for (int i = 0; i < 4; ++i) dialogs.answer(ui::vbOK);
        bool wrote = false;
        if (c.withRates) {
            maint::RateJobCopy copy;
            copy.sourceRecord = sourceRecord;
            copy.targetNo = c.targetNo;
            copy.factor = maint::FactorOfRate(10);
            wrote = maint::CopyJobWithRates(copy);
        } else {
            maint::AreaJobCopy copy;
            copy.sourceFolder = source();
            copy.targetFolder = target();
            copy.sourceRecord = sourceRecord;
            copy.targetNo = c.targetNo;
            copy.targetRecord = maint::FindJobInArea(target(), c.targetNo);
            wrote = maint::CopyJobBetweenAreas(copy);
        }
        if (std::string(c.named).empty()) {
            EXPECT_TRUE(wrote);
            EXPECT_EQ(maint::FindJobInArea(folder, c.targetNo), c.records + 1);
            continue;
        }
        EXPECT_FALSE(wrote);
        EXPECT_EQ(readTree(files.path()) == before, true) << "the area was written into";
        EXPECT_EQ(dialogs.messages(),
                  std::vector<std::string>{folder + " の " + c.named + " が壊れています。コピーできませんでした。"});
    }
}

}  // namespace damaged_target_test
