/*
 * Splits a pattern once into literal text, digit counts and a grouping flag, then uses them to
 * write numbers and read them back. Rounding works on decimal text, not on the binary value:
 * decimalDigits prints the significant digits, roundedParts cuts and carries among the characters,
 * and render adds sign, separators and literal text. parse goes the other way, stripping that text
 * before it reads the number.
 */
#include "platform/ui/number_pattern.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ui {

namespace {

bool isPlaceholder(char c) { return c == '#' || c == '0' || c == ','; }

// The decimal digits of |v| with `significant` significant digits: digits and
// the position of the decimal point (number of digits before it, may be <= 0).
struct Digits {
    std::string digits;
    int point = 0;
};

Digits decimalDigits(double v, int significant) {
    char buf[64];
    // "%e" prints one digit before the point, hence significant - 1. With 15 digits 12.5 prints as
    // 1.25000000000000e+01, so point becomes 2.
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(v));
    // buf: d.dddddddddddddde[+-]xx
    Digits d;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') d.digits += *p;
    }
    const int exp = (*p == 'e') ? std::atoi(p + 1) : 0;
    d.point = exp + 1;
    return d;
}

// Integer and fraction digit strings of |v| rounded half away from zero to
// `decimals` places.
void roundedParts(double v, int decimals, int significant, std::string& intPart, std::string& fracPart) {
    // Starting from the printed digits makes 1.005 at 2 places 1.01, although the double itself
    // lies just under 1.005.
    Digits d = decimalDigits(v, significant);
    if (v == 0.0) d = Digits{"0", 1};
    // Position of the last kept digit in d.digits (exclusive end).
    const int keep = d.point + decimals;
    std::string digits = d.digits;
    int point = d.point;
    if (keep < static_cast<int>(digits.size())) {
        // With keep below 0 the value is under half of the last place and never rounds up: 0.004
        // at 1 place has point -2, so keep is -1.
        const bool up = keep >= 0 && digits[keep] >= '5';
        digits.resize(keep > 0 ? keep : 0);
        if (up) {
            int i = static_cast<int>(digits.size()) - 1;
            while (i >= 0 && digits[i] == '9') {
                digits[i] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[i];
            } else {
                // The carry ran off the front: 9.96 at 1 place goes from 99 to 00 to 100 with
                // point 2, giving 10.0. With no digit kept, 0.6 at 0 places becomes 1 the same
                // way.
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
    }
    // Lay the digits out around the point.
    if (point <= 0) {
        intPart.clear();
        fracPart = std::string(-point, '0') + digits;
    } else if (point >= static_cast<int>(digits.size())) {
        intPart = digits + std::string(point - digits.size(), '0');
        fracPart.clear();
    } else {
        intPart = digits.substr(0, point);
        fracPart = digits.substr(point);
    }
    if (static_cast<int>(fracPart.size()) < decimals) fracPart.append(decimals - fracPart.size(), '0');
    // The zeros laid out for a small value can outnumber the places: 0.004 at 1 place gives 00,
    // cut to 0.
    if (static_cast<int>(fracPart.size()) > decimals) fracPart.resize(decimals);
    // Leading zeros of the integer part go.
    const auto nz = intPart.find_first_not_of('0');
    // A value below one leaves intPart empty; render's zero test relies on that.
    intPart = nz == std::string::npos ? std::string() : intPart.substr(nz);
}

std::string group(const std::string& intPart) {
    std::string out;
    const int n = static_cast<int>(intPart.size());
    for (int i = 0; i < n; ++i) {
        // Counts from the right, so 1234567 gets commas before indexes 1 and 4, and i > 0 keeps
        // 123 from starting with one.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += intPart[i];
    }
    return out;
}

std::string plainText(double v, int significant) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", significant, v);
    std::string s = buf;
    if (s.find('e') == std::string::npos) return s == "-0" ? "0" : s;
    // Write the exponent form out in plain digits.
    std::string ip, fp;
    roundedParts(v, NumberPattern::kDoubleDigits, significant, ip, fp);
    while (!fp.empty() && fp.back() == '0') fp.pop_back();
    if (ip.empty()) ip = "0";
    return (v < 0 ? "-" : "") + ip + (fp.empty() ? "" : "." + fp);
}

}  // namespace

NumberPattern::NumberPattern(std::string_view pattern) : source_(pattern) {
    std::size_t i = 0;
    while (i < pattern.size() && !isPlaceholder(pattern[i]) && pattern[i] != '.') prefix_ += pattern[i++];
    for (; i < pattern.size() && isPlaceholder(pattern[i]); ++i) {
        if (pattern[i] == ',') grouping_ = true;
        if (pattern[i] == '0') ++minIntDigits_;
    }
    if (i < pattern.size() && pattern[i] == '.') {
        ++i;
        for (; i < pattern.size() && (pattern[i] == '#' || pattern[i] == '0'); ++i) {
            ++maxDecimals_;
            // The last "0" decides, so "0.#0" requires two places and "0.0#" one.
            if (pattern[i] == '0') minDecimals_ = maxDecimals_;
        }
    }
    suffix_ = std::string(pattern.substr(i));
}

std::string NumberPattern::render(double v, bool shown, int significant) const {
    if (empty()) return plainText(v, significant);
    std::string ip, fp;
    roundedParts(v, maxDecimals_, significant, ip, fp);
    // Optional decimal places drop their trailing zeros.
    while (static_cast<int>(fp.size()) > minDecimals_ && fp.back() == '0') fp.pop_back();
    // Tested after rounding, so -0.04 under "0.0" shows 0.0 without a minus, and before the
    // padding below, which would fill the empty ip.
    const bool zero = ip.empty() && fp.find_first_not_of('0') == std::string::npos;
    if (static_cast<int>(ip.size()) < std::max(minIntDigits_, 1)) {
        ip.insert(0, std::max(minIntDigits_, 1) - ip.size(), '0');
    }
    std::string out;
    if (v < 0 && !zero) out += '-';
    if (shown) out += prefix_;
    out += (shown && grouping_) ? group(ip) : ip;
    if (!fp.empty()) out += "." + fp;
    if (shown) out += suffix_;
    return out;
}

std::optional<double> NumberPattern::parse(std::string_view text) const {
    std::string t(text);
    // The prefix has to go first, as the scan below stops at the first character that cannot
    // belong to a number. Text without prefix or suffix, as editText gives it, passes unchanged.
    if (!prefix_.empty() && t.rfind(prefix_, 0) == 0) t.erase(0, prefix_.size());
    if (!suffix_.empty() && t.size() >= suffix_.size() &&
        t.compare(t.size() - suffix_.size(), suffix_.size(), suffix_) == 0) {
        t.resize(t.size() - suffix_.size());
    }
    std::string clean;
    for (char c : t) {
        if (c == ',' || c == ' ') continue;
        clean += c;
    }
    // Leading number: sign, digits, point, digits.
    std::size_t i = 0;
    std::string num;
    if (i < clean.size() && (clean[i] == '-' || clean[i] == '+')) num += clean[i++];
    bool any = false;
    bool point = false;
    for (; i < clean.size(); ++i) {
        const char c = clean[i];
        if (c >= '0' && c <= '9') {
            num += c;
            any = true;
        } else if (c == '.' && !point) {
            num += c;
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point is no number; trailing text after digits is ignored, so "12abc" gives
    // 12.
    if (!any) return std::nullopt;
    return std::strtod(num.c_str(), nullptr);
}

}  // namespace ui
