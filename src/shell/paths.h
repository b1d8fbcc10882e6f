#pragma once
// Splitting paths and the folders every other path is built from.
//
// Paths of this program use "/" (the host separator); paths kept in stored
// settings or typed on Windows use "\".  FolderPart and FileNamePart split on
// the last separator of either kind, so both kinds of path split the same way.
#include <string>
#include <string_view>

namespace shell {

// The part up to and including the last separator; "" when there is none.
std::string FolderPart(std::string_view path);
// The part after the last separator; the whole path when there is none.
std::string FileNamePart(std::string_view path);
// A path on a network share ("//server/…" or "\\server\…").
bool IsNetworkPath(std::string_view path);
// A folder with its closing "/" (a closing "\" is kept as it is; an empty
// folder stays empty).
std::string withClosingSeparator(const std::string& folder);

// The Windows directory of the host the stored paths come from (from
// state().WindowsDir, default "C:\WINDOWS"), cut at the first NUL character.
std::string GetWindowsDir();

// The folder of the program, without a trailing separator.
std::string programFolder();
// The folder above the program folder, ending in "/".
std::string rootFolder();
// root & "adata/".
std::string sharedFolder();

// program folder & "/" & name.
std::string programFile(std::string_view name);
// DataFolderPath & name (DataFolderPath ends in "/").
std::string dataFile(std::string_view name);
// root & "adata/" & name.
std::string sharedFile(std::string_view name);

}  // namespace shell
