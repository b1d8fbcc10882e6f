#include "platform/ui/qt_dialogs.h"

#include "platform/ui/focus_keeper.h"
#include "platform/ui/form.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpacerItem>
#include <cstdlib>

namespace ui {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s8(const QString& s) { return s.toStdString(); }

// The box belongs to the active window, so the window manager keeps it above
// that window. While the program has no active window (a menu just closed,
// the window manager moving the focus) it belongs to the form that was
// active last: a box without an owner can open behind a large window and
// leave the program waiting for an answer nobody sees.
QWidget* ownerWindow() {
    if (QWidget* w = QApplication::activeWindow()) return w;
    Form* last = activeForm();
    return last && last->isVisible() ? last : nullptr;
}

// A box asked for without a title shows the program's title, never a blank
// title bar (the window system would put the executable's name there).
QString shownTitleOf(const std::string& title) { return q(title.empty() ? appTitle() : title); }

// The title bar shows the whole title: the box is made at least as wide as
// the title in the (bold) title font, with room for the frame's buttons.
void keepTitleWhole(QMessageBox& box, const QString& title) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || title.isEmpty()) return;
    QFont font = box.font();
    font.setBold(true);
    constexpr int kFrameButtons = 160;  // icon, minimise/close buttons and margins of a title bar
    const int width = QFontMetrics(font).horizontalAdvance(title) + kFrameButtons;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

QString buttonText(int result) {
    switch (result) {
    case vbOK: return QStringLiteral("OK");
    case vbCancel: return QStringLiteral("キャンセル");
    case vbAbort: return QStringLiteral("中止");
    case vbRetry: return QStringLiteral("再試行");
    case vbIgnore: return QStringLiteral("無視");
    case vbYes: return QStringLiteral("はい");
    case vbNo: return QStringLiteral("いいえ");
    }
    return {};
}

// Roles place the buttons; where a box cannot be dismissed with Escape, No
// and Abort get a role Qt would not pick as the Escape button.
QMessageBox::ButtonRole buttonRole(int result, int style) {
    if (escapeResult(style) == 0 && (result == vbNo || result == vbAbort)) return QMessageBox::ActionRole;
    switch (result) {
    case vbOK:
    case vbYes:
    case vbRetry: return QMessageBox::AcceptRole;
    case vbNo: return QMessageBox::NoRole;
    case vbCancel:
    case vbAbort: return QMessageBox::RejectRole;
    default: return QMessageBox::ActionRole;
    }
}

QMessageBox::Icon boxIcon(int style) {
    switch (styleIcon(style)) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Paper codes of the print document and Qt's page sizes.
struct PaperCode {
    int code;
    QPageSize::PageSizeId id;
};
constexpr PaperCode kPapers[] = {
    {1, QPageSize::Letter}, {5, QPageSize::Legal}, {8, QPageSize::A3},  {9, QPageSize::A4},
    {11, QPageSize::A5},    {12, QPageSize::B4},   {13, QPageSize::B5},
};

int paperCodeOf(QPageSize::PageSizeId id) {
    for (const auto& p : kPapers)
        if (p.id == id) return p.code;
    return 0;
}

}  // namespace

std::vector<std::string> qtNameFilters(const std::string& filter) {
    QStringList parts = q(filter).split(QLatin1Char('|'));
    if (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
    std::vector<std::string> out;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString desc = parts[i];
        QString pattern = i + 1 < parts.size() ? parts[i + 1] : QStringLiteral("*");
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        out.push_back(s8(desc + QStringLiteral(" (") + pattern.simplified() + QLatin1Char(')')));
    }
    return out;
}

int QtDialogProvider::msgBox(const std::string& prompt, int style, const std::string& title) {
    const FocusReturn back;  // the window and control the box was opened from
    QMessageBox box(ownerWindow());
    const QString shownTitle = shownTitleOf(title);
    box.setWindowTitle(shownTitle);
    box.setText(q(prompt));
    box.setIcon(boxIcon(style));
    std::string_view set = buttonsOf(styleButtons(style));
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (char r : set) {
        QPushButton* b = box.addButton(buttonText(r), buttonRole(r, style));
        buttons.emplace_back(b, r);
        if (r == defaultResult(style)) box.setDefaultButton(b);
        if (r == escapeResult(style)) box.setEscapeButton(b);
    }
    keepTitleWhole(box, shownTitle);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (auto& [b, r] : buttons)
        if (b == clicked) return r;
    // Closed without a button: only possible where Escape has a meaning.
    int esc = escapeResult(style);
    return esc ? esc : defaultResult(style);
}

std::optional<std::string> QtDialogProvider::inputBox(const std::string& prompt, const std::string& title,
                                                      const std::string& defaultText) {
    const FocusReturn back;  // the window and control the box was opened from
    QInputDialog dlg(ownerWindow());
    dlg.setWindowTitle(shownTitleOf(title));
    dlg.setLabelText(q(prompt));
    dlg.setTextValue(q(defaultText));
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("キャンセル"));
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return s8(dlg.textValue());
}

std::optional<std::string> QtDialogProvider::fileDialog(const FileDialogRequest& request, bool save) {
    const FocusReturn back;  // the window and control the box was opened from
    QString title = q(request.DialogTitle);
    if (title.isEmpty()) title = save ? QStringLiteral("名前を付けて保存") : QStringLiteral("開く");
    QFileDialog dlg(ownerWindow(), title);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile
                         : ((request.Flags & cdlOFNFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    if (save && !(request.Flags & cdlOFNOverwritePrompt)) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    auto filters = qtNameFilters(request.Filter);
    if (!filters.empty()) {
        QStringList list;
        for (const auto& f : filters) list << q(f);
        dlg.setNameFilters(list);
        int index = request.FilterIndex >= 1 && request.FilterIndex <= static_cast<int>(filters.size())
                        ? request.FilterIndex - 1
                        : 0;
        dlg.selectNameFilter(list[index]);
    }
    if (!request.DefaultExt.empty()) dlg.setDefaultSuffix(q(request.DefaultExt));
    QFileInfo preset(q(request.FileName));
    QString dir = q(request.InitDir);
    if (dir.isEmpty() && preset.isAbsolute()) dir = preset.absolutePath();
    if (!dir.isEmpty()) dlg.setDirectory(dir);
    if (!request.FileName.empty()) dlg.selectFile(preset.isAbsolute() ? preset.absoluteFilePath() : preset.fileName());
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return s8(QDir::toNativeSeparators(QFileInfo(dlg.selectedFiles().first()).absoluteFilePath()));
}

std::optional<std::string> QtDialogProvider::folderDialog(const std::string& title, const std::string& initDir) {
    const FocusReturn back;  // the window and control the box was opened from
    QString dir = QFileDialog::getExistingDirectory(ownerWindow(), q(title), q(initDir));
    if (dir.isEmpty()) return std::nullopt;
    return s8(QDir::toNativeSeparators(dir));
}

bool QtDialogProvider::fontDialog(FontRequest& request) {
    const FocusReturn back;  // the window and control the box was opened from
    QFont preset(q(request.ShownFamily.empty() ? request.FontName : request.ShownFamily));
    // The dialog finds a family only by the name it lists it under, which is
    // the name in the desktop's language (IPA明朝, not IPAMincho): it is
    // given the family the name resolves to.
    preset.setFamily(QFontInfo(preset).family());
    if (request.FontSize > 0) preset.setPointSizeF(request.FontSize);
    preset.setBold(request.FontBold);
    preset.setItalic(request.FontItalic);
    // It finds a style by its name too: without one it looks for "Normal",
    // which no family lists, and opens on the first style listed (Bold, for
    // some). Named by the family's own style nearest the preset, it opens
    // on that.
    int nearest = 1000;
    for (const QString& style : QFontDatabase::styles(preset.family())) {
        if (QFontDatabase::italic(preset.family(), style) != request.FontItalic) continue;
        const int off = std::abs(QFontDatabase::weight(preset.family(), style) - preset.weight());
        if (off < nearest) {
            nearest = off;
            preset.setStyleName(style);
        }
    }
    QFontDialog dialog(ownerWindow());
    dialog.setWindowTitle(QStringLiteral("フォント"));
    dialog.setOptions(QFontDialog::ScalableFonts);
    dialog.setCurrentFont(preset);
    // What the dialog shows when it opens may differ from the preset (a
    // style or size it lists no entry for, a name no font carries): only
    // what the user changed from that comes back, so a confirmed dialog
    // hands back the setting it was given.
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted) return false;
    const QFont chosen = dialog.selectedFont();
    if (chosen.family().compare(shown.family(), Qt::CaseInsensitive) != 0) request.FontName = s8(chosen.family());
    if (chosen.pointSizeF() != shown.pointSizeF()) request.FontSize = chosen.pointSizeF();
    if (chosen.bold() != shown.bold()) request.FontBold = chosen.bold();
    if (chosen.italic() != shown.italic()) request.FontItalic = chosen.italic();
    return true;
}

bool QtDialogProvider::printDialog(PrintRequest& request) {
    const FocusReturn back;  // the window and control the box was opened from
    QPrinter printer(QPrinter::HighResolution);
    if (!request.printerName.empty()) printer.setPrinterName(q(request.printerName));
    for (const auto& p : kPapers)
        if (p.code == request.paperSize) printer.setPageSize(QPageSize(p.id));
    if (request.orientation == 1) printer.setPageOrientation(QPageLayout::Portrait);
    if (request.orientation == 2) printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dlg(&printer, ownerWindow());
    if (request.setupOnly) dlg.setWindowTitle(QStringLiteral("プリンタの設定"));
    if (dlg.exec() != QDialog::Accepted) return false;
    request.printerName = s8(printer.printerName());
    int code = paperCodeOf(printer.pageLayout().pageSize().id());
    if (code) request.paperSize = code;
    request.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    request.copies = printer.copyCount();
    request.collate = printer.collateCopies();
    switch (printer.duplex()) {
    case QPrinter::DuplexLongSide:
    case QPrinter::DuplexAuto: request.duplex = 1; break;
    case QPrinter::DuplexShortSide: request.duplex = 2; break;
    default: request.duplex = 0; break;
    }
    const bool range = printer.printRange() == QPrinter::PageRange;
    request.fromPage = range ? printer.fromPage() : 0;
    request.toPage = range ? printer.toPage() : 0;
    request.outputFile = printer.outputFormat() == QPrinter::PdfFormat ? s8(printer.outputFileName()) : std::string();
    return true;
}

void QtDialogProvider::beep() { QApplication::beep(); }

}  // namespace ui
