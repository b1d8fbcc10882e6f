// A copy into an area that cannot be written for another reason than the
// mode of the files it writes (the area's folder without write access for
// this process, the folder or a master kept from change by the file
// system's attributes) is refused before anything is written, naming the
// folder or the file, as a read-only master is; it never meets the write
// error half-way and ends the program with a bare "70:書き込みできません。".
//
// The folder's write access is taken away by its mode; a process of the
// administrator, which the system lets write anyway, gives up that
// privilege (CAP_DAC_OVERRIDE) on the test's thread for the case, as a
// user without it writes. The attributes need the privilege to set
// (CAP_LINUX_IMMUTABLE): where the test may not set them, their test is
// skipped and said so.
//
// The job copies price with the area's price master and its code index
// (the list of the prices a copy lacks there; in the same area the
// conversion of master prices and the recalculation) through the stores,
// which open them for writing: one that cannot be written is refused as
// well, where the copy used to be put in place whole and then end the
// program with "70:書き込みできません。".
#include <gtest/gtest.h>

#include <linux/fs.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "job_copy_fixture.h"
#include "shell/file_error.h"
#include "store/class_master.h"
#include "support/file_attributes.h"

namespace unwritable_target_test {

using namespace copytest;

using Attributes = testsupport::FileAttributes;

// The folder's mode without write for anyone while the object lives, the
// administrator's privilege to write there anyway given up on this thread.
class FolderWithoutWrite {
public:
    explicit FolderWithoutWrite(const fs::path& folder) : folder_(folder), mode_(fs::status(folder).permissions()) {
        fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        plainUser_ = std::make_unique<testsupport::WithoutFilePrivileges>();
    }
    ~FolderWithoutWrite() {
        plainUser_.reset();
        fs::permissions(folder_, mode_);
    }
    FolderWithoutWrite(const FolderWithoutWrite&) = delete;
    FolderWithoutWrite& operator=(const FolderWithoutWrite&) = delete;

private:
    fs::path folder_;
    fs::perms mode_;
    std::unique_ptr<testsupport::WithoutFilePrivileges> plainUser_;
};

class UnwritableTarget : public FilledAreas {
protected:
    // Both areas have been opened before and keep their lock files, as every
    // area a user works in does: the lock is taken there whatever the
    // folder allows, and the copy's own check speaks.
    void SetUp() override {
        FilledAreas::SetUp();
        area.writeText("VARNEL.LCK", "");
        other.writeText("VARNEL.LCK", "");
    }
    struct Writer {
        const char* name;
        std::function<bool()> run;  // true when it went on
        bool source;                // it writes into the source area (the open one), else into the other
        bool prices;                // it writes or prices with the basic prices
    };
    struct Condition {
        const char* name;
        const char* file;  // the file the refusal names, nullptr: the folder
        // Makes the area unwritable while the returned guard lives; empty
        // when this test may not.
        std::function<std::shared_ptr<void>(const fs::path& area)> make;
    };

    std::vector<Writer> writers() {
        return {
            {"copy of basic prices",
             [this]() { return CopyPricesTo(source(), target()) != maint::MasterCopyEnd::Refused; }, false, true},
            {"copy of classes", [this]() { return CopyClassesTo(source(), target()) != maint::ClassCopyEnd::Stay; },
             false, false},
            {"job copy", [this]() { return CopyJobTo(source(), target(), sourceRecord, 12); }, false, true},
            {"job copy over a job",
             [this]() { return CopyJobTo(source(), target(), sourceRecord, 9, maint::FindJobInArea(target(), 9)); },
             false, true},
            {"price-adjusted copy", [this]() { return CopyJobWithRatesTo(sourceRecord, 12); }, true, true},
        };
    }

    // Each writer under each condition: refused with one message naming the
    // folder or the file, nothing of its area changed, the program not ended.
    void refusedUnder(const std::vector<Condition>& conditions) {
        for (const Condition& c : conditions)
            for (const Writer& w : writers()) {
                if (c.file != nullptr && !w.prices) continue;  // the class copy does not touch the prices
                SCOPED_TRACE(std::string(w.name) + ", " + c.name);
                const testsupport::Folder& into = w.source ? area : other;
                const std::string where = w.source ? source() : target();
                const Tree before = readTree(into.path());
                dialogs.clear();
                dialogs.answer(ui::vbOK);
                bool wentOn = true;
                bool ended = false;
                {
                    const std::shared_ptr<void> unwritable = c.make(into.path());
                    ASSERT_TRUE(unwritable) << "the condition could not be made";
                    try {
                        wentOn = w.run();
                    } catch (const shell::ProgramEnded&) {
                        ended = true;
                    }
                }
                EXPECT_FALSE(ended) << "the program ended";
                EXPECT_FALSE(wentOn);
                EXPECT_EQ(differing(readTree(into.path()), before), "");
                ASSERT_EQ(dialogs.messages().size(), 1u);
                EXPECT_EQ(dialogs.messages()[0],
                          where +
                              (c.file == nullptr ? std::string(" は書き込みが許されていないフォルダーのため、")
                                                 : std::string(" の ") + c.file + " は読み取り専用のため、") +
                              "書き込めません。コピーできませんでした。");
                EXPECT_FALSE(fs::exists(into.path() / "MASCOPY.TMP"));
                EXPECT_FALSE(fs::exists(into.path() / "JOBCOPY.TMP"));
            }
    }
};

// The attribute `flags` set on what `name` names in the area (the area's
// folder itself when empty).
std::function<std::shared_ptr<void>(const fs::path&)> attributeOn(const char* name, int flags) {
    return [name, flags](const fs::path& area) -> std::shared_ptr<void> {
        auto guard = std::make_shared<Attributes>(*name ? area / name : area, flags);
        return guard->set() ? guard : nullptr;
    };
}

TEST_F(UnwritableTarget, ACopyIntoAnAreaWhoseFolderItMayNotWriteNamesTheFolderAndWritesNothing) {
    refusedUnder({{"the area's folder without write access", nullptr,
                   [](const fs::path& area) { return std::make_shared<FolderWithoutWrite>(area); }}});
}

TEST_F(UnwritableTarget, ACopyIntoAnAreaKeptFromChangeNamesTheFolderOrTheFileAndWritesNothing) {
    {
        const Attributes probe(other.path() / "nM-DATA.mas", FS_APPEND_FL);
        if (!probe.set()) GTEST_SKIP() << "this process may not set the file system's attributes";
    }
    refusedUnder({
        {"the area's folder immutable", nullptr, attributeOn("", FS_IMMUTABLE_FL)},
        {"the prices append-only", "nM-DATA.mas", attributeOn("nM-DATA.mas", FS_APPEND_FL)},
        {"the prices immutable", "nM-DATA.mas", attributeOn("nM-DATA.mas", FS_IMMUTABLE_FL)},
        {"the code index immutable", "nM-IXO.mas", attributeOn("nM-IXO.mas", FS_IMMUTABLE_FL)},
    });
}

// The copies only read the source area: with every file there kept from
// change (its lock file aside, which the program holds), each copies as it
// does from any area, instead of meeting "70:書き込みできません。" on a file it
// opened as if to write it, and the source keeps every byte.
TEST_F(UnwritableTarget, ACopyFromAnAreaKeptFromChangeReadsItAndCopies) {
    const fs::path prices = area.path() / "nM-DATA.mas";
    {
        const Attributes probe(prices, FS_IMMUTABLE_FL);
        if (!probe.set()) GTEST_SKIP() << "this process may not set the file system's attributes";
    }
    // A middle and a small class beside the large one, so that every class
    // file the copy reads is there.
    store::Bunrui2Record middle;
    middle.LargeCode = 1;
    middle.MiddleCode = 1;
    middle.ClassName = "中1";
    store::PutBunrui2(store::Area{source()}, 1, middle);
    store::Bunrui3Record small;
    small.LargeCode = 1;
    small.MiddleCode = 1;
    small.SmallCode = 1;
    small.ClassName = "小1";
    store::PutBunrui3(store::Area{source()}, 1, small);
    vb::closeOpenFiles();
    struct Copy {
        const char* name;
        std::function<bool()> run;
        const char* written;  // a file of the other area the copy writes
    };
    const std::vector<Copy> copies = {
        {"job copy", [this]() { return CopyJobTo(source(), target(), sourceRecord, 12); }, "n0000012.UCH"},
        {"copy of basic prices",
         [this]() { return CopyPricesTo(source(), target()) == maint::MasterCopyEnd::Finished; }, "nM-DATA.mas"},
        {"copy of classes",
         [this]() {
             // Every large class, so that the source's class 1 is copied (a
             // copy of nothing writes nothing).
             maint::ClassCopyJob job;
             job.sourceFolder = source();
             job.targetFolder = target();
             job.only29to32 = false;
             return maint::runClassCopy(job) != maint::ClassCopyEnd::Stay;
         },
         "bun1.mas"},
    };
    for (const Copy& c : copies) {
        SCOPED_TRACE(c.name);
        const Tree sourceBefore = readTree(area.path());
        const Tree targetBefore = readTree(other.path());
        dialogs.clear();
        dialogs.onUnexpected = [](const std::string&) {};
        bool copied = false;
        bool ended = false;
        {
            std::vector<std::unique_ptr<Attributes>> kept;
            for (const auto& e : fs::directory_iterator(area.path()))
                if (e.is_regular_file() && e.path().filename() != "VARNEL.LCK")
                    kept.push_back(std::make_unique<Attributes>(e.path(), FS_IMMUTABLE_FL));
            vb::closeOpenFiles();
            try {
                copied = c.run();
            } catch (const shell::ProgramEnded&) {
                ended = true;
            }
            vb::closeOpenFiles();
        }
        EXPECT_FALSE(ended) << "the program ended";
        EXPECT_TRUE(copied) << testing::PrintToString(dialogs.messages());
        for (const std::string& m : dialogs.messages()) EXPECT_EQ(m.find("70:"), std::string::npos) << m;
        EXPECT_EQ(differing(readTree(area.path()), sourceBefore), "");
        const Tree targetAfter = readTree(other.path());
        ASSERT_TRUE(targetAfter.contains(c.written));
        EXPECT_NE(targetBefore.contains(c.written) ? targetBefore.at(c.written) : std::string(), targetAfter.at(c.written));
    }
}

}  // namespace unwritable_target_test
