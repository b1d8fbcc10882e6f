#pragma once
// Reading and writing whole records of a random file, one operation per call
// (the file is opened and closed inside).
#include <cstdint>
#include <string>

#include "platform/vb/error.h"
#include "platform/vb/record_file.h"

namespace store {

// Record r of the file. A record that is not wholly in the file (beyond the
// end, or cut short by a truncated file) raises 62, input past end of file,
// so a damaged file never reads as a silently blank record.
template <class R>
R readRecord(const std::string& path, int32_t r) {
    vb::RecordFile f(path, R::kLength);
    if (r < 1) vb::raise(vb::err::BadRecordNumber);
    if (r > f.recordCount()) vb::raise(vb::err::InputPastEnd);
    return R::decode(f.get(r));
}

template <class R>
void writeRecord(const std::string& path, int32_t r, const R& record) {
    vb::RecordFile(path, R::kLength).put(r, record.encode());
}

// Whole records in the file (a missing file is created empty).
template <class R>
int32_t recordCount(const std::string& path) {
    return vb::RecordFile(path, R::kLength).recordCount();
}

}  // namespace store
