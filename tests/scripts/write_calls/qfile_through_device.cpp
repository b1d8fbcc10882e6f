// A QFile given a name and opened elsewhere through its QIODevice: the open
// there is a virtual call that names no function.
#include <QFile>

bool openDevice(QIODevice& device);

bool openLog(const QString& path) {
    QFile file(path);
    return openDevice(file);
}
