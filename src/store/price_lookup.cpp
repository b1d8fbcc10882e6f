#include "store/price_lookup.h"

#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace store {

const TankaRecordB& ResolvedPrice::job() const {
    static const TankaRecordB blank;
    return jobFound ? *jobFound : blank;
}

const TankaRecordA& ResolvedPrice::basic() const {
    static const TankaRecordA blank;
    return basicFound ? *basicFound : blank;
}

bool ResolvedPrice::composed() const {
    if (isJob()) return job().MeisaiMark == "+";
    if (isBasic()) return basic().MeisaiMark == "+";
    return false;
}

JobComponent ResolvedPrice::component(int district) const {
    if (isJob()) return ComponentOf(job());
    if (isBasic()) return ComponentOf(basic(), district);
    return {};
}

ResolvedPrice ResolvePrice(int32_t code) {
    ResolvedPrice p;
    // Prices have codes 1..99999: a blank line (code 0) is no price, and
    // looking 0 up would read past the master's end.
    if (code < 1) return p;
    if (auto b = ShareTankaB(code)) {
        p.record = b.record;
        p.jobFound = std::move(b.value);
    } else if (auto a = ShareTankaA(code)) {
        p.record = -a.record;
        p.basicFound = std::move(a.value);
    }
    return p;
}

}  // namespace store
