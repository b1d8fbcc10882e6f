#pragma once
// The job titles of the documents the prints send to the printer, kept
// instead of printing while the object lives (for the tests of programs
// that link the print library).
#include <string>
#include <vector>

#include "print/tanka_p.h"

namespace testsupport {

struct PrinterTitles {
    std::vector<std::string> sent;

    PrinterTitles() {
        print::tanka_p::printerOutput() = [this](const printdoc::Document&, const ui::PrintRequest&,
                                                 const std::string& title,
                                                 print::tanka_p::ProgressBox) { sent.push_back(title); };
    }
    ~PrinterTitles() { print::tanka_p::printerOutput() = print::tanka_p::sendToPrinter; }
    PrinterTitles(const PrinterTitles&) = delete;
    PrinterTitles& operator=(const PrinterTitles&) = delete;
};

}  // namespace testsupport
