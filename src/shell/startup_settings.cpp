/*
 * Loads the start-up values into the shared state and writes back those the user can change. Most
 * readers turn a failure into a default or an empty string. ReadCurrentArea is stricter: it
 * repairs the expected failures by storing the default area and ends the program on others. The
 * password functions work as a chain, from the raw file value through padding to the comparison
 * with the typed entry.
 */
#include "shell/startup_settings.h"

#include <algorithm>
#include <cctype>

#include "platform/vb/error.h"
#include "platform/vb/paths.h"
#include "platform/vb/settings_file.h"
#include "platform/vb/skip.h"
#include "shell/file_error.h"
#include "shell/file_names.h"
#include "shell/paths.h"
#include "shell/state.h"

namespace shell {

namespace {

constexpr const char* kDefaultFontName = "ＭＳ 明朝";
constexpr double kDefaultFontSize = 11;

std::string upper(std::string s) {
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which bytes above 127 can be as plain char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool endsWithSeparator(const std::string& path) {
    // The empty check comes first because back() on an empty string is undefined.
    return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

// The default data area: the edition folder beside the program.
std::string defaultArea() { return programFolder() + "/" + std::string(files::kEdition); }

}  // namespace

void SetupListTexts() {
    State& s = state();
    s.PaperNames = {"その他", "Ａ４", "Ｂ５", "Ｂ４"};
    s.OrientationNames = {"縦", "横"};
    s.YesNoNames = {"無", "有"};
}

void ReadPrintFontSettings() {
    State& s = state();
    // Any failure (missing or empty file alike) gives the default name: an
    // empty font file must not stop the program from starting.
    std::string name;
    if (vb::trySkip([&] { name = vb::SettingsReader(programFile(files::kFontName)).readText(); }))
        s.PrintFontName = name;
    else
        s.PrintFontName = kDefaultFontName;
    // Style and size have their own files and fallbacks, so a missing font name does not cost
    // them.
    ReadFontStyle();
    ReadFontSize();
}

void ReadFontStyle() {
    State& s = state();
    bool failed = false;
    if (!vb::trySkip([&] {
            vb::SettingsReader r(programFile(files::kFontStyle));
            // Each flag is tried on its own, but one failure clears both: a bold flag that was
            // read does not survive a missing italic one.
            if (!vb::trySkip([&] { s.PrintFontBold = r.readInteger(); })) failed = true;
            if (!vb::trySkip([&] { s.PrintFontItalic = r.readInteger(); })) failed = true;
        }))
        failed = true;
    if (failed) {
        s.PrintFontBold = 0;
        s.PrintFontItalic = 0;
    }
}

void ReadFontSize() {
    State& s = state();
    // A repeated ReadPrintFontSettings reads name and style again but keeps a size already held.
    // To have the file read again, the size must first be 0.
    if (s.PrintFontSize != 0) return;
    if (!vb::trySkip([&] { s.PrintFontSize = vb::SettingsReader(programFile(files::kFontSize)).readDouble(); }))
        s.PrintFontSize = kDefaultFontSize;
}

void WritePrintFontSettings() {
    const State& s = state();
    {
        // The three files are written one after another, so an error in a later one leaves the
        // earlier ones already changed.
        vb::SettingsWriter w(programFile(files::kFontName));
        w.writeText(s.PrintFontName);
        w.close();
    }
    {
        vb::SettingsWriter w(programFile(files::kFontSize));
        w.writeNumber(s.PrintFontSize);
        w.close();
    }
    {
        vb::SettingsWriter w(programFile(files::kFontStyle));
        // Bold before italic, the order in which ReadFontStyle takes them back.
        w.writeNumber(s.PrintFontBold);
        w.writeNumber(s.PrintFontItalic);
        w.close();
    }
}

void ReadCurrentArea() {
    State& s = state();
    const std::string file = programFile(files::kCurrentArea);
    std::string area;
    try {
        area = vb::hostPath(vb::SettingsReader(file).readText());
        // An empty value is raised as an error so that it takes the same way to the default area
        // as a missing file.
        if (area.empty()) vb::raise(vb::err::InputPastEnd);
    } catch (const vb::PlatformError& e) {
        const int n = e.number();
        if (n != vb::err::BadFileNameOrNumber && n != vb::err::FileNotFound && n != vb::err::InputPastEnd)
            EndWithErrorBox(e);
        // The default is set before it is stored, so the rest of the function works with it
        // directly and does not read the file again.
        area = defaultArea();
        try {
            WriteCurrentArea(area);
        } catch (const vb::PlatformError& w) {
            EndWithErrorBox(w);
        }
    }
    // WriteCurrentArea stores the folder without its closing separator and defaultArea() gives
    // none, so it is added here: "/data/job" becomes "/data/job/".
    if (!endsWithSeparator(area)) area += "/";
    s.DataFolderPath = area;
}

void WriteCurrentArea(const std::string& folder) {
    // "/data/" is stored as "/data"; the length check in the loop keeps a lone "/" from becoming
    // empty.
    std::string stored = folder;
    while (stored.size() > 1 && endsWithSeparator(stored)) stored.pop_back();
    vb::SettingsWriter w(programFile(files::kCurrentArea));
    w.writeText(stored);
    w.close();
}

std::string ReadPasswordFile() {
    // One field of plain text: blanks before it are dropped, a comma ends it.
    std::string value;
    // A file that cannot be read leaves value empty, which further on counts as no password.
    vb::trySkip([&] { value = vb::SettingsReader(programFile(files::kPassword)).readText(); });
    return value;
}

std::string ReadStartPassword() {
    std::string value = ReadPasswordFile();
    // "AB12" becomes "  AB12" and an empty value six blanks, the form IsNoStartPassword looks for.
    // A longer value is not cut.
    if (value.size() < 6) value.insert(0, 6 - value.size(), ' ');
    return value;
}

bool IsNoStartPassword(const std::string& startPassword) {
    // Accepts the unpadded empty value of ReadPasswordFile as well as the padded one.
    return startPassword.empty() || startPassword == "      ";
}

bool PasswordMatches(const std::string& typed, const std::string& startPassword) {
    // Only the typed entry is upper-cased; the stored value is compared as it stands, with its
    // padding.
    const std::string entry = upper(typed);
    return entry == startPassword || entry == kMasterCode;
}

void WritePasswordFile(const std::string& value) {
    vb::SettingsWriter w(programFile(files::kPassword));
    // Leading blanks are lost when ReadPasswordFile reads this line, but ReadStartPassword pads
    // them back up to six characters.
    w.writeRawLine(value);
    w.close();
}

std::string ReadDataVersion() {
    std::string version;
    // Calls the overload with a path, which lets errors through, and turns them into an empty
    // string here.
    vb::trySkip([&] { version = ReadDataVersion(dataFile(files::kDataVersion)); });
    return version;
}

std::string ReadDataVersion(const std::string& path) { return vb::SettingsReader(path).readText(); }

}  // namespace shell
