#include "shell/area_lock.h"

#include <sys/stat.h>

#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/record_file.h"
#include "shell/file_names.h"
#include "shell/paths.h"

namespace shell {

namespace {

// The area the program has open: its lock, and which folder was last said
// to be held by which other program (inUseKey).
struct OpenArea {
    sys::FolderLock lock;
    std::string inUseSaid;
};

OpenArea& openArea() {
    static OpenArea area;
    return area;
}

sys::FolderLock& areaLock() { return openArea().lock; }

constexpr const char* kInUseTitle = "データ領域使用中";
constexpr const char* kRefusedTitle = "データ領域";
constexpr const char* kReadOnly = "このデータ領域は読み取り専用で開きます。";
constexpr const char* kNotWritten = "このデータ領域には書き込めません。";
constexpr const char* kOtherArea = "\n\n別のデータ領域を選んでください。";
// A holder on another computer may hold the area where its locks are not
// seen here: the user, who can go and see, chooses.
constexpr const char* kElsewhere =
    "\n\nこのプログラムは別のコンピュータで動いているため、まだ使用中かどうかをここから確かめられません。"
    "そのプログラムが終わっていることを確かめた場合に限り、引き継いでください。\n\n"
    "はい：引き継いで書き込みます\n";
constexpr const char* kElsewhereReadOnly = "いいえ：読み取り専用で開きます";
constexpr const char* kElsewhereNotWritten = "いいえ：書き込みません";

std::string orUnknown(const std::string& text) { return text.empty() ? "不明" : text; }

// What a take that did not hold the area ends its message with.
struct Endings {
    std::string refused;  // after what stands at the lock file's name
    std::string inUse;    // after who holds the area
    bool sayReadOnly;     // whether an area opened for reading only is said so
    // Which area in use was said last, kept here (inUseKey; nullptr: none
    // kept); with `onceOnly`, a refusal that would say the same again is a
    // beep.
    std::string* inUseSaid = nullptr;
    bool onceOnly = false;
};

// The folder (by its device and inode, however it is spelt) and its holder
// as a refusal says them.
std::string inUseKey(const std::string& folder, const sys::LockHolder& h) {
    struct stat st {};
    std::string key;
    try {
        if (vb::door::lookAsRead(folder, st)) key = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    } catch (const vb::PlatformError&) {
    }
    if (key.empty()) key = folder;
    return key + "\n" + h.program + "\n" + h.host + "\n" + h.login + "\n" + std::to_string(h.pid);
}

// Whether the area at `folder` may be used for `use` after `lock`'s take of
// it came to `result`; where it may not (or is opened for reading only) the
// message says why.
bool admitted(sys::FolderLock& lock, sys::FolderLock::Result result, const std::string& folder, AreaUse use,
              const Endings& endings) {
    switch (result) {
        case sys::FolderLock::Result::Taken:
            return true;
        case sys::FolderLock::Result::NoFolder:
            lock.release();  // the area held before is left
            return true;
        case sys::FolderLock::Result::Unlockable:
            // No file of the area stays open for writing from before: each
            // is opened again as the area now allows, so every write there
            // meets the refusal.
            vb::closeOpenFiles();
            if (use == AreaUse::Write) {
                vb::MsgBox(lock.refusal() + kNotWritten, vb::vbExclamation, std::string(kRefusedTitle));
                lock.release();
                return false;
            }
            if (endings.sayReadOnly)
                vb::MsgBox(lock.refusal() + kReadOnly, vb::vbExclamation, std::string(kRefusedTitle));
            return true;
        case sys::FolderLock::Result::Refused:
            vb::MsgBox(lock.refusal() + endings.refused, vb::vbExclamation, std::string(kRefusedTitle));
            return false;
        case sys::FolderLock::Result::HeldByOther:
            break;
        case sys::FolderLock::Result::HeldElsewhere: {
            // The program's own area may be opened for reading only; a
            // writer, or a reader of the area whole, is refused instead.
            const bool readOnly = use == AreaUse::Open && endings.inUseSaid != nullptr;
            const int answer = vb::MsgBox(AreaInUseText(folder, lock.holder()) + kElsewhere +
                                              (readOnly ? kElsewhereReadOnly : kElsewhereNotWritten),
                                          vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2,
                                          std::string(kInUseTitle));
            if (answer == vb::vbYes) {
                const auto again = lock.take(folder, std::string(files::kAreaLock), programFolder(),
                                             sys::FolderLock::Claim::TakeOver);
                return admitted(lock, again, folder, use, endings);
            }
            if (!readOnly) return false;
            vb::closeOpenFiles();
            const std::string named = folder.empty() || folder.back() == '/' ? folder : folder + "/";
            const std::string why = named + " は別のコンピュータのプログラムが使用中のため、" + kNotWritten;
            return lock.holdForReading(folder, why) == sys::FolderLock::Result::Unlockable;
        }
    }
    const std::string key = endings.inUseSaid != nullptr ? inUseKey(folder, lock.holder()) : std::string();
    if (endings.inUseSaid != nullptr && endings.onceOnly && *endings.inUseSaid == key) {
        vb::Beep();
        return false;
    }
    vb::MsgBox(AreaInUseText(folder, lock.holder()) + endings.inUse, vb::vbExclamation, std::string(kInUseTitle));
    if (endings.inUseSaid != nullptr) *endings.inUseSaid = key;
    return false;
}

}  // namespace

std::string AreaInUseText(const std::string& folder, const sys::LockHolder& h) {
    return "このデータ領域は他のプログラムが使用中です。\n" + folder + "\n\nプログラム：" + orUnknown(h.program) +
           "\nコンピュータ：" + orUnknown(h.host) + "\nユーザー：" + orUnknown(h.login) + "\nプロセス番号：" +
           (h.pid > 0 ? std::to_string(h.pid) : orUnknown("")) + (h.since.empty() ? "" : "\n使用開始：" + h.since);
}

namespace {

bool takeAreaLock(sys::FolderLock& lock, const std::string& folder, AreaUse use, std::string* inUseSaid,
                  bool onceOnly) {
    // Said once for an area held for reading only: not again when it is
    // taken again (going back to the main menu) and still cannot be locked.
    const bool readOnlyAlready = lock.readOnly() && lock.isFolder(folder);
    const auto result = lock.take(folder, std::string(files::kAreaLock), programFolder());
    const bool taken =
        admitted(lock, result, folder, use, {kOtherArea, kOtherArea, !readOnlyAlready, inUseSaid, onceOnly});
    if (taken && inUseSaid != nullptr) inUseSaid->clear();  // what was said no longer holds
    return taken;
}

}  // namespace

bool TakeAreaLock(sys::FolderLock& lock, const std::string& folder, AreaUse use) {
    return takeAreaLock(lock, folder, use, nullptr, false);
}

bool HoldDataArea(const std::string& folder) {
    return takeAreaLock(areaLock(), folder, AreaUse::Open, &openArea().inUseSaid, false);
}

bool HoldDataAreaAgain(const std::string& folder) {
    return takeAreaLock(areaLock(), folder, AreaUse::Open, &openArea().inUseSaid, true);
}

bool HoldDataAreaToWrite(const std::string& folder) { return TakeAreaLock(areaLock(), folder, AreaUse::Write); }

bool DataAreaReadOnly() { return areaLock().readOnly(); }

bool DataAreaLocked() { return areaLock().held(); }

void ReleaseDataArea() {
    areaLock().release();
    openArea().inUseSaid.clear();
}

AreaWorkLock::AreaWorkLock(const std::string& folder, AreaUse use) {
    if (areaLock().holds(folder, std::string(files::kAreaLock))) {
        // Held by the program, but its lock file is gone from its name:
        // another program may hold the area now. The writer is refused,
        // told that this program lost its lock, before it looks at anything
        // (a copy another program is building there is no work of this one
        // to finish or put back).
        if (areaLock().lost()) {
            vb::MsgBox(areaLock().lostText(), vb::vbExclamation, std::string(kRefusedTitle));
            return;
        }
        // Held by the program: the writer's spelling of it is the same area.
        try {
            spelling_ = std::make_unique<vb::AreaDoor>(folder, vb::AreaDoor::Writes::Allowed);
        } catch (const vb::PlatformError&) {
        }
        taken_ = true;
        return;
    }
    const auto result = lock_.take(folder, std::string(files::kAreaLock), programFolder());
    taken_ = admitted(lock_, result, folder, use, {std::string("\n\n") + kNotWritten, "", false});
}

SourceArea::SourceArea(const std::string& folder) {
    try {
        door_ = std::make_unique<vb::AreaDoor>(folder, vb::AreaDoor::Writes::NotHeld);
    } catch (const vb::PlatformError&) {
    }
}

CopyAreas::CopyAreas(const std::string& sourceFolder, const std::string& targetFolder) : target_(targetFolder) {
    if (target_.taken()) source_.emplace(sourceFolder);
}

}  // namespace shell
