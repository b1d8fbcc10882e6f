#include "platform/vb/math.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/vb/error.h"

namespace vb {

double Int(double x) { return std::floor(x); }  // cut: the runtime's own conversion
double Fix(double x) { return std::trunc(x); }  // cut: the runtime's own conversion

namespace {

// Round half to even, as the conversions do; the default floating-point
// environment rounds to nearest-even.
double roundEven(double x) {
    double r = std::floor(x);  // cut: the runtime's own conversion
    double diff = x - r;
    if (diff > 0.5) return r + 1;
    if (diff < 0.5) return r;
    return std::fmod(r, 2.0) == 0 ? r : r + 1;
}

}  // namespace

int16_t CInt(double x) {
    if (std::isnan(x)) raise(err::Overflow);
    double r = roundEven(x);
    if (r < -32768.0 || r > 32767.0) raise(err::Overflow);
    return static_cast<int16_t>(r);  // cut: the runtime's own conversion
}

int32_t CLng(double x) {
    if (std::isnan(x)) raise(err::Overflow);
    double r = roundEven(x);
    if (r < -2147483648.0 || r > 2147483647.0) raise(err::Overflow);
    return static_cast<int32_t>(r);  // cut: the runtime's own conversion
}

uint8_t CByte(double x) {
    if (std::isnan(x)) raise(err::Overflow);
    double r = roundEven(x);
    if (r < 0 || r > 255.0) raise(err::Overflow);
    return static_cast<uint8_t>(r);  // cut: the runtime's own conversion
}

int32_t IntDiv(double a, double b) {
    int64_t x = CLng(a);  // cut: the runtime's own conversion
    int64_t y = CLng(b);  // cut: the runtime's own conversion
    if (y == 0) raise(err::DivisionByZero);
    return checkLong(x / y);
}

int32_t Mod(double a, double b) {
    int64_t x = CLng(a);  // cut: the runtime's own conversion
    int64_t y = CLng(b);  // cut: the runtime's own conversion
    if (y == 0) raise(err::DivisionByZero);
    return static_cast<int32_t>(x % y);
}

int16_t checkInteger(int64_t v) {
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        raise(err::Overflow);
    return static_cast<int16_t>(v);
}

int32_t checkLong(int64_t v) {
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        raise(err::Overflow);
    return static_cast<int32_t>(v);
}

double checkDouble(double v) {
    if (!std::isfinite(v)) raise(err::Overflow);
    return v;
}

double divide(double a, double b) {
    if (b == 0) raise(err::DivisionByZero);
    return checkDouble(a / b);
}

float toSingle(double x) {
    if (std::isnan(x)) raise(err::Overflow);
    if (std::fabs(x) > static_cast<double>(std::numeric_limits<float>::max())) {
        // Values that still round to the largest Single are accepted.
        float f = static_cast<float>(x);  // cut: the runtime's own conversion
        if (std::isinf(f)) raise(err::Overflow);
        return f;
    }
    return static_cast<float>(x);  // cut: the runtime's own conversion
}

double Val(std::string_view s) {
    // Blanks, tabs and line feeds are skipped wherever they stand.
    std::string t;
    t.reserve(s.size());
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') t += c;

    size_t i = 0;
    if (t.size() >= 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
        bool hex = t[1] == 'H' || t[1] == 'h';
        uint64_t v = 0;
        int digits = 0;
        for (i = 2; i < t.size(); ++i) {
            char c = t[i];
            int d;
            if (c >= '0' && c <= '7') d = c - '0';
            else if (hex && c >= '8' && c <= '9') d = c - '0';
            else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else break;
            v = v * (hex ? 16 : 8) + static_cast<uint64_t>(d);
            if (v > 0xFFFFFFFFull) raise(err::Overflow);
            ++digits;
        }
        // Up to 16 bits the value is an Integer, up to 32 bits a Long (both signed).
        if (v <= 0xFFFF && (hex ? digits <= 4 : digits <= 6 && v <= 0xFFFF))
            return static_cast<int16_t>(static_cast<uint16_t>(v));
        return static_cast<int32_t>(static_cast<uint32_t>(v));
    }

    std::string num;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) num += t[i++];
    bool digits = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') { num += t[i++]; digits = true; }
    if (i < t.size() && t[i] == '.') {
        num += t[i++];
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') { num += t[i++]; digits = true; }
    }
    if (!digits) return 0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        size_t j = i + 1;
        std::string exp = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) exp += t[j++];
        bool expDigits = false;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') { exp += t[j++]; expDigits = true; }
        if (expDigits) num += exp;
    }
    // from_chars ignores the process locale, which may want a decimal comma.
    double v = 0;
    const char* b = num.c_str();
    if (*b == '+') ++b;
    auto [end, ec] = std::from_chars(b, num.c_str() + num.size(), v);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Too small for a Double reads as 0; too large is an overflow.
        size_t e = num.find_first_of("eE");
        if (e == std::string::npos || num[e + 1] != '-') raise(err::Overflow);
        v = 0;
    }
    if (std::isinf(v)) raise(err::Overflow);
    return v == 0 ? 0.0 : v;
}

namespace {

// printf's %.<precision>G in the "C" locale, whatever the process locale says.
std::string fromG(double x, int precision) {
    if (x == 0 || std::isnan(x)) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, precision);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

}  // namespace

std::string NumText(double x) { return fromG(x, 15); }
std::string NumText(float x) { return fromG(static_cast<double>(x), 7); }

namespace {

// Str$ writes no 0 before the decimal point (" .25", "-.5") and a blank where
// a minus sign would stand.
std::string withSignBlank(std::string t) {
    const std::size_t digits = t[0] == '-' ? 1 : 0;
    if (t.compare(digits, 2, "0.") == 0) t.erase(digits, 1);
    return t[0] == '-' ? t : " " + t;
}

}  // namespace

std::string Str(double x) { return withSignBlank(NumText(x)); }
std::string Str(float x) { return withSignBlank(NumText(x)); }

namespace {

// A value as decimal digits: value = 0.digits × 10^point (digits without
// leading zeros; empty for zero).
struct DecimalDigits {
    std::string digits;
    int point = 0;
    bool negative = false;
};

DecimalDigits toDigits(double x) {
    DecimalDigits d;
    if (x == 0 || !std::isfinite(x)) return d;
    d.negative = x < 0;
    // A whole number that a Double holds exactly (below 2^53: every amount
    // the program stores) shows all its digits; 15 significant digits would
    // show 1,227,037,129,877,296 as 1,227,037,129,877,300.
    constexpr double kExactWhole = 9007199254740992.0;  // 2^53
    // cut: a test that cuts nothing, whether the figure is whole
    if (std::fabs(x) < kExactWhole && x == std::trunc(x)) {
        // cut: a whole number below 2^53 taken as the integer it is
        d.digits = std::to_string(static_cast<int64_t>(std::fabs(x)));
        d.point = static_cast<int>(d.digits.size());
        while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
        return d;
    }
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
    std::string s(buf, r.ptr);  // d.dddddddddddddde±XX
    size_t e = s.find('e');
    d.digits = s.substr(0, 1) + s.substr(2, e - 2);
    d.point = std::atoi(s.c_str() + e + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Integer and fraction digit texts of |value| rounded half away from zero to
// `decimals` places.
void roundedParts(const DecimalDigits& d, int decimals, std::string& intPart, std::string& fracPart) {
    // All digits placed: intPart has max(point,0) digits, fraction `decimals` digits.
    std::string all;  // integer digits followed by `decimals` fraction digits
    int intDigits = d.point > 0 ? d.point : 0;
    for (int i = 0; i < intDigits; ++i)
        all += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0';
    // Fraction digit k (0-based) is digit index point + k of d.digits.
    for (int k = 0; k < decimals; ++k) {
        int idx = d.point + k;
        all += (idx >= 0 && idx < static_cast<int>(d.digits.size())) ? d.digits[static_cast<size_t>(idx)] : '0';
    }
    int next = d.point + decimals;
    bool roundUp = next >= 0 && next < static_cast<int>(d.digits.size()) && d.digits[static_cast<size_t>(next)] >= '5';
    if (roundUp) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[static_cast<size_t>(i)] == '9') all[static_cast<size_t>(i--)] = '0';
        if (i >= 0) all[static_cast<size_t>(i)]++;
        else { all.insert(all.begin(), '1'); ++intDigits; }
    }
    intPart = all.substr(0, static_cast<size_t>(intDigits));
    fracPart = all.substr(static_cast<size_t>(intDigits));
    size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? std::string() : intPart.substr(nz);
}

}  // namespace

std::string Format(double x, std::string_view pattern) {
    size_t first = pattern.find_first_of("#0.");
    if (first == std::string_view::npos) return std::string(pattern);
    size_t last = pattern.find_last_of("#0.");
    std::string_view prefix = pattern.substr(0, first);
    std::string_view body = pattern.substr(first, last - first + 1);
    std::string_view suffix = pattern.substr(last + 1);

    size_t dot = body.find('.');
    std::string_view intPat = body.substr(0, dot);
    std::string_view fracPat = dot == std::string_view::npos ? std::string_view() : body.substr(dot + 1);
    int minInt = 0;
    bool group = false;
    for (char c : intPat) {
        if (c == '0') ++minInt;
        if (c == ',') group = true;
    }
    int decimals = 0, minFrac = 0;
    for (char c : fracPat) {
        if (c == '#' || c == '0') ++decimals;
        if (c == '0') minFrac = decimals;  // zeros up to the last "0" always show
    }

    DecimalDigits d = toDigits(x);
    std::string intPart, fracPart;
    roundedParts(d, decimals, intPart, fracPart);
    while (static_cast<int>(fracPart.size()) > minFrac && !fracPart.empty() && fracPart.back() == '0')
        fracPart.pop_back();
    bool zero = intPart.empty() && fracPart.find_first_not_of('0') == std::string::npos;
    while (static_cast<int>(intPart.size()) < minInt) intPart.insert(intPart.begin(), '0');
    if (group && intPart.size() > 3) {
        // A comma before every group of three counted from the right.
        std::string g;
        for (size_t i = 0; i < intPart.size(); ++i) {
            if (i > 0 && (intPart.size() - i) % 3 == 0) g += ',';
            g += intPart[i];
        }
        intPart = g;
    }
    std::string out(prefix);
    if (d.negative && !zero) out += '-';
    out += intPart;
    if (dot != std::string_view::npos) out += '.' + fracPart;
    out += suffix;
    return out;
}

std::string FormatFixed(double x, int decimals) {
    std::string pattern = "0";
    if (decimals > 0) pattern += "." + std::string(static_cast<size_t>(decimals), '0');
    return Format(x, pattern);
}

std::string FormatText(std::string_view utf8, std::string_view pattern) {
    std::vector<std::string_view> chars;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = 1;
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
        chars.push_back(utf8.substr(i, n));
        i += n;
    }
    // Positions are filled from the right; what does not fit goes in front
    // of the leftmost position, so a longer text stays whole.
    std::vector<std::string> parts(pattern.size());
    size_t next = chars.size();
    size_t leftmost = pattern.size();
    for (size_t k = pattern.size(); k-- > 0;) {
        if (pattern[k] != '@') {
            parts[k] = std::string(1, pattern[k]);
            continue;
        }
        leftmost = k;
        parts[k] = next > 0 ? std::string(chars[--next]) : std::string(" ");
    }
    std::string rest;
    for (size_t k = 0; k < next; ++k) rest += chars[k];
    if (leftmost == pattern.size()) return std::string(pattern) + rest;  // no position at all
    parts[leftmost] = rest + parts[leftmost];
    std::string out;
    for (const std::string& p : parts) out += p;
    return out;
}

size_t checkIndex(int64_t index, int64_t lower, int64_t upper) {
    if (index < lower || index > upper) raise(err::SubscriptOutOfRange);
    return static_cast<size_t>(index - lower);
}

}  // namespace vb
