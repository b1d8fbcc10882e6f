#include "platform/ui/im_number.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "platform/ui/typed_figures.h"
#include "platform/vb/math.h"

namespace ui {

ImNumber::ImNumber(QWidget* parent) : InputBox(parent) {
    lineEditor()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    updateValidator();
}

void ImNumber::updateValidator() {
    // What the user may have in the box while typing, the figures narrowed
    // first (a full-width 「１２．５」 is 12.5).
    // A point and decimals are taken as typed even where the pattern has
    // fewer places: the whole figure is refused when it is committed
    // (HasDecimalsPast), never turned into another by a dropped key.
    const QString frac = QStringLiteral("(\\.[0-9]*)?");
    const QString sign = min_ < 0 || minusAtCommit_ ? QStringLiteral("-?") : QString();
    setTypedFigures(TypedFigures::Number, QRegularExpression(QStringLiteral("^%1[0-9]*%2$").arg(sign, frac)));
}

std::string ImNumber::text() const { return editorText().toStdString(); }

void ImNumber::render() {
    if (!value_) {
        setEditorText(QString());
        return;
    }
    std::string t;
    if (single_) {
        t = hasEntryFocus() ? edit_.editText(*single_) : display_.format(*single_);
    } else {
        t = hasEntryFocus() ? edit_.editText(*value_) : display_.format(*value_);
    }
    setEditorText(QString::fromStdString(t));
}

std::string ImNumber::valueText() const {
    if (!value_) return {};
    return single_ ? vb::NumText(*single_) : vb::NumText(*value_);
}

std::optional<vb::Single> ImNumber::single() const {
    if (single_ || !value_) return single_;
    return vb::Single(vb::toSingle(*value_));  // cut: a typed figure for a Single field, as its field holds it
}

void ImNumber::setValue(BoxNumber n) {
    const std::optional<double> v = n.value();
    const bool changed = v != value_;
    value_ = v;
    single_ = n.single();
    accepted_ = v;
    acceptedSingle_ = single_;
    edited_ = false;
    render();
    if (changed) raiseChange();
}

void ImNumber::setText(const std::string& t) {
    bool blank = true;
    for (char c : t) {
        if (c != ' ') blank = false;
    }
    if (blank) {
        setValue(std::nullopt);
        return;
    }
    // A text that reads as no number changes nothing: it never becomes 0.
    std::optional<double> v = edit_.parse(t);
    if (!v) v = display_.parse(t);
    if (v) setValue(v);
}

void ImNumber::setDisplayFormat(const std::string& pattern) {
    display_ = NumberPattern(pattern);
    if (!hasEntryFocus()) render();
}

void ImNumber::setEditFormat(const std::string& pattern) {
    edit_ = NumberPattern(pattern);
    updateValidator();
    if (hasEntryFocus() && !edited_) render();
}

void ImNumber::userEdited() {
    const std::optional<double> v = edit_.parse(editorText().toStdString());
    edited_ = true;
    if (v == value_) return;
    value_ = v;
    single_.reset();
    raiseChange();
}

bool ImNumber::typedDecimalsPast() const {
    return edited_ && HasDecimalsPast(editorText(), edit_.maxDecimals());
}

bool ImNumber::inRange() const {
    if (typedDecimalsPast()) return false;
    return !value_ || (*value_ >= min_ && *value_ <= max_);
}

void ImNumber::refuseDecimals() {
    QPointer<ImNumber> self(this);
    beep();
    msgBox(DecimalsRefusal(edit_.maxDecimals()), vbOKOnly, refusalTitle_);
    if (self) setFocus();
}

void ImNumber::sayRefused() {
    if (decimalsRefused_)
        refuseDecimals();
    else
        onInvalidInput();
}

bool ImNumber::refuseOutOfRange() {
    decimalsRefused_ = typedDecimalsPast();
    if (!decimalsRefused_) {
        if (!edited_ || !value_) return false;
        if (*value_ >= min_ && *value_ <= max_) return false;
    }
    const bool changed = value_ != accepted_;
    value_ = accepted_;
    single_ = acceptedSingle_;
    edited_ = false;
    render();
    if (changed) raiseChange();
    return true;
}

bool ImNumber::enterPressed() {
    QPointer<ImNumber> self(this);
    if (refuseOutOfRange()) {
        if (self) sayRefused();
        return false;
    }
    accepted_ = value_;
    acceptedSingle_ = single_;
    edited_ = false;
    return true;
}

bool ImNumber::acceptTyped() { return enterPressed(); }

bool ImNumber::keyFiltered(QKeyEvent* ev) {
    // A minus where the value cannot be negative is a refused entry, not a
    // key that silently does nothing; typed in any width.
    if (min_ < 0 || minusAtCommit_ || narrowTyped(ev->text(), TypedFigures::Number) != QStringLiteral("-"))
        return false;
    onInvalidInput();
    return true;
}

void ImNumber::focusEntered() {
    // A number box goes without the input method, as the code boxes and the
    // grid do: the digits come half-width from the keyboard.
    SetImeOpen(this, 0);
    accepted_ = value_;
    acceptedSingle_ = single_;
    edited_ = false;
    render();
}

void ImNumber::focusLeaving() {
    invalidPending_ = refuseOutOfRange();
    if (!invalidPending_) {
        accepted_ = value_;
        acceptedSingle_ = single_;
        edited_ = false;
    }
    render();
}

void ImNumber::focusLeft() {
    if (invalidPending_) {
        invalidPending_ = false;
        sayRefused();
    }
}

}  // namespace ui
