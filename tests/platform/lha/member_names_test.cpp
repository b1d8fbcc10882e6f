// Member names as other archivers and attackers write them: a 0x5C that is
// the second byte of a Japanese character is no folder separator at any
// header level; a name that cannot be a file of the folder (a line break,
// "..") is damage, refused before the folder changes; names that differ only
// in case make one file. And the journal of an extraction: it keeps any name
// it is given, and one that does not read back is left, never followed.
#include "platform/lha/extract_step.h"
#include "platform/lha/lha.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "platform/text/cp932.h"
#include "support/archive_damage.h"
#include "support/hostile_archives.h"
#include "support/scratch.h"

namespace fs = std::filesystem;
using testsupport::fileBytes;
using testsupport::folderSnapshot;
using testsupport::writeFileBytes;

namespace member_names_test {

fs::path makeArea(const fs::path& root) {
    const fs::path area = root / "AREA";
    fs::create_directories(area);
    for (const auto& [name, bytes] : testsupport::hostileTargetFiles()) writeFileBytes(area / name, bytes);
    return area;
}

// The area restore (the archiver's "e -cm") on every hostile archive.
TEST(MemberNames, HostileArchivesAreRefusedWithTheFolderUnchangedOrRestoredAsWindowsWould) {
    int acceptedWrongly = 0, restoredWrongly = 0;
    for (const auto& h : testsupport::hostileArchives()) {
        SCOPED_TRACE(h.what);
        testsupport::ScratchDir dir;
        const fs::path area = makeArea(dir.path()), archive = dir.path() / "h.lzh";
        writeFileBytes(archive, h.bytes);
        const auto before = folderSnapshot(area);
        const long result = lha::Unlha("e -cm " + archive.string() + " " + area.string() + "/");
        const auto after = folderSnapshot(area);
        if (h.restored.empty()) {
            EXPECT_GT(result, 0);
            EXPECT_EQ(after, before);
            EXPECT_FALSE(lha::listArchive(archive)) << "damage at listing time";
            acceptedWrongly += result == 0 ? 1 : 0;
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(after, h.restored);
            restoredWrongly += after != h.restored ? 1 : 0;
        }
    }
    RecordProperty("acceptedWrongly", acceptedWrongly);
    RecordProperty("restoredWrongly", restoredWrongly);
}

// Names holding characters whose second byte is 0x5C (ソ 83 5C, 表 95 5C,
// 能 94 5C, 十 8F 5C), with and without folders, written at each header
// level (levels 0 and 1 by hand, "\" between folders; level 1 also with its
// extended headers; level 2 by our writer) read back as written; those of
// the first level extract to their file, those in a folder to none.
TEST(MemberNames, SecondBytes0x5CAreNoSeparatorAtAnyLevel) {
    const std::vector<std::string> names = {"表ソ.mas", "能.mas", "十", "ソフト/能ソ.mas", "十/能力/ソ表.MAS"};
    const auto raw = [](const std::string& utf8) {
        std::string bytes = text::toCp932(utf8);
        std::replace(bytes.begin(), bytes.end(), '/', '\\');
        return bytes;
    };
    struct Level {
        const char* what;
        std::function<std::string(const std::string& name, const std::string& data)> member;
    };
    const std::vector<Level> levels = {
        {"level 0",
         [&](const std::string& n, const std::string& d) { return testsupport::levelZeroMember(raw(n), d); }},
        {"level 1, name field",
         [&](const std::string& n, const std::string& d) { return testsupport::levelOneMember(raw(n), {}, d); }},
        {"level 1, extended headers",
         [&](const std::string& n, const std::string& d) {
             const size_t slash = n.rfind('/');
             testsupport::Extended ext = {{1, text::toCp932(n.substr(slash == std::string::npos ? 0 : slash + 1))}};
             if (slash != std::string::npos) {
                 std::string folder = text::toCp932(n.substr(0, slash + 1));
                 std::replace(folder.begin(), folder.end(), '/', '\xFF');
                 ext.push_back({2, folder});
             }
             return testsupport::levelOneMember("", ext, d);
         }},
        {"level 2, our writer", {}},
    };
    for (const Level& level : levels) {
        SCOPED_TRACE(level.what);
        testsupport::ScratchDir dir;
        const fs::path archive = dir.path() / "n.lzh";
        std::vector<std::string> crafted;
        std::vector<lha::NewMember> written;
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string data = "data " + std::to_string(i);
            if (level.member)
                crafted.push_back(level.member(names[i], data));
            else
                written.push_back({names[i], data, 1700000000});
        }
        if (level.member)
            writeFileBytes(archive, testsupport::archiveOf(crafted));
        else
            ASSERT_TRUE(lha::writeArchive(archive, written));
        const auto read = lha::readArchive(archive);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->size(), names.size());
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ((*read)[i].name, names[i]);
            EXPECT_EQ((*read)[i].data, "data " + std::to_string(i));
        }
        const fs::path area = dir.path() / "AREA";
        fs::create_directories(area);
        ASSERT_EQ(lha::Unlha("e -cm " + archive.string() + " " + area.string() + "/"), 0);
        EXPECT_EQ(folderSnapshot(area),
                  (std::map<std::string, std::string>{{"表ソ.mas", "data 0"}, {"能.mas", "data 1"}, {"十", "data 2"}}));
    }
    // Our writer's folder header holds each folder whole, 0xFF after it.
    testsupport::ScratchDir dir;
    ASSERT_TRUE(lha::writeArchive(dir.path() / "w.lzh", {{"ソフト/表ソ.mas", "x", 0}}));
    EXPECT_NE(fileBytes(dir.path() / "w.lzh").find(text::toCp932("ソフト") + "\xFF"), std::string::npos);
    // A name no reader would take is not written: the archive would not read back.
    EXPECT_FALSE(lha::writeArchive(dir.path() / "bad.lzh", {{"ok.mas", "x", 0}, {"ESC_nl\n..", "x", 0}}));
    EXPECT_FALSE(fs::exists(dir.path() / "bad.lzh"));
}

// What a kill or a damaged disk may leave beside the files: a journal the
// previous version wrote for a name with a line break (one name a line),
// a journal cut inside a name, one naming a path, one that leaves a waiting
// file unnamed, bytes that are no journal. Each is reported and left as it
// is (the old files set aside beside it stay), and no extraction runs over it.
TEST(ExtractionJournal, AJournalThatDoesNotReadBackIsLeftAndNeverFollowed) {
    struct Leftover {
        const char* what;
        std::string journal;
        std::vector<std::string> waiting;  // files in the work folder's new/
    };
    const std::vector<Leftover> leftovers = {
        {"the previous version's journal of ESC_nl LF ..",
         "lha-extract 1\nESC_nl\n..\nold.mas\nend\n",
         {"ESC_nl\n..", "old.mas"}},
        {"cut inside a name", "lha-extract 2\n7 old.mas\n9 ESC_nl\n", {"old.mas", "ESC_nl\n.."}},
        {"a name that is a path", "lha-extract 2\n9 ../up.mas\nend\n", {"old.mas"}},
        {"a waiting file it does not name", "lha-extract 2\n7 old.mas\nend\n", {"old.mas", "b.mas"}},
        {"bytes that are no journal", std::string("\x00\x01\x02 x", 5), {"old.mas"}},
    };
    for (const Leftover& l : leftovers) {
        SCOPED_TRACE(l.what);
        testsupport::ScratchDir dir;
        const fs::path area = makeArea(dir.path()), work = area / lha::kExtractWorkFolder;
        fs::create_directories(work / "new");
        fs::create_directories(work / "old");
        for (const std::string& name : l.waiting) writeFileBytes(work / "new" / name, "new " + name);
        writeFileBytes(work / "journal", l.journal);
        const auto before = folderSnapshot(area);
        EXPECT_EQ(lha::finishInterruptedExtraction(area.string()), lha::Interrupted::Unreadable);
        EXPECT_EQ(folderSnapshot(area), before);
        // An extraction into the folder refuses to run over it.
        writeFileBytes(dir.path() / "a.lzh", testsupport::archiveOf({testsupport::levelZeroMember("old.mas", "x")}));
        EXPECT_EQ(lha::Unlha("e -cm " + (dir.path() / "a.lzh").string() + " " + area.string() + "/"), 3);
        EXPECT_EQ(folderSnapshot(area), before);
    }
}

// The journal keeps a name with a line break as it is, and the step puts
// such a file in place (a step killed part-way: tests/maint); a name that is
// not one file of the folder is refused.
TEST(ExtractionJournal, ANameWithALineBreakIsPutInPlace) {
    testsupport::ScratchDir dir;
    const fs::path area = makeArea(dir.path());
    auto expected = folderSnapshot(area);
    {
        lha::ExtractionStep step(area);
        for (const std::string name : {"ESC_nl\n..", "old.mas"}) {
            ASSERT_TRUE(step.begin(name));
            ASSERT_TRUE(step.write("new " + name));
            ASSERT_TRUE(step.end(1700000000));
            expected[name] = "new " + name;
        }
        EXPECT_FALSE(step.begin("../up.mas")) << "one file of the folder only";
        EXPECT_FALSE(step.begin(".."));
        ASSERT_TRUE(step.putInPlace());
    }
    EXPECT_EQ(folderSnapshot(area), expected);
}

}  // namespace member_names_test
