#pragma once
// A record of the process's own calls into the C library that name a file
// (open, fopen, unlink, rename, mkdir, truncate, chmod and their kin, each
// with its descriptor-relative form; the temporary files and folders of
// mkstemp and mkdtemp; a system call made by its number through syscall),
// taken by the test program itself: file_calls.cpp defines those functions
// in the executable, so every caller, the program's code, the standard
// library, Qt and SQLite alike, reaches them first, and they hand each call
// on to the C library's own (or to the sanitizer's, which sits before it)
// through dlsym(RTLD_NEXT). A test program that uses this header links them
// in; nothing else changes for it.
//
// While recording, a call is kept when the path it names lies in one of the
// folders given (the areas): a name relative to a folder's descriptor is
// joined to that folder's path as the system reports it. Each kept call says
// how it named the path: by the whole path (or relative to the working
// folder), from a descriptor the door's walk opened (the area's own folder
// opened as a path, then one folder at a time below it), or from some other
// descriptor.
//
// Children are followed: the calls are kept in a file (its name in
// VARNEL_FILE_CALLS, which every child inherits), one line a call, so that a
// child made by fork (the program's own child reader among them) adds its
// calls as it makes them, and a test program started anew while the
// recording runs (a child test) joins it from its start. A program without
// this recorder in it (a shell, an outside tool) is not followed: what the
// program starts is held by scripts/check_writes.sh instead.
#include <string>
#include <vector>

namespace testsupport {

struct FileCall {
    enum class Named {
        WholePath,       // by the whole path (or relative to the working folder)
        DoorDescriptor,  // relative to a folder descriptor opened from an area's own, name by name
        OtherDescriptor  // relative to any other descriptor
    };
    std::string call;    // "openat", "unlink", "rename", ...
    std::string path;    // the whole path named
    Named named = Named::WholePath;
    bool changes = false;  // opens for writing, creates, truncates, renames, removes, links, changes mode or times
    bool belowArea = false;  // below an area's folder (else the folder itself)
    std::string flags;     // an open's flags or mode, for messages
    int process = 0;       // the process that made the call

    // "openat(FOLDER/NAME, O_WRONLY|O_CREAT) by the whole path", for messages
    // (with "in a child process" for another process's call).
    std::string what() const;
};

// Starts recording the calls that name a path in `areas` (each folder
// as the tests spell it; its path with links resolved is known too),
// forgetting what was recorded before.
void recordFileCalls(const std::vector<std::string>& areas);
// Stops recording and gives what was recorded, in order.
std::vector<FileCall> stopRecordingFileCalls();

}  // namespace testsupport
