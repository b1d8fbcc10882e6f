/*
 * Copies a control's own settings onto another of the same type, with one overload per type.
 * ControlArray::load calls them on a new element after setting its geometry, font and enabled
 * state, and before it wires the events. A setting not listed here keeps the new control's
 * default.
 */
#include "platform/ui/control_array.h"

#include "platform/ui/controls.h"
#include "platform/ui/im_date.h"
#include "platform/ui/im_number.h"
#include "platform/ui/im_text.h"

namespace ui {

namespace {

void copyBoxColors(const InputBox& from, InputBox& to) {
    to.setBackColor(from.backColor());
    to.setForeColor(from.foreColor());
}

}  // namespace

// The text typed into the box is not copied, only how it is entered and limited.
void copyOwnProperties(const ImText& from, ImText& to) {
    copyBoxColors(from, to);
    to.setMaxLength(from.maxLength());
    to.setCharFilter(from.charFilter());
    to.setImeMode(from.imeMode());
    to.setMultiLine(from.multiLine());
}

void copyOwnProperties(const ImNumber& from, ImNumber& to) {
    copyBoxColors(from, to);
    to.setMinValue(from.minValue());
    to.setMaxValue(from.maxValue());
    to.setEditFormat(from.editFormat());
    to.setDisplayFormat(from.displayFormat());
}

void copyOwnProperties(const ImDate& from, ImDate& to) {
    copyBoxColors(from, to);
    to.setEraName(from.eraName());
    to.setEditFormat(from.editFormat());
    to.setDisplayFormat(from.displayFormat());
    to.setCalendarTitleFormat(from.calendarTitleFormat());
}

void copyOwnProperties(const Label& from, Label& to) {
    to.setCaption(from.caption());
    to.setAlignment(from.alignment());
    to.setWordWrap(from.wordWrap());
    // An invalid colour is not passed on, because Label::setBackColor would start painting a
    // background with it.
    if (from.backColor().isValid()) to.setBackColor(from.backColor());
    to.setForeColor(from.foreColor());
}

// Captions only: whether element 0 is checked or selected does not carry over.
void copyOwnProperties(const CheckBox& from, CheckBox& to) { to.setCaption(from.caption()); }
void copyOwnProperties(const OptionButton& from, OptionButton& to) { to.setCaption(from.caption()); }
void copyOwnProperties(const CommandButton& from, CommandButton& to) { to.setCaption(from.caption()); }
void copyOwnProperties(const Frame& from, Frame& to) { to.setCaption(from.caption()); }

}  // namespace ui
