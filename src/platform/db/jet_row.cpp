#include "platform/db/jet_row.h"

#include <algorithm>
#include <cstdint>

namespace db::detail {

namespace {

unsigned byteAt(std::string_view b, size_t at) { return static_cast<unsigned char>(b[at]); }
unsigned u16At(std::string_view b, size_t at) { return byteAt(b, at) | byteAt(b, at + 1) << 8; }

// The offsets of the row's variable-length values, the last one where their
// data ends, and the lowest byte of the table that holds them; empty when
// that table does not fit in the row.
struct VarTable {
    std::vector<long>& offsets;
    long lowest = 0;
};

bool readVarTable4(std::string_view b, long mask, long countSize, VarTable& t) {
    const long n = static_cast<long>(b.size());
    if (n - mask - 2 < countSize) return false;
    const long count = u16At(b, static_cast<size_t>(n - mask - 2));
    t.lowest = n - mask - 4 - 2 * count;
    if (t.lowest < countSize) return false;
    for (long i = 0; i <= count; ++i) t.offsets.push_back(u16At(b, static_cast<size_t>(n - mask - 4 - 2 * i)));
    return true;
}

// Jet 3: one byte an offset, and before the count a byte for every 256 bytes
// of the row naming the first offset past that boundary (the last of them a
// filler when the offsets do not reach it).
bool readVarTable3(std::string_view b, long mask, long countSize, VarTable& t) {
    const long n = static_cast<long>(b.size());
    if (n - 1 - mask < countSize) return false;
    const long count = byteAt(b, static_cast<size_t>(n - 1 - mask));
    long jumps = (n - 1) / 256;
    const long top = n - mask - jumps - 2;  // the first offset, counted downwards
    if (top - count < countSize) return false;
    if ((top - count) / 256 < jumps) --jumps;
    t.lowest = top - count;
    long used = 0;
    for (long i = 0; i <= count; ++i) {
        if (used < jumps && i == static_cast<long>(byteAt(b, static_cast<size_t>(n - mask - used - 2)))) ++used;
        t.offsets.push_back(byteAt(b, static_cast<size_t>(top - i)) + used * 256);
    }
    return true;
}

}  // namespace

std::string jetRowFault(std::string_view b, const JetRowLayout& layout) {
    const long n = static_cast<long>(b.size());
    const long countSize = layout.jet4 ? 2 : 1;
    if (n < countSize) return "行が短すぎます";
    const long columns = layout.jet4 ? u16At(b, 0) : byteAt(b, 0);
    if (columns == 0) return "列の数が 0 です";
    const long mask = (columns + 7) / 8;
    if (countSize + mask > n) return "列の数 " + std::to_string(columns) + " が行に収まりません";
    auto notEmpty = [&](unsigned number) {
        return number < columns && (byteAt(b, static_cast<size_t>(n - mask + number / 8)) >> (number % 8) & 1) != 0;
    };

    // Kept from row to row: a table of millions of rows is read here.
    static thread_local std::vector<long> offsets;
    offsets.clear();
    VarTable vars{offsets};
    if (layout.hasVariable) {
        if (!(layout.jet4 ? readVarTable4(b, mask, countSize, vars) : readVarTable3(b, mask, countSize, vars)))
            return "可変長の値の表が行に収まりません";
        if (static_cast<long>(vars.offsets.size()) - 1 > columns) return "可変長の値の数が列の数を超えます";
        if (vars.offsets.front() < countSize || !std::is_sorted(vars.offsets.begin(), vars.offsets.end()) ||
            vars.offsets.back() > vars.lowest)
            return "可変長の値の位置が行の中で順に並んでいません";
    }
    const long varCount = layout.hasVariable ? static_cast<long>(vars.offsets.size()) - 1 : 0;
    const long dataEnd = layout.hasVariable ? vars.offsets.front() : n - mask;

    // The fixed-length values the row holds are the first of the table's.
    long fixedFound = 0;
    for (const JetRowColumn& c : layout.columns) {
        bool present;
        long length = 0;
        if (c.fixed) {
            present = fixedFound < columns - varCount;
            if (present) {
                ++fixedFound;
                if (countSize + static_cast<long>(c.fixedOffset + c.size) > dataEnd)
                    return "固定長の値が行に収まりません";
            }
        } else {
            present = c.varIndex < static_cast<unsigned long>(varCount);
            if (present) length = vars.offsets[c.varIndex + 1] - vars.offsets[c.varIndex];
        }
        if (!present || c.number >= static_cast<unsigned long>(columns)) continue;
        if (!notEmpty(c.number)) {
            if (c.required) return "空にできない列 '" + c.name + "' が空です";
            if (length > 0) return "空の値に長さがあります";
        }
    }
    return {};
}

std::string jetPropertiesFault(std::string_view b) {
    if (b.empty()) return {};
    if (b.size() < 4 ||
        (b.substr(0, 4) != std::string_view("MR2\0", 4) && b.substr(0, 4) != std::string_view("KKD\0", 4)))
        return "プロパティの一覧の始まりが違います";
    const std::string broken = "プロパティの一覧の長さが合いません";
    for (size_t at = 4; at < b.size();) {
        if (at + 6 > b.size()) return broken;
        const size_t length = u16At(b, at) | static_cast<size_t>(u16At(b, at + 2)) << 16;
        if (length < 6 || length > b.size() - at) return broken;
        const std::string_view block = b.substr(at + 6, length - 6);
        const unsigned type = u16At(b, at + 4);
        if (type == 0x80) {
            for (size_t p = 0; p < block.size();) {
                if (p + 2 > block.size() || u16At(block, p) > block.size() - p - 2) return broken;
                p += 2 + u16At(block, p);
            }
        } else if (type <= 2) {
            if (block.size() < 6 || u16At(block, 4) > block.size() - 6) return broken;
            for (size_t p = 6 + u16At(block, 4); p < block.size();) {
                if (p + 8 > block.size()) return broken;
                const size_t entry = u16At(block, p);
                if (entry < 8 || entry > block.size() - p || u16At(block, p + 6) > entry - 8) return broken;
                p += entry;
            }
        }
        at += length;
    }
    return {};
}

}  // namespace db::detail
