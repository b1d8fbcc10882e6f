// Every piece of shared state the program keeps, changed and then put back
// by the one reset the test fixtures call: a state that does not register
// its reset keeps what one test left for the next.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "job/state.h"
#include "maint/dic_db.h"
#include "master/code_receiver.h"
#include "platform/db/state.h"
#include "platform/ui/printer.h"
#include "platform/vb/reset_registry.h"
#include "pricedb/pack_settings.h"
#include "pricedb/price_db_locations.h"
#include "print/calc_sheets/frame.h"
#include "print/calc_sheets/frame.h"
#include "print/print_jobs.h"
#include "print/state.h"
#include "print/tanka_p.h"
#include "shell/job_window_links.h"
#include "shell/print_handover.h"
#include "shell/state.h"
#include "store/state.h"

namespace reset_registry_test {

// One row of the table the test walks. Both functions must look at the same piece of state, and
// change must leave a value that isFresh rejects: CurrentJobRecord is set to 7 and counts as fresh
// only at 0.
struct SharedState {
    // Used only in the failure messages, to tell which row failed.
    const char* name;
    std::function<void()> change;   // leaves the state as a test might
    std::function<bool()> isFresh;  // as a program that has not run holds it
};

// A std::function can be compared with nullptr but not with another function, so the stored target
// is taken out and its address compared.
bool printsToPrinter() {
    using Send = decltype(&print::tanka_p::sendToPrinter);
    // target() gives a pointer only when the stored type is exactly Send; an empty function or one
    // holding a lambda gives null.
    const Send* target = print::tanka_p::printerOutput().target<Send>();
    // The null test has to come first: the printerOutput row empties the function, and the answer
    // must then be false, not a read through null.
    return target != nullptr && *target == &print::tanka_p::sendToPrinter;
}

// Each row checks one field or function on behalf of its whole state. Most are fresh when empty or
// zero, but calcSheetPrinter and printerOutput are fresh when set, so their change empties them.
// The ui::printer row only asks that the changed name is gone, without fixing what the name should
// be.
const std::vector<SharedState>& everyState() {
    // Built on the first call and kept. The lambdas capture nothing and fetch the state anew at
    // each call, so the rows hold no old values.
    static const std::vector<SharedState> all = {
        {"shell::state", [] { shell::state().DataFolderPath = "/elsewhere/"; },
         [] { return shell::state().DataFolderPath.empty(); }},
        {"store::state", [] { store::state().OtherJobNo = 1; }, [] { return store::state().OtherJobNo == 0; }},
        {"job::state", [] { job::state().CurrentJobRecord = 7; }, [] { return job::state().CurrentJobRecord == 0; }},
        {"print::state", [] { print::state().PrintFirstItemDone = 1; },
         [] { return print::state().PrintFirstItemDone == 0; }},
        {"db::state", [] { db::state().jetCacheFolder = "/elsewhere"; },
         [] { return db::state().jetCacheFolder.empty(); }},
        {"jobWindowLinks", [] { shell::jobWindowLinks().closeSheets = [] {}; },
         [] { return !shell::jobWindowLinks().closeSheets; }},
        {"jobPriceLinks", [] { master::jobPriceLinks().refreshBreakdown = [] {}; },
         [] { return !master::jobPriceLinks().refreshBreakdown; }},
        {"CalcSheetLines", [] { print::CalcSheetLines() = 9; }, [] { return print::CalcSheetLines() == 0; }},
        {"calcSheetPrinter", [] { print::calcSheetPrinter() = nullptr; },
         [] { return static_cast<bool>(print::calcSheetPrinter()); }},
        {"packSheetSeam", [] { print::packSheetSeam().resultCount = [] { return 3; }; },
         [] { return !print::packSheetSeam().resultCount; }},
        {"packSettings", [] { pricedb::packSettings().IncludePackQty = 1; },
         [] { return pricedb::packSettings().IncludePackQty == 0; }},
        {"dicState", [] { maint::dicState().DicDbEnabled = 1; }, [] { return maint::dicState().DicDbEnabled == 0; }},
        {"printerOutput", [] { print::tanka_p::printerOutput() = nullptr; }, printsToPrinter},
        {"ui::printer", [] { ui::printer().DeviceName = "別のプリンタ"; },
         [] { return ui::printer().DeviceName != "別のプリンタ"; }},
        {"pricedb::state", [] { pricedb::state().RefDbPath = "/elsewhere/gdata.mdb"; },
         [] { return pricedb::state().RefDbPath.empty(); }},
    };
    return all;
}

TEST(ResetRegistry, OneResetPutsEveryStateBack) {
    // Everything is changed before the single reset, so one call has to restore all the states
    // together.
    for (const auto& s : everyState()) s.change();
    // Without this check a change that had no effect would let the last loop pass without proving
    // anything.
    for (const auto& s : everyState()) EXPECT_FALSE(s.isFresh()) << s.name << " did not take the change";
    vb::resetSharedState();
    // EXPECT lets the loop go on after a failure, so one run names every state that was not put
    // back.
    for (const auto& s : everyState()) EXPECT_TRUE(s.isFresh()) << s.name << " kept what was left in it";
}

}  // namespace
