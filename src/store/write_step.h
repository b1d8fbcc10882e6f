#pragma once
// Writes to several files that belong together (a record and its index
// slots, a breakdown line and its extension, a job and its counter) as one
// step. Before each write the step notes how to put that file back: the old
// bytes of a record or slot that was there, and, once per file, the file's
// old length (for the records it appends) or its removal for one the step
// makes. Unless done() is
// called, the step puts every file back on its way out, the last write
// first, so a failure part-way (a full disk, a lost folder) leaves the
// previous state. Putting back overwrites bytes already on
// disk, shortens or removes a file, which needs no new room on a full disk.
//
//     WriteStep step;
//     step.put(dataPath, Rec::kLength, r, rec.encode());
//     step.writeSlot(index, r, slotText);
//     step.done();
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/slot_index.h"

namespace store {

class WriteStep {
public:
    WriteStep() = default;
    ~WriteStep();
    WriteStep(const WriteStep&) = delete;
    WriteStep& operator=(const WriteStep&) = delete;

    // Record r of a random file of `recordLength` bytes.
    void put(const std::string& path, int recordLength, int32_t r, std::string_view bytes);
    // Records r, r + 1, … of a random file in one write (`bytes` holds whole
    // records), counted and put back as that many put calls: an injected
    // failure at one of them leaves the records before it written.
    void putMany(const std::string& path, int recordLength, int32_t r, std::string_view bytes);
    // Slot r of an index (as SlotIndex::writeSlot).
    void writeSlot(const SlotIndex& index, int32_t r, std::string_view bytes);
    // Any other write, with what puts it back (run only when the step fails
    // after `write` was started).
    void other(const std::function<void()>& write, std::function<void()> putBack);
    // A small file that `write` writes whole (a counter, a settings file) or
    // creates: put back with its old bytes, or removed when it was not there.
    void wholeFile(const std::string& path, const std::function<void()>& write);
    // A file renamed from `from` to `to` (where nothing is): put back by
    // renaming it back. A file made whole elsewhere (a job copy built beside
    // its target) is put in place this way, needing no room on the disk.
    void moveFile(const std::string& from, const std::string& to);

    // Everything written stays. Files found in step (in_step_files.h) that
    // the step wrote, each as it was found, stay noted in step: a step writes
    // a record together with its slots.
    void done();

    // Tests: the write after the next `writes` writes of any step fails with
    // error 61 (disk full) before it touches its file; -1 turns this off.
    // With `kill` the process is killed there instead (SIGKILL: nothing is
    // put back), as a power cut or a killed program would leave the files.
    static void failAfterWritesForTest(int writes, bool kill = false);
    // Tests: writes of every step counted since the program started.
    static int64_t writesForTest();
    // Tests: `before` runs before each write of every step (empty: nothing
    // runs), as another window's work runs while a long store lets events
    // through; the writes `before` makes itself do not run it again.
    static void beforeEachWriteForTest(std::function<void()> before);

private:
    void putBackAll() noexcept;
    static void countWrite();
    // Before a record or slot of `path` is written.
    void noteWrite(const std::string& path);
    // Notes how to put back record r of `path` before it is written (with
    // `index`, the kept index copies are forgotten when it is put back).
    void notePutBack(const std::string& path, int recordLength, int32_t r, bool index);
    void pushUndo(std::function<void()> putBack, bool index);
    std::vector<std::function<void()>> undo_;
    // Each file's length before the step first wrote it (-1: not there).
    std::unordered_map<std::string, int64_t> lengthBefore_;
    std::vector<std::string> inStep_;  // files in step written, each as found
    bool keepsStep_ = true;            // false once a write could break the step
};

}  // namespace store
