#include "platform/vb/folder_listings.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vb {

namespace {

constexpr std::size_t kMaxListings = 64;
constexpr uint32_t kWatched = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;

std::string folded(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// File systems whose every change, whoever makes it, inotify reports.
bool reportsEveryChange(const std::string& folder) {
    struct statfs fs {};
    if (::statfs(folder.c_str(), &fs) != 0) return false;
    switch (static_cast<uint32_t>(fs.f_type)) {
        case 0xEF53u:      // ext2, ext3, ext4
        case 0x58465342u:  // XFS
        case 0x9123683Eu:  // Btrfs
        case 0x01021994u:  // tmpfs
        case 0xF2F52010u:  // F2FS
            return true;
        default:
            return false;
    }
}

using FolderKey = std::pair<dev_t, ino_t>;

// The names of one folder by their folded spelling. Applying a report of an
// entry made or removed is idempotent, so reports that a reading already
// saw may be applied after it.
struct Listing {
    int watch = -1;            // the inotify watch; -1: kept by the folder's time
    struct timespec mtime {};  // the folder's time when read (no watch)
    bool stale = false;        // to be read again before its next use
    uint64_t used = 0;
    // Nonzero while a worker reads the folder ahead (the listing is stale
    // until it is taken): the worker's ticket. The reports of the watch that
    // come meanwhile are kept in order, to be applied to its reading.
    uint64_t ahead = 0;
    std::vector<std::pair<bool, std::string>> reportedAhead;  // (made, name)
    std::unordered_map<std::string, std::string> first;        // folded -> the spelling read first
    std::unordered_multimap<std::string, std::string> others;  // further spellings (rare)

    // What is kept is no longer known to be what is on disk: read again at
    // its next use, and a reading under way is not taken.
    void spoil() {
        stale = true;
        ahead = 0;
        reportedAhead.clear();
    }
    void report(bool made, const std::string& name) {
        if (ahead != 0)
            reportedAhead.emplace_back(made, name);
        else if (made)
            add(name);
        else
            remove(name);
    }

    void add(const std::string& name) {
        std::string key = folded(name);
        auto it = first.find(key);
        if (it == first.end()) {
            first.emplace(std::move(key), name);
            return;
        }
        if (it->second == name) return;
        auto range = others.equal_range(key);
        for (auto o = range.first; o != range.second; ++o)
            if (o->second == name) return;
        others.emplace(std::move(key), name);
    }
    void remove(const std::string& name) {
        const std::string key = folded(name);
        auto range = others.equal_range(key);
        for (auto o = range.first; o != range.second; ++o)
            if (o->second == name) {
                others.erase(o);
                return;
            }
        auto it = first.find(key);
        if (it == first.end() || it->second != name) return;
        auto other = others.find(key);
        if (other == others.end()) {
            first.erase(it);
        } else {
            it->second = other->second;
            others.erase(other);
        }
    }
};

struct Listings {
    std::mutex mutex;
    bool watchesOn = true;
    int fd = -1;      // the inotify instance of this process
    pid_t owner = 0;  // the process that made it
    bool noInstance = false;
    std::map<FolderKey, Listing> byFolder;
    std::unordered_map<int, FolderKey> folderOfWatch;
    uint64_t clock = 0;
    uint64_t tickets = 0;
    int workers = 0;  // readings ahead under way
    std::condition_variable workersDone;
    std::function<void()> beforeTakingAhead;  // tests: runs between a worker's reading and its taking

    void dropAll(bool removeWatches) {
        if (removeWatches && fd >= 0)
            for (const auto& [watch, key] : folderOfWatch) ::inotify_rm_watch(fd, watch);
        byFolder.clear();
        folderOfWatch.clear();
    }

    void drop(std::map<FolderKey, Listing>::iterator it) {
        if (it->second.watch >= 0) {
            ::inotify_rm_watch(fd, it->second.watch);
            folderOfWatch.erase(it->second.watch);
        }
        byFolder.erase(it);
    }

    // The instance of this process: a child made by fork shares its
    // parent's queue of reports and must neither read it nor change its
    // watches, so it starts its own.
    bool instance() {
        if (!watchesOn) return false;
        if (fd >= 0 && owner != ::getpid()) {
            ::close(fd);
            fd = -1;
            noInstance = false;
            dropAll(false);
        }
        if (fd < 0 && !noInstance) {
            fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            owner = ::getpid();
            noInstance = fd < 0;
        }
        return fd >= 0;
    }

    // The listing of the folder `key` (at `folder`), made empty when there
    // is none (the least used one dropped beyond kMaxListings), with its
    // watch set when the folder's file system reports every change: the
    // watch comes before any reading, so that no change after the reading
    // goes unreported.
    std::map<FolderKey, Listing>::iterator slot(const std::string& folder, const FolderKey& key, bool watching) {
        auto it = byFolder.find(key);
        if (it == byFolder.end()) {
            if (byFolder.size() >= kMaxListings) {
                auto oldest = byFolder.begin();
                for (auto o = byFolder.begin(); o != byFolder.end(); ++o)
                    if (o->second.used < oldest->second.used) oldest = o;
                drop(oldest);
            }
            it = byFolder.emplace(key, Listing{}).first;
        }
        Listing& l = it->second;
        if (watching && l.watch < 0 && reportsEveryChange(folder)) {
            const int watch = ::inotify_add_watch(fd, folder.c_str(), kWatched);
            if (watch >= 0) {
                l.watch = watch;
                folderOfWatch[watch] = key;
            }
        }
        return it;
    }

    bool current(const Listing& l, const struct stat& st) const {
        return !l.stale && (l.watch >= 0 || (l.mtime.tv_sec == st.st_mtim.tv_sec && l.mtime.tv_nsec == st.st_mtim.tv_nsec));
    }

    // Every report queued so far applied to the listings.
    void drain() {
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // Anything but "nothing more" leaves the reports unknown.
                if (n < 0 && errno != EAGAIN)
                    for (auto& [key, listing] : byFolder) listing.spoil();
                return;
            }
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                if (e->mask & IN_Q_OVERFLOW) {
                    for (auto& [key, listing] : byFolder) listing.spoil();
                    continue;
                }
                const auto w = folderOfWatch.find(e->wd);
                if (w == folderOfWatch.end()) continue;
                const auto it = byFolder.find(w->second);
                if (e->mask & IN_IGNORED) {
                    // The folder is gone (or unmounted): so is its watch.
                    folderOfWatch.erase(w);
                    if (it != byFolder.end()) byFolder.erase(it);
                    continue;
                }
                if (it == byFolder.end() || e->len == 0) continue;
                const std::string name(e->name);
                if (e->mask & (IN_CREATE | IN_MOVED_TO)) it->second.report(true, name);
                if (e->mask & (IN_DELETE | IN_MOVED_FROM)) it->second.report(false, name);
            }
        }
    }
};

// Never destroyed: a worker reading ahead may still run when the program
// ends. A child made by fork takes the lock free, with no reading ahead
// under way (no worker runs in it).
Listings& listings() {
    static Listings* s = [] {
        auto* made = new Listings;
        ::pthread_atfork([] { listings().mutex.lock(); }, [] { listings().mutex.unlock(); },
                         [] {
                             Listings& l = listings();
                             for (auto& [key, listing] : l.byFolder)
                                 if (listing.ahead != 0) listing.spoil();
                             l.workers = 0;
                             l.mutex.unlock();
                         });
        return made;
    }();
    return *s;
}

// Reads the folder into `l`; false when it cannot be read.
bool readFolder(const std::string& folder, Listing& l) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    l.first.clear();
    l.others.clear();
    while (dirent* e = ::readdir(dir)) l.add(e->d_name);
    ::closedir(dir);
    l.stale = false;
    return true;
}

}  // namespace

bool findInFolderIgnoringCase(const std::string& given, const std::string& name, std::string& found) {
    const std::string folder = given.empty() ? "." : given;
    Listings& s = listings();
    std::lock_guard<std::mutex> lock(s.mutex);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    // Every change made before this look-up has been reported by now.
    const bool watching = s.instance();
    if (watching) s.drain();
    const FolderKey key{st.st_dev, st.st_ino};
    auto it = s.byFolder.find(key);
    if (it == s.byFolder.end() || !s.current(it->second, st)) {
        // Not read, changed, or a reading ahead not taken yet: read here;
        // a reading ahead still under way is then not taken.
        it = s.slot(folder, key, watching);
        Listing& l = it->second;
        l.ahead = 0;
        l.reportedAhead.clear();
        l.mtime = st.st_mtim;
        if (!readFolder(folder, l)) {
            s.drop(it);
            return false;
        }
        // A folder that another one replaced while it was read is answered
        // from that reading but not kept.
        struct stat after {};
        if (::stat(folder.c_str(), &after) != 0 || after.st_dev != st.st_dev || after.st_ino != st.st_ino) {
            const auto f = l.first.find(folded(name));
            const bool hit = f != l.first.end();
            if (hit) found = f->second;
            s.drop(it);
            return hit;
        }
    }
    Listing& l = it->second;
    l.used = ++s.clock;
    const auto f = l.first.find(folded(name));
    if (f == l.first.end()) return false;
    found = f->second;
    return true;
}

void readFolderAhead(const std::string& given) {
    const std::string folder = given.empty() ? "." : given;
    Listings& s = listings();
    FolderKey key;
    uint64_t ticket = 0;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
        const bool watching = s.instance();
        if (watching) s.drain();
        key = {st.st_dev, st.st_ino};
        const auto kept = s.byFolder.find(key);
        if (kept != s.byFolder.end() && (s.current(kept->second, st) || kept->second.ahead != 0)) return;
        // The watch is set and the time taken before the worker reads.
        Listing& l = s.slot(folder, key, watching)->second;
        l.stale = true;
        l.mtime = st.st_mtim;
        l.used = ++s.clock;
        l.ahead = ticket = ++s.tickets;
        l.reportedAhead.clear();
        ++s.workers;
    }
    const auto work = [folder, key, ticket] {
        Listings& s = listings();
        Listing read;
        const bool readable = readFolder(folder, read);
        struct stat after {};
        const bool same = readable && ::stat(folder.c_str(), &after) == 0 && after.st_dev == key.first &&
                          after.st_ino == key.second;
        std::function<void()> hook;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            hook = s.beforeTakingAhead;
        }
        if (hook) hook();
        std::lock_guard<std::mutex> lock(s.mutex);
        // Taken only when no look-up read the folder meanwhile, nothing
        // spoilt the listing and the folder is the one that was read; else
        // the listing stays to be read by the next look-up.
        const auto it = s.byFolder.find(key);
        if (it != s.byFolder.end() && it->second.ahead == ticket) {
            Listing& l = it->second;
            if (same) {
                l.first = std::move(read.first);
                l.others = std::move(read.others);
                l.ahead = 0;
                for (const auto& [made, name] : l.reportedAhead) l.report(made, name);
                l.stale = false;
            }
            l.ahead = 0;
            l.reportedAhead.clear();
        }
        if (--s.workers == 0) s.workersDone.notify_all();
    };
    try {
        std::thread(work).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the next look-up reads the folder itself.
        std::lock_guard<std::mutex> lock(s.mutex);
        if (const auto it = s.byFolder.find(key); it != s.byFolder.end() && it->second.ahead == ticket)
            it->second.spoil();
        if (--s.workers == 0) s.workersDone.notify_all();
    }
}

void waitForFoldersReadAhead() {
    Listings& s = listings();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.workersDone.wait(lock, [&s] { return s.workers == 0; });
}

void setBeforeTakingReadAheadForTest(std::function<void()> hook) {
    Listings& s = listings();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.beforeTakingAhead = std::move(hook);
}

void setFolderWatches(bool on) {
    Listings& s = listings();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.owner == ::getpid())
        s.dropAll(true);
    else
        s.dropAll(false);
    s.watchesOn = on;
}

}  // namespace vb
