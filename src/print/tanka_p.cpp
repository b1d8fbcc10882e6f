/*
 * Holds the window a print job draws on and takes the finished document to the screen, a printer
 * or a PDF file. Loading the window settles paper, font and drawing defaults and then starts the
 * document; its end comes back through VSPrinter.onEnd to documentEnded. DirectPrint of the
 * request is read at load and again at the end, so it has to keep its value between the two. A
 * direct print passes the document, printChoice and JobTitle to the replaceable output function,
 * while a preview refreshes the view and leaves the rest to the menu. Where the load gives up, it
 * marks the shared stop token cancelled and returns before startDoc.
 */
#include "print/tanka_p.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include <optional>

#include "platform/print/fonts.h"
#include "platform/print/print_progress.h"
#include "platform/print/render.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/printer.h"
#include "platform/ui/screen.h"
#include "platform/vb/error.h"
#include "platform/vb/reset_registry.h"
#include "platform/vb/work_file.h"
#include "print/command_windows.h"
#include "print/output_files.h"
#include "print/request.h"
#include "print/state.h"
#include "shell/form_names.h"
#include "shell/paths.h"
#include "shell/print_handover.h"
#include "shell/state.h"
#include "shellui/stop_dialogs.h"

namespace print {

namespace {

// The cases are tried in order: a chosen output file wins over any printer name, and an empty name
// is taken as no printer at all.
std::string failureText(const ui::PrintRequest& choice, const QString& printer) {
    if (!choice.outputFile.empty())
        return "ファイル「" + choice.outputFile + "」に印刷できませんでした。\n保存先のフォルダと空き容量を確かめてください。";
    if (printer.isEmpty()) return "印刷できるプリンタがありません。\nプリンタを設定してから印刷してください。";
    return "プリンタ「" + printer.toStdString() + "」で印刷できませんでした。\nプリンタの電源、接続と設定を確かめてください。";
}

// For these paper numbers Form_Load replaces the font size of the settings by a fixed one.
bool isA4Rule(int16_t paper) { return paper == 9 || paper == 268 || paper == 259 || paper == 264; }

}  // namespace

// The reference leads to one static shared by all windows, so assigning through it redirects every
// later direct print until the reset registration below puts sendToPrinter back.
tanka_p::PrinterOutput& tanka_p::printerOutput() {
    static PrinterOutput out = sendToPrinter;
    return out;
}

namespace {
// Documents go to the printer.
const vb::ResetRegistration resetPrinterOutput{[] { tanka_p::printerOutput() = tanka_p::sendToPrinter; }};
}  // namespace

void tanka_p::sendToPrinter(const printdoc::Document& doc, const ui::PrintRequest& choice, const std::string& title,
                            ProgressBox progress) {
    const bool toFile = !choice.outputFile.empty();
    // Asked before the work file and the progress box exist, so this return has nothing to undo.
    if (!printdoc::printerAvailable(choice)) {
        ui::msgBox(failureText(choice, QString::fromStdString(choice.printerName)), ui::vbOKOnly | ui::vbCritical,
                   title);
        return;
    }
    // Stays empty for a real printer; the later tests of `file` rely on that to skip the redirect
    // and the commit.
    std::optional<vb::WorkFile> file;
    if (toFile) {
        try {
            file.emplace(choice.outputFile, "varnel-print.pdf");
        } catch (const vb::PlatformError&) {
            ui::msgBox(failureText(choice, QString()), ui::vbOKOnly | ui::vbCritical, title);
            return;
        }
    }
    // The printer writes the work file; the chosen file is put in place after.
    ui::PrintRequest printed = choice;
    // Only the copy is redirected to the work file. `choice` keeps the path the user picked, which
    // the progress box and the failure texts show.
    if (file) printed.outputFile = file->path();
    QPrinter printer(QPrinter::HighResolution);
    printdoc::configurePrinter(printer, printed, QString::fromStdString(title));
    const QString name = toFile ? QStringLiteral("PDF") : printer.printerName();
    QString port = toFile ? QString::fromStdString(choice.outputFile) : QPrinterInfo(printer).location();
    // A printer that reports no location is shown with its name in both places.
    if (port.isEmpty()) port = name;
    std::optional<printdoc::PrintProgress> box;
    if (progress == ProgressBox::Shown) {
        box.emplace(name, port);
        box->show();
    }
    // The callback answers whether to go on after a page; without a progress box nobody can cancel
    // here, so it answers true each time.
    printdoc::PrintResult result =
        printdoc::printTo(doc, printer, [&box](int page) { return !box || box->page(page); });
    std::string why;
    // The order of the tests matters: commit runs only after a complete print, so a stopped or
    // failed one never replaces the chosen file. A commit that fails turns the result into Failed
    // and leaves its reason in `why`.
    if (result == printdoc::PrintResult::Printed && file && !file->commit(&why)) result = printdoc::PrintResult::Failed;
    if (box) box->hide();
    switch (result) {
    case printdoc::PrintResult::Printed: break;
    // The progress box's cancel is the surface's stop notification.
    case printdoc::PrintResult::Stopped: printStop().requestStop(); break;
    case printdoc::PrintResult::Failed:
        ui::msgBox(failureText(choice, toFile ? QString() : printer.printerName()) + (why.empty() ? "" : "\n" + why),
                   ui::vbOKOnly | ui::vbCritical, title);
        break;
    }
}

// The three menu items are references into menuBar, so menuBar has to stay declared before them in
// the class: members are initialised in declaration order, not in the order of this list.
tanka_p::tanka_p()
    : ui::Form(shell::kPreviewForm),
      view(new printdoc::PreviewView(this)),
      menuBar(this),
      fmcancel(menuBar.addItem("閉じる(&Q)")),
      makePDF(menuBar.addItem("PDFファイルに変換(&H)")),
      mail(menuBar.addItem("メーラー及びエクスプローラ起動(&M)")) {
    setCaption("印刷プレビュー");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(&menuBar);
    layout->addWidget(view);
    // Qt emits customContextMenuRequested only under this policy.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu;
        using Fit = printdoc::PreviewView::Fit;
        const std::pair<const char*, Fit> choices[] = {{"ﾍﾟｰｼﾞ全体(&P)", Fit::WholePage},
                                                       {"ﾍﾟｰｼﾞ幅(&W)", Fit::PageWidth},
                                                       {"2ﾍﾟｰｼﾞ(&T)", Fit::TwoPages},
                                                       {"ｻﾑﾈｲﾙ(&N)", Fit::Thumbnails}};
        for (auto [caption, fit] : choices)
            menu.addAction(QString::fromUtf8(caption), [this, f = fit] { view->setFit(f); });
        menu.exec(view->mapToGlobal(at));
    });
    fmcancel.onClick = [this] { Unload(); };
    makePDF.onClick = [this] { SaveAsPdf(); };
    mail.onClick = [this] { sendMail(); };
    VSPrinter.onEnd = [this] { documentEnded(); };
    setCloseAction([this] { Unload(); });
}

void tanka_p::enableCommands(bool on) {
    fmcancel.setEnabled(on);
    makePDF.setEnabled(on);
    // The mail command closes this window: not while a job draws on it.
    mail.setEnabled(on);
}

void tanka_p::Form_Load() {
    enableCommands(false);
    // Kept from the load because SaveAsPdf needs it later, when the user picks the menu command.
    basicMasterDocument_ = ActiveRequestCopy().UseTankaB == 0;
    State& s = state();
    shell::State& sh = shell::state();
    // Measured with other fonts every table runs off the page: say which
    // fonts to install and start nothing.
    if (const QStringList missing = printdoc::missingPrintFonts(); !missing.isEmpty()) {
        ui::msgBox(printdoc::missingFontsNotice(missing), ui::vbOKOnly | ui::vbCritical,
                   JobTitle.empty() ? Caption() : JobTitle);
        printStop().cancelPrint();
        return;
    }
    s.JobConfirmStyle = 52;
    VSPrinter.setPaperSize(ui::printer().PaperSize);
    if (request().DirectPrint == 1) {
        VSPrinter.setLandscape(true);
        ui::PrintRequest request;
        request.paperSize = VSPrinter.paperSize();
        request.orientation = ui::kOrientLandscape;
        bool confirmed = false;
        try {
            confirmed = ui::showPrinter(request);
        } catch (const vb::PlatformError&) {
            // A print dialog that cannot be opened counts as cancelled.
            confirmed = false;
        }
        if (!confirmed) {
            printStop().cancelPrint();
            return;
        }
        printChoice = request;
        // A size of 0 or less from the dialog keeps the paper set above. The result is written
        // back to the shared printer, which ShowPrinterSummary reads, so this has to come before
        // that call.
        if (request.paperSize > 0) VSPrinter.setPaperSize(static_cast<int16_t>(request.paperSize));
        ui::printer().PaperSize = VSPrinter.paperSize();
        shell::ListedWindow(CommandWindows(), "print", "runJob", shell::form::prstop).Load();
        ShowPrinterSummary();
        Hide();
    } else {
        Show();
        Move(0, 0, ui::screenWidthTwips(), ui::screenHeightTwips() * 0.96);
        view->setZoom(60);
        Show();
    }
    // Read only now, since the print dialog may have changed the paper.
    const int16_t paper = VSPrinter.paperSize();
    // The document's own font size: the setting fitted to the paper.
    s.DocumentFontSize = sh.PrintFontSize;
    // B5 only caps the size: a setting of 12 becomes 11, while 10 stays 10. The rule on the next
    // line ignores the setting altogether and gives 12.5.
    if (paper == ui::kPaperB5 && s.DocumentFontSize > 11) s.DocumentFontSize = 11;
    if (isA4Rule(paper)) s.DocumentFontSize = 12.5;
    s.PrintFirstItemDone = 0;
    ui::setMousePointer(ui::vbHourglass);
    // A new document starts with the surface's first pen and fill, not with
    // those the previous job left.
    VSPrinter.setPenWidth(1);
    VSPrinter.setPenStyle(printdoc::kPenSolid);
    VSPrinter.setFillColor(0);
    VSPrinter.setFillStyle(printdoc::kFillTransparent);
    VSPrinter.setMargins(0, 0, 0, 0);
    VSPrinter.setLandscape(true);
    VSPrinter.setFontName(sh.PrintFontName);
    VSPrinter.setFontSize(static_cast<float>(s.DocumentFontSize));  // cut: a font size, not a figure
    VSPrinter.setFontBold(sh.PrintFontBold != 0);
    VSPrinter.setFontItalic(sh.PrintFontItalic != 0);
    VSPrinter.startDoc();
    view->setDocument(&VSPrinter);
}

// The view was given a pointer to VSPrinter, a member of this window, so it is detached here.
void tanka_p::Form_Unload(int16_t&) {
    VSPrinter.killDoc();
    view->setDocument(nullptr);
}

void tanka_p::documentEnded() {
    if (request().DirectPrint == 1) {
        // An empty output function is allowed; the document then goes nowhere.
        if (printerOutput()) printerOutput()(VSPrinter, printChoice, JobTitle, ProgressBox::Shown);
    } else {
        view->refresh();
    }
}

void tanka_p::ShowPrinterSummary() {
    auto& dialog = ui::forms().get<shell::prstop>(shell::form::prstop);
    const shell::State& sh = shell::state();
    const ui::PrinterInfo& p = ui::printer();
    // A reference into the shared state, so the index chosen below remains there after the caption
    // is built. Paper 12 gives entry 3 and 13 gives entry 2; sizes not listed fall back to entry
    // 0.
    int16_t& index = state().PaperNameIndex;
    switch (p.PaperSize) {
    case 9: index = 1; break;
    case 12: index = 3; break;
    case 13: index = 2; break;
    default: index = 0; break;
    }
    // The document is always printed landscape; that is what the line reports.
    const int o = VSPrinter.landscape() ? 2 : 1;
    dialog.Label1.setCaption("ﾌﾟﾘﾝﾀﾄﾞﾗｲﾊﾞ: " + p.DeviceName + "\n" + "用      紙 : " +
                             sh.PaperNames[static_cast<std::size_t>(index)] + "  (No." + std::to_string(p.PaperSize) +
                             ")\n" + "印刷の向き : " + sh.OrientationNames[static_cast<std::size_t>(o - 1)] + "\n" +
                             "フォ ン ト : " + sh.PrintFontName);
}

// An abandoned file dialog changes nothing. LastSaveFile is set before the write, LastSaveFolder
// only once the PDF has been written.
void tanka_p::SaveAsPdf() {
    const std::optional<std::string> path = AskSavePath(kPdfFile, !basicMasterDocument_);
    if (!path) return;
    State& s = state();
    s.LastSaveFile = *path;
    std::string why;
    if (!printdoc::writePdf(VSPrinter, QString::fromStdString(*path), &why)) {
        // Never report a file that was not written as saved.
        ui::msgBox(std::to_string(vb::err::PathFileAccessError) + ":" +
                       (why.empty() ? vb::errorText(vb::err::PathFileAccessError) : why),
                   ui::vbCritical, std::string("PDFﾌｧｲﾙ保存"));
        return;
    }
    s.LastSaveFolder = shell::FolderPart(*path);
    ui::msgBox(*path + "で保存しました。", ui::vbOKOnly, std::string("PDFﾌｧｲﾙ保存"));
}

// The window closes itself as the last step, so nothing that uses its members may follow Unload.
void tanka_p::sendMail() {
    OpenMailerAndSaveFolder();
    Unload();
}

}  // namespace print
