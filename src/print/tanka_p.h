#pragma once
// The preview window every print job draws on. Its load sets the document
// up (paper from the printer, the paper rule of the print font, margins 0,
// landscape, the print font) and starts it; in direct mode it shows the print
// dialog instead of itself (cancel: the print's stop token is marked
// cancelled) and sends the ended document to the printer as the dialog set
// it up. Without the fonts the layouts are measured with it says which to
// install and starts nothing (marked cancelled too). In preview mode it stays open with the
// finished document: 閉じる, PDFファイルに変換 and メーラー及びエクスプローラ起動,
// with the zoom choices on the right button of the page view.
#include <functional>
#include <string>

#include "platform/print/document.h"
#include "platform/print/preview_view.h"
#include "platform/ui/dialogs.h"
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

    // The print dialog's choice for the document of a direct print.
    ui::PrintRequest printChoice;
    // The title of the job drawing on it, handed by the job before the window
    // loads: the printer's job name and the title of its notices (empty: the
    // notices take the caption).
    std::string JobTitle;

    // Whether the sender stands its progress box (printer, page, cancel)
    // while the pages go out. A print that shows a progress window of its
    // own, as a grid's print does, asks for none: one progress window at a
    // time.
    enum class ProgressBox { Shown, Omitted };
    // Where an ended document goes in direct mode: by default the printer or
    // file of the print dialog's choice, the job titled `title`, with the
    // progress box as asked; a printer that cannot start or finish is
    // reported. Tests install a recorder.
    using PrinterOutput = std::function<void(const printdoc::Document&, const ui::PrintRequest& choice,
                                             const std::string& title, ProgressBox progress)>;
    static PrinterOutput& printerOutput();
    // The printer output installed by default.
    static void sendToPrinter(const printdoc::Document& doc, const ui::PrintRequest& choice, const std::string& title,
                              ProgressBox progress);

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;

private:
    void sendMail();
    void documentEnded();
    // The document is a sheet of the basic master, not the job's: its PDF
    // is offered under the document name, not the job's.
    bool basicMasterDocument_ = false;
};

}  // namespace print
