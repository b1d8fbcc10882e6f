#pragma once
// Printing from the windows in tests: fixed font metrics, the stop dialog and
// the print windows registered, a print font and paper, and every document
// sent to the printer kept as its text entries. Fixtures call start() after
// their own set-up, stopSending() before their own tear-down and reset()
// after it.
#include <string>
#include <vector>

#include "platform/print/document.h"
#include "platform/ui/printer.h"
#include "print/print_jobs.h"
#include "print/state.h"
#include "print/tanka_p.h"
#include "shell/print_handover.h"
#include "shell/state.h"
#include "shellui/stop_dialogs.h"

namespace mainwintest {

struct WindowPrintRecorder {
    std::vector<std::vector<printdoc::TextEntry>> sent;  // documents sent to the printer

    void start(int linesPerRow, int rowsPerPage, int paperSize) {
        printdoc::Document::defaultMetrics() = printdoc::fixedMetrics();
        shell::registerStopDialogs();
        print::registerForms();
        auto& sh = shell::state();
        sh.PrintFontName = "ＭＳ 明朝";
        sh.PrintFontSize = 11;
        sh.PrintLinesPerRow = linesPerRow;
        sh.PrintRowsPerPage = rowsPerPage;
        ui::printer().PaperSize = paperSize;
        print::tanka_p::printerOutput() = [this](const printdoc::Document& d, const ui::PrintRequest&, const std::string&,
                                             print::tanka_p::ProgressBox) {
            sent.push_back(printdoc::texts(d));
        };
    }
    void stopSending() { print::tanka_p::printerOutput() = nullptr; }
    void reset() {
        print::state().reset();
        printdoc::Document::defaultMetrics() = nullptr;
    }
};

inline bool printedText(const std::vector<printdoc::TextEntry>& all, const std::string& part) {
    for (const auto& e : all)
        if (e.text.find(part) != std::string::npos) return true;
    return false;
}

inline bool printedText(const printdoc::Document& d, const std::string& part) { return printedText(printdoc::texts(d), part); }

}  // namespace mainwintest
