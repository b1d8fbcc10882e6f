#include "platform/vb/folder_listings.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>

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
    std::unordered_map<std::string, std::string> first;        // folded -> the spelling read first
    std::unordered_multimap<std::string, std::string> others;  // further spellings (rare)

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

    // Every report queued so far applied to the listings.
    void drain() {
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // Anything but "nothing more" leaves the reports unknown.
                if (n < 0 && errno != EAGAIN)
                    for (auto& [key, listing] : byFolder) listing.stale = true;
                return;
            }
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                if (e->mask & IN_Q_OVERFLOW) {
                    for (auto& [key, listing] : byFolder) listing.stale = true;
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
                if (e->mask & (IN_CREATE | IN_MOVED_TO)) it->second.add(name);
                if (e->mask & (IN_DELETE | IN_MOVED_FROM)) it->second.remove(name);
            }
        }
    }
};

Listings& listings() {
    static Listings s;
    return s;
}

bool sameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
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
    const bool current = it != s.byFolder.end() && !it->second.stale &&
                         (it->second.watch >= 0 || sameTime(it->second.mtime, st.st_mtim));
    if (!current) {
        if (it == s.byFolder.end()) {
            if (s.byFolder.size() >= kMaxListings) {
                auto oldest = s.byFolder.begin();
                for (auto o = s.byFolder.begin(); o != s.byFolder.end(); ++o)
                    if (o->second.used < oldest->second.used) oldest = o;
                s.drop(oldest);
            }
            it = s.byFolder.emplace(key, Listing{}).first;
        }
        Listing& l = it->second;
        // The watch comes before the reading, so that no change after the
        // reading goes unreported.
        if (watching && l.watch < 0 && reportsEveryChange(folder)) {
            const int watch = ::inotify_add_watch(s.fd, folder.c_str(), kWatched);
            if (watch >= 0) {
                l.watch = watch;
                s.folderOfWatch[watch] = key;
            }
        }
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
