#include "platform/ui/fitted_font.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <cmath>

namespace ui {

QFont FontFitting(const QFont& font, const QString& text, qreal width) {
    const qreal wide = QFontMetricsF(font).horizontalAdvance(text);
    if (wide <= width || width <= 0 || text.isEmpty()) return font;
    QFont narrowed = font;
    // Widths follow the size closely but not exactly (hinting): from the
    // proportional size down in tenths of a point until the text fits.
    const qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    qreal fitted = std::floor(size * width / wide * 10) / 10;  // cut: a font size, not a figure
    narrowed.setPointSizeF(std::max<qreal>(fitted, 1));
    while (fitted > 1 && QFontMetricsF(narrowed).horizontalAdvance(text) > width) narrowed.setPointSizeF(fitted -= 0.1);
    return narrowed;
}

}  // namespace ui
