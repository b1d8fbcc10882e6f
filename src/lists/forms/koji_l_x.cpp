/*
 * Lists the jobs of a number range for picking the reference job and opens the picked job's
 * window. buildList scans the range and drops the open job, and the overrides after it supply the
 * cells, keys and counts for what is left. A pick goes through handOver, which sets the reference
 * job in store::state() and then loads bunkenBX with this window's request. The flag picked_ links
 * the two ways out: after a pick, Form_Unload does not bring the breakdown window back.
 */
#include "lists/forms/koji_l_x.h"

#include "editor/forms/mei_b_slots.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "lists/forms/bunken_b_x.h"
#include "lists/forms/command_windows.h"
#include "lists/job_list.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shellui/open_for_request.h"
#include "shellui/window_help.h"
#include "store/slot_index.h"
#include "store/state.h"

namespace lists {

koji_lX::koji_lX()
    : NumberListForm({.name = shell::form::koji_lX,
                      .columns = kJobListColumns,
                      .sortCaptions = {"見積Ｎｏ順(&M)", "工事名順(&N)", "登録順(&R)", "提出日順", "発注者順", "路線名順"},
                      .frozenColumns = 2}),
      HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("積算データ一覧");
    HELP.onClick = [] { shell::ShowHelpContents(); };
}

void koji_lX::Form_Load() {
    // Form_Unload reads this flag, so it has to start false on each load.
    picked_ = false;
    requireRequest();
    if (ui::forms().isLoaded(shell::form::bunkenBX))
        ui::forms().unload(shell::form::bunkenBX);
    NumberListForm::Form_Load();
    ss.setColWidth(1, 8);
}

void koji_lX::Form_Unload(int16_t&) {
    forgetRequest();
    // 閉じる goes back to the breakdown when no sheet window is open.
    if (picked_ || editor::meiBSlots().anyLoaded()) return;
    if (ui::forms().isLoaded(shell::form::uchi))
        ui::forms().get(shell::form::uchi).Show();
}

ScannedList koji_lX::buildList() {
    // The open job is never listed.
    ScannedList all = BuildJobList(JobRangeLower, JobRangeUpper);
    ScannedList out;
    const int32_t current = job::state().CurrentJobNo;
    for (int32_t i = 1; i <= all.list.count(); ++i) {
        // Records and keys are read from index 1 and share their index, so both are appended
        // together to keep each key beside its job. A key that holds no number cannot match the
        // open job and is kept.
        const ListKey& key = all.keys[static_cast<std::size_t>(i)];
        const auto* number = std::get_if<double>(&key);
        if (number != nullptr && *number == current) continue;
        out.list.append(all.list.records[static_cast<std::size_t>(i)]);
        out.keys.push_back(key);
    }
    return out;
}

std::vector<ListKey> koji_lX::sortKeys(int item, const RecordList& list) {
    return JobSortKeys(static_cast<JobSort>(item), list);
}

std::string WesternSubmitDate(const std::string& stored) {
    // Text shorter than eight characters gives an empty date, which also keeps the substr calls
    // below in range.
    if (text::trimBlanks(stored).empty() || stored.size() < 8) return {};
    const std::string year = shell::FormatAligned(vb::Val(stored.substr(0, 4)), "####", 0);
    const std::string month = shell::FormatAligned(vb::Val(stored.substr(4, 2)), "##", 0);
    const std::string day = shell::FormatAligned(vb::Val(stored.substr(6, 2)), "##", 0);
    return year + "/" + month + "/" + day;
}

std::vector<std::string> koji_lX::rowTexts(int32_t position, int32_t record) {
    const job::KojiRecord rec = job::GetKojiRecord(record);
    JobRow row = JobRowOf(position, rec);
    row.cells[2] = WesternSubmitDate(rec.SubmitDate);
    return {row.cells.begin(), row.cells.end()};
}

int32_t koji_lX::recordTotal() { return job::KojiRecordCount(); }

std::string koji_lX::listCaption(int32_t count) { return JobListCaption(count); }

bool SetReferenceJob(int32_t jobNo) {
    store::State& st = store::state();
    // Cleared before the checks, so a number that is out of range or not found leaves no earlier
    // reference job behind.
    st.OtherJobRecord = 0;
    st.OtherJobNo = 0;
    if (jobNo <= 0 || jobNo > job::kMaxJobNo) return false;
    const store::SlotIndex index(job::jobIndexPath(), job::kJobSlots);
    const std::vector<int32_t> holding = index.findAll(job::JobNumberText(jobNo));
    if (holding.empty()) return false;
    st.OtherJobRecord = holding.front();
    st.OtherJobNo = jobNo;
    return true;
}

int32_t koji_lX::numberOf(int32_t record) { return job::GetKojiRecord(record).JobNo; }

void koji_lX::handOver(int32_t number) {
    if (number > 0 && number <= job::kMaxJobNo) SetReferenceJob(number);
    // Set before the next window loads, so that an unload of this list at any later moment leaves
    // the breakdown window alone.
    picked_ = true;
    if (ui::forms().isLoaded(shell::form::bunkenBX)) ui::forms().unload(shell::form::bunkenBX);
    // The request is handed over before the Load and while this list still holds it, because
    // Form_Unload forgets it.
    shell::HandPickRequest(shell::form::bunkenBX, request());
    shell::ListedWindow(CommandWindows(), formName(), "ss", shell::form::bunkenBX).Load();
}

void registerReferenceJobForms() {
    ui::forms().add<koji_lX>(shell::form::koji_lX);
    ui::forms().add<bunkenBX>(shell::form::bunkenBX);
}

}  // namespace lists
