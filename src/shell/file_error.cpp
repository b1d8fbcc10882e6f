#include "shell/file_error.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "platform/vb/interaction.h"
#include "platform/vb/error.h"
#include "platform/vb/reset_registry.h"

namespace shell {

namespace {

constexpr std::string_view kTitle = "エラー";

struct FileErrorText {
    const char* text;
    int buttons;
};

// The message and buttons of a file error, or nullptr when no box is shown.
const FileErrorText* messageFor(int e) {
    static const FileErrorText device{"デバイスが準備されていません。", vb::vbRetryCancel};
    static const FileErrorText disk{"ディスクが準備されていません。", vb::vbRetryCancel};
    static const FileErrorText full{"ディスクがいっぱいです。", vb::vbOKOnly};
    static const FileErrorText name{"ファイル名が正しくありません。または、ファイルが有りません。", vb::vbOKOnly};
    static const FileErrorText path{"指定されたパスが存在しません。", vb::vbOKOnly};
    static const FileErrorText mode{"このモードではファイルをオープンできません。", vb::vbOKOnly};
    static const FileErrorText open{"ファイルはすでにオープンされています。", vb::vbOKOnly};
    static const FileErrorText eof{
        "ファイルの EOF記号が標準と異なります。または、EOF記号を越えてデータを読み込もうとしました。",
        vb::vbOKOnly};
    // 68, 6 and the negative numbers come before 71; 64 and 52 share a message.
    if (e == 68 || e == 6 || e < 0) return &device;
    switch (e) {
        case 71: return &disk;
        // A full disk is reported by this host as 61 ("disk full"); it gets
        // the disk-full box of 57 so that the user can free space and go on
        // instead of the program ending.
        case 57:
        case 61: return &full;
        case 64:
        case 52: return &name;
        case 76: return &path;
        case 54: return &mode;
        case 55: return &open;
        case 62: return &eof;
        default: return nullptr;
    }
}

// The refusals said on the road that runs now; none while no road runs.
struct Road {
    bool runs = false;
    std::set<std::string> said;
};

Road& road() {
    static Road r;
    return r;
}

std::function<void()>& endAction() {
    static std::function<void()> action;
    return action;
}

// No end action until the program's start sets one.
const vb::ResetRegistration resetEndAction{[] { endAction() = nullptr; }};
const vb::ResetRegistration resetRoad{[] { road() = {}; }};

}  // namespace

bool IsFileError(int e) { return e != 6 && e != 0 && messageFor(e) != nullptr; }

bool IsFileError(const vb::PlatformError& error) { return vb::refusedByName(error) || IsFileError(error.number()); }

std::string ErrorMessage(const vb::PlatformError& error) {
    if (vb::refusedByName(error)) return error.text();
    return std::to_string(error.number()) + ":" + error.text();
}

int FileErrorAnswer(int button) {
    switch (button) {
        case vb::vbRetry:
        case vb::vbYes: return kFileErrorRetry;
        case vb::vbIgnore: return kFileErrorSkip;
        case vb::vbCancel:
        case vb::vbOK:
        case vb::vbAbort: return kFileErrorLeave;
        default: return kFileErrorFatal;
    }
}

int FileErrorBox(int e) {
    if (e == 0) return kFileErrorRetry;
    const FileErrorText* m = messageFor(e);
    if (!m) return kFileErrorFatal;
    int button = vb::MsgBox(m->text, m->buttons + vb::vbExclamation, std::string(kTitle));
    return FileErrorAnswer(button);
}

void BeginRoad() { road().runs = true; }

void EndRoad() { road() = {}; }

int FileErrorBox(const vb::PlatformError& error) {
    // A file the program refused by name (a link, a FIFO, another name's
    // file where its own belongs: vb/door.h) ends nothing: the text says
    // what stands there, and the command is left.
    if (vb::refusedByName(error)) {
        Road& r = road();
        const bool saidOnThisRoad = r.runs && !r.said.insert(error.text()).second;
        if (!saidOnThisRoad) vb::MsgBox(error.text(), vb::vbOKOnly + vb::vbExclamation, std::string(kTitle));
        return kFileErrorLeave;
    }
    return FileErrorBox(error.number());
}

void SayOnceOnRoad(const std::string& text, const std::string& title) {
    Road& r = road();
    const bool saidOnThisRoad = r.runs && !r.said.insert(text).second;
    if (!saidOnThisRoad) vb::MsgBox(text, vb::vbOKOnly + vb::vbExclamation, title);
}

void SayFaultOnce(int number, const std::string& command) {
    std::string text = std::to_string(number) + ":" + vb::errorText(number);
    if (!command.empty()) text += "\n" + command + "を中止しました。";
    SayOnceOnRoad(text, std::string(kTitle));
}

bool SayOverflowOnce(const vb::PlatformError& error) {
    if (error.number() != vb::err::Overflow) return false;
    SayOnceOnRoad(ErrorMessage(error), std::string(kTitle));
    return true;
}

void setProgramEndAction(std::function<void()> action) { endAction() = std::move(action); }

void EndProgram(int status) {
    if (endAction()) {
        endAction()();
        throw ProgramEnded();
    }
    // Every file is closed after each operation, so nothing is left to flush:
    // leave at once.
    std::fflush(nullptr);
    std::_Exit(status);
}

void EndWithErrorBox(int errorNumber, const std::string& errorText) {
    vb::MsgBox(std::to_string(errorNumber) + ":" + errorText, vb::vbOKOnly, std::string(kTitle));
    EndProgram(1);
}

void EndWithErrorBox(const vb::PlatformError& error) { EndWithErrorBox(error.number(), error.text()); }

int HandleFileError(const vb::PlatformError& error) {
    int answer = FileErrorBox(error);
    if (answer == kFileErrorFatal) EndWithErrorBox(error);
    return answer;
}

bool TrapFileErrors(const std::function<void()>& step) {
    for (;;) {
        try {
            step();
            return true;
        } catch (const vb::PlatformError& e) {
            const int answer = HandleFileError(e);
            if (answer == kFileErrorSkip) return true;
            if (answer == kFileErrorLeave) return false;
        }
    }
}

}  // namespace shell
