#pragma once
// Reading and writing whole records of a random file, one operation per call
// (the record layer opens the file or uses the one it keeps open).
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "store/damage.h"
#include "store/figure_bound.h"
#include "store/record_codec.h"

namespace store {

// The record type whose stored bytes a decoded type is read from: the type
// itself, or R::Stored for a part of a record decoded apart (a few fields
// that a computation reads of many records).
template <class R>
struct StoredRecordOf {
    using type = R;
};
template <class R>
    requires requires { typename R::Stored; }
struct StoredRecordOf<R> {
    using type = typename R::Stored;
};

// Part P of record r made, without reading the file, from what the file
// keeps decoded of the record: the whole record (told whether it encodes as
// stored when P asks), or a kept part of the type P names as P::AlsoFrom.
// `verdict` gets the check of the record's numbers (1 unreadable, 0 not;
// computed for a whole record that did not know it yet). Nothing when
// neither is kept.
template <class P>
std::optional<P> PartOfKept(const vb::OpenRecordFile& f, int32_t r, int8_t& verdict) {
    using R = typename StoredRecordOf<P>::type;
    if (vb::RecordMemo<R>* memo = f.template decoded<R>())
        if (auto* whole = memo->find(r)) {
            if (whole->verdict < 0) whole->verdict = HasUnreadableNumber(whole->value) ? 1 : 0;
            verdict = whole->verdict;
            if constexpr (requires { P::of(whole->value, whole->encodesAsStored); })
                return P::of(whole->value, whole->encodesAsStored);
            else
                return P::of(whole->value);
        }
    if constexpr (requires { typename P::AlsoFrom; }) {
        if (auto* memo = f.template decoded<typename P::AlsoFrom>())
            if (const auto* kept = memo->find(r); kept != nullptr && kept->verdict >= 0) {
                verdict = kept->verdict;
                return P::of(kept->value);
            }
    }
    return std::nullopt;
}

// Where part P of a record is better kept as its other part (P::AlsoFrom,
// when P::keptAsAlsoFrom(part) says the record will be read as that part
// too: a composed price's sheet header is read when its sheet is computed),
// that part is decoded from the same stored bytes and kept with the check of
// its numbers (`verdict`), and P is made from it from then on: the record is
// read and kept once. Returns whether it was kept so.
template <class P>
bool KeptAsAlsoFrom(const vb::OpenRecordFile& f, int32_t r, const P& part, std::string_view bytes, int8_t verdict) {
    if constexpr (requires {
                      typename P::AlsoFrom;
                      { P::keptAsAlsoFrom(part) } -> std::convertible_to<bool>;
                  }) {
        if (!P::keptAsAlsoFrom(part)) return false;
        vb::RecordMemo<typename P::AlsoFrom>* other = f.template decoded<typename P::AlsoFrom>();
        if (other == nullptr) return false;
        other->keep(r, P::AlsoFrom::decode(bytes)).verdict = verdict;
        return true;
    } else {
        return false;
    }
}

// Record r of the file. A record that is not wholly in the file (beyond the
// end, or cut short by a truncated file) raises 62, input past end of file,
// so a damaged file never reads as a silently blank record. A record decoded
// before from the file as it still is comes from memory (vb::RecordMemo).
template <class R>
R readRecord(const std::string& path, int32_t r) {
    const vb::OpenRecordFile f(path, R::kLength);
    if (r < 1) vb::raise(vb::err::BadRecordNumber);
    vb::RecordMemo<R>* memo = f.template decoded<R>();
    if (memo)
        if (const auto* kept = memo->find(r)) return kept->value;
    std::string bytes;
    if (!f.getWhole(r, bytes)) vb::raise(vb::err::InputPastEnd);
    R record = R::decode(bytes);
    if (memo) memo->keep(r, record);
    return record;
}

// A record found through an index: its number (0 when none was found) and,
// when found, its contents. Finds return it so that looking a record up
// changes no shared state.
template <class R>
struct Found {
    int32_t record = 0;
    R value{};
    explicit operator bool() const { return record > 0; }
};

// The same with the contents shared as the record layer keeps them decoded
// (no copy; the contents stay as read whatever happens to the file later).
// A miss builds no record.
template <class R>
struct SharedFound {
    int32_t record = 0;
    std::shared_ptr<const R> value;
    explicit operator bool() const { return record > 0; }
};

// Record r of the file written, its figures held to their bounds
// (store/figure_bound.h: a figure past its bound is refused, nothing written).
template <class R>
void writeRecord(const std::string& path, int32_t r, const R& record) {
    vb::RecordFile(path, R::kLength).put(r, StorableBytes(record, path, r));
}

// Whole records in the file (a missing file is created empty).
template <class R>
int32_t recordCount(const std::string& path) {
    return vb::RecordFile(path, R::kLength).recordCount();
}

// Whole records in a file that is only read, 0 for a missing one: the look
// makes no file (a check of an area, a reader of another area's masters).
template <class R>
int32_t storedRecordCount(const std::string& path) {
    if (!vb::fileExists(path)) return 0;
    return vb::RecordFile(path, R::kLength, vb::RecordFile::Access::Read).recordCount();
}

// Many records of one file within one operation (a sheet computation reads
// every line and component, then writes the sheet): the file is opened once
// and its length taken once; it is closed when the reader goes out of scope.
// Reads follow the rules of readRecord; writes never append here, so the
// length stays valid.
template <class R>
class RecordReader {
public:
    explicit RecordReader(const std::string& path) : path_(path), file_(path, R::kLength), count_(file_.recordCount()) {}
    R read(int32_t r) const {
        std::optional<R> out;
        with(r, [&out](const R& record) { out.emplace(record); });
        return std::move(*out);
    }
    // Calls use(record) with record r as read() gives it, without copying a
    // record kept decoded (use must not read or write the file: a record kept
    // for another may push this one out).
    template <class Use>
    void with(int32_t r, Use&& use) const {
        if (r < 1) vb::raise(vb::err::BadRecordNumber);
        if (r > count_) vb::raise(vb::err::InputPastEnd);
        vb::RecordMemo<R>* memo = file_.template decoded<R>();
        if (memo)
            if (const auto* kept = memo->find(r)) return use(std::as_const(kept->value));
        R record = R::decode(file_.get(r));
        if (memo) return use(std::as_const(memo->keep(r, std::move(record)).value));
        use(std::as_const(record));
    }
    // Calls use(part) with the part P of record r (PartOfKept when the file
    // keeps the record or its other part decoded; else P::decode of its
    // stored bytes). Parts are kept apart from whole records, so a
    // computation that reads a few fields of many records keeps those alone.
    template <class P, class Use>
    void withPart(int32_t r, Use&& use) const {
        static_assert(std::is_same_v<typename StoredRecordOf<P>::type, R>, "a part of another record");
        if (r < 1) vb::raise(vb::err::BadRecordNumber);
        if (r > count_) vb::raise(vb::err::InputPastEnd);
        vb::RecordMemo<P>* parts = file_.template decoded<P>();
        if (parts)
            if (const auto* kept = parts->find(r)) return use(std::as_const(kept->value));
        int8_t keptVerdict = -1;
        if (const std::optional<P> part = PartOfKept<P>(file_, r, keptVerdict)) return use(*part);
        const std::string bytes = file_.get(r);
        P part = P::decode(bytes);
        if (!parts) return use(std::as_const(part));
        const int8_t verdict = HasUnreadableNumberStored<R>(bytes) ? 1 : 0;
        if (KeptAsAlsoFrom(file_, r, part, bytes, verdict)) return use(std::as_const(part));
        auto& kept = parts->keep(r, std::move(part));
        kept.verdict = verdict;
        use(std::as_const(kept.value));
    }
    // The record written is kept decoded as a read of it would give it, with
    // the check of its stored numbers (a sheet written by a recalculation is
    // read next by the sheets above it). A record whose bytes would not
    // change is not written: the file keeps its time stamp, so what is kept
    // of it stays valid and a recalculation that changes nothing writes
    // nothing.
    void write(int32_t r, const R& record) {
        if (r < 1 || r > count_) vb::raise(vb::err::BadRecordNumber);
        vb::RecordMemo<R>* memo = file_.template decoded<R>();
        auto* kept = memo != nullptr ? memo->find(r) : nullptr;
        const auto same = [&record](const R& keptValue) {
            return keptValue == record && codec::sameStoredNumbers(R::fields(), keptValue, record);
        };
        if (kept != nullptr && kept->encodesAsStored && same(kept->value)) return;
        const std::string bytes = record.encode();
        RequireStorableFiguresOf<R>(bytes, path_, [&] { return file_.get(r); });
        if (file_.stores(r, bytes)) {
            if (kept != nullptr && same(kept->value)) kept->encodesAsStored = true;
            return;
        }
        file_.put(r, bytes);
        if (memo != nullptr)
            memo->keep(r, R::decode(bytes)).verdict = HasUnreadableNumberStored<R>(bytes) ? 1 : 0;
    }

private:
    std::string path_;
    vb::OpenRecordFile file_;
    int32_t count_;
};

}  // namespace store
