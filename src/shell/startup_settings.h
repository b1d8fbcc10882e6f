#pragma once
// The settings that start-up reads beside the program: the current data area
// (d2019b6.ini), the print font (defont.ini, defonts.ini, defontb.ini), the
// start-up password (PASS.ini), the list texts of the print settings, and the
// data version of the current area (ver.mas).
#include <string>

namespace shell {

// PaperNames, OrientationNames and YesNoNames.
void SetupListTexts();

// Print font: the name from defont.ini ("ＭＳ 明朝" when it cannot be read),
// then ReadFontStyle and ReadFontSize.
void ReadPrintFontSettings();
// Bold and italic flags from defontb.ini; both 0 when anything fails.
void ReadFontStyle();
// Size from defonts.ini, only while no size is held yet; 11 on failure.
void ReadFontSize();
// Writes the three font files from the state (the font dialog's save).
void WritePrintFontSettings();

// The data area named in d2019b6.ini.  A missing, empty or unreadable file
// (errors 52, 53, 62) gives the default area beside the program, which is
// written back.  DataFolderPath always ends in "/" afterwards.  Any other
// read error shows "number:text" and ends the program.
void ReadCurrentArea();
// Stores `folder` as the current data area (no trailing separator unless it
// is the root).
void WriteCurrentArea(const std::string& folder);

// The stored password as written in PASS.ini ("" when there is none).
std::string ReadPasswordFile();
// The stored password padded on the left with blanks to six characters, the
// way the prompt compares it.
std::string ReadStartPassword();
// True when the padded password stands for "no password".
bool IsNoStartPassword(const std::string& startPassword);
// Whether a typed six-character entry opens the program: the upper-cased
// entry equals the stored password or the built-in master code.
bool PasswordMatches(const std::string& typed, const std::string& startPassword);
// Writes PASS.ini: one line of plain text, no quotes.
void WritePasswordFile(const std::string& value);

// The first value of ver.mas in the data area; "" when it cannot be read.
std::string ReadDataVersion();
// The first value of the ver.mas at `path`; raises when it cannot be read.
std::string ReadDataVersion(const std::string& path);

// Built-in code that the password prompt accepts besides the stored one.
inline constexpr const char* kMasterCode = "QWZ618";

}  // namespace shell
