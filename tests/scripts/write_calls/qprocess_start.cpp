// An outside program started by Qt, its end waited for.
#include <QProcess>
#include <QStringList>

bool convert(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    return p.waitForFinished();
}
