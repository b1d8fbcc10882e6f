// Codes that do not fit their five-digit index slot are refused before any
// byte is written, so no record is indexed under another code.
#include <gtest/gtest.h>

#include <functional>

#include "platform/vb/error.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store_fixture.h"
#include "support/area_job.h"

namespace code_range_test {

using namespace store;
using storetest::StoreTest;

// Each case clears a shared record buffer, puts one out-of-range code in it and calls the matching
// append, which must throw vb::PlatformError with the Overflow number. After the cases, the files
// in the fixture's area are measured for stray bytes. A last append with both codes on their
// limits shows that the check is not too strict.
class CodeRangeTest : public StoreTest {};

TEST_F(CodeRangeTest, OutOfRangeCodesAreRefusedAndNothingIsWritten) {
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    // Clearing first leaves the one code set as the sole reason for a refusal. Cut to five digits,
    // 123456 would be indexed as 12345, the code of another price.
    const Case cases[] = {
        {"basic price 100000", [] { ClearTankaRecordA(); state().TankaBufferA.Code = 100000; AppendTankaA(); }},
        {"basic price -1", [] { ClearTankaRecordA(); state().TankaBufferA.Code = -1; AppendTankaA(); }},
        {"job price 123456", [] { ClearTankaRecordB(); state().TankaBufferB.Code = 123456; AppendTankaB(testsupport::areaJob("n0000001")); }},
        {"basic line component -211", [] { ClearMeiLineA(); state().MeiLineBufferA.ComponentCode = -211; AppendMeiLineA(); }},
        {"basic line owner 100000", [] { ClearMeiLineA(); state().MeiLineBufferA.OwnerCode = 100000; AppendMeiLineA(); }},
        {"job line component 100000", [] { ClearMeiLine(); state().MeiLineBuffer.ComponentCode = 100000; AppendMeiLine(testsupport::areaJob("n0000001")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.write();
            ADD_FAILURE() << "no error";
        } catch (const vb::PlatformError& e) {
            EXPECT_EQ(e.number(), vb::err::Overflow);
        }
    }
    // A refused append may leave a file behind as long as it is empty, so sizes are checked and
    // not existence.
    for (const auto& entry : std::filesystem::directory_iterator(area.path()))
        EXPECT_EQ(std::filesystem::file_size(entry.path()), 0u) << entry.path();

    // The edges of the ranges are accepted.
    ClearMeiLineA();
    // One step further on either side, -211 and 100000, is refused above.
    state().MeiLineBufferA.ComponentCode = -210;
    state().MeiLineBufferA.OwnerCode = 99999;
    EXPECT_EQ(AppendMeiLineA(), 1);
}

}  // namespace
