#pragma once
// Number entry box.  Its value is a Double or empty (no value), and callers
// tell the two apart.  The value is kept as it was set: the edit and display
// patterns only decide how it is shown, so changing a pattern never rounds it.
// While the box has the focus it shows the edit pattern without thousands
// separators; otherwise the display pattern.
//
// Typing takes digits, one decimal point (when the edit pattern has decimal
// places, and no more places than it has) and a leading minus (when the
// lower bound is negative; a minus typed into a box that cannot go below 0 is
// refused and raises InvalidInput, unless the box takes the minus to refuse
// the negative value when it is committed, setMinusRefusedAtCommit).  A typed value outside MinValue..MaxValue
// is refused when the user commits it (Enter or leaving the box): the box
// goes back to the value it held before the edit and raises InvalidInput;
// the Enter is swallowed.  Until then Change reports every keystroke, so a
// form that acts on Change asks inRange() first.  Values set by code are not
// range-checked.
//
// A Single set by code is shown from its own digits under the patterns (1.2f
// shows "1.2"). The box gives out what it shows: value() is the figure as
// shown (a Single as the decimal it shows, 1.2 and not 1.2000000476837158),
// and single() the Single for a 32-bit field (as it was set, so a Single
// shown and stored again keeps its bytes; a typed value made a Single).
#include <optional>
#include <string>
#include <type_traits>

#include "platform/ui/input_box.h"
#include "platform/ui/number_pattern.h"
#include "platform/vb/single.h"

namespace ui {

// A value for the number box: a Double, a Single, a whole number or nothing.
class BoxNumber {
public:
    BoxNumber() = default;
    BoxNumber(std::nullopt_t) {}
    BoxNumber(double v) : value_(v) {}
    BoxNumber(float v) : BoxNumber(vb::Single(v)) {}
    // (type_traits rather than a concept: the meta-object compiler reads this header)
    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    BoxNumber(T v) : value_(static_cast<double>(v)) {}
    BoxNumber(std::optional<double> v) : value_(v) {}
    BoxNumber(std::optional<float> v) : BoxNumber(v ? std::optional<vb::Single>(*v) : std::nullopt) {}
    // A stored Single (a rate, factor or limit) shows as the Single it is.
    BoxNumber(vb::Single v) : value_(vb::ShownValue(v)), single_(v) {}
    BoxNumber(std::optional<vb::Single> v) : BoxNumber(v ? BoxNumber(*v) : BoxNumber()) {}

    // The value as shown: a Single as the decimal it shows.
    const std::optional<double>& value() const { return value_; }
    // The Single it was made from, if it was one.
    const std::optional<vb::Single>& single() const { return single_; }

private:
    std::optional<double> value_;
    std::optional<vb::Single> single_;
};

class ImNumber : public InputBox {
    Q_OBJECT
public:
    explicit ImNumber(QWidget* parent = nullptr);

    // Raised after a typed value outside the bounds was refused.
    Event<> onInvalidInput;
    // The title of the box's own refusals (a figure with more decimals than
    // the box takes): its caption or block title.
    void setRefusalTitle(const std::string& title) { refusalTitle_ = title; }

    // True when the box is empty or holds a value within the bounds, typed
    // with no more decimals than the edit pattern takes.
    bool inRange() const;
    // True while the user is typing a value outside the bounds, which the box
    // will refuse when it is committed (a value set by code is never refused).
    bool typingOutOfRange() const { return edited_ && !inRange(); }
    // Takes what the user typed as Enter would (for a command that does not
    // move the focus, such as a menu): false when a typed value outside the
    // bounds was refused (the box is back at its value and InvalidInput ran).
    bool acceptTyped();

    // The figure as shown: a Double as it is, a Single as the decimal it
    // shows (1.05 for 1.05f), so a rate or factor that multiplies money
    // enters as its decimal. Never for writing a Single field: 1/3 shows
    // 0.3333333, which made a Single again is another Single.
    std::optional<double> value() const { return value_; }
    // The value for a Single field: a Single set by code as it was set (its
    // bytes kept, however the box shows it) until the user edits the text,
    // any other value (typed, or set as a Double) made a Single.
    std::optional<vb::Single> single() const;
    bool isEmpty() const { return !value_.has_value(); }
    // The value as a text a rule reads a figure from: every digit it holds,
    // no separator, pattern text or rounding (a Single by its own 7 digits),
    // "" when the box is empty. Never the text as shown, which once the box
    // has lost the focus is grouped and rounded by the display pattern.
    std::string valueText() const;
    // Sets the value (nullopt empties the box); Change when it differs.
    void setValue(BoxNumber v);
    void clear() { setValue(std::nullopt); }

    // The text as shown.  Setting it reads the number at its start (an empty
    // text empties the box, a text without a number changes nothing).
    std::string text() const;
    void setText(const std::string& t);

    void setMinValue(double v) { min_ = v; updateValidator(); }
    // Where the value cannot go below 0, a minus is refused as it is typed
    // (InvalidInput at the key). A box set to refuse it at commit takes the
    // minus into its text instead, and the negative value typed is refused
    // when the user commits it, as any value outside the bounds is: a message
    // shown then is not answered by the keys typed after the minus.
    void setMinusRefusedAtCommit(bool on) { minusAtCommit_ = on; updateValidator(); }
    double minValue() const { return min_; }
    void setMaxValue(double v) { max_ = v; }
    double maxValue() const { return max_; }

    void setDisplayFormat(const std::string& pattern);
    const std::string& displayFormat() const { return display_.source(); }
    void setEditFormat(const std::string& pattern);
    const std::string& editFormat() const { return edit_.source(); }

protected:
    void userEdited() override;
    void focusEntered() override;
    void focusLeaving() override;
    void focusLeft() override;
    bool enterPressed() override;
    bool keyFiltered(QKeyEvent* ev) override;

private:
    void render();
    void updateValidator();
    // True when a value the user typed lies outside the bounds; puts the box
    // back to the last accepted value then.
    bool refuseOutOfRange();
    // True while the text typed has more decimals than the edit pattern takes.
    bool typedDecimalsPast() const;
    // The refusal of such a figure: a beep and DecimalsRefusal under the
    // refusal title, the focus kept in the box.
    void refuseDecimals();
    // Says the refusal refuseOutOfRange made.
    void sayRefused();

    std::optional<double> value_;     // as shown
    std::optional<vb::Single> single_;  // the Single value_ shows, when it was set as one
    std::optional<double> accepted_;  // the value before the current edit
    std::optional<vb::Single> acceptedSingle_;
    bool edited_ = false;             // the user typed since the last acceptance
    bool invalidPending_ = false;
    bool decimalsRefused_ = false;    // the last refusal was for the decimals typed
    std::string refusalTitle_;
    bool minusAtCommit_ = false;
    double min_ = -99999999999.0;
    double max_ = 99999999999.0;
    NumberPattern display_;
    NumberPattern edit_;
};

}  // namespace ui
