/*
 * Shows the loaded item's guidance in a locked text box placed between the condition lines and the
 * resource grid. Loading runs the base form's load first, because the text and the number of
 * condition lines belong to the item it loads. The setBoxLocked overloads let derived forms write
 * a condition box while CalcCondLock is held.
 */
#include "calc/forms/guided_calc_form.h"

#include <algorithm>

#include "platform/ui/control_geometry.h"

namespace calc {

namespace {

// Sizes in twips; placeGuide converts them to pixels before use.
constexpr double kGuideWidth = 5535, kGuideHeight = 1215, kGap = 120;

}  // namespace

GuidedCalcForm::GuidedCalcForm(const char* formName) : CalcForm(formName), imBIKO(ss[1].parentWidget()) {
    imBIKO.setMultiLine(true);
    imBIKO.setLocked(true);
    imBIKO.setFont(QFont(QStringLiteral("MS Gothic")));
    imBIKO.setFocusPolicy(Qt::NoFocus);
    imBIKO.setVisible(false);
}

double GuidedCalcForm::guideHeight() const { return kGuideHeight; }

void GuidedCalcForm::Form_Load() {
    CalcForm::Form_Load();
    if (!isLoaded()) return;  // refused: an item file could not be read
    const std::optional<std::string> guide = guideText();
    imBIKO.setText(guide.value_or(""));
    imBIKO.setVisible(guide.has_value());
    if (guide) placeGuide();
}

// Under the last condition line, on the left; the resource rows below it.
void GuidedCalcForm::placeGuide() {
    if (conditionLines() == 0) return;
    const int gap = ui::pixelsFromTwips(kGap);
    const QRect last = imNumber1(conditionLines() - 1).geometry();
    const QRect rows = ss[1].geometry();
    const int top = last.bottom() + gap;
    imBIKO.setGeometry(rows.left(), top, ui::pixelsFromTwips(kGuideWidth), ui::pixelsFromTwips(guideHeight()));
    // The larger top wins, so the rows move down to clear the box but are never pulled up.
    placeRowsAt(std::max(rows.top(), imBIKO.geometry().bottom() + gap));
}

void GuidedCalcForm::setBoxLocked(int i, const std::string& text) {
    if (i < 0 || i >= conditionLines()) return;
    // The earlier value is put back rather than 0, so a call made while the lock is already held
    // leaves it held.
    const int16_t was = CalcCondLock;
    CalcCondLock = 1;
    setBox(i, text);
    CalcCondLock = was;
}

void GuidedCalcForm::setBoxLocked(int i, double value) {
    if (i < 0 || i >= conditionLines()) return;
    const int16_t was = CalcCondLock;
    CalcCondLock = 1;
    imNumber1(i).setValue(value);
    CalcCondLock = was;
}

}  // namespace calc
