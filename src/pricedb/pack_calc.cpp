#include "pricedb/pack_calc.h"

#include "platform/decimal/cut.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"
#include "pricedb/pack_rules.h"

namespace pricedb {

using store::cell;
using Money = dec::Currency;

namespace {

double d(const Money& m) { return m.toDouble(); }
Money money(double v) { return Money::fromDouble(v); }

using dec::Decimal;
using vb::Single;
using Ratios = std::array<Single, 5>;

Decimal exact(const Money& m) { return Decimal::fromCurrency(m); }
const Decimal kHundred = Decimal::fromInt(100);

// (g / 100) × a / s of one item, 0 when its standard price is 0; the ratio
// enters as the decimal it shows.
template <std::size_t N>
Decimal term(Single g, const std::array<Money, N>& prices, int item) {
    const Money& s = cell(prices, item, 0);
    if (s == Money()) return Decimal();
    return Decimal::fromSingle(g) / kHundred * exact(cell(prices, item, 1)) / exact(s);
}

// The sum of the item ratios 1 to `items` as the decimals they show.
Decimal exactRatioSum(const Ratios& ratio, int items) {
    Decimal sum;
    for (int i = 1; i <= items; ++i) sum += Decimal::fromSingle(ratio[static_cast<std::size_t>(i)]);
    return sum;
}

// Cut to five decimals: Int(q × 100000 + 0.0001) / 100000, kept as a Single.
float cutQuantity(const Decimal& q) {
    // cut: a quantity cut exactly, into its Single field
    return static_cast<float>(dec::cut(q, 5, dec::Cut::intPlus("0.0001")).toDouble());
}

// An estimated quantity num / den, times the area quantity `a` when one is
// given, cut: the Singles enter as the decimals they show and the quotient is
// taken once, so a figure the ratios make whole is not cut a step low.
float estimatedQuantity(Decimal num, const Decimal& den, const Single* a) {
    if (a != nullptr) num *= Decimal::fromSingle(*a);
    return cutQuantity(num / den);
}

// The estimated quantities of one group of `items` items.
template <std::size_t N>
void groupQuantities(const Ratios& ratio, const std::array<Money, N>& prices, int items, const Decimal& p0, Ratios& out,
                     const std::array<Single, 8>* qty) {
    const Decimal sum = exactRatioSum(ratio, items);
    // No quantities when the first ratio is not above 0 or the ratios add up
    // to 0.
    const bool none = ratio[1] <= 0 || sum.isZero();
    for (int i = 1; i <= items; ++i) {
        Single& q = out[static_cast<std::size_t>(i)];
        q = 0;
        const Money& s = cell(prices, i, 0);
        if (none || s == Money()) continue;
        const Single* a = nullptr;
        if (qty) {
            const Single& area = cell(*qty, i, 1);
            if (area != 0 && area != 1) a = &area;
        }
        // share / (sum of the item ratios) × ratio / 100 × p0 / s
        q = estimatedQuantity(
            Decimal::fromSingle(ratio[0]) * Decimal::fromSingle(ratio[static_cast<std::size_t>(i)]) * p0,
            sum * kHundred * exact(s), a);
    }
}

// Cut to the 50 bytes of a stored 規格 text.
std::string boxText(const std::string& t) { return text::cutToWidth(t, 50); }

void removeFirst(std::string& t, const std::string& word) {
    const auto at = t.find(word);
    if (at != std::string::npos) t.erase(at, word.size());
}

}  // namespace

PackCalcState::PackCalcState() {
    // The texts of a fresh calculation are empty, not blank fields.
    for (auto* group : {&CondLevelText, &CondLevelPrintText, &CondLevelTitle}) group->fill("");
    for (auto* group : {&KSpec, &RSpec, &ZSpec, &SSpec}) group->fill("");
}

void ApplyItemPremiums(PackCalcState& s) {
    for (int i = 1; i <= 3; ++i)
        cell(s.KPrice, i, 1) = money(PremiumPrice(d(cell(s.KUnitPrice, i, 1)), s.KFactor[static_cast<std::size_t>(i - 1)]));
    for (int i = 1; i <= 4; ++i)
        cell(s.RPrice, i, 1) = money(PremiumPrice(d(cell(s.RUnitPrice, i, 1)), s.RFactor[static_cast<std::size_t>(i - 1)]));
    for (int i = 1; i <= 4; ++i)
        for (int c = 0; c <= 1; ++c)
            cell(s.ZPrice, i, c) = money(PremiumPrice(d(cell(s.ZUnitPrice, i, c)), cell(s.ZQty, i, c)));
    for (int c = 0; c <= 1; ++c) cell(s.SPrice, 1, c) = money(PremiumPrice(d(cell(s.SUnitPrice, 1, c)), cell(s.SQty, 1, c)));
}

void ComputeEstQuantities(PackCalcState& s) {
    const Decimal p0 = Decimal::fromDouble(s.StdPrice);
    groupQuantities(s.KRatio, s.KPrice, 3, p0, s.KEstQty, nullptr);
    groupQuantities(s.RRatio, s.RPrice, 4, p0, s.REstQty, nullptr);
    groupQuantities(s.ZRatio, s.ZPrice, 4, p0, s.ZEstQty, &s.ZQty);
    Single& q = s.SEstQty[1];
    q = 0;
    const Money& sp = cell(s.SPrice, 1, 0);
    if (s.SRatio[1] > 0 && sp > Money()) {
        const Single& area = cell(s.SQty, 1, 1);
        const Single* a = area != 0 && area != 1 ? &area : nullptr;
        q = estimatedQuantity(Decimal::fromSingle(s.SRatio[1]) * p0, kHundred * exact(sp), a);  // S / 100 × p0 / s
    }
}

PackFactor ComputePackFactor(const PackCalcState& s) {
    // In the decimal type, the Single ratios as the decimals they show: a
    // package whose item prices equal their standard prices has the factor
    // 1 exactly, and its price is the standard price to the yen.
    Decimal tk, tr, tz, sf;
    for (int i = 1; i <= 3; ++i) tk += term(s.KRatio[static_cast<std::size_t>(i)], s.KPrice, i);
    for (int i = 1; i <= 4; ++i) {
        tr += term(s.RRatio[static_cast<std::size_t>(i)], s.RPrice, i);
        const Decimal z = term(s.ZRatio[static_cast<std::size_t>(i)], s.ZPrice, i);
        tz += z;
        if (s.ZSupplied[static_cast<std::size_t>(i - 1)] == "1") sf += z;
    }
    const Decimal ts = term(s.SRatio[1], s.SPrice, 1);
    // A group whose item ratios add up to 0 keeps its sum.
    const auto share = [](Decimal& t, const Ratios& ratio, int items) {
        const Decimal sum = exactRatioSum(ratio, items);
        if (!sum.isZero()) t = Decimal::fromSingle(ratio[0]) * t / sum;
    };
    share(tk, s.KRatio, 3);
    share(tr, s.RRatio, 4);
    share(tz, s.ZRatio, 4);
    const Decimal rest = (kHundred - Decimal::fromSingle(s.KRatio[0]) - Decimal::fromSingle(s.RRatio[0]) -
                          Decimal::fromSingle(s.ZRatio[0]) - Decimal::fromSingle(s.SRatio[1])) /
                         kHundred;
    return {tr + tk + tz + ts + rest, sf};
}

void SetGrossPackPrice(PackCalcState& s, int16_t areaUnit) {
    for (const auto& z : s.ZSupplied)
        if (z == "1") {
            s.PackPrice =
                (Decimal::fromDouble(AreaBase(s.StdPrice, areaUnit)) * Decimal::fromDouble(s.PriceFactor)).toDouble();
            return;
        }
}

void ComputePackPrice(PackCalcState& s, int16_t areaUnit, int16_t choice) {
    ApplyItemPremiums(s);
    ComputeEstQuantities(s);
    const PackFactor f = ComputePackFactor(s);
    s.PriceFactor = f.factor.toDouble();
    s.SuppliedFactor = f.supplied.toDouble();
    const double base = AreaBase(s.StdPrice, areaUnit);
    double price = 0;
    if (!f.supplied.isZero()) {
        const LessSupplied net = RoundPackPriceLessSupplied(base, f.factor, choice, f.supplied);
        price = net.price;
        s.SuppliedAmount = net.suppliedAmount;
    } else {
        price = RoundPackPrice(base, f.factor, choice);
    }
    s.PackPrice = price;
    s.RoundedPrice = price;
    s.ShownPrice = ShownPriceOf(price);
    SetGrossPackPrice(s, areaUnit);
}

void ResetPackCalc(PackCalcState& s) {
    for (auto* ratio : {&s.KRatio, &s.RRatio, &s.ZRatio, &s.SRatio})
        for (std::size_t i = 1; i <= 4; ++i) (*ratio)[i] = 0;
    for (auto* no : {&s.KItemNo, &s.RItemNo, &s.ZItemNo, &s.SItemNo, &s.KCode, &s.RCode, &s.ZCode, &s.SCode}) no->fill(0);
    s.ZQtyLevel.fill(0);
    for (auto* p : {&s.KPrice, &s.RPrice, &s.ZPrice, &s.SPrice, &s.RUnitPrice, &s.ZUnitPrice, &s.SUnitPrice}) p->fill(Money{});
    s.KUnitPrice.fill(Money{});
    s.KFactor.fill(0);
    s.RFactor.fill(0);
    s.ZQty.fill(0);
    s.SQty.fill(0);
    s.ZSupplied.fill("0");
    for (auto* spec : {&s.KSpec, &s.RSpec, &s.ZSpec, &s.SSpec}) spec->fill("");
    s.WorkWeekOption = 0;
    s.NightPremium = 0;
    s.RemarkText.clear();
}

store::PackRecord FillPackRecord(PackCalcState& s, int16_t workTypeId, int32_t stdDataId) {
    for (std::size_t n = 0; n < 10; ++n)
        if (text::trimBlanks(s.CondLevelPrintText[n]).empty()) s.CondLevelPrintText[n] = s.CondLevelText[n];
    for (auto& t : s.KSpec) {
        if (boxText(t) != t) {
            removeFirst(t, "排出ｶﾞｽ対策型");
            removeFirst(t, "基準値");
        }
        t = boxText(t);
    }
    for (auto* group : {&s.RSpec, &s.ZSpec, &s.SSpec})
        for (auto& t : *group) t = boxText(t);

    // Every stored field is the state's, but for what the record itself keeps.
    store::PackRecord r = static_cast<const store::PackRecord&>(s);
    r.WorkTypeId = workTypeId;
    for (auto* est : {&r.KEstQty, &r.REstQty, &r.ZEstQty, &r.SEstQty}) (*est)[0] = 0;
    r.StdDataId = stdDataId;
    r.FixedOne = 1;
    r.RoundingChoice = kRoundingChoice;
    r.KFactorMark = {};
    r.Reserved19 = {};
    return r;
}

void RestorePackCalc(PackCalcState& s, const store::PackRecord& r) {
    const int16_t id = s.WorkTypeId, fixedOne = s.FixedOne, choice = s.RoundingChoice;
    const int32_t stdData = s.StdDataId;
    static_cast<store::PackRecord&>(s) = r;
    // The record's own numbers are read from the record by those who need them.
    s.WorkTypeId = id;
    s.StdDataId = stdData;
    s.FixedOne = fixedOne;
    s.RoundingChoice = choice;
    if (r.olderLayout()) {
        for (int i = 1; i <= 3; ++i)
            for (int c = 0; c <= 1; ++c) cell(s.KUnitPrice, i, c) = cell(r.KPrice, i, c);
        s.KFactor.fill(0);
    }
    s.ShownPrice = RestoredShownPrice(r.RoundedPrice);
}

}  // namespace pricedb
