#pragma once
// LHA archives: reading through liblhasa (the program's one decoder) and
// writing with our own encoder: level-2 headers, -lh5- members (-lh0- where
// compression does not shrink a member), CP932 names, CRC-16 and the OS id
// 'w' (an archive reader lowercases all-capital names of members marked as
// MS-DOS ones, so that id would lose the case of "31KOSHU.MAS").
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/own_entries.h"

namespace lha {

// CRC-16 as the archive format uses it (polynomial 0xA001, reflected, start 0).
uint16_t crc16(std::string_view data, uint16_t crc = 0);
// Whether liblhasa's decoders compute their CRC-16 through crc16 above (eight
// bytes a step) rather than through the library's own loop (a byte a step):
// a member is decoded through the library and the call looked for. The
// program takes the library's place by defining the function the library
// calls by its exported name; a library built to bind that call inside
// itself, or one that renames the function, would go back to its own loop
// without a word, which only this question tells.
bool libraryCrcIsOurs();

// The -lh5- stream of data (8 KiB window, matches of 3 to 256 bytes).
std::string compressLh5(std::string_view data);

// One member to write: its path inside the archive (UTF-8, "/" between
// folders, no leading "/"), its contents and its modification time.
struct NewMember {
    std::string name;
    std::string data;
    int64_t mtime = 0;  // seconds since 1970
};

// Where an archive made at `path` is written until it is complete:
// "<path>.tmp". A writer killed before that leaves the file behind.
std::filesystem::path writingPathOf(const std::filesystem::path& path);
// Removes the file a writer of `path` killed before its end left at
// writingPathOf(path); one a writer still has open (it holds a lock on it
// while it writes) stays. True when none is left.
bool removeAbandonedWriting(const std::filesystem::path& path);

// Writes the archive to a temporary name beside path and moves it into place
// only when it is complete, so a failed write leaves an existing file as it was.
bool writeArchive(const std::filesystem::path& path, const std::vector<NewMember>& members,
                  std::string* error = nullptr);

// One member read back: its path (UTF-8, "/" between folders), method,
// sizes, CRC, time, header level and OS id, where it lies in the archive
// (its header's first byte and the length of its header and packed data),
// and its data when asked.
struct Member {
    std::string name;
    std::string method;
    uint64_t size = 0;
    uint64_t packed = 0;
    uint16_t crc = 0;
    int64_t mtime = 0;
    int level = 0;
    char os = 0;
    uint64_t offset = 0;
    uint64_t length = 0;
    std::string data;
};

// An archive is whole only when its members run back to back from its first
// byte to the end mark (a 0 byte, after which only padding of 0 or 0x1A may
// follow) and there is at least one: every header complete, with a right
// check sum or header CRC and a method liblhasa decodes, and every member's
// data within the file. The number of members when it is, else nullopt (a
// cut, a damaged header, an empty file, random bytes).
std::optional<size_t> wholeArchiveMembers(std::string_view bytes);

// Decoding streams: no member is held whole. The archive's layout is
// checked whole first (as wholeArchiveMembers, reading only its headers),
// then liblhasa decodes every member in pieces; each member's length and
// CRC are checked as it ends, and the number of members against the walk.
// Folder members (-lhd-) have no data and are left out. The archive is
// opened through the door's read check (vb/door.h): a FIFO, a folder, a
// device or anything else that is no plain file at its name raises the
// door's refusal naming it (vb::PlatformError 75) at once, from each of the
// functions below; a missing one reads as damaged.
enum class Decoded {
    Whole,       // every member decoded and checked
    Damaged,     // missing, or damaged in any of the ways above
    Unwritable,  // a sink refused a piece
};
// Where one member's bytes go: called with each piece as it is decoded, then
// once with no bytes when the member is complete and its CRC right. False
// stops the decoding (Unwritable).
using MemberSink = std::function<bool(std::string_view piece)>;
// `sinkFor` is asked, for each member in order, where its bytes go; an
// empty sink has them checked only.
Decoded decodeArchive(const std::filesystem::path& path,
                      const std::function<MemberSink(const Member& header)>& sinkFor);

// Every member's header once each member is decoded and checked (data not
// kept); nullopt when the archive is missing or damaged.
std::optional<std::vector<Member>> checkArchive(const std::filesystem::path& path);

// Every member's header, its layout checked whole but nothing decoded (the
// CRCs are checked by the decoding that follows).
std::optional<std::vector<Member>> listArchive(const std::filesystem::path& path);

// Every member with its data (for small archives: it is all held).
std::optional<std::vector<Member>> readArchive(const std::filesystem::path& path);

// Extraction puts its files into the folder as one step. The whole archive
// is read and checked first; the chosen members are written into a work
// folder inside the destination, they and a journal listing them reach the
// disk in one flush, the journal takes its name, and then each old file is
// set aside in the work folder and the new one renamed into its place. A failure before the journal removes the
// work folder (nothing of the destination changed); a failure while the files
// are renamed puts every old file back. A program killed on the way leaves
// the work folder, which finishInterruptedExtraction completes or removes.
inline constexpr const char* kExtractWorkFolder = "~lha-extract";
// The work folder's name while it is being made or removed, so that a kill
// then leaves no half journal to be read as a step to undo, and no work
// folder without its owner: a folder of this name is never followed, only
// removed.
inline constexpr const char* kExtractWorkFolderGoing = "~lha-extract.done";
// Either work folder as an extraction leaves it: its journal and owner, and
// the folders of the new files and of the old ones set aside, holding files
// only (vb/own_entries.h). Anything else of these names is no extraction's:
// it is never followed, removed or unpacked into.
inline constexpr vb::OwnShape kExtractWorkShape{true, {"new", "old"}};

enum class Interrupted {
    None,        // no extraction was left part-way
    Finished,    // its journal was complete: every file is now the archive's
    Undone,      // it was still unpacking: the folder is as it was before it
    Unreadable,  // its journal does not read back: the work folder is left as
                 // it is, and no extraction into the folder runs over it
    NotOwn,      // what stands at either work folder's name is no work
                 // folder (kExtractWorkShape): left as it is, and no
                 // extraction into the folder runs over it
};
// What a killed extraction into `folder` left: completed or removed, as the
// journal says; a journal that does not read back whole (a name that is no
// file of the folder, a file waiting in the work folder that it does not
// name) is never followed. Raises the file error (vb::PlatformError) that
// stops it.
Interrupted finishInterruptedExtraction(const std::string& folder);

// The archiver's command entry on the program's command lines:
//   a -x1 -r2 ARCHIVE FOLDER/       the folder's files, recursively, relative paths
//   a -x1 -r2 ARCHIVE FILE          one file
//   a -x1 -r2 ARCHIVE FOLDER/*.mas  the files matching the pattern, case ignored
//   e [-cm|-c] ARCHIVE FOLDER/      extraction of the first level
// After the source of "a", words "!NAME" leave out the file or the folder
// (with everything in it) of that name (its path relative to the folder,
// case ignored): "a -x1 -r2 A DIR/ !X.LCK !WORK.TMP"; after the folder of
// "e", they leave out the members of that name (case ignored), which are
// decoded and checked, never written: "e -cm A DIR/ !X.LCK". A path with a
// blank is written in double quotes. Extraction writes the members of the
// archive's first level only: a member in a folder of the archive is
// decoded and checked, never written (neither flattened into the folder nor
// into a folder of its own). It replaces the file of the same name found
// without regard to case: -cm every one, no switch only files older than
// the member, -c older ones the user agrees to (through vb::MsgBox). The result is 0 on success and above 0 on failure:
// 1 a command it does not know, 2 an archive that does not read whole (or a
// source that cannot be read), 3 a file that cannot be written, 4 an
// extraction with no room on the disk for what it writes. When what stood
// where it read or wrote a file was refused by the door (a FIFO, a folder or
// a device at the archive's name, a link swapped into the work folder:
// vb/door.h), `refusal` (when given) receives the door's text naming it;
// where packing could not read a source file or walk a source folder (one
// taken away or swapped meanwhile), it receives the file or folder and the
// reason. It is left empty otherwise.
inline constexpr long kUnlhaNoRoom = 4;
long Unlha(const std::string& commandLine, std::string* refusal = nullptr);

}  // namespace lha
