#pragma once
// A store run again and again with one more of its writes let through each
// time (store::WriteStep::failAfterWritesForTest: the write after them fails
// as on a full disk), until it runs to its end. After every failure the files
// of the data area must be as they were before the store.
#include <functional>
#include <string>

#include "platform/vb/error.h"
#include "store/slot_index.h"
#include "store/write_step.h"
#include "support/folder_files.h"

namespace testsupport {

struct WriteFailures {
    int failures = 0;    // runs that failed part-way
    std::string report;  // what a failure left changed or raised; "" when nothing
};

inline WriteFailures failEachWrite(const std::filesystem::path& area, const std::function<void()>& store) {
    WriteFailures out;
    const FolderFiles before = readFolderFiles(area);
    for (int n = 0; n < 1000; ++n) {
        store::WriteStep::failAfterWritesForTest(n);
        try {
            store();
        } catch (const vb::PlatformError& e) {
            store::WriteStep::failAfterWritesForTest(-1);
            store::SlotIndex::forgetAll();
            ++out.failures;
            if (e.number() != vb::err::DiskFull)
                out.report += "failure at write " + std::to_string(n) + " raised " + std::to_string(e.number()) + "; ";
            const std::string changed = filesChanged(before, readFolderFiles(area));
            if (!changed.empty()) out.report += "failure at write " + std::to_string(n) + ": " + changed;
            continue;
        }
        store::WriteStep::failAfterWritesForTest(-1);
        return out;  // ran past its last write
    }
    store::WriteStep::failAfterWritesForTest(-1);
    out.report += "never ran through; ";
    return out;
}

}  // namespace testsupport
