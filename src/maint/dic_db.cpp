#include "maint/dic_db.h"

#include <filesystem>
#include <string>
#include <vector>

#include "maint/dic_maintenance.h"
#include "platform/vb/disk_flush.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "platform/vb/reset_registry.h"
#include "platform/vb/settings_file.h"
#include "platform/vb/skip.h"
#include "shell/file_error.h"
#include "shell/paths.h"
#include "shell/state.h"

namespace maint {

namespace {

constexpr const char* kSettingsFile = "DicSet.ini";
constexpr const char* kTemplateFile = "DicOrg.mdb";
constexpr const char* kToolFolder = "zuvader";
constexpr const char* kProvider = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=";

// The two word tables every user of the text database reads.
std::vector<std::string> dicTables() { return {dicTableName(true), dicTableName(false)}; }

}  // namespace

void DicState::reset() { *this = DicState{}; }

DicState& dicState() {
    static DicState s;
    return s;
}

// No dictionary open.
const vb::ResetRegistration resetDicState{[] { dicState().reset(); }};

std::string DicConnStringFor(const std::string& path) { return kProvider + path; }

void ReadDicSettings() {
    DicState& d = dicState();
    bool failed = false;
    if (!vb::trySkip([&] {
            vb::SettingsReader r(shell::programFile(kSettingsFile));
            if (!vb::trySkip([&] { d.DicDbEnabled = r.readInteger(); })) failed = true;
            if (!vb::trySkip([&] { d.DicAutoAdd = r.readInteger(); })) failed = true;
        }))
        failed = true;
    if (failed) {
        d.DicDbEnabled = 1;
        d.DicAutoAdd = 1;
    }
}

void WriteDicSettings() {
    const DicState& d = dicState();
    vb::trySkip([&] {
        vb::SettingsWriter w(shell::programFile(kSettingsFile));
        w.writeNumber(d.DicDbEnabled);
        w.writeNumber(d.DicAutoAdd);
        w.close();
    });
}

int16_t OpenDicDbFile() {
    if (vb::fileExists(shell::state().DicDbPath)) return 0;
    const int answer = vb::MsgBox("文字データベースを新規作成しますか？", vb::vbOKCancel, "文字データベースがありません。");
    if (answer != vb::vbOK) return 1;
    CreateDicDb();
    return 0;
}

void CreateDicDb() {
    const std::string target = shell::state().DicDbPath;
    const std::string source = vb::resolveExisting(shell::rootFolder() + kToolFolder + "/" + kTemplateFile);
    // Only nothing at the name is missing: anything else there is refused
    // by name as what it is when it is opened.
    struct stat st {};
    if (!vb::door::lookAsRead(source, st)) {
        const vb::PlatformError e(vb::err::FileNotFound);
        vb::MsgBox(shell::ErrorMessage(e), vb::vbOKOnly, "エラー");
        return;
    }
    try {
        db::Connection proven;
        proven.open(source, dicTables(), db::Access::Read);
    } catch (const vb::PlatformError& e) {
        // Its check stopped by the user: nothing made, nothing said.
        if (!vb::stoppedByUser(e)) vb::MsgBox(shell::ErrorMessage(e), vb::vbOKOnly, "エラー");
        return;
    }
    // Copied beside the target and renamed over it, so that a failed copy
    // leaves neither a part of the template nor a damaged text database.
    try {
        vb::replaceFileWhole(target, vb::BinaryFile::readAll(source));
    } catch (const vb::PlatformError& e) {
        vb::MsgBox(shell::ErrorMessage(e), vb::vbOKOnly, "エラー");
        return;
    }
    vb::MsgBox(target + "　を　作成しました。", vb::vbOKOnly, "新規文字データベース");
}

db::Connection OpenDicDb() {
    db::Connection c;
    c.open(dicState().DicDbConnString, dicTables(), db::Access::Write);
    return c;
}

void OpenDicDbPath() {
    shell::State& s = shell::state();
    DicState& d = dicState();
    std::string path;
    try {
        vb::SettingsReader r(s.DicDbIniPath);
        path = vb::hostPath(r.readText());
    } catch (const vb::PlatformError& e) {
        switch (e.number()) {
        case vb::err::BadFileNameOrNumber:
        case vb::err::FileNotFound:
            // A missing redirect file keeps the path in use, if there is one.
            if (s.DicDbPath.empty()) return;
            d.DicDbConnString = DicConnStringFor(s.DicDbPath);
            return;
        case vb::err::InputPastEnd:
        case vb::err::PathNotFound:
            return;
        default:
            vb::MsgBox(e.text(), vb::vbOKOnly, "エラー" + std::to_string(e.number()));
            shell::EndProgram(1);
        }
    }
    s.DicDbPath = path;
    d.DicDbConnString = DicConnStringFor(path);
}

}  // namespace maint
