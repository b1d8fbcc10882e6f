#include "platform/ui/im_text.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/text/cp932.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "platform/ui/typed_figures.h"
#include "platform/vb/math.h"

namespace ui {

namespace {

int widthOf(const QString& s) { return text::byteWidth(s.toStdString()); }

// What a box of the filter reads typed characters as.
TypedFigures typedFigures(CharFilter f) {
    switch (f) {
        case CharFilter::Digits: return TypedFigures::Digits;
        case CharFilter::HalfWidth: return TypedFigures::HalfWidth;
        case CharFilter::Any: break;
    }
    return TypedFigures::None;
}

}  // namespace

ImText::ImText(QWidget* parent) : InputBox(parent) {}

std::string ImText::text() const { return editorText().toStdString(); }

double ImText::number() const {
    return vb::Val(text());
}

void ImText::setText(const std::string& t) {
    const QString q = QString::fromStdString(t);
    if (q == editorText()) return;
    setEditorText(q);
    lastText_ = q;
    raiseChange();
}

bool ImText::storable(char32_t c) {
    if (c < 0x20 || c == 0x7F) return false;
    if (c < 0x80) return true;
    if ((c >= 0x80 && c < 0xA0) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
    const std::u32string one(1, c);
    return text::fitsCp932(QString::fromStdU32String(one).toStdString());
}

QString ImText::storableOnly(const QString& text, bool lineBreaks, bool& dropped) {
    std::u32string kept;
    dropped = false;
    for (const char32_t c : text.toStdU32String()) {
        if ((lineBreaks && (c == U'\n' || c == U'\r')) || storable(c))
            kept += c;
        else
            dropped = true;
    }
    return dropped ? QString::fromStdU32String(kept) : text;
}

bool ImText::allowed(CharFilter f, char32_t c) {
    switch (f) {
        case CharFilter::Any: return true;
        case CharFilter::Digits: return c >= U'0' && c <= U'9';
        case CharFilter::HalfWidth:
            // One CP932 byte: printable ASCII and the half-width katakana.
            return (c >= 0x20 && c < 0x7F) || (c >= 0xFF61 && c <= 0xFF9F);
    }
    return true;
}

void ImText::userEdited() {
    const QString now = editorText();
    if (now == lastText_) return;
    // Find what was typed or pasted: the part between the common start and
    // the common end of the old and the new text.
    const qsizetype oldLen = lastText_.size();
    const qsizetype newLen = now.size();
    qsizetype pre = 0;
    while (pre < oldLen && pre < newLen && lastText_[pre] == now[pre]) ++pre;
    qsizetype suf = 0;
    while (suf < oldLen - pre && suf < newLen - pre &&
           lastText_[oldLen - 1 - suf] == now[newLen - 1 - suf]) {
        ++suf;
    }
    // A code box reads the full-width digits (and a half-width box every
    // full-width form) an input method types as the characters they are.
    const QString inserted = narrowTyped(now.mid(pre, newLen - pre - suf), typedFigures(filter_));
    const QString kept = now.left(pre) + now.right(suf);

    // Drop the characters the filter refuses, then as many characters from
    // the end of the insertion as the byte limit needs. A character that
    // cannot be stored (no CP932 code, or a control character) is refused
    // rather than written as "?" or kept raw in a fixed field. Whatever is
    // refused is said with a beep, never dropped in silence.
    std::u32string accepted;
    bool refused = false;
    for (const char32_t c : inserted.toStdU32String()) {
        const bool lineBreak = (c == U'\n' || c == U'\r') && multiLine();
        if (lineBreak || (storable(c) && allowed(filter_, c)))
            accepted += c;
        else
            refused = true;
    }
    if (refused) beep();
    if (!inserted.isEmpty() && accepted.empty()) {
        // Nothing typed is taken: the key is refused whole, and what it would
        // have replaced (a selected value) stays as it was, selected.
        setEditorText(lastText_);
        setSelStart(static_cast<int>(pre));
        setSelLength(static_cast<int>(oldLen - pre - suf));
        return;
    }
    if (maxLength_ > 0) {
        const int room = maxLength_ - widthOf(kept);
        bool cut = false;
        while (!accepted.empty() && widthOf(QString::fromStdU32String(accepted)) > room) {
            accepted.pop_back();
            cut = true;
        }
        if (cut && !refused) beep();
    }
    const QString insertedKept = QString::fromStdU32String(accepted);
    const QString result = now.left(pre) + insertedKept + now.right(suf);
    if (result != now) {
        setEditorText(result);
        setSelStart(static_cast<int>(pre + insertedKept.size()));
    }
    if (result == lastText_) return;
    lastText_ = result;
    raiseChange();
}

void ImText::setImeMode(int mode) {
    imeMode_ = mode;
    applyIme();
}

void ImText::applyIme() {
    switch (imeMode_) {
        case kImeNoControl:
            // A code box takes half-width characters: no input method for it.
            if (filter_ != CharFilter::Any) SetImeOpen(this, 0);
            break;
        case kImeOff:
        case kImeDisable: SetImeOpen(this, 0); break;
        default: SetImeOpen(this, 1); break;
    }
}

void ImText::focusEntered() { applyIme(); }

std::string ImText::selText() const {
    const QString t = editorText();
    return t.mid(selStart(), selLength()).toStdString();
}

void ImText::setSelText(const std::string& s) {
    const QString t = editorText();
    const int start = selStart();
    const QString ins = QString::fromStdString(s);
    const QString result = t.left(start) + ins + t.mid(start + selLength());
    if (result == t) return;
    setEditorText(result);
    setSelStart(start + static_cast<int>(ins.size()));
    lastText_ = result;
    raiseChange();
}

}  // namespace ui
