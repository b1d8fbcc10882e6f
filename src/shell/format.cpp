/*
 * Turns numbers into column text and tidies Japanese text for grids and print. The number
 * functions count the decimals to show, build a pattern from that count for vb::Format and pad
 * with blanks; the text functions change their argument in place.
 */
#include "shell/format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/decimal/decimal.h"
#include "platform/text/fixed_field.h"
#include "platform/text/qpro.h"
#include "platform/vb/math.h"
#include "shell/state.h"

namespace shell {

namespace {

// Blanks before the text up to n characters (the patterns and their results
// are plain ASCII, so characters are bytes here). A longer text is kept
// whole: a figure wider than its field never loses its leading digits.
std::string padLeft(const std::string& s, std::size_t n) {
    if (s.size() >= n) return s;
    return std::string(n - s.size(), ' ') + s;
}

}  // namespace

std::string FormatAligned(double x, std::string_view pattern, int d) {
    const std::size_t w = pattern.size();
    if (d == 0) return padLeft(vb::Format(x, pattern), w);
    // A count of 4 has no layout and gives "" just as -1 does.
    if (d != 1 && d != 2 && d != 3 && d != 5) return {};

    const int k = ShownDecimals(x, d);  // d is 1, 2, 3 or 5

    std::string s;
    if (k == 0) {
        s = padLeft(vb::Format(x, pattern), w);
    } else {
        // One '#' for each decimal shown: "##0" with k = 2 becomes "##0.##".
        std::string p(pattern);
        p += '.';
        p.append(static_cast<std::size_t>(k), '#');
        s = padLeft(vb::Format(x, p), w + 1 + static_cast<std::size_t>(k));
    }
    // Blanks stand in for the decimals not shown, and for the point when there is none. With "##0"
    // and d = 3, 12.5 gives " 12.5" and two blanks, 12 gives " 12" and four: seven characters both
    // times.
    if (d <= 3) s.append(static_cast<std::size_t>(d - k + (k == 0 ? 1 : 0)), ' ');
    return s;
}

std::size_t AlignedWidth(std::string_view pattern, int decimals) {
    const std::size_t w = pattern.size();
    return decimals >= 1 && decimals <= 3 ? w + 1 + static_cast<std::size_t>(decimals) : w;
}

std::string FormatFixedDecimals(double x, std::string_view pattern, int d) {
    const std::size_t w = pattern.size();
    std::string s;
    if (d >= 0 && d <= 3) {
        std::string p(pattern);
        if (d > 0) {
            p += '.';
            p.append(static_cast<std::size_t>(d), '0');
        }
        s = vb::Format(x, p);
    } else {
        s = vb::NumText(x);
    }
    // With "##0" and d = 2, 12.5 becomes " 12.50", six wide. A negative d pads to the pattern's
    // width alone.
    return padLeft(s, d <= 0 ? w : w + static_cast<std::size_t>(d) + 1);
}

int ShownDecimals(double value, int most) {
    // Infinity and NaN have no decimal form to count, so they are stopped before the conversion.
    if (!std::isfinite(value)) return 0;
    return std::min(dec::Decimal::fromDouble(value).scale(), most);
}

std::string TrimNumText(double value) { return vb::NumText(value); }

void ToHalfWidthDigits(std::string& text) {
    // "０".."９" are U+FF10..U+FF19: EF BC 90..99 in UTF-8.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The length test keeps a sequence cut off at the end from being read past; its bytes are
        // copied as they are.
        if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBC) {
            unsigned char c3 = static_cast<unsigned char>(text[i + 2]);
            if (c3 >= 0x90 && c3 <= 0x99) {
                out += static_cast<char>('0' + (c3 - 0x90));
                // Skips two bytes, and the loop's own step the third.
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    text = std::move(out);
}

std::string SqueezeBlanks(std::string& text) {
    static const std::string kFullBlank = "\u3000";
    std::string half;
    half.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // Full-width blanks are replaced before Compact runs, so that a run mixing both kinds is
        // squeezed as one.
        if (text.compare(i, kFullBlank.size(), kFullBlank) == 0) {
            half += ' ';
            i += kFullBlank.size();
        } else {
            half += text[i++];
        }
    }
    text = text::Compact(half);
    return text;
}

void FitJapaneseText(std::string& text, int width) {
    if (state().KintoSetting != 0) {
        // JKinto may give nothing but blanks; the text as it came is then used.
        const std::string kept = text;
        std::string spread = text::rtrimBlanks(text::JKinto(width, text::trimBlanks(text)));
        text = spread.empty() ? text::rtrimBlanks(kept) : spread;
    } else {
        text = "   " + text::rtrimBlanks(text);
    }
}

}  // namespace shell
