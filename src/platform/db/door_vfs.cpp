#include "platform/db/door_vfs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/forwarding_vfs.h"
#include "platform/db/journal_check.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"

namespace db::detail {

namespace {

thread_local std::string refused;
thread_local std::string readOnlyReason;

// What a file of the engine is to its database.
enum class Kind { Database, Journal, Log, Other };

Kind kindOf(int flags) {
    switch (flags & 0x0FFF00) {
    case SQLITE_OPEN_MAIN_DB: return Kind::Database;
    case SQLITE_OPEN_MAIN_JOURNAL: return Kind::Journal;
    case SQLITE_OPEN_WAL: return Kind::Log;
    default: return Kind::Other;
    }
}

// Set while the layer opens a file for the engine: the system's open the
// unix layer then calls is the door's. `main` tells the database itself
// from its journal and temporary files; `opened` receives what the door
// opened.
struct Opening {
    bool main;
    struct stat opened {};
};
thread_local Opening* opening = nullptr;

using OpenCall = int (*)(const char*, int, int);
OpenCall systemOpen = nullptr;
using UnlinkCall = int (*)(const char*);
UnlinkCall systemUnlink = nullptr;

// Set while the layer removes a file for the engine (a journal): the
// system's unlink the unix layer then calls is the door's.
thread_local bool deleting = false;

std::function<void(const std::string&)> beforeChange;  // tests

// open(2) as the unix layer calls it.
int doorOpen(const char* path, int flags, int mode) {
    // Outside an opening of a file: the folder of a journal, opened to flush
    // its names, and the source of random bytes, both only read. The unix
    // layer also opens /dev/null to fill a standard descriptor left closed.
    if (opening == nullptr || std::string_view(path) == "/dev/null") return systemOpen(path, flags | O_NONBLOCK, mode);
    const bool reading = (flags & O_ACCMODE) == O_RDONLY;
    const vb::door::Use use = reading         ? vb::door::Use::Read
                              : opening->main ? vb::door::Use::ReadOrWrite
                                              : vb::door::Use::Write;
    try {
        bool hardLinked = false;
        struct stat st {};
        // Never through a link, not even to read (O_NOFOLLOW): the engine's
        // files are its own, whatever folder they are in.
        const int fd = vb::door::openFile(path, flags | O_NOFOLLOW, use, &hardLinked, static_cast<mode_t>(mode), &st);
        if (hardLinked && !reading) {
            // A database with another name is read only: a write through it
            // would change the other name's file. The layer opens it again
            // for reading, and a write then names it.
            ::close(fd);
            readOnlyReason = vb::door::refusalText(path, st, true);
            errno = EACCES;
            return -1;
        }
        opening->opened = st;
        return fd;
    } catch (const vb::PlatformError& e) {
        if (vb::refusedByName(e)) refused = e.text();
        errno = vb::errnoFromError(e.number());
    } catch (...) {
        errno = ENOMEM;
    }
    return -1;
}

// unlink(2) as the unix layer calls it: a journal is removed through the
// door, so that only its name goes, never what a link there leads to. A
// missing file reads as ENOENT, which the layer takes for nothing to do.
int doorUnlink(const char* path) {
    if (!deleting) return systemUnlink(path);
    try {
        vb::door::removeFile(path);
        return 0;
    } catch (const vb::PlatformError& e) {
        if (vb::refusedByName(e)) refused = e.text();
        errno = vb::errnoFromError(e.number());
    } catch (...) {
        errno = ENOMEM;
    }
    return -1;
}

// A file of the layer: the unix layer's file follows it in the same
// allocation. `name` is the engine's, valid until the file is closed.
struct DoorFile {
    ForwardedFile head;
    const char* name;
    Kind kind;
    int lock;  // the lock this connection holds on it (SQLITE_LOCK_…)
    sqlite3_file* real() { return head.lower; }
};

DoorFile* of(sqlite3_file* f) { return reinterpret_cast<DoorFile*>(f); }
sqlite3_file* real(sqlite3_file* f) { return of(f)->real(); }

// The databases open through the layer, and the journals beside them that
// the layer made or found to be their own (the only ones the engine may
// remove), by name, with the device and inode they had.
struct OpenDatabase {
    DoorFile* file;
    bool readOnly;
};
std::mutex files;
std::vector<OpenDatabase> databases;
std::map<std::string, std::pair<dev_t, ino_t>> ownJournals;

void changing(sqlite3_file* f) {
    if (beforeChange) beforeChange(of(f)->name ? of(f)->name : "");
}

int xClose(sqlite3_file* f) {
    if (of(f)->kind == Kind::Database) {
        const std::lock_guard<std::mutex> hold(files);
        std::erase_if(databases, [f](const OpenDatabase& d) { return d.file == of(f); });
    }
    return real(f)->pMethods->xClose(real(f));
}
int xWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    changing(f);
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    changing(f);
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    changing(f);
    return real(f)->pMethods->xSync(real(f), flags);
}

int xLock(sqlite3_file* f, int level) {
    const int rc = real(f)->pMethods->xLock(real(f), level);
    if (rc == SQLITE_OK) {
        const std::lock_guard<std::mutex> hold(files);
        of(f)->lock = level;
    }
    return rc;
}
int xUnlock(sqlite3_file* f, int level) {
    const int rc = real(f)->pMethods->xUnlock(real(f), level);
    if (rc == SQLITE_OK) {
        const std::lock_guard<std::mutex> hold(files);
        of(f)->lock = level;
    }
    return rc;
}

const sqlite3_io_methods kMethods = [] {
    sqlite3_io_methods m = forwardingMethods(3);
    m.xLock = xLock;
    m.xUnlock = xUnlock;
    m.xClose = xClose;
    m.xWrite = xWrite;
    m.xTruncate = xTruncate;
    m.xSync = xSync;
    return m;
}();

// Reads through one of the engine's files.
ReadAt readerOf(sqlite3_file* f) {
    return [f](void* into, std::size_t size, std::uint64_t offset) {
        return f->pMethods->xRead(f, into, static_cast<int>(size), static_cast<sqlite3_int64>(offset)) == SQLITE_OK;
    };
}

// What a name beside a database is: its journal or its log (the
// write-ahead log the program never uses), with the database open through
// the layer; nothing for any other name.
struct Beside {
    Kind kind = Kind::Other;
    std::string database;
};
Beside besideOf(std::string_view name) {
    for (const auto& [suffix, kind] : {std::pair{std::string_view("-journal"), Kind::Journal},
                                       std::pair{std::string_view("-wal"), Kind::Log}}) {
        if (!name.ends_with(suffix)) continue;
        const std::string database(name.substr(0, name.size() - suffix.size()));
        const std::lock_guard<std::mutex> hold(files);
        for (const OpenDatabase& d : databases)
            if (database == d.file->name) return {kind, database};
    }
    return {};
}

// What the layer makes of the file at a journal's name beside an open
// database: whether the engine may take it, and whose it is.
struct Verdict {
    bool use = false;
    JournalOwner owner = JournalOwner::Stranger;
};

// The file at `journal` (read by `read`, `size` bytes) beside the open
// database `database`: never left to the engine beside a database opened
// for reading only; beside one it writes, only what holds nothing to play
// back or is its own journal, and, where `fresh` (the journal of a new
// write), only what holds nothing.
Verdict judge(const std::string& database, const ReadAt& read, std::uint64_t size, bool fresh) {
    const std::lock_guard<std::mutex> hold(files);
    const auto d = std::find_if(databases.begin(), databases.end(),
                                [&](const OpenDatabase& o) { return database == o.file->name; });
    if (d == databases.end()) return {};
    sqlite3_file* db = d->file->real();
    sqlite3_int64 dbSize = 0;
    if (db->pMethods->xFileSize(db, &dbSize) != SQLITE_OK) return {};
    const JournalOwner owner = ownerOfJournal(read, size, readerOf(db), static_cast<std::uint64_t>(dbSize));
    const bool use = !d->readOnly && (owner == JournalOwner::Nothing || (owner == JournalOwner::Own && !fresh));
    return {use, owner};
}

// Whether a connection, of this process or another, holds the open
// database's lock for writing: its journal is then live, being written, and
// not one a write stopped on the way left (the engine plays back only a
// journal no writer holds, as it looks for itself).
// The program's own connection holding the lock (the engine takes it whole
// to play a journal back, and asks again whether the journal is there) is no
// other writer.
bool writerHolds(const std::string& database) {
    const std::lock_guard<std::mutex> hold(files);
    sqlite3_file* db = nullptr;
    for (const OpenDatabase& d : databases) {
        if (database != d.file->name) continue;
        if (d.file->lock >= SQLITE_LOCK_RESERVED) return false;
        db = d.file->real();
    }
    int locked = 0;
    return db != nullptr && db->pMethods->xCheckReservedLock(db, &locked) == SQLITE_OK && locked != 0;
}

void ownJournal(const std::string& journal, const struct stat& st) {
    const std::lock_guard<std::mutex> hold(files);
    ownJournals[journal] = {st.st_dev, st.st_ino};
}

// Refuses what stands at `name` beside a database by name: a file the
// program did not make there, or (`owner` Own) the database's own journal
// beside a database opened for reading only.
void refuseBeside(const std::string& name, const struct stat& st, JournalOwner owner = JournalOwner::Stranger) {
    refused = besideRefusalText(name, st, owner == JournalOwner::Own);
}

// The text for a file the engine would remove that is no journal of an open
// database: "FOLDER/ の NAME は…".
std::string notRemoved(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    return (folder.empty() ? std::string() : folder + " の ") + name.substr(slash == std::string::npos ? 0 : slash + 1) +
           " はデータベースのジャーナルではないため、データベースの処理では削除しません。";
}

int dOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    DoorFile* f = of(file);
    f->head.base.pMethods = nullptr;
    f->head.lower = reinterpret_cast<sqlite3_file*>(f + 1);
    f->name = name;
    f->kind = name ? kindOf(flags) : Kind::Other;
    f->lock = SQLITE_LOCK_NONE;
    // The program keeps no write-ahead log: whatever stands at its name is
    // another's, never read into a database.
    if (f->kind == Kind::Log) {
        struct stat st {};
        try {
            if (vb::door::look(name, st)) refuseBeside(name, st);
        } catch (const vb::PlatformError& e) {
            if (vb::refusedByName(e)) refused = e.text();
        }
        return SQLITE_CANTOPEN;
    }
    Opening here{f->kind == Kind::Database};
    Opening* previous = opening;
    opening = &here;
    int out = 0;
    const int rc = lowerOf(vfs)->xOpen(lowerOf(vfs), name, f->real(), flags, &out);
    opening = previous;
    if (outFlags) *outFlags = out;
    if (f->real()->pMethods) f->head.base.pMethods = &kMethods;  // closed through it even when the open failed
    if (rc != SQLITE_OK) return rc;
    if (f->kind == Kind::Database) {
        const std::lock_guard<std::mutex> hold(files);
        databases.push_back({f, (out & SQLITE_OPEN_READONLY) != 0});
    } else if (f->kind == Kind::Journal) {
        // Looked at again as the engine opens it, through the file it opened:
        // what was put there since any earlier look is judged too.
        const Beside beside = besideOf(name);
        sqlite3_int64 size = 0;
        if (!beside.database.empty()) {
            Verdict verdict;
            if (f->real()->pMethods->xFileSize(f->real(), &size) == SQLITE_OK)
                verdict = judge(beside.database, readerOf(f->real()), static_cast<std::uint64_t>(size),
                                (flags & SQLITE_OPEN_CREATE) != 0);
            if (!verdict.use) {
                f->real()->pMethods->xClose(f->real());
                f->head.base.pMethods = nullptr;
                refuseBeside(name, here.opened, verdict.owner);
                return SQLITE_CANTOPEN;
            }
        }
        ownJournal(name, here.opened);
    }
    return SQLITE_OK;
}

// Whether anything stands at a journal's or a log's name. The engine plays
// back a journal it finds beside a database it may write and then removes
// it, and reads a log it finds beside any; so only a journal that holds
// nothing to play back or is the database's own is there for it. A journal
// whose writer still holds the database's lock is live, not left by a
// stopped write: the engine, holding its lock for reading, reads the
// database as it is and takes nothing from beside it, so it is told there is
// none. Anything else is refused by name and kept as it is.
int dAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    const Beside beside = besideOf(name);
    if (beside.database.empty()) return lowerOf(vfs)->xAccess(lowerOf(vfs), name, flags, out);
    *out = 0;
    struct stat st {};
    try {
        if (!vb::door::look(name, st)) return SQLITE_OK;
        Verdict verdict;
        if (beside.kind == Kind::Journal && S_ISREG(st.st_mode) && st.st_nlink == 1) {
            const int fd = vb::door::openFile(name, O_RDONLY | O_NOFOLLOW, vb::door::Use::Read, nullptr, 0, &st);
            const ReadAt read = [fd](void* into, std::size_t size, std::uint64_t offset) {
                return ::pread(fd, into, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
            };
            verdict = judge(beside.database, read, static_cast<std::uint64_t>(st.st_size), false);
            ::close(fd);
            if (verdict.use) {
                ownJournal(name, st);
                *out = 1;
                return SQLITE_OK;
            }
            // A journal another writer holds is live; one whose writer ended
            // since the look went with its end.
            struct stat again {};
            if (writerHolds(beside.database) || !vb::door::look(name, again) || again.st_ino != st.st_ino)
                return SQLITE_OK;
        }
        refuseBeside(name, st, verdict.owner);
    } catch (const vb::PlatformError& e) {
        if (vb::refusedByName(e)) refused = e.text();
    }
    return SQLITE_IOERR_ACCESS;
}

// The layer below flushes the folder afterwards when asked (`syncDir`). The
// engine removes nothing but the journal of a database open through the
// layer, and that only while it is the very file (device and inode) the layer
// made or judged the database's own; anything put at its name since is
// refused by name and kept. Any other name the engine would remove (a file a
// journal names at its end as its super-journal, a log) is refused by name
// and kept, whatever stands there.
int dDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    if (beforeChange) beforeChange(name);
    struct stat st {};
    try {
        if (!vb::door::look(name, st)) return SQLITE_IOERR_DELETE_NOENT;
    } catch (const vb::PlatformError& e) {
        if (vb::refusedByName(e)) refused = e.text();
        return SQLITE_IOERR_DELETE;
    }
    const Beside beside = besideOf(name);
    bool mayRemove = false;
    if (beside.kind == Kind::Journal) {
        const std::lock_guard<std::mutex> hold(files);
        const auto own = ownJournals.find(name);
        mayRemove = own != ownJournals.end() && own->second == std::pair{st.st_dev, st.st_ino};
        if (mayRemove) ownJournals.erase(own);
    }
    if (!mayRemove) {
        if (beside.kind == Kind::Journal) refuseBeside(name, st);
        else refused = notRemoved(name);
        return SQLITE_IOERR_DELETE;
    }
    const bool previous = deleting;
    deleting = true;
    const int rc = lowerOf(vfs)->xDelete(lowerOf(vfs), name, syncDir);
    deleting = previous;
    return rc;
}

// The full name of a file, its folder made whole by the layer below but its
// own name kept: that layer resolves a link at the name, and the engine would
// then open, write and journal the file it leads to. The open that follows
// refuses a link there by name.
int dFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    const std::string_view path(name);
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string_view::npos ? "." : slash == 0 ? "/" : std::string(path.substr(0, slash));
    const std::string_view own = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::vector<char> whole(static_cast<std::size_t>(size), '\0');
    int rc = lowerOf(vfs)->xFullPathname(lowerOf(vfs), folder.c_str(), size, whole.data());
    // A link among the folders (outside the areas, as the user named them)
    // is taken as named, as the door takes it.
    if (rc == SQLITE_OK_SYMLINK) rc = SQLITE_OK;
    if (rc != SQLITE_OK) return rc;
    std::string full(whole.data());
    if (full.empty() || full.back() != '/') full += '/';
    full += own;
    if (full.size() >= static_cast<std::size_t>(size)) return SQLITE_CANTOPEN;
    std::memcpy(out, full.c_str(), full.size() + 1);
    return SQLITE_OK;
}

constexpr const char* kName = "varnel-door";

}  // namespace

const char* doorVfs() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        sqlite3_initialize();
        sqlite3_vfs* unix = sqlite3_vfs_find("unix");
        systemOpen = reinterpret_cast<OpenCall>(unix->xGetSystemCall(unix, "open"));
        unix->xSetSystemCall(unix, "open", reinterpret_cast<sqlite3_syscall_ptr>(doorOpen));
        systemUnlink = reinterpret_cast<UnlinkCall>(unix->xGetSystemCall(unix, "unlink"));
        unix->xSetSystemCall(unix, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(doorUnlink));
        static sqlite3_vfs vfs{};
        registerForwardingVfs(vfs, kName, unix, static_cast<int>(sizeof(DoorFile)) + unix->szOsFile,
                              {dOpen, dDelete, dAccess, dFullPathname});
    });
    return kName;
}

std::string besideRefusalText(const std::string& path, const struct stat& st, bool own) {
    if (!S_ISREG(st.st_mode) || st.st_nlink > 1) return vb::door::refusalText(path, st, S_ISREG(st.st_mode));
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string what;
    if (besideOf(path).kind == Kind::Log || std::string_view(path).ends_with("-wal"))
        what = "このプログラムが使わない形式の書き込みの記録のため、使えません。データベースのページを持っていることが"
               "あるため、削除せずに残してください。";
    else if (own)
        what = "このデータベースへの書き込みが途中で止まったときのもので、データベースを元に戻すページを持っています。"
               "読み取りだけのために開くときは元に戻さないため、このデータベースは使えません。削除せずに残してください。";
    else
        what = "このデータベースへの書き込みが途中で止まったときのものと確かめられないため、使えません。データベースを"
               "元に戻すページを持っていることがあるため、削除せずに残してください。ほかのプログラムがこのデータベースに"
               "書き込んでいないときは、このファイルを別のフォルダーへ移してから、開きなおしてください。";
    return (folder.empty() ? std::string() : folder + " の ") + name + " は" + what;
}

const std::string& refusal() { return refused; }

void forgetRefusal() {
    if (!refused.empty()) refused.clear();
}

std::string takeReadOnlyReason() {
    std::string reason;
    reason.swap(readOnlyReason);
    return reason;
}

void setBeforeEngineChangeForTest(std::function<void(const std::string& file)> hook) { beforeChange = std::move(hook); }

}  // namespace db::detail
