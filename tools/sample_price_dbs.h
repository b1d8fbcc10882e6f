#pragma once
// The published price databases of the sample installation, as SQLite files
// under the published names in the shared folder `adata`: db201910.mdb (the
// published unit prices with their construction-price query), Mdb31.mdb (the
// machine rental rates) and gdata.mdb (the reference unit prices). Each holds
// the published tables in their column order with a small classification
// tree and a few prices under it, enough to browse, search, take a price
// over into a job price and print a list. The package database is
// sample_pack_db.h.
#include <string>

namespace sample {

// Writes the three databases into `adata` (created when missing); files of
// the same names are replaced.
void writeSamplePriceDatabases(const std::string& adata);

}  // namespace sample
