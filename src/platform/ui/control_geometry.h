#pragma once
// Position and size of a control in twips, as the forms read and set them
// (Top, Left, Width, Height; 15 twips to a pixel at 96 dpi).
#include <QWidget>
#include <cstdint>

#include "platform/ui/screen.h"

namespace ui {

inline int32_t twipsTop(const QWidget& w) { return twipsFromPixels(w.y()); }
inline int32_t twipsLeft(const QWidget& w) { return twipsFromPixels(w.x()); }
inline int32_t twipsWidth(const QWidget& w) { return twipsFromPixels(w.width()); }
inline int32_t twipsHeight(const QWidget& w) { return twipsFromPixels(w.height()); }

inline void setTwipsTop(QWidget& w, double twips) { w.move(w.x(), pixelsFromTwips(twips)); }
inline void setTwipsLeft(QWidget& w, double twips) { w.move(pixelsFromTwips(twips), w.y()); }
inline void setTwipsWidth(QWidget& w, double twips) { w.resize(pixelsFromTwips(twips), w.height()); }
inline void setTwipsHeight(QWidget& w, double twips) { w.resize(w.width(), pixelsFromTwips(twips)); }

}  // namespace ui
