#include "store/write_step.h"

#include <algorithm>
#include <csignal>

#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "store/in_step_files.h"

namespace store {

namespace {

// How to put record r of a file back: its old bytes when it was wholly
// there, else the file's old length; a file that was not there is removed.
std::function<void()> putBackRecord(const std::string& path, int recordLength, int32_t r) {
    if (!vb::fileExists(path))
        return [path] {
            if (vb::fileExists(path)) vb::kill(path);
        };
    vb::RecordFile f(path, recordLength);
    const int64_t length = f.length();
    if (r >= 1 && static_cast<int64_t>(r) * recordLength <= length) {
        std::string old = f.get(r);
        return [path, recordLength, r, old = std::move(old), length] {
            vb::RecordFile g(path, recordLength);
            g.put(r, old);
            // A write that went past the old end (it cannot here, but a
            // damaged length might) is cut back too.
            if (g.length() > length) vb::truncateFile(path, length);
        };
    }
    return [path, length] { vb::truncateFile(path, length); };
}

int failAfter = -1;     // writes left before an injected failure (tests)
bool killInstead = false;
int64_t writesSoFar = 0;

}  // namespace

void WriteStep::failAfterWritesForTest(int writes, bool kill) {
    failAfter = writes;
    killInstead = kill;
}

int64_t WriteStep::writesForTest() { return writesSoFar; }

void WriteStep::countWrite() {
    ++writesSoFar;
    if (failAfter < 0) return;
    if (failAfter == 0) {
        failAfter = -1;
        if (killInstead) std::raise(SIGKILL);
        vb::raise(vb::err::DiskFull);
    }
    --failAfter;
}

WriteStep::~WriteStep() { putBackAll(); }

void WriteStep::done() {
    undo_.clear();
    if (keepsStep_ && !inStep_.empty()) MoveStampsOn(inStep_);
    inStep_.clear();
}

void WriteStep::noteWrite(const std::string& path) {
    if (!keepsStep_ || !IsNotedInStep(path)) return;
    if (std::find(inStep_.begin(), inStep_.end(), path) != inStep_.end()) return;
    if (HasNotedStamp(path))
        inStep_.push_back(path);
    else
        keepsStep_ = false;
}

void WriteStep::putBackAll() noexcept {
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
        try {
            (*it)();
        } catch (...) {
            // The error that failed the step is the one reported; a file that
            // could not be put back is found by the checks on its next use.
        }
    }
    undo_.clear();
}

void WriteStep::put(const std::string& path, int recordLength, int32_t r, std::string_view bytes) {
    countWrite();
    noteWrite(path);
    undo_.push_back(putBackRecord(path, recordLength, r));
    vb::RecordFile(path, recordLength).put(r, bytes);
}

void WriteStep::writeSlot(const SlotIndex& index, int32_t r, std::string_view bytes) {
    countWrite();
    const SlotLayout layout = index.layout();
    const std::string path = index.path();
    noteWrite(path);
    auto putBack = putBackRecord(path, layout.blockLength, layout.blockOf(r));
    undo_.push_back([putBack = std::move(putBack)] {
        putBack();
        // The index file changed behind the copy the index keeps.
        SlotIndex::forgetAll();
    });
    SlotIndex(path, layout).writeSlot(r, bytes);
}

void WriteStep::other(const std::function<void()>& write, std::function<void()> putBack) {
    countWrite();
    // What it writes is not known here: the files it may touch are checked again.
    keepsStep_ = false;
    undo_.push_back(std::move(putBack));
    write();
}

void WriteStep::wholeFile(const std::string& path, const std::function<void()>& write) {
    const bool existed = vb::fileExists(path);
    const std::string old = existed ? vb::BinaryFile::readAll(path) : std::string();
    other(write, [path, existed, old] {
        if (existed)
            vb::BinaryFile::writeAll(path, old);
        else if (vb::fileExists(path))
            vb::kill(path);
    });
}

void WriteStep::moveFile(const std::string& from, const std::string& to) {
    countWrite();
    keepsStep_ = false;
    vb::renameFile(from, to);
    undo_.push_back([from, to] {
        vb::renameFile(to, from);
        SlotIndex::forgetAll();
    });
    SlotIndex::forgetAll();
}

}  // namespace store
