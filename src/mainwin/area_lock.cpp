/*
 * Takes and releases the lock on a data area and turns a refusal into a message naming the holder.
 * HoldDataArea and ReleaseDataArea work on one shared lock object; TakeAreaLock accepts any.
 */
#include "mainwin/area_lock.h"

#include "platform/ui/dialogs.h"
#include "shell/file_names.h"
#include "shell/paths.h"

namespace shell {

namespace {

sys::FolderLock& areaLock() {
    static sys::FolderLock lock;
    return lock;
}

std::string inUseMessage(const std::string& folder, const sys::LockHolder& h) {
    return "このデータ領域は他のプログラムが使用中です。\n" + folder + "\n\nプログラム：" + h.program +
           "\nコンピュータ：" + h.host + "\nプロセス番号：" + std::to_string(h.pid) +
           "\n\n別のデータ領域を選んでください。";
}

}  // namespace

bool TakeAreaLock(sys::FolderLock& lock, const std::string& folder) {
    const auto result = lock.take(folder, std::string(files::kAreaLock), programFolder());
    if (result == sys::FolderLock::Result::Taken) return true;
    // True is returned here too although nothing is locked, so a caller cannot take true as proof
    // of a held lock.
    if (result == sys::FolderLock::Result::NoLockFile) {
        lock.release();  // the program leaves the area it held
        return true;
    }
    ui::msgBox(inUseMessage(folder, lock.holder()), ui::vbExclamation, "データ領域使用中");
    return false;
}

bool HoldDataArea(const std::string& folder) { return TakeAreaLock(areaLock(), folder); }

void ReleaseDataArea() { areaLock().release(); }

}  // namespace shell
