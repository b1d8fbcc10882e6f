#pragma once
// The outside programs that turn documents into estimate data (the PDF
// converter and the two import tools): their remembered places, the file
// dialog that asks for a place, the hand-off files they read, and how they
// are started.  The programs themselves are not part of this program; they
// are started with their path only and never waited for.
#include <cstdint>

namespace shell {

// Answers of the Ask… operations.
inline constexpr int kToolChosen = 0;
inline constexpr int kToolCancelled = 1;
inline constexpr int kToolFailed = 2;

// Start-up: the converter path from JUSTPDF.ini and the PDF import tool from
// ZFPDF.INI (which also moves the tool's hand-off file).  Never reports.
void ReadPdfToolPaths();

// Ask for a program's place with the open-file dialog and remember it.
int AskPdfConverterPath();
int AskPdfExportPath();
int AskSheetToolPath();

// The hand-off files: DataFolderPath, "1" and `value`, one per line.
void WritePdfToolHandoff(int16_t value);
void WriteSheetToolHandoff(int16_t value);

// Opens the PDF import tool's folder and starts the converter: the
// remembered place, then the five known places, then asks.
void ExploreToolFolder();
// Opens the tool folder and starts the converter from the four older places;
// a message when none starts.
void StartPdfConverter();
// After confirmation forgets the remembered converter place.
void ResetPdfConverterSetting();

}  // namespace shell
