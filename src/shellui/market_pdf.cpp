/*
 * Opens the document at the remembered path, with reading and asking both built on AskLocation.
 */
#include "shellui/market_pdf.h"

#include "platform/ui/shell_open.h"
#include "platform/vb/paths.h"
#include "shell/location_settings.h"
#include "shell/state.h"
#include "shellui/location_dialog.h"

namespace shell {

bool AskMarketPdfPath() { return AskLocation(MarketPdfLocation()) == kLocationRead; }

bool ReadMarketPdfPath() { return ReadLocation(MarketPdfLocation(), AskLocation) == kLocationRead; }

void OpenMarketPdf() {
    if (!ReadMarketPdfPath()) return;
    // The path is read afresh each round because asking changes it; any result but file-not-found
    // ends the loop.
    while (ui::shellOpen(vb::hostPath(state().MarketPdfPath)) == ui::shellFileNotFound)
        if (!AskMarketPdfPath()) return;
}

}  // namespace shell
