/*
 * Words the failure of a lock file's opening or locking for a message, leaving the numbers without
 * wording of their own to vb::errorReason.
 */
#include "platform/sys/lock_reasons.h"

#include <cerrno>

#include "platform/vb/error.h"
#include "platform/vb/error_reason.h"

namespace sys {

std::string whyNoOpen(int number) {
    // SingleInstance opens with O_CREAT, so "not found" here means the file could not be made.
    if (number == vb::err::FileNotFound) return "作成できません";
    if (number == vb::err::PermissionDenied) return "開くことが許されていません";
    return vb::errorReason(number);
}

std::string whyNoLock(int error) {
    switch (error) {
        case ENOLCK:
        case EINVAL:
        case EOPNOTSUPP:
        case ENOSYS:
        case EBADF:
            return "このファイルシステムではロックが使えません";
        default:
            return vb::errorReason(vb::errorFromErrno(error));
    }
}

}  // namespace sys
