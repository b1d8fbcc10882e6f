#pragma once
// The sample release for the transfer program: a release folder holding
// vxdata.lzh, the masters of a data area whose prices carry publisher codes
// (kReleasePriceBook: from 10000), packed as the program packs the masters
// of an area ("a -x1 -r2 FOLDER/vxdata.lzh AREA/*.mas"). Transferred onto
// the sample area, it installs its prices and keeps the sample's own (codes
// 1 to 9999).
#include <string>

namespace sample {

// Writes `folder`/vxdata.lzh (the folder is created when missing, an
// archive there replaced). The masters are written into a work folder inside
// `folder`, which is removed afterwards. Raises std::runtime_error when the
// archive cannot be written.
void writeSampleRelease(const std::string& folder);

}  // namespace sample
