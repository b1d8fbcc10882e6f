// The sample data area: what the program finds in it through the stores.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "platform/text/fixed_field.h"
#include "shell/state.h"
#include "store/bunrui_store.h"
#include "store/file_names.h"
#include "store/mei_store_a.h"
#include "store/sheet_recompute.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "support/scratch.h"
#include "tools/sample_area.h"

namespace sample_area_test {

namespace fs = std::filesystem;

// Writes a fresh sample area for each test and reads it back through the store functions, checking
// prices, composition sheets, classes and byte-for-byte repeatability. The stores take their
// folder and district from global state and leave each record they read in a shared buffer, so a
// test calls a find or read first and looks at the buffer before the next call replaces it. The
// helpers turn such sequences into vectors of their own, which later reads can't disturb.
class SampleAreaTest : public ::testing::Test {
protected:
    // The state is cleared before the area is written, and the folder and district are set last,
    // on top of the reset values; a reset after them would lose both.
    void SetUp() override {
        shell::state().reset();
        store::state().reset();
        store::SlotIndex::forgetAll();
        sample::writeSampleArea(dir.path().string());
        shell::state().DataFolderPath = dir.path().string() + "/";
        shell::state().CurrentDistrict = 1;
    }
    void TearDown() override {
        shell::state().reset();
        store::state().reset();
        store::SlotIndex::forgetAll();
    }

    // Every record of the master, read through the store.
    std::vector<store::TankaRecordA> prices() {
        std::vector<store::TankaRecordA> all;
        for (int32_t r = 1; r <= store::TankaRecordCountA(); ++r) {
            // Record numbers start at 1, and each read replaces TankaBufferA, hence the copy.
            // Afterwards the buffer holds the last record, not the one a caller had found earlier.
            store::ReadTankaA(r);
            all.push_back(store::state().TankaBufferA);
        }
        return all;
    }

    // Components of the sheet of a code: (code, nM-DATA.mas record) per line.
    std::vector<std::pair<int32_t, int32_t>> sheetOf(int32_t code) {
        // Only the code is set in the buffer; ListSheetLinesA takes it from there and fills two
        // lists that run in parallel, the sheet line's record and its price record at the same
        // index.
        store::state().TankaBufferA.Code = code;
        store::ListSheetLinesA();
        std::vector<std::pair<int32_t, int32_t>> lines;
        const auto& s = store::state();
        for (std::size_t i = 0; i < s.SheetLineRecsA.size(); ++i) {
            store::ReadMeiLineA(s.SheetLineRecsA[i]);
            lines.push_back({s.MeiLineBufferA.ComponentCode, s.SheetLinePriceRecsA[i]});
        }
        return lines;
    }

    // A fixture member, so every test gets its own folder, which outlives TearDown.
    testsupport::ScratchDir dir;
};

TEST_F(SampleAreaTest, PricesAreFoundByCodeAndDifferByDistrict) {
    const auto all = prices();
    ASSERT_GE(all.size(), 30u);
    std::set<int32_t> codes;
    for (const auto& p : all) {
        SCOPED_TRACE(p.Code);
        EXPECT_TRUE(codes.insert(p.Code).second) << "codes are unique";
        EXPECT_NE(text::trimBlanks(p.Name), "");
        EXPECT_NE(text::trimBlanks(p.Unit), "");
        const int32_t r = store::FindTankaByCodeA(p.Code);
        EXPECT_GT(r, 0);
        EXPECT_EQ(store::state().TankaBufferA.Code, p.Code);
        // Prices marked "+" are composed from a sheet and are left to the tests below; the others
        // must take at least four different values over the 28 districts.
        if (p.MeisaiMark != "+") {
            EXPECT_GT(p.Price[1], 0);
            std::set<double> distinct;
            for (int d = 1; d <= 28; ++d) distinct.insert(p.Price[d]);
            EXPECT_GT(distinct.size(), 3u);
        }
    }
    store::LoadDistrictNames();
    for (int d = 1; d <= 28; ++d) EXPECT_NE(text::trimBlanks(store::state().DistrictNames[d]), "") << d;
}

TEST_F(SampleAreaTest, ComposedPricesNestThreeLevelsWithRateLinesAndBothRoundings) {
    // Counts the levels of sheets: one with only plain components gives 1, one containing such a
    // sheet gives 2. The recursion overwrites the shared buffers, which is harmless because the
    // loop runs over sheetOf's own vector. It ends only if no sheet contains itself.
    std::function<int(int32_t)> depth = [&](int32_t code) {
        int deepest = 0;
        for (auto [component, rec] : sheetOf(code)) {
            // Lines without a price record, such as rate lines, lead to no further sheet.
            if (rec < 1) continue;
            store::ReadTankaA(rec);
            if (store::state().TankaBufferA.MeisaiMark == "+") deepest = std::max(deepest, depth(component));
        }
        return deepest + 1;
    };
    int deepest = 0;
    std::set<std::string> zappi;
    bool rateLine = false;
    for (const auto& p : prices()) {
        if (p.MeisaiMark != "+") continue;
        zappi.insert(p.ZappiMode);
        const auto lines = sheetOf(p.Code);
        EXPECT_FALSE(lines.empty()) << p.Code;
        for (auto [component, rec] : lines) {
            // A negative component code marks a rate line, the one kind of line allowed to have no
            // price record.
            if (component < 0) rateLine = true;
            else EXPECT_GT(rec, 0) << "every component is registered: " << component;
        }
        deepest = std::max(deepest, depth(p.Code));
    }
    EXPECT_EQ(deepest, 3);
    EXPECT_TRUE(rateLine);
    EXPECT_TRUE(zappi.count("1") && zappi.count("2"));
}

TEST_F(SampleAreaTest, ComposedPricesAreRecomputedFromTheirSheets) {
    // バックホウ運転, district 1 (level 1.02): 運転手（特殊） 25,900 → 26,400 × 1
    // + 軽油 128 → 131 × 93 = 12,183 + バックホウ賃料 17,500 → 17,900 × 1
    // = 56,483; 諸雑費 line 3 % of the labour (base 2) 26,400 = 792 → 57,275;
    // three significant digits lift it to 57,300.
    ASSERT_GT(store::FindTankaByCodeA(5001), 0);
    EXPECT_EQ(store::state().TankaBufferA.Price[1], 57300);
    EXPECT_EQ(store::state().TankaBufferA.RateFlag2, "1");

    // Every composed price is already what its sheet gives: recomputing all of
    // them once more, bottom-up, changes no byte of the master.
    const std::string before = dir.readText("nM-DATA.mas");
    // The codes are listed by hand, so a composed price added to the sample is covered only when
    // its code is added here.
    for (int32_t code : {5001, 5002, 5003, 5004, 5101, 5102, 5201}) {
        const int32_t r = store::FindTankaByCodeA(code);
        // Relies on the find just above having left this code in TankaBufferA.
        store::ListSheetLinesA();
        const store::TankaRecordA written =
            store::RecalcBasicSheetRecord(r, store::state().SheetLineRecsA, store::state().SheetLinePriceRecsA, {});
        EXPECT_GT(written.Price[28], 0) << code;
    }
    EXPECT_EQ(dir.readText("nM-DATA.mas"), before);
}

TEST_F(SampleAreaTest, EveryPriceIsInAnExistingSmallClass) {
    const store::SlotIndex smallIndex(dir.file("bunIX3.MAS"), store::kBunrui3Slots);
    for (const auto& p : prices()) {
        SCOPED_TRACE(p.Code);
        const auto [l, m, s] = p.ClassCode;
        ASSERT_GT(l, 0);
        // The large class number serves as the record number too: class 3 must be in record 3.
        store::ReadBunrui1(l);
        EXPECT_EQ(store::state().Bunrui1Buffer.ClassNo, l);
        bool found = false;
        // The index key is two bytes, large then middle class, so it yields all small classes of
        // that pair; the small code is compared record by record.
        for (int32_t r : smallIndex.findAll(std::string{static_cast<char>(l), static_cast<char>(m)})) {
            store::ReadBunrui3(r);
            if (store::state().Bunrui3Buffer.SmallCode == s) found = true;
        }
        EXPECT_TRUE(found);
    }
}

// A class name longer than the 20 bytes of its record would be stored cut
// (and shown cut wherever a class is named): every one reads back whole.
TEST_F(SampleAreaTest, EveryClassNameIsStoredWhole) {
    // A multiset, since a name used by two classes must be stored twice.
    std::multiset<std::string> stored;
    const auto records = [&](const char* file) {
        // The length of a large class record serves for all three files, so the count holds only
        // while their records are equally long.
        return static_cast<int32_t>(fs::file_size(dir.path() / file) / store::Bunrui1Record::kLength);
    };
    for (int32_t r = 1; r <= records("bun1.mas"); ++r) {
        store::ReadBunrui1(r);
        // Records with class number 0 hold no class and are passed over.
        if (store::state().Bunrui1Buffer.ClassNo != 0) stored.insert(text::rtrimBlanks(store::state().Bunrui1Buffer.ClassName));
    }
    for (int32_t r = 1; r <= records("bun2.mas"); ++r) {
        store::ReadBunrui2(r);
        stored.insert(text::rtrimBlanks(store::state().Bunrui2Buffer.ClassName));
    }
    for (int32_t r = 1; r <= records("bun3.mas"); ++r) {
        store::ReadBunrui3(r);
        stored.insert(text::rtrimBlanks(store::state().Bunrui3Buffer.ClassName));
    }
    const std::vector<std::string> names = sample::ClassNames();
    // Order doesn't matter here, but a cut name fails twice over: the whole name is missing and
    // the cut one is extra.
    EXPECT_EQ(stored, std::multiset<std::string>(names.begin(), names.end()));
}

TEST_F(SampleAreaTest, RateLineNamesAndARepeatableResult) {
    EXPECT_EQ(fs::file_size(dir.path() / "KOUMOKUZ.MAS"), 41u * 30);
    testsupport::ScratchDir again;
    // Written while the global state points at the first folder, which the last check needs to
    // find unchanged.
    sample::writeSampleArea(again.path().string());
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        EXPECT_EQ(dir.readText(name), again.readText(name));
    }
    EXPECT_EQ(shell::state().DataFolderPath, dir.path().string() + "/");  // the caller's state is kept
}

}  // namespace
