#pragma once
// Whose is the file at a database's journal name. The engine plays back
// whatever journal it finds beside a database it may write, and removes it
// after; so before it may, the program tells its own journal from anything
// else there, by the bytes of both files.
//
// A write of the program's stopped on the way leaves one of three journals:
//   - an empty one, or one whose header (its first 8 bytes) is still zero:
//     the write stopped before the journal was synced (the engine writes the
//     header's magic only then) and before the database was touched, so it
//     holds nothing to play back;
//   - one synced before the database was written: each page it holds is the
//     database's page as it is now, and playing it back changes nothing;
//   - one synced and then partly or wholly written into the database: it
//     holds the database's page 1 as it was before the write (every write of
//     the program journals page 1 before it first writes the database file,
//     PRAGMA cache_spill=OFF), so that page's header is the database's own,
//     but for the file change counter, which the write raised by one, and
//     its size in pages is the journal's size before the write, which the
//     file as it is is not shorter than (a write of rows never shortens it;
//     playing back cuts the file to that size);
//   - of a build that let changed pages out of its cache before the commit:
//     one partly written into the database while page 1, which the engine
//     keeps in hand for the whole write, was not: the journal holds page 1
//     as the database still has it, with the size before the write, and the
//     file has grown past that size. (Such a write that changed pages in
//     place only, before it journaled page 1, left nothing that ties its
//     journal to the database: it is taken for a stranger's.)
// Anything else there (a text, another database's journal, a journal of
// other pages, one of this database made at another time) is no journal of
// this database's; nor is any journal that names another file at its end (a
// super-journal, which the engine removes after playing the journal back: the
// program never writes several databases in one transaction).
#include <cstddef>
#include <cstdint>
#include <functional>

namespace db::detail {

enum class JournalOwner {
    Nothing,   // nothing to play back: empty, or a header not yet synced
    Own,       // the database's own journal of a stopped write
    Stranger,  // anything else
};

// Reads `size` bytes at `offset` into `into`; false when they cannot all
// be read.
using ReadAt = std::function<bool(void* into, std::size_t size, std::uint64_t offset)>;

// Whose is the journal of `journalSize` bytes read by `journal`, beside the
// database of `databaseSize` bytes read by `database`.
JournalOwner ownerOfJournal(const ReadAt& journal, std::uint64_t journalSize, const ReadAt& database,
                            std::uint64_t databaseSize);

}  // namespace db::detail
