#pragma once
// The recalculation of a job's package prices with the current prices of
// their items, and the list of those prices. Each stored calculation keeps
// its standard prices, ratios, factors, quantities and texts; only the area
// prices of the items, the results and the job price's current price are
// written back, every other byte of both records as it was.
#include <cstdint>
#include <string>
#include <vector>

#include "store/job_files.h"
#include "store/pack_record.h"

namespace pricedb {

// One package price of a job: the record number shared by ".RDM" and
// ".RD2", and what the lists show of it.
struct PackPriceEntry {
    int32_t record = 0;
    int32_t code = 0;
    std::string name, spec, unit;  // as stored
    double price = 0;              // the current price
    int16_t workTypeId = 0;        // of the package record
};

// The prices of the job of `files` made by a package calculation (code and
// package number above 0), in code order. The functions below work on that
// job alike.
std::vector<PackPriceEntry> ListPackPrices(const store::JobFiles& files);

// What one recalculation did.
struct PackRecalc {
    bool written = false;              // false: the record holds no calculation
    double newPrice = 0;               // the new current price
    std::vector<int32_t> unknownCodes; // items whose code is on file nowhere
};

// Recalculates a stored calculation in the given area unit: each item with
// a code takes the current price of that code (the job's own, else the
// basic price) before its premium or quantity. An item whose code is found
// nowhere keeps its area prices. A record without a calculation (no work
// type or no standard price) is left as it is.
PackRecalc RecalcPackRecord(const store::JobFiles& files, store::PackRecord& r, int16_t areaUnit);

// Recalculates the package price at `record` and writes both records. The
// area unit of an area-priced package follows the unit of its price.
PackRecalc RecalcPackPrice(const store::JobFiles& files, int32_t record);

// The closing message of a run: the reminder to recalculate the sheets, and
// the prices left alone or with items found nowhere.
struct RecalcOutcome {
    int32_t code = 0;
    PackRecalc result;
};
std::string RecalcClosingMessage(const std::vector<RecalcOutcome>& outcomes);

// The package item list's texts of a stored calculation: the chosen
// conditions 1-9 joined by ",   ", an empty one keeping its place between
// filled ones; and the work type as "number: name" (empty without a colon).
std::string PackConditionsText(const store::PackRecord::Texts10& texts);
std::string PackNameText(const std::string& workTypeText);

}  // namespace pricedb
