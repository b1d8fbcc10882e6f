// District names and the current district: what the district-names window
// loads, the exact bytes it stores, and the district pick of the price form.
#include <gtest/gtest.h>

#include <string>

#include "master/districts.h"
#include "platform/text/cp932.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/store_fixture.h"
#include "store/tanka_store_a.h"

namespace districts_test {

using namespace master;
using storetest::StoreTest;

using DistrictsTest = StoreTest;

// Checks how the district names and the current district pass between the window's boxes, the
// shared state and two files: fixed-length name records in the data area and a one-line text file
// in the program folder. Loading fills the state and the view, saving writes the boxes together
// with the district held in the shell state, and a pick writes the district at once. Boxes count
// from 0 but districts and the price arrays from 1, so box 0 is district 1.
std::array<std::string, kDistrictCount> blankBoxes() { return {}; }

TEST_F(DistrictsTest, TheStoredCurrentDistrictIsChosenAndAnUnusableOneGivesDistrictOne) {
    struct Case { const char* file; int16_t chosen; };
    // The range runs from 1 to 28: 28 is kept, while 0 and 29 on either side of it, text that is
    // no number and an empty file all fall back to 1.
    const Case cases[] = {
        {nullptr, 1}, {"0\r\n", 1}, {"29\r\n", 1}, {"x\r\n", 1}, {"", 1}, {"28\r\n", 28}, {"5\r\n", 5},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(program.file("NOWKUBU3.INI"));
        // A null entry leaves the file absent after the removal above, which is a separate case
        // from the file that exists with nothing in it.
        if (c.file) program.writeText("NOWKUBU3.INI", c.file);
        shell::state().CurrentDistrict = 17;  // replaced by what is stored
        EXPECT_EQ(LoadDistrictMaster().Chosen, c.chosen) << (c.file ? c.file : "missing");
        EXPECT_EQ(shell::state().CurrentDistrict, c.chosen);
    }
}

TEST_F(DistrictsTest, AMissingNameFileGivesBlankNames) {
    DistrictMasterView view = LoadDistrictMaster();
    for (const std::string& name : view.Names) EXPECT_EQ(name, "");
    // The state holds 30 blanks even without a file, while the view gives the same name trimmed to
    // an empty text.
    EXPECT_EQ(store::state().DistrictNames[28], std::string(30, ' '));
}

TEST_F(DistrictsTest, ClosingWritesThirtyByteRecordsAndTheCurrentDistrict) {
    auto boxes = blankBoxes();
    boxes[0] = "東京";
    boxes[1] = "";                                        // a cleared name
    boxes[2] = std::string(16, 'x') + "  ";               // trailing blanks typed
    boxes[3] = "北北北北北北北北北北北北北北北北";            // 32 bytes: cut after 15 characters
    boxes[4] = "a北北北北北北北北北北北北北北北";             // 31 bytes: the split character gives a blank
    boxes[27] = "最後";
    shell::state().CurrentDistrict = 12;
    SaveDistrictMaster(boxes);

    const std::string bytes = area.readText("N_TKUBUN.MAS");
    ASSERT_EQ(bytes.size(), 28u * 30u);
    // Record d starts at byte (d - 1) * 30, so district 28 begins at 810 and ends with the file at
    // 840.
    auto record = [&](int d) { return bytes.substr((d - 1) * 30, 30); };
    EXPECT_EQ(record(1), "\x93\x8C\x8B\x9E" + std::string(26, ' '));
    EXPECT_EQ(record(2), std::string(30, ' '));
    EXPECT_EQ(record(3), std::string(16, 'x') + std::string(14, ' '));
    std::string north;
    for (int i = 0; i < 15; ++i) north += "\x96\x6B";
    EXPECT_EQ(record(4), north);
    // One byte plus fourteen two-byte characters make 29; the fifteenth character would need bytes
    // 30 and 31, so the last byte becomes a blank.
    EXPECT_EQ(record(5), "a" + north.substr(0, 28) + " ");
    EXPECT_EQ(record(28), "\x8D\xC5\x8C\xE3" + std::string(26, ' '));
    EXPECT_EQ(program.readText("NOWKUBU3.INI"), "12\r\n");

    // The names in memory are the padded stored texts.
    EXPECT_EQ(store::state().DistrictNames[1], "東京" + std::string(26, ' '));
    EXPECT_EQ(store::state().DistrictNames[2], std::string(30, ' '));

    // Opening the window again shows them without the padding.
    shell::state().CurrentDistrict = 3;
    // The state was set to 3 just before, so a chosen district of 12 can only have come from the
    // file.
    DistrictMasterView view = LoadDistrictMaster();
    EXPECT_EQ(view.Names[0], "東京");
    EXPECT_EQ(view.Names[1], "");
    EXPECT_EQ(view.Names[2], std::string(16, 'x'));
    EXPECT_EQ(view.Chosen, 12);
}

TEST_F(DistrictsTest, ClosingOverwritesAnExistingNameFileInPlace) {
    area.writeText("N_TKUBUN.MAS", std::string(28 * 30 + 7, 'z'));  // a longer old file keeps its tail
    SaveDistrictMaster(blankBoxes());
    const std::string bytes = area.readText("N_TKUBUN.MAS");
    EXPECT_EQ(bytes.substr(0, 28 * 30), std::string(28 * 30, ' '));
    EXPECT_EQ(bytes.size(), 28u * 30u + 7u);
}

class DistrictPickTest : public StoreTest {
protected:
    int32_t storePrice() {
        store::ClearTankaRecordA();
        auto& b = store::state().TankaBufferA;
        b.Code = 1234;
        // Each district gets its own pair of amounts, so a price loaded into the wrong district
        // would show.
        for (int d = 1; d <= 28; ++d) {
            b.Price[d] = 100.0 * d;
            b.NijiPrice[d] = 10.0 * d;
        }
        return store::AppendTankaA();
    }
    store::DistrictArray<double> price, secondary;
};

TEST_F(DistrictPickTest, APickOnAStoredPriceStoresTheDistrictAndDropsUnstoredPrices) {
    const int32_t r = storePrice();
    for (int d = 1; d <= 28; ++d) price[d] = 100.0 * d;
    price[3] = 999;  // typed, not stored
    secondary[3] = 77;
    // A record number other than 0 reloads the arrays from that record: the typed 999 becomes 300
    // and 77 becomes 30.
    PickDistrict(3, r, price, secondary);
    EXPECT_EQ(shell::state().CurrentDistrict, 3);
    EXPECT_EQ(program.readText("NOWKUBU3.INI"), "3\r\n");
    EXPECT_EQ(price[3], 300.0);
    EXPECT_EQ(secondary[3], 30.0);
    EXPECT_EQ(price[28], 2800.0);
    EXPECT_EQ(secondary[1], 10.0);
}

TEST_F(DistrictPickTest, APickOnANewPriceKeepsTheTypedPrices) {
    storePrice();
    price[5] = 555;
    secondary[5] = 55;
    // Record 0 stands for a price not stored yet, so nothing is loaded over the arrays.
    PickDistrict(5, 0, price, secondary);
    EXPECT_EQ(shell::state().CurrentDistrict, 5);
    EXPECT_EQ(program.readText("NOWKUBU3.INI"), "5\r\n");
    EXPECT_EQ(price[5], 555.0);
    EXPECT_EQ(secondary[5], 55.0);
    // The record stored above holds 100 for district 1; the 0 shows it was not read.
    EXPECT_EQ(price[1], 0.0);
}

}  // namespace
