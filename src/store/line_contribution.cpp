/*
 * Turns stored unit price records into the components that the line pricing templates multiply by
 * a quantity. A job record converts directly, while a basic record first becomes a component for
 * all districts, from which ComponentAt picks one. The flags pass through FlagsOf in both cases,
 * so job and basic prices are classed alike.
 */
#include "store/line_contribution.h"

#include <string>

#include "platform/vb/error.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace store {

namespace {

bool Is(const std::string& field, char c) { return !field.empty() && field[0] == c; }
char FirstOf(const std::string& field) { return field.empty() ? ' ' : field[0]; }

template <class V, class R>
void FlagsOf(PricedComponent<V>& c, const R& t) {
    c.composed = Is(t.MeisaiMark, '+');
    c.priceKind = FirstOf(t.PriceKind);
    c.kanzaiFlag = FirstOf(t.KanzaiFlag);
}

}  // namespace

JobComponent ComponentOf(const TankaRecordB& t) {
    JobComponent c;
    c.price = t.Price[1];
    c.initialPrice = t.Price[0];
    c.niji = t.NijiPrice[1];
    c.budget = t.BudgetPrice[1];
    c.shobun = t.ShobunAmount[1];
    c.kanzai = t.KanzaiAmount[1];
    FlagsOf(c, t);
    return c;
}

JobComponent ComponentOf(const TankaRecordA& t, int district) { return ComponentAt(DistrictComponentOf(t), district); }

BasicComponent DistrictComponentOf(const TankaRecordA& t) {
    BasicComponent c;
    c.price = t.Price.v;
    c.niji = t.NijiPrice.v;
    // Left at 0 because this form has room for one initial price, not one per district;
    // ComponentAt fills it from the chosen district's price.
    c.initialPrice = 0;
    c.budget = t.BudgetPrice;
    c.shobun = t.ShobunAmount;
    c.kanzai = t.KanzaiAmount;
    FlagsOf(c, t);
    return c;
}

JobComponent ComponentAt(const BasicComponent& b, int district) {
    // District 28 reads index 27; 0 and 29 raise error 9 before the arrays are touched.
    if (district < 1 || district > kDistrictCount) vb::raise(vb::err::SubscriptOutOfRange);
    const auto d = static_cast<std::size_t>(district - 1);
    JobComponent c;
    c.price = b.price[d];
    c.initialPrice = c.price;
    c.niji = b.niji[d];
    c.budget = b.budget;
    c.shobun = b.shobun;
    c.kanzai = b.kanzai;
    c.composed = b.composed;
    c.priceKind = b.priceKind;
    c.kanzaiFlag = b.kanzaiFlag;
    return c;
}

}  // namespace store
