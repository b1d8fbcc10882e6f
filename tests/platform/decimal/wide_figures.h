#pragma once
// Figures for comparing the decimal type's 64-bit shortcuts with its general
// 256-bit way: generated figures below 2^64, and the same figure written
// with more decimals, whose magnitude passes 2^64 so that every step takes
// the general way.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/decimal/decimal.h"
#include "platform/vb/error.h"

namespace widefigures {

using dec::Decimal;

// The same figure written with more decimals (1.5 as 1.50000000000000000000),
// so that its magnitude passes 2^64 and every step takes the general,
// 256-bit way; false when it has no such form within 28 decimals.
inline bool widened(const Decimal& x, Decimal& wide) {
    const std::string text = x.toString();
    const std::size_t point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    std::string digits;  // of the magnitude, without leading zeros
    for (char c : text)
        if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits += c;
    const int count = static_cast<int>(digits.size());
    const int added = std::min(28 - decimals, 29 - count);
    if (count + added < 21) return false;  // 10^20 > 2^64
    wide = Decimal::fromString(text + (point == std::string::npos ? "." : "") + std::string(static_cast<std::size_t>(added), '0'));
    return true;
}

// Figures of every size up to 2^64 (or of up to `most` digits) with 0 to
// 28 decimals, either sign.
inline std::vector<Decimal> generatedFigures(int count, uint64_t seed, int most = 19) {
    std::mt19937_64 rng(seed);
    std::vector<Decimal> out;
    std::uniform_int_distribution<int> digitCount(1, most), decimals(0, 28);
    while (static_cast<int>(out.size()) < count) {
        std::string text;
        const int n = digitCount(rng);
        for (int k = 0; k < n; ++k) text += static_cast<char>('0' + rng() % 10);
        // Halves and nines at the cut's places come often in figures.
        if (rng() % 4 == 0) text.back() = '5';
        if (rng() % 8 == 0) text = std::string(static_cast<std::size_t>(n), '9');
        const int s = std::min(decimals(rng), n);
        if (s > 0) text.insert(text.size() - static_cast<std::size_t>(s), ".");
        out.push_back(Decimal::fromString((rng() % 2 ? "-" : "") + text));
    }
    return out;
}

// The text of what f gives, or the error it raises.
inline std::string outcome(const std::function<Decimal()>& f) {
    try {
        return f().toString();
    } catch (const vb::PlatformError& e) {
        return "error " + std::to_string(e.number());
    }
}

}  // namespace widefigures
