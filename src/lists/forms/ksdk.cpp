/*
 * Shows the export rows of the open job in a grid, lets the user sort them and correct two combo
 * columns, and writes them to files for an outside converter that it then starts. Form_Load builds
 * the rows once; after that Rows is the data and the grid only a picture of it. A sort reorders
 * Rows and refills the grid, while a combo change is carried back into Rows by ss.onChange.
 * writeFiles restores the data order first, so the files do not depend on the sort on screen.
 */
#include "lists/forms/ksdk.h"

#include <QVBoxLayout>

#include <array>
#include <filesystem>

#include "job/koji_store.h"
#include "job/state.h"
#include "lists/ksdx_file.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/screen.h"
#include "platform/ui/shell_open.h"
#include "platform/vb/error.h"
#include "print/state.h"
#include "shell/form_names.h"
#include "shell/state.h"

namespace lists {

namespace {

// Counts the columns from 1. kGridColumns has one entry more, the zero-width column 0, and its
// order must match the texts array in showRow.
constexpr int kColumns = 14;

const ui::GridColumn kGridColumns[] = {
    {.header = "", .width = 0},
    {.header = "順序", .width = 5, .align = ui::HAlign::Right},
    {.header = "階層", .width = 4, .align = ui::HAlign::Right},
    {.header = "区分", .width = 12, .type = ui::CellType::Combo, .locked = false},
    {.header = "Type", .width = 14, .type = ui::CellType::Combo, .locked = false},
    {.header = "名称", .width = 30},
    {.header = "規格", .width = 30},
    {.header = "単位", .width = 5},
    {.header = "数量", .width = 10, .align = ui::HAlign::Right},
    {.header = "単価", .width = 12, .align = ui::HAlign::Right},
    {.header = "金額", .width = 14, .align = ui::HAlign::Right},
    {.header = "摘要", .width = 16},
    {.header = "日進量", .width = 8, .align = ui::HAlign::Right},
    {.header = "ｺｰﾄﾞNo", .width = 9},
    {.header = " ", .width = 9},  // the heading kind of a subtotal row, no caption
};

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& i : items) out += (out.empty() ? "" : "\t") + i;
    return out;
}

// 0xRRGGBB as the grid's 0x00BBGGRR.
ui::GridColor gridColor(uint32_t rgb) {
    // Swaps the red and blue bytes and leaves green in place: 0xFF8000 becomes 0x0080FF.
    return static_cast<ui::GridColor>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

std::string errorTitle(int number) { return vb::errorText(number) + ":エラー" + std::to_string(number); }

}  // namespace

KSDK::KSDK()
    : ui::Form(shell::form::KSDK), ss(this), menuBar(this), fmcancel(menuBar.addItem("閉じる(&Q)")),
      makeKSDX(menuBar.addItem("KSDXファイル出力(&F)")), SORTX(menuBar.addItem("並べ替え(&S)")),
      openPDF(menuBar.addItem("操作説明(&D)")) {
    setCaption("KSDXファイル作成");
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setMenuBar(&menuBar);
    top->addWidget(&ss, 1);
    for (const char* t : {"データ順序順", "区分,Type順", "名称,規格順"}) sortZ.push_back(&SORTX.addItem(t));
    // The index is captured by value and is the case number in sortBy, so the captions above must
    // stay in the order of that switch.
    for (int i = 0; i < static_cast<int>(sortZ.size()); ++i)
        sortZ[static_cast<std::size_t>(i)]->onClick = [this, i] { sortBy(i); };
    fmcancel.onClick = [this] { Unload(); };
    setCloseAction([this] { Unload(); });
    makeKSDX.onClick = [this] { writeFiles(); };
    openPDF.onClick = [this] { openInstructions(); };
    // Only the two combo columns write back. A new 区分 also decides which Type list applies, so it
    // goes through correctKind and a redraw; a new Type is just stored as its list index.
    ss.onChange = [this](int col, int row) {
        if (row < 1 || row > static_cast<int>(Rows.size())) return;
        if (col == 3) correctKind(row);
        if (col == 4) Rows[static_cast<std::size_t>(row - 1)].type = static_cast<int16_t>(ss.comboIndex(4, row));
    };
}

std::string KSDK::ConverterToStart() {
    const auto& s = shell::state();
    std::error_code ec;
    // The error_code overload makes a missing or unreadable path count as no file instead of
    // throwing.
    if (std::filesystem::is_regular_file(s.KsdxConverterPath, ec)) return s.KsdxConverterPath;
    if (!s.KsdxConverterReplacement.empty() && std::filesystem::is_regular_file(s.KsdxConverterReplacement, ec))
        return s.KsdxConverterReplacement;
    return {};
}

void KSDK::Form_Load() {
    Job = job::state().JobRecordBuffer;
    setCaption(KsdxCaption(Job));
    auto& p = print::state();
    p.JobConfirmStyle = 52;
    p.PrintFirstItemDone = 0;
    // The window is shown before the rows are built, so output and closing stay disabled until the
    // build has ended.
    makeKSDX.setEnabled(false);
    fmcancel.setEnabled(false);
    Rows.clear();
    ui::applyColumns(ss, kGridColumns);
    ss.setMaxRows(0);
    Move(0, 0, ui::screenWidthTwips(), 0.9 * ui::screenHeightTwips());
    Show();
    bool stopped = false;
    {
        ui::WaitCursor wait;
        const int16_t record = job::state().CurrentJobRecord;
        KsdxBuild b = BuildKsdxRows(job::ShownJobFiles(), Job, record);
        // The indirect costs recomputed and stored on the way are the job
        // shown's, as KANSETU would leave them.
        Job = b.job;
        job::FollowRewrittenJob(record, Job);
        Rows = std::move(b.rows);
        // Both levels are kept after the build because each later 区分 correction passes them to
        // SetKsdxKind.
        CurLevel = b.curLevel;
        BaseLevel = b.baseLevel;
        stopped = b.stopped;
        fill();
    }
    // A stopped build keeps its rows on the screen but writes no file.
    fmcancel.setEnabled(true);
    makeKSDX.setEnabled(!stopped);
    Show();
}

void KSDK::fill() {
    ui::GridFill fill(ss);
    ss.setMaxRows(static_cast<int>(Rows.size()));
    for (int r = 1; r <= static_cast<int>(Rows.size()); ++r) showRow(r);
}

void KSDK::showRow(int r) {
    const KsdxRow& row = Rows[static_cast<std::size_t>(r - 1)];
    ss.setRow(r);
    ss.setCol(3);
    ss.setTypeComboBoxList(joined(kKsdxKinds));
    ss.setCol(4);
    // The Type choices depend on the row's kind. Both lists have to be in place before the
    // selections are set at the end, since a selection is an index into its list.
    ss.setTypeComboBoxList(joined(row.kind == kKsdxWork ? kKsdxWorkTypes : kKsdxResourceTypes));
    const std::array<std::string, kColumns> texts = {
        std::to_string(row.order), std::to_string(row.level), "", "", row.name, row.spec, row.unit,
        row.qty, row.price, row.amount, row.remark, row.daily, row.codeNo, row.subtotal};
    // Columns 3 and 4 are combos and are set by index below. Their empty entries in texts only
    // keep column c at texts[c - 1].
    for (int c = 1; c <= kColumns; ++c)
        if (c != 3 && c != 4) ss.setText(c, r, texts[static_cast<std::size_t>(c - 1)]);
    ss.setRow(r);
    ss.setCol(3);
    ss.setTypeComboBoxCurSel(row.kind);
    ss.setCol(4);
    ss.setTypeComboBoxCurSel(row.type);
    ss.setBackColor(-1, r, gridColor(KsdxShadeRgb(row.shade)));
}

void KSDK::correctKind(int r) {
    KsdxRow& row = Rows[static_cast<std::size_t>(r - 1)];
    // The combo index is used directly as the kind. The whole row is redrawn afterwards because
    // its Type list, texts and shade all come from the row just changed.
    SetKsdxKind(row, static_cast<int16_t>(ss.comboIndex(3, r)), CurLevel, BaseLevel);
    showRow(r);
}

void KSDK::sortBy(int index) {
    switch (index) {
        case 0: SortKsdxByDataOrder(Rows); break;
        case 1: SortKsdxByKindAndType(Rows); break;
        case 2: SortKsdxByNameAndSpec(Rows); break;
        default: return;
    }
    // The grid must be refilled after each sort, since a combo change in grid row r is written to
    // Rows[r - 1].
    fill();
}

void KSDK::writeFiles() {
    const job::KojiRecord& job = Job;
    ui::FileDialogRequest req;
    req.DefaultExt = "KSDX";
    req.Filter = "KSDXﾌｧｲﾙ(*.KSDX)|*.KSDX";
    req.FileName = KsdxProposedName(KsdxJobName(job));
    std::string target;
    for (;;) {
        req.Flags = ui::cdlOFNOverwritePrompt;
        // Cancelling arrives as a PlatformError too. Its number is not 20477, so the catch below
        // leaves without writing; a chosen name ends the loop through the break.
        req.CancelError = true;
        try {
            target = ui::showSave(req);
            break;
        } catch (const vb::PlatformError& e) {
            // A name the dialog cannot take is proposed again as the job number.
            if (e.number() != 20477) return;
            req.FileName = KsdxNumberName(job.JobNo);
        }
    }
    if (target.empty()) return;
    // The rows are put back in data order before writing, and the grid is refilled to keep its
    // rows matched to Rows.
    SortKsdxByDataOrder(Rows);
    fill();
    // Corrections made after an output pass 4 to SetKsdxKind as the base level, in place of the
    // level the build gave.
    BaseLevel = 4;
    ui::WaitCursor wait;
    std::string failed;
    try {
        WriteKsdxFiles(Rows, target, failed);
    } catch (const vb::PlatformError& e) {
        ui::beep();
        ui::msgBox(failed + "　が保存できません。", ui::vbOKOnly + ui::vbExclamation, errorTitle(e.number()));
        // The converter is not started when a file could not be written.
        return;
    }
    const std::string program = ConverterToStart();
    // An empty path and a failed start end in the same message, which names the configured
    // converter even when the replacement was the one tried.
    if (program.empty() || !ui::startProgram(program)) {
        const std::string& named = shell::state().KsdxConverterPath;
        ui::msgBox(named + "　が存在しないか、または実行できません。", ui::vbOKOnly + ui::vbExclamation, errorTitle(53));
    }
}

void KSDK::openInstructions() {
    // Only a missing file is reported; another result of the open call passes without a message.
    if (ui::shellOpen(shell::state().KsdxPdfPath) == ui::shellFileNotFound)
        ui::msgBox("インストールされていません。", ui::vbOKOnly + ui::vbExclamation, std::string("KDSXファイル出力操作説明"));
}

void registerWorkTypeForms() { ui::forms().add<KSDK>(shell::form::KSDK); }

}  // namespace lists
