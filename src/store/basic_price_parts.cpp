/*
 * Gathers the parts of a basic unit price from three sources: the stored bytes, a whole decoded
 * record, or a sheet header kept by the run. The three fill the same fields, so component() can
 * rebuild a line's component without knowing which source was used. A field added to the parts has
 * to be filled in decode and in both of() functions.
 */
#include "store/basic_price_parts.h"

#include "platform/vb/error.h"
#include "store/record_codec.h"

namespace store {

namespace {

// Where the fields the parts hold are stored, found once in the record's table.
struct Places {
    int code, price, niji, budget, shobun, kanzai, meisaiMark, priceKind, kanzaiFlag;
};

const Places& places() {
    // The initializers follow the order in which Places declares its members; as all are int, a
    // swapped pair would compile and read the wrong field.
    static const Places p{
        TankaRecordA::offset("Code"),         TankaRecordA::offset("Price"),      TankaRecordA::offset("NijiPrice"),
        TankaRecordA::offset("BudgetPrice"),  TankaRecordA::offset("ShobunAmount"), TankaRecordA::offset("KanzaiAmount"),
        TankaRecordA::offset("MeisaiMark"),   TankaRecordA::offset("PriceKind"),  TankaRecordA::offset("KanzaiFlag"),
    };
    return p;
}

}  // namespace

BasicPriceParts BasicPriceParts::decode(std::string_view bytes) {
    // Nothing is read before the length is known to be one record, since the offsets are applied
    // to the raw pointer.
    if (bytes.size() != static_cast<std::size_t>(kLength)) vb::raise(vb::err::BadRecordLength);
    const Places& at = places();
    const char* stored = bytes.data();
    BasicPriceParts p;
    p.Code = codec::storedNumber<int32_t>(stored + at.code);
    p.composed = codec::storedFlag(stored + at.meisaiMark) == '+';
    p.priceKind = codec::storedFlag(stored + at.priceKind);
    p.kanzaiFlag = codec::storedFlag(stored + at.kanzaiFlag);
    p.budget = codec::storedNumber<double>(stored + at.budget);
    p.shobun = codec::storedNumber<double>(stored + at.shobun);
    p.kanzai = codec::storedNumber<double>(stored + at.kanzai);
    p.prices = DistrictPrices::decode(stored + at.price, stored + at.niji);
    return p;
}

BasicPriceParts BasicPriceParts::of(const TankaRecordA& record) {
    // Taking the values through DistrictComponentOf keeps its rules for marks and flags in one
    // place; only the code comes from the record itself.
    const BasicComponent c = DistrictComponentOf(record);
    BasicPriceParts p;
    p.Code = record.Code;
    p.composed = c.composed;
    p.priceKind = c.priceKind;
    p.kanzaiFlag = c.kanzaiFlag;
    p.budget = c.budget;
    p.shobun = c.shobun;
    p.kanzai = c.kanzai;
    p.prices = DistrictPrices(c.price, c.niji);
    return p;
}

BasicPriceParts BasicPriceParts::of(const BasicSheetHeader& h) {
    BasicPriceParts p;
    p.Code = h.Code;
    // The header keeps the mark as a byte, so the test for a composed price is made here, as
    // decode makes it.
    p.composed = h.meisaiMark == '+';
    p.priceKind = h.priceKind;
    p.kanzaiFlag = h.kanzaiFlag;
    p.budget = h.budget;
    p.shobun = h.shobun;
    p.kanzai = h.kanzai;
    p.prices = h.prices;
    return p;
}

BasicComponent BasicPriceParts::component() const {
    BasicComponent c;
    c.price = prices.price();
    c.niji = prices.niji();
    // The parts hold no initial price, so a component made from them has 0 there.
    c.initialPrice = 0;
    c.budget = budget;
    c.shobun = shobun;
    c.kanzai = kanzai;
    c.composed = composed;
    c.priceKind = priceKind;
    c.kanzaiFlag = kanzaiFlag;
    return c;
}

}  // namespace store
