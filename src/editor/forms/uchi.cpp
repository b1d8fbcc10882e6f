#include "editor/forms/uchi.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/sheet_widgets.h"
#include "editor/index_repair.h"
#include "editor/uchi_rows.h"
#include "job/job_settings.h"
#include "job/keihi_compute.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "maint/dic_db.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/help.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/record_file.h"
#include "platform/vb/skip.h"
#include "pricedb/pack_settings.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/product_caption.h"
#include "shell/refresh_hold.h"
#include "shell/state.h"
#include "shellui/bounded_numbers.h"
#include "store/damage.h"
#include "store/state.h"
#include "store/uchi_store.h"

namespace editor {

namespace {

constexpr int kCols = 23;
constexpr int kRatioCol = 20;      // 構成比
constexpr int kCostRatioCol = 21;  // 経費率

std::string numberCell(double v, int decimals) {
    if (decimals < 0) return ui::GridModel::numberText(v);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

ui::GridColor colourOf(const Rgb& c) { return c.r | (c.g << 8) | (c.b << 16); }

}  // namespace

job::KojiRecord& uchi::shownJob() { return job::state().JobRecordBuffer; }
store::JobFiles uchi::shownFiles() { return job::ShownJobFiles(); }

int uchi::entryColumn() { return store::state().CodeKind > 0 ? 3 : 2; }

void uchi::Form_Load() {
    loading_ = true;
    auto& j = job::state();
    const job::KojiRecord& k = shownJob();
    const bool pipe = job::IsPipeWork(k);
    Labelkz.setVisible(pipe);
    Labelkei[3].setVisible(pipe);
    // The work-type output needs its converter, or the replacement set up
    // where the converter cannot run.
    {
        const auto& sh = shell::state();
        std::error_code ec;
        makKSDX.setVisible(std::filesystem::exists(sh.KsdxConverterPath, ec) ||
                           (!sh.KsdxConverterReplacement.empty() && std::filesystem::exists(sh.KsdxConverterReplacement, ec)));
    }
    setpack.setChecked(pricedb::packSettings().IncludePackQty == 1);
    firstShow_ = true;

    // The text database: a file that cannot be opened switches the word
    // lists off until the program starts again.
    // The word list shows only while it holds words for the name box, so an
    // empty list never stands beside the grid (also without the database).
    auto& dic = maint::dicState();
    dicWordPicked_ = false;
    ListDic.setVisible(false);
    if (dic.DicDbEnabled == 1) {
        try {
            dicDb_ = maint::OpenDicDb();
            DicMente.setVisible(true);
        } catch (const vb::PlatformError& e) {
            // Its check stopped by the user: not used in this window, still
            // in use for the next.
            if (!vb::stoppedByUser(e)) {
                ui::msgBox(shell::ErrorMessage(e), ui::vbOKOnly,
                           std::string("文字データベースは使用できません。"));
                dic.DicDbEnabled = 0;
            }
            DicMente.setVisible(false);
        }
    } else {
        DicMente.setVisible(false);
    }

    placeTopLeftFullWidth();
    setHeight(ui::screenHeightTwips() * 0.9);
    cancel.setEnabled(false);
    const bool change = k.ChangeCount != 0;
    for (ui::MenuItem* m : {&rensokuhen, &uchiprinthen, &makeECLE2, &uchivie2, &uchiviewhen}) m->setVisible(change);
    for (ui::Label* l : {&Labelkei[0], &LabelNIJI[0], &LabelJIKO[0], &LabHENKO}) l->setVisible(change);
    List1.setVisible(false);
    Frame1.setVisible(false);
    Frame3.setVisible(false);
    shell::state().WorkArea = 1;
    lines_ = UchiLines{};
    HideUchiEntryPanels();
    // What cannot be read is said again each time the breakdown opens.
    store::ForgetDamageNotes();
    // A store cut short (a killed program) is repaired before anything is read.
    RepairTornIndexes(shownFiles());

    // Header.
    const int d = k.District;
    std::string district = d >= 1 && d <= 28 ? text::trimBlanks(store::state().DistrictNames[d]) : std::string();
    setCaption(Caption() + "    (単価地区区分 No " + std::to_string(d) + " : " + district + ")     " + shell::kEditionText +
               " [データ領域:" + shell::state().DataFolderPath + "]");
    LabelCODE.setCaption(std::to_string(k.JobNo));
    LabelKNM1.setCaption(text::rtrimBlanks(k.JobName1));
    LabelKNM2.setCaption(text::rtrimBlanks(k.JobName2));
    if (change) LabHENKO.setCaption("第" + std::to_string(k.ChangeCount) + "回変更");
    if (k.DirectRounding > 2 || k.DirectRounding < -2) shownJob().DirectRounding = 0;
    if (k.DirectRounding >= 0) Combo4.setListIndex(k.DirectRounding);

    lines_ = LoadUchiLines(shownFiles());
    // The grid's view catches up once, when its layout and rows are written.
    std::optional<ui::GridFill> fill(std::in_place, ss);
    setupGrid();
    loadTreeAndSearch();

    // Print settings of the breakdown.
    job::ReadKoseiSetting(j.KoseiPrintOff);
    job::ReadPrnCodeSetting(j.CodePrintOff);
    job::ReadNukipSetting(j.PriceOmitPrint);
    job::ReadNijiSetting(j.ExtraAmountKind);
    if (!pipe && j.ExtraAmountKind == 3) j.ExtraAmountKind = 0;
    Option3[3].setVisible(pipe);
    job::ReadShowaSetting();
    MSGSHOW.setChecked(j.ShowFileAMessage == 1);
    ui::setMousePointer(ui::vbDefault);
    wirePrintCommands();

    show();
    const vb::FileRun files;  // the totals and the rows read the same lines
    showTotals(ComputeUchiTotals(lines_));
    ShowAllUchiRows();
    fill.reset();
    setMoveButtons(true);
    cancel.setEnabled(true);
    firstShow_ = false;
    moveTo(entryColumn(), lines_.count() < kMaxUchiLines ? lines_.count() + 1 : kMaxUchiLines);
    HighlightUchiRow();
    loading_ = false;
    // The activation that follows the load finds the totals just computed.
    totalsFromLoad_ = true;
    showDamage();
    ss.setFocus();
}

void uchi::Form_Activate() {
    const bool totalsFresh = std::exchange(totalsFromLoad_, false);
    if (firstShow_ || shell::ActivateRefreshHold::held() || job::state().CurrentJobRecord <= 0) return;
    job::ClearJobRecord();
    job::ReadKojiRecord(job::state().CurrentJobRecord);
    meiBSlots().CurMeiBIndex = 0;  // no sheet window is in use any more
    if (totalsFresh) return;
    const vb::FileRun files;  // the totals and the rows read the same lines
    showTotals(ComputeUchiTotals(lines_));
    RefreshUchiRows();
}

// Every window of the program goes with the breakdown, except the browsers
// of the published price databases.
void uchi::Form_Unload(int16_t&) {
    dicDb_.close();
    // A runtime error of one of these unloads skips it and goes on with the
    // next; any other failure is a fault and reaches the caller.
    for (const char* name : {shell::form::BUN_SENTAKU, shell::form::DicCfg, shell::form::mojiedit}) vb::trySkip([&] { ui::forms().unload(name); });
    for (ui::Form* f : ui::forms().loadedForms()) {
        const std::string& n = f->formName();
        if (f == this || std::ranges::find(shell::form::PriceDbBrowsers, n) != std::end(shell::form::PriceDbBrowsers))
            continue;
        vb::trySkip([&] { f->Unload(); });
    }
}

void uchi::setupGrid() {
    shownRatios_.clear();
    const job::KojiRecord& k = shownJob();
    const bool change = k.ChangeCount != 0;
    const int16_t codeKind = store::state().CodeKind;
    // The amounts and prices the row display writes: grouped, right-aligned
    // numbers (the prices take their decimals per row); the ratios with two
    // decimals. The quantity shows three decimals and takes ±9,999,999.999,
    // as a sheet's line does: the grid refuses a quantity beyond and says the
    // limit, and nothing is written. The limits of the code columns (plain
    // text cells) are checked when a commit reads them. A code typed on a
    // code cell replaces the code there.
    const auto amount = [](const char* header, double width) {
        return ui::GridColumn{.header = header, .width = width, .type = ui::CellType::Number, .decimals = 0,
                              .grouped = true, .align = ui::HAlign::Right};
    };
    const auto ratio = [](const char* header) {
        return ui::GridColumn{.header = header, .width = 6, .type = ui::CellType::Number, .decimals = 2,
                              .min = "-999.99", .max = "999.99"};
    };
    const ui::GridColumn columns[kCols + 1] = {
        {.header = "No", .width = 3},
        {.header = "明細", .width = 3},
        {.header = "ｺｰﾄﾞ", .width = 5, .locked = false, .replace = true, .figures = ui::TypedFigures::Digits},
        {.header = codeKind == 2 ? "ｺｰﾄﾞ3" : "ｺｰﾄﾞ2", .width = codeKind == 0 ? 0.0 : 9.0, .locked = false,
         .replace = true, .figures = ui::TypedFigures::Digits},
        {.header = "種　　別", .width = 31},
        {.header = "単位", .width = 4},
        {.header = change ? "変更数量" : "数 量", .width = 13, .type = ui::CellType::Number, .decimals = 3,
         .grouped = true, .min = kLineQtyMin, .max = kLineQtyMax, .align = ui::HAlign::Right, .locked = false},
        {.header = change ? "当初数量" : "", .width = change ? 13.0 : 0.0, .align = ui::HAlign::Right},
        amount("単  価", 12),
        amount(change ? "変更金額" : "金  額", 14),
        amount(change ? "当初金額" : "", change ? 14.0 : 0.0),
        {.header = "水替", .width = 3},
        {.header = "印刷", .width = 0},
        amount("処分費", 12),
        amount("管材費", job::IsPipeWork(k) ? 12.0 : 0.0),
        amount("二次製品単価", 12),
        amount("二次製品金額", 14),
        amount("実行予算単価", 12),
        amount("実行予算金額", 14),
        {.header = "分類番号", .width = 8},
        ratio("構成比"),
        ratio("経費率"),
        {.header = "メ　モ", .width = 40},
        {.header = "区分", .width = 4},
    };
    ss.setMaxRows(std::min(lines_.count() + 1, static_cast<int32_t>(kMaxUchiLines)));
    ss.setEditEnterAction(ui::kEnterStay);
    ui::applyColumns(ss, columns);
    shell::SayRefusedGridNumbers(ss, kUchiTitle);
    // Taken from the grid's standard height, not from row 1: the window is
    // opened again and again, and row 1 keeps the height given last time.
    ss.setRowHeight(-1, ui::GridModel::kStandardRowHeight * 1.8);
}

void uchi::showRow(int32_t row, store::JobPriceLookups* prices) {
    if (row < 1 || row > ss.maxRows()) return;
    if (row > lines_.count()) {
        ss.clearRange(1, row, kCols, row);
        if (static_cast<size_t>(row) < shownRatios_.size()) shownRatios_[static_cast<size_t>(row)] = {};
        return;
    }
    const UchiRowView v = ShowUchiRow(lines_, totals_.Rows, row, prices);
    putCells(row, 1, kCols, v);
    if (v.unregistered) ui::beep();
}

uchi::ShownRatios uchi::ratiosOf(const UchiRowView& v) {
    ShownRatios s;
    s.known = true;
    s.code = v.code;
    const auto numberOf = [](const UchiCell& c) -> std::optional<double> {
        if (c.kind == UchiCell::Kind::Number) return c.number;
        return std::nullopt;
    };
    s.ratio = numberOf(v.cells[kRatioCol]);
    s.cost = numberOf(v.cells[kCostRatioCol]);
    return s;
}

// Cells first..last of the row as the view gives them: the text colour,
// the row's decimals on number cells and the text, in one write.
void uchi::putCells(int32_t row, int first, int last, const UchiRowView& v) {
    std::vector<ui::GridCellView> cells;
    cells.reserve(static_cast<std::size_t>(last - first + 1));
    for (int c = first; c <= last; ++c) {
        const UchiCell& cell = v.cells[static_cast<std::size_t>(c)];
        ui::GridCellView& out = cells.emplace_back();
        out.foreColor = cell.palette >= 0 ? ui::qbColor(cell.palette) : colourOf(v.textColour);
        switch (cell.kind) {
            case UchiCell::Kind::Empty: break;
            case UchiCell::Kind::Text: out.text = cell.text; break;
            case UchiCell::Kind::Number:
                if (ss.typeAt(c, row) == ui::CellType::Number) {
                    if (cell.decimals >= 0) out.decimals = cell.decimals;
                    out.text = ui::GridModel::numberText(cell.number);
                } else {
                    out.text = numberCell(cell.number, cell.decimals);
                }
                break;
        }
    }
    ss.writeRow(row, cells, first);
    if (first <= kRatioCol && last >= kCostRatioCol) {
        if (shownRatios_.size() <= static_cast<size_t>(row)) shownRatios_.resize(static_cast<size_t>(row) + 1);
        shownRatios_[static_cast<size_t>(row)] = ratiosOf(v);
    }
}

void uchi::ShowAllUchiRows() {
    const vb::FileRun files;
    const ui::GridFill fill(ss);
    store::JobPriceLookups prices(lines_.Files);  // nothing writes the job's prices meanwhile
    for (int32_t r = 1; r <= ss.maxRows(); ++r) showRow(r, &prices);
}

// The active row, the rows of the same unit price and every heading row.
void uchi::RefreshUchiRows() {
    const vb::FileRun files;  // each line file looked at once for all rows
    if (shownRatiosRows_ != ss.maxRows()) shownRatios_.clear();
    shownRatiosRows_ = ss.maxRows();
    const int r = ss.activeRow();
    // The rows' codes as the last totals run read them, while the files are
    // as it left them.
    const std::vector<int32_t> codes = StoredRowCodes(lines_);
    int32_t k = 0;
    if (lines_.recordOf(r) > 0) k = codes[static_cast<size_t>(r)];
    for (int32_t i = 1; i <= lines_.count(); ++i) {
        if (lines_.recordOf(i) <= 0) continue;
        if (i != r) {
            const int32_t code = codes[static_cast<size_t>(i)];
            if (!((k > 0 && code == k) || code < 0)) {
                // Every share of the total moves with it: the ratio cells of
                // the rows not shown again follow the last totals run.
                const UchiRowView v = UchiRatioCells(lines_, totals_.Rows, code, i);
                if (static_cast<size_t>(i) < shownRatios_.size() && shownRatios_[static_cast<size_t>(i)] == ratiosOf(v))
                    continue;  // the cells show these already
                putCells(i, kRatioCol, kCostRatioCol, v);
                continue;
            }
        }
        showRow(i);
    }
    // Rows that no longer hold a line (after a delete) are emptied.
    for (int32_t i = lines_.count() + 1; i <= ss.maxRows(); ++i) showRow(i);
}

void uchi::showTotals(const UchiTotals& t) {
    totals_ = t;
    shownJob() = t.Job;  // the totals just stored are the job shown's
    Labelkei[1].setCaption(t.DirectCost1);
    Labelkei[0].setCaption(t.DirectCost0);
    LabelNIJI[1].setCaption(t.Niji1);
    LabelNIJI[0].setCaption(t.Niji0);
    LabelJIKO[1].setCaption(t.Jikko1);
    LabelJIKO[0].setCaption(t.Jikko0);
    Labelkei[2].setCaption(t.Shobun);
    Labelkei[3].setCaption(t.Kanzai);
    Label1TAISHOU.setCaption(t.DewaterTarget);
    LabelNISU.setCaption(t.DewaterDays);
    showDamage();
}

void uchi::showDamage() {
    if (loading_) return;  // said once when the window is up
    if (!totals_.PastBound.empty()) vb::MsgBox(totals_.PastBound, vb::vbExclamation, std::string(kUchiTitle));
    const std::string damage = store::TakeDamageMessage();
    if (damage.empty()) return;
    vb::MsgBox(damage + "\n読めないデータがあるため、合計は保存されている値のままです。", vb::vbExclamation,
               std::string("エラー"));
}

void uchi::moveTo(int col, int row) {
    ss.setCol(col);
    ss.setRow(row);
    ss.setActiveCell(col, row);
}

void uchi::HighlightUchiRow() {
    const int r = ss.activeRow();
    if (r < 1) return;
    ss.setBackColor(-1, r, ui::qbColor(14));
}

void uchi::UnhighlightUchiRow() {
    const int r = ss.activeRow();
    if (r < 1) return;
    ss.setBackColor(-1, r, ui::qbColor(15));
}

void uchi::setMoveButtons(bool visible) {
    commae.setVisible(visible);
    ComTUGI.setVisible(visible);
    ComKEI.setVisible(visible);
}

void uchi::HideUchiEntryPanels() {
    imkei.setVisible(false);
    setMoveButtons(false);
    List1.setVisible(false);
    FrameMJ.setVisible(false);
}

void uchi::combo4Click() {
    if (loading_) return;
    showTotals(StoreDirectRounding(lines_, Combo4.listIndex()));
    ShowAllUchiRows();
}

void uchi::RecalcKeihiOnClose() {
    job::State& js = job::state();
    if (js.CurrentJobRecord < 1) return;
    // Totals left as stored because of damage keep the costs made from them.
    // Totals kept because a sum passed the bound leave the direct cost the
    // last stored run gave: the indirect costs, the work price and the tax
    // follow that one, so the record never holds a direct cost beside the
    // work price of another.
    if (totals_.Kept && totals_.PastBound.empty()) return;
    // The job record as the breakdown last wrote it, with the piled-up
    // amounts of its unit prices as they stand now.
    try {
        const job::KojiRecord rec = job::GetKojiRecord(js.CurrentJobRecord);
        shownJob() = job::RecalcKojiKeihi(rec, js.CurrentJobRecord, job::PiledUpOf(shownFiles(), rec)).Record;
    } catch (const vb::PlatformError& e) {
        // A file refused by name leaves the close (the handler of the
        // command says it): the user stays in the breakdown. A damaged
        // record is said and the window closes, its damage reported again
        // where the job form reads it. An arithmetic error of the indirect
        // costs (a direct cost an older build stored past what they are
        // worked in) or a result past what the record holds is said in its
        // own words, and the job keeps its record.
        if (job::SayComputationRefused(e, job::kKeihiTitle)) return;
        if (vb::refusedByName(e)) throw;
        shell::FileErrorBox(e);
    }
}

void uchi::closeToJob() {
    RecalcKeihiOnClose();
    shell::OpenListedMain(CommandWindows(), *this, "cancel", shell::form::KTOROKU);
}

void uchi::endProgram() {
    RecalcKeihiOnClose();
    dicDb_.close();
    ui::help().closeAll();
    ui::forms().unloadAll();
}

}  // namespace editor
