#include "store/slot_index.h"

#include <cctype>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "platform/vb/reset_registry.h"

namespace store {

std::string codeSlotText(int32_t code) {
    // The five digits of a code 0..99999, as the number pattern writes them.
    if (code >= 0 && code <= 99999) {
        char digits[5];
        for (int i = 4; i >= 0; --i, code /= 10) digits[i] = static_cast<char>('0' + code % 10);
        return std::string(digits, sizeof digits);
    }
    return vb::Format(static_cast<double>(code), "00000").substr(0, 5);
}

void checkSlotCode(int32_t code, int32_t lowest) {
    if (!slotCodeFits(code, lowest)) vb::raise(vb::err::Overflow);
}

namespace {

// A state of the index file on disk (inode, size, times): the copy is read
// again when it changes.
using Stamp = vb::FileStamp;

Stamp stampOf(const std::string& path) { return vb::fileStamp(path); }

using Records = std::vector<int32_t>;  // ascending

void insertSorted(Records& v, int32_t r) {
    auto it = std::lower_bound(v.begin(), v.end(), r);
    if (it == v.end() || *it != r) v.insert(it, r);
}
void eraseSorted(Records& v, int32_t r) {
    auto it = std::lower_bound(v.begin(), v.end(), r);
    if (it != v.end() && *it == r) v.erase(it);
}

// The code of a five-digit slot text, -1 for any other text.
int32_t fiveDigitCode(std::string_view text) {
    if (text.size() != 5) return -1;
    int32_t code = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        code = code * 10 + (c - '0');
    }
    return code;
}

// Slot starts → records, looked up by a key's view without copying it.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using PrefixMap = std::unordered_map<std::string, Records, KeyHash, std::equal_to<>>;

// In-memory copy of one index file: its whole blocks and, per key width
// asked for so far, a map from the first `width` bytes of each slot to the
// records whose slot starts with them. A code index (five-digit slots) also
// gets a flat table from each code to the lowest record whose slot holds it,
// for the look-up of a whole code.
struct Copy {
    Stamp stamp;
    SlotLayout layout{};
    std::string bytes;
    std::map<int, PrefixMap> byPrefix;
    std::vector<int32_t> lowestByCode;  // code 0..99999 → record, 0 when none; empty until asked for

    int32_t blocks() const { return static_cast<int32_t>(bytes.size() / layout.blockLength); }
    int32_t slots() const { return blocks() * layout.slotsPerBlock(); }
    // Where record r's slot starts in the copy (a block may end in a few
    // bytes that belong to no slot).
    std::size_t offsetOf(int32_t r) const {
        return static_cast<std::size_t>(layout.blockOf(r) - 1) * layout.blockLength + layout.positionOf(r) - 1;
    }
    std::string_view slot(int32_t r) const {
        return std::string_view(bytes).substr(offsetOf(r), static_cast<std::size_t>(layout.slotWidth));
    }

    const std::vector<int32_t>& codeTable() {
        if (!lowestByCode.empty()) return lowestByCode;
        lowestByCode.assign(100000, 0);
        for (int32_t r = slots(); r >= 1; --r)
            if (const int32_t code = fiveDigitCode(slot(r)); code >= 0)
                lowestByCode[static_cast<std::size_t>(code)] = r;
        return lowestByCode;
    }
    // Slot r now holds `after` instead of `before` (the bytes already changed).
    void noteCodeChange(int32_t r, std::string_view before, std::string_view after) {
        if (lowestByCode.empty()) return;
        const int32_t was = fiveDigitCode(before), now = fiveDigitCode(after);
        if (was == now) return;
        if (now >= 0) {
            int32_t& lowest = lowestByCode[static_cast<std::size_t>(now)];
            if (lowest == 0 || r < lowest) lowest = r;
        }
        if (was >= 0 && lowestByCode[static_cast<std::size_t>(was)] == r) {
            int32_t next = 0;
            for (int32_t s = r + 1; s <= slots() && next == 0; ++s)
                if (fiveDigitCode(slot(s)) == was) next = s;
            lowestByCode[static_cast<std::size_t>(was)] = next;
        }
    }

    PrefixMap& mapFor(int width) {
        auto it = byPrefix.find(width);
        if (it != byPrefix.end()) return it->second;
        auto& m = byPrefix[width];
        m.reserve(static_cast<std::size_t>(slots()));
        for (int32_t r = 1; r <= slots(); ++r) m[std::string(slot(r).substr(0, width))].push_back(r);
        return m;
    }
};

std::unordered_map<std::string, Copy>& copies() {
    static std::unordered_map<std::string, Copy> c;
    return c;
}

// No index file read yet.
const vb::ResetRegistration resetCopies{[] { copies().clear(); }};

// The current copy of the file, read again when the file changed.
Copy& currentCopy(const std::string& path, SlotLayout layout) {
    auto& all = copies();
    Stamp now = stampOf(path);
    auto it = all.find(path);
    if (it != all.end() && it->second.stamp == now && it->second.layout.blockLength == layout.blockLength &&
        it->second.layout.slotWidth == layout.slotWidth)
        return it->second;
    Copy c;
    c.layout = layout;
    c.stamp = now;
    if (now.size > 0) {
        // The whole blocks in one read.
        const vb::OpenRecordFile f(path, layout.blockLength);
        f.getMany(1, f.recordCount(), c.bytes);
        // The file may have changed while it was read: take the stamp again.
        if (!(stampOf(path) == now)) c.stamp = {};
    }
    return all[path] = std::move(c);
}

}  // namespace

SlotIndex::SlotIndex(const std::string& path, SlotLayout layout) : layout_(layout) {
    vb::RecordFile f(path, layout.blockLength);  // creates a missing file
    path_ = f.path();
}

// The count and the slots come from the in-memory copy, which holds the
// file's whole blocks as they are now (read again when the file changed).
int32_t SlotIndex::blockCount() const { return currentCopy(path_, layout_).blocks(); }

std::string SlotIndex::readBlock(int32_t e) const {
    vb::RecordFile f(path_, layout_.blockLength);
    if (e > f.recordCount()) return std::string(static_cast<std::size_t>(layout_.blockLength), layout_.fill);
    return f.get(e);
}

std::string SlotIndex::readSlot(int32_t r) const {
    if (r >= 1) {
        const Copy& c = currentCopy(path_, layout_);
        if (r > c.slots()) return std::string(static_cast<std::size_t>(layout_.slotWidth), layout_.fill);
        return std::string(c.slot(r));
    }
    return readBlock(layout_.blockOf(r))
        .substr(static_cast<std::size_t>(layout_.positionOf(r) - 1), static_cast<std::size_t>(layout_.slotWidth));
}

void SlotIndex::writeSlot(int32_t r, std::string_view bytes) {
    if (r < 1) vb::raise(vb::err::BadRecordNumber);
    if (bytes.size() > static_cast<std::size_t>(layout_.slotWidth)) vb::raise(vb::err::InvalidCall);

    auto& all = copies();
    auto it = all.find(path_);
    const bool copyValid = it != all.end() && it->second.stamp == stampOf(path_) && it->second.stamp.size >= 0;

    vb::RecordFile f(path_, layout_.blockLength);
    const int32_t blocks = f.recordCount();
    const int32_t e = layout_.blockOf(r);
    const std::string fresh(static_cast<std::size_t>(layout_.blockLength), layout_.fill);
    for (int32_t gap = blocks + 1; gap < e; ++gap) f.put(gap, fresh);
    std::string block = e > blocks ? fresh : f.get(e);
    block.replace(static_cast<std::size_t>(layout_.positionOf(r) - 1), bytes.size(), bytes);
    f.put(e, block);

    if (!copyValid) {
        if (it != all.end()) all.erase(it);
        return;
    }
    Copy& c = it->second;
    // Blocks appended to the file join the copy as fill slots first.
    const auto w = layout_.slotWidth;
    while (c.blocks() < std::max(blocks, e)) {
        const int32_t first = c.slots() + 1;
        c.bytes += fresh;
        for (auto& [width, m] : c.byPrefix)
            for (int32_t s = first; s <= c.slots(); ++s) m[fresh.substr(0, width)].push_back(s);
        for (int32_t s = first; s <= c.slots(); ++s) c.noteCodeChange(s, {}, c.slot(s));
    }
    const std::string before(c.slot(r));
    std::string after = before;
    after.replace(0, bytes.size(), bytes);
    c.bytes.replace(c.offsetOf(r), static_cast<std::size_t>(w), after);
    c.noteCodeChange(r, before, after);
    for (auto& [width, m] : c.byPrefix) {
        const std::string oldKey = before.substr(0, width), newKey = after.substr(0, width);
        if (oldKey == newKey) continue;
        auto old = m.find(oldKey);
        if (old != m.end()) {
            eraseSorted(old->second, r);
            if (old->second.empty()) m.erase(old);
        }
        insertSorted(m[newKey], r);
    }
    c.stamp = stampOf(path_);
}

std::vector<int32_t> SlotIndex::findAll(std::string_view key) const {
    if (key.size() > static_cast<std::size_t>(layout_.slotWidth)) vb::raise(vb::err::InvalidCall);
    Copy& c = currentCopy(path_, layout_);
    auto& m = c.mapFor(static_cast<int>(key.size()));
    auto it = m.find(key);
    return it == m.end() ? std::vector<int32_t>{} : it->second;
}

int32_t SlotIndex::findFirst(std::string_view key) const {
    if (key.size() > static_cast<std::size_t>(layout_.slotWidth)) vb::raise(vb::err::InvalidCall);
    Copy& c = currentCopy(path_, layout_);
    if (layout_.slotWidth == 5)
        if (const int32_t code = fiveDigitCode(key); code >= 0) return c.codeTable()[static_cast<std::size_t>(code)];
    auto& m = c.mapFor(static_cast<int>(key.size()));
    auto it = m.find(key);
    return it == m.end() || it->second.empty() ? 0 : it->second.front();
}

std::vector<int32_t> SlotIndex::findWhere(const std::function<bool(std::string_view slot)>& take, int32_t last) const {
    const Copy& c = currentCopy(path_, layout_);
    std::vector<int32_t> out;
    for (int32_t r = 1, end = std::min(last, c.slots()); r <= end; ++r)
        if (take(c.slot(r))) out.push_back(r);
    return out;
}

std::vector<int32_t> SlotIndex::findFirstOfEveryCode() const {
    if (layout_.slotWidth != 5) vb::raise(vb::err::InvalidCall);
    return currentCopy(path_, layout_).codeTable();
}

void SlotIndex::forgetAll() { copies().clear(); }

void SlotIndex::forgetBeside(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        forgetAll();
        return;
    }
    const std::string_view folder(path.data(), slash + 1);
    const auto below = [folder](const std::string& key) {
        if (key.size() < folder.size()) return false;
        for (std::size_t i = 0; i < folder.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(key[i])) != std::tolower(static_cast<unsigned char>(folder[i])))
                return false;
        return true;
    };
    std::erase_if(copies(), [&below](const auto& entry) { return below(entry.first); });
}

}  // namespace store
