/*
 * Pins the byte layout of two small binary files and what the job code does when either is
 * missing, short or overlong. The record tests encode and decode in memory and compare bytes at
 * fixed offsets. The file tests put bytes into the fixture's folder, call the load, read, write or
 * open functions, then compare both job::state() and the bytes left on disk. Those functions pass
 * their data through job::state(), so the tests set or zero it beforehand to prove where a value
 * came from. One test starts another as a child process, kills it part way and checks that a
 * second child can still load the file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "job/company_record.h"
#include "job/state.h"
#include "job/tax_file.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/text/cp932.h"
#include "platform/vb/error.h"
#include "platform/vb/paths.h"
#include "shell/state.h"
#include "store/damage.h"
#include "job_fixture.h"
#include "support/child_process.h"
#include "support/kill_points.h"

namespace company_tax_test {

// Low byte first, as the stored 16-bit fields are: 8 gives 08 00, and -1, the stored true flag,
// gives FF FF.
std::string le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// The loop runs over kCompanyFields and indexes offsets with the same counter, so a field added
// there needs its row here, in the same order.
TEST(CompanyRecord, FieldTableMirrorsTheStoredLayout) {
    const std::pair<const char*, int> offsets[] = {{"CompanyLine", 0},
                                                   {"CompanyLineFont", 350},
                                                   {"CompanyLineSize", 490},
                                                   {"CompanyLineBold", 518},
                                                   {"CompanyLineItalic", 532}};
    int end = 0;
    for (std::size_t i = 0; i < job::kCompanyFields.size(); ++i) {
        const auto& f = job::kCompanyFields[i];
        EXPECT_STREQ(f.name, offsets[i].first);
        EXPECT_EQ(f.offset, offsets[i].second) << f.name;
        // end is where the field before stopped: seven texts of 50 bytes end at 350, seven fonts
        // of 20 at 490, seven 4-byte sizes at 518, and the two sets of seven 2-byte flags at 532
        // and 546.
        EXPECT_EQ(f.offset, end) << f.name << " leaves a gap";
        end = f.offset + f.count * f.width;
    }
    EXPECT_EQ(end, 546);
    EXPECT_EQ(job::CompanyRecord::kLength, 546);
}

TEST(CompanyRecord, EveryFieldRoundTripsByteForByte) {
    job::CompanyRecord r;
    for (int i = 0; i < 7; ++i) {
        // Texts and sizes differ from line to line, and the two flag patterns differ from each
        // other, so an element written to the wrong slot changes the bytes.
        r.CompanyLine[i] = "株式会社テスト建設 " + std::to_string(i);
        r.CompanyLineFont[i] = "ＭＳ 明朝";
        r.CompanyLineSize[i] = 10.5f + static_cast<float>(i);
        r.CompanyLineBold[i] = static_cast<int16_t>(i % 2 ? -1 : 0);
        r.CompanyLineItalic[i] = static_cast<int16_t>(i == 3 ? -1 : 0);
    }
    const std::string bytes = r.encode();
    ASSERT_EQ(bytes.size(), 546u);
    // Line 2 at 100, its font at 350 + 40, size 2 at 498 (12.5f = 0x41480000),
    // bold 1 at 520, italic 3 at 538.
    EXPECT_EQ(bytes.substr(100, 20), text::toCp932("株式会社テスト建設 2"));
    // The text takes 20 of its 50 bytes (nine double-byte characters, a space and a digit); the
    // rest is padded with spaces, not zeros.
    EXPECT_EQ(bytes.substr(120, 30), std::string(30, ' '));
    EXPECT_EQ(bytes.substr(390, 9), text::toCp932("ＭＳ 明朝"));
    // The explicit length is needed because the literal starts with zero bytes, which would
    // otherwise end the string at once.
    EXPECT_EQ(bytes.substr(498, 4), std::string("\x00\x00\x48\x41", 4));
    EXPECT_EQ(bytes.substr(520, 2), le16(-1));
    EXPECT_EQ(bytes.substr(538, 2), le16(-1));
    // Compared as bytes rather than field by field, since decoded texts keep their padding spaces
    // and would not equal the short strings set above.
    EXPECT_EQ(job::CompanyRecord::decode(bytes).encode(), bytes);
}

TEST(CompanyRecord, DefaultRecord) {
    const std::string bytes = job::CompanyRecord::defaults().encode();
    EXPECT_EQ(bytes.substr(0, 350), std::string(350, ' '));
    // The font name is 13 bytes in CP932, so seven spaces fill its 20-byte field.
    const std::string font = text::toCp932("ＭＳ ゴシック") + std::string(7, ' ');
    ASSERT_EQ(font.size(), 20u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(bytes.substr(350 + 20 * i, 20), font) << i;
    EXPECT_EQ(bytes.substr(490, 4), std::string("\x00\x00\x80\x41", 4));  // 16
    for (int i = 1; i < 7; ++i) EXPECT_EQ(bytes.substr(490 + 4 * i, 4), std::string("\x00\x00\x40\x41", 4));
    EXPECT_EQ(bytes.substr(518), std::string(28, '\0'));
}

class JobFiles : public jobtest::JobFolders {
protected:
    // Throws when the file does not exist, so a missing file fails the test rather than counting
    // as size 0.
    std::uintmax_t size(const std::string& rel) { return std::filesystem::file_size(root.path() / rel); }
};

TEST_F(JobFiles, CompanyFileIsCompletedToNineRecordsAndRecordOneLoaded) {
    job::CompanyRecord first = job::CompanyRecord::defaults();
    first.CompanyLine[0] = "東海土木株式会社";
    first.CompanyLineSize[0] = 20;
    job::CompanyRecord other = job::CompanyRecord::defaults();
    other.CompanyLine[0] = "二番目";
    const std::string three = first.encode() + other.encode() + other.encode();

    root.writeText("prog/K-NAME.mas", three);
    job::LoadCompanyRecord();
    EXPECT_EQ(size("prog/K-NAME.mas"), 9u * 546);
    const std::string grown = root.readText("prog/K-NAME.mas");
    EXPECT_EQ(grown.substr(0, 3 * 546), three);
    // Records 4 to 9 are the ones added; the three already there must come through unchanged.
    for (int r = 3; r < 9; ++r)
        EXPECT_EQ(grown.substr(r * 546, 546), job::CompanyRecord::defaults().encode()) << r + 1;
    EXPECT_EQ(job::state().CurrentCompanyNo, 1);
    EXPECT_EQ(job::state().CompanyBuffer.encode(), first.encode());

    // Twelve records: left as they are, record 1 still loaded.
    std::string twelve;
    for (int r = 0; r < 12; ++r) twelve += (r == 0 ? first : other).encode();
    root.writeText("prog/K-NAME.mas", twelve);
    // Without the reset the buffer would still hold record 1 from the first load, and the last
    // check would pass even if nothing were read.
    job::state().reset();
    job::LoadCompanyRecord();
    EXPECT_EQ(root.readText("prog/K-NAME.mas"), twelve);
    EXPECT_EQ(job::state().CompanyBuffer.encode(), first.encode());
}

TEST_F(JobFiles, AMissingCompanyFileIsCreatedWithDefaults) {
    job::LoadCompanyRecord();
    EXPECT_EQ(size("prog/K-NAME.mas"), 9u * 546);
    EXPECT_EQ(job::state().CompanyBuffer.encode(), job::CompanyRecord::defaults().encode());
}

// Two programs started at once from one program folder, each under a login
// of its own: the one that makes the missing K-NAME.mas, killed at each of
// its changes in turn, leaves the file whole or not at all, and the other
// login (which may not write a file the first made) then starts on it with
// nine records and record 1 loaded.
TEST_F(JobFiles, AMissingCompanyFileIsWholeOrAbsentWhereverItsMakerIsKilled) {
    namespace fs = std::filesystem;
    const fs::path prog = root.path() / "prog";
    const fs::path companies = prog / "K-NAME.mas";
    // Both folders are opened to everyone because the second child runs under another login and
    // must create the file itself when the first was killed before making it.
    fs::permissions(root.path(), fs::perms::all);
    fs::permissions(prog, fs::perms::all);
    testsupport::ChildOptions maker;
    maker.env = {{"VARNEL_COMPANY_FOLDER", prog.string()}};
    testsupport::ChildOptions other = testsupport::asPlainUser();
    other.env = maker.env;
    fs::remove(companies);
    // An undisturbed run lists the changes the maker makes; each of them then becomes a kill
    // point, counted from 1, so point 1 is seen[0].
    const std::vector<std::string> seen = testsupport::changesOfChild("CompanyFileInChild.IsLoaded", maker);
    ASSERT_FALSE(seen.empty());
    for (int64_t point = 1; point <= static_cast<int64_t>(seen.size()); ++point) {
        SCOPED_TRACE("killed before " + seen[static_cast<std::size_t>(point - 1)]);
        // The second child of the round before left a complete file, and the maker would have
        // nothing to create.
        fs::remove(companies);
        ASSERT_TRUE(testsupport::childKilledAt("CompanyFileInChild.IsLoaded", maker, point));
        if (fs::exists(companies)) {
            EXPECT_EQ(fs::file_size(companies), 9u * 546);
        }
        const auto run = testsupport::runTestInChild("CompanyFileInChild.IsLoaded", other);
        EXPECT_TRUE(run.passed) << run.output;
        ASSERT_TRUE(fs::exists(companies));
        EXPECT_EQ(fs::file_size(companies), 9u * 546);
    }
}

// Run in child processes by the test above: the start-up's load of the
// company file of VARNEL_COMPANY_FOLDER, under the usual umask.
class CompanyFileInChild : public JobFiles {};

TEST_F(CompanyFileInChild, IsLoaded) {
    VARNEL_CHILD_ONLY();
    ::umask(022);
    vb::setProgramFolder(std::getenv("VARNEL_COMPANY_FOLDER"));
    // Counting starts after the fixture and folder are set up and the list is taken right after
    // the load, so the kill points belong to the load alone.
    testsupport::countDiskChangesAsAsked();
    job::LoadCompanyRecord();
    testsupport::listDiskChangesIfAsked();
    EXPECT_EQ(job::state().CompanyBuffer.encode(), job::CompanyRecord::defaults().encode());
}

// Texts and fonts fill the first 490 bytes (350 + 140); sizes and flags lie behind them and must
// survive the clearing.
TEST_F(JobFiles, ClearBlanksTextsAndFontsOnly) {
    auto& buf = job::state().CompanyBuffer;
    buf = job::CompanyRecord::defaults();
    buf.CompanyLine[1] = "住所";
    buf.CompanyLineSize[1] = 9;
    buf.CompanyLineBold[1] = -1;
    job::ClearCompanyRecord();
    const std::string bytes = buf.encode();
    EXPECT_EQ(bytes.substr(0, 490), std::string(490, ' '));
    EXPECT_EQ(buf.CompanyLineSize[1], 9);
    EXPECT_EQ(buf.CompanyLineBold[1], -1);
}

TEST_F(JobFiles, TaxRateOnlyFromAFileOfExactlyOneRecord) {
    struct Case {
        const char* what;
        bool present;
        std::string bytes;
        int16_t rate;
        std::string after;
    };
    // When the length is wrong, only the first two bytes are replaced, by the default 10: 8 and 5
    // become 10 and 5, and a stray byte stays. A lone byte is completed to one record.
    const Case cases[] = {
        {"missing", false, "", 10, le16(10)},
        {"empty", true, "", 10, le16(10)},
        {"one record", true, le16(8), 8, le16(8)},
        {"two records", true, le16(8) + le16(5), 10, le16(10) + le16(5)},
        {"one record and a stray byte", true, le16(7) + "x", 10, le16(10) + "x"},
        {"odd length", true, std::string("\x08", 1), 10, le16(10)},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(root.path() / "area/zei.mas");
        if (c.present) root.writeText("area/zei.mas", c.bytes);
        job::state().TaxRate = 0;
        // A file that was there with another length is reported once.
        store::ForgetDamageNotes();
        ui::ScriptedDialogs dialogs;
        // An empty file counts as damaged and is reported, while a missing one is created
        // silently.
        const bool reported = c.present && c.bytes.size() != 2;
        if (reported) dialogs.answer(ui::vbOK);
        job::OpenTaxRate();
        job::CloseTaxFile();
        EXPECT_EQ(job::state().TaxRate, c.rate) << c.what;
        EXPECT_EQ(root.readText("area/zei.mas"), c.after) << c.what;
        EXPECT_EQ(dialogs.calls().size(), reported ? 1u : 0u) << c.what;
    }
}

TEST_F(JobFiles, WriteTaxRateStoresRecordOne) {
    job::OpenTaxRate();
    job::state().TaxRate = 8;
    job::WriteTaxRate();
    job::CloseTaxFile();
    EXPECT_EQ(root.readText("area/zei.mas"), le16(8));
    // Zeroed so that the 8 checked below can only come from the file.
    job::state().TaxRate = 0;
    job::OpenTaxRate();
    EXPECT_EQ(job::state().TaxRate, 8);
}

TEST_F(JobFiles, CompanyRecordsAreReadAndWrittenByNumber) {
    job::LoadCompanyRecord();
    job::state().CurrentCompanyNo = 2;
    job::state().CompanyBuffer.CompanyLine[0] = "二番目の会社";
    job::WriteCompanyRecord();
    job::state().CurrentCompanyNo = 1;
    job::ReadCompanyRecord();
    // Record 1 was never given a name, so it reads back as a full field of 50 spaces; this shows
    // the write went to record 2.
    EXPECT_EQ(job::state().CompanyBuffer.CompanyLine[0], std::string(50, ' '));
    job::state().CurrentCompanyNo = 2;
    job::ReadCompanyRecord();
    // Six characters of three UTF-8 bytes each make 18; the padding after them is left out of the
    // comparison.
    EXPECT_EQ(job::state().CompanyBuffer.CompanyLine[0].substr(0, 18), "二番目の会社");
    EXPECT_EQ(size("prog/K-NAME.mas"), 9u * 546);
    job::state().CurrentCompanyNo = 10;
    // The file holds nine records, so number 10 lies past its end and must throw rather than give
    // a blank record.
    EXPECT_THROW(job::ReadCompanyRecord(), vb::PlatformError);
}

TEST(CompanyStyle, TextOfTheFourFlagPairs) {
    EXPECT_EQ(job::CompanyStyleText(-1, -1), "ﾎﾞｰﾙﾄﾞ ｲﾀﾘｯｸ");
    EXPECT_EQ(job::CompanyStyleText(0, -1), "ｲﾀﾘｯｸ");
    EXPECT_EQ(job::CompanyStyleText(-1, 0), "ﾎﾞｰﾙﾄﾞ");
    EXPECT_EQ(job::CompanyStyleText(0, 0), "ﾚｷﾞｭﾗｰ");
    // Only -1 and 0 are valid flags; another non-zero value gives no text instead of passing for
    // true.
    EXPECT_EQ(job::CompanyStyleText(1, 0), std::nullopt);
}

TEST_F(JobFiles, TaxRateEntry) {
    const std::pair<double, int16_t> entries[] = {{8, 8}, {0, 0}, {10, 10}};
    for (const auto& [entered, stored] : entries) {
        // Storing an entry sets the state and writes the file in one call, with no open
        // beforehand; 0 is kept as a real rate, not replaced by the default.
        job::StoreTaxRate(entered);
        EXPECT_EQ(job::state().TaxRate, stored);
        EXPECT_EQ(root.readText("area/zei.mas"), le16(stored));
    }
}

}  // namespace
