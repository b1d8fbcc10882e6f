#pragma once
// A member's name as the header's bytes hold it: CP932, folders parted by
// "\", "/" or 0xFF. A separator counts only where it stands as a whole
// character: the second byte of a double-byte character may be 0x5C ("ソ" is
// 0x83 0x5C, "表" 0x95 0x5C), and there it is part of the name. Names are
// taken apart here alone, when reading and when writing, in every header
// level.
#include <string>
#include <string_view>

namespace lha {

// The member's name in memory (UTF-8, "/" between folders, no empty folder)
// from the header's folder field and its file-name field (which may hold
// folders too, as the one name field of levels 0 and 1 does). A name whose
// file-name field ends in a separator ends in "/".
std::string memberNameOf(std::string_view folderBytes, std::string_view fileBytes);

// The file name of a name in memory: the part after its last "/" or "\".
std::string_view fileNameOf(std::string_view memberName);

// A name in memory (UTF-8, "/" or "\" between folders) as a level-2
// header's two fields: the folders in CP932, each closed by 0xFF, and the
// file name in CP932.
struct NameFields {
    std::string folder;
    std::string file;
};
NameFields nameFieldsOf(std::string_view utf8);

// A file name (UTF-8) that can be made in a folder as it stands: not empty,
// not "." or "..", and free of control characters (a line break, a tab, a
// NUL, DEL or C1).
bool isUsableFileName(std::string_view fileName);

}  // namespace lha
