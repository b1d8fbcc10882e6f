// The breakdown opened on a damaged data area: an emptied, zeroed or
// scrambled code index, a cut or garbled line file, a cut price master. The
// window opens with what it can read and says once, naming the file, what it
// repaired (an index out of step with its records is rebuilt from them) or
// could not read; the job's stored totals are left as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "job/koji_store.h"
#include "job/state.h"
#include "platform/vb/record_file.h"
#include "store/damage.h"
#include "store/slot_index.h"
#include "uchi_window_fixture.h"

namespace {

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
    job::ReadKojiRecord(job::state().CurrentJobRecord);
    EXPECT_EQ(job::state().JobRecordBuffer.DirectCost[1], stored.DirectCost[1]);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedBreakdown, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
