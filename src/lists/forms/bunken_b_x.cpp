/*
 * Fills a grid with the prices of another job, keeping just record numbers and codes in two
 * parallel vectors; the texts of a row are read from the store each time showRow runs. Both menu
 * commands start from the code shown in the active row and look the price up again by it. A price
 * marked "+" goes to the sheet window by either command, while a plain one is appended to the
 * shown job and its new code handed on. Unloading drops the request and the rows.
 */
#include "lists/forms/bunken_b_x.h"

#include <algorithm>
#include <array>
#include <string>

#include "job/koji_store.h"
#include "lists/forms/search_window_place.h"
#include "lists/job_price_copy.h"
#include "lists/search_lists.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/sort.h"
#include "shell/state.h"
#include "shellui/window_help.h"
#include "store/file_names.h"
#include "store/job_files.h"
#include "store/record_io.h"
#include "store/state.h"
#include "store/tanka_record_b.h"
#include "store/tanka_store_b.h"

namespace lists {

namespace {

// Also the number of texts showRow takes over, so the column table in Form_Load and that copy keep
// the same length.
constexpr int kColumns = 7;

}  // namespace

// NextTempCode is set before the append and so holds the new code even if reading or appending
// throws. Only the local copy p gets the new code; the other job's record is not written.
int32_t CopyOtherJobPrice(const store::JobFiles& job, const store::JobFiles& other, int32_t otherRecord, int32_t code) {
    shell::state().NextTempCode = code;
    store::TankaRecordB p = store::GetTankaB(other, otherRecord);
    p.Code = code;
    return store::AppendTankaB(job, p);  // with its .RX, .RX2 and .RX3 slots
}

// Job 12 with the names "A  " and "B" and 3 rows gives "12:AB3件"; nothing separates the second
// name from the count.
std::string OtherJobListCaption(int32_t jobNo, const std::string& name1, const std::string& name2, int32_t count) {
    return std::to_string(jobNo) + ":" + text::rtrimBlanks(name1) + text::rtrimBlanks(name2) + std::to_string(count) +
           "件";
}

bunkenBX::bunkenBX()
    : SearchWindow(shell::form::bunkenBX), cancel(menuBar.addItem("閉じる(&Q)")),
      MCOPY(menuBar.addItem("明細表表示(&C)")), COPYTANKA(menuBar.addItem("単価ｺﾋﾟｰ(&O)")),
      HELP(menuBar.addItem("ﾍﾙﾌﾟ(&H)")) {
    layOut(cancel);
    COPYTANKA.onClick = [this] { copyPrice(); };
    MCOPY.onClick = [this] { openSheetViewer(); };
    HELP.onClick = [] { shell::ShowHelpContents(); };
    wireRowRefresh();
}

void bunkenBX::Form_Load() {
    // A copy is offered where the window that asked takes its code.
    COPYTANKA.setVisible(request().copyTo != PickTarget::None);
    const std::array<ui::GridColumn, kColumns> columns = {{
        {.header = "ｺｰﾄﾞ", .width = 6},
        {.header = CodeColumnHeading(store::state().CodeKind), .width = 10},
        {.header = "明細", .width = 2},
        {.header = "種　　別　　１", .width = 26},
        {.header = "種　　別　　２", .width = 26},
        {.header = "単位", .width = 4},
        {.header = "単価", .width = 13, .align = ui::HAlign::Right},
    }};
    ui::applyColumns(ss1, columns);
    ss1.setMaxRows(0);
    fillList();
    // With CodeKind 0 the second column is narrowed to nothing but not removed, so the unit price
    // stays column 6 and the texts of showRow still fit their columns.
    ss1.setColWidth(1, store::state().CodeKind != 0 ? 10 : 0);
    PlaceSearchWindow(*this, ss1, menuBar, 1.25, false);
    Show();
}

void bunkenBX::Form_Unload(int16_t&) {
    forgetRequest();
    clearRows();
}

// Records count from 1 to n. A record and its code are pushed together, so one index means the
// same price in both vectors; a code of 0 or less gets no row.
void bunkenBX::fillList() {
    const store::State& st = store::state();
    clearRows();
    if (const store::JobFiles other = job::ReferenceJobFiles(); !other.none()) {
        const int32_t n = store::recordCount<store::TankaRecordB>(other.path(store::files::kJobTankaData));
        for (int32_t r = 1; r <= n; ++r) {
            const int32_t code = store::GetTankaB(other, r).Code;
            if (code <= 0) continue;
            RowRecords.push_back(r);
            RowCodes.push_back(code);
        }
    }
    // Both vectors go into the sort together so that each record number stays beside its code; a
    // single row needs no sorting.
    if (RowCount() > 1) shell::SortWithIndex(RowRecords, RowCodes, RowCount());
    ss1.setMaxRows(RowCount());
    // The return leaves only this method: Form_Load still goes on to place and show the window
    // after the message.
    if (RowCount() == 0) {
        ui::msgBox("該当データはありません", ui::vbOKOnly, std::string());
        closeSoon();
        return;
    }
    // The reference job's record is read as a value: the job shown stays as
    // it is.
    if (st.OtherJobRecord >= 1 && st.OtherJobRecord <= job::KojiRecordCount()) {
        const job::KojiRecord other = job::GetKojiRecord(st.OtherJobRecord);
        setCaption(OtherJobListCaption(other.JobNo, other.JobName1, other.JobName2, RowCount()));
    }
    showAllRows();
}

// The row number indexes RowRecords directly, without subtracting 1, just as the commands accept
// rows 1 to RowCount().
void bunkenBX::showRow(int row) {
    const store::TankaRecordB p = store::GetTankaB(job::ReferenceJobFiles(), RowRecords[static_cast<std::size_t>(row)]);
    auto texts = JobSearchRowTexts(p, store::state().CodeKind);
    // Always without decimals here.
    texts[6] = shell::FormatAligned(p.Price[1], "#,###,###,##0", 0);
    // No memo column here.
    std::array<std::string, kColumns> shown;
    std::copy_n(texts.begin(), kColumns, shown.begin());
    writeRowTexts(row, shown);
}

void bunkenBX::copyPrice() {
    // The menu item is hidden in this case, but the method is public and can be called without it.
    if (request().copyTo == PickTarget::None) return;
    const int row = ss1.activeRow();
    if (row < 1 || row > RowCount()) return;
    // The range test on v comes before CLng, so only values between 0 and 100000 are converted.
    // "12345" is looked up as 12345, while an empty cell gives 0, finds nothing and ends in the
    // beep.
    const double v = vb::Val(ss1.getValue(0, row));
    const auto found =
        // cut: a code read from a cell, a whole number
        v > 0 && v < 100000 ? store::LookupTankaB(job::ReferenceJobFiles(), vb::CLng(v)) : store::Found<store::TankaRecordB>{};
    if (!found) {
        ui::beep();
        return;
    }
    // A composed price has sheet lines that appending one price record would not bring along, so
    // it takes its own way, by record number instead of code.
    if (found.value.MeisaiMark == "+") {
        copyComposedPrice(shell::form::MEIcopyX, found.record);
        return;
    }
    const int32_t code = AskFreeJobCode(
        job::ShownJobFiles(),
        {"複写先コードを入力して下さい", "単価複写", " " + std::to_string(found.value.Code), "単価複写(B)", true});
    // Nothing has been written up to here, so a 0 from the question ends the command without a
    // trace in the shown job.
    if (code == 0) return;
    CopyOtherJobPrice(job::ShownJobFiles(), job::ReferenceJobFiles(), found.record, code);
    // The code is handed on after the append, so the price already exists in the shown job when
    // the asking window receives it.
    handCopy(code);
}

// The reverse of copyPrice in its choice: here a plain price beeps, because only one marked "+"
// has a sheet to show.
void bunkenBX::openSheetViewer() {
    if (!viewsSheets()) return;
    const int row = ss1.activeRow();
    if (row < 1 || row > RowCount()) return;
    const double v = vb::Val(ss1.getValue(0, row));
    const auto found =
        // cut: a code read from a cell, a whole number
        v > 0 && v < 100000 ? store::LookupTankaB(job::ReferenceJobFiles(), vb::CLng(v)) : store::Found<store::TankaRecordB>{};
    if (!found || found.value.MeisaiMark != "+") {
        ui::beep();
        return;
    }
    openViewer(shell::form::MEIcopyX, found.record);
}

}  // namespace lists
