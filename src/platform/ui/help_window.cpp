/*
 * Shows the pages of a compiled help file in one text browser, addressing them by URLs of a
 * private scheme. showPage keeps the file and sets the source, whereupon Qt asks loadResource for
 * the page and for the pictures and style sheets it names. Relative links resolve against the
 * page's URL and keep its scheme, so following them takes the same path.
 */
#include "platform/ui/help_window.h"

#include "platform/ui/chm_file.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QStringDecoder>
#include <QUrl>

namespace ui {

namespace {

constexpr const char* kScheme = "chm";

// The window deletes itself when closed; the QPointer then reads null, and the next helpWindow
// call makes a new one.
QPointer<HelpBrowser>& window() {
    static QPointer<HelpBrowser> w;
    return w;
}

// A page's text: the character set its own meta tag names (Shift_JIS in
// help files written on Japanese Windows), else UTF-8.
QString decodePage(const std::string& bytes) {
    const QByteArray data = QByteArray::fromStdString(bytes);
    QStringDecoder decoder = QStringDecoder::decoderForHtml(data);
    // The decoder is invalid when the page names a character set that Qt cannot decode.
    if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(data);
}

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    setWindowTitle(QStringLiteral("ヘルプ"));
    setOpenLinks(true);
    setOpenExternalLinks(true);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 560);
}

HelpBrowser::~HelpBrowser() = default;

void HelpBrowser::showPage(std::shared_ptr<ChmFile> file, const std::string& helpFile, const std::string& page) {
    // Must be set before setSource, which loads the page through loadResource at once.
    file_ = std::move(file);
    helpFile_ = helpFile;
    QUrl url;
    url.setScheme(kScheme);
    // "/pages/uchi.htm#a" becomes the path "/pages/uchi.htm" and the fragment "a". Without "#" the
    // position is npos and substr takes the whole text.
    const size_t hash = page.find('#');
    url.setPath(QString::fromStdString(page.substr(0, hash)));
    if (hash != std::string::npos) url.setFragment(QString::fromStdString(page.substr(hash + 1)));
    clearHistory();
    setSource(url, QTextDocument::HtmlResource);
}

std::string HelpBrowser::pagePath() const { return source().path().toStdString(); }

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (!file_ || name.scheme() != kScheme) return QTextBrowser::loadResource(type, name);
    const std::optional<std::string> bytes = file_->read(name.path().toStdString());
    if (!bytes) return {};
    // Only pages are decoded here; pictures and style sheets go to Qt as stored bytes.
    if (type == QTextDocument::HtmlResource) return decodePage(*bytes);
    return QByteArray::fromStdString(*bytes);
}

void HelpBrowser::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

HelpBrowser& helpWindow() {
    if (!window()) {
        window() = new HelpBrowser;
        // Beside the windows it explains: the right half of the screen.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // On a 1000 by 600 area this gives 500 by 520.
            window()->resize(std::min(640, area.width() / 2), std::min(560, area.height() - 80));
            window()->move(area.right() - window()->width() - 20, area.top() + 40);
        }
    }
    return *window();
}

HelpBrowser* openHelpWindow() { return window().data(); }

void closeHelpWindow() {
    // Deletes at once, whereas close() would leave it to the event loop; with no window open this
    // does nothing.
    delete window().data();
}

}  // namespace ui
