// A document handed to the desktop's program for its kind.
#include <QDesktopServices>
#include <QUrl>

bool showDocument(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
