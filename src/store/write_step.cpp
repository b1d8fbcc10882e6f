#include "store/write_step.h"

#include <algorithm>
#include <csignal>
#include <utility>

#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "store/in_step_files.h"

namespace store {

namespace {

// How to put a file back to its length before the step first wrote it
// (`length`, -1 when it was not there: it is removed).
std::function<void()> putBackLength(const std::string& path, int64_t length) {
    if (length < 0)
        return [path] {
            if (vb::fileExists(path)) vb::kill(path);
        };
    return [path, length] {
        if (vb::fileLength(path) > length) vb::truncateFile(path, length);
    };
}

// How to put record r of a file of `length` bytes back: its old bytes.
std::function<void()> putBackBytes(const std::string& path, int recordLength, int32_t r, int64_t length) {
    std::string old = vb::RecordFile(path, recordLength).get(r);
    return [path, recordLength, r, old = std::move(old), length] {
        vb::RecordFile g(path, recordLength);
        g.put(r, old);
        // A write that went past the old end (it cannot here, but a
        // damaged length might) is cut back too.
        if (g.length() > length) vb::truncateFile(path, length);
    };
}

int failAfter = -1;  // writes left before an injected failure (tests)
bool killInstead = false;
int64_t writesSoFar = 0;
std::function<void()> beforeWrite;  // tests: run before each write
bool inBeforeWrite = false;

}  // namespace

void WriteStep::failAfterWritesForTest(int writes, bool kill) {
    failAfter = writes;
    killInstead = kill;
}

int64_t WriteStep::writesForTest() { return writesSoFar; }

void WriteStep::beforeEachWriteForTest(std::function<void()> before) { beforeWrite = std::move(before); }

void WriteStep::countWrite() {
    if (beforeWrite && !inBeforeWrite) {
        inBeforeWrite = true;
        try {
            beforeWrite();
        } catch (...) {
            inBeforeWrite = false;
            throw;
        }
        inBeforeWrite = false;
    }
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
    lengthBefore_.clear();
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
    lengthBefore_.clear();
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

void WriteStep::notePutBack(const std::string& path, int recordLength, int32_t r, bool index) {
    // The file's length before the step first wrote it is noted once, with
    // what puts it back to that length: a record at or past that length
    // (an append) is put back by it and needs nothing more.
    auto first = lengthBefore_.find(path);
    if (first == lengthBefore_.end()) {
        const int64_t length = vb::fileExists(path) ? vb::fileLength(path) : -1;
        first = lengthBefore_.emplace(path, length).first;
        pushUndo(putBackLength(path, length), index);
    }
    const int64_t length = first->second;
    if (r >= 1 && static_cast<int64_t>(r) * recordLength <= length)
        pushUndo(putBackBytes(path, recordLength, r, length), index);
}

void WriteStep::pushUndo(std::function<void()> putBack, bool index) {
    if (!index) {
        undo_.push_back(std::move(putBack));
        return;
    }
    undo_.push_back([putBack = std::move(putBack)] {
        putBack();
        // The index file changed behind the copy the index keeps.
        SlotIndex::forgetAll();
    });
}

void WriteStep::put(const std::string& path, int recordLength, int32_t r, std::string_view bytes) {
    countWrite();
    noteWrite(path);
    notePutBack(path, recordLength, r, false);
    vb::RecordFile(path, recordLength).put(r, bytes);
}

void WriteStep::putMany(const std::string& path, int recordLength, int32_t r, std::string_view bytes) {
    if (recordLength < 1 || bytes.size() % static_cast<std::size_t>(recordLength) != 0)
        vb::raise(vb::err::BadRecordLength);
    const auto n = static_cast<int32_t>(bytes.size() / static_cast<std::size_t>(recordLength));
    // The records an injected failure lets through are written first.
    const int32_t through = failAfter >= 0 && failAfter < n ? failAfter : n;
    if (through > 0) {
        noteWrite(path);
        for (int32_t i = 0; i < through; ++i) notePutBack(path, recordLength, r + i, false);
        vb::RecordFile(path, recordLength)
            .putMany(r, bytes.substr(0, static_cast<std::size_t>(through) * static_cast<std::size_t>(recordLength)));
    }
    for (int32_t i = 0; i < through; ++i) countWrite();
    if (through < n) countWrite();  // the injected failure
}

void WriteStep::writeSlot(const SlotIndex& index, int32_t r, std::string_view bytes) {
    countWrite();
    const SlotLayout layout = index.layout();
    const std::string path = index.path();
    noteWrite(path);
    notePutBack(path, layout.blockLength, layout.blockOf(r), true);
    SlotIndex(path, layout).writeSlot(r, bytes);
}

void WriteStep::other(const std::function<void()>& write, std::function<void()> putBack) {
    countWrite();
    // What it writes is not known here: the files it may touch are checked
    // again, and their lengths noted anew.
    keepsStep_ = false;
    lengthBefore_.clear();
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
    lengthBefore_.clear();
    vb::renameFile(from, to);
    undo_.push_back([from, to] {
        vb::renameFile(to, from);
        SlotIndex::forgetAll();
    });
    SlotIndex::forgetBeside(from);
    SlotIndex::forgetBeside(to);
}

}  // namespace store
