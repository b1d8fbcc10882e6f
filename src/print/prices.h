#pragma once
// The unit prices a printed line names, read as values: a job's own price
// (.RDM) looked up first, then the basic master (nM-DATA.mas), with the
// figures of the printed job's district for a basic price (print/request.h).
#include <cstdint>
#include <string>

#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace print {

struct LinePrice {
    enum class Source { None, Job, Basic };
    Source source = Source::None;
    int32_t record = 0;
    store::TankaRecordB job;
    store::TankaRecordA basic;

    bool found() const { return source != Source::None; }
    bool isJob() const { return source == Source::Job; }
    bool composed() const;                 // MeisaiMark "+"
    bool shobunFlag() const;               // PriceKind "1": a disposal cost
    bool kanzaiFlag() const;               // KanzaiFlag "1": a pipe material
    double price() const;                  // current (job element 1, basic district price)
    double initialPrice() const;           // job element 0, basic the district price
    double niji() const;
    double shobunPart() const;             // disposal amount contained (job element 1)
    double kanzaiPart() const;
    const std::string& name() const;
    const std::string& spec() const;
    const std::string& unit() const;
};

// The amounts of a priced line, each the exact product floored to yen: q ×
// the price, the secondary price, the disposal and pipe parts (the whole
// amount of a price that is itself a disposal cost or pipe material), and
// q0 × the initial price.
struct LineAmounts {
    double amount = 0, niji = 0, initial = 0, shobun = 0, kanzai = 0;
};
LineAmounts AmountsOf(const LinePrice& p, double q, double q0);

// The extra unit price chosen by ExtraAmountKind: the secondary price
// (mode 1, "(" ")") or, for a disposal cost or pipe material, the price
// itself or a composed job price's contained part (mode 2, "[" "]"). Value
// 0 when there is none.
struct ExtraPrice {
    double value = 0;
    int mode = -1;
};
ExtraPrice ExtraUnitPrice(const LinePrice& p);

// Record r of the printed job's prices / of the basic master.
store::TankaRecordB ReadJobPrice(int32_t r);
store::TankaRecordA ReadBasicPrice(int32_t r);
// The price of a code: the job's first, then the basic master; not found
// when the code is below 1 or registered in neither.
LinePrice FindLinePrice(int32_t code);
// The basic price at record r (not found when r < 1).
LinePrice BasicLinePrice(int32_t r);

}  // namespace print
