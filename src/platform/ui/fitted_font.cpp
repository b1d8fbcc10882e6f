#include "platform/ui/fitted_font.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace ui {

qreal FittedSize(qreal size, qreal wide, qreal room, const std::function<qreal(qreal)>& widthAt) {
    // In whole tenths of a point, so that no step drifts.
    // cut: a font size, not a figure
    int tenths = std::max(static_cast<int>(std::floor(size * room / wide * 10)), 10);
    while (tenths > 10 && widthAt(tenths / 10.0) > room) --tenths;
    return tenths / 10.0;
}

QFont FontFitting(const QFont& font, const QString& text, qreal width) {
    const qreal wide = QFontMetricsF(font).horizontalAdvance(text);
    if (wide <= width || width <= 0 || text.isEmpty()) return font;
    QFont narrowed = font;
    const qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    narrowed.setPointSizeF(FittedSize(size, wide, width, [&](qreal s) {
        narrowed.setPointSizeF(s);
        return QFontMetricsF(narrowed).horizontalAdvance(text);
    }));
    return narrowed;
}

}  // namespace ui
