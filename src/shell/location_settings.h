#pragma once
// Locations kept in one-line settings files of the shared folder (the price
// databases, the market-price explanation document): the path in force, the
// settings file that remembers it, and the open dialog that asks for it.
//
// The read step takes the first value of the settings file. A missing file
// keeps the path already known (no dialog, no file written); an empty file
// or a missing shared folder asks for the file; any other read error shows
// the error's text titled "エラー" and its number and ends the program.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vb {
class PlatformError;
}

namespace shell {

struct LocationSetting {
    std::string iniPath;      // the settings file
    std::string* path;        // the location in force
    std::string dialogTitle;  // title of the open dialog
    std::string filter;       // its description|pattern| pairs
};

// Status of a step: 0 chosen or read, 1 the dialog was cancelled.
inline constexpr int16_t kLocationRead = 0;
inline constexpr int16_t kLocationCancelled = 1;

// The ask step, given by the window layer (shellui/location_dialog.h).
using LocationAsk = std::function<int16_t(const LocationSetting&)>;

// The read step; runs `ask` where a file has to be chosen and returns its status.
int16_t ReadLocation(const LocationSetting& setting, const LocationAsk& ask);

// The file work of the ask step once a file was chosen: creates the folder
// of the settings file when it is missing and writes the settings file anew
// with the quoted path. Failures raise their file errors.
void StoreLocation(const LocationSetting& setting);

// A location as it was before a file was chosen: the path in force and the
// lines of its settings file (none when there was no such file). A chosen
// file that turns out unusable is taken back with it, so that the settings
// file never keeps a file the program refused.
struct LocationSnapshot {
    std::string path;
    std::optional<std::vector<std::string>> iniLines;
};
LocationSnapshot SnapshotLocation(const LocationSetting& setting);
// Puts the path and the settings file back as they were. A settings file
// that cannot be written back is left as it is: the refused file is then
// refused again at the next opening.
void RestoreLocation(const LocationSetting& setting, const LocationSnapshot& before);

// The box of an unexpected error: the error's own text, OK only, the title
// "エラー" and the number; then the program ends.
[[noreturn]] void EndWithErrorTitle(const vb::PlatformError& error);

// The explanation document's location (pdfdata.ini, MarketPdfPath).
LocationSetting MarketPdfLocation();

}  // namespace shell
