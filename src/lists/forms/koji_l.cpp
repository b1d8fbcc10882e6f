/*
 * Supplies a list window of jobs with its records, sort keys, row texts and captions through
 * methods overriding those of NumberListForm. JobListMode decides both which jobs are gathered and
 * which caption is shown. A chosen job is not returned to a caller: its number is typed into the
 * entry box of KTOROKU and confirmed with Enter.
 */
#include "lists/forms/koji_l.h"

#include "job/forms/ktoroku.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "lists/breakdown_view.h"
#include "lists/forms/koji_ken.h"
#include "lists/job_list.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/date_pattern.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "shell/form_names.h"
#include "shell/print_request.h"
#include "shellui/window_help.h"

namespace lists {

koji_l::koji_l()
    : NumberListForm({.name = shell::form::koji_l,
                      .columns = kJobListColumns,
                      .sortCaptions = {"見積Ｎｏ順(&M)", "工事名順(&N)", "登録順(&R)", "提出日順", "発注者順", "路線名順"},
                      .frozenColumns = 2}),
      uchiview(menuBar.addItem("ビュアー(&V)")), HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("積算データ一覧");
    uchiview.onClick = [this] { viewBreakdown(); };
    HELP.onClick = [] { shell::ShowHelpContents(); };
}

ScannedList koji_l::buildList() {
    // The search reads the marks KOJI_KEN shows at this moment; with the search
    // window closed nothing is marked and the search lists nothing.
    SearchMarks marks;
    if (ui::forms().isLoaded(shell::form::KOJI_KEN))
        marks = ui::forms().get<KOJI_KEN>(shell::form::KOJI_KEN).marks();
    // The marks go along in every mode; they are default ones when the search window is not
    // loaded.
    return BuildJobListForMode(job::state().JobListMode, marks, JobRangeLower, JobRangeUpper);
}

// The item number is cast straight to JobSort, so the order of sortCaptions in the constructor has
// to follow that enum.
std::vector<ListKey> koji_l::sortKeys(int item, const RecordList& list) {
    return JobSortKeys(static_cast<JobSort>(item), list);
}

std::vector<std::string> koji_l::rowTexts(int32_t position, int32_t record) {
    JobRow row = JobRowOf(position, job::GetKojiRecord(record));
    // Cell 2 is overwritten only when the job has a submit date; otherwise the text from JobRowOf
    // stays.
    if (row.submitDate) row.cells[2] = ui::formatDate(*row.submitDate, kJobDatePattern);
    return {row.cells.begin(), row.cells.end()};
}

int32_t koji_l::recordTotal() { return job::KojiRecordCount(); }

std::string koji_l::listCaption(int32_t count) {
    return job::state().JobListMode == kListSearchedJobs ? JobSearchCaption(count) : JobListCaption(count);
}

int32_t koji_l::numberOf(int32_t record) { return job::GetKojiRecord(record).JobNo; }

void koji_l::handOver(int32_t number) {
    // The search window is closed first, even when KTOROKU is not loaded and the number goes
    // nowhere.
    if (ui::forms().isLoaded(shell::form::KOJI_KEN)) ui::forms().unload(shell::form::KOJI_KEN);
    if (!ui::forms().isLoaded(shell::form::KTOROKU)) return;
    auto& jobForm = ui::forms().get<job::KTOROKU>(shell::form::KTOROKU);
    // A disabled box cannot take the focus, so it is enabled before the number is entered and the
    // focus set.
    jobForm.imNO.setEnabled(true);
    ui::setEntryText(jobForm.imNO, std::to_string(number));
    // The box of the other window gets the focus: that window comes to the
    // front first, so the Enter sent below reaches the box.
    jobForm.activate();
    jobForm.imNO.setFocus();
    ui::SendKeyPress(13);
}

// Leaves quietly if no such print is registered, no row with a number above 0 is active, or
// begin() fails. The view is a local object and lives until runPrint returns.
void koji_l::viewBreakdown() {
    if (!shell::hasPrint(shell::kUchiPrintJob)) return;
    const int32_t number = activeNumber();
    if (number <= 0) return;
    BreakdownView view;
    if (!view.begin(number)) return;
    shell::runPrint(shell::kUchiPrintJob, view.request());
}

}  // namespace lists
