// What each writer's process really did below the data areas: the C
// library's calls that name a file (support/file_calls.h), recorded while
// the writer runs on fresh areas. The program holds the area it has open,
// and the test holds both areas' doors for the run, as the program holds
// the areas it works in: below a door's folder every open, creation,
// rename and removal the door makes names the file from the area's
// descriptor, one folder at a time. So a call that names a path below an
// area by its whole path, or from a descriptor the door did not open there,
// is one the door did not make: it fails the writer, naming the call and
// the path. A listing of a folder's names by its path (opendir) reads no
// file and changes nothing; it is not counted.
//
// The writers are the cases the program's sources lead to (writer_places.h):
// a place in src/ where a writer holds an area or works in a folder through
// the door without a row is a case that fails. The recorder itself is shown
// to see each way the program's libraries and its children reach a file by
// its path.
#include <QByteArray>
#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "mainwin/area_writers.h"
#include "mainwin/writer_places.h"
#include "platform/db/child_run.h"
#include "platform/vb/door.h"
#include "platform/vb/record_file.h"
#include "support/child_process.h"
#include "support/file_calls.h"
#include "support/scratch.h"

namespace door_calls_test {

namespace fs = std::filesystem;
using testsupport::FileCall;

class DoorCalls : public areawriters::AreaWriters,
                  public ::testing::WithParamInterface<areawriters::WriterCase> {};

TEST_P(DoorCalls, EveryFileCallBelowTheAreasIsTheDoorsOwn) {
    if (GetParam().writer.empty())
        FAIL() << GetParam().places.front()
               << " holds an area or works in a folder through the door: a writer there needs a row in "
                  "area_writers.h (kWriterPlaces)";
    const Writer w = writerNamed(GetParam().writer);
    const std::string folder = w.throughLink ? linked.string() + "/" : w.intoCurrent ? source() : target();
    ASSERT_TRUE(shell::HoldDataArea(source()));
    const vb::AreaDoor sourceDoor(source(), vb::AreaDoor::Writes::NotHeld),
        targetDoor(target(), vb::AreaDoor::Writes::NotHeld);
    testsupport::recordFileCalls({source(), target()});
    try {
        w.run(folder);
    } catch (const vb::PlatformError& e) {
        ADD_FAILURE() << w.name << " failed on fresh areas: " << e.what();
    } catch (const shell::ProgramEnded&) {
        ADD_FAILURE() << w.name << ": the program ended";
    }
    const std::vector<FileCall> calls = testsupport::stopRecordingFileCalls();
    int byTheDoor = 0;
    for (const FileCall& c : calls) {
        if (!c.belowArea || c.call == "opendir") continue;
        if (c.named == FileCall::Named::DoorDescriptor) {
            ++byTheDoor;
            continue;
        }
        ADD_FAILURE() << w.name << ": " << c.what();
    }
    // The door's own calls are seen too: the recorder is in place.
    EXPECT_GT(byTheDoor, 0) << w.name;
}

// A case for every writer the program's sources lead to.
INSTANTIATE_TEST_SUITE_P(Writers, DoorCalls, ::testing::ValuesIn(areawriters::programWriterCases()),
                         [](const ::testing::TestParamInfo<areawriters::WriterCase>& info) {
                             return areawriters::caseName(info.param);
                         });

// Each way the program's libraries reach a file by its path (the C
// library's own calls, the standard library's streams and file system, Qt's
// files, SQLite, the temporary files and folders made from a template, a
// system call made by its number), and each way a child process does (one
// made by fork, as the program's child reader is; a test program started
// anew), used on a folder given as an area: recorded by the whole path, as
// a change where it changes something, from the process that made it; the
// door's own write there is recorded from its descriptor.
TEST(FileCallsRecorder, ChildWritesIntoTheAreaItIsGiven) {
    VARNEL_CHILD_ONLY();
    const char* area = std::getenv("VARNEL_RECORDED_AREA");
    ASSERT_NE(area, nullptr);
    std::ofstream(std::string(area) + "/child.mas") << "written by a child";
}

TEST(FileCallsRecorder, SeesEveryWayIntoAFileByItsPath) {
    const testsupport::ScratchDir root;
    const fs::path area = root.path() / "area";
    fs::create_directories(area / "sub");
    const auto in = [&](const char* name) { return (area / name).string(); };
    std::ofstream(area / "old.mas") << "old";
    struct Way {
        const char* what;
        const char* call;  // the call recorded
        bool changes;
        std::function<void()> use;
        bool inChild = false;  // made by another process
    };
    // A template of a name below the area.
    const auto pattern = [&](const char* stem) { return in(stem) + std::string(".XXXXXX"); };
    const std::vector<Way> ways = {
        {"open(2) for writing", "open", true, [&] { ::close(::open(in("a.mas").c_str(), O_WRONLY | O_CREAT, 0644)); }},
        {"open(2) for reading", "open", false, [&] { ::close(::open(in("old.mas").c_str(), O_RDONLY)); }},
        {"unlink(2)", "unlink", true, [&] { ::unlink(in("a.mas").c_str()); }},
        {"mkdir(2)", "mkdir", true, [&] { ::mkdir(in("made").c_str(), 0755); }},
        {"rename(2) from libc", "rename", true, [&] { std::rename(in("made").c_str(), in("moved").c_str()); }},
        {"renameat2(2)", "renameat2", true,
         [&] { ::renameat2(AT_FDCWD, in("moved").c_str(), AT_FDCWD, in("made").c_str(), RENAME_NOREPLACE); }},
        {"std::fopen for writing", "fopen", true, [&] { std::fclose(std::fopen(in("b.mas").c_str(), "wb")); }},
        {"std::ofstream", "fopen64", true, [&] { std::ofstream(in("c.mas")) << "c"; }},
        {"std::ifstream", "fopen64", false, [&] { std::ifstream f(in("old.mas")); }},
        {"std::filesystem::rename", "rename", true, [&] { fs::rename(in("c.mas"), in("d.mas")); }},
        {"std::filesystem::remove", "remove", true, [&] { fs::remove(in("d.mas")); }},
        {"std::filesystem::resize_file", "truncate", true, [&] { fs::resize_file(in("old.mas"), 1); }},
        {"std::filesystem::last_write_time", "utimensat", true,
         [&] { fs::last_write_time(in("old.mas"), fs::file_time_type::clock::now()); }},
        {"std::filesystem::permissions", "fchmodat", true,
         [&] { fs::permissions(in("old.mas"), fs::perms::owner_all); }},
        {"QFile for writing", "open64", true, [&] {
             QFile f(QString::fromStdString(in("e.mas")));
             if (f.open(QIODevice::WriteOnly)) f.write("e");
         }},
        {"QFile::remove", "unlink", true, [&] { QFile::remove(QString::fromStdString(in("e.mas"))); }},
        {"SQLite", "open64", true, [&] {
             sqlite3* db = nullptr;
             sqlite3_open_v2(in("f.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
             sqlite3_exec(db, "CREATE TABLE t(x)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"mkstemp(3)", "mkstemp", true, [&] {
             std::string name = pattern("g.mas");
             ::close(::mkstemp(name.data()));
         }},
        {"mkostemp(3)", "mkostemp", true, [&] {
             std::string name = pattern("h.mas");
             ::close(::mkostemp(name.data(), O_CLOEXEC));
         }},
        {"mkdtemp(3)", "mkdtemp", true, [&] {
             std::string name = pattern("work");
             ::mkdtemp(name.data());
         }},
        {"a system call by its number, opening", "syscall(openat)", true, [&] {
             ::close(static_cast<int>(
                 ::syscall(SYS_openat, AT_FDCWD, in("i.mas").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644)));
         }},
        {"a system call by its number, removing", "syscall(unlinkat)", true,
         [&] { ::syscall(SYS_unlinkat, AT_FDCWD, in("i.mas").c_str(), 0); }},
        {"a child made by fork: the program's child reader", "fopen64", true, [&] {
             db::detail::runInChild([&](db::detail::Watchdog&) { std::ofstream(in("j.mas")) << "j"; }, 10);
         }, true},
        {"a test program started anew", "fopen64", true, [&] {
             testsupport::ChildOptions options;
             options.env = {{"VARNEL_RECORDED_AREA", area.string()}};
             const testsupport::ChildRun run =
                 testsupport::runTestInChild("FileCallsRecorder.ChildWritesIntoTheAreaItIsGiven", options);
             EXPECT_TRUE(run.passed) << run.output;
         }, true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        testsupport::recordFileCalls({area.string()});
        way.use();
        const std::vector<FileCall> calls = testsupport::stopRecordingFileCalls();
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const FileCall& c) {
            return c.call == way.call && c.belowArea && c.named == FileCall::Named::WholePath &&
                   c.changes == way.changes && (c.process != ::getpid()) == way.inChild;
        })) << "recorded: " << calls.size() << (calls.empty() ? "" : ", first " + calls.front().what());
    }
    // The door's write into the area, held: from its own descriptor (a
    // listing of the folder's names aside).
    const vb::AreaDoor door(area.string(), vb::AreaDoor::Writes::Allowed);
    testsupport::recordFileCalls({area.string()});
    vb::BinaryFile::writeAll(in("sub/g.mas"), "g");
    const std::vector<FileCall> calls = testsupport::stopRecordingFileCalls();
    ASSERT_FALSE(calls.empty());
    for (const FileCall& c : calls) {
        if (!c.belowArea || c.call == "opendir") continue;
        EXPECT_EQ(c.named, FileCall::Named::DoorDescriptor) << c.what();
    }
}

// ---- every place of a writer has a row --------------------------------------

class WriterRows : public areawriters::AreaWriters {};

// Each place of kWriterPlaces is still a place of a writer in src/ and names
// a writer of the table, and every writer of the table is a case, led to by
// a place or writing in the program's open area.
TEST_F(WriterRows, EveryRowIsACaseAndEveryRowsPlaceIsAWritersPlace) {
    const std::set<std::string> found = areawriters::placesOfWriters(VARNEL_SOURCE_DIR);
    ASSERT_FALSE(found.empty());
    std::set<std::string> rowNames;
    for (const Writer& w : writers()) rowNames.insert(w.name);
    for (const areawriters::WriterPlace& p : areawriters::kWriterPlaces) {
        EXPECT_TRUE(rowNames.contains(p.writer)) << p.writer << ": no such writer in the table";
        EXPECT_TRUE(found.contains(p.place)) << p.place << ": no writer holds an area or works in a folder there";
    }
    std::set<std::string> cases;
    for (const areawriters::WriterCase& c : areawriters::programWriterCases()) cases.insert(c.writer);
    for (const std::string& name : rowNames) EXPECT_TRUE(cases.contains(name)) << name << " is no case";
}

// A writer added to the program's sources (a copy of src/ with one more
// file) is a case of the writers' tables that fails naming its place, until
// it has a row: one that holds an area, and one that works in a folder of
// its choosing through the door.
TEST_F(WriterRows, AWriterAddedToTheSourcesWithoutARowIsAFailingCase) {
    const fs::path tree = root.path() / "tree";
    fs::create_directories(tree);
    fs::copy(fs::path(VARNEL_SOURCE_DIR) / "src", tree / "src", fs::copy_options::recursive);
    std::ofstream(tree / "src" / "maint" / "price_export.cpp") << R"(#include "shell/area_lock.h"

namespace maint {

bool exportPrices(const std::string& target) {
    const shell::AreaWriteLock lock(target);  // a new writer into another area
    return lock.taken();
}

void dropExportFolder(const std::string& folder) {
    vb::door::removeTree(folder + "EXPORT.TMP");
}

}  // namespace maint
)";
    const std::vector<areawriters::WriterCase> before = areawriters::writerCases(VARNEL_SOURCE_DIR);
    std::vector<areawriters::WriterCase> now = areawriters::writerCases(tree);
    std::set<std::string> rowless;
    for (const areawriters::WriterCase& c : now)
        if (c.writer.empty()) rowless.insert(c.places.front());
    EXPECT_EQ(rowless, (std::set<std::string>{"src/maint/price_export.cpp exportPrices",
                                              "src/maint/price_export.cpp dropExportFolder"}));
    EXPECT_EQ(now.size(), before.size() + 2);
}

}  // namespace door_calls_test
