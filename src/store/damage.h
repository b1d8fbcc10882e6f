#pragma once
// Damage met while reading the data area: an index whose slot leads past the
// end of its data file or to a record of another key, an index that does not
// reach the last record, a record that cannot be read (cut short, numbers
// that are not numbers or far beyond any amount). The stores note what they
// meet and go on as though the record were not there; the window that
// started the work shows the notes once (TakeDamageNotes) and, where it
// computes totals, leaves the stored ones as they were.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/record_codec.h"

namespace store {

// Notes that the index file at `indexPath` is damaged.
void NoteIndexDamage(const std::string& indexPath);
// Notes that record r of the file at `path` cannot be read.
void NoteUnreadableRecord(const std::string& path, int32_t r);

// Notes damage that the caller words itself (a file read as its default, a
// value out of its range), with the file's name in `message`.
void NoteDamage(std::string message);

// Records of the data file at `path` that a check of the whole file found
// unreadable (index_check.h), kept with the file's stamp; an empty list
// forgets them. A look-up that misses a key in that file while it is still as
// checked notes them (NoteKnownDamagedRecords): the key may be in one of
// them, so a total computed without it is doubtful.
void KeepDamagedRecords(const std::string& path, std::vector<int32_t> records);
// Notes each kept record of the file when it is unchanged since; true when
// there were any.
bool NoteKnownDamagedRecords(const std::string& path);

// How many notes were made since the program started (only grows): a
// computation compares it before and after to know whether it met damage.
int64_t DamageNoteCount();
// The notes not yet taken, in the order made; the list is emptied. A note
// taken once is not made again until ForgetDamageNotes, so a window says each
// thing once however often it meets it.
std::vector<std::string> TakeDamageNotes();
// The notes as one message (empty when none), the list emptied.
std::string TakeDamageMessage();
// Forgets every note, taken or not (a window that opens anew says again what
// it meets).
void ForgetDamageNotes();

// The largest size of a figure the program stores, shows and reads back
// exactly: every whole yen up to it is a Double, and 16 digits show it whole.
// A stored number beyond it is read as damage.
inline constexpr double kFigureBound = 1e15;

// The largest size of an amount the user can make by typing: a line's
// amount (quantity × unit price), a sheet's unit price, a heading's sums and
// a job's direct cost. A tenth of kFigureBound: the indirect costs, the tax
// and the work price are worked from the direct cost and stay below
// kFigureBound with the tenfold room left above it (ARCHITECTURE.md, "Figures
// within the bound").
inline constexpr double kAmountBound = kFigureBound / 10;

// True when a stored number cannot be an amount, price or quantity: not a
// number, infinite, or beyond kFigureBound in size.
inline bool UnreadableNumber(double v) { return !std::isfinite(v) || std::fabs(v) > kFigureBound; }

// True when a stored Single or Double field (its bytes at `stored`) holds
// such a number; false for fields of other kinds.
template <class R>
bool UnreadableStoredField(const codec::Field<R>& f, const char* stored) {
    if (f.kind != codec::Kind::Double && f.kind != codec::Kind::Single) return false;
    for (int i = 0; i < f.count; ++i) {
        const char* at = stored + i * f.width;
        const double v = f.kind == codec::Kind::Double
                             ? std::bit_cast<double>(codec::detail::getLittle<uint64_t>(at))
                             : static_cast<double>(std::bit_cast<float>(codec::detail::getLittle<uint32_t>(at)));
        if (UnreadableNumber(v)) return true;
    }
    return false;
}

// True when some Single or Double field of the stored bytes of a record of
// type R holds such a number (bytes one record long). A Double is looked at
// in its bits: with the sign cleared, the bits of a finite number grow with
// its size and those of an infinity or a NaN lie above every finite one, so
// "above the bits of kFigureBound" is UnreadableNumber.
template <class R>
bool HasUnreadableNumberStored(std::string_view bytes) {
    // Where the record's Double and Single elements are stored, found once
    // per record type.
    struct Places {
        std::vector<int> doubles, singles;
    };
    static const Places at = [] {
        Places p;
        for (const auto& f : R::fields())
            for (int i = 0; i < f.count; ++i) {
                if (f.kind == codec::Kind::Double) p.doubles.push_back(f.offset + i * f.width);
                if (f.kind == codec::Kind::Single) p.singles.push_back(f.offset + i * f.width);
            }
        return p;
    }();
    constexpr uint64_t kSign = uint64_t{1} << 63;
    constexpr uint64_t kLimit = std::bit_cast<uint64_t>(kFigureBound);
    const char* stored = bytes.data();
    for (int o : at.doubles)
        if ((codec::detail::getLittle<uint64_t>(stored + o) & ~kSign) > kLimit) return true;
    for (int o : at.singles)
        if (UnreadableNumber(static_cast<double>(std::bit_cast<float>(codec::detail::getLittle<uint32_t>(stored + o)))))
            return true;
    return false;
}

// True when some Single or Double field of the record holds such a number.
// Only the number fields are put into their stored form (texts are left alone).
template <class R>
bool HasUnreadableNumber(const R& record) {
    std::string scratch;
    for (const auto& f : R::fields()) {
        if (f.kind != codec::Kind::Double && f.kind != codec::Kind::Single) continue;
        scratch.assign(static_cast<std::size_t>(f.size()), '\0');
        f.put(record, scratch.data(), f.width);
        if (UnreadableStoredField(f, scratch.data())) return true;
    }
    return false;
}

}  // namespace store
