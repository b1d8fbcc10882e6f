// Breakdown lines and their extensions, the subtotal names file, the print
// option, and the amount and dewatering-days calculations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/vb/error.h"
#include "store/damage.h"
#include "store/uchi_store.h"
#include "store_fixture.h"
#include "support/area_job.h"

namespace uchi_store_test {

using namespace store;
using storetest::StoreTest;

// Checks the store of breakdown lines, where line n is record n of ".UCH" paired with extension n
// of ".UC2", a 316-byte record. Most tests write the files directly or through line, call the
// store, then compare bytes or the shared buffers UchiLineBuffer and UchiExtBuffer. Opening and
// writing both bring a short extension file up to the line count, so the pairing holds. The
// remaining tests cover the subtotal names file, the calculation flag and two pure calculations
// that need no files.
class UchiStoreTest : public StoreTest {
protected:
    void line(int32_t n, int32_t code) {
        ClearUchiRecord();
        state().UchiLineBuffer.Code = code;
        state().UchiLineBuffer.Quantity = {1, 2};
        // Without a value argument the write takes its contents from the shared buffers, so they
        // must be filled before this call.
        WriteUchiLine(testsupport::areaJob("n0000007"), n);
    }
};

TEST_F(UchiStoreTest, OpeningRepairsAShortExtensionFile) {
    std::string lines;
    for (int i = 1; i <= 10; ++i) {
        UchiRecord u;
        u.Code = i;
        lines += u.encode();
    }
    area.writeText("n0000007.UCH", lines);
    UchiExtRecord custom;
    // Nonzero amounts make the seven existing extensions differ from blank ones, so overwriting
    // any of them during the repair would show.
    custom.KanzaiAmount = {5, 6};
    std::string ext;
    for (int i = 1; i <= 7; ++i) ext += custom.encode();
    area.writeText("n0000007.UC2", ext);

    OpenUchiFiles(testsupport::areaJob("n0000007"));
    const std::string after = area.readText("n0000007.UC2");
    ASSERT_EQ(after.size(), 10u * 316);
    EXPECT_EQ(after.substr(0, 7 * 316), ext);
    // Ten lines against seven extensions: the three missing ones are appended as zero bytes, and
    // the first 7 * 316 = 2212 bytes stay as they were.
    EXPECT_EQ(after.substr(7 * 316), std::string(3 * 316, '\0'));

    // A longer extension file is left alone.
    area.writeText("n0000007.UC2", ext + ext);
    OpenUchiFiles(testsupport::areaJob("n0000007"));
    EXPECT_EQ(area.readText("n0000007.UC2").size(), 14u * 316);
}

// Extensions past the last line: blank ones (a job copy pads ".UC2" to the
// source's line count after dropping its deleted lines, as the program's
// other installations do) are no damage; one holding data is a line lost
// (".UCH" cut or emptied), noted against the line after the last, and the
// files are left as they are either way.
TEST_F(UchiStoreTest, ExtensionsPastTheLastLineAreDamageOnlyWhenTheyHoldData) {
    UchiExtRecord held;
    held.KanzaiAmount = {0, 777};
    const std::string blank(316, '\0');
    const struct {
        const char* what;
        int lines;
        std::vector<std::string> past;  // the extensions after the lines'
        bool damaged;
    } cases[] = {
        {"one blank", 3, {blank}, false},
        {"three blank", 3, {blank, blank, blank}, false},
        {"blank, every line deleted", 0, {blank, blank}, false},
        {"one holding data", 3, {held.encode()}, true},
        {"blank, then one holding data", 3, {blank, held.encode(), blank}, true},
        {"one byte set", 3, {std::string(315, '\0') + "\x01"}, true},
    };
    // Ties the hand-made 316 zero bytes to what an empty extension really encodes to; the cases
    // below mean nothing if the two differ.
    ASSERT_EQ(UchiExtRecord{}.encode(), blank);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string lines, ext;
        for (int i = 1; i <= c.lines; ++i) {
            UchiRecord u;
            u.Code = 100 + i;
            lines += u.encode();
            ext += blank;
        }
        for (const std::string& e : c.past) ext += e;
        area.writeText("n0000007.UCH", lines);
        area.writeText("n0000007.UC2", ext);
        // Drops the notes of the previous case, so the single note expected below can only come
        // from this opening.
        ForgetDamageNotes();
        const int64_t before = DamageNoteCount();
        OpenUchiFiles(testsupport::areaJob("n0000007"));
        EXPECT_EQ(area.readText("n0000007.UCH"), lines);
        EXPECT_EQ(area.readText("n0000007.UC2"), ext);
        EXPECT_EQ(DamageNoteCount() != before, c.damaged);
        const std::vector<std::string> notes = TakeDamageNotes();
        if (c.damaged) {
            ASSERT_EQ(notes.size(), 1u);
            // The note names the first line past the end, not the position of the data: with 3
            // lines it says 4 even when extension 4 is blank and extension 5 holds the amount.
            EXPECT_NE(notes[0].find("n0000007.UCH の " + std::to_string(c.lines + 1) + " 番目"), std::string::npos)
                << notes[0];
        }
    }
}

TEST_F(UchiStoreTest, ALineWrittenOverAShortExtensionFileKeepsItsContents) {
    // Three lines but one extension record: the repair before the write
    // must not blank the line about to be written, by value or by buffer.
    std::string lines;
    for (int i = 1; i <= 3; ++i) {
        UchiRecord u;
        u.Code = i;
        lines += u.encode();
    }
    area.writeText("n0000007.UCH", lines);
    area.writeText("n0000007.UC2", UchiExtRecord{}.encode());
    UchiLine v;
    v.line.Code = 300;
    v.line.Quantity = {1, 2};
    v.ext.KanzaiAmount = {0, 7};
    WriteUchiLine(testsupport::areaJob("n0000007"), 3, v);
    EXPECT_EQ(GetUchiLine(testsupport::areaJob("n0000007"), 3).line.Code, 300);
    EXPECT_EQ(GetUchiLine(testsupport::areaJob("n0000007"), 3).ext.KanzaiAmount[1], 7);

    // Cuts the extensions back to one record, so the buffer form of the write also has to repair
    // the file first.
    area.writeText("n0000007.UC2", UchiExtRecord{}.encode());
    ClearUchiRecord();
    state().UchiLineBuffer.Code = 200;
    WriteUchiLine(testsupport::areaJob("n0000007"), 2);
    EXPECT_EQ(GetUchiLine(testsupport::areaJob("n0000007"), 2).line.Code, 200);
}

TEST_F(UchiStoreTest, ListingGivesTheUsedLinesInFileOrder) {
    const int32_t codes[] = {100, 0, -1, 200, 0, -3};
    for (int i = 0; i < 6; ++i) line(i + 1, codes[i]);
    EXPECT_EQ(ListUchiLines(testsupport::areaJob("n0000007")), (std::vector<int32_t>{1, 3, 4, 6}));
    // Unused lines still have their extension, which keeps the two files in step.
    EXPECT_EQ(area.readText("n0000007.UC2").size(), 6u * 316);
}

TEST_F(UchiStoreTest, AmountsThatAreNotNumbersReadAsZero) {
    line(1, 100);
    std::string u = area.readText("n0000007.UCH");
    std::string x = area.readText("n0000007.UC2");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The bytes are patched in the file text because the offsets are those of the stored record,
    // not of the struct in memory.
    std::memcpy(u.data() + 94, &nan, 8);   // ShobunAmount
    std::memcpy(x.data() + 8, &nan, 8);    // KanzaiAmount element 1
    std::memcpy(x.data() + 0, &nan, 8);    // element 0 is read as stored
    area.writeText("n0000007.UCH", u);
    area.writeText("n0000007.UC2", x);
    ReadUchiLine(testsupport::areaJob("n0000007"), 1);
    EXPECT_EQ(state().UchiLineBuffer.ShobunAmount, 0);
    EXPECT_EQ(state().UchiExtBuffer.KanzaiAmount[1], 0);
    EXPECT_TRUE(std::isnan(state().UchiExtBuffer.KanzaiAmount[0]));
    // A field beside the bad amount keeps its value, so only the amount itself is replaced by
    // zero.
    EXPECT_EQ(state().UchiLineBuffer.Quantity[1], 2);
}

TEST_F(UchiStoreTest, ATruncatedLineFileRaises62) {
    line(1, 100);
    line(2, 200);
    area.writeText("n0000007.UCH", area.readText("n0000007.UCH").substr(0, 150));
    try {
        ReadUchiLine(testsupport::areaJob("n0000007"), 2);
        FAIL() << "no error";
    } catch (const vb::PlatformError& e) {
        EXPECT_EQ(e.number(), vb::err::InputPastEnd);
    }
    EXPECT_EQ(ListUchiLines(testsupport::areaJob("n0000007")), (std::vector<int32_t>{1}));
}

TEST_F(UchiStoreTest, SubtotalNamesFileIsCreatedWith99Records) {
    OpenShokeiMas();
    const std::string bytes = program.readText("SHOKEI.MAS");
    // 99 records of 40 bytes make 3960. Each new record is two zero bytes, a name of 24 spaces and
    // 14 zero bytes.
    ASSERT_EQ(bytes.size(), 3960u);
    EXPECT_EQ(bytes.substr(0, 40), std::string(2, '\0') + std::string(24, ' ') + std::string(14, '\0'));

    program.writeText("SHOKEI.MAS", std::string(40, 'x'));
    OpenShokeiMas();
    // An existing file is kept whatever its length or contents; it is neither extended to 99
    // records nor reset.
    EXPECT_EQ(program.readText("SHOKEI.MAS"), std::string(40, 'x'));
}

TEST_F(UchiStoreTest, CalcBasisFlag) {
    EXPECT_EQ(ReadCalcBasisFlag(), 0);
    WriteCalcBasisFlag(1);
    EXPECT_EQ(area.readText("KEISAN.ini"), "1\r\n");
    EXPECT_EQ(ReadCalcBasisFlag(), 1);
    area.writeText("KEISAN.ini", "x\r\n");
    // Text that is not a number reads as 0, the same as before the flag was first written.
    EXPECT_EQ(ReadCalcBasisFlag(), 0);
}

TEST(AmountOf, ExactDecimalProductFlooredToWholeYen) {
    struct Case {
        double quantity, price, amount;
    };
    // Plain double arithmetic would fail here: 0.29 * 100 gives 28.999999999999996, which floors
    // to 28 rather than 29. Flooring goes toward minus infinity, so -1.25 becomes -2. A third has
    // no finite decimal form, so three times it stays just under 1 and gives 0.
    const Case cases[] = {
        {3, 0.1, 0},          {100, 4.35, 435},        {4.35, 100, 435},  {-1.5, 1000, -1500},
        {-1.25, 1, -2},       {0.29, 100, 29},         {1234.9, 1, 1234}, {-1234.1, 1, -1235},
        {1.0 / 3, 3, 0},      {2.5, 1234.5, 3086},     {0, 99999, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.quantity) + " x " + std::to_string(c.price));
        EXPECT_EQ(AmountOf(c.quantity, c.price), c.amount);
    }
}

TEST(DewateringDays, Table) {
    struct Case {
        double amount;
        int32_t days;
    };
    // Zero is the one amount here that gives no days. A negative amount gets the same 8 days as
    // the small positive ones, and 400000 still belongs to that group.
    const Case cases[] = {{0, 0},         {1, 8},         {-5000000, 8},   {399999, 8},
                          {400000, 8},    {1000000, 18},  {2000000, 26},   {10000000, 43}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(DewateringDays(c.amount), c.days);
    }
}

}  // namespace
