// An outside program started by Qt and left to run.
#include <QProcess>
#include <QStringList>

bool openTool(const QString& program) { return QProcess::startDetached(program, QStringList()); }
