/*
 * Decodes a stored line of either detail-sheet file into the few fields a recalculation needs,
 * without building the whole line. Both decode functions share one template that takes its offsets
 * from the record type's own layout, and the of functions pick the same fields from a line already
 * decoded.
 */
#include "store/sheet_line_parts.h"

#include <string>
#include <type_traits>

#include "platform/vb/error.h"

namespace store {

namespace {

bool IsOne(const std::string& flag) { return !flag.empty() && flag[0] == '1'; }

// The parts of a line of either file, from the offsets of its own layout.
template <class P, class R>
P DecodeLine(std::string_view bytes) {
    // The length must be checked first: the reads below get only a pointer and cannot see where
    // the bytes end.
    if (bytes.size() != static_cast<std::size_t>(R::kLength)) vb::raise(vb::err::BadRecordLength);
    // Static locals of a template belong to each instance, so the offsets are looked up once per
    // line type, at its first decode.
    static const int code = R::offset("ComponentCode");
    static const int owner = R::offset("OwnerCode");
    static const int quantity = R::offset("Quantity");
    static const int base1 = R::offset("Base1Flag");
    static const int base2 = R::offset("Base2Flag");
    const char* stored = bytes.data();
    P p;
    p.ComponentCode = codec::storedNumber<int32_t>(stored + code);
    p.OwnerCode = codec::storedNumber<int32_t>(stored + owner);
    if constexpr (std::is_same_v<decltype(p.Quantity), double>) {
        p.Quantity = codec::storedNumber<double>(stored + quantity);
    } else {
        // The quantities lie side by side as 8-byte doubles: element 1 starts 8 bytes after
        // element 0.
        for (std::size_t i = 0; i < p.Quantity.size(); ++i)
            p.Quantity[i] = codec::storedNumber<double>(stored + quantity + 8 * static_cast<int>(i));
    }
    p.base1 = codec::storedFlag(stored + base1) == '1';
    p.base2 = codec::storedFlag(stored + base2) == '1';
    return p;
}

}  // namespace

BasicLineParts BasicLineParts::decode(std::string_view bytes) { return DecodeLine<BasicLineParts, MeiLineRecordA>(bytes); }

BasicLineParts BasicLineParts::of(const MeiLineRecordA& line) {
    return BasicLineParts{line.ComponentCode, line.OwnerCode, line.Quantity, IsOne(line.Base1Flag),
                          IsOne(line.Base2Flag)};
}

JobLineParts JobLineParts::decode(std::string_view bytes) { return DecodeLine<JobLineParts, MeiLineRecord>(bytes); }

JobLineParts JobLineParts::of(const MeiLineRecord& line) {
    return JobLineParts{line.ComponentCode, line.OwnerCode, line.Quantity, IsOne(line.Base1Flag),
                        IsOne(line.Base2Flag)};
}

}  // namespace store
