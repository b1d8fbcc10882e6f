#include "platform/ui/grid_number.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace ui {

namespace {

// strtod in the "C" locale, whatever the process locale says about the decimal point.
double strtodC(const char* s, char** end) {
    static locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    return strtod_l(s, end, c);
}

std::string trimBlanks(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Digits of |v| rounded half away from zero to `decimals` places, as "1234.50".
// Works on the shortest decimal text of the double so that 2.675 shows 2.68.
std::string roundedDigits(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15e", std::fabs(v));
    // buf: d.ddddddddddddddde[+-]XX
    std::string mant;
    mant += buf[0];
    mant.append(buf + 2, buf + 17);
    int exp10 = std::atoi(buf + 18);
    // mant holds 16 digits, the first one at position 10^exp10.
    // Position of the decimal point within mant: exp10 + 1.
    int point = exp10 + 1;
    std::string intPart, frac;
    if (point <= 0) {
        intPart = "0";
        frac = std::string(static_cast<size_t>(-point), '0') + mant;
    } else if (point >= static_cast<int>(mant.size())) {
        intPart = mant + std::string(static_cast<size_t>(point - static_cast<int>(mant.size())), '0');
    } else {
        intPart = mant.substr(0, static_cast<size_t>(point));
        frac = mant.substr(static_cast<size_t>(point));
    }
    if (frac.size() < static_cast<size_t>(decimals) + 1) frac.append(decimals + 1 - frac.size(), '0');
    bool up = frac[static_cast<size_t>(decimals)] >= '5';
    std::string digits = intPart + frac.substr(0, static_cast<size_t>(decimals));
    if (up) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0) {
            if (digits[static_cast<size_t>(i)] == '9') {
                digits[static_cast<size_t>(i)] = '0';
                --i;
            } else {
                ++digits[static_cast<size_t>(i)];
                break;
            }
        }
        if (i < 0) digits.insert(digits.begin(), '1');
    }
    std::string ip = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
    auto nz = ip.find_first_not_of('0');
    ip = nz == std::string::npos ? "0" : ip.substr(nz);
    std::string out = ip;
    if (decimals > 0) out += "." + digits.substr(digits.size() - static_cast<size_t>(decimals));
    return out;
}

// printf's "%.<digits>g" in the "C" locale, through std::to_chars, which
// gives the same text several times faster (a grid writes thousands of
// numbers at a time).
std::string generalDigits(double v, int digits) {
    char buf[64];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    return std::string(buf, r.ptr);
}

}  // namespace

std::optional<double> parseGridNumber(const std::string& text) {
    std::string s;
    for (char ch : trimBlanks(text))
        if (ch != ',') s += ch;
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    double v = strtodC(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    // strtod also takes hexadecimal, "inf" and "nan": a cell only takes decimal numbers.
    for (char ch : s)
        if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == '+' ||
              ch == 'e' || ch == 'E'))
            return std::nullopt;
    return v == 0 ? 0.0 : v;  // no negative zero
}

std::string gridNumberValue(double v) {
    if (v == 0) return "0";
    return generalDigits(v, 15);
}

std::string gridNumberValue(float v) {
    if (v == 0) return "0";
    return generalDigits(static_cast<double>(v), 7);
}

std::string formatGridNumber(double v, int decimals, bool separator) {
    decimals = std::clamp(decimals, 0, 5);
    std::string digits = roundedDigits(v, decimals);
    bool negative = v < 0 && digits.find_first_not_of("0.") != std::string::npos;
    if (separator) {
        auto dot = digits.find('.');
        std::string ip = digits.substr(0, dot);
        std::string rest = dot == std::string::npos ? "" : digits.substr(dot);
        std::string grouped;
        int n = static_cast<int>(ip.size());
        for (int i = 0; i < n; ++i) {
            grouped += ip[static_cast<size_t>(i)];
            int left = n - 1 - i;
            if (left > 0 && left % 3 == 0) grouped += ',';
        }
        digits = grouped + rest;
    }
    return negative ? "-" + digits : digits;
}

}  // namespace ui
