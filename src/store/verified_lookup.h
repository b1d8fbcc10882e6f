#pragma once
// A look-up through an index that checks where it lands. A slot leading past
// the end of the data file, to a record that cannot be read, or to a record
// whose own key is another is index damage: noted (damage.h) and answered as
// "not found", never as the record of another code. A miss is checked too: an
// index that does not reach the last record of the data file, or whose slot
// for it disagrees with that record (a record stored without its slot), is
// damage as well, since the key may be in the records the index lost.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/error.h"
#include "store/damage.h"
#include "store/record_io.h"
#include "store/slot_index.h"

namespace store {

// Record r of the data file when it can be read and holds plausible numbers;
// otherwise the damage is noted and false returned.
// The number check is kept with a decoded record (RecordMemo's verdict).
template <class R>
std::optional<R> ReadCheckedRecord(const std::string& dataPath, int32_t r) {
    std::optional<R> out;
    bool unreadable = false;
    try {
        const vb::OpenRecordFile f(dataPath, R::kLength);
        if (r < 1) vb::raise(vb::err::BadRecordNumber);
        vb::RecordMemo<R>* memo = f.template decoded<R>();
        auto* kept = memo ? memo->find(r) : nullptr;
        if (kept == nullptr) {
            std::string bytes;
            if (!f.getWhole(r, bytes)) vb::raise(vb::err::InputPastEnd);
            out.emplace(R::decode(bytes));
            unreadable = HasUnreadableNumber(*out);
            if (memo) memo->keep(r, *out).verdict = unreadable ? 1 : 0;
        } else {
            if (kept->verdict < 0) kept->verdict = HasUnreadableNumber(kept->value) ? 1 : 0;
            unreadable = kept->verdict == 1;
            if (!unreadable) out.emplace(kept->value);
        }
    } catch (const vb::PlatformError& e) {
        if (e.number() != vb::err::InputPastEnd && e.number() != vb::err::BadRecordLength) throw;
        NoteUnreadableRecord(dataPath, r);
        return std::nullopt;
    }
    if (unreadable) {
        NoteUnreadableRecord(dataPath, r);
        return std::nullopt;
    }
    return out;
}

// How many records from the end a miss looks back for one holding a key.
inline constexpr int32_t kKeyedRecordsLookedBack = 32;

// `slotOf` gives the slot text a record has in this index (the key's form).
template <class R>
Found<R> VerifiedLookup(const std::string& indexPath, SlotLayout layout, std::string_view key,
                        const std::string& dataPath, const std::function<std::string(const R&)>& slotOf) {
    const SlotIndex index(indexPath, layout);
    const int32_t r = index.findFirst(key);
    auto holdsKey = [&](const R& rec) { return slotOf(rec).compare(0, key.size(), key) == 0; };
    if (r > 0) {
        const int32_t count = recordCount<R>(dataPath);
        if (r > count) {
            NoteIndexDamage(indexPath);
            return {};
        }
        std::optional<R> rec = ReadCheckedRecord<R>(dataPath, r);
        if (!rec) return {};
        if (!holdsKey(*rec)) {
            NoteIndexDamage(indexPath);
            return {};
        }
        return Found<R>{r, std::move(*rec)};
    }
    // Not found: only an index that covers the data file may say so.
    const int32_t count = recordCount<R>(dataPath);
    if (count == 0) return {};
    if (static_cast<int64_t>(index.blockCount()) * layout.slotsPerBlock() < count) {
        NoteIndexDamage(indexPath);
        return {};
    }
    // The last record holding a key is compared with its slot: deleted
    // records at the end hold the slot text of an empty index ("00000",
    // blanks), which a zeroed or blanked index would match.
    const auto empty = [&](const std::string& text) {
        return text.find_first_not_of(std::string{layout.fill, ' ', '\0'}) == std::string::npos;
    };
    for (int32_t r = count; r >= 1 && r > count - kKeyedRecordsLookedBack; --r) {
        const std::optional<R> rec = ReadCheckedRecord<R>(dataPath, r);
        if (!rec) return {};
        const std::string want = slotOf(*rec);
        if (empty(want)) continue;
        if (index.readSlot(r).compare(0, want.size(), want) != 0) NoteIndexDamage(indexPath);
        return {};
    }
    return {};
}

}  // namespace store
