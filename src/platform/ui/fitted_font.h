#pragma once
// A line of text drawn whole in a given width: a figure wider than its cell
// or label is shown in a font narrowed just enough, never cut short, wrapped
// at a comma or cut at the left.
#include <QFont>
#include <QString>
#include <functional>

namespace ui {

// The point size at which a text `wide` wide at `size` points fits in
// `room`, `widthAt(s)` measuring it at s points: widths follow the size
// closely but not exactly (hinting), so from the proportional size floored
// to tenths of a point down in tenths until it fits, no smaller than 1.
qreal FittedSize(qreal size, qreal wide, qreal room, const std::function<qreal(qreal)>& widthAt);

// True when `text` is known to fit in `width` pixels at `font` without
// being measured: a text of figure characters alone (digits, blank, comma,
// point, signs, per cent and brackets) whose width, added up from the
// font's advance of each character and the kerning of each pair where it
// widens them (each measured once per font and kept), is within `width`.
// False says nothing: the text is to be measured.
bool FitsUnmeasured(const QFont& font, const QString& text, qreal width);

// `font` where `text` fits in `width` pixels; else the same font at the
// FittedSize. A figure that fits is not measured (FitsUnmeasured), and the
// narrowed fonts of the last few texts are kept, so that a repaint does not
// fit them again.
QFont FontFitting(const QFont& font, const QString& text, qreal width);

}  // namespace ui
