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
    static const Places p{
        TankaRecordA::offset("Code"),         TankaRecordA::offset("Price"),      TankaRecordA::offset("NijiPrice"),
        TankaRecordA::offset("BudgetPrice"),  TankaRecordA::offset("ShobunAmount"), TankaRecordA::offset("KanzaiAmount"),
        TankaRecordA::offset("MeisaiMark"),   TankaRecordA::offset("PriceKind"),  TankaRecordA::offset("KanzaiFlag"),
    };
    return p;
}

}  // namespace

BasicPriceParts BasicPriceParts::decode(std::string_view bytes) {
    if (bytes.size() != static_cast<std::size_t>(kLength)) vb::raise(vb::err::BadRecordLength);
    const Places& at = places();
    const char* stored = bytes.data();
    BasicPriceParts p;
    p.Code = codec::storedNumber<int32_t>(stored + at.code);
    BasicComponent& c = p.component;
    for (int d = 0; d < kDistrictCount; ++d) {
        c.price[static_cast<std::size_t>(d)] = codec::storedNumber<double>(stored + at.price + 8 * d);
        c.niji[static_cast<std::size_t>(d)] = codec::storedNumber<double>(stored + at.niji + 8 * d);
    }
    c.initialPrice = 0;
    c.budget = codec::storedNumber<double>(stored + at.budget);
    c.shobun = codec::storedNumber<double>(stored + at.shobun);
    c.kanzai = codec::storedNumber<double>(stored + at.kanzai);
    c.composed = codec::storedFlag(stored + at.meisaiMark) == '+';
    c.priceKind = codec::storedFlag(stored + at.priceKind);
    c.kanzaiFlag = codec::storedFlag(stored + at.kanzaiFlag);
    return p;
}

BasicPriceParts BasicPriceParts::of(const TankaRecordA& record) {
    return BasicPriceParts{record.Code, DistrictComponentOf(record)};
}

BasicPriceParts BasicPriceParts::of(const BasicSheetHeader& h) {
    BasicPriceParts p;
    p.Code = h.Code;
    BasicComponent& c = p.component;
    c.price = h.price;
    c.niji = h.niji;
    c.initialPrice = 0;
    c.budget = h.budget;
    c.shobun = h.shobun;
    c.kanzai = h.kanzai;
    c.composed = h.meisaiMark == '+';
    c.priceKind = h.priceKind;
    c.kanzaiFlag = h.kanzaiFlag;
    return p;
}

}  // namespace store
