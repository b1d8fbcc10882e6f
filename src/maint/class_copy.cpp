/*
 * Copies large, middle and small classes from one data area into another, through a staged copy
 * that replaces the target's files only at commit. runClassCopy takes both areas, checks source
 * and target, asks its questions, builds the stage and hands it to a ClassRun. That run goes
 * through the three levels in order, by matching codes (modes 1 and 2) or by packing from record 1
 * (mode 3). Target writes go through shell::TrapFileErrors, and a false result travels up as Left,
 * so commit is not reached. The run's record count goes to the commit.
 */
#include "maint/class_copy.h"

#include <optional>
#include <vector>

#include "area_check/area_files.h"
#include "maint/copy_target_sound.h"
#include "maint/master_copy_commit.h"
#include "maint/master_copy_target.h"
#include "platform/vb/interaction.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/area_lock.h"
#include "shell/file_error.h"
#include "shell/paths.h"
#include "store/bunrui_records.h"
#include "store/class_master.h"
#include "store/file_names.h"

namespace maint {

namespace files = store::files;

// With both flags set the wider range wins: class 5 is copied, class 40 is not. With only29to32
// alone, 28 is refused and 29 accepted. Zero passes when only1to32 is set or neither flag is, so
// callers reading records must drop blank ones themselves.
bool largeClassSelected(int n, const ClassCopyJob& job) {
    if (!job.only1to32 && !job.only29to32) return true;
    if (job.only1to32 && n <= 32) return true;
    return job.only29to32 && n >= 29 && n <= 32;
}

namespace {

// A large class sits in bun1.mas at the record of its own number, so that file is padded with
// blanks to keep positions, while the middle and small files are searched or packed.
constexpr int kLargeClasses = 50;

// Applied in all modes: 24/1/5 is skipped, whereas a record 24/1/0 still passes.
bool neverCopied(const store::Bunrui3Record& r) { return r.LargeCode == 24 && r.MiddleCode == 1 && r.SmallCode > 0; }

// One pass over the three levels for one job. It keeps references to the job and the hooks, so
// both must outlive it; the two areas are its own values.
class ClassRun {
public:
    // `target`: where the copy is built.
    ClassRun(const ClassCopyJob& job, const ClassCopyHooks& hooks, const store::Area& target)
        : job_(job), hooks_(hooks), source_{shell::withClosingSeparator(job.sourceFolder)}, target_(target) {}

    bool add();         // modes 1 and 2; false when left
    bool replaceAll();  // mode 3
    // The records written into the target so far.
    int64_t copiedCount() const { return copied_; }

private:
    // False means the user left the copy at a file error. A step may run more than once, so it
    // must give the same result when repeated.
    bool inTarget(const std::function<void()>& step) { return shell::TrapFileErrors(step); }
    // The test on passes avoids dividing by zero; pass 1 of 3 shows 33.
    void gauge(int64_t pass, int64_t passes) {
        if (hooks_.gauge && passes > 0) hooks_.gauge(static_cast<int>(pass * 100 / passes));
    }
    // Called once for each record written.
    void caption(const std::string& level, int count) {
        // This total runs over all levels, while `count` in the caption starts again at each
        // level.
        ++copied_;
        if (hooks_.caption) hooks_.caption(level + "マスター  : " + std::to_string(count) + "件 コピー");
        if (hooks_.copied) hooks_.copied(level);
    }
    // Target records 1..count of bun1.mas padded with blank records up to `upTo`.
    void padLarge(int32_t upTo) {
        // The count is read at each call, so a repeated step goes on from what is already there.
        // With 20 records and `upTo` 32, records 21 to 32 are written; a file already long enough
        // is left alone.
        const int32_t count = store::Bunrui1Count(target_);
        for (int32_t n = count + 1; n <= upTo; ++n) store::PutBunrui1(target_, n, store::Bunrui1Record{});
    }
    // The records 1..count of a level of `area`.
    template <class R>
    static std::vector<R> allOf(const store::Area& area, int32_t count, R (*get)(const store::Area&, int32_t)) {
        std::vector<R> out;
        for (int32_t i = 1; i <= count; ++i) out.push_back(get(area, i));
        return out;
    }
    // Middle or small classes: `same` tells whether two records are the same class.
    template <class R, class Same, class Skip>
    bool addLevel(const std::vector<R>& source, const char* level, int32_t (*count)(const store::Area&),
                  R (*get)(const store::Area&, int32_t), void (*put)(const store::Area&, int32_t, const R&), Same same,
                  Skip skip);
    // Writes the chosen records one after another without looking at what the target holds.
    template <class R, class Skip>
    bool packLevel(const std::vector<R>& source, const char* level, void (*put)(const store::Area&, int32_t, const R&),
                   Skip skip);

    const ClassCopyJob& job_;
    const ClassCopyHooks& hooks_;
    const store::Area source_, target_;
    // Includes the blank large records of mode 3, which no caption counts.
    int64_t copied_ = 0;
};

// The target level is read once into memory and kept in step with each write, so a class appearing
// twice in the source finds its first copy: mode 1 then skips the second, mode 2 overwrites the
// first with it.
template <class R, class Same, class Skip>
bool ClassRun::addLevel(const std::vector<R>& source, const char* level, int32_t (*count)(const store::Area&),
                        R (*get)(const store::Area&, int32_t), void (*put)(const store::Area&, int32_t, const R&),
                        Same same, Skip skip) {
    std::vector<R> target;
    if (!inTarget([&] { target = allOf<R>(target_, count(target_), get); })) return false;
    int copied = 0;
    const auto n = static_cast<int64_t>(source.size());
    for (int64_t i = 0; i < n; ++i) {
        gauge(i + 1, n);
        const R& r = source[static_cast<std::size_t>(i)];
        // A LargeCode of 0 marks an unused record, which the range test alone could let through.
        if (r.LargeCode == 0 || !largeClassSelected(r.LargeCode, job_) || skip(r)) continue;
        int32_t found = 0;
        // Record numbers start at 1, so index k is record k + 1 and 0 is left to mean not found.
        // The first match wins.
        for (std::size_t k = 0; k < target.size() && found == 0; ++k)
            if (same(target[k], r)) found = static_cast<int32_t>(k + 1);
        if (found != 0 && job_.mode == 1) continue;
        // With three records in the target, a new class goes to record 4 and the list grows by
        // one; a class found at record 2 is written over there. The number is fixed outside the
        // step, so a retry writes to the same record.
        const int32_t at = found != 0 ? found : static_cast<int32_t>(target.size()) + 1;
        if (!inTarget([&] { put(target_, at, r); })) return false;
        if (at > static_cast<int32_t>(target.size()))
            target.push_back(r);
        else
            target[static_cast<std::size_t>(at - 1)] = r;
        caption(level, ++copied);
    }
    return true;
}

// Relies on a target level that starts empty: it writes from record 1 and never shortens a file.
template <class R, class Skip>
bool ClassRun::packLevel(const std::vector<R>& source, const char* level,
                         void (*put)(const store::Area&, int32_t, const R&), Skip skip) {
    int copied = 0;
    const auto n = static_cast<int64_t>(source.size());
    for (int64_t i = 0; i < n; ++i) {
        gauge(i + 1, n);
        const R& r = source[static_cast<std::size_t>(i)];
        if (r.LargeCode == 0 || !largeClassSelected(r.LargeCode, job_) || skip(r)) continue;
        // The position follows the records written, not those read, so skipped ones leave no gap:
        // if source record 2 is skipped, records 1 and 3 land at 1 and 2.
        const int at = copied + 1;
        if (!inTarget([&] { put(target_, at, r); })) return false;
        caption(level, ++copied);
    }
    return true;
}

bool ClassRun::add() {
    // Padding comes first so that each chosen class has its numbered record before the loop reads
    // the target.
    if (!inTarget([&] { padLarge(job_.only1to32 ? 32 : kLargeClasses); })) return false;
    int copied = 0;
    for (int n = 1; n <= kLargeClasses; ++n) {
        if (!largeClassSelected(n, job_)) continue;
        gauge(n, kLargeClasses);
        const store::Bunrui1Record source = store::GetBunrui1(source_, n);
        bool ok = true;
        bool written = false;
        ok = inTarget([&] {
            if (store::Bunrui1Count(target_) < n) padLarge(kLargeClasses);
            const store::Bunrui1Record target = store::GetBunrui1(target_, n);
            // A blank source record never erases a target class, even in mode 2. Mode 1 also
            // leaves a record whose ClassNo is already set.
            if (source.ClassNo < 1 || (job_.mode == 1 && target.ClassNo != 0)) return;
            store::PutBunrui1(target_, n, source);
            written = true;
        });
        if (!ok) return false;
        // Counted outside the step and only after a write, so a retry does not count a class
        // twice.
        if (written) caption("大分類", ++copied);
    }
    const auto middles = allOf<store::Bunrui2Record>(source_, store::Bunrui2Count(source_), store::GetBunrui2);
    if (!addLevel<store::Bunrui2Record>(
            middles, "中分類", store::Bunrui2Count, store::GetBunrui2, store::PutBunrui2,
            [](const store::Bunrui2Record& a, const store::Bunrui2Record& b) {
                // A middle number identifies a class only within its large class: 2/1 and 3/1 are
                // different records. Small classes need all three codes for the same reason.
                return a.LargeCode == b.LargeCode && a.MiddleCode == b.MiddleCode;
            },
            [](const store::Bunrui2Record&) { return false; }))
        return false;
    const auto smalls = allOf<store::Bunrui3Record>(source_, store::Bunrui3Count(source_), store::GetBunrui3);
    return addLevel<store::Bunrui3Record>(
        smalls, "小分類", store::Bunrui3Count, store::GetBunrui3, store::PutBunrui3,
        [](const store::Bunrui3Record& a, const store::Bunrui3Record& b) {
            return a.LargeCode == b.LargeCode && a.MiddleCode == b.MiddleCode && a.SmallCode == b.SmallCode;
        },
        neverCopied);
}

// Pads all 50 records before writing the chosen ones. With 29 to 32 chosen on an empty stage,
// records 1 to 28 and 33 to 50 stay blank, so the target's other large classes are gone after the
// commit.
bool ClassRun::replaceAll() {
    if (!inTarget([&] { padLarge(kLargeClasses); })) return false;
    int copied = 0;
    for (int n = 1; n <= kLargeClasses; ++n) {
        gauge(n, kLargeClasses);
        if (!largeClassSelected(n, job_)) continue;
        const store::Bunrui1Record source = store::GetBunrui1(source_, n);
        if (!inTarget([&] { store::PutBunrui1(target_, n, source); })) return false;
        // A blank record keeps the place of a class the source has not: it
        // is written, so that the file is replaced whole, but is no class.
        if (source.ClassNo < 1)
            ++copied_;
        else
            caption("大分類", ++copied);
    }
    const auto middles = allOf<store::Bunrui2Record>(source_, store::Bunrui2Count(source_), store::GetBunrui2);
    if (!packLevel<store::Bunrui2Record>(middles, "中分類", store::PutBunrui2,
                                         [](const store::Bunrui2Record&) { return false; }))
        return false;
    const auto smalls = allOf<store::Bunrui3Record>(source_, store::Bunrui3Count(source_), store::GetBunrui3);
    return packLevel<store::Bunrui3Record>(smalls, "小分類", store::PutBunrui3, neverCopied);
}

// Looks at the whole of bun1.mas whatever range the job chose, and stops at the first class. An
// empty file gives false; middle and small classes are not considered.
bool sourceHasLargeClass(const store::Area& source) {
    vb::RecordFile bun1(source.file(files::kBunrui1), store::Bunrui1Record::kLength);
    for (int32_t n = 1; n <= bun1.recordCount(); ++n)
        if (store::GetBunrui1(source, n).ClassNo > 0) return true;
    return false;
}

}  // namespace

ClassCopyEnd runClassCopy(const ClassCopyJob& job, const ClassCopyHooks& hooks) {
    // Declared first, so it lives until the function returns, past the commit and the clearing of
    // the stage folder.
    const shell::CopyAreas areas(job.sourceFolder, job.targetFolder);
    if (!areas.taken()) return ClassCopyEnd::Stay;
    if (!MasterCopyTargetReady(job.targetFolder))
        return ClassCopyEnd::Stay;
    const store::Area source{shell::withClosingSeparator(job.sourceFolder)};
    const store::Area target{shell::withClosingSeparator(job.targetFolder)};
    vb::WaitCursor hourglass;
    bool found = false;
    if (!shell::TrapFileErrors([&] { found = sourceHasLargeClass(source); })) return ClassCopyEnd::Left;
    // This comes before any mode is looked at, so a source without large classes leaves the
    // target's classes in place even in mode 3.
    if (!found) {
        const int answer = vb::MsgBox("処理を続けますか？", vb::vbYesNo, std::string("コピー元に分類データがありません"));
        return answer == vb::vbYes ? ClassCopyEnd::Finished : ClassCopyEnd::Stay;
    }
    const std::vector<std::string_view> files = area_check::ClassFiles();
    if (job.mode == 3) {
        // The five files are replaced whole, even when bun1.mas was empty:
        // classes the target kept in bun2.mas or bun3.mas would otherwise
        // stay behind the new ones. They must be writable; what they hold
        // does not matter.
        if (!CopyTargetSound(job.targetFolder, {}, files)) return ClassCopyEnd::Stay;
        // Only bun1.mas decides whether the question is asked. No is the default button, so a
        // stray Enter deletes nothing.
        bool targetHasData = false;
        if (!shell::TrapFileErrors([&] {
                const std::string large = vb::resolveExisting(target.file(files::kBunrui1));
                targetHasData = vb::fileExists(large) && vb::fileLength(large) > 0;
            }))
            return ClassCopyEnd::Left;
        if (targetHasData &&
            vb::MsgBox("コピー先の分類データを削除していいですか？", vb::vbYesNo + vb::vbDefaultButton2,
                       std::string("コピー先に分類データがあります。")) != vb::vbYes)
            return ClassCopyEnd::Stay;
    } else if (!CopyTargetSound(job.targetFolder, files)) {
        // The target's class files are written into: checked first.
        return ClassCopyEnd::Stay;
    }
    // The copy is built beside the target and put in place whole at its end.
    std::optional<MasterCopyStage> stage;
    // The stage is declared outside the step because the run and the commit use it later. A retry
    // drops any earlier stage before building another. The last argument is false only for mode 3,
    // whose packing needs files without the old records.
    if (!shell::TrapFileErrors([&] {
            stage.reset();
            stage.emplace(job.targetFolder, files, job.mode != 3);
        }) ||
        !stage)
        return ClassCopyEnd::Left;
    ClassRun run(job, hooks, stage->built());
    bool ok = true;
    if (job.mode == 3)
        ok = run.replaceAll();
    else if (job.mode == 1 || job.mode == 2)
        ok = run.add();
    if (hooks.caption) hooks.caption("");
    // The order of the test matters: a run that was left short-circuits it, and an incomplete
    // stage is never committed.
    if (!ok || !shell::TrapFileErrors([&] { stage->commit(run.copiedCount()); })) return ClassCopyEnd::Left;
    // The classes are already in place here, so a folder that could not be cleared is only
    // reported and the result stays Finished.
    if (const std::string left = stage->clearFolder(); !left.empty() && hooks.folderLeft) hooks.folderLeft(left);
    return ClassCopyEnd::Finished;
}

}  // namespace maint
