/*
 * Passes documents, folders, addresses and program starts to the installed Desktop, or to a
 * Qt-backed one when none is installed. Addresses go straight through, while local paths are
 * checked on disk and turned into file URLs first. RecordingDesktop installs itself for its
 * lifetime and notes the requests instead of carrying them out.
 */
#include "platform/ui/shell_open.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <cctype>
#include <filesystem>

namespace ui {

namespace fs = std::filesystem;

namespace {

class QtDesktop : public Desktop {
public:
    bool openUrl(const std::string& url) override {
        return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
    }
    bool startDetached(const std::string& program, const std::vector<std::string>& arguments) override {
        QStringList args;
        for (const auto& a : arguments) args << QString::fromStdString(a);
        return QProcess::startDetached(QString::fromStdString(program), args);
    }
};

// Returns the slot by reference so that installDesktop can assign it. The pointer is not owned.
Desktop*& installed() {
    static Desktop* d = nullptr;
    return d;
}

// Web pages and mail addresses go to the desktop as they are.
bool isAddress(const std::string& target) {
    for (const char* scheme : {"http:", "https:", "mailto:"}) {
        std::string s = scheme;
        if (target.size() >= s.size()) {
            bool same = true;
            for (std::size_t i = 0; i < s.size() && same; ++i)
                same = static_cast<char>(std::tolower(static_cast<unsigned char>(target[i]))) == s[i];
            if (same) return true;
        }
    }
    return false;
}

// With `folder` set only a directory passes; otherwise anything that exists does, a directory
// included. The error_code overloads make a failed lookup count as not found instead of throwing.
int openLocal(const std::string& path, bool folder) {
    std::error_code ec;
    fs::path p = fs::path(path);
    bool exists = folder ? fs::is_directory(p, ec) : fs::exists(p, ec);
    if (path.empty() || !exists) return shellFileNotFound;
    QString url = QUrl::fromLocalFile(QString::fromStdString(fs::absolute(p, ec).string())).toString();
    return desktop().openUrl(url.toStdString()) ? shellOk : shellNoAssociation;
}

}  // namespace

Desktop& desktop() {
    static QtDesktop qt;
    return installed() ? *installed() : qt;
}

Desktop* installDesktop(Desktop* d) {
    Desktop* previous = installed();
    installed() = d;
    return previous;
}

int shellOpen(const std::string& target) {
    if (isAddress(target)) return desktop().openUrl(target) ? shellOk : shellNoAssociation;
    return openLocal(target, false);
}

int shellExplore(const std::string& folder) { return openLocal(folder, true); }

bool startProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::error_code ec;
    if (program.empty()) return false;
    // A bare name is looked up on the search path by the start itself.
    if (program.find('/') != std::string::npos && !fs::is_regular_file(fs::path(program), ec)) return false;
    return desktop().startDetached(program, arguments);
}

// previous_ is declared last, so the other members are ready before this object is installed.
RecordingDesktop::RecordingDesktop(bool openResult, bool startResult)
    : openResult_(openResult), startResult_(startResult), previous_(installDesktop(this)) {}

// Recorders must end in reverse order of creation, or a destroyed one could be reinstalled.
RecordingDesktop::~RecordingDesktop() { installDesktop(previous_); }

bool RecordingDesktop::openUrl(const std::string& url) {
    opened_.push_back(url);
    return openResult_;
}

bool RecordingDesktop::startDetached(const std::string& program, const std::vector<std::string>& arguments) {
    started_.push_back({program, arguments});
    return startResult_;
}

}  // namespace ui
