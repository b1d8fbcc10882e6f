#pragma once
// Runtime failures carry the runtime's error number and its standard
// Japanese text. One exception type for the whole program.
#include <exception>
#include <string>

namespace vb {

// Error numbers used throughout the program.
namespace err {
inline constexpr int ReturnWithoutGosub = 3;
inline constexpr int InvalidCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int UserInterrupt = 18;  // the user stopped the work (a check's 中止)
inline constexpr int InternalError = 51;  // a fault of the program itself, no runtime error
inline constexpr int BadFileNameOrNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DeviceIoError = 57;
inline constexpr int FileAlreadyExists = 58;
inline constexpr int BadRecordLength = 59;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadRecordNumber = 63;
inline constexpr int BadFileName = 64;
inline constexpr int TooManyFiles = 67;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int DialogCancelled = 32755;
inline constexpr int DialogBadFileName = 20477;
inline constexpr int DbUnspecified = -2147467259;   // 0x80004005
inline constexpr int DbInvalidObject = -2147217865; // 0x80040E37
}  // namespace err

// Standard text of an error number; unknown numbers get a generic text.
std::string errorText(int number);

class PlatformError : public std::exception {
public:
    explicit PlatformError(int number);
    PlatformError(int number, std::string text);
    int number() const noexcept { return number_; }
    const std::string& text() const noexcept { return text_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int number_;
    std::string text_;
    std::string what_;  // "number: text"
};

[[noreturn]] void raise(int number);

// The user stopped the work (中止 of a database check, UserInterrupt): the
// user knows, so an opener says nothing of it and treats the file as not
// opened.
inline bool stoppedByUser(const PlatformError& e) { return e.number() == err::UserInterrupt; }

// A file refused by name: 75 with a text of its own that says what stands
// at the name instead of the program's file (vb/door.h), not the runtime's
// standard text.
inline bool refusedByName(const PlatformError& e) {
    return e.number() == err::PathFileAccessError && e.text() != errorText(e.number());
}

// Keeps the text of a refusal by name in `into` unless one is kept there
// already: the first thing the door refused is what stopped the work.
inline void keepRefusal(std::string& into, const PlatformError& e) {
    if (into.empty() && refusedByName(e)) into = e.text();
}

// Maps a C errno onto the error numbers above:
// ENOENT 53 (callers that know the folder is missing raise 76), ENOTDIR 76,
// EACCES/EPERM/EROFS/ETXTBSY 70, EBUSY/EISDIR 75, EEXIST 58,
// ENOSPC/EDQUOT/EFBIG 61, EIO 57, EMFILE/ENFILE 67,
// ENAMETOOLONG/EINVAL/EILSEQ 52, ENODEV/ENXIO/ENOMEDIUM 68, ENOMEM 7;
// anything else 75.
int errorFromErrno(int err);

// The reverse, for a layer below the program that reads errno (the
// database engine's files, db/door_vfs.cpp): 53/76 ENOENT, 70 EACCES,
// 61 ENOSPC, 58 EEXIST, 67 EMFILE, 68 ENXIO, 7 ENOMEM, 52 ENAMETOOLONG,
// 57 EIO. Anything else, a refusal among them, reads as a folder (EISDIR):
// the engine then does not try the file again for reading only.
int errnoFromError(int number);

// Raises the number errorFromErrno gives for errno `err`.
[[noreturn]] void raiseErrno(int err);

}  // namespace vb
