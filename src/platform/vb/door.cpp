#include "platform/vb/door.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <utility>

#include "platform/vb/error.h"
#include "platform/vb/local_file_system.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"

namespace vb {

namespace {

// Who opened an area: an AreaDoor, with the spelling of the folder it was
// given and whether it allows writes.
struct Holder {
    int id = 0;
    std::string spelling;  // without its closing separator
    AreaDoor::Writes writes = AreaDoor::Writes::NotHeld;
    std::string why;  // the text of a refused write
    // The lock file whose name must still lead to the file locked
    // (AreaDoor::watchLockFile): empty when none is watched.
    std::string watched;
    dev_t watchedDev = 0;
    ino_t watchedIno = 0;
    std::string whyLost;
    // The holder's words in the lock file, and the file it holds open: once
    // the file says anything else, another program took it over without
    // seeing the holder's locks ("": the words are not watched).
    int heldFd = -1;
    std::string words;
    bool remote = false;        // the area is not on this machine's own disks
    mutable bool lost = false;  // once lost, the lock stays lost

    // Whether the watched name no longer leads to the file locked, looked
    // at from the area's descriptor `areaFd`, or the file no longer holds
    // the holder's words (false where nothing is watched). On a file system
    // of other computers the name is opened and read as well: an open asks
    // the server, where a look or a read of a file held open may answer
    // from what this computer last saw of it.
    bool lockGone(int areaFd) const {
        if (watched.empty()) return false;
        if (lost) return true;
        const auto same = [this](const struct stat& st) {
            return S_ISREG(st.st_mode) && st.st_dev == watchedDev && st.st_ino == watchedIno;
        };
        // The file's first bytes are the holder's words, and nothing follows.
        const auto ownWords = [this](int fd) {
            if (words.empty()) return true;
            char buf[512];
            const std::size_t want = std::min(words.size() + 1, sizeof buf);
            const ssize_t n = ::pread(fd, buf, want, 0);
            return n == static_cast<ssize_t>(words.size()) && words.compare(0, words.size(), buf, words.size()) == 0;
        };
        struct stat st {};
        lost = ::fstatat(areaFd, watched.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !same(st);
        if (!lost && remote) {
            const int fd = ::openat(areaFd, watched.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (fd >= 0) {
                lost = ::fstat(fd, &st) != 0 || !same(st) || !ownWords(fd);
                ::close(fd);
                return lost;
            }
            lost = errno != EACCES;
        }
        if (!lost && heldFd >= 0) lost = !ownWords(heldFd);
        return lost;
    }
};

// The areas the door knows, each opened once and known by its device and
// inode.
struct Root {
    dev_t dev = 0;
    ino_t ino = 0;
    int fd = -1;  // O_PATH of the folder
    std::vector<Holder> holders;

    // Writes are refused while a holder refuses them and none allows them.
    bool writable() const {
        bool refused = false;
        for (const Holder& h : holders) {
            if (h.writes == AreaDoor::Writes::Allowed) return true;
            refused = refused || h.writes == AreaDoor::Writes::Refused;
        }
        return !refused;
    }
    // The text a change is refused with once a watched lock file is no
    // longer at its name (nullptr while every one is). Once lost, the lock
    // stays lost: another program may hold the file now at the name. No
    // look at the disk where no lock file is watched.
    const std::string* lockLost() const {
        for (const Holder& h : holders)
            if (h.lockGone(fd)) return &h.whyLost;
        return nullptr;
    }
    // The same without a look: a lock found lost before.
    const std::string* lockFoundLost() const {
        for (const Holder& h : holders)
            if (!h.watched.empty() && h.lost) return &h.whyLost;
        return nullptr;
    }
    // The run of the record layer whose writes last looked at the lock and
    // found it held (mayChange; 0: none).
    mutable uint64_t lockLookedInRun = 0;
    // "FOLDER/ …" why a write is refused.
    std::string refusal() const {
        for (const Holder& h : holders)
            if (h.writes == AreaDoor::Writes::Refused && !h.why.empty()) return h.why;
        return holders.front().spelling + "/ は読み取りのために開いたデータ領域のため、書き込めません。";
    }
};

// Which changes a look at the lock covers.
enum class LockLook {
    Now,         // a change the door is asked for (an open, a rename, a removal, an entry emptied)
    OncePerRun,  // a write through a file opened earlier: one look for the writes of a run
};

// The one look at an area's lock before a change, which every change in an
// area goes through: the text the change is refused with once the holder's
// lock file is gone from its name or says another holder's words (nullptr
// while the lock holds). The writes of one run of the record layer
// (vb::FileRun, a writer's operation) through files opened earlier are one
// change: the run's first write looks, the others trust that look. A lock
// found lost stays lost.
const std::string* lockLostBeforeChange(const Root& root, LockLook look) {
    const uint64_t run = look == LockLook::OncePerRun ? currentFileRun() : 0;
    if (run != 0 && root.lockLookedInRun == run) return root.lockFoundLost();
    const std::string* lost = root.lockLost();
    if (lost == nullptr && run != 0) root.lockLookedInRun = run;
    return lost;
}

// The same, raising the refusal (75 with the lock's text).
void refuseChangeIfLockLost(const Root& root, LockLook look = LockLook::Now) {
    if (const std::string* lost = lockLostBeforeChange(root, look))
        throw PlatformError(err::PathFileAccessError, *lost);
}

// Never destroyed: a lock held in a static object lets its area go after
// everything else at the program's exit.
std::vector<Root>& roots() {
    static auto* r = new std::vector<Root>();
    return *r;
}

int nextHolderId() {
    static int id = 0;
    return ++id;
}

Root* rootWithHolder(int id) {
    for (Root& r : roots())
        for (const Holder& h : r.holders)
            if (h.id == id) return &r;
    return nullptr;
}

Root* rootOfFile(const struct stat& st) {
    for (Root& r : roots())
        if (r.dev == st.st_dev && r.ino == st.st_ino) return &r;
    return nullptr;
}

std::string withoutClosingSeparator(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// Where a path stands among the known areas.
struct Found {
    Root* root = nullptr;
    std::size_t below = 0;  // where the path's part below the area starts
    bool itself = false;    // the path is the area's folder (nothing below it)
};

// Where the last ".." of `path` ends (0 when there is none): a part below
// an area never holds one, as ".." would lead out of it.
std::size_t afterLastParent(const std::string& path) {
    std::size_t after = 0;
    for (std::size_t at = 0; at < path.size();) {
        std::size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        if (end - at == 2 && path.compare(at, 2, "..") == 0) after = end;
        at = end + 1;
    }
    return after;
}

// The last paths found among the areas by the spellings they were given,
// with what was found. An operation's writes go to a few files, and each
// write asks where its file stands up to three times (the opening, the
// record layer's insideArea, mayChange before a write through a file kept
// open). What comes of a look at the disk is never kept, and everything
// goes whenever an area is opened or let go.
struct KnownPlace {
    std::string path;  // empty: none
    Found found;
};
struct KnownPlaces {
    KnownPlace places[8];
    std::size_t next = 0;
};
KnownPlaces& knownPlaces() {
    static auto* k = new KnownPlaces();
    return *k;
}
void forgetKnownPlaces() {
    for (KnownPlace& p : knownPlaces().places) p.path.clear();
}

// The known area that holds `path` (the innermost, should one lie in
// another). First by the spellings the areas were given (no look at the
// disk: the paths the program builds from an area's folder); then, for a
// path none of them begins, by its folders, each looked at as named, from
// the deepest up: the first that is an area's folder. The area's folder
// itself is not inside it: it is named as the user chose it.
Found rootOf(const std::string& path) {
    KnownPlaces& known = knownPlaces();
    if (!path.empty())
        for (const KnownPlace& k : known.places)
            if (k.path == path) return k.found;
    Found found;
    std::size_t longest = 0;
    for (Root& r : roots())
        for (const Holder& h : r.holders) {
            const std::string& s = h.spelling;
            const std::size_t n = s.size();
            if (found.root != nullptr && n <= longest) continue;
            if (path.size() < n || path.compare(0, n, s) != 0) continue;
            if (path.size() > n && path[n] != '/' && s != "/") continue;
            found.root = &r;
            found.below = n;
            found.itself = path.find_first_not_of('/', n) == std::string::npos;
            longest = n;
        }
    const std::size_t parentEnd = afterLastParent(path);
    if (found.root != nullptr && (found.itself || parentEnd <= found.below)) {
        known.places[known.next] = {path, found};
        known.next = (known.next + 1) % std::size(known.places);
        return found;
    }
    found = Found{};
    if (roots().empty()) return found;
    for (std::size_t slash = path.rfind('/'); slash != std::string::npos && slash >= parentEnd;
         slash = slash == 0 ? std::string::npos : path.rfind('/', slash - 1)) {
        if (path.find_first_not_of('/', slash) == std::string::npos) continue;  // nothing below this folder
        const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        if (Root* r = rootOfFile(st)) {
            found.root = r;
            found.below = slash;
            return found;
        }
    }
    return found;
}

door::Touch touchOfFlags(int flags) {
    return (flags & O_ACCMODE) == O_RDONLY && (flags & (O_CREAT | O_TRUNC)) == 0 ? door::Touch::Read
                                                                                  : door::Touch::Write;
}

struct Recorder {
    bool on = false;
    std::vector<door::Touched> touched;
};

Recorder& recorder() {
    static Recorder r;
    return r;
}

void note(door::Touch touch, const std::string& path) {
    Recorder& r = recorder();
    if (r.on) r.touched.push_back({touch, path});
}

std::function<void(door::Touch, const std::string&)>& beforeUse() {
    static std::function<void(door::Touch, const std::string&)> hook;
    return hook;
}

void aboutToUse(door::Touch touch, const std::string& path) {
    if (const auto& hook = beforeUse()) hook(touch, path);
}

std::function<void(door::Touch, const std::string&)>& atUse() {
    static std::function<void(door::Touch, const std::string&)> hook;
    return hook;
}

// Between the door's own look at a name and the call that uses it.
void lookedAt(door::Touch touch, const std::string& path) {
    if (const auto& hook = atUse()) hook(touch, path);
}

// What a place is found for, as far as the lock of its area is concerned.
enum class Change {
    None,        // a look or a read
    Maybe,       // a file opened for both, written later where it may be
    Yes,         // a write, creation, rename or removal
    RemoveArea,  // the removal of a folder, which may be the area's own
};

// Where a path's last name stands: the folder it is in, opened without
// following a link from the area that holds it, or (outside the areas) the
// path as it is, its folders followed as named.
class Place {
public:
    // `path` must outlive the place (the place keeps no copy: looking at a
    // file in an area costs no allocation). A change in an area whose
    // holder's lock file is no longer at its name is refused at once,
    // before anything on the way is looked at (see Root::lockLost); the
    // removal of the area's own folder is not.
    explicit Place(const std::string& path, Change change = Change::None) : path_(path) {
        const Found found = rootOf(path);
        root_ = found.root;
        if (root_ != nullptr && change != Change::None && !(change == Change::RemoveArea && found.itself)) {
            lockLost_ = lockLostBeforeChange(*root_, LockLook::Now);
            if (lockLost_ != nullptr && change != Change::Maybe)
                throw PlatformError(err::PathFileAccessError, *lockLost_);
        }
        if (found.root == nullptr || found.itself) return;
        const std::size_t below = found.below;
        const Root* root = found.root;
        // The names below the area (none is "..": see rootOf).
        std::size_t first = std::string::npos, last = std::string::npos, lastEnd = 0, count = 0;
        for (std::size_t at = below; at < path.size();) {
            while (at < path.size() && path[at] == '/') ++at;
            std::size_t end = path.find('/', at);
            if (end == std::string::npos) end = path.size();
            if (end > at) {
                const std::string_view part(path.data() + at, end - at);
                if (part != ".") {
                    if (count++ == 0) first = at;
                    last = at;
                    lastEnd = end;
                }
            }
            at = end;
        }
        inArea_ = true;
        dir_ = root->fd;
        if (count == 0) {
            areaItself_ = true;
            nameAt_ = std::string::npos;
            return;
        }
        // Each folder on the way opened as a folder, never through a link.
        for (std::size_t at = first; at < last;) {
            std::size_t end = path.find('/', at);
            const std::string part = path.substr(at, end - at);
            if (part != "." && !part.empty()) {
                const int next = ::openat(dir_, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (next < 0) {
                    const int e = errno;
                    struct stat st {};
                    if ((e == ENOTDIR || e == ELOOP) && ::fstatat(dir_, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
                        door::refuse(joinPath(path.substr(0, at), part), st, false);
                    if (e == ENOENT || e == ENOTDIR) raise(err::PathNotFound);
                    raiseErrno(e);
                }
                if (owned_) ::close(dir_);
                dir_ = next;
                owned_ = true;
            }
            at = end;
            while (at < last && path[at] == '/') ++at;
        }
        nameAt_ = last;
        // A name followed by separators is taken without them.
        if (lastEnd != path.size()) trimmed_ = path.substr(last, lastEnd - last);
    }
    ~Place() {
        if (owned_) ::close(dir_);
    }
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

    bool inArea() const { return inArea_; }
    int dir() const { return dir_; }
    // The name relative to dir(): the whole path outside the areas.
    const char* name() const {
        if (!inArea_) return path_.c_str();
        if (areaItself_) return ".";
        return trimmed_.empty() ? path_.c_str() + nameAt_ : trimmed_.c_str();
    }
    const std::string& path() const { return path_; }
    // The folder and the last name, for messages.
    std::string folder() const {
        if (inArea_ && !areaItself_) return path_.substr(0, nameAt_);
        const std::size_t slash = path_.rfind('/');
        return slash == std::string::npos ? std::string() : path_.substr(0, slash + 1);
    }
    std::string lastName() const {
        if (inArea_ && !areaItself_) return name();
        const std::size_t slash = path_.rfind('/');
        return slash == std::string::npos ? path_ : path_.substr(slash + 1);
    }
    bool isAreaItself() const { return areaItself_; }
    // The area the path is in or is the folder of (nullptr: outside the areas).
    const Root* root() const { return root_; }
    // A write, creation, rename or removal here is refused where the area is
    // opened for reading only, and where its holder's lock file is no
    // longer at its name (as the place was found for a change).
    void mayWrite() const {
        if (root_ != nullptr && !root_->writable()) throw PlatformError(err::PathFileAccessError, root_->refusal());
        if (lockLost_ != nullptr) throw PlatformError(err::PathFileAccessError, *lockLost_);
    }
    // Whether a change here is refused (mayWrite raises).
    bool changeRefused() const { return (root_ != nullptr && !root_->writable()) || lockLost_ != nullptr; }

    bool lookAt(struct stat& st) const {
        if (isAreaItself()) return ::fstat(dir_, &st) == 0;
        return ::fstatat(dir_, name(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    }
    [[noreturn]] void refuseWhatStands(const struct stat& st, bool writing) const {
        door::refuse(joinPath(folder(), lastName()), st, writing);
    }

private:
    const std::string& path_;
    const Root* root_ = nullptr;
    const std::string* lockLost_ = nullptr;  // why a change is refused: the lock is lost
    bool inArea_ = false;
    bool areaItself_ = false;
    int dir_ = AT_FDCWD;
    bool owned_ = false;
    std::size_t nameAt_ = 0;  // where the last name starts in the path
    std::string trimmed_;     // the last name, when separators follow it
};

// The runtime reports a missing folder as "path not found", a missing file
// as "file not found".
[[noreturn]] void raiseOpen(const Place& place, int e) {
    if (e == ENOENT) {
        const std::string folder = place.folder();
        struct stat st {};
        if (!folder.empty() && ::stat(folder.c_str(), &st) != 0) raise(err::PathNotFound);
    }
    raiseErrno(e);
}

// Opens what stands at the place, looking at what it is before anything is
// read or written through it.
int openPlace(const Place& place, int flags, door::Use use, bool* hardLinked, mode_t mode, struct stat* opened) {
    // An area opened for reading only: a file opened for both is opened for
    // reading (the caller is told not to write through it), and anything
    // that would change a file is refused before the file is touched.
    const bool changes = (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
    bool readOnly = false;
    if (changes && place.changeRefused()) {
        if (use != door::Use::ReadOrWrite || (flags & (O_CREAT | O_TRUNC)) != 0) place.mayWrite();
        flags = (flags & ~O_ACCMODE) | O_RDONLY;
        readOnly = true;
    }
    const bool follow = use == door::Use::Read && !place.inArea() && (flags & O_CREAT) == 0;
    // A file is cut back only once it is known to be the program's own:
    // opened with O_TRUNC, another name's file would lose its bytes before
    // it could be looked at.
    const bool truncate = (flags & O_TRUNC) != 0;
    const int fd = place.isAreaItself() ? -1
                                        : ::openat(place.dir(), place.name(),
                                                   (flags & ~O_TRUNC) | O_CLOEXEC | O_NONBLOCK | (follow ? 0 : O_NOFOLLOW),
                                                   mode);
    if (fd < 0) {
        const int e = place.isAreaItself() ? EISDIR : errno;
        struct stat st {};
        if ((e == ELOOP || e == EISDIR || e == ENXIO || e == ENOTDIR || e == EWOULDBLOCK) && place.lookAt(st) &&
            !S_ISREG(st.st_mode))
            place.refuseWhatStands(st, use != door::Use::Read);
        // A file made exclusively: a file there already exists (58); anything
        // else there is refused by name.
        if (e == EEXIST && (flags & O_EXCL) != 0 && place.lookAt(st) && !S_ISREG(st.st_mode))
            place.refuseWhatStands(st, false);
        raiseOpen(place, e);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        raiseErrno(e);
    }
    const bool linked = S_ISREG(st.st_mode) && st.st_nlink > 1;
    if (!S_ISREG(st.st_mode) || (linked && use == door::Use::Write)) {
        ::close(fd);
        place.refuseWhatStands(st, use != door::Use::Read);
    }
    if (hardLinked != nullptr) *hardLinked = linked || readOnly;
    if (truncate && st.st_size != 0) {
        if (::ftruncate(fd, 0) != 0) {
            const int e = errno;
            ::close(fd);
            raiseErrno(e);
        }
        st.st_size = 0;
    }
    // O_NONBLOCK stays: a plain file's reads and writes do not heed it.
    if (opened != nullptr) *opened = st;
    return fd;
}

// The folder at `path` itself, opened with `flags`.
int openFolderAt(const std::string& path, int flags) {
    const Place place(path);
    if (place.isAreaItself()) {
        const int fd = ::openat(place.dir(), ".", flags | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) raiseErrno(errno);
        return fd;
    }
    // A folder outside the areas is taken as named (an area chosen by the
    // user may well be a link); inside one, a link is refused.
    const int fd =
        ::openat(place.dir(), place.name(), flags | O_DIRECTORY | O_CLOEXEC | (place.inArea() ? O_NOFOLLOW : 0));
    if (fd >= 0) return fd;
    const int e = errno;
    struct stat st {};
    if ((e == ELOOP || e == ENOTDIR) && place.lookAt(st)) place.refuseWhatStands(st, false);
    if (e == ENOENT || e == ENOTDIR) raise(err::PathNotFound);
    raiseErrno(e);
}

std::string randomDigits() {
    unsigned char bytes[8] = {};
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            raiseErrno(errno);
        }
        got += static_cast<std::size_t>(n);
    }
    std::string digits;
    char two[3];
    for (unsigned char b : bytes) {
        std::snprintf(two, sizeof two, "%02x", b);
        digits += two;
    }
    return digits;
}

// Empties the open folder `fd` (at `path`, for messages): its files and
// links removed by name, its folders emptied through their own descriptors
// and removed. In an area (`root`), the lock is looked at again before each
// entry goes: a tree emptied while another program takes the area stops.
void emptyFolder(int fd, const std::string& path, const Root* root) {
    const int listing = ::dup(fd);
    if (listing < 0) raiseErrno(errno);
    DIR* dir = ::fdopendir(listing);
    if (dir == nullptr) {
        const int e = errno;
        ::close(listing);
        raiseErrno(e);
    }
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : names) {
        const std::string at = joinPath(path, name);
        struct stat st {};
        if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
        if (root != nullptr) refuseChangeIfLockLost(*root);
        lookedAt(S_ISDIR(st.st_mode) ? door::Touch::RemoveFolder : door::Touch::Remove, at);
        if (S_ISDIR(st.st_mode)) {
            const int sub = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) {
                try {
                    emptyFolder(sub, at, root);
                } catch (...) {
                    ::close(sub);
                    throw;
                }
                ::close(sub);
                note(door::Touch::RemoveFolder, at);
                if (::unlinkat(fd, name.c_str(), AT_REMOVEDIR) == 0) continue;
                if (errno != ENOTDIR) raiseErrno(errno);
            } else if (errno != ELOOP && errno != ENOTDIR) {
                raiseErrno(errno);
            }
            // Something else was swapped in meanwhile: its name goes, as a
            // file's does, and nothing it leads to.
        }
        note(door::Touch::Remove, at);
        if (::unlinkat(fd, name.c_str(), 0) != 0 && errno != ENOENT) raiseErrno(errno);
    }
}

}  // namespace

AreaDoor::AreaDoor(const std::string& folder, Writes writes, std::string whyRefused)
    : folder_(withoutClosingSeparator(folder)), id_(nextHolderId()) {
    const int fd = ::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) raise(err::PathNotFound);
        raiseErrno(errno);
    }
    struct stat& st = opened_;
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        raiseErrno(e);
    }
    Holder holder;
    holder.id = id_;
    holder.spelling = folder_;
    holder.writes = writes;
    holder.why = std::move(whyRefused);
    forgetKnownPlaces();
    // The same folder under this or another spelling: one area.
    if (Root* r = rootOfFile(st)) {
        ::close(fd);
        r->holders.push_back(std::move(holder));
        return;
    }
    roots().push_back({st.st_dev, st.st_ino, fd, {std::move(holder)}});
}

AreaDoor::~AreaDoor() {
    forgetKnownPlaces();
    auto& all = roots();
    for (auto it = all.begin(); it != all.end(); ++it) {
        auto& holders = it->holders;
        for (auto h = holders.begin(); h != holders.end(); ++h)
            if (h->id == id_) {
                holders.erase(h);
                if (holders.empty()) {
                    ::close(it->fd);
                    all.erase(it);
                }
                return;
            }
    }
}

void AreaDoor::watchLockFile(std::string lockName, const struct stat& locked, std::string whyLost, int heldFd,
                             std::string words) {
    if (Root* r = rootWithHolder(id_))
        for (Holder& h : r->holders)
            if (h.id == id_) {
                h.watched = std::move(lockName);
                h.watchedDev = locked.st_dev;
                h.watchedIno = locked.st_ino;
                h.whyLost = std::move(whyLost);
                h.heldFd = heldFd;
                h.words = std::move(words);
                r->lockLookedInRun = 0;
                h.remote = !onLocalFileSystem(r->fd);
                h.lost = false;
            }
}

bool AreaDoor::lockLost() const {
    if (const Root* r = rootWithHolder(id_))
        for (const Holder& h : r->holders)
            if (h.id == id_) return h.lockGone(r->fd);
    return false;
}

void AreaDoor::refuseWrites(std::string why) {
    if (Root* r = rootWithHolder(id_))
        for (Holder& h : r->holders)
            if (h.id == id_) {
                h.writes = Writes::Refused;
                h.why = std::move(why);
            }
}

namespace door {

bool insideArea(const std::string& path) {
    const Found found = rootOf(path);
    return found.root != nullptr && !found.itself;
}

bool inReadOnlyArea(const std::string& path) {
    const Found found = rootOf(path);
    return found.root != nullptr && !found.root->writable();
}


std::string refusalText(const std::string& path, const struct stat& st, bool writing) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string what;
    if (S_ISLNK(st.st_mode))
        what = "リンクのため、使えません。";
    else if (S_ISDIR(st.st_mode))
        what = "フォルダーのため、使えません。";
    else if (!S_ISREG(st.st_mode))
        what = "通常のファイルではないため、使えません。";
    else
        what = writing ? "ほかの場所にも名前があるファイル（ハードリンク）のため、書き込めません。"
                       : "このプログラムのファイルではないため、使えません。";
    return (folder.empty() ? std::string() : folder + " の ") + name + " は" + what;
}

void refuse(const std::string& path, const struct stat& st, bool writing) {
    throw PlatformError(err::PathFileAccessError, refusalText(path, st, writing));
}

int openFile(const std::string& path, int flags, Use use, bool* hardLinked, mode_t mode, struct stat* opened) {
    aboutToUse(touchOfFlags(flags), path);
    const bool changes = (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
    const Place place(path, !changes                                                              ? Change::None
                            : use == Use::ReadOrWrite && (flags & (O_CREAT | O_TRUNC)) == 0 ? Change::Maybe
                                                                                              : Change::Yes);
    const int fd = openPlace(place, flags, use, hardLinked, mode, opened);
    note(touchOfFlags(flags), path);
    return fd;
}

int openFolder(const std::string& path) { return openFolderAt(path, O_RDONLY); }

namespace {

// `folder` opened to make a file in it, `place` (the file or the folder)
// refused where this program may not change it; the folder of an area
// reached under a spelling none of its doors was given is refused as the
// area's doors refuse it.
int openFolderToMakeIn(const std::string& folder, const std::string& place) {
    aboutToUse(Touch::Create, folder);
    Place(place, Change::Yes).mayWrite();
    const int dir = openFolderAt(folder, O_PATH);
    // The folder of an area under a spelling none of its doors was given.
    struct stat st {};
    if (const Root* r = ::fstat(dir, &st) == 0 ? rootOfFile(st) : nullptr) {
        const std::string* why = !r->writable() ? nullptr : lockLostBeforeChange(*r, LockLook::Now);
        if (!r->writable() || why != nullptr) {
            ::close(dir);
            throw PlatformError(err::PathFileAccessError, why != nullptr ? *why : r->refusal());
        }
    }
    return dir;
}

}  // namespace

int createUnique(const std::string& folder, std::string_view stem, std::string& made) {
    const int dir = openFolderToMakeIn(folder, folder);
    for (int tries = 0;; ++tries) {
        const std::string name = std::string(stem) + "." + randomDigits();
        lookedAt(Touch::Create, joinPath(folder, name));
        const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(dir);
            made = joinPath(folder, name);
            note(Touch::Create, made);
            return fd;
        }
        const int e = errno;
        if (e == EEXIST && tries < 16) continue;
        ::close(dir);
        raiseErrno(e);
    }
}

void mayChange(const std::string& path) {
    const Found found = rootOf(path);
    if (found.root == nullptr || found.itself) return;
    if (!found.root->writable()) throw PlatformError(err::PathFileAccessError, found.root->refusal());
    // Once per change: a run's writes are one (a copy, a recalculation, a
    // commit's records); a write outside any run is a change of its own.
    refuseChangeIfLockLost(*found.root, LockLook::OncePerRun);
}

namespace {
bool withoutUnnamedFiles = false;  // tests
}  // namespace

int makeWhole(const std::string& path, const std::function<void(int fd)>& fill) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const int dir = openFolderToMakeIn(folder, path);
    // The file made whole under no name (or one no one can guess), then
    // named; false where the unnamed file could not be named here (no
    // /proc, no right to link by descriptor): it goes, and the named way
    // is taken.
    int fd = -1;
    std::string temp;  // the guessless name, where one is used
    const auto attempt = [&](bool unnamed) {
        temp.clear();
        if (unnamed) {
            fd = withoutUnnamedFiles ? -1 : ::openat(dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
            if (fd < 0) return false;
        } else {
            for (int tries = 0; fd < 0; ++tries) {
                temp = name + "." + randomDigits();
                fd = ::openat(dir, temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
                if (fd < 0 && (errno != EEXIST || tries >= 16)) raiseErrno(errno);
            }
        }
        const auto drop = [&] {
            ::close(fd);
            fd = -1;
            if (!temp.empty()) ::unlinkat(dir, temp.c_str(), 0);
        };
        note(Touch::Create, temp.empty() ? folder : joinPath(folder, temp));
        try {
            fill(fd);
            aboutToUse(Touch::RenamedTo, path);
        } catch (...) {
            drop();
            throw;
        }
        int named = -1;
        if (unnamed) {
            const std::string self = "/proc/self/fd/" + std::to_string(fd);
            named = ::linkat(AT_FDCWD, self.c_str(), dir, name.c_str(), AT_SYMLINK_FOLLOW);
            if (named != 0 && errno == ENOENT) named = ::linkat(fd, "", dir, name.c_str(), AT_EMPTY_PATH);
        } else {
            // A link never replaces what stands at the name; the guessless
            // name goes once the file has its own.
            named = ::linkat(dir, temp.c_str(), dir, name.c_str(), 0);
            if (named == 0) {
                ::unlinkat(dir, temp.c_str(), 0);
                temp.clear();
            } else if (errno == EPERM) {
                // No link to a file this login does not own may be made
                // (protected hard links, where every file shows another
                // owner): the file is renamed to its name instead, never
                // over what stands there.
                named = ::renameat2(dir, temp.c_str(), dir, name.c_str(), RENAME_NOREPLACE);
                if (named != 0 && errno == EINVAL) {
                    struct stat there {};
                    if (::fstatat(dir, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
                        errno = EEXIST;
                    } else {
                        named = ::renameat(dir, temp.c_str(), dir, name.c_str());
                    }
                }
                if (named == 0) temp.clear();
            }
        }
        if (named == 0) {
            note(Touch::RenamedTo, path);
            return true;
        }
        const int e = errno;
        drop();
        if (e == EEXIST) raise(err::FileAlreadyExists);
        if (!unnamed) raiseErrno(e);
        return false;
    };
    try {
        if (!attempt(true)) attempt(false);
    } catch (...) {
        ::close(dir);
        throw;
    }
    ::close(dir);
    return fd;
}

bool look(const std::string& path, struct stat& st) {
    try {
        const Place place(path);
        return place.lookAt(st);
    } catch (const PlatformError& e) {
        if (e.number() == err::PathNotFound) return false;
        throw;
    }
}

bool lookAsRead(const std::string& path, struct stat& st) {
    if (!insideArea(path)) return ::stat(path.c_str(), &st) == 0;
    return look(path, st);
}

void removeFile(const std::string& path) {
    aboutToUse(Touch::Remove, path);
    const Place place(path, Change::Yes);
    place.mayWrite();
    struct stat st {};
    if (!place.lookAt(st)) raise(err::FileNotFound);
    if (S_ISDIR(st.st_mode)) place.refuseWhatStands(st, true);
    lookedAt(Touch::Remove, path);
    note(Touch::Remove, path);
    if (::unlinkat(place.dir(), place.name(), 0) != 0) {
        if (errno == ENOENT) raise(err::FileNotFound);
        raiseErrno(errno);
    }
}

void makeFolder(const std::string& path) {
    aboutToUse(Touch::MakeFolder, path);
    const Place place(path, Change::Yes);
    place.mayWrite();
    note(Touch::MakeFolder, path);
    if (!place.isAreaItself() && ::mkdirat(place.dir(), place.name(), 0777) == 0) return;
    const int e = place.isAreaItself() ? EEXIST : errno;
    // Something that is no folder at the name (a link, a FIFO, a file) is
    // refused by name; a folder there is only "already there".
    struct stat st {};
    if (e == EEXIST && !place.isAreaItself() && place.lookAt(st) && !S_ISDIR(st.st_mode))
        place.refuseWhatStands(st, true);
    if (e == EEXIST) raise(err::PathFileAccessError);
    if (e == ENOENT) raise(err::PathNotFound);
    raiseErrno(e);
}

void removeFolder(const std::string& path) {
    aboutToUse(Touch::RemoveFolder, path);
    const Place place(path, Change::RemoveArea);
    place.mayWrite();
    note(Touch::RemoveFolder, path);
    if (::unlinkat(place.dir(), place.name(), AT_REMOVEDIR) == 0) return;
    const int e = errno;
    struct stat st {};
    if (e == ENOTDIR && place.lookAt(st)) place.refuseWhatStands(st, true);
    if (e == ENOENT) raise(err::PathNotFound);
    if (e == ENOTEMPTY || e == EEXIST) raise(err::PathFileAccessError);
    raiseErrno(e);
}

void removeTree(const std::string& path) {
    aboutToUse(Touch::RemoveFolder, path);
    const Place place(path, Change::RemoveArea);
    place.mayWrite();
    struct stat st {};
    if (!place.lookAt(st)) {
        if (errno == ENOENT) return;
        raiseErrno(errno);
    }
    if (!S_ISDIR(st.st_mode) || place.isAreaItself()) place.refuseWhatStands(st, true);
    lookedAt(Touch::RemoveFolder, path);
    const int fd = ::openat(place.dir(), place.name(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if ((e == ELOOP || e == ENOTDIR) && place.lookAt(st)) place.refuseWhatStands(st, true);
        if (e == ENOENT) return;
        raiseErrno(e);
    }
    try {
        emptyFolder(fd, path, place.root());
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    note(Touch::RemoveFolder, path);
    if (::unlinkat(place.dir(), place.name(), AT_REMOVEDIR) == 0) return;
    const int e = errno;
    if (e == ENOTDIR && place.lookAt(st)) place.refuseWhatStands(st, true);
    if (e == ENOENT) return;
    raiseErrno(e);
}

void rename(const std::string& from, const std::string& to, bool folder, bool replace) {
    aboutToUse(Touch::Rename, from);
    const Place source(from, Change::Yes);
    const Place target(to, Change::Yes);
    source.mayWrite();
    target.mayWrite();
    struct stat before {};
    if (!source.lookAt(before)) raise(errno == ENOENT ? err::FileNotFound : errorFromErrno(errno));
    if (folder ? !S_ISDIR(before.st_mode) : !S_ISREG(before.st_mode)) source.refuseWhatStands(before, true);
    struct stat there {};
    const bool replacing = target.lookAt(there);
    // Only a file of the program's stands in the way: a link, a folder, a
    // FIFO at the name is refused by name (a file with another name is
    // replaced as a name, which leaves the other name's file as it was).
    if (replacing && (folder ? !S_ISDIR(there.st_mode) : !S_ISREG(there.st_mode)))
        target.refuseWhatStands(there, true);
    if (replacing && !replace) raise(err::FileAlreadyExists);
    if (replacing && S_ISDIR(there.st_mode)) raise(err::PathFileAccessError);
    lookedAt(Touch::Rename, from);
    note(Touch::Rename, from);
    note(Touch::RenamedTo, to);
    // What is renamed must be what was looked at. An old file in the way is
    // exchanged with the new one and removed only once the new one is seen
    // under its name; anything swapped in between (a link) is put back, or,
    // where nothing stood, its name removed: never left under the new name.
    const auto isWhatWasLookedAt = [&] {
        struct stat after {};
        return target.lookAt(after) && after.st_dev == before.st_dev && after.st_ino == before.st_ino;
    };
    if (replacing) {
        if (::renameat2(source.dir(), source.name(), target.dir(), target.name(), RENAME_EXCHANGE) == 0) {
            if (!isWhatWasLookedAt()) {
                ::renameat2(source.dir(), source.name(), target.dir(), target.name(), RENAME_EXCHANGE);
                struct stat swapped {};
                if (source.lookAt(swapped)) source.refuseWhatStands(swapped, true);
                raise(err::PathFileAccessError);
            }
            if (::unlinkat(source.dir(), source.name(), folder ? AT_REMOVEDIR : 0) != 0 && errno != ENOENT)
                raiseErrno(errno);
            return;
        }
        if (errno != EINVAL) raiseErrno(errno);
        // A file system that cannot exchange: the plain rename, looked at after.
        if (::renameat(source.dir(), source.name(), target.dir(), target.name()) != 0) raiseErrno(errno);
    } else {
        int done = ::renameat2(source.dir(), source.name(), target.dir(), target.name(), RENAME_NOREPLACE);
        if (done != 0 && errno == EINVAL) {
            if (target.lookAt(there)) raise(err::FileAlreadyExists);
            done = ::renameat(source.dir(), source.name(), target.dir(), target.name());
        }
        if (done != 0) {
            const int e = errno;
            if (e == EEXIST) raise(err::FileAlreadyExists);
            if (e == ENOENT) raise(err::FileNotFound);
            raiseErrno(e);
        }
    }
    struct stat after {};
    if (!isWhatWasLookedAt() && target.lookAt(after)) {
        if (!S_ISDIR(after.st_mode)) ::unlinkat(target.dir(), target.name(), 0);
        source.refuseWhatStands(after, true);
    }
}

void recordForTest(bool on) {
    recorder().on = on;
    recorder().touched.clear();
}

std::vector<Touched> touchedForTest() { return recorder().touched; }

void reopenAreasForTest() {
    for (Root& r : roots()) {
        const int fd = ::open(r.holders.front().spelling.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0) continue;
        if (::fstat(fd, &st) != 0) {
            ::close(fd);
            continue;
        }
        ::close(r.fd);
        r.fd = fd;
        r.dev = st.st_dev;
        r.ino = st.st_ino;
        // The lock file found there is the one held, as the program that
        // takes the area there at its next start would hold it.
        for (Holder& h : r.holders) {
            struct stat lock {};
            if (!h.watched.empty() && ::fstatat(fd, h.watched.c_str(), &lock, AT_SYMLINK_NOFOLLOW) == 0) {
                h.watchedDev = lock.st_dev;
                h.watchedIno = lock.st_ino;
            }
        }
    }
}

void makeWithoutUnnamedFilesForTest(bool without) { withoutUnnamedFiles = without; }

void setBeforeUseForTest(std::function<void(Touch touch, const std::string& path)> hook) {
    beforeUse() = std::move(hook);
}

void setAtUseForTest(std::function<void(Touch touch, const std::string& path)> hook) { atUse() = std::move(hook); }

}  // namespace door

}  // namespace vb

