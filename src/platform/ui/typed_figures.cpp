#include "platform/ui/typed_figures.h"

namespace ui {

namespace {

// The half-width digit of a full-width one; 0 for any other character.
char16_t digitOf(char16_t c) { return c >= u'０' && c <= u'９' ? static_cast<char16_t>(u'0' + (c - u'０')) : 0; }

// The half-width character a number or a date reads `c` as; 0 for none.
char16_t figureChar(char16_t c, bool date) {
    if (const char16_t d = digitOf(c)) return d;
    switch (c) {
        // The minus key: full-width, the prolonged-sound mark the kana modes
        // type for it (full and half width), the minus sign and the hyphen.
        case u'－':
        case u'ー':
        case u'ｰ':
        case u'−':
        case u'‐': return u'-';
        // The point key: full-width, and the full stop the kana modes type.
        case u'．':
        case u'。':
        case u'｡': return u'.';
        // The comma key likewise.
        case u'，':
        case u'、':
        case u'､': return u',';
        case u'／': return date ? u'/' : 0;
        case u'　': return date ? u' ' : 0;
        default: return 0;
    }
}

// The ASCII character a full-width form stands for; 0 for none.
char16_t halfWidthChar(char16_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<char16_t>(c - 0xFF01 + 0x21);
    if (c == u'　') return u' ';
    return 0;
}

}  // namespace

QString narrowTyped(const QString& typed, TypedFigures kind) {
    if (kind == TypedFigures::None) return typed;
    QString out = typed;
    for (QChar& q : out) {
        const char16_t c = q.unicode();
        char16_t n = 0;
        switch (kind) {
            case TypedFigures::Digits: n = digitOf(c); break;
            case TypedFigures::Number: n = figureChar(c, false); break;
            case TypedFigures::Date: n = figureChar(c, true); break;
            case TypedFigures::HalfWidth: n = halfWidthChar(c); break;
            case TypedFigures::None: break;
        }
        if (n) q = QChar(n);
    }
    return out;
}

bool HasDecimalsPast(const QString& typed, int places) {
    if (places < 0) return false;
    const QString narrowed = narrowTyped(typed, TypedFigures::Number);
    const qsizetype point = narrowed.indexOf(u'.');
    // A text with a second point is no figure: refused as unreadable.
    if (point < 0 || narrowed.indexOf(u'.', point + 1) >= 0) return false;
    if (places == 0) return true;
    qsizetype digits = 0;
    for (qsizetype i = point + 1; i < narrowed.size(); ++i)
        if (narrowed[i].isDigit()) ++digits;
    return digits > places;
}

std::string DecimalsRefusal(int places) {
    if (places <= 0) return "整数で設定してください";
    return "小数点以下 " + std::to_string(places) + " 桁までで設定してください";
}

FigureValidator::FigureValidator(TypedFigures kind, const QRegularExpression& pattern, QObject* parent)
    : QRegularExpressionValidator(pattern, parent), kind_(kind) {}

QValidator::State FigureValidator::validate(QString& input, int& pos) const {
    // One character for one: the cursor stays where it was.
    input = narrowTyped(input, kind_);
    if (regularExpression().pattern().isEmpty()) return Acceptable;
    return QRegularExpressionValidator::validate(input, pos);
}

void FigureValidator::fixup(QString& input) const { input = narrowTyped(input, kind_); }

}  // namespace ui
