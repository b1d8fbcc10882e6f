#pragma once
// The shared file-error dialog and the "number:text" box that ends the
// program.
//
// Caller convention: a procedure that handles file errors catches the
// vb::PlatformError, calls FileErrorBox and by its answer repeats the failed
// statement (0), goes on after it (1), leaves the procedure (2), or, for 3,
// calls EndWithErrorBox, which shows the error number, ":" and the error text
// and ends the program.  HandleFileError does both steps.
#include <functional>
#include <stdexcept>
#include <string>

namespace vb {
class PlatformError;
}

namespace shell {

// Answers of FileErrorBox.
inline constexpr int kFileErrorRetry = 0;
inline constexpr int kFileErrorSkip = 1;
inline constexpr int kFileErrorLeave = 2;
inline constexpr int kFileErrorFatal = 3;

// A road of the program (one command with all it runs in turn, as the
// window layer marks it: platform/ui/unhandled_error.h) says a file refused
// by name once: met again on the same road (the window it came from shown
// again and refreshing), it is left without a second box. The window layer
// calls these at the start and the end of each road; roads do not nest.
void BeginRoad();
void EndRoad();

// Shows the message of a known file error (title "エラー", exclamation icon,
// Retry/Cancel or OK) and answers 0 to 3.  Error 0 answers 0 and a number the
// table does not know answers 3, both without a box. A file refused by name
// (vb::refusedByName) is said in its own words with OK, which answers 2.
int FileErrorBox(int errorNumber);
int FileErrorBox(const vb::PlatformError& error);

// True for the errors of files and disks that have a box of their own (not
// the other runtime errors, which end the program when no handler expects
// them).
bool IsFileError(int errorNumber);
// The same for an error met: also a file refused by name, which is said in
// its own words and leaves the command like any other file error. Every
// handler that lets file errors through and ends on the others decides by
// this.
bool IsFileError(const vb::PlatformError& error);

// The words for an error that a procedure reports itself and goes on after:
// a file refused by name in its own words, any other error as its number,
// ":" and its text.
std::string ErrorMessage(const vb::PlatformError& error);

// The answer for a pressed message-box button: Retry or Yes 0, Ignore 1,
// Cancel, OK or Abort 2, anything else 3.
int FileErrorAnswer(int button);

// Thrown when the end action returns (tests replace the end of the program),
// so that nothing after the end runs in the caller.
class ProgramEnded : public std::runtime_error {
public:
    ProgramEnded() : std::runtime_error("program ended") {}
};

// Shows "number:text" with OK and the title "エラー", then ends the program.
[[noreturn]] void EndWithErrorBox(int errorNumber, const std::string& errorText);
[[noreturn]] void EndWithErrorBox(const vb::PlatformError& error);

// Ends the program at once (the runtime's End): status 0 for an ordinary
// end, 1 for an end after an error.  Runs the end action when one is set.
[[noreturn]] void EndProgram(int status = 0);

// What "ends the program" does.  The default leaves the process at once
// with exit status 1;
// tests install an action that records the end (nullptr restores the default).
void setProgramEndAction(std::function<void()> action);

// Says `text` under `title` (exclamation, OK) unless it was said already on
// the road that runs now: a thing met by several windows in turn on one
// command (a window closing, the next one opening) is said once.
void SayOnceOnRoad(const std::string& text, const std::string& title);

// An overflow (error 6) that no handler expects: a figure past what the
// type it is worked in holds. It ends nothing: said once on its road as its
// number and text ("6:オーバーフローしました。", title "エラー"), the command
// is left and the program goes on. True when `error` is one.
bool SayOverflowOnce(const vb::PlatformError& error);

// A fault of the program itself (an exception that is no runtime error)
// that stopped the command `command` (named as the window layer names it,
// "「工事登録」の「次ﾃﾞｰﾀ」"): said once on its road as the runtime error
// `number` (51, or 7 for memory) with the command it stopped, title
// "エラー" ("51:内部エラーです。\n「工事登録」の「次ﾃﾞｰﾀ」を中止しました。").
// It ends nothing: the program goes on, and what the command had under way
// on the disk was put back as the exception left it.
void SayFaultOnce(int number, const std::string& command);

// FileErrorBox, then EndWithErrorBox for answer 3; returns 0, 1 or 2.
int HandleFileError(const vb::PlatformError& error);

// Runs a step of a command under the caller convention: a file error shows
// FileErrorBox; Retry runs the step again, Ignore goes on as though it had
// run, Leave (a full disk's OK among them) leaves, and answer 3 ends the
// program. True when the command goes on after the step.
bool TrapFileErrors(const std::function<void()>& step);

}  // namespace shell
