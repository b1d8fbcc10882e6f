/*
 * Words, raises and recognises the refusal of a figure beyond its bound, and serves the checking
 * templates of the header. Those ask first whether checking is on, fetch the stored record only
 * once a figure exceeds its bound, and then build the message and throw it.
 */
#include "store/figure_bound.h"

#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"

namespace store {

std::string BoundRefusal(const std::string& what, double bound) {
    // The bounds written out whole, as the range of a box is said.
    return what + "は " + vb::Format(-bound, "0") + "～" + vb::Format(bound, "0") + " の範囲で設定してください";
}

std::string AmountBoundRefusal(const std::string& what) { return BoundRefusal(what, kAmountBound); }

std::string FigureBoundRefusal(const std::string& what) { return BoundRefusal(what, kFigureBound); }

void RefusePastBound(const std::string& words) { throw vb::PlatformError(vb::err::PathFileAccessError, words); }

bool IsPastBoundRefusal(const vb::PlatformError& e) {
    // Must stay the exact ending of what BoundRefusal builds, or its refusals are no longer
    // recognised. The size test comes first because the subtraction would wrap on a shorter text.
    static const std::string tail = "の範囲で設定してください";
    return vb::refusedByName(e) && e.text().size() >= tail.size() &&
           e.text().compare(e.text().size() - tail.size(), tail.size(), tail) == 0;
}

namespace {
// A count, not a flag: with two objects alive, the end of one leaves 1 and checking stays off.
int unboundForTest = 0;
}  // namespace

FiguresUnboundForTest::FiguresUnboundForTest() { ++unboundForTest; }
FiguresUnboundForTest::~FiguresUnboundForTest() { --unboundForTest; }

namespace figure_bound_detail {

bool checking() { return unboundForTest == 0; }

std::string numberWords(const std::string& path) { return shell::FileNamePart(path) + " の数値"; }

std::string storedRecord(const std::string& path, int recordLength, int32_t r) {
    if (r < 1 || !vb::fileExists(path)) return {};
    const vb::RecordFile f(path, recordLength, vb::RecordFile::Access::Read);
    // Record 11 of a file with 10 is a new one; the empty result matches no figure, so nothing is
    // let through as already held.
    if (r > f.recordCount()) return {};
    return f.get(r);
}

}  // namespace figure_bound_detail

}  // namespace store
