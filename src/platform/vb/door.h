#pragma once
// The one door of every file operation: every open, creation, rename and
// removal the program makes goes through here, so that nothing outside a
// data area is ever written, truncated, renamed or removed because of what
// stands inside it.
//
// A data area is opened once (AreaDoor, held for as long as the program or
// a writer works in it, whether or not the area's lock could be taken): its
// own path is followed, as the user chose it, and every path below it is
// then reached from that descriptor one name at a time, never through a
// link. The door knows an area by its device and inode, however its path
// is spelt: a path that begins with a spelling an AreaDoor was given is
// below that area, and so is one of whose folders (looked at as named: the
// part above an area may be a link the user chose) is an area's folder. A
// folder on the way that is a link, or no folder, is refused by name. The
// last name is never followed either, inside an area or elsewhere, for
// anything but a read outside the areas (a file the user picked, which may
// well be a link):
//   - an open refuses a link, a folder, a FIFO, a device or a socket where
//     the program reads or writes a file; an open for writing in place also
//     refuses a file with a second hard link (a write through it would change
//     the other name's file);
//   - a new file the program makes for itself (a temporary name, a file put
//     in place whole by a rename) is made exclusively, under a name no one
//     can guess (createUnique);
//   - a rename takes only a plain file (or, where asked for, a folder), and a
//     removal takes the name itself, never what it leads to; a folder is
//     emptied and removed through its own descriptors (removeTree), so a
//     link swapped in on the way is removed as a link, never followed.
// A refusal raises 75 with a text that names the folder and the name
// ("FOLDER/ の NAME はリンクのため、使えません。").
//
// An area whose lock could not be had is opened for reading only: it
// refuses every write, creation, rename and removal in it with 75 and the
// text it was opened with, unless another AreaDoor of the same area in this
// process holds it for writing (its lock taken meanwhile). An area whose
// holder's lock file is no longer at its name refuses them so too
// (AreaDoor::watchLockFile): each change the door is asked for, and each
// write through a file opened earlier (mayChange), looks first.
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

// A data area's folder, opened once and known to the door while this object
// lives (objects of the same folder, however spelt, share one descriptor;
// each adds its spelling). Raises the error that prevents opening the folder
// (76 when it is not there).
class AreaDoor {
public:
    enum class Writes {
        Allowed,  // the area's lock is held (by this object's owner or the program)
        Refused,  // opened for reading only: the area's lock could not be had
        NotHeld,  // opened to be read (a copy's source): writes go through the door
                  // unless another AreaDoor of the area refuses them
    };
    // `whyRefused`: the text a write into the area is refused with while an
    // AreaDoor of it refuses writes and none allows them ("" names the folder
    // as one opened for reading only).
    AreaDoor(const std::string& folder, Writes writes, std::string whyRefused = {});
    ~AreaDoor();
    AreaDoor(const AreaDoor&) = delete;
    AreaDoor& operator=(const AreaDoor&) = delete;

    // The folder as given, without its closing separator.
    const std::string& folder() const { return folder_; }
    // The folder as this object opened it (its device and inode), not as
    // its name leads now.
    const struct stat& opened() const { return opened_; }
    // From now on this object allows no writes (its lock was not had).
    void refuseWrites(std::string why);
    // The area is held by the lock of its file `lockName` among others,
    // and another program may see that lock alone (a build before this
    // one, a login that cannot lock the folder, another computer or mount
    // that does not share the folder's lock): before every change the door
    // is asked for in the area from now on (a file opened to be written or
    // made, a rename, a removal, each entry of a folder being emptied, a
    // folder made, a write through a file opened earlier: mayChange), the
    // name is looked at from the area's descriptor, and once it no longer
    // leads to the file `locked` (removed, renamed over, replaced) every
    // change is refused with 75 and `whyLost`, rather than written beside
    // another holder of the file now at the name; a file opened for both
    // is opened for reading. Once lost, the lock stays lost. The area's
    // folder itself may still be removed (an area deleted by its holder
    // removes the lock file before its folder). With `words`, the file the
    // holder keeps open (`heldFd`, which must outlive this object's watch)
    // must also still hold just them, the holder's words: a program whose
    // locks the holder cannot see (another view of the folder, another
    // computer) that took the file over has written its own there.
    void watchLockFile(std::string lockName, const struct stat& locked, std::string whyLost, int heldFd = -1,
                       std::string words = {});
    // Whether the lock file this object watches is no longer at its name
    // (looked at now; false where none is watched).
    bool lockLost() const;

private:
    std::string folder_;
    int id_ = 0;
    struct stat opened_ {};
};

namespace door {

// Whether `path` lies inside a data area the door knows (an AreaDoor lives).
bool insideArea(const std::string& path);
// Whether `path` lies inside an area opened for reading only, where every
// change is refused.
bool inReadOnlyArea(const std::string& path);

// What an open is for. A read outside the areas follows a link (a file the
// user picked); everything else never does.
enum class Use {
    Read,         // reading only
    ReadOrWrite,  // opened for both where the file allows it; writes come later
    Write,        // writing in place (a second hard link is refused)
};

// open(2) of a file through the door, with `flags` as for open(2) (O_CREAT
// creates a missing file as it would). Raises the file error, or 75 naming
// the name for anything that is not a plain file. The descriptor is the
// caller's to close. `hardLinked` (when given) receives whether the caller
// must not write through the descriptor: a ReadOrWrite open of a file with
// another name succeeds for reading, and so does one in an area opened for
// reading only (the file is then opened for reading only).
// `mode` is that of a file made (before the process's umask); `opened`
// (when given) receives the open file's status as the door looked at it.
int openFile(const std::string& path, int flags, Use use, bool* hardLinked = nullptr, mode_t mode = 0666,
             struct stat* opened = nullptr);

// Before a change made through a file opened earlier (a record written to
// a file the record layer keeps open): raises 75 with the area's text where
// the area that holds `path` refuses changes now (opened for reading only,
// or its holder's lock file no longer at its name), as an open for writing
// there would. Nothing outside the areas. The lock is looked at once per
// change: the writes of one run of the record layer (vb::FileRun, a
// writer's operation) are one change, looked at by its first write; a
// write outside any run is a change of its own.
void mayChange(const std::string& path);

// A new file at `path` that appears at its name only once it is whole:
// made without a name in its folder (O_TMPFILE; where the file system has no
// such files, under a name no one can guess beside it), handed to `fill`
// (which sets its mode and bytes), then given the name `path` without
// replacing anything there: 58 when something stands there meanwhile (the
// file made goes). A kill before it is named leaves nothing at the name
// (an unnamed file goes with its process; a guessless name may stay).
// Returns the file opened for reading and writing.
int makeWhole(const std::string& path, const std::function<void(int fd)>& fill);

// The folder at `path`, opened for reading its names and flushing
// (O_RDONLY | O_DIRECTORY): inside an area a link is refused; outside, the
// folder is taken as named. 76 when it is not there.
int openFolder(const std::string& path);

// A new file made exclusively in `folder` under `stem` followed by a point
// and sixteen random hexadecimal digits, opened for writing; `made`
// receives its path. Raises the file error that prevents it.
int createUnique(const std::string& folder, std::string_view stem, std::string& made);

// What stands at `path` itself, a link not followed (lstat through the
// door). False when nothing is there (or a folder on the way is missing);
// raises 75 for a folder on the way that is a link.
bool look(const std::string& path, struct stat& st);
// The same, but outside the areas a link is followed, as a read there
// follows it: the file a read would open.
bool lookAsRead(const std::string& path, struct stat& st);

// unlink(2) of the name (a file, a link, a FIFO: never what a link leads
// to); 53 when nothing is there, 75 when it is a folder.
void removeFile(const std::string& path);
// mkdir(2); 75 when a folder is there, 75 naming the name for anything else
// there (a link, a FIFO, a file), 76 when the folder above is missing.
void makeFolder(const std::string& path);
// rmdir(2) of an empty folder; a link is refused by name.
void removeFolder(const std::string& path);
// The folder and everything in it removed through their own descriptors:
// nothing below it is followed, a link in it (or swapped in meanwhile) is
// removed as a link. A link or file at `path` itself is refused by name.
// Nothing at `path` is no error.
void removeTree(const std::string& path);

// rename(2) of a plain file (or, with `folder`, a folder): anything else at
// `from` is refused by name. With `replace` false an existing `to` is not
// replaced (58); with it, only a plain file is (a link, a folder or a FIFO
// at `to` is refused by name).
void rename(const std::string& from, const std::string& to, bool folder = false, bool replace = true);

// The text of a refusal: "FOLDER/ の NAME は…ため、使えません。" for what
// stands at `path` (as looked at just now).
std::string refusalText(const std::string& path, const struct stat& st, bool writing);
// Refuses what stands at `path` by name: that text, as error 75.
[[noreturn]] void refuse(const std::string& path, const struct stat& st, bool writing);

// ---- tests --------------------------------------------------------------

// What the door did to a name: the record tests read to list every name a
// writer touches.
enum class Touch {
    Read,          // opened for reading
    Write,         // opened for writing (or created)
    Create,        // made exclusively under a new name
    Rename,        // renamed away (`path`) ...
    RenamedTo,     // ... to this name
    Remove,        // a name removed
    MakeFolder,
    RemoveFolder,
};
struct Touched {
    Touch touch;
    std::string path;
};
// Starts (true) or stops recording; starting clears the record.
void recordForTest(bool on);
std::vector<Touched> touchedForTest();

// Tests: makeWhole takes the way of a file system without unnamed files
// (true) or the system's (false).
void makeWithoutUnnamedFilesForTest(bool without);

// Every area the door knows opened again from its path: a test that moves an
// area's folder away and puts another folder (a small file system) in its
// place while the area is held, as the program would find it at its next
// start.
void reopenAreasForTest();

// Called with what is about to be done and the path (for a new file, its
// folder) just before each operation the door is asked for (after the
// caller's own look, before the door's use): a test swaps a link in there
// to see that the use never follows it, or raises to see a step fail.
// Nothing: none.
void setBeforeUseForTest(std::function<void(Touch touch, const std::string& path)> hook);

// Called after the door's own look at a name and just before the call that
// uses it: a removal (Remove) after its look, each entry of a tree being
// emptied (Remove, or RemoveFolder for a folder) after its look and the tree
// itself (RemoveFolder) before it is opened, a new file (Create, its path)
// with its name chosen before it is made, a rename (Rename, the source)
// once the source and the target were looked at. A test swaps a link or
// plants a file there to see that the use still takes only what the door
// looked at. Nothing: none.
void setAtUseForTest(std::function<void(Touch touch, const std::string& path)> hook);

}  // namespace door

}  // namespace vb
