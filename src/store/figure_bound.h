#pragma once
// The bound every writer of a record that holds figures keeps: a price, a
// line's or a heading's amount and a job's direct cost within kAmountBound
// (10^14, the amounts the user makes), every other Single or Double of such
// a record within kFigureBound (10^15, what a read takes for a figure at
// all). A record type takes part by naming its fields held to a bound of
// their own (R::boundedFields(): the field's name in its table, the words
// that name it to the user, its bound); its other numbers are held to
// kFigureBound.
//
// A figure past its bound is refused before anything is written, in the
// words of an input's refusal ("単価は -100000000000000～100000000000000 の
// 範囲で設定してください"), as a refusal by name: the command is left, the
// words are said once on the road that met them, and the program goes on.
// A figure the file holds already (a record of an older build written back
// with other fields changed) is let through as it is: only a change that
// would pass the bound is refused.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/error.h"
#include "store/damage.h"
#include "store/record_codec.h"

namespace store {

// "<what>は -100000000000000～100000000000000 の範囲で設定してください"
std::string AmountBoundRefusal(const std::string& what);
// "<what>は -1000000000000000～1000000000000000 の範囲で設定してください"
std::string FigureBoundRefusal(const std::string& what);
// "<what>は <range of bound> の範囲で設定してください"
std::string BoundRefusal(const std::string& what, double bound);

// Raises the refusal of a figure past its bound in `words` (error 75 with
// words of its own: vb::refusedByName).
[[noreturn]] void RefusePastBound(const std::string& words);
// Whether an error met is such a refusal.
bool IsPastBoundRefusal(const vb::PlatformError& e);

template <class R>
concept HoldsBoundedFigures = requires { R::boundedFields(); };

namespace figure_bound_detail {

// Where one Single or Double element lies in a record's bytes and what holds it.
struct Place {
    int offset;
    bool isDouble;
    double bound;
    const char* words;  // nullptr: a number of the record without words of its own
};

template <class R>
std::vector<Place> placesOf() {
    std::vector<Place> out;
    for (const auto& f : R::fields()) {
        if (f.kind != codec::Kind::Double && f.kind != codec::Kind::Single) continue;
        double bound = kFigureBound;
        const char* words = nullptr;
        for (const BoundedField& b : R::boundedFields())
            if (std::string_view(b.field) == f.name) {
                bound = b.bound;
                words = b.words;
            }
        for (int i = 0; i < f.count; ++i) out.push_back({f.offset + i * f.width, f.kind == codec::Kind::Double, bound, words});
    }
    return out;
}

inline double valueAt(std::string_view bytes, const Place& p) {
    const char* at = bytes.data() + p.offset;
    return p.isDouble ? std::bit_cast<double>(codec::detail::getLittle<uint64_t>(at))
                      : static_cast<double>(std::bit_cast<float>(codec::detail::getLittle<uint32_t>(at)));
}

inline bool sameAt(std::string_view a, std::string_view b, const Place& p) {
    const int width = p.isDouble ? 8 : 4;
    return a.size() >= static_cast<std::size_t>(p.offset + width) &&
           b.size() >= static_cast<std::size_t>(p.offset + width) &&
           a.substr(static_cast<std::size_t>(p.offset), static_cast<std::size_t>(width)) ==
               b.substr(static_cast<std::size_t>(p.offset), static_cast<std::size_t>(width));
}

// Whether the writers hold figures to their bounds (always, but while a
// test writes a record as an older build could have: FiguresUnboundForTest).
bool checking();

// The words for a number of the file at `path` without words of its own.
std::string numberWords(const std::string& path);
// Record r of the file at `path` as it holds it; empty when the file does
// not hold it wholly (a new record).
std::string storedRecord(const std::string& path, int recordLength, int32_t r);

}  // namespace figure_bound_detail

// Tests: while an object lives, the writers store figures past their
// bounds as a build before them did, for a fixture that needs a record only
// such a build (or another program) could have left; nothing else turns the
// check off.
class FiguresUnboundForTest {
public:
    FiguresUnboundForTest();
    ~FiguresUnboundForTest();
    FiguresUnboundForTest(const FiguresUnboundForTest&) = delete;
    FiguresUnboundForTest& operator=(const FiguresUnboundForTest&) = delete;
};

// The first figure of `bytes` (a record of type R as it is to be written)
// past its bound: nullptr when none. Figures `stored` holds with the same
// bytes (the record as the file holds it; empty for a new record) are let
// through; `stored` is asked for only when some figure passes.
template <HoldsBoundedFigures R, class Stored>
const figure_bound_detail::Place* FigurePastBoundIn(std::string_view bytes, Stored&& stored) {
    static const std::vector<figure_bound_detail::Place> places = figure_bound_detail::placesOf<R>();
    if (!figure_bound_detail::checking()) return nullptr;
    std::string held;
    bool read = false;
    for (const auto& p : places) {
        const double v = figure_bound_detail::valueAt(bytes, p);
        if (std::fabs(v) <= p.bound) continue;  // not a number passes every bound
        if (!read) {
            held = stored();
            read = true;
        }
        if (!figure_bound_detail::sameAt(bytes, held, p)) return &p;
    }
    return nullptr;
}

// Raises the refusal when a figure of `bytes` (a record of type R as it is
// to be written into the file at `path`) passes its bound and `stored` (the
// record as the file holds it) does not hold it already.
template <class R, class Stored>
void RequireStorableFiguresOf(std::string_view bytes, const std::string& path, Stored&& stored) {
    if constexpr (HoldsBoundedFigures<R>) {
        const auto* past = FigurePastBoundIn<R>(bytes, stored);
        if (past == nullptr) return;
        const std::string what = past->words != nullptr ? std::string(past->words) : figure_bound_detail::numberWords(path);
        RefusePastBound(BoundRefusal(what, past->bound));
    }
}

// The same for record r of the file at `path` (a new record holds nothing).
template <class R>
void RequireStorableFigures(std::string_view bytes, const std::string& path, int32_t r) {
    RequireStorableFiguresOf<R>(bytes, path, [&] { return figure_bound_detail::storedRecord(path, R::kLength, r); });
}

// The record's bytes for record r of the file at `path`, its figures
// checked (RequireStorableFigures).
template <class R>
std::string StorableBytes(const R& record, const std::string& path, int32_t r) {
    std::string bytes = record.encode();
    RequireStorableFigures<R>(bytes, path, r);
    return bytes;
}

}  // namespace store
