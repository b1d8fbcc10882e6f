/*
 * Keeps track of which print request is being drawn and answers the layouts' questions from it. An
 * ActiveRequest on the stack puts itself in one shared pointer and puts the previous one back when
 * it ends, which makes requests nest. The query functions look at that pointer and fall back to
 * the job on show, or to an empty value, when it is null.
 */
#include "print/request.h"

#include "job/koji_store.h"
#include "job/printed_job.h"
#include "job/state.h"
#include "platform/ui/dialogs.h"
#include "shell/state.h"
#include "store/price_book.h"

namespace print {

namespace {

const ActiveRequest*& active() {
    static const ActiveRequest* r = nullptr;
    return r;
}

}  // namespace

const shell::PrintHandover& request() {
    if (const ActiveRequest* a = active()) return *a->request_;
    // Outside a print nothing is asked for.
    static const shell::PrintRequest none;
    // Static because a reference to it is returned.
    return none;
}

store::PriceBook requestedPriceBook() {
    const ActiveRequest* a = active();
    // A negative UseTankaB names no book, so the job's own price book is used; 0 already counts as
    // a choice.
    if (a != nullptr && a->request_->UseTankaB >= 0)
        return store::PriceBookFor(a->request_->UseTankaB, requestedJobFiles());
    return store::JobPriceBook(requestedJobFiles());
}

bool changeFormRequested() {
    const ActiveRequest* a = active();
    return a != nullptr && a->request_->ChangePrintMode == 1;
}

job::PrintedJob requestedJob() {
    if (const ActiveRequest* a = active()) return *a->job_;
    // Outside a print: the shown job as it is now.
    return job::ShownPrintedJob();
}

shell::StopToken printStop() {
    if (const ActiveRequest* a = active()) return a->request_->Stop;
    return {};
}

bool pollPrintStop() {
    // Events must run before the token is read, or a click still waiting would be noticed only at
    // the next poll.
    ui::doEvents();
    return printStop().stopRequested();
}

shell::PrintRequest ActiveRequestCopy() {
    shell::PrintRequest r;
    if (const ActiveRequest* a = active()) {
        r = *a->request_;
        // Puts in the job settled on at activation, so the copy carries a job even where the
        // request named none.
        r.Job = a->job_;
    }
    return r;
}

shell::PrintRequest RequestWithShownJob(const job::KojiRecord& priced, const job::PiledUp& amounts,
                                        const job::KeihiResults& keihi) {
    shell::PrintRequest r = ActiveRequestCopy();
    job::PrintedJob shown = job::ShownPrintedJob();
    // Only these three parts are replaced; the rest stays as the shown job has it.
    shown.Job = priced;
    shown.Amounts = amounts;
    shown.Keihi = keihi;
    r.Job = std::make_shared<const job::PrintedJob>(std::move(shown));
    return r;
}

const job::KojiRecord& requestedJobRecord() {
    if (const ActiveRequest* a = active()) return a->job_->Job;
    return job::state().JobRecordBuffer;
}

store::JobFiles requestedJobFiles() {
    if (const ActiveRequest* a = active()) return a->job_->Files;
    return job::ShownJobFiles();
}

int requestedDistrict() {
    const ActiveRequest* a = active();
    const int d = a != nullptr ? a->job_->District : shell::state().CurrentDistrict;
    return d >= 1 && d <= 28 ? d : 1;
}

// The job is settled once here and shared for the whole scope. The request itself is held by
// pointer and must outlive this object.
ActiveRequest::ActiveRequest(const shell::PrintRequest& request)
    : request_(&request), job_(request.Job ? request.Job : job::ShownJobToPrint()), previous_(active()) {
    active() = this;
}

// Correct only if scopes end in the reverse order of their start.
ActiveRequest::~ActiveRequest() { active() = previous_; }

}  // namespace print
