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
#include <memory>
#include <optional>
#include <type_traits>
#include <string>
#include <string_view>
#include <utility>

#include "platform/vb/error.h"
#include "store/damage.h"
#include "store/record_io.h"
#include "store/slot_index.h"

namespace store {

// Calls use(record) with record r of the data file when it can be read and
// holds plausible numbers, and returns true; otherwise the damage is noted
// and false returned. A record kept decoded is handed over as it is kept, not
// copied (use must not read or write the data file meanwhile). A use that
// takes a std::shared_ptr<const R> gets the kept record shared (it stays
// valid, as read, whatever the file's memo does later). The number check is kept with a decoded record (RecordMemo's
// verdict).
// The same through the data file already open for the operation (`f` is
// dataPath opened for records of R).
template <class R, class Use>
bool WithCheckedRecordIn(const vb::OpenRecordFile& f, const std::string& dataPath, int32_t r, Use&& use) {
    constexpr bool shared = std::is_invocable_v<Use, const std::shared_ptr<const R>&>;
    using Stored = typename StoredRecordOf<R>::type;
    try {
        if (r < 1) vb::raise(vb::err::BadRecordNumber);
        vb::RecordMemo<R>* memo = f.template decoded<R>();
        auto* kept = memo ? memo->find(r) : nullptr;
        if constexpr (!std::is_same_v<Stored, R> && !shared) {
            // A part of a record kept whole (or as its other part) is made
            // from it, not kept twice.
            int8_t verdict = -1;
            if (kept == nullptr)
                if (const std::optional<R> part = PartOfKept<R>(f, r, verdict)) {
                    if (verdict == 0) {
                        use(*part);
                        return true;
                    }
                    NoteUnreadableRecord(dataPath, r);
                    return false;
                }
        }
        if (kept == nullptr) {
            std::string bytes;
            if (!f.getWhole(r, bytes)) vb::raise(vb::err::InputPastEnd);
            R record = R::decode(bytes);
            const bool unreadable = HasUnreadableNumberStored<Stored>(bytes);
            bool keptApart = false;  // kept as the record's other part (KeptAsAlsoFrom)
            if constexpr (!std::is_same_v<Stored, R> && !shared) {
                keptApart = memo != nullptr && KeptAsAlsoFrom(f, r, record, bytes, unreadable ? 1 : 0);
                if (keptApart && !unreadable) {
                    use(std::as_const(record));
                    return true;
                }
            }
            if (keptApart) {
                // unreadable: noted below
            } else if (memo) {
                kept = &memo->keep(r, std::move(record));
                kept->verdict = unreadable ? 1 : 0;
            } else if (!unreadable) {
                if constexpr (shared)
                    use(std::shared_ptr<const R>(std::make_shared<const R>(std::move(record))));
                else
                    use(std::as_const(record));
                return true;
            }
        } else if (kept->verdict < 0) {
            if constexpr (std::is_same_v<Stored, R>) {
                kept->verdict = HasUnreadableNumber(kept->value) ? 1 : 0;
            } else {
                // A part holds too few fields to tell: its stored bytes do.
                std::string bytes;
                if (!f.getWhole(r, bytes)) vb::raise(vb::err::InputPastEnd);
                kept->verdict = HasUnreadableNumberStored<Stored>(bytes) ? 1 : 0;
            }
        }
        if (kept != nullptr && kept->verdict == 0) {
            if constexpr (shared)
                use(memo->share(r));
            else
                use(std::as_const(kept->value));
            return true;
        }
    } catch (const vb::PlatformError& e) {
        if (e.number() != vb::err::InputPastEnd && e.number() != vb::err::BadRecordLength) throw;
    }
    NoteUnreadableRecord(dataPath, r);
    return false;
}

template <class R, class Use>
bool WithCheckedRecord(const std::string& dataPath, int32_t r, Use&& use) {
    const vb::OpenRecordFile f(dataPath, R::kLength);
    return WithCheckedRecordIn<R>(f, dataPath, r, std::forward<Use>(use));
}

// Record r of the data file when it can be read and holds plausible numbers;
// otherwise the damage is noted and nothing returned.
template <class R>
std::optional<R> ReadCheckedRecord(const std::string& dataPath, int32_t r) {
    std::optional<R> out;
    WithCheckedRecord<R>(dataPath, r, [&out](const R& record) { out.emplace(record); });
    return out;
}

// How many records from the end a miss looks back for one holding a key.
inline constexpr int32_t kKeyedRecordsLookedBack = 32;

// `slotOf` gives the slot text a record has in this index (the key's form).
// The record found (0 when none), handed to use(record) as the data file
// keeps it.
template <class R, class Use>
int32_t VerifiedFind(const std::string& indexPath, SlotLayout layout, std::string_view key, const std::string& dataPath,
                     const std::function<std::string(const R&)>& slotOf, Use&& use) {
    const SlotIndex index(indexPath, layout);
    const int32_t r = index.findFirst(key);
    auto holdsKey = [&](const R& rec) { return slotOf(rec).compare(0, key.size(), key) == 0; };
    // The data file held for the count and the reads of this look-up.
    const vb::OpenRecordFile data(dataPath, R::kLength);
    if (r > 0) {
        const int32_t count = data.recordCount();
        if (r > count) {
            NoteIndexDamage(indexPath);
            return 0;
        }
        bool holds = false;
        bool read = false;
        if constexpr (std::is_invocable_v<Use, const std::shared_ptr<const R>&>)
            read = WithCheckedRecordIn<R>(data, dataPath, r, [&](const std::shared_ptr<const R>& rec) {
                holds = holdsKey(*rec);
                if (holds) use(rec);
            });
        else
            read = WithCheckedRecordIn<R>(data, dataPath, r, [&](const R& rec) {
                holds = holdsKey(rec);
                if (holds) use(rec);
            });
        if (!read) return 0;
        if (!holds) {
            NoteIndexDamage(indexPath);
            return 0;
        }
        return r;
    }
    // Not found: only an index that covers the data file may say so.
    const int32_t count = data.recordCount();
    if (count == 0) return 0;
    if (static_cast<int64_t>(index.blockCount()) * layout.slotsPerBlock() < count) {
        NoteIndexDamage(indexPath);
        return 0;
    }
    // A file holding records a check found unreadable may hold the key in one.
    if (NoteKnownDamagedRecords(dataPath)) return 0;
    // The last record holding a key is compared with its slot: deleted
    // records at the end hold the slot text of an empty index ("00000",
    // blanks), which a zeroed or blanked index would match.
    const auto empty = [&](const std::string& text) {
        return text.find_first_not_of(std::string{layout.fill, ' ', '\0'}) == std::string::npos;
    };
    for (int32_t last = count; last >= 1 && last > count - kKeyedRecordsLookedBack; --last) {
        std::string want;
        if (!WithCheckedRecordIn<R>(data, dataPath, last, [&](const R& rec) { want = slotOf(rec); })) return 0;
        if (empty(want)) continue;
        if (index.readSlot(last).compare(0, want.size(), want) != 0) NoteIndexDamage(indexPath);
        return 0;
    }
    return 0;
}

// The record found with its contents; record 0 when none.
template <class R>
Found<R> VerifiedLookup(const std::string& indexPath, SlotLayout layout, std::string_view key,
                        const std::string& dataPath, const std::function<std::string(const R&)>& slotOf) {
    std::optional<R> value;
    const int32_t r = VerifiedFind<R>(indexPath, layout, key, dataPath, slotOf,
                                      [&value](const R& rec) { value.emplace(rec); });
    if (r == 0) return {};
    return Found<R>{r, std::move(*value)};
}

}  // namespace store
