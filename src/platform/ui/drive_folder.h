#pragma once
// Drive list and folder list over the host file system.
//
// Drives are the drive letters the path service maps onto folders ("C:"),
// or, when none is set, the roots of the file system: on Linux one, "/".  The
// drive list hides itself when there is only one drive.  The
// folder list shows one folder (its path in host form, ending in "/" only at
// a root) with the folders above it and below it.
//
// Setting the drive or the path, by code or by the user, raises Change when
// it differs.  A bare drive name given as path shows that drive's current
// folder.  A path that names no existing folder fails with error 76 and
// leaves the list as it was.  Paths may be given with "\" and with another
// case than the folders on disk.
#include <QComboBox>
#include <QListWidget>
#include <string>
#include <vector>

#include "platform/ui/control_event.h"
#include "platform/ui/std_control.h"

namespace ui {

struct DriveRoot {
    std::string name;  // what the drive list shows and Drive holds
    std::string root;  // the folder it stands for
};

// The drives: the letters the path service maps, else the host's roots.
std::vector<DriveRoot> hostDrives();

class DriveList : public StdControl<QComboBox> {
public:
    explicit DriveList(QWidget* parent = nullptr);

    Event<> onChange;

    std::string drive() const { return drives_.at(current_).name; }
    // Chooses the drive whose name the text begins with; with a single drive
    // every text means that drive.  An unknown drive fails with error 68.
    void setDrive(const std::string& text);

    // Replaces the drives (tests, or a host with several roots).
    void setDrives(std::vector<DriveRoot> drives);
    const std::vector<DriveRoot>& drives() const { return drives_; }
    // The drive that holds a path ("" when none does).
    std::string driveOf(const std::string& path) const;
    // The folder a bare drive stands for: the process's current folder when
    // it lies on that drive, else the drive's root.
    std::string currentFolderOf(const std::string& driveName) const;

private:
    void fill();

    std::vector<DriveRoot> drives_;
    int current_ = 0;
    bool quiet_ = false;
};

class FolderList : public StdControl<QListWidget> {
public:
    explicit FolderList(QWidget* parent = nullptr);

    Event<> onChange;

    const std::string& path() const { return path_; }
    void setPath(const std::string& path);

    // Drives used to read a bare drive name (empty: hostDrives()).
    void setDrives(std::vector<DriveRoot> drives) { drives_ = std::move(drives); }

private:
    void fill();

    std::string path_;
    std::vector<DriveRoot> drives_;
    std::vector<std::string> entries_;  // the folder of each shown line
};

}  // namespace ui
