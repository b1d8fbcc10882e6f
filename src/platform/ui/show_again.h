#pragma once
// A form whose Form_Load lets events through for long (a search that fills
// its list in sight) may be unloaded and shown again by another window
// meanwhile (a new search from a search-word box). Marked here, such a
// showing loads the form afresh and shows it once the running Form_Load has
// returned; unmarked forms stay unloaded, as a form unloaded during its load
// does. The Form_Load of a marked form must not show its form after it found
// itself unloaded.
#include "platform/ui/form.h"

namespace ui {

void showAgainWhenShownWhileLoading(Form& form);

}  // namespace ui
