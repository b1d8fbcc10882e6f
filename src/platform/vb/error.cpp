/*
 * Turns runtime error numbers into Japanese texts and exceptions, and translates between those
 * numbers and errno. A failed system call's errno goes through raiseErrno to errorFromErrno, then
 * raise, whose PlatformError looks its text up with errorText. errnoFromError goes the other way
 * for code that expects errno. Nothing here keeps state, so the functions can be called in any
 * order.
 */
#include "platform/vb/error.h"
#include "platform/vb/error_reason.h"

#include <cerrno>
#include <string_view>

namespace vb {

std::string errorText(int number) {
    switch (number) {
    case 3: return "Return に対応する GoSub がありません。";
    case 5: return "プロシージャの呼び出し、または引数が不正です。";
    case 6: return "オーバーフローしました。";
    case 7: return "メモリが不足しています。";
    case 9: return "インデックスが有効範囲にありません。";
    case 11: return "0 で除算しました。";
    case 13: return "型が一致しません。";
    case 18: return "ユーザーによる割り込みが発生しました。";
    case 51: return "内部エラーです。";
    case 52: return "ファイル名または番号が不正です。";
    case 53: return "ファイルが見つかりません。";
    case 54: return "ファイル モードが不正です。";
    case 55: return "ファイルは既に開かれています。";
    case 57: return "デバイス I/O エラーです。";
    case 58: return "既に同名のファイルが存在しています。";
    case 59: return "レコード長が一致しません。";
    case 61: return "ディスクの空き容量が不足しています。";
    case 62: return "ファイルにこれ以上データがありません。";
    case 63: return "レコード番号が不正です。";
    case 64: return "ファイル名が不正です。";
    case 67: return "ファイルの数が多すぎます。";
    case 68: return "デバイスが準備されていません。";
    case 70: return "書き込みできません。";
    case 71: return "ディスクが準備されていません。";
    // refusedByName compares a 75's text with this one to tell a refusal by name from a plain 75,
    // so a refusal must never be worded the same.
    case 75: return "パス名が無効です。";
    case 76: return "パスが見つかりません。";
    case 32755: return "[キャンセル] が選択されました。";
    case 20477: return "ファイル名が正しくありません。";
    case err::DbUnspecified: return "エラーを特定できません";
    case err::DbInvalidObject: return "指定されたオブジェクトが見つかりません。";
    default: return "アプリケーション定義またはオブジェクト定義のエラーです。";
    }
}

std::string errorReason(int number) {
    std::string text = errorText(number);
    constexpr std::string_view kStop = "。";
    // size() counts bytes, so the whole multibyte full stop goes at once. A text without one, such
    // as that of DbUnspecified, stays as it is.
    if (text.ends_with(kStop)) text.resize(text.size() - kStop.size());
    return text;
}

PlatformError::PlatformError(int number) : PlatformError(number, errorText(number)) {}

// what_ is built from the member text_, since the parameter has already been moved from. This
// relies on text_ being declared before what_.
PlatformError::PlatformError(int number, std::string text)
    : number_(number), text_(std::move(text)), what_(std::to_string(number) + ": " + text_) {}

void raise(int number) { throw PlatformError(number); }

int errorFromErrno(int e) {
    switch (e) {
    case ENOENT: return err::FileNotFound;
    case ENOTDIR: return err::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return err::PermissionDenied;
    case EBUSY:
    case EISDIR: return err::PathFileAccessError;
    case EEXIST: return err::FileAlreadyExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::DiskFull;
    case EIO: return err::DeviceIoError;
    case EMFILE:
    case ENFILE: return err::TooManyFiles;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return err::BadFileNameOrNumber;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM: return err::DeviceUnavailable;
    case ENOMEM: return err::OutOfMemory;
    // ELOOP, for example, lands here as 75 with the standard text, so refusedByName is false for
    // it.
    default: return err::PathFileAccessError;
    }
}

// Not an exact inverse, as several errnos share a number: EROFS becomes 70 and comes back as
// EACCES, ENOTDIR becomes 76 and comes back as ENOENT.
int errnoFromError(int number) {
    switch (number) {
    case err::FileNotFound:
    case err::PathNotFound: return ENOENT;
    case err::PermissionDenied: return EACCES;
    case err::DiskFull: return ENOSPC;
    case err::FileAlreadyExists: return EEXIST;
    case err::TooManyFiles: return EMFILE;
    case err::DeviceUnavailable: return ENXIO;
    case err::OutOfMemory: return ENOMEM;
    case err::BadFileNameOrNumber: return ENAMETOOLONG;
    case err::DeviceIoError: return EIO;
    default: return EISDIR;
    }
}

void raiseErrno(int e) { raise(errorFromErrno(e)); }

}  // namespace vb
