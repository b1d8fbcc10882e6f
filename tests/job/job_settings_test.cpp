/*
 * Checks the small settings files of a job, each holding one number on a line, in prog/ or area/.
 * Some readers and writers work on shell::state() or job::state(), others on an argument or a
 * return value. The table from options() gives the readers one common form, which both the
 * fallback test and the read-back after writing run through. The later tests cover failing writes,
 * the last district, the last job number and record, and the rounding switch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "job/job_settings.h"
#include "job/state.h"
#include "job_fixture.h"
#include "platform/vb/error.h"
#include "shell/state.h"

namespace job_settings_test {

using jobtest::JobFolders;

struct Option {
    const char* file;  // relative to the scratch root
    int16_t fallback;
    std::function<int16_t()> read;
};

// Readers that fill a reference start from -99, which is neither a fallback nor the stored 7, so a
// reader that leaves its argument untouched is noticed.
int16_t viaRef(void (*reader)(int16_t&)) {
    int16_t v = -99;
    reader(v);
    return v;
}

// Readers that set a state field are wrapped to return that field, so a test can treat every row
// alike.
std::vector<Option> options() {
    return {
        {"prog/1kinto.ini", 1, [] { job::ReadKintoSetting(); return shell::state().KintoSetting; }},
        {"prog/1SEKEIno.ini", 0, [] { job::ReadSekeiNoSetting(); return job::state().SekeiNoSetting; }},
        {"prog/NIJI.ini", 1, [] { return viaRef(job::ReadNijiSetting); }},
        {"prog/showa.ini", 1, [] { job::ReadShowaSetting(); return job::state().ShowFileAMessage; }},
        {"prog/lastciku.INI", 1, [] { job::ReadLastDistrict(); return job::state().LastDistrict; }},
        {"area/PRNCODE.ini", 0, [] { return viaRef(job::ReadPrnCodeSetting); }},
        {"area/kosei.ini", 0, [] { return viaRef(job::ReadKoseiSetting); }},
        {"area/nukip.ini", 0, [] { return viaRef(job::ReadNukipSetting); }},
    };
}

TEST_F(JobFolders, OptionReadersFallBackToTheirDefaults) {
    struct Content {
        const char* what;
        bool present;
        std::string bytes;
        bool valid;  // the stored 7 is read
    };
    // 40000 is a proper number but exceeds 32767, the top of int16_t, so the fallback applies. A
    // missing line end does no harm.
    const Content contents[] = {
        {"missing", false, "", false},
        {"empty", true, "", false},
        {"letters", true, "abc\r\n", false},
        {"too large for an Integer", true, "40000\r\n", false},
        {"stored 7", true, "7\r\n", true},
        {"no line end", true, "7", true},
    };
    for (const auto& o : options()) {
        for (const auto& c : contents) {
            // The file of the previous row is removed first, so that "missing" really means no
            // file.
            remove(o.file);
            if (c.present) root.writeText(o.file, c.bytes);
            EXPECT_EQ(o.read(), c.valid ? 7 : o.fallback) << o.file << ": " << c.what;
        }
    }
}

TEST_F(JobFolders, OptionWritersWriteOneBareNumberLine) {
    // The value 0 differs from the reader's fallback of 1, so the read-back below can tell a
    // stored setting from a default.
    shell::state().KintoSetting = 0;
    job::WriteKintoSetting();
    job::state().SekeiNoSetting = 1;
    job::WriteSekeiNoSetting();
    job::WriteNijiSetting(3);
    job::state().ShowFileAMessage = 0;
    job::WriteShowaSetting();
    job::WritePrnCodeSetting(1);
    job::WriteKoseiSetting(1);
    job::WriteNukipSetting(0);
    shell::state().MarumeSetting = 1;
    job::WriteMarumeSetting();

    const std::pair<const char*, const char*> written[] = {
        {"prog/1kinto.ini", "0\r\n"}, {"prog/1SEKEIno.ini", "1\r\n"}, {"prog/NIJI.ini", "3\r\n"},
        {"prog/showa.ini", "0\r\n"},  {"area/PRNCODE.ini", "1\r\n"},  {"area/kosei.ini", "1\r\n"},
        {"area/nukip.ini", "0\r\n"},  {"prog/marume.INI", "1\r\n"},
    };
    for (const auto& [file, content] : written) EXPECT_EQ(root.readText(file), content) << file;

    // Read back through the readers.
    for (const auto& o : options()) {
        // No writer has run for this file here; its round trip is in LastDistrictNeverStoresZero.
        if (std::string(o.file) == "prog/lastciku.INI") continue;
        EXPECT_EQ(o.read(), std::stoi(root.readText(o.file))) << o.file;
    }
}

TEST_F(JobFolders, QuietWritersLeaveNoTraceOfAFailure) {
    // A data area that does not exist: nothing raised, nothing written.
    shell::state().DataFolderPath = root.file("gone") + "/";
    EXPECT_NO_THROW(job::WritePrnCodeSetting(1));
    EXPECT_NO_THROW(job::WriteNukipSetting(1));
    // The quiet writers must not create the missing folder either.
    EXPECT_FALSE(exists("gone"));
    // Writers whose errors go to the caller raise.
    EXPECT_THROW(job::SaveLastJobNumber(), vb::PlatformError);
    EXPECT_THROW(job::WriteLastJobRecord(), vb::PlatformError);
}

TEST_F(JobFolders, LastDistrictNeverStoresZero) {
    job::state().LastDistrict = 0;
    job::WriteLastDistrict();
    // The 0 is corrected to 1 in the state as well as in the file, so the two agree after the
    // write.
    EXPECT_EQ(job::state().LastDistrict, 1);
    EXPECT_EQ(root.readText("prog/lastciku.INI"), "1\r\n");

    job::state().LastDistrict = 12;
    job::WriteLastDistrict();
    // Zeroing the state shows that the 12 comes from the file.
    job::state().LastDistrict = 0;
    job::ReadLastDistrict();
    EXPECT_EQ(job::state().LastDistrict, 12);
}

TEST_F(JobFolders, LastJobNumberAndRecord) {
    // The 5 must be replaced by 0: without Kno.INI the reader resets the number and does not keep
    // the old one.
    job::state().CurrentJobNo = 5;
    job::ReadLastJobNumber();
    EXPECT_EQ(job::state().CurrentJobNo, 0) << "missing Kno.INI";

    job::state().CurrentJobNo = 9999999;
    job::SaveLastJobNumber();
    EXPECT_EQ(root.readText("area/Kno.INI"), "9999999\r\n");
    job::state().CurrentJobNo = 0;
    job::ReadLastJobNumber();
    EXPECT_EQ(job::state().CurrentJobNo, 9999999);
    EXPECT_EQ(job::LastJobNumber(), 9999999);

    EXPECT_EQ(job::ReadLastJobRecord(), 0) << "missing N_kno.rdm";
    job::state().CurrentJobRecord = 321;
    job::WriteLastJobRecord();
    EXPECT_EQ(root.readText("area/N_kno.rdm"), "321\r\n");
    EXPECT_EQ(job::ReadLastJobRecord(), 321);

    // A missing file counts as record 0, but unreadable text raises, unlike the option readers,
    // which fall back to a default.
    root.writeText("area/N_kno.rdm", "x\r\n");
    EXPECT_THROW(job::ReadLastJobRecord(), vb::PlatformError);
}

TEST_F(JobFolders, RoundingMenuTogglesAndWritesItsSetting) {
    // The setting has to start at 0. Each call flips it, writes the file and returns true when the
    // new value is 0.
    const std::pair<int16_t, bool> steps[] = {{1, false}, {0, true}};
    for (const auto& [after, checked] : steps) {
        EXPECT_EQ(job::ToggleMarumeSetting(), checked);
        EXPECT_EQ(shell::state().MarumeSetting, after);
        EXPECT_EQ(root.readText("prog/marume.INI"), std::to_string(after) + "\r\n");
    }
    // A value other than 0 or 1 is not flipped: 5 stays 5 and the result is false.
    shell::state().MarumeSetting = 5;
    EXPECT_FALSE(job::ToggleMarumeSetting());
    EXPECT_EQ(shell::state().MarumeSetting, 5);
}

}  // namespace
