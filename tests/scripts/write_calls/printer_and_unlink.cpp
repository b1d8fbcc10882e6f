// A printer that writes its work file by name, and also removes a file by
// its name: a kind of write its file is not allowed.
#include <QPrinter>
#include <string>
#include <unistd.h>

void configurePrinter(QPrinter& printer, const std::string& work) {
    ::unlink(work.c_str());
    printer.setOutputFileName(QString::fromStdString(work));
}
