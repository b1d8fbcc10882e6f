/*
 * Brings text to half-width forms and uses them to test whether search words occur in it. Narrow
 * maps one UTF-16 unit at a time, by offset or by position in paired strings, and may write two
 * for one. SplitWords leaves the width of the words alone, since ContainsAllWords narrows both
 * sides itself.
 */
#include "platform/text/narrow.h"

#include <QString>

#include "platform/text/qpro.h"

namespace text {

namespace {

// Full-width katakana in the order of the half-width block U+FF66..U+FF9D.
const QString kFullKana = QStringLiteral(
    "ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン");
const QString kVoiced = QStringLiteral("ガギグゲゴザジズゼゾダヂヅデドバビブベボ");
// Paired by position with kVoiced, as kSemiVoicedBase is with kSemiVoiced: both strings of a pair
// need the same length and order.
const QString kVoicedBase = QStringLiteral("カキクケコサシスセソタチツテトハヒフヘホ");
const QString kSemiVoiced = QStringLiteral("パピプペポ");
const QString kSemiVoicedBase = QStringLiteral("ハヒフヘホ");
// Punctuation with half-width forms: 。「」、・゛゜ → U+FF61..U+FF65, U+FF9E, U+FF9F.
const QString kFullMarks = QStringLiteral("。「」、・゛゜");
const QString kHalfMarks = QStringLiteral("｡｢｣､･ﾞﾟ");

// The character must be in kFullKana, since an index of -1 would give U+FF65. ア is at index 11, so
// it becomes 0xFF66 + 11 = U+FF71, ｱ.
QChar halfKana(QChar full) { return QChar(static_cast<char16_t>(0xFF66 + kFullKana.indexOf(full))); }

}  // namespace

std::string Narrow(std::string_view utf8) {
    const QString in = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    QString out;
    out.reserve(in.size() * 2);
    for (const QChar c : in) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E) {
            // The two blocks lie 0xFEE0 apart: Ａ (U+FF21) becomes U+0041, A.
            out += QChar(static_cast<char16_t>(u - 0xFEE0));
        } else if (u == 0x3000) {
            out += QLatin1Char(' ');
        } else if (u == 0xFFE5) {  // ￥: the yen sign of the half-width set
            out += QLatin1Char('\\');
        } else if (kFullKana.contains(c)) {
            out += halfKana(c);
        } else if (const qsizetype v = kVoiced.indexOf(c); v >= 0) {
            out += halfKana(kVoicedBase[v]);
            out += QChar(0xFF9E);
        } else if (const qsizetype s = kSemiVoiced.indexOf(c); s >= 0) {
            out += halfKana(kSemiVoicedBase[s]);
            out += QChar(0xFF9F);
        } else if (u == 0x30F4) {  // ヴ
            // ヴ is not in kVoiced, so its base ウ (U+30A6) is given here.
            out += halfKana(QChar(0x30A6));
            out += QChar(0xFF9E);
        } else if (const qsizetype m = kFullMarks.indexOf(c); m >= 0) {
            out += kHalfMarks[m];
        } else {
            out += c;
        }
    }
    return out.toStdString();
}

std::vector<std::string> SplitWords(std::string_view utf8) {
    const QString in = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    std::vector<std::string> words;
    QString word;
    for (const QChar c : in) {
        if (c == QLatin1Char(' ') || c.unicode() == 0x3000) {
            if (!word.isEmpty()) words.push_back(word.toStdString());
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word has no blank after it to push it.
    if (!word.isEmpty()) words.push_back(word.toStdString());
    return words;
}

// Words match as substrings, in any order. A voiced kana narrows to base and mark, so the word カ
// (ｶ) also finds ガ (ｶﾞ).
bool ContainsAllWords(std::string_view text, const std::vector<std::string>& words) {
    const std::string narrow = Narrow(text);
    for (const std::string& w : words)
        if (QInstr2(1, narrow, Narrow(w)) == 0) return false;
    return true;
}

}  // namespace text
