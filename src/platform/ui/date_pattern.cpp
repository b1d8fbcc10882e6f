/*
 * Turns dates into text under a letter pattern and reads such text back. Both directions work from
 * the tokens that tokenize cuts out of the pattern: formatDate appends the text of each token in
 * turn, while parseDate walks the tokens over the typed text with one position that only moves
 * forward. Before it looks at the pattern, parseDate tries the text as a plain Western date. The
 * era offsets 2018 and 1988 stand in both directions and must agree, or a shown date would not
 * read back as itself.
 */
#include "platform/ui/date_pattern.h"

#include <cstdio>
#include <vector>

#include "platform/ui/typed_figures.h"

namespace ui {

namespace {

// A kind added here needs a case in tokenize, formatDate and parseDate; without one the two
// switches pass over it silently.
enum class Tok { Literal, Era3, Era2, Era1, EraYear2, EraYear1, Year4, Year2, Month2, Month1, Day2, Day1, Week3, Week4 };

struct Token {
    Tok kind;
    std::string text;  // literals
};

// The lead byte tells how many bytes a character takes: 年 starts with 0xE5, and 0xE5 >> 4 is 14,
// so it has 3.
int utf8Len(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 6) return 2;
    if ((c >> 4) == 14) return 3;
    return 4;
}

// A run of one letter makes one token and its length picks the form: "gggee年" gives Era3, EraYear2
// and the literal 年. A run too short for the long form takes the short one (yyy gives Year2, a
// single a gives Week3), and extra letters change nothing. Capital letters are literals.
std::vector<Token> tokenize(std::string_view p) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < p.size()) {
        const char c = p[i];
        if (c == 'g' || c == 'e' || c == 'y' || c == 'm' || c == 'd' || c == 'a') {
            std::size_t n = 0;
            while (i + n < p.size() && p[i + n] == c) ++n;
            Tok t = Tok::Literal;
            switch (c) {
                case 'g': t = n >= 3 ? Tok::Era3 : n == 2 ? Tok::Era2 : Tok::Era1; break;
                case 'e': t = n >= 2 ? Tok::EraYear2 : Tok::EraYear1; break;
                case 'y': t = n >= 4 ? Tok::Year4 : Tok::Year2; break;
                case 'm': t = n >= 2 ? Tok::Month2 : Tok::Month1; break;
                case 'd': t = n >= 2 ? Tok::Day2 : Tok::Day1; break;
                case 'a': t = n >= 4 ? Tok::Week4 : Tok::Week3; break;
            }
            out.push_back({t, {}});
            i += n;
            continue;
        }
        const int len = utf8Len(static_cast<unsigned char>(c));
        // Neighbouring literal characters join into one token, so parseDate compares them as a
        // unit and trims blanks only at its two ends.
        if (!out.empty() && out.back().kind == Tok::Literal) {
            out.back().text.append(p.substr(i, len));
        } else {
            out.push_back({Tok::Literal, std::string(p.substr(i, len))});
        }
        i += len;
    }
    return out;
}

// Starts at Sunday; vb::weekday counts from 1, hence the "- 1" where it is used as the index.
const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};

// Pads to two digits (9 gives "09"); a wider number keeps all its digits.
std::string two(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::string firstChar(std::string_view s) {
    if (s.empty()) return {};
    return std::string(s.substr(0, utf8Len(static_cast<unsigned char>(s[0]))));
}

std::string trimBlanks(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return std::string(s.substr(a, b - a));
}

}  // namespace

// The year alone cannot decide within 2019: April 30 is still the previous era, May 1 the current
// one.
bool inCurrentEra(const vb::Ymd& d) { return d.year > 2019 || (d.year == 2019 && d.month >= 5); }

std::string formatDate(const vb::Ymd& d, std::string_view pattern, std::string_view eraName) {
    const bool current = inCurrentEra(d);
    const std::string era = current ? std::string(eraName) : std::string(kPreviousEraName);
    // 2019/4/30 gives 2019 - 1988 = 31, the next day 2019 - 2018 = 1.
    const int eraYear = current ? d.year - 2018 : d.year - 1988;
    std::string out;
    for (const Token& t : tokenize(pattern)) {
        switch (t.kind) {
            case Tok::Literal: out += t.text; break;
            case Tok::Era3: out += era; break;
            case Tok::Era2: out += firstChar(era); break;
            // The initials are fixed; eraName changes only the full name and its first character.
            case Tok::Era1: out += current ? "R" : "H"; break;
            case Tok::EraYear2: out += two(eraYear); break;
            case Tok::EraYear1: out += std::to_string(eraYear); break;
            case Tok::Year4: {
                char buf[16];
                std::snprintf(buf, sizeof buf, "%04d", d.year);
                out += buf;
                break;
            }
            case Tok::Year2: out += two(d.year % 100); break;
            case Tok::Month2: out += two(d.month); break;
            case Tok::Month1: out += std::to_string(d.month); break;
            case Tok::Day2: out += two(d.day); break;
            case Tok::Day1: out += std::to_string(d.day); break;
            case Tok::Week3: out += kWeekdays[vb::weekday(d) - 1]; break;
            case Tok::Week4: out += std::string(kWeekdays[vb::weekday(d) - 1]) + "曜日"; break;
        }
    }
    return out;
}

namespace {

std::string asciiDateText(std::string_view text) {
    // Digits, separators and blanks as an input method types them read as
    // the half-width ones, as every box that takes figures reads them.
    return narrowTyped(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), TypedFigures::Date)
        .toStdString();
}

// This reader is strict: the whole text must be used up. An era date or a weekday after the day
// gives nullopt, which sends parseDate on to the pattern.
std::optional<vb::Ymd> parseGregorian(std::string_view text) {
    // yyyy/m/d with "/", "-", "." or 年月日 between the parts, or yyyymmdd.
    const std::string t = trimBlanks(asciiDateText(text));
    std::size_t pos = 0;
    // Takes at most maxDigits digits and leaves the rest in place, which also keeps v far from
    // overflow.
    auto number = [&](std::size_t maxDigits) -> std::optional<int> {
        while (pos < t.size() && t[pos] == ' ') ++pos;
        int v = 0;
        std::size_t n = 0;
        while (pos < t.size() && n < maxDigits && t[pos] >= '0' && t[pos] <= '9') v = v * 10 + (t[pos++] - '0'), ++n;
        if (n == 0) return std::nullopt;
        return v;
    };
    auto separator = [&](std::string_view kanji) {
        while (pos < t.size() && t[pos] == ' ') ++pos;
        if (pos < t.size() && (t[pos] == '/' || t[pos] == '-' || t[pos] == '.')) {
            ++pos;
            return true;
        }
        // pos never passes t.size(), so compare cannot throw; at the end of the text it just finds
        // no match.
        if (t.compare(pos, kanji.size(), kanji) == 0) {
            pos += kanji.size();
            return true;
        }
        return false;
    };
    std::optional<int> y, m, d;
    // Bare digits need their own branch, since the other one insists on separators. All eight are
    // known to be digits, so stoi cannot fail.
    if (t.size() == 8 && t.find_first_not_of("0123456789") == std::string::npos) {
        y = std::stoi(t.substr(0, 4)), m = std::stoi(t.substr(4, 2)), d = std::stoi(t.substr(6, 2));
    } else {
        y = number(4);
        // The text is trimmed, so pos is 4 only after a year of exactly four digits. "9/1/10"
        // stops at pos 1 and is left to the pattern, where 9 can be an era year.
        if (!y || pos != 4 || !separator("年")) return std::nullopt;
        m = number(2);
        if (!m || !separator("月")) return std::nullopt;
        d = number(2);
        if (!d) return std::nullopt;
        // The closing 日 may be left out; it takes 3 bytes in UTF-8.
        if (t.compare(pos, 3, "日") == 0) pos += 3;
        while (pos < t.size() && t[pos] == ' ') ++pos;
        if (pos != t.size()) return std::nullopt;
    }
    if (!vb::isValidDate(*y, *m, *d)) return std::nullopt;
    return vb::Ymd{*y, *m, *d};
}

}  // namespace

std::optional<vb::Ymd> parseDate(std::string_view typed, std::string_view pattern, std::string_view eraName) {
    // The Western year as it is written (2027/01/10) or stored (20270110)
    // comes first: under an era pattern its digits would read as a wrong date.
    if (auto g = parseGregorian(typed)) return g;
    const std::string ascii = asciiDateText(typed);
    // A view into ascii, which must therefore stay alive and unchanged until the reading ends.
    const std::string_view text = ascii;
    std::size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        if (text.substr(pos, 3) == "\u3000") pos += 3;  // a full-width blank
    };
    // An empty string never matches, so an empty era name does not count as found.
    auto startsWith = [&](std::string_view s) { return !s.empty() && text.substr(pos, s.size()) == s; };
    // The digit limit splits figures typed without separators: under "eemmdd", 090110 reads as 9,
    // 1 and 10.
    auto readNumber = [&](int maxDigits) -> std::optional<int> {
        skipBlanks();
        int v = 0, n = 0;
        while (pos < text.size() && n < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
            v = v * 10 + (text[pos] - '0');
            ++pos;
            ++n;
        }
        if (n == 0) return std::nullopt;
        return v;
    };

    bool previousEra = false;
    std::optional<int> eraYear, year, month, day;
    bool ok = true;
    for (const Token& t : tokenize(pattern)) {
        switch (t.kind) {
            // A literal never makes the reading fail. When neither it nor one of / - . comes next,
            // pos stays put and the next token tries the same place.
            case Tok::Literal: {
                skipBlanks();
                const std::string lit = trimBlanks(t.text);
                if (startsWith(lit))
                    pos += lit.size();
                else if (!lit.empty() && pos < text.size() && std::string_view("/-.").find(text[pos]) != std::string_view::npos)
                    ++pos;  // 9/1/10 for 9年1月10日
                break;
            }
            case Tok::Era3:
            case Tok::Era2:
            case Tok::Era1: {
                skipBlanks();
                const std::string cur(eraName);
                const std::string prev(kPreviousEraName);
                // Whole names go before first characters: taking only 平 from 平成31年 would leave 成
                // before the figures, and readNumber would find no digit. When no era is typed the
                // current one holds.
                if (startsWith(cur)) {
                    pos += cur.size();
                } else if (startsWith(prev)) {
                    pos += prev.size();
                    previousEra = true;
                } else if (startsWith(firstChar(prev)) || startsWith("H")) {
                    pos += startsWith("H") ? 1 : firstChar(prev).size();
                    previousEra = true;
                } else if (startsWith(firstChar(cur))) {
                    pos += firstChar(cur).size();
                } else if (startsWith("R")) {
                    pos += 1;
                }
                break;
            }
            case Tok::EraYear2:
            // ok records whether digits were found, not their value; the range is left to
            // vb::isValidDate.
            case Tok::EraYear1: eraYear = readNumber(2); ok = ok && eraYear; break;
            case Tok::Year4: year = readNumber(4); ok = ok && year; break;
            case Tok::Year2:
                year = readNumber(2);
                ok = ok && year;
                // Two figures always mean this century here: 27 gives 2027.
                if (year) *year += 2000;
                break;
            case Tok::Month2:
            case Tok::Month1: month = readNumber(2); ok = ok && month; break;
            case Tok::Day2:
            case Tok::Day1: day = readNumber(2); ok = ok && day; break;
            case Tok::Week3:
            case Tok::Week4: {
                skipBlanks();
                // Weekday characters are skipped, not checked against the date. For 金曜日 the first
                // pass takes 金 and 曜, the second 日, and the third finds nothing and ends the loop.
                bool moved = true;
                while (moved) {
                    moved = false;
                    for (const char* w : {"日", "月", "火", "水", "木", "金", "土", "曜"}) {
                        if (startsWith(w)) {
                            pos += std::string_view(w).size();
                            moved = true;
                        }
                    }
                }
                break;
            }
        }
    }
    // A Western year in the pattern wins over an era year. Otherwise 31 with the previous era
    // gives 2019, and 9 with the current one gives 2027.
    if (ok && !year && eraYear) year = *eraYear + (previousEra ? 1988 : 2018);
    // A pattern with no month or no day part leaves that value empty, so no date comes out of it.
    if (ok && year && month && day && vb::isValidDate(*year, *month, *day)) {
        return vb::Ymd{*year, *month, *day};
    }
    return std::nullopt;
}

}  // namespace ui
