#include "platform/db/journal_check.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

namespace db::detail {

namespace {

// The engine's journal: a header of a sector (the magic, the number of
// records, the checksum's seed, the database's size in pages before the
// write, the sector size and the page size, each 32 bits big-endian), then
// records of a page number, the page as it was and a checksum; a journal
// synced more than once holds several such segments, each header at a
// sector boundary.
constexpr std::array<unsigned char, 8> kMagic = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::size_t kHeaderFields = 28;
constexpr std::uint32_t kRecordsToTheEnd = 0xffffffff;  // records up to the end of the file

// The database's header (page 1's first 100 bytes): the page size at 16,
// the file change counter at 24.
constexpr std::size_t kDatabaseHeader = 100;
constexpr std::size_t kPageSizeAt = 16;
constexpr std::size_t kCounterAt = 24;
// The database's size in pages at 28, valid while the number at 92 is the
// change counter.
constexpr std::size_t kPagesAt = 28;
constexpr std::size_t kValidForAt = 92;
// The header's bytes a write of rows never changes: the format, page size
// and payload fractions; the schema format; the text encoding; the
// application's number and the reserved bytes.
constexpr std::pair<std::size_t, std::size_t> kKeptBytes[] = {{0, 24}, {44, 48}, {56, 60}, {68, 92}};

std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// A journal that names a super-journal at its end: the name, its length and
// checksum and the magic again, in the file's last bytes (the length 32 bits
// big-endian 16 bytes from the end, the magic in the last 8). The engine,
// once it has played such a journal back, reads the file of that name as a
// list of journals and removes it. The program never writes several
// databases in one transaction, so no journal of its own names one; the
// checksum is not looked at, so that what names a file is never taken
// whatever it adds up to.
bool namesAnotherFile(const ReadAt& journal, std::uint64_t journalSize) {
    constexpr std::uint64_t kTrailer = 16;
    if (journalSize < kTrailer) return false;
    unsigned char tail[kTrailer] = {};
    if (!journal(tail, sizeof tail, journalSize - kTrailer)) return true;  // unreadable: taken for the worst
    const std::uint32_t nameLength = (std::uint32_t{tail[0]} << 24) | (std::uint32_t{tail[1]} << 16) |
                                     (std::uint32_t{tail[2]} << 8) | tail[3];
    return nameLength != 0 && nameLength <= journalSize - kTrailer &&
           std::equal(kMagic.begin(), kMagic.end(), tail + 8);
}

bool powerOfTwoWithin(std::uint32_t v, std::uint32_t low, std::uint32_t high) {
    return v >= low && v <= high && (v & (v - 1)) == 0;
}

// The checksum the engine keeps with a record: the seed plus every 200th
// byte of the page from the end.
std::uint32_t checksumOf(std::uint32_t seed, const unsigned char* page, std::uint32_t pageSize) {
    std::uint32_t sum = seed;
    for (std::int64_t i = std::int64_t{pageSize} - 200; i > 0; i -= 200) sum += page[i];
    return sum;
}

}  // namespace

JournalOwner ownerOfJournal(const ReadAt& journal, std::uint64_t journalSize, const ReadAt& database,
                            std::uint64_t databaseSize) {
    if (journalSize == 0) return JournalOwner::Nothing;
    // Before anything else: even a journal that holds nothing to play back
    // would be written over by a new write and its end, with the name, read
    // when that write is rolled back.
    if (namesAnotherFile(journal, journalSize)) return JournalOwner::Stranger;
    unsigned char head[kHeaderFields] = {};
    const std::size_t headSize = static_cast<std::size_t>(std::min<std::uint64_t>(journalSize, kHeaderFields));
    if (!journal(head, headSize, 0)) return JournalOwner::Stranger;
    // The header is still zero until the journal is synced: nothing of the
    // write reached the database yet.
    if (std::all_of(head, head + std::min<std::size_t>(headSize, kMagic.size()), [](unsigned char c) { return c == 0; }))
        return JournalOwner::Nothing;
    if (headSize < kHeaderFields || !std::equal(kMagic.begin(), kMagic.end(), head)) return JournalOwner::Stranger;
    const std::uint32_t pagesBefore = be32(head + 16);
    const std::uint32_t sectorSize = be32(head + 20);
    const std::uint32_t pageSize = be32(head + 24);
    if (!powerOfTwoWithin(sectorSize, 32, 65536) || !powerOfTwoWithin(pageSize, 512, 65536))
        return JournalOwner::Stranger;

    // A database still empty: a journal of its first write holds no page.
    if (databaseSize < kDatabaseHeader) return pagesBefore == 0 ? JournalOwner::Own : JournalOwner::Stranger;
    unsigned char dbHead[kDatabaseHeader] = {};
    if (!database(dbHead, sizeof dbHead, 0)) return JournalOwner::Stranger;
    const std::uint32_t storedPageSize = (std::uint32_t{dbHead[kPageSizeAt]} << 8) | dbHead[kPageSizeAt + 1];
    if (pageSize != (storedPageSize == 1 ? 65536 : storedPageSize)) return JournalOwner::Stranger;

    // The records the engine would play back, as it reads them: segment by
    // segment, each up to its count (or the end of the file), ending at a
    // record cut short, of page 0 or with a wrong checksum. Pages beyond the
    // database's size before the write are not played back.
    std::vector<unsigned char> record(std::size_t{pageSize} + 8);
    std::vector<unsigned char> current(pageSize);
    std::optional<std::vector<unsigned char>> firstPage;
    bool changesNothing = databaseSize == std::uint64_t{pagesBefore} * pageSize;
    std::uint64_t header = 0;
    bool ended = false;
    while (!ended && header + sectorSize <= journalSize) {
        unsigned char fields[kHeaderFields] = {};
        if (!journal(fields, sizeof fields, header) || !std::equal(kMagic.begin(), kMagic.end(), fields)) break;
        std::uint64_t at = header + sectorSize;
        std::uint64_t records = be32(fields + 8);
        if (records == kRecordsToTheEnd) records = (journalSize - at) / record.size();
        for (std::uint64_t r = 0; r < records; ++r, at += record.size()) {
            if (at + record.size() > journalSize || !journal(record.data(), record.size(), at)) {
                ended = true;
                break;
            }
            const std::uint32_t page = be32(record.data());
            const unsigned char* bytes = record.data() + 4;
            if (page == 0 || be32(bytes + pageSize) != checksumOf(be32(fields + 12), bytes, pageSize)) {
                ended = true;
                break;
            }
            if (page > pagesBefore) continue;
            if (page == 1) {
                if (firstPage) return JournalOwner::Stranger;  // one write journals a page once
                firstPage.emplace(bytes, bytes + pageSize);
            }
            const std::uint64_t offset = std::uint64_t{page - 1} * pageSize;
            if (changesNothing && (offset + pageSize > databaseSize || !database(current.data(), pageSize, offset) ||
                                   std::memcmp(current.data(), bytes, pageSize) != 0))
                changesNothing = false;
        }
        header = (at + sectorSize - 1) / sectorSize * sectorSize;
    }
    // Synced before the database was written: every page is the database's
    // own as it is now.
    if (changesNothing) return JournalOwner::Own;
    if (!firstPage) return JournalOwner::Stranger;
    const unsigned char* before = firstPage->data();
    // Written on the way, page 1 among what reached the database: page 1 as
    // it was just before, the database's own header but for the change
    // counter, one lower. Its own size in pages (valid for its counter) is
    // the journal's size before, and the file is at least that long, for a
    // write of rows never shortens it: playing back cuts the file to that
    // size, so a page 1 made for a size the database never had would cut it.
    if (be32(before + kCounterAt) + 1 == be32(dbHead + kCounterAt) &&
        be32(before + kValidForAt) == be32(before + kCounterAt) && be32(before + kPagesAt) == pagesBefore &&
        std::uint64_t{pagesBefore} * pageSize <= databaseSize &&
        std::all_of(std::begin(kKeptBytes), std::end(kKeptBytes),
                    [&](const auto& kept) { return std::equal(before + kept.first, before + kept.second, dbHead + kept.first); }))
        return JournalOwner::Own;
    // Written on the way by a write that let changed pages out of its cache
    // before its commit (the builds before this one did): the engine keeps
    // page 1 in hand for the whole write, so the database's header is still
    // the one the journal holds, its size in pages (valid for this change
    // counter) the size before; and the file is longer than that, for pages
    // the write added reached it, which nothing but a write under way does
    // while page 1 is unwritten. A journal kept from this database at another
    // time holds another header or another size.
    if (std::equal(before, before + kDatabaseHeader, dbHead) && be32(dbHead + kPagesAt) == pagesBefore &&
        be32(dbHead + kValidForAt) == be32(dbHead + kCounterAt) &&
        databaseSize > std::uint64_t{pagesBefore} * pageSize)
        return JournalOwner::Own;
    return JournalOwner::Stranger;
}

}  // namespace db::detail
