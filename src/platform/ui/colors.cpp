/*
 * Converts between palette indexes, colour numbers and QColor. The two palette functions share one
 * table and differ only in byte order: index 4 is {128, 0, 0}, which qbColorRgb gives as 0x800000
 * and qbColor as 0x000080.
 */
#include "platform/ui/colors.h"

#include "platform/vb/error.h"

namespace ui {

namespace {

// Red, green, blue of the 16 classic colours.
constexpr uint8_t kPalette[16][3] = {
    {0, 0, 0},     {0, 0, 128},   {0, 128, 0},   {0, 128, 128}, {128, 0, 0},     {128, 0, 128},
    {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
    {255, 0, 0},   {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
};

}  // namespace

uint32_t qbColorRgb(int index) {
    if (index < 0 || index > 15) vb::raise(vb::err::InvalidCall);
    const auto& c = kPalette[index];
    return (uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | c[2];
}

int32_t qbColor(int index) {
    if (index < 0 || index > 15) vb::raise(vb::err::InvalidCall);
    const auto& c = kPalette[index];
    return int32_t(c[0]) | (int32_t(c[1]) << 8) | (int32_t(c[2]) << 16);
}

// Red sits in the lowest byte; bits above the lower 24 are ignored.
QColor toQColor(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// The alpha of the colour is dropped.
int32_t fromQColor(const QColor& color) {
    return int32_t(color.red()) | (int32_t(color.green()) << 8) | (int32_t(color.blue()) << 16);
}

}  // namespace ui
