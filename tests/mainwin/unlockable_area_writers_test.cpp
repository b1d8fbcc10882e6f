// Every writer into an area where no lock can be had (the lock call fails,
// as on a file system that keeps no locks): the program opens such an area
// for reading only, a writer's own lock is refused, and the area's door
// refuses every change there. Whatever the writer does, nothing in the area
// changes, no call of the process that would change a file there (but the
// lock's own file, opened to be locked) reaches the system
// (support/file_calls.h: a way round the door is seen as well as the door
// letting a change through), and a writer that writes is
// refused naming the lock file; one that only reads (a backup) reads the
// area as it is. The writers are the cases the program's sources lead to
// (writer_places.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "mainwin/area_writers.h"
#include "mainwin/writer_places.h"
#include "platform/sys/folder_lock.h"
#include "support/failing_locks.h"
#include "support/file_calls.h"
#include "support/refusal_words.h"
#include "support/strangers.h"

namespace unlockable_area_writers_test {

namespace fs = std::filesystem;
using testsupport::treeOf;

class UnlockableArea : public areawriters::AreaWriters, public ::testing::WithParamInterface<areawriters::WriterCase> {
protected:
    void TearDown() override {
        testsupport::failLocks(0);
        areawriters::AreaWriters::TearDown();
    }
};

TEST_P(UnlockableArea, EveryWriterIsRefusedAndNothingInTheAreaChanges) {
    if (GetParam().writer.empty()) GTEST_FAIL() << GetParam().places.front() << ": a writer there needs a row";
    const Writer w = writerNamed(GetParam().writer);
    const std::string folder = w.throughLink ? linked.string() + "/" : w.intoCurrent ? source() : target();
    const fs::path areaFolder = w.intoCurrent ? area.path() : other.path();
    const auto before = treeOf(areaFolder);
    testsupport::failLocks(ENOLCK);
    dialogs.clear();
    testsupport::recordFileCalls({folder});
    std::string raised;
    try {
        w.run(folder);
    } catch (const vb::PlatformError& e) {
        raised = e.text();
    } catch (const shell::ProgramEnded&) {
        raised = "the program ended";
    }
    const std::vector<testsupport::FileCall> calls = testsupport::stopRecordingFileCalls();
    testsupport::failLocks(0);
    EXPECT_NE(raised, "the program ended");
    EXPECT_EQ(treeOf(areaFolder), before);
    // (The lock's own file is opened to be locked, and made and removed
    // again where there was none: its bytes are among the tree's.)
    for (const testsupport::FileCall& c : calls)
        if (c.changes && c.belowArea && fs::path(c.path).filename() != "VARNEL.LCK")
            ADD_FAILURE() << "a change in the area reached the system: " << c.what();
    if (w.readsOnly) return;
    std::vector<std::string> said = dialogs.messages();
    said.push_back(raised);
    EXPECT_TRUE(std::any_of(said.begin(), said.end(),
                            [](const std::string& m) { return testsupport::namesInRefusal(m, "VARNEL.LCK"); }))
        << "the lock file not named in: " << testing::PrintToString(said);
}

INSTANTIATE_TEST_SUITE_P(Writers, UnlockableArea, ::testing::ValuesIn(areawriters::programWriterCases()),
                         [](const ::testing::TestParamInfo<areawriters::WriterCase>& info) {
                             return areawriters::caseName(info.param);
                         });

}  // namespace unlockable_area_writers_test
