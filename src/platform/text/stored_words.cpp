#include "platform/text/stored_words.h"

#include <array>
#include <memory>

#include "platform/text/cp932.h"
#include "platform/text/fixed_field.h"
#include "platform/text/narrow.h"
#include "platform/text/qpro.h"

namespace text {

namespace {

bool isTrail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }
bool isHalfKana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }

// The narrowed UTF-8 form of each CP932 character: single bytes (ASCII and
// half-width katakana) and double-byte characters by lead byte, each lead's
// table made on first use. The program has one user-interface thread; the
// tables are filled there.
class Units {
public:
    Units() {
        // ASCII decodes to itself inside a field that holds other characters
        // too (as it does in an all-ASCII field, which is copied): checked
        // once against the converter, so that a converter that differs sends
        // every such field the slow way.
        const std::string prefix = "\x82\xA0";  // あ
        const std::string decodedPrefix = fromCp932(prefix);
        for (int b = 0; b < 0x80; ++b) {
            const std::string one(1, static_cast<char>(b));
            asciiSelf_ = asciiSelf_ && fromCp932(prefix + one) == decodedPrefix + one;
            single_[static_cast<std::size_t>(b)] = Narrow(one);
        }
        for (int b = 0xA1; b <= 0xDF; ++b)
            single_[static_cast<std::size_t>(b)] = Narrow(fromCp932(std::string(1, static_cast<char>(b))));
    }
    bool asciiSelf() const { return asciiSelf_; }
    const std::string& single(unsigned char b) const { return single_[b]; }
    const std::string& pair(unsigned char lead, unsigned char trail) {
        auto& table = pairs_[lead];
        if (!table) {
            table = std::make_unique<std::array<std::string, 256>>();
            for (int t = 0x40; t <= 0xFC; ++t) {
                if (t == 0x7F) continue;
                const char bytes[2] = {static_cast<char>(lead), static_cast<char>(t)};
                (*table)[static_cast<std::size_t>(t)] = Narrow(fromCp932(std::string_view(bytes, 2)));
            }
        }
        return (*table)[trail];
    }

private:
    bool asciiSelf_ = true;
    std::array<std::string, 256> single_;
    std::array<std::unique_ptr<std::array<std::string, 256>>, 256> pairs_;
};

Units& units() {
    static Units u;
    return u;
}

// Appends the compacted, narrowed form of one stored field; false when the
// field holds a byte outside the tables.
bool appendField(std::string& out, std::string_view field, Units& u) {
    bool ascii = true;
    for (const char c : field)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (!ascii && !u.asciiSelf()) return false;
    const std::size_t start = out.size();
    bool pendingBlank = false;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto b = static_cast<unsigned char>(field[i]);
        if (b == ' ') {
            pendingBlank = true;
            continue;
        }
        const std::string* unit = nullptr;
        if (b < 0x80 || isHalfKana(b)) {
            unit = &u.single(b);
        } else if (isLeadByte(b) && i + 1 < field.size() && isTrail(static_cast<unsigned char>(field[i + 1]))) {
            unit = &u.pair(b, static_cast<unsigned char>(field[i + 1]));
            ++i;
        } else {
            return false;
        }
        if (pendingBlank && out.size() > start) out += ' ';
        pendingBlank = false;
        out += *unit;
    }
    return true;
}

}  // namespace

StoredWordMatch::StoredWordMatch(const std::vector<std::string>& words) : originalWords_(words) {
    narrowWords_.reserve(words.size());
    for (const std::string& w : words) narrowWords_.push_back(Narrow(w));
}

bool StoredWordMatch::matches(std::span<const std::string_view> fields) const {
    if (narrowWords_.empty()) return true;
    Units& u = units();
    joined_.clear();
    for (const std::string_view field : fields)
        if (!appendField(joined_, field, u)) return matchesDecoded(fields);
    for (const std::string& w : narrowWords_)
        if (joined_.find(w) == std::string::npos) return false;
    return true;
}

bool StoredWordMatch::matchesDecoded(std::span<const std::string_view> fields) const {
    std::string text;
    for (const std::string_view field : fields) text += Compact(fieldText(field));
    return ContainsAllWords(text, originalWords_);
}

}  // namespace text
