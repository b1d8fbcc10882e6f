/*
 * Backs the editing of one price's figures per district: the caption, the test whether they can be
 * edited, the difference and the store. The save repeats that test on the record it has just read,
 * so a price that is composed or all-district on disk comes back unwritten.
 */
#include "master/district_prices.h"

#include "master/tanka_correction.h"
#include "platform/decimal/currency.h"
#include "platform/text/fixed_field.h"
#include "store/tanka_store_a.h"

namespace master {

std::string DistrictPriceCaption(const store::TankaRecordA& t) {
    return std::to_string(t.Code) + ":" + text::rtrimBlanks(t.Name) + text::rtrimBlanks(t.Spec);
}

bool DistrictPricesEditable(const store::TankaRecordA& t) { return !IsComposedPrice(t) && t.AllDistricts != "1"; }

std::optional<double> DistrictPriceDifference(double price, double secondary) {
    const dec::Currency a = dec::Currency::fromDouble(price);
    const dec::Currency b = dec::Currency::fromDouble(secondary);
    if (a == b) return std::nullopt;
    return (a - b).toDouble();
}

store::TankaRecordA SaveDistrictPrices(int32_t recordNo, const DistrictCells& prices, const DistrictCells& secondary,
                                       float stamp) {
    store::TankaRecordA t = store::GetTankaA(recordNo);
    if (!DistrictPricesEditable(t)) return t;
    for (int i = 1; i <= 28; ++i) {
        // Cells count from 0, the record's districts from 1: cell 0 fills Price[1], cell 27 fills
        // Price[28].
        t.Price[i] = CellNumber(prices[static_cast<std::size_t>(i - 1)]);
        t.NijiPrice[i] = CellNumber(secondary[static_cast<std::size_t>(i - 1)]);
    }
    t.RegYearMonth = stamp;
    store::WriteTankaA(recordNo, t);
    return t;
}

}  // namespace master
