#include "shellui/market_pdf.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/shell_open.h"
#include "platform/vb/error.h"
#include "platform/vb/paths.h"
#include "platform/vb/settings_file.h"
#include "shell/state.h"

namespace shell {

bool AskMarketPdfPath() {
    State& s = state();
    ui::FileDialogRequest request;
    request.DialogTitle = "市場単価解説pdfを開く";
    request.Filter = "(市場単価.pdf)|市場単価.pdf|(*.pdf)|*.pdf|";
    request.CancelError = true;
    try {
        s.MarketPdfPath = ui::showOpen(request);
    } catch (const vb::PlatformError& e) {
        if (e.number() == vb::err::DialogCancelled) return false;
        throw;
    }
    vb::SettingsWriter out(s.MarketPdfIniPath);
    out.writeText(s.MarketPdfPath);
    out.close();
    return true;
}

bool ReadMarketPdfPath() {
    State& s = state();
    try {
        vb::SettingsReader in(s.MarketPdfIniPath);
        s.MarketPdfPath = in.readText();
        return true;
    } catch (const vb::PlatformError&) {
        return AskMarketPdfPath();
    }
}

void OpenMarketPdf() {
    if (!ReadMarketPdfPath()) return;
    while (ui::shellOpen(vb::hostPath(state().MarketPdfPath)) == ui::shellFileNotFound)
        if (!AskMarketPdfPath()) return;
}

}  // namespace shell
