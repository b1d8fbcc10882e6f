/*
 * Writes detail lines straight through the store, past the checks of the editor's commits, and
 * reads records, index slots and raw bytes back for comparison. Writers and record readers work
 * through the shared buffers of store::state(), so each call overwrites what the buffer held. A
 * test that edits a buffer by hand must write it back before calling another helper on that
 * buffer.
 */
#pragma once
// Detail sheets on the scratch job of uchi_fixture.h: lines of job sheets
// and basic sheets written straight into their files, and the records and
// index slots read back.
#include <fstream>
#include <iterator>
#include <string>

#include "store/file_names.h"
#include "support/area_job.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/job_files.h"
#include "store/slot_index.h"
#include "uchi_fixture.h"

namespace editortest {

class MeiTest : public EditorTest {
protected:
    // Returns the new line's record number. The initial quantity comes last in the arguments but
    // goes into element 0: qty 3 with initialQty 2 is stored as {2, 3}. A base mark is "1", a
    // blank none.
    static int32_t addLine(int32_t owner, int32_t code, double qty, const std::string& base1 = " ",
                           const std::string& base2 = " ", double initialQty = 0) {
        store::ClearMeiLine();
        auto& l = store::state().MeiLineBuffer;
        l.OwnerCode = owner;
        l.ComponentCode = code;
        l.Quantity = {initialQty, qty};
        l.Base1Flag = base1;
        l.Base2Flag = base2;
        return store::AppendMeiLine(job::ShownJobFiles());
    }
    // Basic sheet lines hold a single quantity, so there is no initial one to pass.
    static int32_t addLineA(int32_t owner, int32_t code, double qty, const std::string& base1 = " ",
                            const std::string& base2 = " ") {
        store::ClearMeiLineA();
        auto& l = store::state().MeiLineBufferA;
        l.OwnerCode = owner;
        l.ComponentCode = code;
        l.Quantity = qty;
        l.Base1Flag = base1;
        l.Base2Flag = base2;
        return store::AppendMeiLineA();
    }
    static store::MeiLineRecord line(int32_t rec) {
        // Cleared first so that nothing from the previous line can pass for this record's content.
        store::ClearMeiLine();
        store::ReadMeiLine(job::ShownJobFiles(), rec);
        return store::state().MeiLineBuffer;
    }
    static store::MeiLineRecordA lineA(int32_t rec) {
        store::ClearMeiLineA();
        store::ReadMeiLineA(rec);
        return store::state().MeiLineBufferA;
    }
    static store::TankaRecordB header(int32_t rec) {
        store::BlankTankaStringsB();
        store::ReadTankaB(job::ShownJobFiles(), rec);
        return store::state().TankaBufferB;
    }
    static std::string jobFile(std::string_view ext) { return testsupport::areaJob("n0000001").path(ext); }
    // Slot `rec` of the job's component (.REO) and owner (.REM) indexes.
    static std::string componentSlot(int32_t rec) {
        return store::SlotIndex(jobFile(store::files::kJobMeiComponentIndex), store::kCodeSlots).readSlot(rec);
    }
    static std::string ownerSlot(int32_t rec) {
        return store::SlotIndex(jobFile(store::files::kJobMeiOwnerIndex), store::kCodeSlots).readSlot(rec);
    }
    // Binary mode keeps the bytes untranslated. A file that cannot be opened gives an empty
    // string, so two failed reads compare equal.
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

}  // namespace editortest
