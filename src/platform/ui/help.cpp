/*
 * Turns a help file name and a context id into a page and shows it in the shared help window, or
 * says why there is none. The lookup is kept apart from the display, so findHelpTopic gives the
 * same outcome without opening a window. Callers reach a service through help(), which prefers an
 * installed one to the built-in one. RecordingHelp installs itself for its lifetime and only logs
 * the calls.
 */
#include "platform/ui/help.h"

#include "platform/ui/chm_file.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/help_window.h"
#include "platform/ui/window_activation.h"

#include <filesystem>

namespace ui {

namespace fs = std::filesystem;

namespace {

std::string fileMessage(const std::string& helpFile, const std::string& what) {
    return "ヘルプファイル '" + helpFile + "' " + what;
}

// Opens the file and finds the page; the file stays open for the window.
HelpTopic find(const std::string& helpFile, int contextId, std::shared_ptr<ChmFile>& file) {
    // With the error code a path that cannot be queried counts as not found instead of throwing.
    std::error_code ec;
    if (helpFile.empty() || !fs::is_regular_file(helpFile, ec))
        return {{}, fileMessage(helpFile, "が見つかりません。")};
    file = ChmFile::open(helpFile);
    if (!file) return {{}, fileMessage(helpFile, "を読み込めません。")};
    const std::string page = contextId ? file->topicOf(contextId) : file->defaultTopic();
    if (!page.empty()) return {page, {}};
    if (contextId == 0) return {{}, fileMessage(helpFile, "に目次のページがありません。")};
    return {{}, fileMessage(helpFile, "にこの画面の説明（コンテキスト番号 " + std::to_string(contextId) +
                                          "）がありません。")};
}

class ProgramHelp : public HelpService {
public:
    bool showContext(const std::string& helpFile, int contextId) override { return show(helpFile, contextId); }
    bool showContents(const std::string& helpFile) override { return show(helpFile, 0); }
    void closeAll() override { closeHelpWindow(); }

private:
    static bool show(const std::string& helpFile, int contextId) {
        std::shared_ptr<ChmFile> file;
        const HelpTopic topic = find(helpFile, contextId, file);
        if (topic.page.empty()) {
            msgBox(topic.message, vbExclamation);
            return false;
        }
        HelpBrowser& w = helpWindow();
        // The window shares the open file from here on, because it reads linked pages and pictures
        // from it later.
        w.showPage(std::move(file), helpFile, topic.page);
        w.show();
        w.raise();
        askToActivate(w);
        return true;
    }
};

// Returns a reference to the pointer itself, so installHelpService can assign through it. The
// service is not owned and must stay alive while installed.
HelpService*& installed() {
    static HelpService* service = nullptr;
    return service;
}

}  // namespace

HelpTopic findHelpTopic(const std::string& helpFile, int contextId) {
    std::shared_ptr<ChmFile> file;
    return find(helpFile, contextId, file);
}

HelpService& help() {
    static ProgramHelp programHelp;
    return installed() ? *installed() : programHelp;
}

// The result is null when the program's own service was in use; handing it back restores either
// state.
HelpService* installHelpService(HelpService* service) {
    HelpService* previous = installed();
    installed() = service;
    return previous;
}

RecordingHelp::RecordingHelp() : previous_(installHelpService(this)) {}

// Nested recorders must go in reverse order: with A then B, B puts back A, and A puts back what it
// found.
RecordingHelp::~RecordingHelp() { installHelpService(previous_); }

bool RecordingHelp::showContext(const std::string& helpFile, int contextId) {
    calls_.push_back({Call::Context, helpFile, contextId});
    return true;
}

bool RecordingHelp::showContents(const std::string& helpFile) {
    calls_.push_back({Call::Contents, helpFile, 0});
    return true;
}

void RecordingHelp::closeAll() { calls_.push_back({Call::CloseAll, {}, 0}); }

}  // namespace ui
