#pragma once
// Screen measures in twips (1440 per inch, 15 per pixel at 96 dpi) and the
// screen factor of the print fonts.
#include <cstdint>
#include <optional>

namespace ui {

inline constexpr int twipsPerInch = 1440;

// Twips per pixel of the primary screen (15 at 96 dpi).
double twipsPerPixel();
int pixelsFromTwips(double twips);
int twipsFromPixels(int pixels);

// Size of the primary screen in twips.
int32_t screenWidthTwips();
int32_t screenHeightTwips();
// Tests fix the screen size; std::nullopt goes back to the real screen.
void setScreenSizeTwips(std::optional<int32_t> width, std::optional<int32_t> height);

// 0.85 when the screen is at least 10000 twips wide, else 0.68.
float screenFactor();
float screenFactorFor(int32_t screenWidthTwips);

}  // namespace ui
