/*
 * Implements the engines' mixed-type values and two table layouts kept in flat vectors. Both
 * layouts give each dimension one extra element for index 0, and each sizing call refills its
 * table, dropping earlier contents.
 */
#include "calc/slots_and_tables.h"

#include <cstdint>

#include "platform/vb/error.h"

namespace calc {

WorkValue::WorkValue(int v) {
    // 40000 does not fit 16 bits and is held as a Double.
    if (v >= INT16_MIN && v <= INT16_MAX)
        v_ = static_cast<int16_t>(v);
    else
        v_ = static_cast<double>(v);
}

double WorkValue::number() const {
    if (const auto* i = std::get_if<int16_t>(&v_)) return *i;
    if (const auto* f = std::get_if<float>(&v_)) return *f;
    if (const auto* d = std::get_if<double>(&v_)) return *d;
    return 0;
}

void Table3::resize(int a, int b, int c) {
    n1 = a;
    n2 = b;
    n3 = c;
    values.assign(static_cast<std::size_t>(a + 1) * static_cast<std::size_t>(b + 1) * static_cast<std::size_t>(c + 1),
                  0.0f);
}

float& Table3::at(int a, int b, int c) {
    // An index outside the loaded table is the runtime's subscript error, which
    // an engine turns into an invalid calculation.
    if (a < 0 || b < 0 || c < 0 || a > n1 || b > n2 || c > n3) vb::raise(vb::err::SubscriptOutOfRange);
    // With n2 = 2 and n3 = 3, index (1, 2, 3) is (1 × 3 + 2) × 4 + 3 = 23.
    return values[(static_cast<std::size_t>(a) * static_cast<std::size_t>(n2 + 1) + static_cast<std::size_t>(b)) *
                      static_cast<std::size_t>(n3 + 1) +
                  static_cast<std::size_t>(c)];
}

// The non-const overload changes no member, so casting const away here writes nothing.
float Table3::at(int a, int b, int c) const { return const_cast<Table3*>(this)->at(a, b, c); }

// Rows, Cols and Planes must already hold the table's counts, as index2 and index3 compute
// positions from them.
void HeadedTables::sizeTable(int k) {
    if (k == 3) {
        const std::size_t n = static_cast<std::size_t>(Planes + 1) * static_cast<std::size_t>(Rows[3] + 1) *
                              static_cast<std::size_t>(Cols[3] + 1);
        V3.assign(n, 0.0f);
        H3.assign(n, std::string{});
        return;
    }
    const std::size_t n = static_cast<std::size_t>(Rows[k] + 1) * static_cast<std::size_t>(Cols[k] + 1);
    (k == 1 ? V1 : V2).assign(n, 0.0f);
    (k == 1 ? H1 : H2).assign(n, std::string{});
}

}  // namespace calc
