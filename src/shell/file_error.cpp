#include "shell/file_error.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/vb/interaction.h"
#include "platform/vb/error.h"
#include "platform/vb/reset_registry.h"

namespace shell {

namespace {

constexpr std::string_view kTitle = "エラー";

struct ErrorMessage {
    const char* text;
    int buttons;
};

// The message and buttons of a file error, or nullptr when no box is shown.
const ErrorMessage* messageFor(int e) {
    static const ErrorMessage device{"デバイスが準備されていません。", vb::vbRetryCancel};
    static const ErrorMessage disk{"ディスクが準備されていません。", vb::vbRetryCancel};
    static const ErrorMessage full{"ディスクがいっぱいです。", vb::vbOKOnly};
    static const ErrorMessage name{"ファイル名が正しくありません。または、ファイルが有りません。", vb::vbOKOnly};
    static const ErrorMessage path{"指定されたパスが存在しません。", vb::vbOKOnly};
    static const ErrorMessage mode{"このモードではファイルをオープンできません。", vb::vbOKOnly};
    static const ErrorMessage open{"ファイルはすでにオープンされています。", vb::vbOKOnly};
    static const ErrorMessage eof{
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

std::function<void()>& endAction() {
    static std::function<void()> action;
    return action;
}

// No end action until the program's start sets one.
const vb::ResetRegistration resetEndAction{[] { endAction() = nullptr; }};

}  // namespace

bool IsFileError(int e) { return e != 6 && e != 0 && messageFor(e) != nullptr; }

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
    const ErrorMessage* m = messageFor(e);
    if (!m) return kFileErrorFatal;
    int button = vb::MsgBox(m->text, m->buttons + vb::vbExclamation, std::string(kTitle));
    return FileErrorAnswer(button);
}

int FileErrorBox(const vb::PlatformError& error) {
    // A file the program refused by name (a link, a FIFO, another name's
    // file where its own belongs: vb/door.h) ends nothing: the text says
    // what stands there, and the command is left.
    if (vb::refusedByName(error)) {
        vb::MsgBox(error.text(), vb::vbOKOnly + vb::vbExclamation, std::string(kTitle));
        return kFileErrorLeave;
    }
    return FileErrorBox(error.number());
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
