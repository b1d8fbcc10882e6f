#pragma once
// Whether a file lies on a file system of this machine's own disks (or in
// its memory): one whose change time no other machine's clock sets and
// whose write-back errors syncfs passes back to its caller. Network file
// systems (NFS, SMB/CIFS, FUSE such as sshfs, 9P, Ceph, AFS), and any type
// not known here, count as not local.
#include <string>

namespace vb {

// False also when the file system cannot be asked.
bool onLocalFileSystem(const std::string& path);
bool onLocalFileSystem(int fd);

}  // namespace vb
