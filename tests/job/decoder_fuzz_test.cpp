// Damaged job files and settings of the job folder: every record layout
// decodes any bytes of its length and refuses other lengths with 59; the
// readers end normally or raise a file-error number; the option files fall
// back to their defaults without a word.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "job/company_record.h"
#include "job/file_names.h"
#include "job/hosei_tables.h"
#include "job/job_commands.h"
#include "job/job_settings.h"
#include "job/koji_record.h"
#include "job/koji_store.h"
#include "job/koshu_record.h"
#include "job/master_files.h"
#include "job/state.h"
#include "job/tax_file.h"
#include "job/tsumiage_names.h"
#include "job_fixture.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "store/slot_index.h"
#include "support/fuzz.h"

namespace decoder_fuzz_test {

using testsupport::damagedInputs;
using testsupport::firstBadRead;

template <class R>
class JobRecordDecoding : public ::testing::Test {};

using Layouts = ::testing::Types<job::KojiRecord, job::KoshuRecord, job::HachuRosenRecord, job::CompanyRecord>;
TYPED_TEST_SUITE(JobRecordDecoding, Layouts);

TYPED_TEST(JobRecordDecoding, DamagedBytesDecodeOrAreRefusedWith59) {
    using R = TypeParam;
    const std::string good = R().encode();
    ASSERT_EQ(good.size(), static_cast<std::size_t>(R::kLength));
    EXPECT_EQ(firstBadRead(damagedInputs(good, 99u + R::kLength, 300),
                           [](const std::string& bytes) {
                               if (bytes.size() == static_cast<std::size_t>(R::kLength)) {
                                   EXPECT_EQ(R::decode(bytes).encode().size(), bytes.size());
                                   return;
                               }
                               try {
                                   R::decode(bytes);
                                   ADD_FAILURE() << "a record of " << bytes.size() << " bytes decoded";
                               } catch (const vb::PlatformError& e) {
                                   EXPECT_EQ(e.number(), vb::err::BadRecordLength);
                               }
                           }),
              "");
}

class JobReaders : public jobtest::JobFolders {
protected:
    void TearDown() override {
        store::SlotIndex::forgetAll();
        JobFolders::TearDown();
    }
    std::string data(std::string_view name) const { return shell::dataFile(name); }
};

// Files whose readers may refuse damaged contents with a file error (the
// callers handle it); any other outcome is a fault.
TEST_F(JobReaders, DamagedJobFilesReadOrRaiseFileErrors) {
    ui::ScriptedDialogs dialogs;
    dialogs.onUnexpected = [](const std::string&) {};  // "no work types", "index rebuilt"
    const std::vector<testsupport::FileReader> readers = {
        {data(job::files::kJobs), job::KojiRecord().encode(),
         [] {
             for (int32_t r = 1; r <= job::KojiRecordCount(); ++r) job::ReadKojiRecord(r);
             int16_t pending = 0;
             job::EnterJobNumber("1", pending);
             job::AssignNewJobNumber();
         }},
        {data(job::files::kJobIndex), std::string(300, '0'),
         [] {
             int16_t pending = 0;
             job::EnterJobNumber("5", pending);
         }},
        {data(job::files::kKoshu), job::KoshuRecord().encode(), [] { job::LoadKoshuNames(); }},
        {data(job::files::kTsumiageNames), std::string(14 * 30, ' '), [] { job::LoadTsumiageNames(); }},
        {shell::programFile(job::files::kCompanies), job::CompanyRecord::defaults().encode(),
         [] { job::LoadCompanyRecord(); }},
        {data(job::files::kTaxRate), "\x0a\x00", [] { job::OpenTaxRate(); }},
        {data(job::files::kLastJobRecord), "3\r\n", [] { job::ReadLastJobRecord(); }},
        {data(job::files::kOrderers), job::HachuRosenRecord().encode(),
         [] { job::LoadMasterNames(job::MasterKind::Orderer); }},
    };
    EXPECT_EQ(testsupport::firstBadFileRead(readers, 900, 40, false, [] { store::SlotIndex::forgetAll(); }), "");
}

// The option files never raise: a damaged one gives its default (the
// correction table's is reported, the others fall back quietly).
TEST_F(JobReaders, DamagedOptionFilesFallBackQuietly) {
    ui::ScriptedDialogs dialogs;
    dialogs.onUnexpected = [](const std::string& what) {
        EXPECT_NE(what.find("31ritu1.MAS が読めません。"), std::string::npos) << what;
    };
    int16_t v = 0;
    const std::tuple<std::string_view, std::function<void()>> readers[] = {
        {job::files::kKinto, [] { job::ReadKintoSetting(); }},
        {job::files::kSekeiNo, [] { job::ReadSekeiNoSetting(); }},
        {job::files::kNiji, [&] { job::ReadNijiSetting(v); }},
        {job::files::kShowa, [] { job::ReadShowaSetting(); }},
        {job::files::kLastDistrict, [] { job::ReadLastDistrict(); }},
        {job::files::kPrnCode, [&] { job::ReadPrnCodeSetting(v); }},
        {job::files::kKosei, [&] { job::ReadKoseiSetting(v); }},
        {job::files::kNukip, [&] { job::ReadNukipSetting(v); }},
        {job::files::kLastJobNumber, [] { job::ReadLastJobNumber(); }},
        {job::files::kHoseiParameters, [] { job::LoadHoseiTables(); }},
    };
    uint32_t seed = 1900;
    for (const auto& [name, read] : readers) {
        // Written both in the program folder and the data area: each reader
        // looks where it keeps its file.
        const auto inputs = damagedInputs("1\r\n", seed++, 20);
        EXPECT_EQ(firstBadRead(inputs,
                               [&](const std::string& bytes) {
                                   vb::BinaryFile::writeAll(shell::programFile(name), bytes);
                                   vb::BinaryFile::writeAll(data(name), bytes);
                                   EXPECT_NO_THROW(read()) << name;
                               }),
                  "")
            << name;
    }
}

}  // namespace
