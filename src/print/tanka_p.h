#pragma once
// The preview window every print job draws on. Its load sets the document
// up (paper from the printer, the paper rule of the print font, margins 0,
// landscape, the print font) and starts it; in direct mode it shows the print
// dialog instead of itself (cancel: shell StopRequested = 2) and sends the
// ended document to the printer. In preview mode it stays open with the
// finished document: 閉じる, PDFファイルに変換 and メーラー及びエクスプローラ起動,
// with the zoom choices on the right button of the page view.
#include <functional>

#include "platform/print/document.h"
#include "platform/print/preview_view.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"

namespace print {

class tanka_p : public ui::Form {
public:
    tanka_p();

    printdoc::Document VSPrinter;
    printdoc::PreviewView* view;
    ui::MenuBar menuBar;
    ui::MenuItem &fmcancel, &makePDF, &mail;

    // The menus of a finished job; disabled while a job draws.
    void enableCommands(bool on);
    // The printer, paper, orientation and font lines of the stop dialog.
    void ShowPrinterSummary();
    // PDF conversion of the document (the menu command).
    void SaveAsPdf();

    // Where an ended document goes in direct mode; by default the printer of
    // ui::printer(). Tests install a recorder.
    static std::function<void(const printdoc::Document&)>& printerOutput();

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;

private:
    void sendMail();
    void documentEnded();
};

}  // namespace print
