#include "mainwin/fontset.h"

#include "platform/print/fonts.h"
#include "platform/ui/dialogs.h"
#include "platform/vb/error.h"
#include "shell/form_names.h"
#include "shell/startup_settings.h"
#include "shell/state.h"

namespace shell {

fontset::fontset() : ui::Form(shell::form::fontset) {}

void fontset::Form_Load() {
    Hide();
    ChoosePrintFont();
}

void ChoosePrintFont() {
    State& s = state();
    ui::FontRequest request;
    request.FontSize = s.PrintFontSize;
    request.FontName = s.PrintFontName;
    request.FontBold = s.PrintFontBold != 0;
    request.FontItalic = s.PrintFontItalic != 0;
    // The dialog proposes the font the prints draw the setting with.
    request.ShownFamily = printdoc::substituteFamily(s.PrintFontName).toStdString();
    request.Flags = 163843;
    // Cancel hands the preset back, so the files are written again unchanged.
    try {
        ui::showFont(request);
    } catch (const vb::PlatformError&) {
        return;  // the dialog itself failed: nothing changes
    }
    s.PrintFontName = request.FontName.empty() ? "ＭＳ 明朝" : request.FontName;
    if (request.FontSize != s.PrintFontSize && request.FontSize > 7) s.PrintFontSize = request.FontSize;
    if (request.FontBold != (s.PrintFontBold != 0) || request.FontItalic != (s.PrintFontItalic != 0)) {
        s.PrintFontBold = request.FontBold ? -1 : 0;
        s.PrintFontItalic = request.FontItalic ? -1 : 0;
    }
    WritePrintFontSettings();
}

}  // namespace shell
