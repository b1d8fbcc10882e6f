#pragma once
// The request of the print that is drawing now. A print function makes its
// request the active one for as long as it draws (ActiveRequest); the
// layouts read the records, switches, price book, print form and the job
// from here. Outside a print they read an empty request and the job the
// windows show.
#include <memory>
#include <string>

#include "job/keihi_results.h"
#include "job/koji_record.h"
#include "shell/print_request.h"
#include "store/job_files.h"
#include "store/price_book.h"

namespace job {
struct KojiRecord;
}  // namespace job

namespace print {

const shell::PrintHandover& request();
// The book the printed sheet belongs to: the request's, else the job's
// prices (a print that names no book prints the job's sheets), of the
// requested job's files.
store::PriceBook requestedPriceBook();
// True when the active request asks for the change form (initial and
// current figures); outside a print false.
bool changeFormRequested();
// The job the print shows, as a value: the request's, else the job the
// windows show (as it was when the request became active; outside a print,
// as it is now).
job::PrintedJob requestedJob();
// Its record, its files and the district of its basic prices (1..28; 1 for
// a job without one).
const job::KojiRecord& requestedJobRecord();
store::JobFiles requestedJobFiles();
int requestedDistrict();

// The stop token of the active request; outside any print a new one that
// nothing watches.
shell::StopToken printStop();
// Lets the window system run (the stop dialog's button), then tells whether
// the print was asked to stop.
bool pollPrintStop();

// A copy of the active request (outside any: an empty request).
shell::PrintRequest ActiveRequestCopy();
// The same with the job the windows show, as record `priced` with the
// piled-up amounts and indirect-cost results `keihi` of the recomputation a
// print has just run on it: what the print draws after that.
shell::PrintRequest RequestWithShownJob(const job::KojiRecord& priced, const job::PiledUp& amounts,
                                        const job::KeihiResults& keihi);

// Makes `request` the active request until the scope ends; scopes nest.
class ActiveRequest {
public:
    explicit ActiveRequest(const shell::PrintRequest& request);
    ~ActiveRequest();
    ActiveRequest(const ActiveRequest&) = delete;
    ActiveRequest& operator=(const ActiveRequest&) = delete;

private:
    const shell::PrintRequest* request_;
    std::shared_ptr<const job::PrintedJob> job_;
    const ActiveRequest* previous_;
    friend const shell::PrintHandover& request();
    friend store::PriceBook requestedPriceBook();
    friend bool changeFormRequested();
    friend job::PrintedJob requestedJob();
    friend shell::PrintRequest ActiveRequestCopy();
    friend const job::KojiRecord& requestedJobRecord();
    friend store::JobFiles requestedJobFiles();
    friend int requestedDistrict();
    friend shell::StopToken printStop();
};

}  // namespace print
