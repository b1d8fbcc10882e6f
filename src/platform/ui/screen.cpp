/*
 * Converts between twips and pixels at the primary screen's logical dpi and reports the size and
 * corner of its work area. A size fixed through setScreenSizeTwips wins over the real screen, each
 * axis on its own, and also puts that axis's corner at 0. Without a Qt screen the conversions
 * assume 96 dpi, while unfixed sizes and the corner are 0.
 */
#include "platform/ui/screen.h"
#include "platform/ui/screen_origin.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace ui {

namespace {

struct ScreenOverride {
    std::optional<int32_t> width;
    std::optional<int32_t> height;
};

ScreenOverride& screenOverride() {
    static ScreenOverride o;
    return o;
}

// Null unless the application object is a QGuiApplication, so a console program with a plain
// QCoreApplication, or none at all, takes the fallbacks.
QScreen* primary() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

}  // namespace

double twipsPerPixel() {
    QScreen* s = primary();
    double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    // Keeps the division below from a zero or negative dpi; at 120 dpi the result is 12.
    if (dpi <= 0) dpi = 96.0;
    return twipsPerInch / dpi;
}

// cut: a size or position on the screen, not a figure
int pixelsFromTwips(double twips) { return static_cast<int>(std::lround(twips / twipsPerPixel())); }

// cut: a size or position on the screen, not a figure
int twipsFromPixels(int pixels) { return static_cast<int>(std::lround(pixels * twipsPerPixel())); }

// The size is that of the work area (screen_origin.h).
int32_t screenWidthTwips() {
    if (screenOverride().width) return *screenOverride().width;
    QScreen* s = primary();
    return s ? twipsFromPixels(s->availableGeometry().width()) : 0;
}

int32_t screenHeightTwips() {
    if (screenOverride().height) return *screenOverride().height;
    QScreen* s = primary();
    return s ? twipsFromPixels(s->availableGeometry().height()) : 0;
}

int screenLeftPixels() {
    QScreen* s = primary();
    return s && !screenOverride().width ? s->availableGeometry().x() : 0;
}

int screenTopPixels() {
    QScreen* s = primary();
    return s && !screenOverride().height ? s->availableGeometry().y() : 0;
}

void setScreenSizeTwips(std::optional<int32_t> width, std::optional<int32_t> height) {
    screenOverride() = {width, height};
}

float screenFactorFor(int32_t width) { return width >= 10000 ? 0.85f : 0.68f; }

// With no screen and no fixed width this sees 0 and gives 0.68.
float screenFactor() { return screenFactorFor(screenWidthTwips()); }

}  // namespace ui
