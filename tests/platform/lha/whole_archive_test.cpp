// Whole or nothing at the archive layer: a damaged archive of any kind is
// refused before a byte of the folder changes; a random mutation never reads
// as a valid, shorter archive; an extraction killed at any change is found
// old or new, never mixed, once the next start has finished or undone it;
// an extraction that runs out of room leaves the folder as it was.
#include "platform/lha/lha.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <random>

#include "support/archive_damage.h"
#include "support/child_process.h"
#include "support/kill_points.h"
#include "support/scratch.h"
#include "support/small_disk.h"

namespace fs = std::filesystem;
using testsupport::fileBytes;
using testsupport::folderSnapshot;

namespace whole_archive_test {

std::string repetitive(size_t size, int seed) {
    std::string s;
    const std::string line = "0001 掘削工 土砂 m3 1,234.5 " + std::to_string(seed) + "\r\n";
    while (s.size() < size) s += line;
    s.resize(size);
    return s;
}

std::string noise(size_t size, int seed) {
    std::mt19937 gen(static_cast<unsigned>(seed));
    std::string s(size, '\0');
    for (char& c : s) c = static_cast<char>(gen() & 0xFF);
    return s;
}

// An archive of `files` members (the last one stored, -lh0-), and a folder
// holding older files of the same names (case differs for one) and one other.
struct Fixture {
    testsupport::ScratchDir dir;
    fs::path area = dir.path() / "AREA";
    fs::path archive = dir.path() / "vxdata.lzh";
    std::vector<lha::NewMember> members;

    explicit Fixture(int files = 3, size_t size = 20000, size_t lastSize = 5000) {
        fs::create_directories(area);
        for (int i = 0; i < files; ++i) {
            const std::string name = "m" + std::to_string(i) + ".mas";
            const bool last = i == files - 1;
            members.push_back({name, last ? noise(lastSize, i) : repetitive(size, i), 1700000000});
            testsupport::writeFileBytes(area / (i == 0 ? std::string("M0.MAS") : name), "old " + name);
        }
        testsupport::writeFileBytes(area / "K0000001.RDM", "a job");
        EXPECT_TRUE(lha::writeArchive(archive, members));
    }
    std::string extract() const { return "e -cm " + archive.string() + " " + area.string() + "/"; }
};

TEST(WholeArchive, EveryKindOfDamageIsRefusedAndTheFolderStaysByteIdentical) {
    Fixture f;
    const std::string good = fileBytes(f.archive);
    ASSERT_EQ(lha::wholeArchiveMembers(good), 3u);
    int reportedSuccess = 0, changed = 0;
    for (const auto& damage : testsupport::archiveDamages()) {
        SCOPED_TRACE(damage.kind);
        testsupport::writeFileBytes(f.archive, damage.apply(good));
        const auto before = folderSnapshot(f.area);
        EXPECT_FALSE(lha::readArchive(f.archive));
        const long result = lha::Unlha(f.extract());
        EXPECT_GT(result, 0);
        EXPECT_EQ(folderSnapshot(f.area), before);
        reportedSuccess += result <= 0 ? 1 : 0;
        changed += folderSnapshot(f.area) != before ? 1 : 0;
    }
    RecordProperty("reportedSuccess", reportedSuccess);
    RecordProperty("changed", changed);
}

// A single byte changed anywhere: the archive is refused, or (a byte the
// format does not check, such as a time stamp) reads with every member's
// data intact; never with a member missing or its data changed.
TEST(WholeArchive, RandomMutationsNeverReadAsAShorterOrChangedArchive) {
    Fixture f(4, 6000, 1500);
    const std::string good = fileBytes(f.archive);
    std::mt19937 gen(600);
    int shorter = 0, refused = 0;
    for (int i = 0; i < 600; ++i) {
        std::string bad = good;
        const size_t at = gen() % bad.size();
        bad[at] = static_cast<char>(bad[at] ^ (1 + gen() % 255));
        testsupport::writeFileBytes(f.archive, bad);
        const auto read = lha::readArchive(f.archive);
        if (!read) {
            ++refused;
            continue;
        }
        bool same = read->size() == f.members.size();
        for (size_t k = 0; same && k < read->size(); ++k) same = (*read)[k].data == f.members[k].data;
        if (!same) ++shorter;
    }
    EXPECT_EQ(shorter, 0);
    EXPECT_GT(refused, 500);
    RecordProperty("readAsValidShorter", shorter);

    // Padding after the end mark, as some archivers add, is no damage.
    testsupport::writeFileBytes(f.archive, good + std::string(3, '\x1A'));
    EXPECT_TRUE(lha::readArchive(f.archive));
}

TEST(WholeArchive, AnExtractionPutsEveryFileInPlaceAndLeavesNoWorkFolder) {
    Fixture f;
    ASSERT_EQ(lha::Unlha(f.extract()), 0);
    const auto after = folderSnapshot(f.area);
    EXPECT_EQ(after.size(), 4u) << "M0.MAS keeps its spelling, the job file stays";
    EXPECT_EQ(after.at("M0.MAS"), f.members[0].data);
    EXPECT_EQ(after.at("m2.mas"), f.members[2].data);
    EXPECT_EQ(after.at("K0000001.RDM"), "a job");
    EXPECT_EQ(lha::finishInterruptedExtraction(f.area.string()), lha::Interrupted::None);
}

// Run in a child process by the test below: extracts a large archive into
// the area named by the environment, killed where its parent asks
// (testsupport::childKilledAt).
TEST(WholeArchiveInChild, ExtractsUntilKilled) {
    VARNEL_CHILD_ONLY();
    const char* archive = std::getenv("VARNEL_TEST_ARCHIVE");
    const char* area = std::getenv("VARNEL_TEST_AREA");
    ASSERT_TRUE(archive && area);
    testsupport::countDiskChangesAsAsked();
    EXPECT_EQ(lha::Unlha(std::string("e -cm ") + archive + " " + area + "/"), 0);
    testsupport::listDiskChangesIfAsked();
}


// An extraction killed just before each change it makes on the disk (every
// door operation but for the rows of alike ones, of which the first, middle
// and last, and the first, middle and last piece of the members' bytes:
// testsupport::killPointsToTake): the next start finishes or undoes it, and
// the area is the old one or the new one, never a mix.
TEST(WholeArchive, AnExtractionKilledAtAnyMomentIsOldOrNewAfterTheNextStart) {
    Fixture f(8, 200000);
    const auto old = folderSnapshot(f.area);
    std::map<std::string, std::string> restored = old;
    restored["M0.MAS"] = f.members[0].data;
    for (size_t i = 1; i < f.members.size(); ++i) restored[f.members[i].name] = f.members[i].data;
    const auto startFromTheOldArea = [&] {
        fs::remove_all(f.area);
        fs::create_directories(f.area);
        for (const auto& [name, bytes] : old) testsupport::writeFileBytes(f.area / name, bytes);
    };
    testsupport::ChildOptions options;
    options.env = {{"VARNEL_TEST_ARCHIVE", f.archive.string()}, {"VARNEL_TEST_AREA", f.area.string()}};
    constexpr const char* kChild = "WholeArchiveInChild.ExtractsUntilKilled";
    const std::vector<std::string> seen = testsupport::changesOfChild(kChild, options);
    ASSERT_EQ(folderSnapshot(f.area), restored);
    const std::vector<int64_t> points = testsupport::killPointsToTake(seen);
    ASSERT_GT(points.size(), 10u);
    // Every phase of the writer is killed in, its bytes too where it writes
    // some.
    ASSERT_EQ(testsupport::phasesWithoutKillPoints(seen, points, testsupport::extractionPhases()), std::vector<std::string>{})
        << testsupport::rowsOf(seen);
    // Killed as the first member's bytes go into the work folder, it holds
    // that member short of its bytes: each write is a change the kills can
    // stop at, not only the flush of the whole file.
    {
        const testsupport::WrittenFile file = testsupport::firstFileWritten(seen, "~lha-extract/new/");
        ASSERT_NE(file.point, 0) << testsupport::rowsOf(seen);
        startFromTheOldArea();
        ASSERT_TRUE(testsupport::childKilledAt(kChild, options, file.point));
        ASSERT_TRUE(fs::exists(file.path)) << file.path;
        EXPECT_LT(fs::file_size(file.path), testsupport::sizeOfMember(f.members, file.path)) << file.path;
    }

    int finished = 0, undone = 0;
    for (const int64_t point : points) {
        SCOPED_TRACE("killed before change " + std::to_string(point) + " of " + std::to_string(seen.size()) + ": " +
                     seen[point - 1]);
        startFromTheOldArea();
        ASSERT_TRUE(testsupport::childKilledAt(kChild, options, point));
        const lha::Interrupted found = lha::finishInterruptedExtraction(f.area.string());
        finished += found == lha::Interrupted::Finished ? 1 : 0;
        undone += found == lha::Interrupted::Undone ? 1 : 0;
        const auto now = folderSnapshot(f.area);
        EXPECT_TRUE(now == old || now == restored) << "the area is neither the old one nor the restored one";
        // What the start did is what it left.
        if (found == lha::Interrupted::Finished) {
            EXPECT_EQ(now, restored);
        }
        if (found == lha::Interrupted::Undone) {
            EXPECT_EQ(now, old);
        }
        if (HasFailure()) break;
    }
    RecordProperty("changes", static_cast<int>(seen.size()));
    RecordProperty("pointsTaken", static_cast<int>(points.size()));
    RecordProperty("finishedAtNextStart", finished);
    RecordProperty("undoneAtNextStart", undone);
    // Kills before the journal and after it are both met.
    EXPECT_GT(finished, 0);
    EXPECT_GT(undone, 0);
}

TEST(WholeArchive, AnExtractionWithoutRoomLeavesTheFolderAsItWas) {
    const auto run =
        testsupport::runTestInChild("WholeArchiveInChild.ExtractsOntoAFullDisk", testsupport::onSmallDisk());
    EXPECT_TRUE(run.passed) << run.output;
}

TEST(WholeArchiveInChild, ExtractsOntoAFullDisk) {
    VARNEL_CHILD_ONLY();
    Fixture f(3, 200000, 400000);
    testsupport::SmallDisk disk(f.area);
    disk.fill();
    disk.allow(300000);  // room for a file or two, not for all of them
    const auto before = folderSnapshot(f.area);
    EXPECT_GT(lha::Unlha(f.extract()), 0);
    EXPECT_EQ(folderSnapshot(f.area), before);
    disk.free();
    EXPECT_EQ(lha::finishInterruptedExtraction(f.area.string()), lha::Interrupted::None);
    // With room again the same extraction runs whole.
    EXPECT_EQ(lha::Unlha(f.extract()), 0);
    EXPECT_EQ(fileBytes(f.area / "m1.mas"), f.members[1].data);
}

// What a kill leaves at each point of the renames (a journal cut before its
// end line, or complete with 0..n files already in place): the next start
// undoes the first and finishes every other, the folder old or new.
TEST(WholeArchive, TheNextStartFinishesOrUndoesWhatAKillLeft) {
    const std::vector<std::string> names = {"a.mas", "B.MAS", "c.mas"};
    std::map<std::string, std::string> old = {{"a.mas", "old a"}, {"B.MAS", "old b"}, {"K.RDM", "job"}};
    std::map<std::string, std::string> fresh = old;
    for (const auto& n : names) fresh[n] = "new " + n;
    for (int done = -1; done <= static_cast<int>(names.size()); ++done) {
        SCOPED_TRACE(done < 0 ? std::string("journal cut") : std::to_string(done) + " renamed");
        testsupport::ScratchDir dir;
        const fs::path area = dir.path(), work = area / lha::kExtractWorkFolder;
        for (const auto& [n, bytes] : old) testsupport::writeFileBytes(area / n, bytes);
        fs::create_directories(work / "new");
        fs::create_directories(work / "old");
        std::string journal = "lha-extract 1\n";
        for (const auto& n : names) {
            testsupport::writeFileBytes(work / "new" / n, fresh[n]);
            journal += n + "\n";
        }
        testsupport::writeFileBytes(work / "journal", done < 0 ? journal : journal + "end\n");
        for (int i = 0; i < done; ++i) {
            if (old.count(names[i])) fs::rename(area / names[i], work / "old" / names[i]);
            fs::rename(work / "new" / names[i], area / names[i]);
        }
        const auto found = lha::finishInterruptedExtraction(area.string());
        EXPECT_EQ(found, done < 0 ? lha::Interrupted::Undone : lha::Interrupted::Finished);
        EXPECT_EQ(folderSnapshot(area), done < 0 ? old : fresh);
        EXPECT_EQ(lha::finishInterruptedExtraction(area.string()), lha::Interrupted::None);
    }
}

}  // namespace whole_archive_test
