/*
 * Copies basic price records from one area to another in one of three modes: adding codes the
 * target lacks, replacing the target's prices by the selected ones, or changing chosen fields of
 * prices the target has. runMasterCopy takes both areas, asks its questions and sets up a
 * MasterCopyStage; a Run then walks the source from record 1 and writes into the stage through
 * writeTargetPrice. isSelected decides which codes take part, and copyAllFields or
 * copyChosenFields makes the record to store. A stop by the user still leads to the commit, a file
 * error the user leaves does not.
 */
#include "maint/master_copy.h"

#include <algorithm>
#include <optional>

#include "area_check/area_files.h"
#include "maint/copy_target_sound.h"
#include "maint/master_copy_commit.h"
#include "maint/master_copy_target.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/area_lock.h"
#include "shell/file_error.h"
#include "shell/format.h"
#include "shell/paths.h"
#include "store/figure_bound.h"
#include "store/file_names.h"
#include "store/mei_store_a.h"
#include "store/record_io.h"
#include "store/sheet_line_files.h"
#include "store/slot_index.h"
#include "store/tanka_store_a.h"
#include "store/write_step.h"

namespace maint {

namespace files = store::files;

// Both ends of the range are included, and a code of 0 or less is never selected, whatever the
// range. With norinNuki the codes 45000 to 79999 drop out as well: 44999 and 80000 pass, 45000 and
// 79999 do not.
bool isSelected(int32_t code, const CodeRange& range) {
    if (code <= 0) return false;
    if (static_cast<double>(code) < range.low) return false;
    if (code > range.high) return false;
    return !range.norinNuki || code < 45000 || code > 79999;
}

namespace {

// The group, the item and the condition codes change together, so that a record never mixes its
// own calculation with another's. With clear set, `from` is not read.
void copyCalc(store::TankaRecordA& to, const store::TankaRecordA& from, bool clear) {
    if (clear) {
        to.CalcGroup = 0;
        to.CalcItem = 0;
        to.CondCodes.fill(0);
        return;
    }
    to.CalcGroup = from.CalcGroup;
    to.CalcItem = from.CalcItem;
    to.CondCodes = from.CondCodes;
}

// An empty string counts as blank too, as do fields filled with NUL bytes.
bool isBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\0'; });
}

}  // namespace

// Everything comes from the source except Reserved737, which is taken from `previous`. Without
// clearCalc the source's calculation fields are already in the copy.
store::TankaRecordA copyAllFields(const store::TankaRecordA& source, const store::TankaRecordA& previous,
                                  bool clearCalc) {
    store::TankaRecordA out = source;
    out.Reserved737 = previous.Reserved737;
    if (clearCalc) copyCalc(out, source, true);
    return out;
}

// Starts from the target's record, so whatever is not chosen, the code included, stays as the
// target has it.
store::TankaRecordA copyChosenFields(const store::TankaRecordA& source, const store::TankaRecordA& target,
                                     const ChosenFields& fields, bool clearCalc) {
    store::TankaRecordA out = target;
    if (fields.names) {
        out.Name = source.Name;
        out.Spec = source.Spec;
        out.Unit = source.Unit;
    }
    if (fields.prices) {
        out.Price = source.Price;
        out.NijiPrice = source.NijiPrice;
    }
    // The budget price is taken only where the source marks it as manual ("1"); otherwise the
    // target keeps both its mark and its price.
    if (fields.budget && source.BudgetManual == "1") {
        out.BudgetManual = source.BudgetManual;
        out.BudgetPrice = source.BudgetPrice;
    }
    // A blank code in the source does not wipe out the one the target has.
    if (fields.code2 && !isBlank(source.Code2)) out.Code2 = source.Code2;
    if (fields.code3 && !isBlank(source.Code3)) out.Code3 = source.Code3;
    // Clearing wins over copying. With neither clearCalc nor prices chosen, the target's
    // calculation stays.
    if (clearCalc)
        copyCalc(out, source, true);
    else if (fields.prices)
        copyCalc(out, source, false);
    return out;
}

std::vector<store::MeiLineRecordA> sourceSheetLines(const store::Area& source, int32_t code) {
    std::vector<store::MeiLineRecordA> out;
    const store::SheetLineFiles sheets = store::BasicSheetLineFiles(source);
    for (int32_t f : sheets.ownedBy(code)) {
        store::MeiLineRecordA line = store::GetMeiLineA(source, f);
        // The line itself is checked besides the look-up: one without a component, or owned by
        // another code, is not copied.
        if (line.ComponentCode == 0 || line.OwnerCode != code) continue;
        out.push_back(std::move(line));
    }
    return out;
}

// Gives the record number of the first match; callers take 0 as "not in the target".
int32_t findTargetRecordByCode(const store::Area& target, int32_t code) {
    return store::SlotIndex(target.file(files::kTankaCodeIndex), store::kCodeSlots).findFirst(store::codeSlotText(code));
}

// Writes the price at record r, its index slots at the same number r, and its sheet lines, all
// gathered in one WriteStep. Sheet lines are appended, never replaced, so a caller that changes an
// existing price passes none.
void writeTargetPrice(const store::Area& target, int32_t r, const store::TankaRecordA& price,
                      const std::vector<store::MeiLineRecordA>& lines) {
    // Comes first, before a file of the target is opened or a step begun.
    store::checkSlotCode(price.Code, 0);
    const store::SheetLineFiles sheets = store::BasicSheetLineFiles(target);
    sheets.open();  // the target's sheet files exist after any copied price
    int32_t d = store::recordCount<store::MeiLineRecordA>(sheets.lines);
    store::WriteStep step;
    const std::string data = target.file(files::kTankaData);
    step.put(data, store::TankaRecordA::kLength, r, store::StorableBytes(price, data, r));
    for (const store::IndexSlot& slot : store::TankaIndexSlotsA(target, price))
        step.writeSlot(store::SlotIndex(slot.path, slot.layout), r, slot.text);
    // New lines go after the last record: with 120 lines in the file, three more become records
    // 121, 122 and 123.
    for (const store::MeiLineRecordA& line : lines) sheets.write(step, ++d, line);
    step.done();
}

namespace {

// The seven price files of the target, created empty when missing.
void openTargetPriceFiles(const store::Area& target) {
    vb::RecordFile(target.file(files::kTankaData), store::TankaRecordA::kLength);
    for (const store::IndexSlot& slot : store::TankaIndexSlotsA(target, store::TankaRecordA{}))
        (void)store::SlotIndex(slot.path, slot.layout).blockCount();
}

// One run of one mode. It keeps references to the job and the hooks, which must outlive it; each
// hook may be empty.
class Run {
public:
    // `target`: where the copy is built.
    Run(const MasterCopyJob& job, const MasterCopyHooks& hooks, const store::Area& target)
        : job_(job), hooks_(hooks), source_{shell::withClosingSeparator(job.sourceFolder)}, target_(target) {}

    // False when a file error ended the run.
    bool addOnly();
    bool all();
    bool fields();
    // The prices written into the target so far.
    int64_t copiedCount() const { return copied_; }

private:
    // Once per record: lets the stop button be pressed; true when stopped.
    bool stopped() {
        // Pending window events are handled first, so that a press of the button is seen by the
        // question that follows.
        vb::DoEvents();
        return hooks_.stopRequested && hooks_.stopRequested();
    }
    void gauge(int32_t pass, int32_t passes) {
        // The product is made in 64 bits, since pass * 100 would overflow 32 bits above 21,474,836
        // records. Pass 1 of 3 shows 33.
        if (hooks_.gauge && passes > 0) hooks_.gauge(static_cast<int>(static_cast<int64_t>(pass) * 100 / passes));
    }
    void caption(const std::string& text) {
        if (hooks_.caption) hooks_.caption(text);
    }
    void copied() {
        ++copied_;
        if (hooks_.copied) hooks_.copied();
    }
    // A step in the target area under the file-error convention: a retry
    // repeats this step only (a price is written whole or not at all); false
    // when the user left the run.
    bool inTarget(const std::function<void()>& step) { return shell::TrapFileErrors(step); }
    std::vector<store::MeiLineRecordA> linesOf(const store::TankaRecordA& source) const {
        return source.MeisaiMark == "+" ? sourceSheetLines(source_, source.Code) : std::vector<store::MeiLineRecordA>{};
    }

    const MasterCopyJob& job_;
    const MasterCopyHooks& hooks_;
    const store::Area source_, target_;
    // Only fields() assigns it; in addOnly() and all() it stays as constructed, and copyAllFields
    // takes Reserved737 from that.
    store::TankaRecordA previous_;  // the last target record read (offset 737 follows it)
    int64_t copied_ = 0;
};

bool Run::addOnly() {
    const int32_t n = store::TankaRecordCountA(source_);
    int32_t added = 0;
    caption("基本単価マスター  :(" + std::to_string(n) + ")");
    for (int32_t i = 1; i <= n; ++i) {
        if (stopped()) break;
        gauge(i, n);
        const store::TankaRecordA source = store::GetTankaA(source_, i);
        if (!isSelected(source.Code, job_.range)) continue;
        // Read before the trapped step, so a retry writes the same lines without reading the
        // source again.
        const auto lines = linesOf(source);
        const bool ok = inTarget([&] {
            // Looked up in the target being built, so a code that stands twice in the source is
            // added once, from its first record. The return ends this step only; the loop goes on.
            if (findTargetRecordByCode(target_, source.Code) != 0) return;
            // Counted inside the step, so that a retry takes the number from the file as it then
            // stands.
            const int32_t r = store::TankaRecordCountA(target_) + 1;
            writeTargetPrice(target_, r, copyAllFields(source, previous_, job_.clearCalc), lines);
            ++added;
            copied();
            caption("基本単価マスター  : (" + std::to_string(n) + ")" + shell::FormatAligned(i, "#####", 0) +
                    "件 処理" + shell::FormatAligned(added, "#####", 0) + "件　追加");
        });
        if (!ok) return false;
    }
    return true;
}

// Works in two passes: the first picks the records, the second copies them, so that they can be
// sorted and the gauge knows its total.
bool Run::all() {
    struct Pick {
        int32_t record;
        int32_t code;
    };
    std::vector<Pick> picks;
    const int32_t n = store::TankaRecordCountA(source_);
    for (int32_t i = 1; i <= n; ++i) {
        if (stopped()) {
            // A stop while still picking copies nothing, whereas one in the second pass keeps the
            // prices already written.
            picks.clear();
            break;
        }
        const store::TankaRecordA source = store::GetTankaA(source_, i);
        if (isSelected(source.Code, job_.range)) picks.push_back({i, source.Code});
    }
    // Equal codes keep their source order: records 1, 2, 3 with codes 500, 100, 500 are copied as
    // 2, 1, 3.
    if (job_.sortByCode)
        std::stable_sort(picks.begin(), picks.end(), [](const Pick& a, const Pick& b) { return a.code < b.code; });
    const auto count = static_cast<int32_t>(picks.size());
    // r is both the place in the picks and the target's record number, so the copied prices stand
    // without gaps from record 1.
    for (int32_t r = 1; r <= count; ++r) {
        if (stopped()) break;
        gauge(r, count);
        const store::TankaRecordA source = store::GetTankaA(source_, picks[static_cast<std::size_t>(r - 1)].record);
        caption("基本単価マスター  : (" + std::to_string(count) + ")" + std::to_string(r) + "件 コピー");
        const auto lines = linesOf(source);
        if (!inTarget([&] { writeTargetPrice(target_, r, copyAllFields(source, previous_, job_.clearCalc), lines); }))
            return false;
        copied();
    }
    return true;
}

bool Run::fields() {
    const int32_t n = store::TankaRecordCountA(source_);
    int32_t changed = 0;
    caption("基本単価マスター  :(" + std::to_string(n) + ")");
    for (int32_t i = 1; i <= n; ++i) {
        if (stopped()) break;
        gauge(i, n);
        const store::TankaRecordA source = store::GetTankaA(source_, i);
        if (!isSelected(source.Code, job_.range)) continue;
        const bool ok = inTarget([&] {
            const int32_t r = findTargetRecordByCode(target_, source.Code);
            if (r <= 0) return;
            previous_ = store::GetTankaA(target_, r);
            // No sheet lines are passed: those of the target stay as they are.
            writeTargetPrice(target_, r, copyChosenFields(source, previous_, job_.fields, job_.clearCalc), {});
            ++changed;
            copied();
            caption("基本単価マスター  : (" + std::to_string(n) + ")" + std::to_string(i) + "件 処理" +
                    std::to_string(changed) + "件　変更");
        });
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// The areas are taken first and held until the return, so the checks, the questions, the copy and
// the commit all see the same files.
MasterCopyEnd runMasterCopy(const MasterCopyJob& job, const MasterCopyHooks& hooks) {
    const shell::CopyAreas areas(job.sourceFolder, job.targetFolder);
    if (!areas.taken()) return MasterCopyEnd::Left;
    if (!MasterCopyTargetReady(job.targetFolder))
        return MasterCopyEnd::Refused;
    const store::Area source{shell::withClosingSeparator(job.sourceFolder)};
    const store::Area target{shell::withClosingSeparator(job.targetFolder)};
    if (store::TankaRecordCountA(source) == 0) {
        const int answer = vb::MsgBox("処理を続けますか？", vb::vbYesNo, std::string("コピー元に基本単価データがありません"));
        // Either answer ends the run here with nothing copied; the caller learns from the result
        // which one was given.
        return answer == vb::vbNo ? MasterCopyEnd::NoSourceNo : MasterCopyEnd::NoSource;
    }
    const std::vector<std::string_view> files = area_check::BasicPriceFiles();
    // Whether the copy starts from the target's files (modes 1 and 3, and
    // mode 2 into a target without prices) or writes them anew.
    bool fromTarget = true;
    if (job.mode == 2) {
        bool targetHasData = false;
        if (!shell::TrapFileErrors([&] {
                const std::string data = vb::resolveExisting(target.file(files::kTankaData));
                // An existing file of length 0 counts as a target without prices, and no question
                // is asked.
                targetHasData = vb::fileExists(data) && vb::fileLength(data) > 0;
            }))
            return MasterCopyEnd::Left;
        // A target whose prices go is replaced whole; one that keeps its
        // files is written into.
        if (!(targetHasData ? CopyTargetSound(job.targetFolder, {}, files) : CopyTargetSound(job.targetFolder, files)))
            return MasterCopyEnd::Refused;
        if (targetHasData) {
            const int answer = vb::MsgBox("コピー先の基本単価データを削除していいですか？",
                                          vb::vbYesNoCancel + vb::vbDefaultButton2,
                                          std::string("コピー先に基本単価データがあります。"));
            if (answer == vb::vbCancel) return MasterCopyEnd::Cancelled;
            // No, the default button, ends as Finished with the target untouched; Cancel is told
            // apart for the caller.
            if (answer != vb::vbYes) return MasterCopyEnd::Finished;
        }
        fromTarget = !targetHasData;
    } else if (job.mode == 1 || job.mode == 3) {
        if (!CopyTargetSound(job.targetFolder, files)) return MasterCopyEnd::Refused;
    } else {
        return MasterCopyEnd::Finished;
    }
    // The copy is built beside the target and put in place at its end: a
    // stop keeps the prices copied so far, leaving after a file error keeps
    // none of them.
    std::optional<MasterCopyStage> stage;
    if (!shell::TrapFileErrors([&] {
            // A retry runs this whole step again, so a stage left by the failed try is let go
            // before the next is made. Ignore also counts as success for TrapFileErrors, which is
            // why an empty stage is tested separately below.
            stage.reset();
            stage.emplace(job.targetFolder, files, fromTarget);
            if (job.mode == 2) openTargetPriceFiles(stage->built());
        }) ||
        !stage)
        return MasterCopyEnd::Left;
    Run run(job, hooks, stage->built());
    const bool ok = job.mode == 1 ? run.addOnly() : job.mode == 2 ? run.all() : run.fields();
    // When the run was left, the commit is not reached.
    if (!ok || !shell::TrapFileErrors([&] { stage->commit(run.copiedCount()); })) return MasterCopyEnd::Left;
    // The copy is already in place here, so a work folder that could not be cleared is only
    // reported and the end is still Finished.
    if (const std::string left = stage->clearFolder(); !left.empty() && hooks.folderLeft) hooks.folderLeft(left);
    return MasterCopyEnd::Finished;
}

}  // namespace maint
