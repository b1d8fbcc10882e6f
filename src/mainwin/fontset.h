#pragma once
// fontset: the invisible form that lets the user choose the print font.  Its
// load shows the font dialog and stores the choice in the three font files;
// the caller unloads it at once.
#include "platform/ui/form.h"

namespace shell {

class fontset : public ui::Form {
public:
    fontset();

protected:
    void Form_Load() override;
};

// The whole exchange, also for callers that do not go through the form.
void ChoosePrintFont();

}  // namespace shell
