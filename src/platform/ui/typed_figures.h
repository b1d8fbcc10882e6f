#pragma once
// Figures however they are typed. With the input method on, a digit typed on
// the main keyboard arrives as the full-width 「４」, the minus key as 「ー」 or
// 「－」, the point as 「。」 or 「．」; a box that takes digits reads them as
// the digits and signs they are, so nothing the user typed is dropped for the
// way it was typed. Every entry box that takes figures, and the grid's number
// cells, read what is typed through narrowTyped: the boxes through the
// validator of their edit line (FigureValidator, which every road into the
// line goes through: keys, the input method's commit, a paste), the code
// boxes through their character filter.
#include <QRegularExpressionValidator>
#include <QString>

#include <string>

namespace ui {

// What a box takes, for the narrowing of what is typed into it.
enum class TypedFigures {
    None,       // any text, kept as typed (names, memos)
    Digits,     // digits only (code boxes)
    Number,     // digits, a minus, a decimal point and thousands separators
    Date,       // digits and the separators and blanks of a date
    HalfWidth,  // half-width characters: every full-width letter, digit and sign
};

// `typed` with the full-width and input-method forms of what a box of
// `kind` takes replaced by their half-width characters, one for one (so a
// cursor position stays where it was):
// - Digits: ０-９;
// - Number: ０-９; the minus as the input method types it (－ ー ｰ − ‐); the
//   point (． 。 ｡); the comma (， 、 ､);
// - Date: as Number, with the slash ／ and the ideographic blank;
// - HalfWidth: every full-width form of an ASCII character (！ to ～) and the
//   ideographic blank (a prolonged-sound mark ー stays: it is a kana there).
// Anything else is left for the box to take or refuse.
QString narrowTyped(const QString& typed, TypedFigures kind);

// Whether a figure typed (narrowed) has more decimals than the `places` a box
// or a number cell takes (places < 0: any); a text with two points is no
// figure and is refused as such. Such a figure is refused whole
// when it is committed, in the words of DecimalsRefusal: a point typed where
// no decimals go is never dropped so that its digits join the ones before
// (12345.67 read as 1234567), nor a last decimal cut.
bool HasDecimalsPast(const QString& typed, int places);
// "整数で設定してください", or "小数点以下 2 桁までで設定してください".
std::string DecimalsRefusal(int places);

// The validator of an edit line that takes figures: what is typed is narrowed
// first (narrowTyped), then matched against the pattern (an empty pattern
// takes any text). A text the pattern refuses is a refused key: the line
// raises inputRejected, which the boxes and the grid answer with a beep.
class FigureValidator : public QRegularExpressionValidator {
public:
    FigureValidator(TypedFigures kind, const QRegularExpression& pattern, QObject* parent);
    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    TypedFigures kind() const { return kind_; }

private:
    TypedFigures kind_;
};

}  // namespace ui
