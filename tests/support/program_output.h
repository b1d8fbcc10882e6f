#pragma once
// Runs an outside program (pdftotext, pdffonts, pdfinfo, unzip) to read back
// what a test wrote, and gives its standard output; empty when the program is
// missing, fails or takes longer than 30 seconds. A test that needs one asks
// ProgramAvailable first and skips itself without it.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

namespace testsupport {

inline std::string ProgramOutput(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return p.readAllStandardOutput().toStdString();
}

// Whether the program can be run here (it answers "-v" and ends normally).
inline bool ProgramAvailable(const QString& program) {
    QProcess p;
    p.start(program, {QStringLiteral("-v")});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit;
}

}  // namespace testsupport
