#pragma once
// A text printed whole in the room its place leaves on its line: what is
// drawn there already (the visible part of a text, a rule) is kept a gap
// clear, and a text wider than its room is drawn in a font narrowed just
// enough, standing on the line of the others. Nothing is cut and nothing
// runs into its neighbour or over a rule.
#include <string>

#include "platform/print/document.h"

namespace printdoc {

// The end of its room a text keeps.
enum class Anchor { Left, Right };

struct Span {
    double left, right;
};

// The stretch of the current page's line at y (as high as the document's
// font) between `left` and `right` that what is drawn there leaves free,
// `gap` clear of it. Drawn things that cross the line count: a text by its
// visible part (the blanks at either end left out), a vertical line or the
// side of an outlined rectangle by the middle of its pen, unless a white
// rectangle drawn later covers it there. One that lies wholly left of `anchor` moves the
// left end right, one wholly right of it moves the right end left; one that
// lies across `anchor` is not the room's to avoid. The page's things are
// found by the height they cross and each text is measured once a page, so
// a look costs what stands on its line, not the whole page.
Span FreeSpan(const Document& doc, double y, double left, double right, double anchor, double gap);

// Prints `text` at y, whole within [left, right], at the end `anchor`
// names: in the document's font where it fits, else in a font just small
// enough (ui::FittedSize), its foot where the foot of the document's font
// would be. The current X ends after the text; the font and Y are as before.
void PrintFitted(Document& doc, const std::string& text, double y, double left, double right, Anchor anchor);

// How a text stands in its cell.
enum class Align { Left, Centre, Right };

// Prints `text` at y in the cell from `left` to `right`: set left, centred
// or right as `align` says where what shows of it (its blanks at either end
// left out) fits; else what shows, whole (PrintFitted), kept at the end
// `align` names (left for a centred one).
void PrintInCell(Document& doc, const std::string& text, double y, double left, double right, Align align);

}  // namespace printdoc
