// The archive layer works in pieces: the compressor gives the same bytes
// however its input is cut, an area written by the command entry unpacks
// byte-identical through lhasa and bsdtar as well as through our own
// extraction, and a member larger than the memory budget goes into an
// archive and back out without the process growing by its size.
#include "platform/lha/lh5_encoder.h"
#include "platform/lha/lha.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/archive_damage.h"
#include "support/child_process.h"
#include "support/scratch.h"

namespace fs = std::filesystem;
using testsupport::fileBytes;
using testsupport::folderSnapshot;

namespace streaming_test {

// Fixed-width records as the masters hold them: a code, blank-padded text
// and district prices that change from record to record.
std::string records(size_t count, uint32_t seed) {
    std::string out;
    char line[160];
    for (size_t i = 0; i < count; ++i) {
        const uint32_t code = seed + static_cast<uint32_t>(i);
        std::snprintf(line, sizeof line, "%08u 掘削工 土砂 %-40s", code, code % 3 ? "m3" : "t");
        out += line;
        for (int d = 1; d <= 8; ++d) {
            const uint32_t price = 100 + (code * 7 + d * 13) % 5000;
            out.append(reinterpret_cast<const char*>(&price), sizeof price);
        }
    }
    return out;
}

std::string noise(size_t size, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(size, '\0');
    for (char& c : s) c = static_cast<char>(gen() & 0xFF);
    return s;
}

int run(const std::string& command) { return std::system(command.c_str()); }

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + std::string(field).size(), nullptr, 10);
    return 0;
}

// The address sanitizer keeps freed memory in quarantine: its peaks say
// nothing of the program's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPeaksMeasured = false;
#else
constexpr bool kPeaksMeasured = true;
#endif

// The growth of the process's peak memory while `step` runs, in kB.
template <class Step>
long peakGrowthKb(Step step) {
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts over from the memory in use
    const long before = statusKb("VmRSS:");
    step();
    return statusKb("VmHWM:") - before;
}

TEST(Lh5Encoder, GivesTheSameBytesHoweverItsInputIsCut) {
    // More than the encoder's window buffer, so that it slides several times,
    // with long matches across the cuts, runs, noise and a repeat from far back.
    std::string data = records(6000, 1) + std::string(70000, ' ') + noise(30000, 5) + records(3000, 400);
    data += data.substr(100000, 500000);
    const std::string whole = lha::compressLh5(data);
    ASSERT_LT(whole.size(), data.size() / 4);
    for (const size_t piece : {size_t{1} << 0, size_t{7}, size_t{255}, size_t{4096}, size_t{65537}, size_t{300000}}) {
        SCOPED_TRACE(piece);
        std::string cut;
        lha::Lh5Encoder encoder([&](std::string_view bytes) { cut.append(bytes); });
        for (size_t at = 0; at < data.size(); at += piece) encoder.add(std::string_view(data).substr(at, piece));
        encoder.finish();
        EXPECT_TRUE(cut == whole);
    }
    testsupport::ScratchDir dir;
    ASSERT_TRUE(lha::writeArchive(dir.path() / "a.lzh", {{"a.mas", data, 0}, {"b.mas", data.substr(7), 0}}));
    const auto read = lha::readArchive(dir.path() / "a.lzh");
    ASSERT_TRUE(read);
    EXPECT_TRUE((*read)[0].data == data);
    EXPECT_TRUE((*read)[1].data == data.substr(7)) << "the second member refers to nothing of the first";
}

// An area packed by the command entry, unpacked by lhasa, by bsdtar and by
// our own extraction: every file byte-identical.
TEST(LhaArchive, AnAreaUnpacksByteIdenticalThroughLhasaBsdtarAndOurOwnExtraction) {
    testsupport::ScratchDir dir;
    const fs::path area = dir.path() / "AREA";
    fs::create_directories(area / "sub");
    const std::vector<std::pair<std::string, std::string>> files = {
        {"empty.ini", ""},
        {"one.COD", "7"},
        {"nM-DATA.mas", records(20000, 1)},  // 2 MB: the window slides
        {"noise.RDM", noise(300000, 9)},     // stored, not compressed
        {"runs.mas", std::string(400000, '\0') + std::string(5000, ' ')},
        {"単価.mas", records(300, 77)},
        {"sub/K0000001.REI", records(50, 3)},
    };
    for (const auto& [name, bytes] : files) testsupport::writeFileBytes(area / fs::u8path(name), bytes);
    const fs::path archive = dir.path() / "area.lzh";
    ASSERT_EQ(lha::Unlha("a -x1 -r2 " + archive.string() + " " + area.string() + "/"), 0);

    const fs::path byLhasa = dir.path() / "lhasa", byBsdtar = dir.path() / "bsdtar";
    fs::create_directories(byBsdtar);
    ASSERT_EQ(run("cd " + quoted(dir.path()) + " && lha xqw=" + quoted(byLhasa) + " " + quoted(archive)), 0);
    ASSERT_EQ(
        run("LC_ALL=C.UTF-8 bsdtar --options hdrcharset=CP932 -xf " + quoted(archive) + " -C " + quoted(byBsdtar)), 0);
    const auto expected = folderSnapshot(area);
    EXPECT_EQ(folderSnapshot(byBsdtar), expected);
    // lhasa writes the CP932 name's bytes as they are.
    auto lhasa = folderSnapshot(byLhasa);
    ASSERT_EQ(lhasa.size(), expected.size());
    for (const auto& [name, bytes] : expected) {
        if (name == "単価.mas") continue;
        EXPECT_TRUE(lhasa[name] == bytes) << name;
    }
    EXPECT_TRUE(fileBytes(byLhasa / "\x92\x50\x89\xbf.mas") == expected.at("単価.mas"));

    // Our own extraction writes the first level: the subfolder's file is
    // checked, never written, neither in a folder nor beside the others.
    const fs::path ours = dir.path() / "ours";
    fs::create_directories(ours);
    ASSERT_EQ(lha::Unlha("e -cm " + archive.string() + " " + ours.string() + "/"), 0);
    auto firstLevel = expected;
    firstLevel.erase("sub/K0000001.REI");
    firstLevel.erase("sub/");
    EXPECT_EQ(folderSnapshot(ours), firstLevel);
}

// Run in a child process by the test below, whose peak memory is its own.
TEST(LhaStreamingInChild, PacksAndUnpacksAMemberLargerThanTheBudget) {
    VARNEL_CHILD_ONLY();
    constexpr long kBudgetKb = 64 * 1024;
    testsupport::ScratchDir dir;
    const fs::path area = dir.path() / "AREA", big = area / "nM-DATA.mas";
    fs::create_directories(area);
    {
        // 82 MB written a piece at a time, so that the test holds none of it.
        std::ofstream out(big, std::ios::binary);
        for (uint32_t piece = 0; piece < 52; ++piece) out << records(16000, piece * 16000) << noise(8000, piece);
    }
    ASSERT_GT(fs::file_size(big), static_cast<uintmax_t>(kBudgetKb) * 1024);
    const fs::path archive = dir.path() / "area.lzh";
    const long packing =
        peakGrowthKb([&] { EXPECT_EQ(lha::Unlha("a -x1 -r2 " + archive.string() + " " + area.string() + "/"), 0); });
    if (kPeaksMeasured) {
        EXPECT_LT(packing, kBudgetKb);
    }

    // Restored over an older file of that name: streamed into the work folder,
    // checked, then put in place.
    const fs::path restored = dir.path() / "RESTORED";
    fs::create_directories(restored);
    testsupport::writeFileBytes(restored / "nM-DATA.mas", "an older master");
    const long unpacking =
        peakGrowthKb([&] { EXPECT_EQ(lha::Unlha("e -cm " + archive.string() + " " + restored.string() + "/"), 0); });
    if (kPeaksMeasured) {
        EXPECT_LT(unpacking, kBudgetKb);
    }
    const long checking = peakGrowthKb([&] { EXPECT_TRUE(lha::checkArchive(archive)); });
    if (kPeaksMeasured) {
        EXPECT_LT(checking, kBudgetKb);
    }
    EXPECT_EQ(run("cmp -s " + quoted(big) + " " + quoted(restored / "nM-DATA.mas")), 0);
    EXPECT_EQ(run("lha pq " + quoted(archive) + " nM-DATA.mas | cmp -s - " + quoted(big)), 0);
    EXPECT_EQ(run("bsdtar -xOf " + quoted(archive) + " | cmp -s - " + quoted(big)), 0);

    // A byte of the data flipped near the end: found only once most of the
    // member has been streamed into the work folder, and still the folder is
    // left as it was, with no work folder behind.
    {
        std::fstream f(archive, std::ios::in | std::ios::out | std::ios::binary);
        const auto at = static_cast<std::streamoff>(fs::file_size(archive) - 100);
        f.seekg(at);
        const char was = static_cast<char>(f.get());
        f.seekp(at);
        f.put(static_cast<char>(was ^ 0x5A));
    }
    testsupport::writeFileBytes(restored / "nM-DATA.mas", "an older master");
    const auto before = folderSnapshot(restored);
    EXPECT_GT(lha::Unlha("e -cm " + archive.string() + " " + restored.string() + "/"), 0);
    EXPECT_EQ(folderSnapshot(restored), before);
    RecordProperty("packingPeakGrowthKb", static_cast<int>(packing));
    RecordProperty("unpackingPeakGrowthKb", static_cast<int>(unpacking));
}

TEST(LhaStreaming, AMemberLargerThanTheMemoryBudgetIsPackedAndUnpackedInPieces) {
    const auto result = testsupport::runTestInChild("LhaStreamingInChild.PacksAndUnpacksAMemberLargerThanTheBudget", {},
                                                    std::chrono::seconds(300));
    EXPECT_TRUE(result.passed) << result.output;
}

}  // namespace streaming_test
