#pragma once
// Powers of ten in integers and in doubles, and the division of a
// magnitude by one, for the decimal type's own arithmetic.
#include <array>
#include <cstddef>
#include <cstdint>

namespace dec::powers {

using u128 = unsigned __int128;

// 10^k for k = 0 … 38, the powers below 2^128.
inline constexpr std::array<u128, 39> kTen = [] {
    std::array<u128, 39> t{};
    u128 p = 1;
    for (std::size_t i = 0; i < t.size(); ++i) {
        t[i] = p;
        if (i + 1 < t.size()) p *= 10;
    }
    return t;
}();

inline u128 ten(int k) { return kTen[static_cast<std::size_t>(k)]; }

// The powers of ten a double holds exactly: 10^0 … 10^22.
inline constexpr std::array<double, 23> kTenAsDouble = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline const u128 kBelow64 = static_cast<u128>(1) << 64;

// The largest magnitude that times 10^k (k = 0 … 28) stays within the
// decimal's 2^96 - 1.
inline constexpr std::array<u128, 29> kMostTimesTen = [] {
    std::array<u128, 29> t{};
    for (std::size_t k = 0; k < t.size(); ++k) t[k] = ((static_cast<u128>(1) << 96) - 1) / kTen[k];
    return t;
}();

inline u128 mostTimesTen(int k) { return kMostTimesTen[static_cast<std::size_t>(k)]; }

// m / 10^k (k from 0 to 38) and what is left of m; a 64-bit division where
// both fit one.
inline u128 divideByTen(u128 m, int k, u128& rest) {
    if (m < kBelow64 && k <= 19) {
        const auto m64 = static_cast<uint64_t>(m);
        const auto p64 = static_cast<uint64_t>(ten(k));
        rest = m64 % p64;
        return m64 / p64;
    }
    rest = m % ten(k);
    return m / ten(k);
}

}  // namespace dec::powers
