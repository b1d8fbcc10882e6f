// The breakdown opened on a damaged data area: an emptied, zeroed or
// scrambled code index, a cut or garbled line file, a cut price master. The
// window opens with what it can read and says once, naming the file, what it
// repaired (an index out of step with its records is rebuilt from them) or
// could not read; the job's stored totals are left as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "job/koji_store.h"
#include "job/state.h"
#include "platform/vb/record_file.h"
#include "store/damage.h"
#include "store/tanka_record_a.h"
#include "store/slot_index.h"
#include "uchi_window_fixture.h"

namespace damaged_area_test {

namespace fs = std::filesystem;

class DamagedArea : public editortest::UchiWindow {
public:
    fs::path areaFile(const std::string& name) const { return root.path() / "area" / name; }
    void cut(const std::string& name, std::uintmax_t by) const {
        fs::resize_file(areaFile(name), fs::file_size(areaFile(name)) - by);
    }
    void overwrite(const std::string& name, std::size_t at, const std::string& bytes) const {
        std::string all = vb::BinaryFile::readAll(areaFile(name).string());
        all.replace(at, bytes.size(), bytes);
        vb::BinaryFile::writeAll(areaFile(name).string(), all);
    }
};

// Bytes that stand for a damaged stretch of a file (the same on every run).
std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(gen() & 0xFF);
    return out;
}

struct Damage {
    const char* name;
    std::function<void(const DamagedArea&)> damage;
    const char* file;  // the file the message names
    const char* says;  // and what it says of it
};

constexpr const char* kRebuilt = "記録から作り直しました";
constexpr const char* kTotalsKept = "合計は保存されている値のままです";

const Damage kDamages[] = {
    {"EmptiedCodeIndex", [](const DamagedArea& t) { fs::resize_file(t.areaFile("nM-IXO.mas"), 0); }, "nM-IXO.mas",
     kRebuilt},
    {"ZeroedCodeIndex",
     [](const DamagedArea& t) {
         vb::BinaryFile::writeAll(t.areaFile("nM-IXO.mas").string(),
                                  std::string(fs::file_size(t.areaFile("nM-IXO.mas")), '\0'));
     },
     "nM-IXO.mas", kRebuilt},
    {"SlotsOfTwoCodesSwapped",
     [](const DamagedArea& t) {
         const std::string all = vb::BinaryFile::readAll(t.areaFile("nM-IXO.mas").string());
         const auto a = all.find("00101"), b = all.find("00102");
         t.overwrite("nM-IXO.mas", a, "00102");
         t.overwrite("nM-IXO.mas", b, "00101");
     },
     "nM-IXO.mas", kRebuilt},
    {"LineFileCutInItsLastLine", [](const DamagedArea& t) { t.cut("n0000051.UCH", 50); }, "n0000051.UCH", kTotalsKept},
    {"AQuantityThatIsNoNumber",
     [](const DamagedArea& t) {
         const std::string line = vb::BinaryFile::readAll(t.areaFile("n0000051.UCH").string()).substr(0, 104);
         store::UchiRecord u = store::UchiRecord::decode(line);
         u.Quantity[1] = std::numeric_limits<double>::quiet_NaN();
         t.overwrite("n0000051.UCH", 0, u.encode());
     },
     "n0000051.UCH", kTotalsKept},
    {"PriceMasterCutShort",
     [](const DamagedArea& t) { fs::resize_file(t.areaFile("nM-DATA.mas"), 769 + 100); }, "nM-", kTotalsKept},
    {"AnEmptiedLineFile", [](const DamagedArea& t) { fs::resize_file(t.areaFile("n0000051.UCH"), 0); }, "n0000051.UCH",
     kTotalsKept},
    {"BothLineFilesEmptied",
     [](const DamagedArea& t) {
         fs::resize_file(t.areaFile("n0000051.UCH"), 0);
         fs::resize_file(t.areaFile("n0000051.UC2"), 0);
     },
     "n0000051.UCH に内訳の行がありません", kTotalsKept},
    {"TheFirstLineOfRandomBytes", [](const DamagedArea& t) { t.overwrite("n0000051.UCH", 0, randomBytes(104, 4)); },
     "n0000051.UCH", kTotalsKept},
    {"ALineWithACodeNoRowCanHold",
     [](const DamagedArea& t) {
         const std::string line = vb::BinaryFile::readAll(t.areaFile("n0000051.UCH").string()).substr(104, 104);
         store::UchiRecord u = store::UchiRecord::decode(line);
         u.Code = 1234567;
         t.overwrite("n0000051.UCH", 104, u.encode());
     },
     "n0000051.UCH", kTotalsKept},
};

class DamagedBreakdown : public DamagedArea, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedBreakdown, OpensWithOneMessageNamingTheFileAndTheStoredTotalsStay) {
    const Damage& c = GetParam();
    editor::uchi& u = twoLines("51");
    const std::string before = totals(u);
    u.cancel.click();
    job::ReadKojiRecord(job::state().CurrentJobRecord);
    const job::KojiRecord stored = job::state().JobRecordBuffer;
    ASSERT_GT(stored.DirectCost[1], 0);

    c.damage(*this);
    store::SlotIndex::forgetAll();
    dialogs.clear();
    dialogs.answer(ui::vbOK);
    editor::uchi& again = openBreakdown("51");
    ASSERT_TRUE(ui::forms().isLoaded("uchi"));
    const auto shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(c.file), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find(c.says), std::string::npos) << shown[0];
    EXPECT_EQ(totals(again), before);

    job::ReadKojiRecord(job::state().CurrentJobRecord);
    EXPECT_EQ(job::state().JobRecordBuffer.encode(), stored.encode()) << "the job record is as it was";
    again.cancel.click();
    // Closed: the totals, the indirect costs, the work price and the tax made
    // from them are all as they were.
    job::ReadKojiRecord(job::state().CurrentJobRecord);
    EXPECT_EQ(job::state().JobRecordBuffer.encode(), stored.encode()) << "the job record is as it was after closing";
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedBreakdown, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// A price lost to damage is never taken as unregistered: a random price
// record (its index rebuilt without it) or an emptied job price file keep
// every stored figure of the job, and the user is told which record.
TEST_F(DamagedArea, APriceLostToDamageLeavesEveryStoredFigure) {
    struct Case {
        const char* name;
        std::function<void(DamagedArea&)> damage;
        const char* says;
    };
    const Case cases[] = {
        {"a basic price record of random bytes",
         [](DamagedArea& t) {
             const std::string all = vb::BinaryFile::readAll(t.areaFile("nM-DATA.mas").string());
             const std::size_t length = 769;
             // The record of code 102, found by its code's slot text in the
             // record (digits of the code at the record's start).
             std::size_t at = 0;
             for (std::size_t r = 0; r * length < all.size(); ++r) {
                 store::TankaRecordA price = store::TankaRecordA::decode(all.substr(r * length, length));
                 if (price.Code == 102) at = r * length;
             }
             t.overwrite("nM-DATA.mas", at, randomBytes(length, 8));
         },
         "nM-DATA.mas の"},
    };
    for (const Case& c : cases) {
        editor::uchi& u = twoLines("52");
        u.cancel.click();
        job::ReadKojiRecord(job::state().CurrentJobRecord);
        const job::KojiRecord stored = job::state().JobRecordBuffer;
        ASSERT_GT(stored.DirectCost[1], 0);
        c.damage(*this);
        store::SlotIndex::forgetAll();
        dialogs.clear();
        dialogs.answer(ui::vbOK).answer(ui::vbOK);
        editor::uchi& again = openBreakdown("52");
        std::string shown;
        for (const auto& m : dialogs.messages()) shown += m + "|";
        EXPECT_NE(shown.find(c.says), std::string::npos) << c.name << ": " << shown;
        EXPECT_NE(shown.find(kTotalsKept), std::string::npos) << c.name << ": " << shown;
        again.cancel.click();
        job::ReadKojiRecord(job::state().CurrentJobRecord);
        EXPECT_EQ(job::state().JobRecordBuffer.encode(), stored.encode()) << c.name;
    }
}

}  // namespace
