// Every function of Qt that starts another process, once each.
#include <QDesktopServices>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QProcess>
#include <QTextBrowser>
#include <QStringList>
#include <QUrl>

int startEveryWay(const QString& a, const QStringList& args, QProcess& p, QTextBrowser& browser, QLabel& label,
                  QGraphicsTextItem& item) {
    // Made, then started through the device's open.
    QIODevice* made = new QProcess();
    made->open(QIODevice::ReadOnly);
    p.start(a, args);
    p.start();
    p.startCommand(a);
    qint64 pid = 0;
    int n = QProcess::startDetached(a, args, QString(), &pid);
    n += p.startDetached(&pid);
    n += QProcess::execute(a, args);
    n += QDesktopServices::openUrl(QUrl(a));
    // A link clicked there is handed to the desktop.
    browser.setOpenExternalLinks(true);
    label.setOpenExternalLinks(true);
    item.setOpenExternalLinks(true);
    return n;
}
