// Golden tests of the stored record layouts: every field's offset and width
// as the files hold them, the total length, a byte-for-byte round trip of a
// record with every field set, and the exact bytes of a blank record.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "store/bunrui_records.h"
#include "store/mei_index_block.h"
#include "store/mei_line_record.h"
#include "store/shokei_record.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"
#include "store/uchi_record.h"
#include "support/stored_bytes.h"

namespace record_layouts_test {

using namespace store;

// One stored field as the files hold it: name, offset, total bytes and
// whether the bytes are text ('T'), a number ('N') or raw bytes ('R').
struct Stored {
    // Compared with the name in the record's own field table, and shown in the trace when a check
    // on that field fails.
    const char* name;
    int offset;
    // Covers the whole array where a field repeats: Price in kTankaA is 28 values of 8 bytes, so
    // 224.
    int size;
    // Only the helpers that build bytes read this; expectLayout does not compare it, so a wrong
    // kind shows up in the round trip or blank tests instead.
    char kind;
};

// Entries are compared position by position, so the expected list must stand in the same order as
// R::fields().
template <class R>
void expectLayout(const std::vector<Stored>& expected, int length) {
    const auto& table = R::fields();
    // A fatal check, because the loop indexes both lists by the same i. It leaves only this
    // helper, so the caller goes on to the next record type.
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_STREQ(table[i].name, expected[i].name);
        EXPECT_EQ(table[i].offset, expected[i].offset);
        EXPECT_EQ(table[i].size(), expected[i].size);
    }
    // The length worked out from the field table and the constant kLength are each held to the
    // literal, so neither can drift from the other unnoticed.
    EXPECT_EQ(codec::recordLength(table), length);
    EXPECT_EQ(R::kLength, length);
    EXPECT_TRUE(codec::packed(table));
}

// Bytes of a record with every field set: text fields hold printable
// characters, number and raw fields arbitrary bytes. Decoding and encoding
// them again must give the same bytes.
template <class R>
void expectRoundTrip(const std::vector<Stored>& expected, int length) {
    // Seeding with the length makes the arbitrary bytes the same on every run, so a failure can be
    // repeated.
    std::mt19937 gen(length);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    // Letters follow the position in the record, not in the field: Name at offset 4 starts with
    // 'E' and Spec at 34 with 'I' (34 % 26 = 8). A text field read from a shifted offset therefore
    // gives different letters.
    for (const auto& f : expected)
        for (int i = 0; i < f.size; ++i)
            bytes[static_cast<std::size_t>(f.offset + i)] =
                f.kind == 'T' ? static_cast<char>('A' + (f.offset + i) % 26) : static_cast<char>(gen() & 0xFF);
    const R decoded = R::decode(bytes);
    // Comparing strings checks number fields bit for bit, including patterns that would not equal
    // themselves as floating-point values.
    EXPECT_EQ(decoded.encode(), bytes);
    EXPECT_EQ(R::decode(decoded.encode()), decoded);
}

// A blank record: zero bytes with blanks over every text field, then the
// given non-zero defaults patched in.
std::string blankBytes(const std::vector<Stored>& expected, int length) {
    std::string bytes(static_cast<std::size_t>(length), '\0');
    // Replaces f.size bytes with as many blanks, so the length and all later offsets stay as they
    // were.
    for (const auto& f : expected)
        if (f.kind == 'T') bytes.replace(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.size), f.size, ' ');
    return bytes;
}

// Callers name T explicitly because it decides how many bytes are written: a plain 1 would be
// taken as a four-byte int and run over the field after a two-byte SheetQty. The offset is not
// checked against the string's length. The copy goes through memcpy since fields such as UnitBase
// at 563 are not aligned.
template <class T>
void patch(std::string& bytes, int offset, T value) {
    // The value is copied in the host's byte order, so a big-endian build must stop here rather
    // than produce swapped bytes.
    static_assert(std::endian::native == std::endian::little);
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

using testsupport::at;

// Each offset is the previous offset plus its size, up to 766 + 3 = 769. Changing one width moves
// every later entry, and also the literal offsets used in the tests below.
const std::vector<Stored> kTankaA = {
    {"Code", 0, 4, 'N'},          {"Name", 4, 30, 'T'},         {"Spec", 34, 30, 'T'},
    {"Unit", 64, 4, 'T'},         {"Price", 68, 224, 'N'},      {"KanzaiAmount", 292, 8, 'N'},
    {"Reserved300", 300, 8, 'N'}, {"NijiPrice", 308, 224, 'N'}, {"CodeB", 532, 10, 'T'},
    {"Reserved542", 542, 6, 'R'}, {"BudgetPrice", 548, 8, 'N'}, {"SheetQty", 556, 2, 'N'},
    {"RegYearMonth", 558, 4, 'N'}, {"ZappiMode", 562, 1, 'T'},  {"UnitBase", 563, 8, 'N'},
    {"MeisaiMark", 571, 1, 'T'},  {"ClassCode", 572, 3, 'N'},   {"RateFlag2", 575, 1, 'T'},
    {"RateFlag1", 576, 1, 'T'},   {"Code2", 577, 10, 'T'},      {"Code3", 587, 10, 'T'},
    {"Reserved597", 597, 1, 'T'}, {"AllDistricts", 598, 1, 'T'}, {"BudgetManual", 599, 1, 'T'},
    {"CalcGroup", 600, 2, 'N'},   {"CalcItem", 602, 2, 'N'},    {"Memo", 604, 40, 'T'},
    {"UnitRefPrice", 644, 8, 'N'}, {"UnitRefYm", 652, 2, 'N'},  {"KeizaiPrice", 654, 8, 'N'},
    {"KeizaiYm", 662, 2, 'N'},    {"BukkaPrice", 664, 8, 'N'},  {"BukkaYm", 672, 2, 'N'},
    {"GCode", 674, 14, 'T'},      {"GPrice", 688, 8, 'N'},      {"ShobunAmount", 696, 8, 'N'},
    {"QtyPrintMark", 704, 1, 'T'}, {"QtyFactor", 705, 4, 'N'},  {"CondCodes", 709, 28, 'N'},
    {"Reserved737", 737, 2, 'N'}, {"SekouQty", 739, 4, 'N'},    {"MemoPrint", 743, 1, 'T'},
    {"SortOrder", 744, 2, 'N'},   {"Code12", 746, 12, 'T'},     {"Sig4Off", 758, 1, 'T'},
    {"TwoDecimals", 759, 1, 'T'}, {"Multiplier", 760, 4, 'N'},  {"PriceKind", 764, 1, 'T'},
    {"KanzaiFlag", 765, 1, 'T'},  {"Reserved766", 766, 3, 'R'},
};

// Prices and amounts are pairs of doubles (16 bytes) here instead of one per district, so fields
// shared with kTankaA sit at other offsets: SheetQty is at 116, not 556.
const std::vector<Stored> kTankaB = {
    {"Code", 0, 4, 'N'},          {"Name", 4, 30, 'T'},          {"Spec", 34, 30, 'T'},
    {"Unit", 64, 4, 'T'},         {"Price", 68, 16, 'N'},        {"NijiPrice", 84, 16, 'N'},
    {"BudgetPrice", 100, 16, 'N'}, {"SheetQty", 116, 2, 'N'},    {"RegYearMonth", 118, 4, 'N'},
    {"ZappiMode", 122, 1, 'T'},   {"UnitBase", 123, 8, 'N'},     {"MeisaiMark", 131, 1, 'T'},
    {"RateFlag2", 132, 1, 'T'},   {"RateFlag1", 133, 1, 'T'},    {"Code2", 134, 10, 'T'},
    {"Code3", 144, 10, 'T'},      {"BudgetManual", 154, 1, 'T'}, {"CalcGroup", 155, 2, 'N'},
    {"CalcItem", 157, 2, 'N'},    {"Memo", 159, 40, 'T'},        {"Reserved199", 199, 30, 'T'},
    {"GCode", 229, 14, 'T'},      {"ShobunAmount", 243, 16, 'N'}, {"QtyPrintMark", 259, 1, 'T'},
    {"QtyFactor", 260, 4, 'N'},   {"CondCodes", 264, 28, 'N'},   {"NoPrint", 292, 1, 'T'},
    {"SekouQty", 293, 4, 'N'},    {"MemoPrint", 297, 1, 'T'},    {"Sig4Off", 298, 1, 'T'},
    {"TwoDecimals", 299, 1, 'T'}, {"Multiplier", 300, 4, 'N'},   {"PriceKind", 304, 1, 'T'},
    {"KanzaiFlag", 305, 1, 'T'},  {"KanzaiAmount", 306, 16, 'N'}, {"PackWorkType", 322, 2, 'N'},
    {"Reserved324", 324, 9, 'R'},
};

// ShobunAmount takes 8 bytes here, while the other amounts take 16.
const std::vector<Stored> kUchi = {
    {"Code", 0, 4, 'N'},         {"Quantity", 4, 16, 'N'},     {"Amount", 20, 16, 'N'},
    {"NijiAmount", 36, 16, 'N'}, {"BudgetAmount", 52, 16, 'N'}, {"HeadingName", 68, 24, 'T'},
    {"DewaterMark", 92, 1, 'T'}, {"PrintMark", 93, 1, 'T'},    {"ShobunAmount", 94, 8, 'N'},
    {"Reserved102", 102, 2, 'R'},
};

// Has no text field, so a blank one is zero bytes throughout.
const std::vector<Stored> kUchiExt = {{"KanzaiAmount", 0, 16, 'N'}, {"Reserved16", 16, 300, 'R'}};

const std::vector<Stored> kMeiLineA = {
    {"ComponentCode", 0, 4, 'N'}, {"OwnerCode", 4, 4, 'N'}, {"Quantity", 8, 8, 'N'}, {"Base1Flag", 16, 1, 'T'},
    {"Base2Flag", 17, 1, 'T'},    {"LineNote", 18, 8, 'T'}, {"LineReserved", 26, 2, 'R'},
};

// Quantity holds two doubles where kMeiLineA has one, which moves every field after it by 8 bytes:
// Base1Flag goes from 16 to 24.
const std::vector<Stored> kMeiLine = {
    {"ComponentCode", 0, 4, 'N'}, {"OwnerCode", 4, 4, 'N'}, {"Quantity", 8, 16, 'N'}, {"Base1Flag", 24, 1, 'T'},
    {"Base2Flag", 25, 1, 'T'},    {"LineNote", 26, 8, 'T'}, {"LineReserved", 34, 42, 'R'},
};

const std::vector<Stored> kShokei = {{"Number", 0, 2, 'N'}, {"Name", 2, 24, 'T'}, {"Tail", 26, 14, 'R'}};

// Reserved counts as text here, so a blank record holds blanks in it, unlike the raw tail of
// kShokei.
const std::vector<Stored> kBunrui1 = {
    {"ClassNo", 0, 2, 'N'}, {"ClassName", 2, 20, 'T'}, {"ColorIndex", 22, 2, 'N'}, {"Reserved", 24, 6, 'T'}};
// Two one-byte codes fill the place of the two-byte ClassNo, so the remaining offsets equal those
// of kBunrui1.
const std::vector<Stored> kBunrui2 = {{"LargeCode", 0, 1, 'N'},  {"MiddleCode", 1, 1, 'N'},
                                      {"ClassName", 2, 20, 'T'}, {"ColorIndex", 22, 2, 'N'},
                                      {"Reserved", 24, 6, 'T'}};
// The third code byte pushes the name to offset 3, and Reserved gives up one byte to keep the
// length at 30.
const std::vector<Stored> kBunrui3 = {{"LargeCode", 0, 1, 'N'},  {"MiddleCode", 1, 1, 'N'},
                                      {"SmallCode", 2, 1, 'N'},  {"ClassName", 3, 20, 'T'},
                                      {"ColorIndex", 23, 2, 'N'}, {"Reserved", 25, 5, 'T'}};

TEST(RecordLayouts, OffsetsWidthsAndLengths) {
    expectLayout<TankaRecordA>(kTankaA, 769);
    expectLayout<TankaRecordB>(kTankaB, 333);
    expectLayout<UchiRecord>(kUchi, 104);
    expectLayout<UchiExtRecord>(kUchiExt, 316);
    expectLayout<MeiLineRecordA>(kMeiLineA, 28);
    expectLayout<MeiLineRecord>(kMeiLine, 76);
    expectLayout<ShokeiRecord>(kShokei, 40);
    expectLayout<Bunrui1Record>(kBunrui1, 30);
    expectLayout<Bunrui2Record>(kBunrui2, 30);
    expectLayout<Bunrui3Record>(kBunrui3, 30);
}

TEST(RecordLayouts, EveryFieldRoundTripsByteForByte) {
    expectRoundTrip<TankaRecordA>(kTankaA, 769);
    expectRoundTrip<TankaRecordB>(kTankaB, 333);
    expectRoundTrip<UchiRecord>(kUchi, 104);
    expectRoundTrip<UchiExtRecord>(kUchiExt, 316);
    expectRoundTrip<MeiLineRecordA>(kMeiLineA, 28);
    expectRoundTrip<MeiLineRecord>(kMeiLine, 76);
    expectRoundTrip<ShokeiRecord>(kShokei, 40);
    expectRoundTrip<Bunrui1Record>(kBunrui1, 30);
    expectRoundTrip<Bunrui2Record>(kBunrui2, 30);
    expectRoundTrip<Bunrui3Record>(kBunrui3, 30);
}

TEST(RecordLayouts, BlankRecordsHoldTheirDefaults) {
    std::string a = blankBytes(kTankaA, 769);
    patch<int16_t>(a, 556, 1);        // SheetQty
    patch<double>(a, 563, 1.0);       // UnitBase
    patch<float>(a, 705, 1.0f);       // QtyFactor
    patch<float>(a, 760, 1.0f);       // Multiplier
    // Reserved542 is listed as raw, so blankBytes leaves zeros there, but a new record holds
    // blanks.
    a.replace(542, 6, 6, ' ');        // reserved blanks
    EXPECT_EQ(TankaRecordA{}.encode(), a);

    // The same four defaults as above, in the same order, at this layout's offsets.
    std::string b = blankBytes(kTankaB, 333);
    patch<int16_t>(b, 116, 1);
    patch<double>(b, 123, 1.0);
    patch<float>(b, 260, 1.0f);
    patch<float>(b, 300, 1.0f);
    EXPECT_EQ(TankaRecordB{}.encode(), b);

    EXPECT_EQ(UchiRecord{}.encode(), blankBytes(kUchi, 104));
    EXPECT_EQ(UchiExtRecord{}.encode(), std::string(316, '\0'));
    EXPECT_EQ(MeiLineRecordA{}.encode(), blankBytes(kMeiLineA, 28));
    EXPECT_EQ(MeiLineRecord{}.encode(), blankBytes(kMeiLine, 76));
    EXPECT_EQ(ShokeiRecord{}.encode(), blankBytes(kShokei, 40));
    EXPECT_EQ(Bunrui1Record{}.encode(), blankBytes(kBunrui1, 30));
    EXPECT_EQ(Bunrui3Record{}.encode(), blankBytes(kBunrui3, 30));
}

TEST(RecordLayouts, ValuesLandAtTheirOffsets) {
    TankaRecordA a;
    a.Code = 12345;
    a.Name = "普通作業員";
    a.Price[1] = 21000;
    a.Price[28] = 19500.5;
    a.NijiPrice[3] = 7;
    a.ClassCode = {3, 12, 1};
    a.RegYearMonth = 201910;
    a.CondCodes[13] = -4;
    a.Multiplier = 1.5f;
    const std::string bytes = a.encode();
    EXPECT_EQ(at<int32_t>(bytes, 0), 12345);
    // Five double-byte characters take 10 bytes, and blanks fill the other 20.
    EXPECT_EQ(bytes.substr(4, 30), text::toCp932("普通作業員") + std::string(20, ' '));
    EXPECT_EQ(at<double>(bytes, 68), 21000);
    // Districts count from 1, so district 28 lies 27 doubles after the start of Price, at byte
    // 284.
    EXPECT_EQ(at<double>(bytes, 68 + 27 * 8), 19500.5);
    EXPECT_EQ(at<double>(bytes, 308 + 2 * 8), 7);
    EXPECT_EQ(bytes.substr(572, 3), std::string("\x03\x0c\x01", 3));
    // The year and month are stored as a four-byte float, which holds 201910 exactly.
    EXPECT_EQ(at<float>(bytes, 558), 201910.0f);
    // CondCodes counts from 0, unlike the district arrays: index 13 is the last of 14 values, at
    // byte 735.
    EXPECT_EQ(at<int16_t>(bytes, 709 + 13 * 2), -4);
    EXPECT_EQ(at<float>(bytes, 760), 1.5f);

    MeiLineRecord line;
    line.ComponentCode = -194;
    line.Quantity = {2.5, 3.25};
    line.LineNote = "ﾒﾓ";
    const std::string lb = line.encode();
    EXPECT_EQ(at<int32_t>(lb, 0), -194);
    EXPECT_EQ(at<double>(lb, 8), 2.5);
    EXPECT_EQ(at<double>(lb, 16), 3.25);
    // Half-width kana take one byte each in CP932, so two characters leave six blanks.
    EXPECT_EQ(lb.substr(26, 8), text::toCp932("ﾒﾓ") + std::string(6, ' '));
}

// A text longer than its field is cut at a character boundary: a double-byte
// character that does not fit leaves a blank in its freed byte.
TEST(RecordLayouts, LongTextIsCutWithoutSplittingACharacter) {
    UchiRecord u;
    u.HeadingName = "ａｂｃｄｅｆｇｈｉｊｋｌｍ";  // 13 full-width characters, 26 bytes
    const std::string bytes = u.encode();
    EXPECT_EQ(bytes.substr(68, 24), text::toCp932("ａｂｃｄｅｆｇｈｉｊｋｌ"));
    UchiRecord odd;
    odd.HeadingName = "x" + std::string("ａｂｃｄｅｆｇｈｉｊｋｌ");  // 25 bytes
    // The leading x and 11 full-width characters fill 23 bytes. The twelfth would need bytes 24
    // and 25, so it is dropped and a blank fills byte 24.
    EXPECT_EQ(odd.encode().substr(68, 24), text::toCp932("xａｂｃｄｅｆｇｈｉｊｋ") + " ");
}

TEST(RecordLayouts, DecodingBytesOfTheWrongLengthRaises59) {
    try {
        (void)TankaRecordA::decode(std::string(768, '\0'));
        // Reached only if a record one byte short is accepted.
        FAIL() << "no error";
    } catch (const vb::PlatformError& e) {
        EXPECT_EQ(e.number(), vb::err::BadRecordLength);
    }
}

TEST(RecordLayouts, DistrictArraysAreIndexedOneToTwentyEight) {
    TankaRecordA a;
    EXPECT_THROW(a.Price[0] = 1, vb::PlatformError);
    EXPECT_THROW(a.Price[29] = 1, vb::PlatformError);
}

TEST(MeiIndexBlockLayout, SlotsOfFiveDigits) {
    MeiIndexBlock b;
    // An empty block is 180 slots of five '0' characters, not zero bytes.
    EXPECT_EQ(b.encode(), std::string(900, '0'));
    b.setSlot(1, 123);
    b.setSlot(180, 99999);
    b.setSlot(2, -4);
    b.setSlot(3, -200);
    // The sign takes one of the five characters and the last digit is lost: -4 is held as "-0000"
    // and -200 as "-0020". That is why slot 2 reads back as 0 below.
    EXPECT_EQ(b.encode().substr(0, 15), "00123-0000-0020");
    // Slots count from 1, so slot 180 starts at 179 * 5 = 895 and ends the block.
    EXPECT_EQ(b.encode().substr(895), "99999");
    EXPECT_EQ(b.slotValue(1), 123);
    EXPECT_EQ(b.slotValue(2), 0);
    EXPECT_EQ(MeiIndexBlock::decode(b.encode()), b);
    EXPECT_THROW(b.setSlot(181, 1), vb::PlatformError);
}

}  // namespace
