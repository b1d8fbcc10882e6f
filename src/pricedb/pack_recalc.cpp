/*
 * Reprices stored package calculations from the current prices of their items and writes the
 * results back. RecalcPackPrice reads the package record and the job price of the same record
 * number, lets RecalcPackRecord compute on a working copy, and then splices the changed fields
 * into the bytes it read. RecalcPackRecord looks up each coded item, obtains the factor from
 * ComputePackFactor and rounds the standard price times that factor. The remaining functions list
 * the package prices and build the texts for the closing message and the item list.
 */
#include "pricedb/pack_recalc.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "platform/text/fixed_field.h"
#include "platform/vb/record_file.h"
#include "pricedb/pack_calc.h"
#include "pricedb/pack_rules.h"
#include "store/figure_bound.h"
#include "store/file_names.h"
#include "store/job_files.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace pricedb {

using store::cell;
using Money = dec::Currency;

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// `bytes` with the named fields taken from `changed`: the stored bytes of
// every other field stay as they were read.
template <class R>
void spliceFields(std::string& bytes, const R& changed, std::initializer_list<const char*> names) {
    // The whole record is encoded, but only the byte ranges of the named fields are copied over.
    // Each range is replaced by one of equal size, so the record keeps its length and the offsets
    // stay valid. A name that matches no field changes nothing and raises no error.
    const std::string fresh = changed.encode();
    for (const auto& f : R::fields())
        for (const char* n : names)
            if (std::strcmp(f.name, n) == 0)
                bytes.replace(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.size()), fresh,
                              static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.size()));
}

// Item `item` of one group priced anew from its code; false when the code
// is on file nowhere (the item keeps its prices).
template <std::size_t N>
bool refreshItem(const store::JobFiles& files, int32_t code, vb::Single multiplier, std::array<Money, N>& unitPrice,
                 std::array<Money, 8>& price, int item) {
    // The unit price is stored as found and the price after the multiplier: 1,250 at 1.5 becomes
    // 1,875. The test for a missing code comes before both writes, so an unknown item is never
    // half updated.
    const PackItemPrice p = LookupPackItemPrice(files, code);
    if (p.notFound == 1) return false;
    cell(unitPrice, item, 1) = p.price;
    cell(price, item, 1) = Money::fromDouble(PremiumPrice(p.price.toDouble(), multiplier));
    return true;
}

}  // namespace

std::vector<PackPriceEntry> ListPackPrices(const store::JobFiles& files) {
    std::vector<PackPriceEntry> out;
    const int32_t n = store::TankaRecordCountB(files);
    for (int32_t i = 1; i <= n; ++i) {
        const store::TankaRecordB b = store::GetTankaB(files, i);
        if (b.Code <= 0 || b.PackWorkType <= 0) continue;
        out.push_back({i, b.Code, b.Name, b.Spec, b.Unit, b.Price[1], 0});
    }
    // The stable sort keeps prices with the same code in record order. The package records are
    // read afterwards, one for each listed price, through the record number each entry carries.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
    for (PackPriceEntry& e : out) e.workTypeId = store::ReadPackRecord(files, e.record).WorkTypeId;
    return out;
}

PackRecalc RecalcPackRecord(const store::JobFiles& files, store::PackRecord& r, int16_t areaUnit) {
    PackRecalc out;
    // A record with no calculation has nothing to price: writing a 0 from
    // it would wipe the job's price.
    if (r.WorkTypeId < 1 || r.StdPrice == 0) return out;
    PackCalcState s;
    // The lookups and the factor work on this copy, so r receives nothing but the fields assigned
    // at the end.
    static_cast<store::PackRecord&>(s) = r;
    if (r.olderLayout()) {
        // An older-layout record gets its K prices as unit prices, and its K factors become 0,
        // which PremiumPrice treats as no premium.
        for (int i = 1; i <= 3; ++i)
            for (int c = 0; c <= 1; ++c) cell(s.KUnitPrice, i, c) = cell(r.KPrice, i, c);
        s.KFactor.fill(0);
    }
    auto refresh = [&](int32_t code, vb::Single m, auto& unit, auto& price, int item) {
        if (code <= 0) return;
        if (!refreshItem(files, code, m, unit, price, item)) out.unknownCodes.push_back(code);
    };
    for (int i = 1; i <= 3; ++i) refresh(s.KCode[at(i - 1)], s.KFactor[at(i - 1)], s.KUnitPrice, s.KPrice, i);
    for (int i = 1; i <= 4; ++i) refresh(s.RCode[at(i - 1)], s.RFactor[at(i - 1)], s.RUnitPrice, s.RPrice, i);
    // For Z and S items the multiplier is the quantity in column 1, where K and R items use their
    // premium factor.
    for (int i = 1; i <= 4; ++i) refresh(s.ZCode[at(i - 1)], cell(s.ZQty, i, 1), s.ZUnitPrice, s.ZPrice, i);
    refresh(s.SCode[0], cell(s.SQty, 1, 1), s.SUnitPrice, s.SPrice, 1);

    const PackFactor f = ComputePackFactor(s);
    const double base = AreaBase(r.StdPrice, areaUnit);
    double rounded = 0;
    if (!f.supplied.isZero()) {
        const LessSupplied net = RoundPackPriceLessSupplied(base, f.factor, kRoundingChoice, f.supplied);
        rounded = net.price;
        r.SuppliedAmount = net.suppliedAmount;
    } else {
        rounded = RoundPackPrice(base, f.factor, kRoundingChoice);
    }
    // Column 0 of the prices is not copied back, so the standard prices stay as stored. K has
    // three items where R and Z have four, hence the inner test.
    for (int i = 1; i <= 4; ++i) {
        if (i <= 3) {
            cell(r.KPrice, i, 1) = cell(s.KPrice, i, 1);
            cell(r.KUnitPrice, i, 1) = cell(s.KUnitPrice, i, 1);
        }
        cell(r.RPrice, i, 1) = cell(s.RPrice, i, 1);
        cell(r.ZPrice, i, 1) = cell(s.ZPrice, i, 1);
        cell(r.RUnitPrice, i, 1) = cell(s.RUnitPrice, i, 1);
        cell(r.ZUnitPrice, i, 1) = cell(s.ZUnitPrice, i, 1);
    }
    cell(r.SPrice, 1, 1) = cell(s.SPrice, 1, 1);
    cell(r.SUnitPrice, 1, 1) = cell(s.SUnitPrice, 1, 1);
    r.RoundedPrice = rounded;
    r.PackPrice = rounded;
    r.PriceFactor = f.factor.toDouble();
    r.SuppliedFactor = f.supplied.toDouble();
    out.written = true;
    out.newPrice = ShownPriceOf(rounded);
    return out;
}

PackRecalc RecalcPackPrice(const store::JobFiles& files, int32_t record) {
    std::string packBytes = store::ReadPackRecordBytes(files, record);
    store::PackRecord r = store::PackRecord::decode(packBytes);
    const store::TankaRecordB price = store::GetTankaB(files, record);
    // A package not priced by area uses its standard price unscaled, whatever unit text its price
    // carries.
    const int16_t unit = IsAreaPriced(r.WorkTypeId) ? AreaUnitOfText(text::trimBlanks(price.Unit)) : kAreaSquareMetre;
    PackRecalc out = RecalcPackRecord(files, r, unit);
    if (!out.written) return out;

    vb::RecordFile tanka(files.path(store::files::kJobTankaData), store::TankaRecordB::kLength);
    std::string tankaBytes = tanka.get(record);
    store::TankaRecordB changed = store::TankaRecordB::decode(tankaBytes);
    changed.Price[1] = out.newPrice;
    // Price is spliced as a whole array; its other elements come from the same record bytes and
    // only element 1 is new.
    spliceFields(tankaBytes, changed, {"Price"});
    spliceFields(packBytes, r,
                 {"KPrice", "RPrice", "ZPrice", "SPrice", "RUnitPrice", "ZUnitPrice", "SUnitPrice", "KUnitPrice",
                  "RoundedPrice", "PackPrice", "PriceFactor", "SuppliedFactor", "SuppliedAmount"});
    // The check runs before both writes, so a figure it refuses leaves the package record and the
    // job price in step.
    store::RequireStorableFigures<store::TankaRecordB>(tankaBytes, tanka.path(), record);
    vb::RecordFile(store::PackFilePath(files), store::kPackRecordLength).put(record, packBytes);
    tanka.put(record, tankaBytes);
    return out;
}

std::string RecalcClosingMessage(const std::vector<RecalcOutcome>& outcomes) {
    std::string message = "この後、通常の(明細の)再計算を実行してください。";
    std::string blank, unknown;
    for (const RecalcOutcome& o : outcomes) {
        // Codes 12 and 30 without a calculation are listed as "12, 30"; price 45 with the unknown
        // item codes 1203 and 1300 is listed as "45(1203), 45(1300)".
        if (!o.result.written) blank += (blank.empty() ? "" : ", ") + std::to_string(o.code);
        for (int32_t c : o.result.unknownCodes)
            unknown += (unknown.empty() ? "" : ", ") + std::to_string(o.code) + "(" + std::to_string(c) + ")";
    }
    if (!blank.empty()) message += "\n計算データがないため再計算しなかった単価: " + blank;
    if (!unknown.empty()) message += "\n単価Noが見つからず地区単価をそのままにした項目: " + unknown;
    return message;
}

std::string PackConditionsText(const store::PackRecord::Texts10& texts) {
    std::string out;
    int gaps = 0;
    for (std::size_t k = 1; k <= 9; ++k) {
        const std::string t = text::trimBlanks(texts[k]);
        if (t.empty()) {
            ++gaps;
            continue;
        }
        // One separator is written for the step from the last filled text and one more for each
        // empty text passed: "A", empty, "B" gives "A,   ,   B". Empty texts before the first
        // filled one also leave their separators, while trailing ones add nothing because
        // separators are written only ahead of a text.
        for (int g = 0; g < gaps; ++g) out += ",   ";
        out += t;
        gaps = 1;
    }
    return out;
}

std::string PackNameText(const std::string& workTypeText) {
    const std::string t = text::trimBlanks(workTypeText);
    // The text is split at the first colon, so "12:ABC" becomes "12: ABC" and later colons stay in
    // the name.
    const auto colon = t.find(':');
    if (colon == std::string::npos) return {};
    return t.substr(0, colon + 1) + " " + t.substr(colon + 1);
}

}  // namespace pricedb
