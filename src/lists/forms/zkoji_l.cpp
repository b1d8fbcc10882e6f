/*
 * Supplies NumberListForm with what is particular to whole works: the overrides build the list,
 * its keys, texts and caption from the functions of job_list and read records through the
 * whole-work store. The class keeps no list of its own. A pick ends in handOver, which types the
 * number into ZENTAI as a user would and lets that form do the opening.
 */
#include "lists/forms/zkoji_l.h"

#include "job/forms/zentai.h"
#include "job/zentai_store.h"
#include "lists/forms/command_windows.h"
#include "lists/job_list.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "shell/form_names.h"
#include "shellui/window_help.h"

namespace lists {

Zkoji_l::Zkoji_l()
    : NumberListForm({.name = shell::form::Zkoji_l,
                      .columns = kWholeWorkColumns,
                      .sortCaptions = {"工事Ｎｏ順(&M)", "工事名順(&N)", "登録順(&R)"},
                      .frozenColumns = 1}),
      HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("全体工事データ一覧");
    HELP.onClick = [] { shell::ShowHelpContents(); };
}

ScannedList Zkoji_l::buildList() { return BuildWholeWorkList(JobRangeLower, JobRangeUpper); }

std::vector<ListKey> Zkoji_l::sortKeys(int item, const RecordList& list) {
    // The menu index is cast straight to WholeWorkSort, so the captions in the constructor must
    // keep the order of that enum: 0 number, 1 name, 2 record.
    return WholeWorkSortKeys(static_cast<WholeWorkSort>(item), list);
}

std::vector<std::string> Zkoji_l::rowTexts(int32_t position, int32_t record) {
    const auto cells = WholeWorkRowOf(position, job::ReadZentaiRecord(record));
    return {cells.begin(), cells.end()};
}

int32_t Zkoji_l::recordTotal() { return job::ZentaiRecordCount(); }

std::string Zkoji_l::listCaption(int32_t count) { return WholeWorkCaption(count); }

// The number comes from the record itself, so it does not depend on how the grid formats it.
int32_t Zkoji_l::numberOf(int32_t record) { return job::ReadZentaiRecord(record).ZentaiNo; }

void Zkoji_l::handOver(int32_t number) {
    // The cast is to a reference, so a window of another type would throw std::bad_cast rather
    // than give null.
    auto& zentai =
        dynamic_cast<job::ZENTAI&>(shell::OpenListedWindow(CommandWindows(), *this, "ss", shell::form::ZENTAI));
    // The box is enabled first because a disabled one could not take the focus, and the Enter
    // would then miss it.
    zentai.imNO.setEnabled(true);
    ui::setEntryText(zentai.imNO, std::to_string(number));
    // The box of the other window gets the focus: that window comes to the
    // front first, so the Enter sent below reaches the box.
    zentai.activate();
    zentai.imNO.setFocus();
    ui::SendKeyPress(13);
}

}  // namespace lists
