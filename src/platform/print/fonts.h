#pragma once
// The Windows font names that the settings and company records hold, mapped
// onto the Japanese fonts installed here (IPA fonts first, Noto CJK as the
// fallback for drawing; the print jobs do not start without the IPA fonts,
// missingPrintFonts): Mincho, Gothic and their proportional forms. A name
// that is not in the table is used as it is.
#include <QFont>
#include <QStringList>
#include <functional>
#include <string>

#include "platform/print/document.h"

namespace printdoc {

// The family to draw a stored font name with.
QString substituteFamily(const std::string& name);

// Whether a font family is installed (tests replace the check): by default
// fontconfigHasFamily.
std::function<bool(const QString& family)>& familyInstalled();
// Whether an installed font has `family` among its names, in any language
// (IPAMincho and IPA明朝 name the same font), case and blanks aside.
bool fontconfigHasFamily(const QString& family);

// The fonts the table maps onto that are not installed. Their metrics are
// what the layouts are made for: a fallback font has wider cells and runs
// the tables off the page.
QStringList missingPrintFonts();
// The notice that names the missing fonts and what to install; "" when
// none is missing.
std::string missingFontsNotice(const QStringList& missing);

// The font of a print operation, measured and drawn in twips: its pixel
// size is the point size × 20.
QFont qtFont(const Font& font);

}  // namespace printdoc
