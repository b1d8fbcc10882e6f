#include "shell/area_lock.h"

#include "platform/vb/interaction.h"
#include "shell/file_names.h"
#include "shell/paths.h"

namespace shell {

namespace {

sys::FolderLock& areaLock() {
    static sys::FolderLock lock;
    return lock;
}

constexpr const char* kInUseTitle = "データ領域使用中";
constexpr const char* kRefusedTitle = "データ領域";

}  // namespace

std::string AreaInUseText(const std::string& folder, const sys::LockHolder& h) {
    return "このデータ領域は他のプログラムが使用中です。\n" + folder + "\n\nプログラム：" + h.program +
           "\nコンピュータ：" + h.host + "\nプロセス番号：" + std::to_string(h.pid);
}

bool TakeAreaLock(sys::FolderLock& lock, const std::string& folder) {
    const auto result = lock.take(folder, std::string(files::kAreaLock), programFolder());
    if (result == sys::FolderLock::Result::Taken) return true;
    if (result == sys::FolderLock::Result::NoLockFile) {
        lock.release();  // the program leaves the area it held
        return true;
    }
    if (result == sys::FolderLock::Result::Refused) {
        vb::MsgBox(lock.refusal() + "\n\n別のデータ領域を選んでください。", vb::vbExclamation, std::string(kRefusedTitle));
        return false;
    }
    vb::MsgBox(AreaInUseText(folder, lock.holder()) + "\n\n別のデータ領域を選んでください。", vb::vbExclamation,
               std::string(kInUseTitle));
    return false;
}

bool HoldDataArea(const std::string& folder) { return TakeAreaLock(areaLock(), folder); }

void ReleaseDataArea() { areaLock().release(); }

AreaWriteLock::AreaWriteLock(const std::string& folder) {
    if (areaLock().holds(folder, std::string(files::kAreaLock))) {
        taken_ = true;
        return;
    }
    const auto result = lock_.take(folder, std::string(files::kAreaLock), programFolder());
    if (result == sys::FolderLock::Result::Refused) {
        vb::MsgBox(lock_.refusal() + "\n\nこのデータ領域には書き込めません。", vb::vbExclamation,
                   std::string(kRefusedTitle));
        return;
    }
    if (result != sys::FolderLock::Result::HeldByOther) {
        taken_ = true;
        return;
    }
    vb::MsgBox(AreaInUseText(folder, lock_.holder()), vb::vbExclamation, std::string(kInUseTitle));
}

}  // namespace shell
