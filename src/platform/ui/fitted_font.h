#pragma once
// A line of text drawn whole in a given width: a figure wider than its cell
// or label is shown in a font narrowed just enough, never cut short, wrapped
// at a comma or cut at the left.
#include <QFont>
#include <QString>

namespace ui {

// `font` where `text` fits in `width` pixels; else the same font narrowed,
// in steps of a tenth of a point, until it does (no smaller than 1 point).
QFont FontFitting(const QFont& font, const QString& text, qreal width);

}  // namespace ui
