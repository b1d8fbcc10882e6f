// The work-type master and the correction and rate parameters: the stored
// record layout, the names read for the job form, and the parameter file with
// its defaults.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "job/hosei_tables.h"
#include "job/koshu_record.h"
#include "job/state.h"
#include "job_fixture.h"
#include "platform/text/cp932.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/error.h"
#include "store/damage.h"
#include "support/refused_new_files.h"
#include "support/stored_bytes.h"

namespace koshu_tables_test {

using testsupport::le;

job::KoshuRecord named(const std::string& name) {
    job::KoshuRecord r;
    r.Name = name;
    return r;
}

TEST(KoshuRecord, FieldsLieAtTheirStoredOffsets) {
    // The stored layout written out by hand: 24 bytes of name, then a block of Kyotu fields from
    // 24 and one of Genba fields from 44. Each block has two 2-byte integers and four 4-byte
    // Singles, so the record is 24 + 20 + 20 = 64 bytes.
    const std::pair<const char*, int> at[] = {
        {"Name", 0},          {"KyotuLow", 24},  {"KyotuHigh", 26}, {"KyotuLowRate", 28}, {"KyotuA", 32},
        {"KyotuB", 36},       {"KyotuHighRate", 40}, {"GenbaLow", 44}, {"GenbaHigh", 46}, {"GenbaLowRate", 48},
        {"GenbaA", 52},       {"GenbaB", 56},    {"GenbaHighRate", 60},
    };
    const auto& table = job::KoshuRecord::fields();
    // Packed means no gaps, so each offset is the sum of the lengths before it. A field added or
    // widened in the middle would shift the values after it in files already stored.
    EXPECT_TRUE(store::codec::packed(table));
    EXPECT_EQ(store::codec::recordLength(table), job::KoshuRecord::kLength);
    // Stops the test on a wrong count, as the loop below uses the same i for both tables.
    ASSERT_EQ(table.size(), std::size(at));
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_STREQ(table[i].name, at[i].first);
        EXPECT_EQ(table[i].offset, at[i].second) << at[i].first;
    }
}

TEST(KoshuRecord, BytesOfAFullRecordAndOfTheBlankOne) {
    job::KoshuRecord r;
    r.Name = "河川工事";
    r.KyotuLow = 6;
    r.KyotuHigh = 1000;
    r.KyotuLowRate = 13.28f;
    r.KyotuA = 238.9f;
    r.KyotuB = -0.1882f;
    r.KyotuHighRate = 5.85f;
    r.GenbaLow = 6;
    r.GenbaHigh = 1000;
    r.GenbaLowRate = 42.02f;
    r.GenbaA = 1229.1f;
    r.GenbaB = -0.2433f;
    r.GenbaHighRate = 14.94f;
    // In CP932 the four characters take 8 bytes, so 16 spaces follow; padding by characters or by
    // UTF-8 length would move the numbers.
    const std::string name = text::toCp932("河川工事");
    const std::string expected = name + std::string(24 - name.size(), ' ') + le<int16_t>(6) + le<int16_t>(1000) +
                                 le(13.28f) + le(238.9f) + le(-0.1882f) + le(5.85f) + le<int16_t>(6) +
                                 le<int16_t>(1000) + le(42.02f) + le(1229.1f) + le(-0.2433f) + le(14.94f);
    const std::string bytes = r.encode();
    EXPECT_EQ(bytes, expected);
    const job::KoshuRecord back = job::KoshuRecord::decode(bytes);
    // Compared as bytes, because the decoded name carries its padding and r.Name does not.
    EXPECT_EQ(back.encode(), bytes);
    EXPECT_EQ(back.KyotuB, -0.1882f);

    EXPECT_EQ(job::KoshuRecord().encode(), std::string(24, ' ') + std::string(40, '\0'));
}

class KoshuFiles : public jobtest::JobFolders {
protected:
    void writeRecords(int count) const {
        std::string bytes;
        // The names are 工種1, 工種2 and so on, so a name read into the wrong place shows by its
        // number.
        for (int i = 1; i <= count; ++i) bytes += named("工種" + std::to_string(i)).encode();
        root.writeText("area/31KOSHU.MAS", bytes);
    }
    // Takes the place of real message boxes: answers are queued before a call, and the boxes shown
    // are kept in calls().
    ui::ScriptedDialogs dialogs;
};

TEST_F(KoshuFiles, NamesAreReadAsStoredForEveryWholeRecordUpTo25) {
    struct Case {
        const char* what;
        int records;
        std::string tail;  // bytes after the whole records
        int named;         // names that come out non-blank
    };
    // The order matters: the short master comes after the full one, so names 4 to 25 must be
    // cleared, not left from the load before. In the cut case 3 bytes follow 3 records of 64
    // bytes, and they must not make a fourth name.
    const Case cases[] = {
        {"full master", 25, "", 25},
        {"short master", 3, "", 3},
        {"a cut record is not read", 3, "xyz", 3},
        {"records beyond 25 are ignored", 27, "", 25},
    };
    for (const auto& c : cases) {
        writeRecords(c.records);
        if (!c.tail.empty()) {
            const std::string whole = root.readText("area/31KOSHU.MAS");
            root.writeText("area/31KOSHU.MAS", whole + c.tail);
        }
        job::LoadKoshuNames();
        const auto& names = job::state().KoshuNames;
        EXPECT_EQ(names[0], "") << c.what;
        for (int i = 1; i <= job::kKoshuCount; ++i) {
            // For a blank name want is empty and matches anything, so blank names are checked
            // again below.
            const std::string want = i <= c.named ? "工種" + std::to_string(i) : "";
            // Names keep their padding to 24 bytes.
            EXPECT_EQ(names[static_cast<std::size_t>(i)].rfind(want, 0), 0u) << c.what << " " << i;
            // The length is counted in CP932: 工種1 is 5 bytes and 19 spaces there, but 26 bytes in
            // UTF-8.
            if (i <= c.named) EXPECT_EQ(text::toCp932(names[static_cast<std::size_t>(i)]).size(), 24u) << c.what;
            else EXPECT_EQ(names[static_cast<std::size_t>(i)], "") << c.what << " " << i;
        }
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(KoshuFiles, AnEmptyOrMissingMasterSaysSoAndLeavesTheNamesBlank) {
    for (const bool present : {true, false}) {
        // A full load comes first, so blank names afterwards show that the failed load cleared
        // them.
        writeRecords(25);
        job::LoadKoshuNames();  // names of an earlier data area
        if (present) root.writeText("area/31KOSHU.MAS", "");
        else remove("area/31KOSHU.MAS");
        dialogs.answer(ui::vbOK);
        job::LoadKoshuNames();
        ASSERT_EQ(dialogs.calls().size(), 1u) << present;
        EXPECT_EQ(dialogs.calls()[0].prompt, "工種マスターが有りません");
        EXPECT_EQ(dialogs.calls()[0].title, "エラー");
        for (int i = 0; i <= job::kKoshuCount; ++i) EXPECT_EQ(job::state().KoshuNames[static_cast<std::size_t>(i)], "");
        dialogs.clear();
    }
}

TEST_F(KoshuFiles, RecordsAreReadAndWrittenByWorkType) {
    writeRecords(2);
    job::KoshuRecord written = named("道路改良工事");
    written.GenbaA = 1.5f;
    job::WriteKoshuRecord(2, written);
    const job::KoshuRecord read = job::ReadKoshuRecord(2);
    EXPECT_EQ(read.GenbaA, 1.5f);
    EXPECT_EQ(read.Name.rfind("道路改良工事", 0), 0u);
    // A work type the file lacks is an error, not the coefficients of the last one read.
    try {
        job::ReadKoshuRecord(3);
        ADD_FAILURE() << "record 3 read";
    } catch (const vb::PlatformError& e) {
        EXPECT_EQ(e.number(), 62);
    }
}

class HoseiFiles : public jobtest::JobFolders {
protected:
    // A parameter file whose value on line n is n (one per line, or with
    // commas between some of them).
    // Value n of the file is n / 10 (0.1 .. 6.3): each in its place and each
    // one the settings form takes, factors and rates alike.
    void writeNumbered(int count, const char* sep = "\r\n") const {
        // The digits are built from whole numbers, so 40 gives 4.0 and no rounding gets in. After
        // every seventh value a comma takes the place of sep: 0.7 and 0.8 share a line, and value
        // 63 ends the file with a comma and no line break.
        std::string s;
        for (int n = 1; n <= count; ++n)
            s += std::to_string(n / 10) + "." + std::to_string(n % 10) + (n % 7 == 0 ? "," : sep);
        root.writeText("area/31ritu1.MAS", s);
    }
    // A reference into the shared state, so what it shows changes with the next LoadHoseiTables.
    static const job::HoseiParameters& p() { return job::state().Hosei; }
};

dec::Currency yen(double v) { return dec::Currency::fromDouble(v); }

// The defaults, checked on whatever the loader left in place.
void expectDefaults(const job::HoseiParameters& p, const std::string& what) {
    const float mae[] = {1.00f, 1.05f, 1.04f, 1.03f, 1.01f};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(p.MaeHoseiFactors[i], mae[i - 1]) << what << " mae " << i;
    // correction classes 1..6 of both work-type classes (class 5 of the second is not stored: 0)
    const float kyotu[2][6] = {{1.2f, 1.3f, 1.3f, 1.2f, 0, 1.5f}, {2.0f, 1.0f, 1.5f, 0, 0, 1.5f}};
    // The first index is the class of work type: 1 holds the factors of work types 23 and above, 0
    // those of the lower ones.
    const float genba[2][6] = {{1.1f, 1.0f, 1.1f, 1.1f, 0, 1.2f}, {1.5f, 0.5f, 1.0f, 0, 0, 1.2f}};
    for (int v = 0; v < 2; ++v)
        for (int k = 1; k <= 6; ++k) {
            EXPECT_EQ(p.HoseiKyotuFactors[v][k], kyotu[v][k - 1]) << what << " kyotu " << v << "/" << k;
            EXPECT_EQ(p.HoseiGenbaFactors[v][k], genba[v][k - 1]) << what << " genba " << v << "/" << k;
        }
    EXPECT_EQ(p.HoseiSpecialFactors[0], 1.3f) << what;
    EXPECT_EQ(p.HoseiSpecialFactors[1], 1.1f) << what;
    const auto& i1 = p.IppanKanriRateTable[1];
    const auto& i2 = p.IppanKanriRateTable[2];
    EXPECT_EQ(i1.LowRate, 22.72f) << what;
    EXPECT_EQ(i1.HighRate, 7.47f) << what;
    EXPECT_EQ(i1.A, -5.48972f) << what;
    EXPECT_EQ(i1.B, 59.4977f) << what;
    EXPECT_EQ(i1.LowLimit, yen(5000000)) << what;
    EXPECT_EQ(i1.HighLimit, yen(3000000000.0)) << what;
    EXPECT_EQ(i2.LowRate, 20.29f) << what;
    EXPECT_EQ(i2.HighRate, 7.41f) << what;
    EXPECT_EQ(i2.A, -4.63586f) << what;
    EXPECT_EQ(i2.B, 51.34242f) << what;
    EXPECT_EQ(i2.HighLimit, yen(3000000000.0)) << what;
    EXPECT_EQ(p.KankyoZeroRate, 0) << what;
    EXPECT_EQ(p.KankyoRateTable[0].OutRate, 0.71f) << what;
    EXPECT_EQ(p.KankyoRateTable[0].A, 39.9f) << what;
    EXPECT_EQ(p.KankyoRateTable[0].b, -0.201f) << what;
    EXPECT_EQ(p.KankyoRateTable[1].OutRate, 1.73f) << what;
    EXPECT_EQ(p.KankyoRateTable[1].A, 56.6f) << what;
    EXPECT_EQ(p.KankyoRateTable[1].b, -0.174f) << what;
    EXPECT_EQ(p.KankyoLimit, yen(500000000)) << what;
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(p.KankyoHoseiFactors[k], 0) << what;
    EXPECT_EQ(p.HoshoAddRates[1], 0.04f) << what;
    EXPECT_EQ(p.HoshoAddRates[2], 0.09f) << what;
    EXPECT_EQ(p.HoshoAddRates[3], 0) << what;
    EXPECT_EQ(p.SuidoA, 11.0f) << what;
    EXPECT_EQ(p.SuidoB, -0.138f) << what;
    EXPECT_EQ(p.SuidoLimit, yen(500000000)) << what;
    EXPECT_EQ(p.SuidoHighRate, 0.69f) << what;
    EXPECT_EQ(p.SuidoKankyoHoseiFactors[1], 1.5f) << what;
    EXPECT_EQ(p.SuidoKankyoHoseiFactors[4], 0) << what;
    // The text repeats the add-on rate: 0.04 in HoshoAddRates[1] gives +0.04%.
    EXPECT_EQ(p.HoshoTexts[1], "発注者が金銭的保証を必要とする (一般管理費+0.04%補正)") << what;
    EXPECT_EQ(p.HoshoTexts[2], "発注者が役務的保証を必要とする (一般管理費+0.09%補正)") << what;
}

TEST_F(HoseiFiles, AnUnreadableFileGivesEveryDefaultEvenForTheValuesRead) {
    struct Case {
        const char* what;
        std::string content;  // nullopt-like: "-" = no file
    };
    std::string sixtyTwo, badValue;
    // One value short of the 63 a whole file holds, so the shortage shows at the very end of the
    // reading.
    for (int n = 1; n <= 62; ++n) sixtyTwo += std::to_string(n) + "\r\n";
    // The count is right here, but value 40 is no number; the 39 good values before it must not
    // stay in place beside defaults.
    for (int n = 1; n <= 63; ++n) badValue += (n == 40 ? std::string("abc") : std::to_string(n)) + "\r\n";
    const Case cases[] = {{"missing", "-"}, {"empty", ""}, {"62 values", sixtyTwo}, {"a word at line 40", badValue}};
    for (const auto& c : cases) {
        remove("area/31ritu1.MAS");
        if (c.content != "-") root.writeText("area/31ritu1.MAS", c.content);
        // A file that is there is reported; a missing one is not.
        store::ForgetDamageNotes();
        ui::ScriptedDialogs dialogs;
        if (c.content != "-") dialogs.answer(ui::vbOK);
        job::LoadHoseiTables();
        expectDefaults(p(), c.what);
        EXPECT_EQ(dialogs.calls().size(), c.content != "-" ? 1u : 0u) << c.what;
    }
    // The same values asked for directly, so the loader's fallback and DefaultHoseiParameters
    // cannot drift apart.
    expectDefaults(job::DefaultHoseiParameters(), "built-in");
}

TEST_F(HoseiFiles, OptionTextsAreSetWhateverTheFile) {
    // The round without a file comes first, then one with all 63 values. Texts and counts are
    // expected alike, as the file stores numbers.
    for (const bool present : {false, true}) {
        if (present) writeNumbered(63);
        job::LoadHoseiTables();
        EXPECT_EQ(p().MaeOptionCount, 5);
        EXPECT_EQ(p().MaeHoseiTexts[1], "35%を超える");
        EXPECT_EQ(p().MaeHoseiTexts[5], "25%超え-35%以下");
        EXPECT_EQ(p().HoseiOptionCount, 6);
        EXPECT_EQ(p().HoseiKubunTexts[0][1], "市街地(DID補正) (1) (2) ");
        EXPECT_EQ(p().HoseiKubunTexts[0][3], "一般交通影響有り① [2車線以上かつ交通量5000台/日以上]");
        EXPECT_EQ(p().HoseiKubunTexts[0][6], "大都市(2)");
        EXPECT_EQ(p().HoseiKubunTexts[1][1], "市街地(一般交通影響なし)");
        EXPECT_EQ(p().HoseiKubunTexts[1][4], "一般交通影響有り②");
        // The option count is 6 for both classes of work type, but the second has no sixth text,
        // so its entry is blank.
        EXPECT_EQ(p().HoseiKubunTexts[1][6], "");
        EXPECT_EQ(p().HoshoOptionCount, 3);
        EXPECT_EQ(p().HoshoTexts[3], "上記以外  (一般管理費補正無し)");
    }
}

TEST_F(HoseiFiles, ValuesOfTheFileLandInTheirPlacesInFileOrder) {
    writeNumbered(63);
    job::LoadHoseiTables();
    const auto& q = p();
    // Value n of the file is n / 10, and the number on the right is that n. With first index 1,
    // classes 1 to 4 come early, at 6 to 13. With first index 0 the factors come at the end in
    // Kyotu and Genba pairs: class k is at 50 + 2k and 51 + 2k, so Kyotu class 5 is at 60 and
    // Genba class 6 at 63.
    const std::pair<vb::Single, int> at[] = {
        {q.MaeHoseiFactors[1], 1},
        {q.MaeHoseiFactors[5], 5},
        {q.HoseiKyotuFactors[1][1], 6},
        {q.HoseiKyotuFactors[1][4], 9},
        {q.HoseiGenbaFactors[1][1], 10},
        {q.HoseiGenbaFactors[1][4], 13},
        {q.IppanKanriRateTable[1].LowRate, 14},
        {q.IppanKanriRateTable[1].B, 17},
        {q.IppanKanriRateTable[2].LowRate, 20},
        {q.IppanKanriRateTable[2].B, 23},
        {q.KankyoHoseiFactors[1], 26},
        {q.KankyoHoseiFactors[4], 29},
        {q.KankyoZeroRate, 30},
        {q.KankyoRateTable[0].OutRate, 31},
        {q.KankyoRateTable[0].b, 33},
        {q.KankyoRateTable[1].OutRate, 34},
        {q.KankyoRateTable[1].b, 36},
        {q.HoshoAddRates[1], 38},
        {q.HoshoAddRates[3], 40},
        {q.SuidoA, 41},
        {q.SuidoB, 42},
        {q.SuidoKankyoHoseiFactors[1], 44},
        {q.SuidoKankyoHoseiFactors[4], 47},
        {q.HoseiKyotuFactors[1][6], 48},
        {q.HoseiGenbaFactors[1][6], 49},
        {q.HoseiSpecialFactors[0], 50},
        {q.HoseiSpecialFactors[1], 51},
        {q.HoseiKyotuFactors[0][1], 52},
        {q.HoseiGenbaFactors[0][1], 53},
        {q.HoseiKyotuFactors[0][5], 60},
        {q.HoseiGenbaFactors[0][6], 63},
    };
    // Worked out as a double and rounded to a Single, 14 / 10.0 gives 1.4f, so an exact comparison
    // holds.
    for (const auto& [value, line] : at) EXPECT_EQ(value, static_cast<float>(line / 10.0)) << "line " << line;
    const std::pair<dec::Currency, int> limits[] = {
        {q.IppanKanriRateTable[1].LowLimit, 18}, {q.IppanKanriRateTable[1].HighLimit, 19},
        {q.IppanKanriRateTable[2].HighLimit, 25}, {q.KankyoLimit, 37}, {q.SuidoLimit, 43}};
    for (const auto& [value, line] : limits) EXPECT_EQ(value, yen(line / 10.0)) << "line " << line;
    // Not stored: class 0, class 5 of work types 23 and above, the water-supply rate above the limit.
    EXPECT_EQ(q.HoseiKyotuFactors[1][5], 0);
    EXPECT_EQ(q.HoseiGenbaFactors[1][5], 0);
    EXPECT_EQ(q.HoseiKyotuFactors[0][0], 0);
    // After a load from the file this is 0, not the built-in 0.69.
    EXPECT_EQ(q.SuidoHighRate, 0);
    // The guarantee texts follow the add-ons read.
    EXPECT_EQ(q.HoshoTexts[1], "発注者が金銭的保証を必要とする (一般管理費+3.80%補正)");
    // Value 39 is 3.9 and shows with two decimals as 3.90.
    EXPECT_EQ(q.HoshoTexts[2], "発注者が役務的保証を必要とする (一般管理費+3.90%補正)");

    // Values separated by commas read the same.
    writeNumbered(63, ",");
    job::LoadHoseiTables();
    // This is the last of the 63 values, now all on one line; had one been skipped or split, it
    // would be wrong.
    EXPECT_EQ(p().HoseiGenbaFactors[0][6], 6.3f);
}

}  // namespace

namespace koshu_tables_test {

// The settings form's limits: 600 万円 and 30 億円 stored in yen, every value
// read back as written; a write that fails leaves the previous file whole.
using jobtest::JobFolders;

TEST_F(JobFolders, SavedParametersKeepTheirYenLimitsAndAFailedSaveKeepsTheFile) {
    job::HoseiParameters p = job::DefaultHoseiParameters();
    // A reference into p, so changes made through ippan are part of what SaveHoseiTables(p)
    // writes.
    auto& ippan = p.IppanKanriRateTable[1];
    // 600 in units of 10,000 yen is 6,000,000; 30 in units of 100,000,000 yen is 3,000,000,000.
    ippan.LowLimit = job::LimitFromShown(600, job::kManYen);
    ippan.HighLimit = job::LimitFromShown(30, job::kOkuYen);
    p.HoshoAddRates[1] = 0.05f;
    job::SaveHoseiTables(p);
    const std::string saved = root.readText("area/31ritu1.MAS");
    // The two limits are neighbours in the file, values 18 and 19, each on its own line in plain
    // digits. 3000000000 does not fit a signed 32-bit integer, so an overflow or an exponent would
    // show here.
    EXPECT_NE(saved.find("\r\n6000000\r\n3000000000\r\n"), std::string::npos) << saved;
    job::LoadHoseiTables();
    const job::HoseiParameters& back = job::state().Hosei;
    EXPECT_EQ(back.IppanKanriRateTable[1].LowLimit.toDouble(), 6000000);
    EXPECT_EQ(back.IppanKanriRateTable[1].HighLimit.toDouble(), 3000000000.0);
    // ShownLimit is the way back: 6,000,000 / 10,000 = 600.
    EXPECT_DOUBLE_EQ(job::ShownLimit(back.IppanKanriRateTable[1].LowLimit, job::kManYen), 600);
    EXPECT_DOUBLE_EQ(job::ShownLimit(back.IppanKanriRateTable[1].HighLimit, job::kOkuYen), 30);
    // Compared as text to check that the Single shows as 0.05, without the stray digits of its
    // binary value.
    EXPECT_EQ(vb::NumText(back.HoshoAddRates[1]), "0.05");
    EXPECT_EQ(back.MaeHoseiFactors, p.MaeHoseiFactors);
    EXPECT_EQ(back.KankyoLimit, p.KankyoLimit);

    // The temporary file cannot be made: the save raises and the file keeps
    // the values saved before.
    const testsupport::RefusedNewFiles refused;
    // p now differs from the saved file, so a write that got through would change the text
    // compared below.
    ippan.LowLimit = job::LimitFromShown(1, job::kManYen);
    EXPECT_THROW(job::SaveHoseiTables(p), vb::PlatformError);
    EXPECT_EQ(root.readText("area/31ritu1.MAS"), saved);
}

}  // namespace
