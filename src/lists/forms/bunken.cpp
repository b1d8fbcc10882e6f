#include "lists/forms/bunken.h"

#include <array>

#include "editor/forms/mei_b.h"
#include "editor/forms/uchi.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "lists/forms/command_windows.h"
#include "lists/forms/mei_copy.h"
#include "lists/forms/pick_hand_over.h"
#include "lists/forms/search_window_place.h"
#include "lists/job_price_copy.h"
#include "lists/price_list.h"
#include "lists/price_search.h"
#include "lists/search_lists.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/show_again.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "platform/vb/pacer.h"
#include "shell/form_names.h"
#include "shell/refresh_hold.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "shellui/stop_dialogs.h"
#include "shellui/window_help.h"
#include "store/class_master.h"
#include "store/state.h"
#include "store/tanka_record_a.h"
#include "store/tanka_store_a.h"

namespace lists {

namespace {

// Records the word search reads between two looks at the events.
constexpr int32_t kWordScanPart = 2048;

bool loaded(const char* name) { return ui::forms().isLoaded(name); }

// The district the prices are shown for: the master's in maintenance, the
// job's in an estimate.
int shownDistrict() {
    if (shell::state().WorkArea == 0) return shell::state().CurrentDistrict;
    return job::state().JobRecordBuffer.District;
}

}  // namespace

bunken::bunken()
    : SearchWindow(shell::form::bunken), cancel(menuBar.addItem("閉じる(&Q)")),
      saidisp(menuBar.addItem("再表示(&V)")), MCOPY(menuBar.addItem("明細表表示(&C)")),
      COPYTANKA(menuBar.addItem("単価ｺﾋﾟｰ(&O)")), tankaOkuru(menuBar.addItem("臨時単価へ単価のみ送る(&K)")),
      NOWBUNRUI(menuBar.addItem("選択ﾃﾞｰﾀの分類を開く(&B)")), SIYOUMEI(menuBar.addItem("使用明細-臨時(&E)")),
      SIYOUMEIa(menuBar.addItem("使用明細-基本(&A)")), HELP(menuBar.addItem("ヘルプ(&H)")) {
    layOut(cancel);
    // A new search while a word search runs opens the window afresh.
    ui::showAgainWhenShownWhileLoading(*this);
    saidisp.onClick = [this] { FillSearchList(); };
    COPYTANKA.onClick = [this] { copyPrice(); };
    tankaOkuru.onClick = [this] { sendPriceOnly(); };
    NOWBUNRUI.onClick = [this] { openRowClass(); };
    MCOPY.onClick = [this] {
        if (RowCount() < 1) return;
        // The picker of a class search would cover the viewer.
        if (SearchWords.empty() && loaded(shell::form::BUN_SENTAKU)) ui::forms().get(shell::form::BUN_SENTAKU).Hide();
        OpenMasterSheetViewer();
    };
    SIYOUMEI.onClick = [this] {
        if (RowCount() >= 1) openWhereUsed(activeCode());
    };
    SIYOUMEIa.onClick = [this] { listWhereUsedInBasicSheets(); };
    HELP.onClick = [] { shell::ShowHelpContents(); };
    // A listed row is read and written when it is first shown or read: a
    // long list costs the rows in sight, not one record read per price.
    ss1.setRowFill([this](int row) {
        if (row >= 1 && row <= RowCount()) ShowListRow(row);
    });
    wirePicks(false);
    wireRowRefresh();
}

void bunken::Form_Load() {
    clearRows();
    SearchWords.clear();
    // A package window only picks; copies go to the job window that asked.
    const shell::PickRequest& r = request();
    const bool forPackage = r.forPackage();
    const bool noCopy = forPackage || r.copyTo == PickTarget::None;
    COPYTANKA.setVisible(!noCopy);
    MCOPY.setVisible(!noCopy);
    for (ui::MenuItem* item : {&tankaOkuru, &SIYOUMEI, &SIYOUMEIa}) item->setVisible(!forPackage);
    if (loaded(shell::form::bunkenB)) ui::forms().unload(shell::form::bunkenB);
    NOWBUNRUI.setVisible(false);
    setHeadings();
    FillSearchList();
    if (!isLoaded()) return;  // closed while searching, or opened for a new search
    PlaceSearchWindow(*this, ss1, menuBar, 1.18, request().pickTo == PickTarget::Package);
    Show();
}

void bunken::Form_Unload(int16_t&) {
    ++fillRun_;  // a search still running stops
    forgetRequest();
    forgetSearch();
    if (loaded(shell::form::MEIcopy)) ui::forms().unload(shell::form::MEIcopy);
    clearRows();
    // A class search came from the picker, which shows again.
    if (SearchWords.empty() && loaded(shell::form::BUN_SENTAKU))
        ui::forms().get(shell::form::BUN_SENTAKU).Show();
}

void bunken::setHeadings() {
    const std::array<ui::GridColumn, kBasicSearchCols> columns = {{
        {.header = "ｺｰﾄﾞ", .width = 6},
        {.header = CodeColumnHeading(store::state().CodeKind), .width = 10},
        {.header = "明細", .width = 2},
        {.header = "種　　別　　１", .width = 32},
        {.header = "種　　別　　２", .width = 32},
        {.header = "単位", .width = 4},
        {.header = "単価", .width = 10, .align = ui::HAlign::Right},
    }};
    ui::applyColumns(ss1, columns);
    ss1.setMaxRows(0);
}

void bunken::FillSearchList() {
    auto& sh = shell::state();
    // A later fill, or the window's closing, ends this one where it stands.
    const uint64_t fill = ++fillRun_;
    if (ss1.activeRow() >= 1 && ss1.activeRow() <= ss1.maxRows()) paintRow(ss1.activeRow(), kWhite);
    clearRows();
    bool stopped = false;
    if (!searched().words.empty()) {
        SearchWords = searched().words;
        ss1.setMaxRows(0);
        {
            const shell::StopDialogScope dialog(shell::form::kenstop);
            const shell::ActivateRefreshHold hold;
            ui::WaitCursor wait;
            stopped = !runWordSearch(fill, dialog.stop());
        }
        if (fill != fillRun_) return;  // closed, or filled anew meanwhile
        setCaption("文字検索 [" + SearchWords + "]");
        NOWBUNRUI.setVisible(true);
    } else {
        SearchWords.clear();
        const SearchRows rows = ClassSearchMaster(store::ClassCodeOf(searched().classKey), sh.DisplayOrderOff);
        setCaption("分類検索");
        RowRecords.insert(RowRecords.end(), rows.records.begin(), rows.records.end());
        RowCodes.insert(RowCodes.end(), rows.keys.begin(), rows.keys.end());
        setListColumnWidths();
        ss1.setMaxRows(RowCount());
        if (RowCount() > 0) ShowListRows();
    }
    if (stopped || RowCount() == 0) {
        closeSoon();
        return;
    }
    const int d = shownDistrict();
    const std::string name = d >= 1 && d <= 28 ? store::state().DistrictNames[d] : std::string();
    setCaption(BasicSearchCaption(SearchWords, RowCount(), d, name));
}

bool bunken::runWordSearch(uint64_t fill, const shell::StopToken& stop) {
    // Shown before the scan, so the list fills in sight as prices are found;
    // the columns are those of a filled list.
    setListColumnWidths();
    if (!isVisible()) {
        PlaceSearchWindow(*this, ss1, menuBar, 1.18, request().pickTo == PickTarget::Package);
        Show();
    }
    WordScan scan = WordScan::OverMaster(SearchWords, searched().kind);
    SearchRows found;
    vb::Pacer pacer;
    for (bool more = true; more;) {
        found.records.clear();
        found.keys.clear();
        more = scan.next(kWordScanPart, found);
        if (found.count() > 0) appendRows(found);
        // Events go through a few times a second and as soon as the first
        // prices are listed, so that they show at once.
        const bool firstRows = found.count() > 0 && RowCount() == found.count();
        if (!firstRows && !pacer.due()) continue;
        ui::doEvents();
        if (fill != fillRun_) return true;
        if (stop.stopRequested()) return false;
    }
    return true;
}

void bunken::appendRows(const SearchRows& found) {
    const int before = RowCount();
    RowRecords.insert(RowRecords.end(), found.records.begin(), found.records.end());
    RowCodes.insert(RowCodes.end(), found.keys.begin(), found.keys.end());
    {
        ui::GridFill batch(ss1);
        ss1.setMaxRows(RowCount());
        ss1.rowsFilledWhenNeeded(before + 1, RowCount());
    }
    if (before == 0) {
        ss1.setActiveCell(1, 1);
        paintRow(1, kYellow);
    }
}

void bunken::setListColumnWidths() {
    ss1.setColWidth(1, store::state().CodeKind != 0 ? 10 : 0);
    ss1.setColWidth(3, 26);
    ss1.setColWidth(4, 26);
}

void bunken::ShowListRows() {
    ss1.rowsFilledWhenNeeded(1, RowCount());
    ss1.setActiveCell(1, 1);
    paintRow(1, kYellow);
}

void bunken::ShowListRow(int row) { ShowListRow(row, store::GetTankaA(RowRecords[static_cast<std::size_t>(row)])); }

void bunken::ShowListRow(int row, const store::TankaRecordA& p) {
    auto texts = BasicSearchRowTexts(p, store::state().CodeKind, shownDistrict());
    if (store::state().CodeKind == 0) texts[1].clear();
    writeRowTexts(row, texts);
}

void bunken::SendPickToCaller() {
    const int row = ss1.activeRow();
    if (row < 1 || row > RowCount()) return;
    const std::string code = ss1.getValue(0, row);
    if (!(vb::Val(code) > 0)) return;
    // While the viewer is open a pick shows its sheet there.
    if (SheetViewerOpen()) {
        OpenMasterSheetViewer();
        return;
    }
    const shell::PickRequest r = request();
    HandCodeTo(r.pickTo, code, r.pickTo == PickTarget::BasicSheet || r.pickTo == PickTarget::JobSheet, r.sheetSlot);
}

void bunken::OpenMasterSheetViewer() {
    if (!viewsSheets()) return;
    const int row = ss1.activeRow();
    if (row < 1 || row > RowCount()) return;
    ss1.setActiveCell(0, row);
    const auto found = store::LookupTankaA(activeCode());
    if (!found || found.value.MeisaiMark != "+") {
        ui::beep();
        return;
    }
    openViewer(shell::form::MEIcopy, found.record);
}

void bunken::listWhereUsedInBasicSheets() {
    if (RowCount() < 1) return;
    const int32_t code = activeCode();
    if (code <= 0) return;
    WhereUsedList found;
    {
        ui::WaitCursor wait;
        found = ScanWhereUsed(code, -2147483648.0, 2147483647);
    }
    if (found.entries.empty()) {
        vb::MsgBox("該当データはありません", vb::vbOKOnly);
        return;
    }
    RowRecords = found.entries.records;
    RowCodes.assign(1, 0);
    for (size_t i = 1; i < found.keys.size(); ++i) {
        const auto* k = std::get_if<double>(&found.keys[i]);
        RowCodes.push_back(k != nullptr ? *k : 0);
    }
    setListColumnWidths();
    ss1.setMaxRows(RowCount());
    setCaption(WhereUsedCaption(std::to_string(code), found.entries.count()));
    ShowListRows();
    NOWBUNRUI.setVisible(true);
}

store::Found<store::TankaRecordA> bunken::activePrice() const {
    const int32_t c = RowCount() < 1 ? 0 : activeCode();
    if (c <= 0) return {};
    auto found = store::LookupTankaA(c);
    if (!found) ui::beep();
    return found;
}

void bunken::copyPrice() {
    const shell::PickRequest r = request();
    if (r.forPackage() || r.copyTo == PickTarget::None) return;
    const auto found = activePrice();
    if (!found) return;
    if (found.value.MeisaiMark == "+") {
        ui::beep();
        return;
    }
    const int32_t code = AskFreeJobCode(job::ShownJobFiles(), {"複写先コードを入力して下さい", "積算データ単価への複写",
                                         " " + std::to_string(found.value.Code), "単価複写(A)", true});
    if (code == 0) return;
    CopyBasicPriceToJob(job::ShownJobFiles(), found.record, code);
    handCopy(code);
}

void bunken::sendPriceOnly() {
    const auto& sh = shell::state();
    // Only for a window of the estimate, which copies take too.
    const shell::PickRequest r = request();
    if (r.copyTo == PickTarget::None) return;
    const auto found = activePrice();
    if (!found) return;
    const int d = sh.CurrentDistrict;
    const double price = d >= 1 && d <= 28 ? found.value.Price[d] : 0.0;
    // The caller's line: its grid and its commit buttons.
    ui::Grid* grid = nullptr;
    std::array<ui::CommandButton, 4>* enter = nullptr;
    bool sheet = false;
    shell::PriceCodeReceiver* receiver = PickReceiver(r.pickTo, r.sheetSlot);
    if (auto* u = dynamic_cast<editor::uchi*>(receiver)) {
        u->Show();
        grid = &u->ss;
        enter = &u->ENTER;
    } else if (auto* w = dynamic_cast<editor::MEI_b*>(receiver)) {
        w->Show();
        grid = &w->ss;
        enter = &w->ENTER;
        sheet = true;
    }
    if (grid == nullptr) return;
    const int row = grid->activeRow();
    grid->setRow(row);
    grid->setCol(1);
    if (grid->getText(1, row) != " B") return;
    grid->setCol(2);
    const double b = vb::Val(grid->getValue(2, row));
    if (!(b > 0) || b >= 2147483647.5) return;
    // cut: a code read from a cell, a whole number
    if (!SendPriceToJobPrice(job::ShownJobFiles(), vb::CLng(b), price)) return;
    grid->setCol(2);
    grid->setRow(row);
    grid->setActiveCell(2, row);
    (*enter)[0].setValue(true);
    if (sheet) (*enter)[2].setValue(true);
    grid->setVisible(true);
}

void bunken::openRowClass() {
    const auto found = activePrice();
    if (!found) return;
    if (loaded(shell::form::BUN_SENTAKU)) ui::forms().unload(shell::form::BUN_SENTAKU);
    // The class's search lists for the window this list serves; the picker
    // starts on the price's class.
    shell::PickRequest search = request();
    search.classTo = shell::ClassTaker::Search;
    shell::HandSearch(shell::form::BUN_SENTAKU, {.classKey = store::ClassKey(found.value.ClassCode)});
    shell::OpenForRequest(CommandWindows(), *this, "NOWBUNRUI", shell::form::BUN_SENTAKU, search);
    Unload();
}

}  // namespace lists
