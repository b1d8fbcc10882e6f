// A printer that writes the work file made for it by its name.
#include <QPrinter>
#include <string>

void configurePrinter(QPrinter& printer, const std::string& work) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(work));
}
