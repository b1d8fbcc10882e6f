/*
 * Fills a TakeOverBoxes from one list row, with separate functions for the published, reference
 * and rental column layouts. Names and specifications come from row.text and are trimmed and
 * narrowed, while prices come from row.value, so the display format does not reach the price box.
 * A box given a value here, even false or an empty string, counts as set; one left unset is not
 * touched. OperatingHours stands apart from the take-over and works a rounded figure out of two
 * cell texts.
 */
#include "pricedb/price_take_over.h"

#include "platform/decimal/cut.h"
#include "platform/text/narrow.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"

namespace pricedb {

namespace {

std::string trimBlanks(const std::string& s) {
    size_t a = 0, e = s.size();
    while (a < e && s[a] == ' ') ++a;
    while (e > a && s[e - 1] == ' ') --e;
    return s.substr(a, e - a);
}

// UTF-8 continuation bytes are skipped, so a full-width character counts as one.
size_t charCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The first `count` characters of `s` from character `from` (0-based).
std::string midChars(const std::string& s, size_t from, size_t count) {
    // A start at or past the end gives an empty string, so a code that is too short simply fails
    // to match.
    size_t at = 0, n = 0;
    auto advance = [&] {
        ++at;
        while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
    };
    while (n < from && at < s.size()) advance(), ++n;
    const size_t start = at;
    for (n = 0; n < count && at < s.size(); ++n) advance();
    return s.substr(start, at - start);
}

// A rule matches a reference code: from its second character on for trees
// 0 and 1, from its first for tree 2.
bool ruleMatches(const CodeRule& rule, int tree, const std::string& code) {
    // An empty rule code would equal the empty slice and match every reference code of its tree.
    if (rule.code.empty() || rule.tree != tree) return false;
    const size_t length = charCount(rule.code);
    // The rule is a prefix: 12 matches A123 on trees 0 and 1, and 123 on tree 2.
    return midChars(code, tree == 2 ? 0 : 1, length) == rule.code;
}

}  // namespace

std::string CleanText(const std::string& cell) { return text::Narrow(trimBlanks(cell)); }

std::string UnitText(const std::string& cell) {
    const std::string unit = trimBlanks(cell);
    return charCount(unit) > 2 ? text::Narrow(unit) : unit;
}

TakeOverBoxes PublishedTakeOver(const ListRow& row) {
    TakeOverBoxes out;
    out.imText2 = CleanText(row.text(4));
    out.imText3 = CleanText(row.text(5));
    out.imText4 = UnitText(row.text(6));
    out.imNumber1 = row.value(7);
    out.imMEMO = CleanText(row.text(8));
    // Set to false first, so a row that matches no pair carries an explicit false and not an
    // untouched box.
    out.CheckKz = false;
    if (row.text(16) == "S") {
        const std::string a = trimBlanks(row.text(17)), b = trimBlanks(row.text(18));
        for (const CodePair& p : kPipeCostPairs)
            if (a == p.a && b == p.b) out.CheckKz = true;
    }
    return out;
}

TakeOverBoxes ReferenceTakeOver(const ListRow& row, int tree, const std::vector<CodeRule>& pipeRules,
                                const std::vector<CodeRule>& disposalRules) {
    TakeOverBoxes out;
    out.imText2 = CleanText(row.text(4));
    out.imText3 = CleanText(row.text(5));
    out.imText4 = UnitText(row.text(6));
    out.imNumber1 = row.value(7);
    const std::string code = row.text(3);
    out.imNumber2 = 0.0;
    out.Check3 = false;
    out.CheckKz = false;
    for (const CodeRule& r : pipeRules)
        if (ruleMatches(r, tree, code)) out.CheckKz = true;
    for (const CodeRule& r : disposalRules)
        if (ruleMatches(r, tree, code)) out.Check3 = true;
    return out;
}

std::optional<TakeOverBoxes> RentalTakeOver(const ListRow& row, int choice, int16_t layout) {
    TakeOverBoxes out;
    out.imText2 = CleanText(row.text(9));
    out.imText3 = CleanText(row.text(10));
    out.imMEMO = "";
    int priceCol = 0;
    if (choice == kPerRunningHour) {
        if (layout == 1) {
            // Kind 2 takes its price from column 36; kinds 1 and 0 share column 34 and differ only
            // in the unit.
            const std::string kind = row.value(28);
            if (kind == "2") out.imText4 = "供日", priceCol = 36;
            else if (kind == "1") out.imText4 = "日\u3000", priceCol = 34;
            else if (kind == "0") out.imText4 = "ｈ\u3000", priceCol = 34;
            else return std::nullopt;
        } else {
            // Any number in column 39 other than 1 gives the hour unit; the price column is the
            // same for both.
            out.imText4 = vb::Val(row.value(39)) == 1 ? "日\u3000" : "ｈ\u3000";
            priceCol = 41;
        }
    } else if (choice == kColumn11Days) {
        out.imMEMO = "11欄";
        out.imText4 = "供日";
        priceCol = 32;
    } else {
        out.imText4 = "供日";
        priceCol = layout == 1 ? 36 : 44;
    }
    out.imNumber1 = row.value(priceCol);
    out.machineRental = true;
    return out;
}

std::optional<double> OperatingHours(const std::string& hoursCell, const std::string& daysCell) {
    int32_t h = 0;
    int16_t d = 0;
    try {
        // cut: hours read from a price list, a whole number
        if (vb::Val(hoursCell) > 0) h = vb::CLng(vb::Val(hoursCell));
        if (vb::Val(daysCell) > 0) d = vb::CInt(vb::Val(daysCell));  // cut: days read from a price list, a whole number
    } catch (const vb::PlatformError&) {
        return std::nullopt;  // a count beyond its width is no count
    }
    // A cell that reads as 0 or less left its count at 0 and ends here, which also keeps zero out
    // of the division below.
    if (h <= 0 || d <= 0) return std::nullopt;
    // Days per hour of running, the hours per day r = h / d held between 4
    // and 7, to hundredths half up.
    const int64_t hours = h, days = d;
    // Hours are compared with 4 and 7 times the days: 1200 hours over 200 days lie between 800 and
    // 1400, so v is 200 / 1200.
    const dec::Decimal v = hours < 4 * days   ? dec::Decimal::fromInt(1) / dec::Decimal::fromInt(4)
                           : hours > 7 * days ? dec::Decimal::fromInt(1) / dec::Decimal::fromInt(7)
                                              : dec::Decimal::fromInt(days) / dec::Decimal::fromInt(hours);
    // 200 / 1200 becomes 0.17, and the two bounds become 0.14 and 0.25.
    return dec::cut(v, 2, dec::Cut::intPlus("0.5001")).toDouble();
}

}  // namespace pricedb
