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
// (CAP_LINUX_IMMUTABLE): where the test may not set them, those cases are
// left out and said so.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "job_copy_fixture.h"
#include "shell/file_error.h"

namespace unwritable_target_test {

using namespace copytest;

// The file system's attribute flags of `path`: set to `flags` while the
// object lives (nothing when they cannot be set: set() is false then).
class Attributes {
public:
    Attributes(const fs::path& path, int flags) : path_(path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &old_) == 0) {
            int now = old_ | flags;
            set_ = ::ioctl(fd, FS_IOC_SETFLAGS, &now) == 0;
        }
        ::close(fd);
    }
    ~Attributes() {
        if (!set_) return;
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ::ioctl(fd, FS_IOC_SETFLAGS, &old_);
        ::close(fd);
    }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;
    bool set() const { return set_; }

private:
    fs::path path_;
    int old_ = 0;
    bool set_ = false;
};

// The folder's mode without write for anyone while the object lives, the
// administrator's privilege to write there anyway given up on this thread.
class FolderWithoutWrite {
public:
    explicit FolderWithoutWrite(const fs::path& folder) : folder_(folder), mode_(fs::status(folder).permissions()) {
        fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct without[2] = {saved_[0], saved_[1]};
        without[CAP_DAC_OVERRIDE / 32].effective &= ~(1u << (CAP_DAC_OVERRIDE % 32));
        dropped_ = ::syscall(SYS_capset, &header_, without) == 0;
    }
    ~FolderWithoutWrite() {
        if (dropped_) ::syscall(SYS_capset, &header_, saved_);
        fs::permissions(folder_, mode_);
    }
    FolderWithoutWrite(const FolderWithoutWrite&) = delete;
    FolderWithoutWrite& operator=(const FolderWithoutWrite&) = delete;

private:
    fs::path folder_;
    fs::perms mode_;
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

using UnwritableTarget = FilledAreas;

TEST_F(UnwritableTarget, ACopyIntoAnAreaItCannotWriteNamesTheFolderOrTheFileAndWritesNothing) {
    struct Writer {
        const char* name;
        std::function<bool()> run;  // true when it went on
    };
    const Writer writers[] = {
        {"copy of basic prices",
         [this]() { return CopyPricesTo(source(), target()) != maint::MasterCopyEnd::Refused; }},
        {"copy of classes",
         [this]() { return CopyClassesTo(source(), target()) != maint::ClassCopyEnd::Stay; }},
        {"job copy",
         [this]() { return CopyJobTo(source(), target(), sourceRecord, 12); }},
    };
    struct Condition {
        const char* name;
        std::string said;  // what the refusal names
        // Makes the area unwritable while the returned guard lives; empty
        // when this test may not.
        std::function<std::shared_ptr<void>(const fs::path& area)> make;
    };
    const std::string where = target();
    const Condition conditions[] = {
        {"the area's folder without write access", where + " は書き込みが許されていないフォルダーのため、書き込めません。",
         [](const fs::path& area) { return std::make_shared<FolderWithoutWrite>(area); }},
        {"the area's folder immutable", where + " は書き込みが許されていないフォルダーのため、書き込めません。",
         [](const fs::path& area) -> std::shared_ptr<void> {
             auto guard = std::make_shared<Attributes>(area, FS_IMMUTABLE_FL);
             return guard->set() ? guard : nullptr;
         }},
        {"the prices append-only", where + " の nM-DATA.mas は読み取り専用のため、書き込めません。",
         [](const fs::path& area) -> std::shared_ptr<void> {
             auto guard = std::make_shared<Attributes>(area / "nM-DATA.mas", FS_APPEND_FL);
             return guard->set() ? guard : nullptr;
         }},
    };
    for (const Condition& c : conditions)
        for (const Writer& w : writers) {
            if (std::string(w.name) != "copy of basic prices" && std::string(c.name) == "the prices append-only")
                continue;  // only that copy writes the prices
            SCOPED_TRACE(std::string(w.name) + ", " + c.name);
            const Tree before = readTree(other.path());
            dialogs.clear();
            dialogs.answer(ui::vbOK);
            bool wentOn = true;
            bool ended = false;
            {
                const std::shared_ptr<void> unwritable = c.make(other.path());
                if (!unwritable) {
                    std::printf("left out (this process may not set the attribute): %s\n", c.name);
                    continue;
                }
                try {
                    wentOn = w.run();
                } catch (const shell::ProgramEnded&) {
                    ended = true;
                }
            }
            EXPECT_FALSE(ended) << "the program ended";
            EXPECT_FALSE(wentOn);
            EXPECT_EQ(readTree(other.path()), before);
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_EQ(dialogs.messages()[0], c.said + "コピーできませんでした。");
            EXPECT_FALSE(fs::exists(other.path() / "MASCOPY.TMP"));
            EXPECT_FALSE(fs::exists(other.path() / "JOBCOPY.TMP"));
        }
}

}  // namespace unwritable_target_test
