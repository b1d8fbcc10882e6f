#pragma once
// The unit prices a printed line names, read as values: a job's own price
// (.RDM) looked up first, then the basic master (nM-DATA.mas), with the
// figures of the current district for a basic price.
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

// Record r of the open job's prices / of the basic master.
store::TankaRecordB ReadJobPrice(int32_t r);
store::TankaRecordA ReadBasicPrice(int32_t r);
// The price of a code: the job's first, then the basic master; not found
// when the code is below 1 or registered in neither.
LinePrice FindLinePrice(int32_t code);
// The basic price at record r (not found when r < 1).
LinePrice BasicLinePrice(int32_t r);

}  // namespace print
