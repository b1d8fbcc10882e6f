#pragma once
// A second view of a folder through FUSE (bindfs), as a share or another
// mount shows it: the same files, but the view keeps the locks taken
// through it for itself (no lock forwarding), and may show every file under
// an owner of its own (--force-user, --force-group). Mounted for every
// login (bindfs run by root allows others), unmounted when the object goes.
// Where /dev/fuse or bindfs is missing (scripts/setup.sh installs bindfs)
// a test skips, saying which: missingFuseView().
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "support/scratch.h"

namespace testsupport {

// Why no FUSE view can be mounted here ("" when one can).
inline std::string missingFuseView() {
    struct stat st {};
    if (::stat("/dev/fuse", &st) != 0) return "no /dev/fuse on this machine";
    if (std::system("command -v bindfs >/dev/null 2>&1") != 0) return "bindfs is not installed (scripts/setup.sh)";
    return "";
}

class FuseView {
public:
    // `folder` seen at a folder of its own; `options` added to bindfs's.
    explicit FuseView(const std::string& folder, const std::string& options = "") {
        struct stat below {}, seen {};
        if (::stat(folder.c_str(), &below) != 0) return;
        const std::string command = "bindfs " + options + " '" + folder + "' '" + at_.path().string() + "' 2>&1";
        mounted_ = std::system(command.c_str()) == 0 && ::stat(at_.path().c_str(), &seen) == 0 &&
                   seen.st_dev != below.st_dev;
    }
    ~FuseView() {
        if (mounted_) {
            const std::string command = "umount '" + at_.path().string() + "' 2>/dev/null || umount -l '" +
                                        at_.path().string() + "' 2>/dev/null";
            const int done = std::system(command.c_str());
            (void)done;
        }
    }
    FuseView(const FuseView&) = delete;
    FuseView& operator=(const FuseView&) = delete;

    bool mounted() const { return mounted_; }
    // The folder as the view shows it, with its closing separator.
    std::string path() const { return at_.path().string() + "/"; }

private:
    ScratchDir at_;
    bool mounted_ = false;
};

}  // namespace testsupport
