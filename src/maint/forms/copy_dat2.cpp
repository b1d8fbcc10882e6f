/*
 * Copies a job within the current data area to another job number with its unit prices changed, by
 * one factor for the whole job or by a rate for single breakdown lines. Entering or leaving the
 * source number loads that job into source_, from which the amount, PriceFactor and the rate grid
 * follow. The rate and amount boxes write each other, so settingBoxes_ is held while the form
 * itself fills them. The start button reads both numbers again, has the target checked and hands a
 * RateJobCopy to CopyJobWithRates. After a copy the job form opens with it; 中止 puts the job
 * current at opening back.
 */
#include "maint/forms/copy_dat2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "job/koji_store.h"
#include "job/state.h"
#include "maint/copy_rates.h"
#include "maint/copy_target_check.h"
#include "maint/forms/command_windows.h"
#include "maint/forms/copy_data.h"
#include "maint/job_copy.h"
#include "maint/job_copy_runs.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/input_box.h"
#include "platform/ui/screen.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/state.h"
#include "shellui/window_help.h"
#include "store/price_lookup.h"
#include "store/state.h"
#include "store/uchi_store.h"

namespace maint {

namespace {

constexpr int kTarget = 0;
constexpr int kSource = 1;
// Counted from 0 in kRateColumns: column 1 has no width and holds the line's code, and 7 is 増減率,
// the column declared unlocked. A column added or moved there changes this number and those in
// fillRateGrid.
constexpr int kRateColumn = 7;

void message(const std::string& text) { vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation, std::string()); }

const ui::GridColumn kRateColumns[] = {
    {.header = "", .width = 4},
    {.header = "", .width = 0},
    {.header = "小　計　　摘　要", .width = 40},
    {.header = "数量", .width = 10, .align = ui::HAlign::Right},
    {.header = "単位", .width = 5},
    {.header = "単価", .width = 12, .align = ui::HAlign::Right},
    {.header = "金　額", .width = 14, .align = ui::HAlign::Right},
    {.header = "増減率", .width = 8, .type = ui::CellType::Number, .decimals = 1, .min = "-100", .max = "100", .locked = false},
};

// A whole price such as 1250 is shown without decimals, while 1250.5 gets two.
std::string priceText(double price) {
    const bool fraction = price != std::floor(price);  // cut: whether a figure is whole: nothing is cut
    return shell::FormatAligned(price, "###,###,###,##0", fraction ? 2 : 0);
}

}  // namespace

copyDAT2::copyDAT2()
    : ui::Form(shell::form::copyDAT2), Label4(this), Label5(this), LabelChoko(this), LabelUke(this), LabelRitu(this),
      LabelTarget(this), LaBCHOKO(this), LabUKE(this), CSOpt1(this), imRITU(this), imchoko(this), Check1(this), ss(this),
      Command1(this), List1(this), menuBar(this), cancel(menuBar.addItem("中止(&Q)")), ichiran(menuBar.addItem("データ一覧(&V)")),
      jidouNO(menuBar.addItem("工事番号自動入力（＆Ｊ）")), HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("積算データ(単価調整)コピー");
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(&menuBar);
    auto* top = new QGridLayout;
    Label3[kTarget].setCaption("コピー先工事Ｎｏ");
    Label3[kSource].setCaption("コピー元工事Ｎｏ");
    // k picks the pair of grid columns: the target's label and box go to columns 0 and 1, the
    // source's to 2 and 3.
    for (int k = kTarget; k <= kSource; ++k) {
        auto& box = imNumber1[static_cast<std::size_t>(k)];
        box.setDisplayFormat("#######");
        box.setMinValue(0);
        box.setMaxValue(99999999);
        top->addWidget(&Label3[static_cast<std::size_t>(k)], 0, 2 * k);
        top->addWidget(&box, 0, 2 * k + 1);
    }
    Label4.setCaption("データ領域");
    imText1[0].setVisible(false);
    imText1[1].setLocked(true);
    top->addWidget(&Label4, 1, 0);
    top->addWidget(&imText1[1], 1, 1, 1, 3);
    top->addWidget(&Label5, 2, 0, 1, 4);
    LabelChoko.setCaption("直接工事費");
    LabelUke.setCaption("請負金額");
    top->addWidget(&LabelChoko, 3, 0);
    top->addWidget(&LaBCHOKO, 3, 1);
    top->addWidget(&LabelUke, 3, 2);
    top->addWidget(&LabUKE, 3, 3);
    layout->addLayout(top);

    auto* rates = new QHBoxLayout;
    CSOpt1.addItem("増減率", 0);
    CSOpt1.addItem("金　額", 1);
    CSOpt1.setMaximumHeight(64);
    rates->addWidget(&CSOpt1);
    imRITU.setDisplayFormat("##0.0");
    imRITU.setMinValue(-999.9);
    imRITU.setMaxValue(999.9);
    rates->addWidget(&imRITU);
    LabelRitu.setCaption("％");
    rates->addWidget(&LabelRitu);
    LabelTarget.setCaption("直接工事費");
    rates->addWidget(&LabelTarget);
    imchoko.setDisplayFormat("###,###,###,##0");
    imchoko.setMinValue(-999999999999.0);
    imchoko.setMaxValue(999999999999.0);
    rates->addWidget(&imchoko);
    Check1.setCaption("内訳表部材別");
    rates->addWidget(&Check1);
    CheckA2[0].setVisible(false);
    CheckA2[1].setCaption("労務費固定");
    rates->addWidget(&CheckA2[1]);
    Command1.setCaption("コピー開始");
    rates->addWidget(&Command1);
    layout->addLayout(rates);
    ui::applyColumns(ss, kRateColumns);
    layout->addWidget(&ss, 1);
    layout->addStretch(0);
    List1.setVisible(false);
    resize(980, 640);

    chain_.setOptions({.beepOnRefusal = true});
    // The checks and the Enter steps read the box through the same CutJobNoText and CopyJobNo, so
    // a number that passes is the number looked up. The source has a leave step besides, so that a
    // number typed and left without Enter still loads its job.
    chain_.wire({{.box = &imNumber1[kTarget],
                  .number = 1,
                  .check = [this](const std::string&) { return CopyJobNo(CutJobNoText(imNumber1[kTarget])).has_value(); },
                  .enter = [this] { shell::TrapFileErrors([this] { targetEntered(); }); },
                  .nextOf = []() -> QWidget* { return nullptr; }},
                 {.box = &imNumber1[kSource],
                  .number = 2,
                  .check = [this](const std::string&) { return CopyJobNo(CutJobNoText(imNumber1[kSource])).has_value(); },
                  .enter = [this] { shell::TrapFileErrors([this] { sourceEntered(); }); },
                  .nextOf = []() -> QWidget* { return nullptr; },
                  .leave = [this] { sourceLeft(); }}});

    CSOpt1.onClick = [this](int16_t) { modeChanged(); };
    imRITU.onChange = [this] { rateChanged(); };
    imchoko.onChange = [this] { amountChanged(); };
    Check1.onClick = [this] { Check1_Click(); };
    ss.onGotFocus = [] {};
    Command1.onClick = [this] { shell::TrapFileErrors([this] { Command1_Click(); }); };
    cancel.onClick = [this] { cancel_Click(); };
    ichiran.onClick = [this] { ichiran_Click(); };
    jidouNO.onClick = [this] {
        // 工事番号自動入力 passes over every error.
        try {
            jidouNO_Click();
        } catch (const vb::PlatformError&) {
        }
    };
    HELP.onClick = [] { shell::ShowHelpContents(); };
    setCloseAction([this] { cancel_Click(); });
}

// Index 1 is also the element loadSource tests and shows, so the rates rest on the figure the user
// sees.
double copyDAT2::directCost() const { return source_.DirectCost[1]; }

void copyDAT2::Form_Load() {
    copied_ = false;
    // No number and no source of an earlier opening.
    for (ui::ImNumber& box : imNumber1) ui::setEntryText(box, "");
    showNoSource();
    ui::setEntryText(imText1[1], shell::state().DataFolderPath);
    // One rate for the whole job, as at the first opening: the grid of
    // rates per line hidden, the rate and amount boxes in sight, no rate.
    settingBoxes_ = true;
    imRITU.setValue(0.0);
    settingBoxes_ = false;
    rateInUse_ = 0;
    Check1.setValue(0);
    ss.setVisible(false);
    CSOpt1.setListIndex(0);
    // Called outright, so that the enabled boxes fit the first mode whether or not setListIndex
    // reports a click.
    modeChanged();
    Show();
    CheckA2[1].setValue(1);
    // 0 stands for no job to go back to. The real record is noted further down, before loadSource
    // overwrites the shared job state, because restoreOpeningJob needs it on 中止.
    OpeningJobRecord = 0;
    placeBy([this] { Move(0, 0, ui::screenWidthTwips(), ui::screenHeightTwips() * 0.95); });
    const int16_t current = job::state().CurrentJobRecord;
    if (current < 1) {
        ui::EnterBox(imNumber1[kSource]);
        return;
    }
    OpeningJobRecord = current;
    // The job that cannot be read opens no window: the error goes to the
    // handler of the command that opened it.
    if (!loadSource(current, true)) ui::EnterBox(imNumber1[kSource]);
}

// The state without a source: record 0, no grid rows and a factor of 1. That factor makes
// Command1_Click turn down a copy by one rate until a source or an entry sets it anew.
void copyDAT2::showNoSource() {
    source_ = job::KojiRecord{};
    sourceRecord_ = 0;
    for (ui::Label* l : {&Label5, &LaBCHOKO, &LabUKE}) l->setCaption("");
    // The rate typed stays for the next source; the amount is the source's.
    settingBoxes_ = true;
    imchoko.clear();
    settingBoxes_ = false;
    PriceFactor = dec::Decimal::fromInt(1);
    // Index 0 is a filler, so that the index of an entry equals its grid row, which counts from 1.
    RowLineRecords.assign(1, 0);
    ss.setMaxRows(0);
}

// False means the job was refused for want of direct cost, with the message given and the focus
// already back in the source box. moveOn tells whether success sends the focus on to the target
// box; the leave step passes false, since the user is then on the way to another control.
bool copyDAT2::loadSource(int32_t record, bool moveOn) {
    // The source read becomes the job shown, as the job form's own pick
    // would; one without direct cost is refused afterwards.
    source_ = job::GetKojiRecord(record);
    job::state().JobRecordBuffer = source_;
    const job::KojiRecord& rec = source_;
    // The direct cost is the base from which rate and amount are worked out, so a job below 1 is
    // no use here. rec refers to source_, which showNoSource empties, so the record's figures are
    // gone after that call.
    if (rec.DirectCost[1] < 1) {
        // The box emptied shows no source either.
        showNoSource();
        message("直接工事費が　０　です。");
        ui::setEntryText(imNumber1[kSource], "");
        ui::EnterBox(imNumber1[kSource]);
        return false;
    }
    sourceRecord_ = record;
    job::state().CurrentJobNo = rec.JobNo;
    ui::setEntryText(imNumber1[kSource], std::to_string(rec.JobNo));
    Label5.setCaption(JobNameText(rec.JobNo, rec.JobName1, rec.JobName2));
    LaBCHOKO.setCaption(shell::FormatAligned(rec.DirectCost[1], "###,###,###,##0", 0));
    LabUKE.setCaption(shell::FormatAligned(rec.ContractPrice[1], "###,###,###,##0", 0));
    // Both steps read source_, one for the direct cost and the other for the district, so they
    // have to follow its acceptance.
    applyRateToSource();
    fillRateGrid();
    if (moveOn) ui::EnterBox(imNumber1[kTarget]);
    return true;
}

// Rebuilds the grid from the job's breakdown lines, which discards rates typed before. Lines with
// code 0 get no row, so row and record numbers drift apart and RowLineRecords keeps the link. If
// records 1, 2 and 3 hold codes 0, -1 and 100, it becomes {0, 2, 3}: row 1 is record 2 and row 2
// is record 3.
void copyDAT2::fillRateGrid() {
    RowLineRecords.assign(1, 0);
    ss.setMaxRows(0);
    const int32_t count = store::UchiLineCount(job::ShownJobFiles());
    const int16_t district = source_.District;
    // Keeps the index into the basic price table within 1 to 28; a district of 0 or 30 uses the
    // prices of district 1.
    const int d = district < 1 || district > 28 ? 1 : district;
    for (int32_t j = 1; j <= count; ++j) {
        const store::UchiLine l = store::GetUchiLine(job::ShownJobFiles(), j);
        const int32_t code = l.line.Code;
        if (code == 0) continue;
        RowLineRecords.push_back(j);
        const int row = static_cast<int>(RowLineRecords.size()) - 1;
        ss.setMaxRows(row);
        ss.setText(1, row, std::to_string(code));
        ui::GridColor colour = 0;
        // Red is the lowest byte of the colour: 150 is 96 in hexadecimal, so red and green at 150
        // give 0x009696.
        if (code == -1) colour = 0x009696;  // RGB(150, 150, 0)
        if (code == -2) colour = 0x969600;  // RGB(0, 150, 150)
        if (code == -3) colour = 0x960096;  // RGB(150, 0, 150)
        for (int c = 1; c <= kRateColumn; ++c) ss.setForeColor(c, row, colour);
        // These codes are total lines, indented by none, one or two blanks according to level.
        // They show their stored amount and have no price of their own, so their rate cell is
        // locked.
        if (code >= -3 && code <= -1) {
            const std::string indent = code == -1 ? "" : code == -2 ? " " : "  ";
            ss.setText(2, row, indent + text::rtrimBlanks(l.line.HeadingName) + "　　計");
            ss.setText(6, row, shell::FormatAligned(l.line.Amount[1], "###,###,###,##0", 0));
            ss.setLock(kRateColumn, row, true);
            continue;
        }
        // A price held by the job is used ahead of the basic master's. A code found in neither
        // still gets its row, as 未登録 with price 0 and a beep, so the line is not lost from the
        // list.
        const store::ResolvedPrice p = store::ResolvePrice(job::ShownJobFiles(), code);
        std::string name = "未登録", spec, unit;
        double price = 0;
        if (p.isJob()) {
            price = p.job().Price[1];
            name = p.job().Name;
            spec = p.job().Spec;
            unit = p.job().Unit;
        } else if (p.isBasic()) {
            price = p.basic().Price[d];
            name = p.basic().Name;
            spec = p.basic().Spec;
            unit = text::rtrimBlanks(p.basic().Unit);
        } else {
            vb::Beep();
        }
        ss.setText(2, row, "    " + text::rtrimBlanks(name) + " " + "    " + text::rtrimBlanks(spec));
        ss.setText(3, row, shell::FormatAligned(l.line.Quantity[1], "###,###,##0", 3));
        ss.setText(4, row, unit);
        ss.setText(5, row, priceText(price));
        // Worked out from the price just found, not from the stored amount the total lines use, so
        // it agrees with the price shown beside it.
        ss.setText(6, row, shell::FormatAligned(store::AmountOf(l.line.Quantity[1], price), "###,###,###,##0", 0));
        ss.setLock(kRateColumn, row, false);
    }
}

// Leaves one of the two boxes open for typing, the other following it. 労務費固定 goes with the rate
// mode: choosing the amount clears and disables it, and a return to the rate ticks it again even
// if the user had cleared it.
void copyDAT2::modeChanged() {
    const bool rate = CSOpt1.listIndex() != 1;
    imchoko.setEnabled(!rate);
    imRITU.setEnabled(rate);
    CheckA2[1].setEnabled(rate);
    CheckA2[1].setValue(rate ? 1 : 0);
}

// Fits the boxes and the factor to a newly loaded source. The guard is held throughout, so that
// filling one box does not run its change handler and set the factor a second time.
void copyDAT2::applyRateToSource() {
    settingBoxes_ = true;
    if (CSOpt1.listIndex() == 0) {
        // The rate typed is kept: the amount and the factor follow the new
        // source's direct cost.
        const RateChange c = RateEntered(rateInUse_, directCost());
        imchoko.setValue(c.amount);
        PriceFactor = c.factor;
    } else {
        // A target amount belongs to the job it was typed for: the new
        // source starts at its own direct cost, unchanged.
        imchoko.setValue(directCost());
        imRITU.setValue(0.0);
        rateInUse_ = 0;
        PriceFactor = dec::Decimal::fromInt(1);
    }
    settingBoxes_ = false;
}

void copyDAT2::rateChanged() {
    // Leaves out changes the form makes itself and those of the box that merely follows in the
    // other mode.
    if (settingBoxes_ || CSOpt1.listIndex() != 0) return;
    // An empty box counts as a rate of 0.
    const RateChange c = RateEntered(imRITU.value().value_or(0), directCost());
    settingBoxes_ = true;
    if (c.beep) vb::Beep();
    if (c.accepted) {
        rateInUse_ = c.rate;
        imchoko.setValue(c.amount);
        PriceFactor = c.factor;
    } else {
        // The box shows the rate the copy would use.
        imRITU.setValue(rateInUse_);
    }
    settingBoxes_ = false;
}

// The counterpart of rateChanged for a target amount. It has no refusal branch: whatever
// AmountEntered returns is taken, with or without a beep. The factor comes straight from that
// result and is not worked back from imRITU, whose format shows one decimal.
void copyDAT2::amountChanged() {
    if (settingBoxes_ || CSOpt1.listIndex() != 1) return;
    const RateChange c = AmountEntered(imchoko.value().value_or(0), directCost());
    if (c.beep) vb::Beep();
    settingBoxes_ = true;
    imRITU.setValue(c.rate);
    settingBoxes_ = false;
    rateInUse_ = c.rate;
    PriceFactor = c.factor;
}

// Switches what is in sight and nothing else: PriceFactor and the rates in the grid both survive.
// Which of them the copy goes by is settled when Command1_Click reads this box.
void copyDAT2::Check1_Click() {
    const bool perLine = Check1.value() == 1;
    ss.setVisible(perLine);
    imRITU.setVisible(!perLine);
    imchoko.setVisible(!perLine);
}

void copyDAT2::targetEntered() {
    const std::optional<int32_t> no = CopyJobNo(CutJobNoText(imNumber1[kTarget]));
    if (!no) return;
    TargetJobNo = *no;
    // 0 means that no job in the area has the number yet. Command1_Click looks it up again, since
    // the box can change after this.
    TargetJobRecord = FindJobInArea(shell::state().DataFolderPath, *no);
}

void copyDAT2::sourceEntered() { lookUpSource(true); }

void copyDAT2::sourceLeft() {
    if (!isLoaded()) return;
    const std::optional<int32_t> no = CopyJobNo(ui::entryText(imNumber1[kSource]));
    // A number that cannot be read and a missing source both count as 0. With job 120 shown,
    // leaving the box at 120 ends here, which spares the grid a reload that would wipe the typed
    // rates; 121 goes on to the lookup.
    if (no.value_or(0) == (sourceRecord_ > 0 ? source_.JobNo : 0)) return;
    shell::TrapFileErrors([this] { lookUpSource(false); });
}

// entered separates Enter from merely leaving the box. On Enter an unknown number brings a message
// and returns the focus to the box; on leaving, the source is just emptied, without a word and
// without holding the user back.
void copyDAT2::lookUpSource(bool entered) {
    ui::ImNumber& box = imNumber1[kSource];
    const std::optional<int32_t> no = CopyJobNo(entered ? CutJobNoText(box) : ui::entryText(box));
    if (!no) {
        showNoSource();
        return;
    }
    job::state().CurrentJobNo = *no;
    const int32_t record = FindJobInArea(shell::state().DataFolderPath, *no);
    // The upper limit is tested here, ahead of the narrowing to int16_t further down.
    if (record == 0 || record > job::kMaxJobRecords) {
        // A number of no job shows none, rather than the job shown before.
        showNoSource();
        if (entered) {
            message("コピー元に指定した番号がありません。");
            ui::EnterBox(box);
        }
        return;
    }
    job::state().CurrentJobRecord = static_cast<int16_t>(record);
    loadSource(record, entered);
}

// The list opens beside this window, which is disabled meanwhile. Command name and form must stay
// the pair that kJobCopy lists.
void copyDAT2::ichiran_Click() {
    shell::OpenListedCompanion(CommandWindows(), *this, "ichiran", shell::form::koji_ly, ui::OpenerMode::Disable);
}

void copyDAT2::jidouNO_Click() {
    // 0 means there is no number to offer; the box then keeps what it holds.
    const int32_t n = ProposeTargetJobNo();
    if (n == 0) {
        vb::Beep();
        return;
    }
    ui::setEntryText(imNumber1[kTarget], std::to_string(n));
}

// Looking up sources changes the current job that other forms share, so leaving without a copy
// undoes it. The zeros come first: if no job was current at opening, none is current afterwards.
void copyDAT2::restoreOpeningJob() {
    job::State& j = job::state();
    j.CurrentJobRecord = 0;
    j.CurrentJobNo = 0;
    if (OpeningJobRecord > 0) job::ShowStoredJob(static_cast<int16_t>(OpeningJobRecord));
}

void copyDAT2::cancel_Click() {
    restoreOpeningJob();
    Unload();
}

void copyDAT2::Command1_Click() {
    if (imNumber1[kTarget].value().value_or(0) == 0 || imNumber1[kSource].value().value_or(0) == 0) {
        vb::Beep();
        return;
    }
    const bool perLine = Check1.value() == 1;
    // The test concerns the single rate alone; in the per-line mode the rates stand in the grid
    // and this factor may well be 1.
    if (!perLine && PriceFactor == dec::Decimal::fromInt(1)) {
        // One rate of 0 % would copy the prices as they are: the window
        // says what it needs and gives the focus to the box that takes it.
        vb::Beep();
        const bool byAmount = CSOpt1.listIndex() == 1;
        message(byAmount ? "増減率が　０　です。調整後の直接工事費を入力してください。"
                         : "増減率が　０　です。増減率を入力してください。");
        ui::EnterBox(byAmount ? imchoko : imRITU);
        return;
    }
    // Read from the boxes again, because the button can be pressed without Enter in either box,
    // for instance after 工事番号自動入力 has filled in the target.
    const std::optional<int32_t> targetNo = CopyJobNo(CutJobNoText(imNumber1[kTarget]));
    const std::optional<int32_t> sourceNo = CopyJobNo(CutJobNoText(imNumber1[kSource]));
    if (!targetNo || !sourceNo) {
        vb::Beep();
        return;
    }
    TargetJobNo = *targetNo;
    const std::string& area = shell::state().DataFolderPath;
    job::state().CurrentJobNo = *sourceNo;
    // Source and target lie in the same area in this form, hence the area given twice.
    const std::optional<CopyJobRecords> found = FindCopyJobs(area, *sourceNo, area, TargetJobNo);
    if (!found) return;
    const int32_t source = found->source;
    if (source != 0) TargetJobRecord = found->target;
    const auto sameJob = [] {
        vb::Beep();
        vb::Beep();
        message("同番号は指定できません");
    };
    // This call also settles OverwriteTarget, which is read just below, so the copy's data must be
    // put together after it.
    if (!CopyTargetAccepted(DecideCopyTarget(source, TargetJobRecord, true), imNumber1[kTarget], imNumber1[kSource],
                            sameJob, OverwriteTarget))
        return;

    RateJobCopy copy;
    copy.sourceRecord = source;
    copy.targetNo = TargetJobNo;
    // An existing record is passed on only once overwriting is settled; otherwise the copy gets 0.
    copy.targetRecord = OverwriteTarget == 1 ? TargetJobRecord : 0;
    copy.factor = PriceFactor;
    copy.perLine = perLine;
    copy.labourFixed = CheckA2[1].value() == 1;
    if (perLine)
        for (int row = 1; row < static_cast<int>(RowLineRecords.size()); ++row)
            copy.rows.push_back({RowLineRecords[static_cast<std::size_t>(row)], vb::Val(ss.getValue(kRateColumn, row))});
    bool done = false;
    // The wait cursor lives inside the try block, so it is gone before the refusal's message
    // appears. A refusal leaves the window open with its entries; other errors go on to the
    // TrapFileErrors around this handler.
    try {
        vb::WaitCursor hourglass;
        done = CopyJobWithRates(copy);
    } catch (const CopyRefused& refused) {
        message(refused.what());
        return;
    }
    if (!done) return;
    // The copy is the current job; the job form loads anew with it.
    copied_ = true;
    releaseOpener();
    Unload();
    // A job form still loaded would keep the job it showed before, so it is unloaded ahead of
    // being opened. restoreOpeningJob is not called on this path, as it would put the old job in
    // the copy's place.
    ui::forms().unload(shell::form::KTOROKU);
    shell::OpenListedMain(CommandWindows(), *this, "Command1", shell::form::KTOROKU);
}

}  // namespace maint
