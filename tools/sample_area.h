#pragma once
// The sample data area shipped with the program: district names, basic unit
// prices of common civil-engineering labour, materials and machines (their
// prices differing per district), composed prices whose detail sheets nest
// up to three levels deep with 諸雑費 rate lines and both rounding options,
// the classification master with every price classified, the rate-line
// names, the work-type master and the calculation files. Everything is
// written through the record stores. The sample job is sample_job.h.
#include <string>

namespace sample {

// Writes the sample area into `folder` (created when missing). The files it
// writes are replaced; other files in the folder are left alone. The shared
// state of the shell and the stores is restored afterwards.
void writeSampleArea(const std::string& folder);

}  // namespace sample
