/*
 * Decides whether what stands at a path is something the program itself made, and removes it only
 * then. lookAtOwnEntry sorts the path by kind and, for a folder, has holdsOwn check everything
 * inside. The removers act on that answer: removeOwnEntryOrRefuse raises, and removeOwnEntry turns
 * the error into false. removeUnheldFile stands apart and goes by a lock instead of a shape.
 */
#include "platform/vb/own_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"

namespace vb {

namespace {

enum class Kind { None, File, Folder, Other };

// What stands at `path` itself (lstat: a link is a link).
Kind kindAt(const std::string& path) {
    struct stat st {};
    // Only these two errors prove that nothing is there. Any other failure, such as a folder on
    // the way that may not be searched, gives Other, so the path is never reported as Missing.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? Kind::None : Kind::Other;
    if (S_ISREG(st.st_mode)) return Kind::File;
    if (S_ISDIR(st.st_mode)) return Kind::Folder;
    return Kind::Other;
}

bool named(const OwnShape& shape, std::string_view name) {
    // Unused places of subfolders are empty strings, so an empty name would otherwise match one of
    // them.
    return !name.empty() &&
           std::find(shape.subfolders.begin(), shape.subfolders.end(), name) != shape.subfolders.end();
}

// Whether everything in the folder is a file or, where `shape` names it, a
// subfolder holding files only.
bool holdsOwn(const std::string& folder, const OwnShape& shape) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return false;
    bool own = true;
    while (own) {
        // readdir returns null both at the end and on an error; only errno, cleared before each
        // call, tells them apart. A listing that broke off counts as not own.
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (e == nullptr) {
            own = errno == 0;
            break;
        }
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = joinPath(folder, name);
        switch (kindAt(path)) {
            case Kind::File:
                break;
            case Kind::Folder:
                // The inner call gets a shape without subfolders, so any folder one level further
                // down fails and the recursion ends there.
                own = named(shape, name) && holdsOwn(path, kOwnFolderOfFiles);
                break;
            case Kind::None:  // gone meanwhile
                break;
            case Kind::Other:
                own = false;
                break;
        }
    }
    ::closedir(dir);
    return own;
}

}  // namespace

OwnEntry lookAtOwnEntry(const std::string& path, const OwnShape& shape) {
    switch (kindAt(path)) {
        case Kind::None:
            return OwnEntry::Missing;
        case Kind::File:
            return shape.folder ? OwnEntry::NotOwn : OwnEntry::Own;
        case Kind::Folder:
            return shape.folder && holdsOwn(path, shape) ? OwnEntry::Own : OwnEntry::NotOwn;
        case Kind::Other:
            break;
    }
    return OwnEntry::NotOwn;
}

void removeOwnEntryOrRefuse(const std::string& path, const OwnShape& shape) {
    switch (lookAtOwnEntry(path, shape)) {
        case OwnEntry::Missing:
            return;
        case OwnEntry::NotOwn: {
            struct stat st {};
            // The look is taken again because the refusal needs the stat of what is there. If
            // nothing can be seen by now, the plain error below is raised.
            if (door::look(path, st)) door::refuse(path, st, true);
            raise(err::PathFileAccessError);
        }
        case OwnEntry::Own:
            break;
    }
    if (shape.folder)
        door::removeTree(path);  // through its own descriptors: a link swapped in meanwhile is never followed
    else
        kill(path);
}

bool removeOwnEntry(const std::string& path, const OwnShape& shape) {
    try {
        removeOwnEntryOrRefuse(path, shape);
    } catch (const PlatformError&) {
        return false;
    }
    return true;
}

bool removeUnheldFile(const std::string& path) {
    int fd = -1;
    try {
        fd = door::openFile(path, O_RDONLY | O_NOFOLLOW, door::Use::Read);
    } catch (const PlatformError& e) {
        return e.number() == err::FileNotFound || e.number() == err::PathNotFound;
    }
    bool removed = false;
    // LOCK_NB makes a held lock fail at once, giving false instead of a wait. The descriptor is
    // closed only after the removal, so the lock lasts until the name is gone.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        try {
            door::removeFile(path);
            removed = true;
        } catch (const PlatformError& e) {
            removed = e.number() == err::FileNotFound;
        }
    }
    ::close(fd);
    return removed;
}

}  // namespace vb
