// Damaged files for every record layout and reader of the record layer:
// whatever the bytes, a reader decodes them or refuses them with a file-error
// number; nothing else escapes and nothing undefined happens (the sanitizer
// build runs these too).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "shell/file_names.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "store/sheet_line_parts.h"
#include "store/basic_price_parts.h"
#include "store/basic_sheet_header.h"
#include "store/bunrui_records.h"
#include "store/cost_item_names.h"
#include "store/damage.h"
#include "store/file_names.h"
#include "store/mei_index_block.h"
#include "store/mei_line_record.h"
#include "store/record_io.h"
#include "store/shokei_names.h"
#include "store/shokei_record.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"
#include "store/tanka_store_a.h"
#include "store/uchi_record.h"
#include "store/uchi_store.h"
#include "store_fixture.h"
#include "support/fuzz.h"

namespace decoder_fuzz_test {

using storetest::StoreTest;
using testsupport::damagedInputs;
using testsupport::firstBadRead;

// Decoding in memory is cheap; inputs that go through files are fewer.
constexpr int kInputs = 300;
constexpr int kFileInputs = 40;

template <class R>
class RecordDecoding : public StoreTest {};

using Layouts = ::testing::Types<store::TankaRecordA, store::TankaRecordB, store::MeiLineRecordA,
                                 store::MeiLineRecord, store::ShokeiRecord, store::UchiRecord,
                                 store::UchiExtRecord, store::Bunrui1Record, store::Bunrui2Record,
                                 store::Bunrui3Record, store::MeiIndexBlock>;
TYPED_TEST_SUITE(RecordDecoding, Layouts);

// Bytes of the record's own length always decode and encode again to a record
// of that length; any other length is refused with 59. A file of damaged
// records reads whole records and refuses the cut one with 62. The number
// check reads the stored bytes as the decoded record has them.
TYPED_TEST(RecordDecoding, DamagedBytesDecodeOrAreRefusedWithAFileError) {
    using R = TypeParam;
    const std::string good = R().encode();
    ASSERT_EQ(good.size(), static_cast<std::size_t>(R::kLength));
    const auto inputs = damagedInputs(good, 1234u + R::kLength, kInputs);
    EXPECT_EQ(firstBadRead(inputs,
                           [](const std::string& bytes) {
                               if (bytes.size() != static_cast<std::size_t>(R::kLength)) {
                                   try {
                                       R::decode(bytes);
                                   } catch (const vb::PlatformError& e) {
                                       EXPECT_EQ(e.number(), vb::err::BadRecordLength);
                                       return;
                                   }
                                   ADD_FAILURE() << "a record of " << bytes.size() << " bytes decoded";
                                   return;
                               }
                               EXPECT_EQ(R::decode(bytes).encode().size(), bytes.size());
                               // The number check of the stored bytes says what the one of the decoded record says.
                               if constexpr (requires { R::fields(); }) {
                                   EXPECT_EQ(store::HasUnreadableNumberStored<R>(bytes),
                                             store::HasUnreadableNumber(R::decode(bytes)));
                               }
                           }),
              "");

    const std::string path = this->area.file("damaged.mas");
    EXPECT_EQ(firstBadRead(damagedInputs(good, 4321u + R::kLength, kFileInputs),
                           [&](const std::string& bytes) {
                               vb::BinaryFile::writeAll(path, bytes);
                               const int32_t whole = store::recordCount<R>(path);
                               for (int32_t r = 1; r <= whole; ++r) store::readRecord<R>(path, r);
                               try {
                                   store::readRecord<R>(path, whole + 1);
                                   ADD_FAILURE() << "record past the end read";
                               } catch (const vb::PlatformError& e) {
                                   EXPECT_EQ(e.number(), vb::err::InputPastEnd);
                               }
                           }),
              "");
}

// The check of stored numbers at the edges: each value in a Double field
// (a district price) and in a Single field (the multiplier) of a stored price
// is unreadable exactly when the number rule says so.
TEST(StoredNumberCheck, EdgeValuesAreJudgedAsTheNumberRuleJudgesThem) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double values[] = {0.0,
                             -0.0,
                             123.5,
                             -123.5,
                             1e15,
                             -1e15,
                             std::nextafter(1e15, inf),
                             -std::nextafter(1e15, inf),
                             std::nextafter(1e15, 0.0),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(),
                             inf,
                             -inf,
                             nan,
                             -nan};
    for (const double v : values) {
        SCOPED_TRACE(v);
        store::TankaRecordA asDouble;
        asDouble.Price[7] = v;
        EXPECT_EQ(store::HasUnreadableNumberStored<store::TankaRecordA>(asDouble.encode()), store::UnreadableNumber(v));
        // A finite value beyond a Single's range has no Single to be stored as.
        if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) continue;
        store::TankaRecordA asSingle;
        asSingle.Multiplier = static_cast<float>(v);
        EXPECT_EQ(store::HasUnreadableNumberStored<store::TankaRecordA>(asSingle.encode()),
                  store::UnreadableNumber(static_cast<double>(static_cast<float>(v))));
    }
}

// The parts a recalculation reads of a price or a line, decoded from the
// stored bytes alone, are bit for bit those of the whole record decoded,
// whatever the bytes (texts of bytes no text decodes to, numbers that are not
// numbers); any other length is refused with 59.
std::vector<uint64_t> BitsOfValues(const store::DistrictValues& values) {
    std::vector<uint64_t> bits;
    for (const double v : values) bits.push_back(std::bit_cast<uint64_t>(v));
    return bits;
}
std::vector<uint64_t> BitsOf(const store::BasicPriceParts& p) {
    std::vector<uint64_t> bits{static_cast<uint64_t>(static_cast<uint32_t>(p.Code))};
    const store::BasicComponent c = p.component();
    for (const auto* values : {&c.price, &c.niji})
        for (const double v : *values) bits.push_back(std::bit_cast<uint64_t>(v));
    for (const double v : {c.initialPrice, c.budget, c.shobun, c.kanzai}) bits.push_back(std::bit_cast<uint64_t>(v));
    for (const char f : {c.composed ? '+' : '-', c.priceKind, c.kanzaiFlag})
        bits.push_back(static_cast<unsigned char>(f));
    return bits;
}
std::vector<uint64_t> BitsOf(const store::BasicLineParts& p) {
    return {static_cast<uint32_t>(p.ComponentCode), static_cast<uint32_t>(p.OwnerCode),
            std::bit_cast<uint64_t>(p.Quantity), p.base1 ? 1u : 0u, p.base2 ? 1u : 0u};
}
std::vector<uint64_t> BitsOf(const store::JobLineParts& p) {
    return {static_cast<uint32_t>(p.ComponentCode), static_cast<uint32_t>(p.OwnerCode),
            std::bit_cast<uint64_t>(p.Quantity[0]), std::bit_cast<uint64_t>(p.Quantity[1]), p.base1 ? 1u : 0u,
            p.base2 ? 1u : 0u};
}

std::vector<uint64_t> BitsOf(const store::BasicSheetHeader& h) {
    std::vector<uint64_t> bits{static_cast<uint32_t>(h.Code), static_cast<unsigned char>(h.settings.zappiMode),
                               std::bit_cast<uint64_t>(h.settings.UnitBase),
                               std::bit_cast<uint32_t>(h.settings.Multiplier),
                               static_cast<uint16_t>(h.settings.SheetQty), h.settings.sig4Off ? 1u : 0u,
                               h.budgetManual ? 1u : 0u, std::bit_cast<uint64_t>(h.unitBase),
                               std::bit_cast<uint32_t>(h.multiplier), static_cast<uint16_t>(h.sheetQty)};
    for (const store::DistrictValues& values : {h.prices.price(), h.prices.niji()})
        for (const double v : values) bits.push_back(std::bit_cast<uint64_t>(v));
    for (const double v : {h.kanzai, h.shobun, h.budget}) bits.push_back(std::bit_cast<uint64_t>(v));
    for (const char f : {h.rateFlag2, h.rateFlag1, h.meisaiMark}) bits.push_back(static_cast<unsigned char>(f));
    bits.push_back(std::bit_cast<uint32_t>(h.regYearMonth));
    bits.push_back(h.encodesAsStored ? 1u : 0u);
    return bits;
}

// A part type's of() of the whole record decoded, told whether the record
// encodes as stored when it asks.
template <class P>
P PartsOfWhole(const std::string& bytes) {
    const auto whole = P::Stored::decode(bytes);
    if constexpr (requires { P::of(whole, true); })
        return P::of(whole, whole.encode() == bytes);
    else
        return P::of(whole);
}

template <class P>
void ExpectPartsOfTheWholeRecord(const std::string& good, uint32_t seed) {
    using R = typename P::Stored;
    std::vector<std::string> inputs = damagedInputs(good, seed, kInputs);
    // Each flag byte alone: a lead byte without its trail byte, a byte no
    // character has, a blank.
    for (const char* field : {"MeisaiMark", "PriceKind", "KanzaiFlag", "Base1Flag", "Base2Flag", "RateFlag1",
                              "RateFlag2", "ZappiMode", "Sig4Off", "BudgetManual", "Name"}) {
        int at = -1;
        for (const auto& f : R::fields())
            if (std::string_view(f.name) == field) at = f.offset;
        if (at < 0) continue;
        for (const char b : {'\x81', '\xFF', '\xA0', ' ', '1', '+'}) {
            std::string bytes = good;
            bytes[static_cast<std::size_t>(at)] = b;
            inputs.push_back(bytes);
        }
    }
    EXPECT_EQ(firstBadRead(inputs,
                           [](const std::string& bytes) {
                               if (bytes.size() != static_cast<std::size_t>(P::kLength)) {
                                   try {
                                       P::decode(bytes);
                                   } catch (const vb::PlatformError& e) {
                                       EXPECT_EQ(e.number(), vb::err::BadRecordLength);
                                       return;
                                   }
                                   ADD_FAILURE() << "parts of " << bytes.size() << " bytes decoded";
                                   return;
                               }
                               EXPECT_EQ(BitsOf(P::decode(bytes)), BitsOf(PartsOfWhole<P>(bytes)));
                               // The district prices, kept in less room, read
                               // back as the whole record holds them.
                               if constexpr (requires(P p) { p.prices; }) {
                                   const auto whole = P::Stored::decode(bytes);
                                   const P parts = P::decode(bytes);
                                   EXPECT_EQ(BitsOfValues(parts.prices.price()), BitsOfValues(whole.Price.v));
                                   EXPECT_EQ(BitsOfValues(parts.prices.niji()), BitsOfValues(whole.NijiPrice.v));
                               }
                               if constexpr (requires { typename P::AlsoFrom; }) {
                                   EXPECT_EQ(BitsOf(P::decode(bytes)), BitsOf(P::of(P::AlsoFrom::decode(bytes))));
                               }
                           }),
              "");
}

TEST(RecordParts, PartsDecodedFromTheBytesAreThoseOfTheWholeRecord) {
    store::TankaRecordA price;
    price.Code = 81234;
    for (int d = 1; d <= 28; ++d) {
        price.Price[d] = 1000.25 * d;
        price.NijiPrice[d] = 3.5 * d;
    }
    price.BudgetPrice = 777;
    price.ShobunAmount = 12;
    price.KanzaiAmount = 34;
    price.MeisaiMark = "+";
    price.PriceKind = "1";
    price.KanzaiFlag = "1";
    ExpectPartsOfTheWholeRecord<store::BasicPriceParts>(price.encode(), 99u);
    price.ZappiMode = "2";
    price.Sig4Off = "1";
    price.SheetQty = 3;
    price.RateFlag2 = "1";
    price.RegYearMonth = 202612;
    ExpectPartsOfTheWholeRecord<store::BasicSheetHeader>(price.encode(), 96u);

    store::MeiLineRecordA line;
    line.ComponentCode = 1234;
    line.OwnerCode = 81234;
    line.Quantity = 2.75;
    line.Base1Flag = "1";
    line.Base2Flag = "1";
    ExpectPartsOfTheWholeRecord<store::BasicLineParts>(line.encode(), 98u);

    store::MeiLineRecord jobLine;
    jobLine.ComponentCode = 20;
    jobLine.OwnerCode = 3000;
    jobLine.Quantity = {1.5, 2.25};
    jobLine.Base1Flag = "1";
    ExpectPartsOfTheWholeRecord<store::JobLineParts>(jobLine.encode(), 97u);
}

class StoreReaders : public StoreTest {};

// Index files of any content: a look-up answers a record number or 0 and a
// slot write keeps the file's blocks whole.
TEST_F(StoreReaders, DamagedIndexFilesAreSearchedWithoutHarm) {
    for (const store::SlotLayout layout : {store::kCodeSlots, store::kText10Slots, store::kClassSlots}) {
        const std::string path = area.file("index.mas");
        const std::string good(static_cast<std::size_t>(layout.blockLength) * 2, layout.fill);
        const auto inputs = damagedInputs(good, 77u + static_cast<uint32_t>(layout.slotWidth), kFileInputs);
        EXPECT_EQ(firstBadRead(inputs,
                               [&](const std::string& bytes) {
                                   vb::BinaryFile::writeAll(path, bytes);
                                   store::SlotIndex::forgetAll();
                                   store::SlotIndex index(path, layout);
                                   const std::string key = bytes.substr(0, std::min<std::size_t>(
                                                                               bytes.size(), layout.slotWidth));
                                   const int32_t r = index.findFirst(key);
                                   EXPECT_GE(r, 0);
                                   index.findAll(key);
                                   index.writeSlot(3, std::string(1, '1'));
                                   EXPECT_EQ(index.readSlot(3).substr(0, 1), "1");
                               }),
                  "")
            << layout.slotWidth;
    }
}

// The settings and name files the record layer reads fall back to their
// defaults on any content instead of raising.
TEST_F(StoreReaders, DamagedSettingsAndNameFilesFallBackQuietly) {
    const std::vector<testsupport::FileReader> readers = {
        {shell::dataFile(store::files::kCodeKind), "1\r\n", [] { store::LoadCodeKind(); }},
        {shell::programFile(shell::files::kCurrentDistrict), "3\r\n", [] { store::LoadCurrentDistrict(); }},
        {shell::dataFile(store::files::kCalcBasisFlag), "1\r\n", [] { store::ReadCalcBasisFlag(); }},
        {shell::dataFile(store::files::kCostItemNames), "\"共通仮設費\"\r\n\"現場管理費\"\r\n",
         [] { store::LoadCostItemNames(); }},
        {shell::dataFile(store::files::kShokei), std::string(80, ' '), [] { store::LoadShokeiNames(); }},
        {shell::dataFile(store::files::kDistrictNames), std::string(28 * 10, ' '),
         [] { store::LoadDistrictNames(); }},
    };
    EXPECT_EQ(testsupport::firstBadFileRead(readers, 500, kFileInputs, true), "");
}

}  // namespace
