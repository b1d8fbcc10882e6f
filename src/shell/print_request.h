#pragma once
// A print asked for as a value: the opener fills a PrintRequest (the records
// in print order, the switches, the book of the printed sheet, the print
// form) and hands it to the print function registered under the document's
// name. Nothing process-wide is set for the print to read, so a print of one
// job or book can run while windows of another stay open and in use.
//
// The print library registers its functions when it registers its forms;
// windows below it find them here by name, as they find forms.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "shell/print_handover.h"
#include "shell/stop_token.h"

namespace job {
// The printed job (job/printed_job.h). The table of prints sits below the job
// library, so the request holds the job without knowing its fields; the
// openers, which know the job, fill it, and the prints read it.
struct PrintedJob;
}  // namespace job

namespace shell {

struct PrintRequest : PrintHandover {
    // The book the printed sheet belongs to: 1 the job's prices, 0 the basic
    // master; -1 none named: the job's prices.
    int16_t UseTankaB = -1;
    // 1 the change form (initial and current figures), 0 the plain form: the
    // form the command that starts the print chose.
    int16_t ChangePrintMode = 0;
    // The job the print shows (its record, files, district and totals);
    // none: the job the windows show.
    std::shared_ptr<const job::PrintedJob> Job;
    // What a print needs beyond these fields, as a value of a type of that
    // print's own (the quantity tables of the totals print, the package
    // calculation of the package sheet): the print takes it with
    // std::any_cast and prints nothing when the request holds none.
    std::any Content;
    // The stop of the operation the print belongs to: its stop dialog, the
    // printer's progress box and a question answered "stop" ask it, and a
    // print dialog cancelled before anything is drawn marks it so. A new
    // request starts a new operation; its copies share the token, so the
    // opener learns after the print how it ended (a stop ends a series of
    // prints).
    StopToken Stop;
};

using PrintFunction = std::function<void(const PrintRequest&)>;

// Registers `print` under the document name `name` (one of the k…PrintJob
// names), replacing an earlier one.
void registerPrint(const char* name, PrintFunction print);
// True when a print function is registered under `name`.
bool hasPrint(const char* name);
// The print function registered under `name`; empty when none is.
PrintFunction registeredPrint(const char* name);
// Runs the print registered under `name` with `request`; false, with nothing
// printed, when none is registered.
bool runPrint(const char* name, const PrintRequest& request);

}  // namespace shell
