#pragma once
// Writes of the database engine stopped on the way, as a kill leaves them,
// and the files they leave beside a database: its journal, and (from a copy
// put in write-ahead-log mode by the engine itself) a log. Used to put at a
// database's journal or log name what another database, or this one at
// another time, left there.
//
// A stopped write runs in a child process (fork) that does nothing but the
// write and ends with _exit just before the engine's chosen change to one of
// its files (door_vfs.h), as SIGKILL would end it there: nothing after that
// point is written, flushed or removed.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <cstdint>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/door_vfs.h"
#include "platform/vb/error.h"

namespace testsupport {

// Runs `write` in a child process ended just before the first change the
// engine makes for which `stopHere` (given the file's name) is true. True when
// the child ended there, false when `write` ran to its end (or failed).
inline bool stoppedWrite(const std::function<void()>& write,
                         const std::function<bool(const std::string& file)>& stopHere) {
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        db::detail::setBeforeEngineChangeForTest([&](const std::string& file) {
            if (stopHere(file)) ::_exit(3);
        });
        try {
            write();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) throw std::runtime_error("the stopped write's child");
    return WEXITSTATUS(status) == 3;
}

// The bytes of the file at `path` ("" when there is none).
inline std::string bytesAt(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The journal that statement `sql` on a copy of `database` (made in `work`)
// leaves when it is stopped just before it first writes the database file:
// synced whole, the copy's pages as they were. `before` (when not empty) is
// run and committed on the copy first, so that the journal's pages are no
// longer `database`'s. The copy is removed.
inline std::string stoppedWriteJournal(const std::filesystem::path& database, const std::filesystem::path& work,
                                       const std::string& sql, const std::string& before = {}) {
    namespace fs = std::filesystem;
    const fs::path copy = work / ("copy-" + database.filename().string());
    fs::copy_file(database, copy, fs::copy_options::overwrite_existing);
    if (!before.empty()) {
        db::Connection c;
        c.open(copy.string());
        c.execute(before);
    }
    const std::string name = "/" + copy.filename().string();
    const bool stopped = stoppedWrite(
        [&] {
            db::Connection c;
            c.open(copy.string());
            c.execute(sql);
        },
        [&](const std::string& file) { return file.ends_with(name); });
    if (!stopped) throw std::runtime_error("the write on " + copy.string() + " never wrote its file");
    std::string journal = bytesAt(copy.string() + "-journal");
    fs::remove(copy.string() + "-journal");
    fs::remove(copy);
    return journal;
}

// `v` as the engine writes a 32-bit figure: four bytes, the highest first.
inline std::string be32(std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
}

// The page size the header of the database of `bytes` gives.
inline std::uint32_t pageSizeOf(const std::string& bytes, const std::filesystem::path& database) {
    if (bytes.size() < 100) throw std::runtime_error("no database at " + database.string());
    const std::uint32_t stored = (std::uint32_t{static_cast<unsigned char>(bytes[16])} << 8) |
                                 static_cast<unsigned char>(bytes[17]);
    return stored == 1 ? 65536 : stored;
}

// `journal` with the name `file` written at its end as the engine writes the
// name of a super-journal (the file that ties the journals of one
// transaction over several databases): a page number of its own, the name,
// its length, its checksum and the journal's magic. The engine, once it has
// played such a journal back, reads that file and removes it.
inline std::string namingAtItsEnd(std::string journal, const std::string& file, std::uint32_t pageSize = 4096) {
    std::uint32_t sum = 0;
    for (const char c : file) sum += static_cast<std::uint32_t>(static_cast<int>(c));  // the engine adds chars as they are
    journal += be32(0x40000000u / pageSize + 1) + file + be32(static_cast<std::uint32_t>(file.size())) + be32(sum) +
               std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    return journal;
}

// A journal of no records beside `database` (its page size and its size in
// pages as the size before): playing it back changes nothing.
inline std::string journalOfNoRecords(const std::filesystem::path& database) {
    const std::string bytes = bytesAt(database);
    const std::uint32_t pageSize = pageSizeOf(bytes, database);
    std::string header = std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8) + be32(0) + be32(0x2f2f2f2f) +
                         be32(static_cast<std::uint32_t>(bytes.size() / pageSize)) + be32(512) + be32(pageSize);
    header.resize(512, '\0');
    return header;
}

// A journal made to cut `database` to its first page: one record, the
// database's own page 1 with its change counter one lower, and a size before
// of one page (512 + 4 + page size + 4 bytes). Its page 1 passes for the
// header as it was just before a write; played back, it would cut the file
// to that one page.
inline std::string journalCuttingToOnePage(const std::filesystem::path& database) {
    const std::string bytes = bytesAt(database);
    const std::uint32_t pageSize = pageSizeOf(bytes, database);
    std::string page = bytes.substr(0, pageSize);
    std::uint32_t counter = 0;
    for (int i = 0; i < 4; ++i) counter = (counter << 8) | static_cast<unsigned char>(page[24 + i]);
    page.replace(24, 4, be32(counter - 1));
    const std::uint32_t seed = 0x2f2f2f2f;
    std::uint32_t sum = seed;  // the engine's checksum: every 200th byte from the end
    for (std::int64_t i = std::int64_t{pageSize} - 200; i > 0; i -= 200) sum += static_cast<unsigned char>(page[i]);
    std::string journal = std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8) + be32(1) + be32(seed) + be32(1) +
                          be32(512) + be32(pageSize);
    journal.resize(512, '\0');
    return journal + be32(1) + page + be32(sum);
}

// The write-ahead log a copy of `database` (made in `work`) holds after `sql`,
// the copy put in that mode by the engine itself (not through the program's
// file layer), taken while the copy is still open. The copy is removed.
inline std::string logOf(const std::filesystem::path& database, const std::filesystem::path& work,
                         const std::string& sql) {
    namespace fs = std::filesystem;
    const fs::path copy = work / ("logged-" + database.filename().string());
    fs::copy_file(database, copy, fs::copy_options::overwrite_existing);
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &handle, SQLITE_OPEN_READWRITE, "unix") != SQLITE_OK ||
        sqlite3_exec(handle, ("PRAGMA journal_mode = WAL; " + sql).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        throw std::runtime_error("no log of " + copy.string());
    }
    std::string log = bytesAt(copy.string() + "-wal");
    sqlite3_close(handle);
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(copy.string() + suffix);
    if (log.empty()) throw std::runtime_error("an empty log of " + copy.string());
    return log;
}

}  // namespace testsupport
