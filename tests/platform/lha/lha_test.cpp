#include "platform/lha/archive_writer.h"
#include "platform/lha/lha.h"

#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/door.h"
#include "platform/vb/interaction.h"
#include "support/not_files.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace lha_test {

struct Case {
    std::string name;
    std::string data;
    std::string method;
};

std::string repetitive(size_t size) {
    std::string s;
    const std::string line = "0001 掘削工 土砂 m3 1,234.5\r\n";
    while (s.size() < size) s += line;
    s.resize(size);
    return s;
}

std::string randomBytes(size_t size) {
    std::mt19937 gen(63);
    std::string s(size, '\0');
    for (char& c : s) c = static_cast<char>(gen() & 0xFF);
    return s;
}

std::vector<Case> goldenCases() {
    return {
        {"empty.txt", "", "-lh0-"},
        {"one.bin", "x", "-lh0-"},
        {"eight.dat", repetitive(8192), "-lh5-"},
        {"eight1.dat", repetitive(8193), "-lh5-"},
        {"big.dat", repetitive(1 << 20), "-lh5-"},
        {"random.bin", randomBytes(64 * 1024), "-lh0-"},
        {"単価表.mas", repetitive(3000), "-lh5-"},
        {"31KOSHU.MAS", repetitive(5000) + randomBytes(100), "-lh5-"},
    };
}

std::string run(const std::string& command) {
    std::string out;
    std::FILE* p = ::popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
    return out;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void setAge(const fs::path& p, std::chrono::seconds fromNow) {
    fs::last_write_time(p, fs::file_time_type::clock::now() + fromNow);
}

// Every case is written into one archive, whose headers are checked byte by
// byte and which is read back by two decoders sharing no code.
TEST(LhaArchive, WrittenArchiveReadsBackThroughBothDecoders) {
    testsupport::ScratchDir dir;
    std::vector<lha::NewMember> members;
    for (const Case& c : goldenCases()) members.push_back({c.name, c.data, 1765000000});
    const fs::path archive = dir.path() / "golden.lzh";
    ASSERT_TRUE(lha::writeArchive(archive, members));

    // Headers as written: level 2, OS id 'w', CP932 name bytes, method per case.
    const std::string raw = slurp(archive);
    size_t at = 0;
    for (const Case& c : goldenCases()) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(at + 26, raw.size());
        const size_t headerSize = static_cast<unsigned char>(raw[at]) | static_cast<unsigned char>(raw[at + 1]) << 8;
        EXPECT_EQ(raw.substr(at + 2, 5), c.method);
        EXPECT_EQ(raw[at + 20], '\x02');
        EXPECT_EQ(raw[at + 23], 'w');
        const size_t packed = static_cast<unsigned char>(raw[at + 7]) | static_cast<unsigned char>(raw[at + 8]) << 8 |
                              static_cast<unsigned char>(raw[at + 9]) << 16 |
                              static_cast<size_t>(static_cast<unsigned char>(raw[at + 10])) << 24;
        at += headerSize + packed;
    }
    EXPECT_EQ(raw.substr(at), std::string(1, '\0'));
    EXPECT_NE(raw.find("\x92\x50\x89\xbf\x95\x5c.mas"), std::string::npos) << "CP932 name bytes";

    auto read = lha::readArchive(archive);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), goldenCases().size());
    for (size_t i = 0; i < read->size(); ++i) {
        const Case c = goldenCases()[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ((*read)[i].name, c.name);
        EXPECT_EQ((*read)[i].method, c.method);
        EXPECT_EQ((*read)[i].level, 2);
        EXPECT_EQ((*read)[i].mtime, 1765000000);
        EXPECT_TRUE((*read)[i].data == c.data);
    }
    EXPECT_LT((*read)[4].packed, (*read)[4].size / 20) << "repetitive data compresses";

    // The second decoder lists the names in their case and extracts the same bytes.
    const std::string bsdtar = "LC_ALL=C.UTF-8 bsdtar --options hdrcharset=CP932 ";
    const std::string listing = run(bsdtar + "-tf '" + archive.string() + "' 2>&1");
    for (const Case& c : goldenCases()) EXPECT_NE(listing.find(c.name + "\n"), std::string::npos) << listing;
    EXPECT_NE(run(bsdtar + "-tvf '" + archive.string() + "' 2>&1").find("31KOSHU.MAS"), std::string::npos);
    const fs::path out = dir.path() / "out";
    fs::create_directories(out);
    EXPECT_EQ(run(bsdtar + "-xf '" + archive.string() + "' -C '" + out.string() + "' 2>&1"), "");
    for (const Case& c : goldenCases()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(fs::exists(out / fs::u8path(c.name)));
        EXPECT_TRUE(slurp(out / fs::u8path(c.name)) == c.data);
    }
}

TEST(LhaArchive, CompressedStreamRoundTripsThroughLiblhasa) {
    // Streams that exercise the tree corner cases: one literal repeated (a
    // single-symbol position tree), all 256 byte values, long matches at the
    // window's far end, and a block boundary.
    std::string far = randomBytes(8191) + randomBytes(8191);
    far += far.substr(0, 300);
    std::string bytes;
    for (int i = 0; i < 256 * 3; ++i) bytes.push_back(static_cast<char>(i * 7));
    const std::vector<std::string> inputs = {std::string(100000, 'a'), bytes, far,
                                             repetitive(200000) + randomBytes(40000)};
    testsupport::ScratchDir dir;
    for (size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        const fs::path archive = dir.path() / ("s" + std::to_string(i) + ".lzh");
        ASSERT_TRUE(lha::writeArchive(archive, {{"f.bin", inputs[i], 0}}));
        auto read = lha::readArchive(archive);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->size(), 1u);
        EXPECT_TRUE(read->front().data == inputs[i]);
    }
}

TEST(Unlha, AddsFolderRecursivelySingleFileAndPatternIgnoringCase) {
    testsupport::ScratchDir dir;
    fs::create_directories(dir.path() / "area one/sub");
    dir.writeText("area one/A.mas", "a");
    dir.writeText("area one/b.MAS", "b");
    dir.writeText("area one/c.txt", "c");
    dir.writeText("area one/sub/d.RDM", "d");
    const std::string area = (dir.path() / "area one").string() + "/";

    struct AddCase {
        std::string source;
        std::vector<std::string> names;
    };
    const std::vector<AddCase> cases = {
        {"\"" + area + "\"", {"A.mas", "b.MAS", "c.txt", "sub/d.RDM"}},
        {"\"" + area + "c.txt\"", {"c.txt"}},
        {"\"" + area + "*.mas\"", {"A.mas", "b.MAS"}},
        // Names left out, case ignored, in a folder and under a pattern.
        {"\"" + area + "\" !C.TXT !sub/d.rdm", {"A.mas", "b.MAS"}},
        {"\"" + area + "*.mas\" !b.mas", {"A.mas"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].source);
        const std::string archive = (dir.path() / ("out " + std::to_string(i) + ".lzh")).string();
        ASSERT_EQ(lha::Unlha("a -x1 -r2 \"" + archive + "\" " + cases[i].source), 0);
        auto read = lha::readArchive(archive);
        ASSERT_TRUE(read);
        std::vector<std::string> names;
        for (const auto& m : *read) names.push_back(m.name);
        EXPECT_EQ(names, cases[i].names);
        // The folder of a member reaches the second decoder too.
        const std::string listing =
            run("LC_ALL=C.UTF-8 bsdtar --options hdrcharset=CP932 -tf \"" + archive + "\" 2>&1");
        for (const auto& n : cases[i].names) EXPECT_NE(listing.find(n + "\n"), std::string::npos) << listing;
    }
}

TEST(Unlha, ExtractionReplacesFilesByTheSwitches) {
    testsupport::ScratchDir dir;
    fs::create_directories(dir.path() / "src");
    dir.writeText("src/31koshu.mas", "new koshu");
    dir.writeText("src/other.mas", "new other");
    const fs::path src = dir.path() / "src";
    setAge(src / "31koshu.mas", std::chrono::hours(-24));
    setAge(src / "other.mas", std::chrono::hours(-24));
    const std::string archive = (dir.path() / "m.lzh").string();
    ASSERT_EQ(lha::Unlha("a -x1 -r2 " + archive + " " + src.string() + "/*.mas"), 0);

    struct ExtractCase {
        std::string switches;
        std::vector<int> answers;  // for the questions of -c, in file order
        std::string koshu;         // 31KOSHU.MAS on disk afterwards
        std::string other;
    };
    // On disk: 31KOSHU.MAS older than the archive's member, other.mas newer.
    const std::vector<ExtractCase> cases = {
        {"-cm ", {}, "new koshu", "new other"},
        {"", {}, "new koshu", "old other"},
        {"-c ", {vb::vbNo}, "old koshu", "old other"},
        {"-c ", {vb::vbYes}, "new koshu", "old other"},
    };
    for (const ExtractCase& c : cases) {
        SCOPED_TRACE(c.switches + std::to_string(c.answers.size() ? c.answers[0] : 0));
        testsupport::ScratchDir area;
        area.writeText("31KOSHU.MAS", "old koshu");
        area.writeText("other.mas", "old other");
        setAge(area.path() / "31KOSHU.MAS", std::chrono::hours(-48));
        ui::ScriptedDialogs dialogs;
        for (int a : c.answers) dialogs.answer(a);
        EXPECT_EQ(lha::Unlha("e " + c.switches + archive + " " + area.path().string() + "/"), 0);
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_EQ(dialogs.calls().size(), c.answers.size());
        EXPECT_EQ(area.readText("31KOSHU.MAS"), c.koshu);
        EXPECT_EQ(area.readText("other.mas"), c.other);
        EXPECT_FALSE(fs::exists(area.path() / "31koshu.mas")) << "no second file";
        size_t files = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(area.path())) ++files;
        EXPECT_EQ(files, 2u);
    }
}

TEST(Unlha, FailuresGiveAResultAboveZeroAndKeepTheArchive) {
    testsupport::ScratchDir dir;
    dir.writeText("a.mas", repetitive(20000));
    const std::string archive = (dir.path() / "a.lzh").string();
    ASSERT_EQ(lha::Unlha("a -x1 -r2 " + archive + " " + dir.file("a.mas")), 0);
    const std::string good = slurp(archive);

    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x55;
    std::string cut = good.substr(0, good.size() - 40);
    for (const std::string& bad : {flipped, cut}) {
        std::ofstream(dir.path() / "bad.lzh", std::ios::binary | std::ios::trunc) << bad;
        EXPECT_GT(lha::Unlha("e -cm " + dir.file("bad.lzh") + " " + dir.path().string() + "/out/"), 0);
    }
    EXPECT_GT(lha::Unlha("e -cm " + dir.file("missing.lzh") + " " + dir.path().string() + "/"), 0);
    EXPECT_GT(lha::Unlha("x " + archive), 0);

    // A failed add over an existing archive leaves it byte-identical.
    EXPECT_GT(lha::Unlha("a -x1 -r2 " + archive + " " + dir.file("gone.mas")), 0);
    EXPECT_EQ(slurp(archive), good);
    EXPECT_FALSE(fs::exists(archive + ".tmp"));
}

// What a writer left at writingPathOf is removed only when no writer has it
// open: the clean-up before a new packing never takes the file of one at
// work (which would then fail to commit), only that of one killed.
TEST(LhaArchive, AnAbandonedWritingIsRemovedAndOneAtWorkKept) {
    testsupport::ScratchDir dir;
    const fs::path archive = dir.path() / "1_20261210.lzh.new";
    EXPECT_EQ(lha::writingPathOf(archive), dir.path() / "1_20261210.lzh.new.tmp");
    EXPECT_TRUE(lha::removeAbandonedWriting(archive)) << "none there";
    {
        lha::ArchiveWriter writer(archive);
        ASSERT_EQ(writer.addMember({"a.mas", "data", 1700000000}), lha::ArchiveWriter::Added::Ok);
        EXPECT_FALSE(lha::removeAbandonedWriting(archive));
        EXPECT_TRUE(fs::exists(lha::writingPathOf(archive)));
        EXPECT_TRUE(writer.commit());
    }
    EXPECT_TRUE(fs::exists(archive));
    // A file no writer holds, as a killed one leaves it.
    std::ofstream(lha::writingPathOf(archive)) << "half";
    EXPECT_TRUE(lha::removeAbandonedWriting(archive));
    EXPECT_FALSE(fs::exists(lha::writingPathOf(archive)));
    EXPECT_TRUE(fs::exists(archive));
}

// A FIFO at the writing's name is no file a writer left: the clean-up leaves
// it as it is and returns at once, never waiting for a writer of the FIFO
// (an open for reading of one waits for ever), also when it is swapped in
// after a plain file was seen there.
TEST(LhaArchive, AFifoAtTheWritingsNameIsLeftWithoutWaiting) {
    testsupport::ScratchDir dir;
    const fs::path archive = dir.path() / "1_20261210.lzh.new";
    const fs::path writing = lha::writingPathOf(archive);
    const auto plantFifo = [&] {
        std::error_code ec;
        fs::remove(writing, ec);
        testsupport::putNotAFile(testsupport::NotAFile::Fifo, writing);
    };
    for (const bool swappedIn : {false, true}) {
        SCOPED_TRACE(swappedIn ? "swapped in before the open" : "standing there");
        if (swappedIn)
            std::ofstream(writing) << "half";
        else
            plantFifo();
        bool swapped = false;
        vb::door::setBeforeUseForTest([&](vb::door::Touch touch, const std::string& path) {
            if (!swappedIn || swapped || touch != vb::door::Touch::Read || path != writing.string()) return;
            swapped = true;
            plantFifo();
        });
        bool removed = true;
        {
            const testsupport::WaitGuard guard("a FIFO at the writing's name", 20);
            removed = lha::removeAbandonedWriting(archive);
        }
        vb::door::setBeforeUseForTest(nullptr);
        EXPECT_EQ(swapped, swappedIn);
        EXPECT_FALSE(removed);
        EXPECT_EQ(fs::symlink_status(writing).type(), fs::file_type::fifo);
        fs::remove(writing);
    }
}

}  // namespace lha_test
