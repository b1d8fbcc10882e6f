// A folder made and a tree removed through QDir.
#include <QDir>

bool renewFolder(const QString& path) {
    QDir(path).removeRecursively();
    return QDir().mkpath(path);
}
