#include "platform/ui/help.h"

#include "platform/ui/shell_open.h"

#include <QUrl>
#include <filesystem>

namespace ui {

namespace fs = std::filesystem;

namespace {

class DesktopHelp : public HelpService {
public:
    bool showContext(const std::string& helpFile, int contextId) override { return open(helpFile, contextId); }
    bool showContents(const std::string& helpFile) override { return open(helpFile, 0); }
    // The viewer is another program; its windows are its own to close.
    void closeAll() override {}

private:
    bool open(const std::string& helpFile, int contextId) {
        std::string target = helpTarget(helpFile, contextId);
        if (target.empty()) return false;
        return desktop().openUrl(QUrl::fromLocalFile(QString::fromStdString(target)).toString().toStdString());
    }
};

HelpService*& installed() {
    static HelpService* service = nullptr;
    return service;
}

}  // namespace

std::string helpTarget(const std::string& helpFile, int contextId) {
    std::error_code ec;
    fs::path file = fs::path(helpFile);
    fs::path pages = file.parent_path() / file.stem();
    std::string base = contextId ? std::to_string(contextId) : std::string("index");
    if (!helpFile.empty() && fs::is_directory(pages, ec)) {
        for (const char* ext : {".htm", ".html"}) {
            fs::path page = pages / (base + ext);
            if (fs::is_regular_file(page, ec)) return page.string();
        }
    }
    if (!helpFile.empty() && fs::is_regular_file(file, ec)) return file.string();
    return {};
}

HelpService& help() {
    static DesktopHelp desktopHelp;
    return installed() ? *installed() : desktopHelp;
}

HelpService* installHelpService(HelpService* service) {
    HelpService* previous = installed();
    installed() = service;
    return previous;
}

RecordingHelp::RecordingHelp() : previous_(installHelpService(this)) {}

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
