#pragma once
// Colours as the forms write them: 0x00BBGGRR values and the classic
// 16-colour palette.
#include <QColor>
#include <cstdint>

namespace ui {

// Colour i (0..15) of the classic palette as 0x00BBGGRR, the order the
// colour values of the forms are written in; other indexes raise error 5.
int32_t qbColor(int index);
// The same colour as 0xRRGGBB, handy for QColor::fromRgb.
uint32_t qbColorRgb(int index);


// A 0x00BBGGRR colour value as a QColor, and back.
QColor toQColor(int32_t bgr);
int32_t fromQColor(const QColor& color);

}  // namespace ui
