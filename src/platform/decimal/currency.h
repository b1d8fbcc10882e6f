#pragma once
// Currency: a 64-bit integer scaled by 10,000 (four decimals).
#include <compare>
#include <cstdint>
#include <string>

namespace dec {

class Currency {
public:
    Currency() = default;
    static Currency fromDouble(double v);   // half to even to 4 decimals (CCur); 6 on overflow
    static Currency fromRaw(int64_t scaled) { Currency c; c.v_ = scaled; return c; }
    static Currency fromInt(int64_t v);

    int64_t raw() const { return v_; }
    double toDouble() const;
    std::string toString() const;           // no trailing zero decimals

    Currency operator-() const;
    Currency operator+(const Currency& o) const;   // 6 on overflow
    Currency operator-(const Currency& o) const;
    Currency operator*(const Currency& o) const;   // product rounded half to even to 4 decimals
    Currency operator/(const Currency& o) const;   // 11 on zero divisor; half to even
    Currency& operator+=(const Currency& o) { return *this = *this + o; }
    Currency& operator-=(const Currency& o) { return *this = *this - o; }

    auto operator<=>(const Currency&) const = default;

private:
    int64_t v_ = 0;
};

}  // namespace dec
