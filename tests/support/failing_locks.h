#pragma once
// The program's locks failing for a test, in the test program itself: its
// own flock and fcntl (support/failing_locks/failing_locks.c, linked into
// the programs that include this header) fail the locks taken on a folder or
// a file whose name ends in ".LCK" (the area's lock), or on the single-copy
// guard's lock file, with the error given; the product's locks hold no mode
// of their own for it.

extern "C" void varnel_fail_locks(int error);
extern "C" void varnel_fail_folder_locks(int error);
extern "C" void varnel_fail_instance_locks(int error);

namespace testsupport {

// Every lock of a folder and of a ".LCK" file (flock and the record locks)
// fails with `error` (0: none), as on a file system that keeps no locks.
inline void failLocks(int error) { varnel_fail_locks(error); }

// The flock of a folder fails with `error` (0: none), as on a file system
// that cannot lock a folder; the lock file's locks are taken as ever.
inline void failFolderLocks(int error) { varnel_fail_folder_locks(error); }

// Every lock of the single-copy guard's lock file (sys::SingleInstance,
// "varnel-" and 16 hex digits ".lock" in the runtime folder) fails with
// `error` (0: none), as in a runtime folder whose file system keeps no
// locks; the area's locks are taken as ever.
inline void failInstanceLocks(int error) { varnel_fail_instance_locks(error); }

}  // namespace testsupport
