/*
 * Chooses between the user's print settings and the values that override them, the fixed rows and
 * lines of the change-estimate form and a fitted font size, at each call, so a changed request or
 * state takes effect at once.
 */
#include "print/drawing_settings.h"

#include "print/request.h"
#include "print/state.h"
#include "shell/state.h"

namespace print {

namespace {

// The figures of the change-estimate form.
constexpr int16_t kChangeFormLines = 3;
constexpr int16_t kChangeFormRows = 9;

}  // namespace

int16_t LinesPerRow() { return changeFormRequested() ? kChangeFormLines : shell::state().PrintLinesPerRow; }

int16_t RowsPerPage() { return changeFormRequested() ? kChangeFormRows : shell::state().PrintRowsPerPage; }

double PrintFontSize() {
    const double fitted = state().DocumentFontSize;
    // Zero or less means no fitted size is in force.
    return fitted > 0 ? fitted : shell::state().PrintFontSize;
}

void SetPrintFontSize(printdoc::Document& doc) {
    const double size = PrintFontSize();
    doc.setFontSize(static_cast<float>(size));  // cut: a font size, not a figure
    if (size == 11 && doc.fontSize() != 10.8f) doc.setFontSize(10.8f);
}

}  // namespace print
