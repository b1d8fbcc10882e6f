#pragma once
// Text entry box: a length limit counted in CP932 bytes (a half-width
// character is one byte, a full-width one two), a character filter for code
// boxes, an input-method mode, and an optional multi-line editor.
#include <string>

#include "platform/ui/input_box.h"

namespace ui {

// Which characters the user may type.
enum class CharFilter {
    Any,        // every character
    Digits,     // half-width digits 0-9 only (code boxes)
    HalfWidth,  // half-width characters only (one CP932 byte each)
};

// Input-method modes as the forms set them: 0 leave alone, 1 on, 2 off,
// 3 disabled; 4 and above are Japanese input modes, which switch it on.
inline constexpr int kImeNoControl = 0;
inline constexpr int kImeOn = 1;
inline constexpr int kImeOff = 2;
inline constexpr int kImeDisable = 3;
inline constexpr int kImeHiragana = 4;

class ImText : public InputBox {
    Q_OBJECT
public:
    explicit ImText(QWidget* parent = nullptr);

    std::string text() const;
    // The number the text starts with (0 when it has none), as the runtime's
    // Val reads it: a code or a figure typed into a text box. A text box
    // shows its text as it was typed or set, with no pattern, rounding or
    // separator, so this is the number typed; a figure a number box or cell
    // shows is taken from its value instead (ImNumber::value,
    // GridModel::getValue).
    double number() const;
    // Sets the text; raises Change when it differs from the shown text.  Code
    // may set a text longer than the limit (the limit binds typing only).
    void setText(const std::string& t);

    // 0 = no limit.  Counted in CP932 bytes.
    void setMaxLength(int bytes) { maxLength_ = bytes; }
    int maxLength() const { return maxLength_; }

    void setCharFilter(CharFilter f) { filter_ = f; }
    CharFilter charFilter() const { return filter_; }

    void setImeMode(int mode);
    int imeMode() const { return imeMode_; }

    void setMultiLine(bool on) { InputBox::setMultiLine(on); lastText_ = editorText(); }
    bool multiLine() const { return InputBox::multiLine(); }

    void setLocked(bool on) { setEditorReadOnly(on); }

    std::string selText() const;
    // Replaces the selection by the text (as typing would, but without the
    // filter or the limit), raising Change.
    void setSelText(const std::string& t);

    // True when the character may be typed under the filter.
    static bool allowed(CharFilter f, char32_t c);
    // True when a stored text can hold the character: CP932 has a code for
    // it and it is no control character.  Typed or pasted characters that
    // are not storable are refused with a beep.
    static bool storable(char32_t c);
    // The text without the characters storable() refuses (line breaks kept
    // when `lineBreaks`); `dropped` tells whether any went.  The grid's text
    // cells filter what is typed into them with it.
    static QString storableOnly(const QString& text, bool lineBreaks, bool& dropped);

protected:
    void userEdited() override;
    void focusEntered() override;

private:
    void applyIme();

    int maxLength_ = 0;
    CharFilter filter_ = CharFilter::Any;
    int imeMode_ = kImeNoControl;
    QString lastText_;
};

}  // namespace ui
