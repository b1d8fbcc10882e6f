#pragma once
// A calculation form with a guidance box under its condition lines: a
// read-only text telling how the item's answers are used, shown for the items
// that have one and hidden for the others. The resource rows move down below
// it when the condition lines leave no room above them.
#include <optional>
#include <string>

#include "calc/forms/calc_form.h"
#include "platform/ui/im_text.h"

namespace calc {

class GuidedCalcForm : public CalcForm {
public:
    explicit GuidedCalcForm(const char* formName);

    ui::ImText imBIKO;

protected:
    void Form_Load() override;
    // The guidance of the loaded item; nothing hides the box.
    virtual std::optional<std::string> guideText() const { return std::nullopt; }
    // Writes box i without running its change (presets, values written
    // back by the computation).
    void setBoxLocked(int i, const std::string& text);
    void setBoxLocked(int i, double value);

private:
    void placeGuide();
};

}  // namespace calc
