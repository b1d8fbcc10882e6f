/*
 * Reads a basic sheet's header for a recomputation, from stored bytes or from a whole record. Two
 * views are filled side by side: the settings, adjusted to what the computation takes, and the
 * written fields as they are stored, so that new results can be compared with the old ones.
 * encodesAsStored completes that comparison, telling whether writing the unchanged record would
 * give the same bytes. decode works this out itself, while of() takes it from its caller.
 */
#include "store/basic_sheet_header.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/vb/error.h"
#include "store/record_codec.h"

namespace store {

namespace {

// Where the fields are stored, found once in the record's table.
struct Places {
    // The order of these members matters: places() fills them by position.
    int code, zappi, unitBase, multiplier, sheetQty, sig4Off, budgetManual;
    int price, niji, kanzai, shobun, budget, rateFlag2, rateFlag1, meisaiMark, regYearMonth, priceKind, kanzaiFlag;
};

const Places& places() {
    // Built on the first call and kept, so the look-ups by field name are not repeated for each
    // record.
    static const Places p = [] {
        auto at = [](const char* field) { return TankaRecordA::offset(field); };
        return Places{at("Code"),        at("ZappiMode"),    at("UnitBase"),     at("Multiplier"),
                      at("SheetQty"),    at("Sig4Off"),      at("BudgetManual"), at("Price"),
                      at("NijiPrice"),   at("KanzaiAmount"), at("ShobunAmount"), at("BudgetPrice"),
                      at("RateFlag2"),   at("RateFlag1"),    at("MeisaiMark"),   at("RegYearMonth"),
                      at("PriceKind"),   at("KanzaiFlag")};
    }();
    return p;
}

// Whether decoding the record and encoding it again gives the same bytes.
// Numbers and raw bytes always do; a text does when it is ASCII.
bool EncodesAsStored(std::string_view bytes) {
    // Offset and size of each text field, collected once from the record's field table.
    static const std::vector<std::pair<int, int>> texts = [] {
        std::vector<std::pair<int, int>> t;
        for (const auto& f : TankaRecordA::fields())
            if (f.kind == codec::Kind::Text) t.emplace_back(f.offset, f.size());
        return t;
    }();
    // The costly round trip through the whole record runs only when a text holds a byte of 0x80 or
    // above, and at most once, as the first such byte settles the answer.
    for (const auto& [offset, size] : texts)
        for (int i = 0; i < size; ++i)
            if (static_cast<unsigned char>(bytes[static_cast<std::size_t>(offset + i)]) >= 0x80)
                return TankaRecordA::decode(bytes).encode() == bytes;
    return true;
}

}  // namespace

BasicSheetHeader BasicSheetHeader::decode(std::string_view bytes) {
    if (bytes.size() != static_cast<std::size_t>(kLength)) vb::raise(vb::err::BadRecordLength);
    const Places& at = places();
    const char* stored = bytes.data();
    BasicSheetHeader h;
    h.Code = codec::storedNumber<int32_t>(stored + at.code);
    h.unitBase = codec::storedNumber<double>(stored + at.unitBase);
    h.multiplier = codec::storedNumber<float>(stored + at.multiplier);
    h.sheetQty = codec::storedNumber<int16_t>(stored + at.sheetQty);
    h.settings.zappiMode = codec::storedFlag(stored + at.zappi);
    h.settings.UnitBase = h.unitBase;
    h.settings.Multiplier = h.multiplier;
    // Only the settings are corrected: a stored 0 gives settings.SheetQty 1 while h.sheetQty stays
    // 0, so a comparison with the value to be written still sees the difference.
    h.settings.SheetQty = h.sheetQty >= 1 ? h.sheetQty : int16_t{1};
    h.settings.sig4Off = codec::storedFlag(stored + at.sig4Off) == '1';
    h.budgetManual = codec::storedFlag(stored + at.budgetManual) == '1';
    h.prices = DistrictPrices::decode(stored + at.price, stored + at.niji);
    h.kanzai = codec::storedNumber<double>(stored + at.kanzai);
    h.shobun = codec::storedNumber<double>(stored + at.shobun);
    h.budget = codec::storedNumber<double>(stored + at.budget);
    // A mark byte that is not ASCII is none of the marks a recomputation writes.
    auto mark = [stored](int offset) { return static_cast<unsigned char>(stored[offset]) < 0x80 ? stored[offset] : '\x80'; };
    // These three are compared as bytes with what would be written: '+' stays '+', while a lead
    // byte such as 0x83 becomes 0x80 and matches no ASCII mark.
    h.rateFlag2 = mark(at.rateFlag2);
    h.rateFlag1 = mark(at.rateFlag1);
    h.meisaiMark = mark(at.meisaiMark);
    h.regYearMonth = codec::storedNumber<float>(stored + at.regYearMonth);
    h.priceKind = codec::storedFlag(stored + at.priceKind);
    h.kanzaiFlag = codec::storedFlag(stored + at.kanzaiFlag);
    h.encodesAsStored = EncodesAsStored(bytes);
    return h;
}

// The default for encodesAsStored is false, the cautious answer: a caller passes true only when it
// knows that the record encodes back to its stored bytes.
BasicSheetHeader BasicSheetHeader::of(const TankaRecordA& t, bool encodesAsStored) {
    BasicSheetHeader h;
    h.Code = t.Code;
    h.settings = SheetSettingsOf(t);
    h.budgetManual = !t.BudgetManual.empty() && t.BudgetManual[0] == '1';
    h.unitBase = t.UnitBase;
    h.multiplier = t.Multiplier;
    h.sheetQty = t.SheetQty;
    h.prices = DistrictPrices(t.Price.v, t.NijiPrice.v);
    h.kanzai = t.KanzaiAmount;
    h.shobun = t.ShobunAmount;
    h.budget = t.BudgetPrice;
    // A one-byte text stored as it encodes is its own byte when ASCII; any
    // other byte is none of the marks a recomputation writes.
    auto byteOf = [](const std::string& flag) { return flag.size() == 1 ? flag[0] : '\x80'; };
    // An empty or longer text also becomes 0x80 here, so it counts as different from every ASCII
    // mark.
    h.rateFlag2 = byteOf(t.RateFlag2);
    h.rateFlag1 = byteOf(t.RateFlag1);
    h.meisaiMark = byteOf(t.MeisaiMark);
    h.regYearMonth = t.RegYearMonth;
    // Unlike the marks above, an empty kind or flag is read as a blank, the fields' default,
    // because a line's component takes these values.
    h.priceKind = t.PriceKind.empty() ? ' ' : t.PriceKind[0];
    h.kanzaiFlag = t.KanzaiFlag.empty() ? ' ' : t.KanzaiFlag[0];
    h.encodesAsStored = encodesAsStored;
    return h;
}

}  // namespace store
