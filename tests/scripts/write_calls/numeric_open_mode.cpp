// A QFile opened with a numeric QIODevice::OpenMode (WriteOnly | Truncate).
#include <QFile>

bool saveNote(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::OpenMode(0x0002 | 0x0008))) return false;
    return file.write(bytes) == bytes.size();
}
