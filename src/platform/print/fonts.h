#pragma once
// The Windows font names that the settings and company records hold, mapped
// onto the Japanese fonts installed here (IPA fonts first, Noto CJK as the
// fallback): Mincho, Gothic and their proportional forms. A name that is not
// in the table is used as it is.
#include <QFont>
#include <string>

#include "platform/print/document.h"

namespace printdoc {

// The family to draw a stored font name with.
QString substituteFamily(const std::string& name);

// The font of a print operation, measured and drawn in twips: its pixel
// size is the point size × 20.
QFont qtFont(const Font& font);

}  // namespace printdoc
