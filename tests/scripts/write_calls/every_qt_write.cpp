// Every function of Qt that writes a file by its name, once each.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QImage>
#include <QImageWriter>
#include <QLockFile>
#include <QPdfWriter>
#include <QPicture>
#include <QPixmap>
#include <QPrinter>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextDocumentWriter>

int writeEveryWay(const QString& a, const QString& b, QFileSystemModel& model, QPrinter& printer, QProcess& process) {
    QFile file(a);
    int n = file.open(QIODevice::ReadOnly);
    file.setFileName(b);
    n += QFile::remove(a) + file.remove() + QFile::rename(a, b) + QFile::copy(a, b) + QFile::link(a, b);
    n += QFile::resize(a, 0) + QFile::setPermissions(a, QFileDevice::ReadOwner) + QFile::moveToTrash(a);
    // Seen as the base class and called with a qualified name, these run QFileDevice's own
    // setPermissions and resize; a plain call would be virtual and reach QFile's overrides.
    QFileDevice& device = file;
    n += device.QFileDevice::setPermissions(QFileDevice::ReadOwner) + device.QFileDevice::resize(0);
    n += device.setFileTime(QDateTime(), QFileDevice::FileModificationTime);
    QDir dir(a);
    n += dir.remove(b) + dir.rename(a, b) + dir.mkdir(b) + dir.mkpath(b) + dir.rmdir(b) + dir.rmpath(b);
    n += dir.removeRecursively();
    // mkdir answers with an index, not a bool, so its validity is what goes into the sum.
    n += model.mkdir(QModelIndex(), a).isValid() + model.remove(QModelIndex()) + model.rmdir(QModelIndex());
    QSaveFile save(a);
    QTemporaryFile temporary;
    // The temporary folder is made on disk by this constructor and removed again when the object
    // goes at the end of the function.
    QTemporaryDir temporaryDir;
    QLockFile lock(a);
    QSettings settings(a, QSettings::IniFormat);
    QPdfWriter pdf(a);
    QImageWriter image(a);
    image.setFileName(b);
    QTextDocumentWriter text(a);
    text.setFileName(b);
    n += QImage().save(a) + QPixmap().save(a) + QPicture().save(a);
    printer.setOutputFileName(a);
    process.setStandardOutputFile(a);
    process.setStandardErrorFile(a);
    // The save file, the temporary file and the lock were only constructed, never opened or
    // locked, so their terms add 0.
    return n + save.isOpen() + temporary.isOpen() + temporaryDir.isValid() + lock.isLocked() + settings.isWritable();
}
