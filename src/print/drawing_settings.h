#pragma once
// The settings a document is drawn with, read by every layout through here.
// Rows and lines of the ruled tables are the user's (the settings file, the
// print-settings dialog) except in a print whose request asks for the
// change-estimate form: its initial and current figures take three lines to
// a row, so it is drawn with three lines and nine rows to a page whatever
// the setting. The print font size is the one the preview's document was
// fitted to its paper with while the document is drawn, the user's outside.
#include <cstdint>

#include "platform/print/document.h"

namespace print {

int16_t LinesPerRow();
int16_t RowsPerPage();
double PrintFontSize();
// Sets PrintFontSize() on the document; 11 points are set as 10.8.
void SetPrintFontSize(printdoc::Document& doc);

}  // namespace print
