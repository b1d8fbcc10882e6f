/*
 * Keeps the one shared package setting and moves it between memory and its file, with failures
 * skipped in both directions.
 */
#include "pricedb/pack_settings.h"

#include "platform/vb/reset_registry.h"
#include "platform/vb/settings_file.h"
#include "platform/vb/skip.h"
#include "shell/paths.h"

namespace pricedb {

PackSettings& packSettings() {
    static PackSettings s;
    return s;
}

// The setting as before it is read at start-up.
const vb::ResetRegistration resetPackSettings{[] { packSettings().reset(); }};

void ReadPackQtySetting() {
    PackSettings& p = packSettings();
    // The explicit 0 replaces a value left from an earlier read when this one fails.
    if (!vb::trySkip([&] { p.IncludePackQty = vb::SettingsReader(shell::programFile("pack_su.ini")).readInteger(); }))
        p.IncludePackQty = 0;
}

void WritePackQtySetting() {
    vb::trySkip([] {
        vb::SettingsWriter w(shell::programFile("pack_su.ini"));
        w.writeNumber(packSettings().IncludePackQty);
        // Closing stays inside the skipped block, so an error raised there is dropped too.
        w.close();
    });
}

}  // namespace pricedb
