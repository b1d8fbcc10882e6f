/*
 * Keeps a file path remembered between runs in a small settings file, changing the caller's own
 * string through the pointer in LocationSetting. ReadLocation turns to the ask callback when the
 * file yields no path and none is known. SnapshotLocation has to run before a new choice is stored
 * with StoreLocation, because RestoreLocation can only put back what was recorded then.
 */
#include "shell/location_settings.h"

#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/record_file.h"
#include "platform/vb/settings_file.h"
#include "shell/file_error.h"
#include "shell/paths.h"
#include "shell/state.h"

namespace shell {

int16_t ReadLocation(const LocationSetting& setting, const LocationAsk& ask) {
    try {
        // The path is assigned only after readText returns, so a failed read leaves the known path
        // intact for the handlers below.
        vb::SettingsReader in(setting.iniPath);
        *setting.path = in.readText();
        return kLocationRead;
    } catch (const vb::PlatformError& e) {
        switch (e.number()) {
        case vb::err::BadFileNameOrNumber:
        case vb::err::FileNotFound:
            // No settings file: the path known so far stays in force.
            if (!setting.path->empty()) return kLocationRead;
            return ask(setting);
        case vb::err::InputPastEnd:
        case vb::err::PathNotFound:
            return ask(setting);
        default:
            EndWithErrorTitle(e);
        }
    }
}

void StoreLocation(const LocationSetting& setting) {
    const std::string folder = FolderPart(setting.iniPath);
    // A bare file name has an empty folder part, and then there is no folder to create.
    if (!folder.empty() && !vb::dirExists(folder)) vb::mkDir(folder);
    vb::SettingsWriter out(setting.iniPath);
    out.writeText(*setting.path);
    out.close();
}

namespace {

// No value means there is no file, while an empty vector means an empty file.
std::optional<std::vector<std::string>> linesOf(const std::string& iniPath) {
    if (!vb::fileExists(iniPath)) return std::nullopt;
    vb::SettingsReader in(iniPath);
    std::vector<std::string> lines;
    for (;;) {
        try {
            lines.push_back(in.readLine());
        } catch (const vb::PlatformError& e) {
            // The end of the file arrives as this error and is the loop's normal way out; other
            // errors go to the caller.
            if (e.number() != vb::err::InputPastEnd) throw;
            return lines;
        }
    }
}

}  // namespace

LocationSnapshot SnapshotLocation(const LocationSetting& setting) {
    LocationSnapshot before{*setting.path, std::nullopt};
    try {
        before.iniLines = linesOf(setting.iniPath);
    } catch (const vb::PlatformError&) {
        // Unreadable now: nothing chosen later is written over it to be taken back.
    }
    return before;
}

void RestoreLocation(const LocationSetting& setting, const LocationSnapshot& before) {
    *setting.path = before.path;
    try {
        // When the file still holds the recorded lines, or is still absent, it is not touched.
        if (linesOf(setting.iniPath) == before.iniLines) return;
        if (!before.iniLines) {
            vb::kill(setting.iniPath);
            return;
        }
        vb::SettingsWriter out(setting.iniPath);
        for (const std::string& line : *before.iniLines) out.writeRawLine(line);
        out.close();
    } catch (const vb::PlatformError&) {
    }
}

void EndWithErrorTitle(const vb::PlatformError& error) {
    vb::MsgBox(error.text(), vb::vbOKOnly, "エラー" + std::to_string(error.number()));
    EndProgram(1);
}

LocationSetting MarketPdfLocation() {
    State& s = state();
    return {s.MarketPdfIniPath, &s.MarketPdfPath, "市場単価解説pdfを開く", "(市場単価.pdf)|市場単価.pdf|(*.pdf)|*.pdf|"};
}

}  // namespace shell
