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
    if (!folder.empty() && !vb::dirExists(folder)) vb::mkDir(folder);
    vb::SettingsWriter out(setting.iniPath);
    out.writeText(*setting.path);
    out.close();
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
