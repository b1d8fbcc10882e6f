#pragma once
// The current printer as the print jobs read it: its name, paper code and
// orientation. The print and print-setup dialogs start from it and, with
// PrinterDefault set, leave the user's choice in it for the next output.
#include <cstdint>
#include <string>

namespace ui {

// Paper codes and orientations as the print jobs use them.
inline constexpr int16_t kPaperA3 = 8;
inline constexpr int16_t kPaperA4 = 9;
inline constexpr int16_t kPaperB4 = 12;
inline constexpr int16_t kPaperB5 = 13;
inline constexpr int16_t kOrientPortrait = 1;
inline constexpr int16_t kOrientLandscape = 2;

struct PrinterInfo {
    std::string DeviceName;  // "" when the system has no printer
    int16_t PaperSize = kPaperA4;
    int16_t Orientation = kOrientPortrait;
};

// The current printer; on first use the system's default printer, A4, portrait.
PrinterInfo& printer();
// Tests: forget the current printer (the next use reads the default again).
void resetPrinter();

}  // namespace ui
