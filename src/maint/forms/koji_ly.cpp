/*
 * Fills the job list from the current data area and writes the picked job into the copy form that
 * opened it. The base form runs the list and calls the overrides here for scanning, sorting, row
 * texts and the pick. handOver looks the number up again, records it in store::state() and then
 * fills copyDAT2 or COPYDATA, depending on the opener's type. picked_ carries the outcome to
 * Form_Unload, which otherwise reads the current job's record back.
 */
#include "maint/forms/koji_ly.h"

#include "job/koji_store.h"
#include "job/state.h"
#include "lists/job_list.h"
#include "lists/list_columns.h"
#include "maint/forms/copy_dat2.h"
#include "maint/forms/copy_data.h"
#include "maint/job_copy.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/input_box.h"
#include "platform/ui/screen.h"
#include "platform/ui/window_activation.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/state.h"
#include "shellui/window_help.h"
#include "store/state.h"

namespace maint {

koji_ly::koji_ly()
    : NumberListForm({.name = shell::form::koji_ly,
                      .columns = lists::kJobListColumns,
                      .sortCaptions = {"見積Ｎｏ順(&M)", "工事名順(&N)", "登録順(&R)", "提出日順", "発注者順", "路線名順"},
                      .frozenColumns = 2}),
      HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("積算データ一覧");
    HELP.onClick = [] { shell::ShowHelpContents(); };
}

void koji_ly::Form_Load() {
    // Cleared at each load, so a pick from an earlier opening cannot keep Form_Unload from
    // restoring the current job.
    picked_ = false;
    if (ui::forms().isLoaded(shell::form::bunkenBX))
        ui::forms().unload(shell::form::bunkenBX);
    NumberListForm::Form_Load();
    // The list may have been closed during the base class's load; nothing more is done to the
    // window then.
    if (!isLoaded()) return;
    if (JobList.empty()) {
        // The Alt+Q sent after "該当データはありません" closes this list, not
        // the copy form waiting behind it.
        activate();
        ui::askToActivate(*this);
        setFocus();
        return;
    }
    // Narrower than the job list: 0.7 of the screen.
    placeBy([this] { Move(0, 0, ui::screenWidthTwips() * 0.7, Height()); });
    ss.setColWidth(1, 8);
}

void koji_ly::Form_Unload(int16_t&) {
    if (picked_) return;
    // 閉じる: the job record buffer holds the current job again.
    const int16_t current = job::state().CurrentJobRecord;
    // A record number of 0 or less means there is no current job to read back.
    if (current > 0) job::ReadKojiRecord(current);
}

lists::ScannedList koji_ly::buildList() { return lists::BuildJobList(JobRangeLower, JobRangeUpper); }

std::vector<lists::ListKey> koji_ly::sortKeys(int item, const lists::RecordList& list) {
    // The item number is cast straight to JobSort, so the sort captions in the constructor and the
    // enumerators must keep the same order.
    return lists::JobSortKeys(static_cast<lists::JobSort>(item), list);
}

std::string CopyListDate(const std::string& stored) {
    // Padding to eight characters keeps substr within the text: "2019" becomes "2019" and four
    // blanks, where substr(6, 2) on the short text would throw. Going through Val drops leading
    // zeros, so "06" is formatted from 6.
    const std::string s = stored.size() >= 8 ? stored : stored + std::string(8 - stored.size(), ' ');
    return shell::FormatAligned(vb::Val(s.substr(0, 4)), "#####", 0) + "/" + shell::FormatAligned(vb::Val(s.substr(4, 2)), "##", 0) +
           "/" + shell::FormatAligned(vb::Val(s.substr(6, 2)), "##", 0);
}

std::vector<std::string> koji_ly::rowTexts(int32_t position, int32_t record) {
    const job::KojiRecord rec = job::GetKojiRecord(record);
    lists::JobRow row = lists::JobRowOf(position, rec);
    // The row is the job list's own, except that this cell takes the Western date made by
    // CopyListDate.
    row.cells[2] = CopyListDate(rec.SubmitDate);
    return {row.cells.begin(), row.cells.end()};
}

int32_t koji_ly::recordTotal() { return job::KojiRecordCount(); }

std::string koji_ly::listCaption(int32_t count) {
    return "(" + shell::state().DataFolderPath + ") " + lists::JobListCaption(count) + " ";
}

int32_t koji_ly::numberOf(int32_t record) { return job::GetKojiRecord(record).JobNo; }

void koji_ly::handOver(int32_t jobNo) {
    // Set before the checks, so Form_Unload leaves the job record buffer alone after a pick, even
    // one that is turned down below.
    picked_ = true;
    if (jobNo <= 0 || jobNo > job::kMaxJobNo) return;
    const int32_t record = FindJobInArea(shell::state().DataFolderPath, jobNo);
    // A job no longer indexed changes nothing.
    if (record == 0 || record > job::kMaxJobRecords) return;
    // The range check above comes before this point because the record number is narrowed to
    // int16_t further down.
    store::state().OtherJobRecord = record;
    store::state().OtherJobNo = jobNo;
    const job::KojiRecord& rec = job::ShowStoredJob(static_cast<int16_t>(record));
    if (auto* adjustment = dynamic_cast<copyDAT2*>(opener())) {
        if (!adjustment->isLoaded()) return;
        copyDAT2& form = *adjustment;
        // The copy form was disabled while the list was open, so it is enabled before it is
        // filled, activated and given the cursor.
        form.setEnabled(true);
        ui::setEntryText(form.imNumber1[1], std::to_string(rec.JobNo));
        form.Label5.setCaption(JobNameText(rec.JobNo, rec.JobName1, rec.JobName2));
        form.activate();
        ui::EnterBox(form.imNumber1[1]);
        // As if the number had been typed and confirmed there.
        form.sourceEntered();
        return;
    }
    auto* copy = dynamic_cast<COPYDATA*>(opener());
    if (copy == nullptr || !copy->isLoaded()) return;
    COPYDATA& form = *copy;
    form.setEnabled(true);
    ui::setEntryText(form.imNumber1[1], std::to_string(rec.JobNo));
    // Between two different areas the job's number is proposed for the other box too. Within one
    // area that number already belongs to the source job, so the box is left as it is.
    if (form.chooser[0].text() != form.chooser[1].text()) form.imNumber1[0].setValue(rec.JobNo);
    form.showSource(rec.JobNo, rec.JobName1, rec.JobName2);
}

}  // namespace maint
