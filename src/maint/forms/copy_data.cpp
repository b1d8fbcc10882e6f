/*
 * Copies a job between two data areas and decides which job is current when the window closes. The
 * number boxes look jobs up as they are typed, but the OK handler reads folders and numbers again,
 * so it does not depend on Enter having been pressed. Source lookups and the OK handler change the
 * shared data folder and current job in the shell and job state. Every way out of the form that
 * this code provides therefore ends in returnToJobForm, which restores the opening folder first
 * and then sets the current job.
 */
#include "maint/forms/copy_data.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "job/koji_store.h"
#include "job/state.h"
#include "maint/copy_target_check.h"
#include "maint/forms/command_windows.h"
#include "maint/job_copy.h"
#include "maint/job_copy_report.h"
#include "maint/job_copy_runs.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "platform/ui/input_box.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/paths.h"
#include "shell/state.h"

namespace maint {

namespace {

constexpr int kTarget = 0;
constexpr int kSource = 1;

void message(const char* text) { vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation, std::string()); }

}  // namespace

// The box accepts values up to 99999999, which is eight digits, so the text is cut here:
// "12345678" becomes "1234567". The cut text is written back so that the number shown is the
// number looked up. A text of seven characters or fewer leaves the box untouched.
std::string CutJobNoText(ui::ImNumber& box) {
    std::string t = ui::entryText(box);
    if (t.size() > 7) {
        t.resize(7);
        ui::setEntryText(box, t);
    }
    return t;
}

bool CopyTargetAccepted(CopyTargetDecision decision, ui::ImNumber& targetBox, ui::ImNumber& sourceBox,
                        const std::function<void()>& sameJob, int16_t& overwrite) {
    // Cleared before the decision, because the caller passes a member that may still hold 1 from
    // an earlier click; a refusal or a new job must not inherit it.
    overwrite = 0;
    switch (decision) {
        case CopyTargetDecision::SourceMissing:
            message("コピー元に指定した番号がありません。");
            ui::EnterBox(sourceBox);
            return false;
        case CopyTargetDecision::SameJob:
            sameJob();
            ui::EnterBox(targetBox);
            return false;
        case CopyTargetDecision::AskOverwrite:
            vb::Beep();
            if (!ConfirmOverwriteTargetJob()) {
                ui::EnterBox(targetBox);
                return false;
            }
            overwrite = 1;
            return true;
        case CopyTargetDecision::NewJob: return true;
    }
    // Reached by a decision value outside the four cases, which counts as a refusal.
    return false;
}

// Nothing separates the two names: job 120 with "AB  " and "C " gives "120:ABC".
std::string JobNameText(int32_t jobNo, const std::string& name1, const std::string& name2) {
    return std::to_string(jobNo) + ":" + text::rtrimBlanks(name1) + text::rtrimBlanks(name2);
}

// Members are initialised in the order of the class declaration, so menuBar must stay declared
// before the three item references that addItem returns.
COPYDATA::COPYDATA()
    : ui::Form(shell::form::COPYDATA), Label5(this), Command1(this), List1(this), menuBar(this),
      ichiran(menuBar.addItem("データ一覧(&V)")), cancel(menuBar.addItem("中止(&Q)")), HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("積算データコピー");
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(&menuBar);
    auto* sides = new QGridLayout;
    const char* numberCaptions[] = {"コピー先工事Ｎｏ", "コピー元工事Ｎｏ"};
    const char* folderCaptions[] = {"コピー先領域", "コピー元領域"};
    const char* driveCaptions[] = {"コピー先ドライブ", "コピー元ドライブ"};
    for (int k = kTarget; k <= kSource; ++k) {
        const auto i = static_cast<std::size_t>(k);
        Label3[i].setCaption(numberCaptions[k]);
        chooser[i].Label1.setCaption(folderCaptions[k]);
        chooser[i].Label2.setCaption(driveCaptions[k]);
        chooser[i].setOkButton(&Command1);
        imNumber1[i].setDisplayFormat("#######");
        imNumber1[i].setMinValue(0);
        imNumber1[i].setMaxValue(99999999);
        // Each side takes two grid columns: the target (k = 0) uses 0 and 1, the source (k = 1)
        // uses 2 and 3. The folder chooser below spans both columns of its side.
        sides->addWidget(&Label3[i], 0, 2 * k);
        sides->addWidget(&imNumber1[i], 0, 2 * k + 1);
        sides->addWidget(&chooser[i], 1, 2 * k, 1, 2);
    }
    layout->addLayout(sides);
    layout->addWidget(&Label5);
    const char* titles[] = {"共通基本単価変換", "合算経費設定", "設計変更", "歩掛計算ﾊﾟﾗﾒｰﾀ"};
    auto* options = new QHBoxLayout;
    for (std::size_t k = 0; k < CSOpt1.size(); ++k) {
        CSOpt1[k].setTitle(titles[k]);
        CSOpt1[k].setMaximumHeight(80);
        options->addWidget(&CSOpt1[k]);
    }
    layout->addLayout(options);
    Command1.setCaption("ＯＫ");
    layout->addWidget(&Command1);
    List1.setVisible(false);
    resize(760, 560);

    // While the form is open the current area is the source area.
    chooser[kSource].onFolderChanged = [this] {
        shell::state().DataFolderPath = shell::withClosingSeparator(chooser[kSource].folder());
    };
    chain_.setOptions({.beepOnRefusal = true});
    // Each check cuts its box before testing the number, so the lookups that read the box later
    // see the cut text. The target box leads straight on to the OK button. The source box does so
    // just when sourceRecord_ holds a found job; otherwise the focus stays there for another
    // number.
    chain_.wire({{.box = &imNumber1[kTarget],
                  .number = 1,
                  .check = [this](const std::string&) { return CopyJobNo(CutJobNoText(imNumber1[kTarget])).has_value(); },
                  .enter = [this] { shell::TrapFileErrors([this] { targetEntered(); }); },
                  .next = &Command1},
                 {.box = &imNumber1[kSource],
                  .number = 2,
                  .check = [this](const std::string&) { return CopyJobNo(CutJobNoText(imNumber1[kSource])).has_value(); },
                  .enter = [this] { shell::TrapFileErrors([this] { sourceEntered(); }); },
                  .nextOf = [this]() -> QWidget* { return sourceRecord_ > 0 ? static_cast<QWidget*>(&Command1) : &imNumber1[kSource]; },
                  .leave = [this] { sourceLeft(); }}});

    Command1.onClick = [this] { shell::TrapFileErrors([this] { Command1_Click(); }); };
    cancel.onClick = [this] { cancel_Click(); };
    ichiran.onClick = [this] { ichiran_Click(); };
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, 5104); };
    // The close box takes the same way as the menu's cancel, so the opening folder and job are
    // restored there too.
    setCloseAction([this] { cancel_Click(); });
}

// Works on the job buffer as it stands at load. In each list, row 0 keeps the data as it is and
// row 1 applies the change; Command1_Click tests for index 1, so the order of the two rows
// matters. A job with ZentaiNo 0 and ChangeCount 2 shows lists 0, 2 and 3.
void COPYDATA::fillCopyOptions() {
    const job::KojiRecord& rec = job::state().JobRecordBuffer;
    const char* items[] = {"臨時(B)に変換", "合算設定無し", "設計変更なし", "ｺﾋﾟｰしない"};
    const bool shown[] = {true, rec.ZentaiNo >= 1, rec.ChangeCount >= 1, true};
    for (std::size_t k = 0; k < CSOpt1.size(); ++k) {
        if (!shown[k]) {
            // A hidden list keeps the items and index of an earlier opening, which is why
            // Command1_Click also tests isVisible for lists 1 and 2.
            CSOpt1[k].setVisible(false);
            continue;
        }
        CSOpt1[k].setVisible(true);
        CSOpt1[k].clear();
        CSOpt1[k].addItem("そのまま", 0);
        CSOpt1[k].addItem(items[k], 1);
        CSOpt1[k].setListIndex(0);
    }
}

// Caption and shownSourceNo_ change together, since sourceLeft compares the box with that number
// to see whether the label is out of date.
void COPYDATA::showSource(int32_t jobNo, const std::string& name1, const std::string& name2) {
    Label5.setCaption(JobNameText(jobNo, name1, name2));
    shownSourceNo_ = jobNo;
}

void COPYDATA::Form_Load() {
    placeCentred();
    fillCopyOptions();
    Show();
    shell::State& s = shell::state();
    OpeningFolder = s.DataFolderPath;
    // 0 means that no job was open; returnToJobForm then clears the current job instead of showing
    // one.
    OpeningJobRecord = 0;
    sourceRecord_ = 0;
    // No number and no source of an earlier opening.
    for (ui::ImNumber& box : imNumber1) ui::setEntryText(box, "");
    shownSourceNo_ = 0;
    Label5.setCaption("");
    chooser[kTarget].start(s.DataFolderPath);
    // Set again after each chooser's start, so that the form begins with the opening folder as the
    // current area, whatever start or the source side's onFolderChanged wrote to the path.
    s.DataFolderPath = OpeningFolder;
    chooser[kSource].start(OpeningFolder);
    s.DataFolderPath = OpeningFolder;
    job::State& j = job::state();
    // The job that cannot be read opens no window: the error goes to the
    // handler of the command that opened it.
    if (j.CurrentJobRecord > 0) showOpeningJob();
    // The copy's number first, selected: a number typed replaces the one
    // proposed instead of running on from it.
    ui::EnterBox(imNumber1[kTarget]);
}

// Proposes the same number on both sides, so the user has to change the number or a folder before
// the two sides stand for different jobs.
void COPYDATA::showOpeningJob() {
    job::State& j = job::state();
    OpeningJobRecord = j.CurrentJobRecord;
    sourceRecord_ = j.CurrentJobRecord;
    const job::KojiRecord& rec = job::ShowStoredJob(j.CurrentJobRecord);
    TargetJobNo = rec.JobNo;
    imNumber1[kTarget].setValue(rec.JobNo);
    imNumber1[kSource].setValue(rec.JobNo);
    showSource(rec.JobNo, rec.JobName1, rec.JobName2);
}

// The record found here is provisional: Command1_Click searches both areas again. A text that
// gives no number leaves the earlier target number and record in place.
void COPYDATA::targetEntered() {
    const std::optional<int32_t> no = CopyJobNo(ui::entryText(imNumber1[kTarget]));
    if (!no) return;
    TargetJobNo = *no;
    TargetJobRecord = FindJobInArea(chooser[kTarget].targetFolder(), TargetJobNo);
}

void COPYDATA::sourceEntered() { lookUpSource(true); }

void COPYDATA::sourceLeft() {
    // Once the form is unloaded, a lookup would overwrite the current job that returnToJobForm has
    // set.
    if (!isLoaded()) return;
    const std::optional<int32_t> no = CopyJobNo(ui::entryText(imNumber1[kSource]));
    // No number counts as 0, which is also shownSourceNo_ when no job is shown, so a box without a
    // number causes no lookup. With job 120 shown, leaving the box at 120 does nothing and leaving
    // it at 121 looks 121 up.
    if (no.value_or(0) == shownSourceNo_) return;
    shell::TrapFileErrors([this] { lookUpSource(false); });
}

// Searches the current data folder, which is the source area while the form is open. A job found
// becomes the current job of the shared state as well as the source; returnToJobForm undoes that
// on closing.
void COPYDATA::lookUpSource(bool sayMissing) {
    const std::optional<int32_t> no = CopyJobNo(ui::entryText(imNumber1[kSource]));
    // A number of no job shows none, rather than the job shown before.
    const auto noSource = [this] {
        sourceRecord_ = 0;
        shownSourceNo_ = 0;
        Label5.setCaption("");
    };
    if (!no) {
        noSource();
        return;
    }
    job::State& j = job::state();
    j.CurrentJobNo = *no;
    sourceRecord_ = FindJobInArea(shell::state().DataFolderPath, *no);
    if (sourceRecord_ == 0) {
        noSource();
        if (sayMissing) message("コピー元に指定した番号がありません。");
        return;
    }
    j.JobRecordBuffer = job::GetKojiRecord(sourceRecord_);
    // The current record is stored as a 16-bit value, so a record above kMaxJobRecords is not put
    // there; sourceRecord_ still holds it.
    if (sourceRecord_ <= job::kMaxJobRecords) j.CurrentJobRecord = static_cast<int16_t>(sourceRecord_);
    const job::KojiRecord& rec = j.JobRecordBuffer;
    j.CurrentJobNo = rec.JobNo;
    // Box, label and shownSourceNo_ all take the number from the record, so leaving the box
    // afterwards starts no second lookup.
    imNumber1[kSource].setValue(rec.JobNo);
    showSource(rec.JobNo, rec.JobName1, rec.JobName2);
}

void COPYDATA::ichiran_Click() {
    shell::OpenListedCompanion(CommandWindows(), *this, "ichiran", shell::form::koji_ly, ui::OpenerMode::Disable);
}

// A row of checks, each of which returns with the form still open, then the copy, then the return
// to the job form. An empty number box counts as 0 and is refused with a beep.
void COPYDATA::Command1_Click() {
    AreaChooser& target = chooser[kTarget];
    AreaChooser& source = chooser[kSource];
    if (imNumber1[kTarget].value().value_or(0) == 0 || imNumber1[kSource].value().value_or(0) == 0) {
        vb::Beep();
        return;
    }
    if (hasForbiddenCharacter(target.text()) || hasForbiddenCharacter(source.text())) {
        vb::Beep();
        return;
    }
    // Each side copies with the folder its box shows, Enter pressed there or not.
    for (AreaChooser* side : {&target, &source})
        if (!side->takeShown()) return;
    // The text shown must name the folder the chooser holds, or the copy would use a folder other
    // than the one on screen. The focus goes to the first side that fails, target before source.
    for (AreaChooser* side : {&target, &source}) {
        if (side->text().empty() || !sameFolder(side->text(), side->folder())) {
            vb::Beep();
            side->imText1.setFocus();
            return;
        }
    }
    if (isProgramFolder(target.folder())) {
        vb::Beep();
        message("システム領域にはコピーできません。");
        target.imText1.setFocus();
        return;
    }
    TargetFolder = target.targetFolder();
    // The current area is the source from here on, including after the early returns below.
    shell::state().DataFolderPath = source.targetFolder();
    const std::optional<int32_t> targetNo = CopyJobNo(ui::entryText(imNumber1[kTarget]));
    const std::optional<int32_t> sourceNo = CopyJobNo(ui::entryText(imNumber1[kSource]));
    if (!targetNo || !sourceNo) {
        vb::Beep();
        return;
    }
    TargetJobNo = *targetNo;
    job::state().CurrentJobNo = *sourceNo;
    const std::optional<CopyJobRecords> found =
        FindCopyJobs(shell::state().DataFolderPath, *sourceNo, TargetFolder, TargetJobNo);
    if (!found) return;
    sourceRecord_ = found->source;
    if (sourceRecord_ != 0) TargetJobRecord = found->target;
    // The same job is the same record of one area, whatever the spelling of
    // the two folders.
    const CopyTargetDecision decision =
        DecideCopyTarget(sourceRecord_, TargetJobRecord, SameArea(TargetFolder, shell::state().DataFolderPath));
    if (!CopyTargetAccepted(decision, imNumber1[kTarget], imNumber1[kSource], [] { vb::Beep(); }, OverwriteTarget))
        return;

    AreaJobCopy copy;
    copy.sourceFolder = shell::state().DataFolderPath;
    copy.targetFolder = TargetFolder;
    copy.sourceRecord = sourceRecord_;
    copy.targetNo = TargetJobNo;
    // Goes in as the record to overwrite, or 0 for a new job; after the copy it is read back as
    // the record of the copied job.
    copy.targetRecord = OverwriteTarget == 1 ? TargetJobRecord : 0;
    copy.convertMasterPrices = CSOpt1[0].listIndex() == 1;
    copy.recordOptions.noWholeWork = CSOpt1[1].isVisible() && CSOpt1[1].listIndex() == 1;
    copy.recordOptions.noDesignChange = CSOpt1[2].isVisible() && CSOpt1[2].listIndex() == 1;
    copy.dropCalc = CSOpt1[3].listIndex() == 1;
    bool done = false;
    {
        // The scope ends the wait cursor before any message box opens.
        vb::WaitCursor hourglass;
        done = CopyJobBetweenAreas(copy);
    }
    // Left after an error: the form stays open on the source area.
    if (!done) return;
    TargetJobRecord = copy.targetRecord;
    // A copy that went well says nothing: the job form coming back is the
    // sign of it. Prices the target area lacks, which the copy shows 未登録
    // at no price, are said before the job form comes back.
    if (!copy.lacking.empty()) {
        const bool otherArea = !SameArea(copy.sourceFolder, TargetFolder);
        ui::msgBox(JobCopiedText(*sourceNo, TargetJobNo, otherArea ? TargetFolder : std::string(), copy.lacking),
                   ui::vbExclamation, Caption());
    }
    returnToJobForm(SameArea(OpeningFolder, TargetFolder));
}

// The argument compares the target with the area open at the start, not with the source. Opened in
// area A, a copy from B into A becomes the current job, while a copy from A into B brings back the
// job that was open.
void COPYDATA::returnToJobForm(bool copiedIntoOpeningArea) {
    // The folder comes first, because the record numbers used below belong to the opening area.
    shell::state().DataFolderPath = OpeningFolder;
    job::State& j = job::state();
    if (copiedIntoOpeningArea && TargetJobRecord <= job::kMaxJobRecords) {
        // The copy becomes the current job and the job form loads anew with it.
        job::ShowStoredJob(static_cast<int16_t>(TargetJobRecord));
        releaseOpener();
        // The form object is still used after Unload, as the opener of the new window, so
        // unloading must not destroy it.
        Unload();
        ui::forms().unload(shell::form::KTOROKU);
        shell::OpenListedMain(CommandWindows(), *this, "Command1", shell::form::KTOROKU);
        return;
    }
    // Source lookups may have made a job of another area current, so the opening job is shown
    // again or, if there was none, number and record are cleared.
    if (OpeningJobRecord > 0) {
        job::ShowStoredJob(static_cast<int16_t>(OpeningJobRecord));
    } else {
        j.CurrentJobNo = 0;
        j.CurrentJobRecord = 0;
    }
    Unload();
}

void COPYDATA::cancel_Click() {
    job::State& j = job::state();
    j.CurrentJobRecord = 0;
    j.CurrentJobNo = 0;
    // False keeps a target record found by an earlier lookup from being taken for a finished copy.
    returnToJobForm(false);
}

}  // namespace maint
