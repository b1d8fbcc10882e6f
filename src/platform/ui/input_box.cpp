#include "platform/ui/input_box.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextCursor>
#include <algorithm>
#include <limits>
#include <utility>

#include "platform/ui/dialogs.h"
#include "platform/ui/fitted_font.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/tab_order.h"
#include "platform/ui/command_name.h"
#include "platform/ui/unhandled_error.h"

namespace ui {

InputBox::InputBox(QWidget* parent) : QWidget(parent) {
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    line_ = new QLineEdit(this);
    installEditor(line_);
    connect(line_, &QLineEdit::textEdited, this, [this] { runGuarded([this] { userEdited(); }); });
    // A key the box's pattern refuses is said, never dropped in silence (the
    // program's own writes block the line's signals).
    connect(line_, &QLineEdit::inputRejected, this, [] { beep(); });
}

InputBox::~InputBox() = default;

void InputBox::installEditor(QWidget* w) {
    layout()->addWidget(w);
    setFocusProxy(w);
    setFocusPolicy(Qt::StrongFocus);
    w->installEventFilter(this);
    applyColors();
}

QWidget* InputBox::editor() const {
    if (plain_) return plain_;
    return line_;
}

void InputBox::setMultiLine(bool on) {
    if (on == multiLine()) return;
    const QString t = editorText();
    if (on) {
        plain_ = new QPlainTextEdit(this);
        plain_->setTabChangesFocus(true);
        line_->removeEventFilter(this);
        line_->hide();
        installEditor(plain_);
        connect(plain_, &QPlainTextEdit::textChanged, this, [this] { runGuarded([this] { userEdited(); }); });
    } else {
        plain_->removeEventFilter(this);
        delete plain_;
        plain_ = nullptr;
        line_->show();
        installEditor(line_);
    }
    setEditorText(t);
}

QString InputBox::editorText() const {
    if (plain_) return plain_->toPlainText();
    return line_->text();
}

void InputBox::setEditorText(const QString& t) {
    // Written while the focus is in another window (a message box over it):
    // the box is entered anew when the focus comes back.
    if (focused_ && !editor()->hasFocus()) writtenAway_ = true;
    if (plain_) {
        const QSignalBlocker block(plain_);
        plain_->setPlainText(t);
    } else {
        const QSignalBlocker block(line_);
        line_->setText(t);
    }
    fitShownText();
}

void InputBox::setTypedFigures(TypedFigures kind, const QRegularExpression& pattern) {
    auto* old = line_->validator();
    line_->setValidator(kind == TypedFigures::None && pattern.pattern().isEmpty()
                            ? nullptr
                            : new FigureValidator(kind, pattern, line_));
    delete old;
}

void InputBox::fitShownText() {
    if (plain_ || !line_ || !(line_->alignment() & Qt::AlignRight)) return;
    QFont narrowed;
    bool narrow = false;
    if (!focused_) {
        QStyleOptionFrame o;
        o.initFrom(line_);
        o.lineWidth = line_->hasFrame() ? line_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, line_) : 0;
        const QMargins m = line_->textMargins();
        // The line edit keeps 2 pixels clear on each side of its text.
        const int room =
            line_->style()->subElementRect(QStyle::SE_LineEditContents, &o, line_).width() - m.left() - m.right() - 4;
        narrowed = FontFitting(font(), line_->text(), room);
        narrow = !(narrowed == font());
    }
    if (narrow) {
        if (!(line_->font() == narrowed)) line_->setFont(narrowed);
    } else if (line_->testAttribute(Qt::WA_SetFont)) {
        line_->setFont(QFont());  // the box's own again
    }
}

void InputBox::setEditorReadOnly(bool ro) {
    if (plain_) plain_->setReadOnly(ro);
    line_->setReadOnly(ro);
}

void InputBox::setEditorPassword(bool on) {
    line_->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

void InputBox::setTabIndex(int i) { ui::setTabIndex(*this, i); }

int InputBox::tabIndex() const { return std::max(tabIndexOf(*this), 0); }

void InputBox::setBackColor(const QColor& c) {
    back_ = c;
    applyColors();
}

void InputBox::setForeColor(const QColor& c) {
    fore_ = c;
    applyColors();
}

void InputBox::applyColors() {
    QWidget* w = editor();
    QPalette p = w->palette();
    p.setColor(QPalette::Base, back_);
    p.setColor(QPalette::Text, fore_);
    w->setPalette(p);
}

int InputBox::selStart() const {
    if (plain_) {
        const QTextCursor c = plain_->textCursor();
        return c.selectionStart();
    }
    return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
}

void InputBox::setSelStart(int pos) {
    const int n = static_cast<int>(editorText().size());
    pos = std::clamp(pos, 0, n);
    if (plain_) {
        QTextCursor c = plain_->textCursor();
        c.setPosition(pos);
        plain_->setTextCursor(c);
    } else {
        line_->setCursorPosition(pos);
    }
}

int InputBox::selLength() const {
    if (plain_) {
        const QTextCursor c = plain_->textCursor();
        return c.selectionEnd() - c.selectionStart();
    }
    return static_cast<int>(line_->selectedText().size());
}

void InputBox::setSelLength(int len) {
    const int start = selStart();
    const int n = static_cast<int>(editorText().size());
    len = std::clamp(len, 0, n - start);
    if (plain_) {
        QTextCursor c = plain_->textCursor();
        c.setPosition(start);
        c.setPosition(start + len, QTextCursor::KeepAnchor);
        plain_->setTextCursor(c);
    } else {
        line_->setSelection(start, len);
    }
}

bool InputBox::eventFilter(QObject* obj, QEvent* ev) {
    if (obj != editor()) return QWidget::eventFilter(obj, ev);
    // The window system delivers these events: a runtime error of a handler
    // cannot travel through it and goes to the program's error handler, and
    // what the handlers do is a road of its own.
    bool taken = true;
    runGuarded([&] { taken = filterEvent(ev); }, [this] { return commandNameOf(this); });
    return taken;
}

bool InputBox::filterEvent(QEvent* ev) {
    QPointer<InputBox> self(this);
    switch (ev->type()) {
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(ev);
            held_.pressed(*ke);
            int16_t code = keyCodeOf(*ke);
            const int16_t shift = shiftStateOf(*ke);
            if (code != 0) {
                onKeyDown(code, shift);
                if (!self) return true;
                if (code == 0) return true;
            }
            if (keyFiltered(ke)) return true;
            // An Alt chord nobody took as a shortcut types nothing.
            if (isAltChord(*ke) && !ke->text().isEmpty()) return true;
            int16_t ascii = keyAsciiOf(*ke);
            if (ascii == kKeyReturn && !multiLine()) {
                if (!enterPressed()) return true;
                if (!self) return true;
                onKeyPress(ascii);
                return true;  // Enter never edits a one-line box
            }
            if (ascii == 0) return false;
            const int16_t typed = ascii;
            onKeyPress(ascii);
            if (!self) return true;
            if (ascii == 0) return true;
            if (ascii != typed) {
                // The handler replaced the character: type the new one instead.
                if (ascii >= 32 && !plain_) {
                    line_->insert(QString(QChar(static_cast<char16_t>(ascii))));
                    userEdited();
                }
                return true;
            }
            // Esc that no handler took (set to 0) goes on to the window,
            // which closes as a dialog does (Form::setEscapeCloses).
            return false;
        }
        case QEvent::KeyRelease: {
            auto* ke = static_cast<QKeyEvent*>(ev);
            if (!held_.released(*ke)) return false;
            int16_t code = keyCodeOf(*ke);
            if (code != 0) onKeyUp(code, shiftStateOf(*ke));
            return false;
        }
        case QEvent::Resize:
            if (!plain_) fitShownText();
            return false;
        case QEvent::Hide:
            // The window closed (or the box went out of sight) with the focus
            // in the box: the focus coming back when it shows again enters
            // the box anew.
            if (focused_ && !ev->spontaneous()) shownAgain_ = true;
            return false;
        case QEvent::FocusIn: {
            auto* fe = static_cast<QFocusEvent*>(ev);
            const bool byMouse = fe->reason() == Qt::MouseFocusReason;
            // Coming back from another window or a popup is no focus change
            // between the form's controls: the caret stays where the user
            // left it, unless the window was shown again or the program
            // wrote the box meanwhile.
            if (focused_) {
                const bool enteredAgain = std::exchange(shownAgain_, false) || std::exchange(writtenAway_, false);
                if (enteredAgain && !byMouse) selectWhole();
                return false;
            }
            focused_ = true;
            gotFocusBy_ = fe->reason();
            shownAgain_ = writtenAway_ = false;
            fitShownText();
            focusEntered();
            if (!self) return false;
            // What the box holds is selected, so that what is typed replaces
            // it; a click puts the caret where it was clicked.
            if (!byMouse) selectWhole();
            onGotFocus();
            return false;
        }
        case QEvent::FocusOut: {
            auto* fe = static_cast<QFocusEvent*>(ev);
            held_.clear();
            if (fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::PopupFocusReason) {
                return false;
            }
            if (!focused_) return false;
            focused_ = false;
            fitShownText();
            focusLeaving();
            if (!self) return false;
            onLostFocus();
            if (!self) return false;
            focusLeft();
            return false;
        }
        default: break;
    }
    return false;
}

void InputBox::forgetFocus() {
    if (!focused_) return;
    focused_ = false;
    shownAgain_ = writtenAway_ = false;
    held_.clear();
    if (back_ == kFocusBackColor) paintFocused(false);
}

void InputBox::selectWhole() {
    setSelStart(0);
    setSelLength(std::numeric_limits<int>::max());  // to the end of the text shown
}

void EnterBox(InputBox& box) {
    box.setFocus();
    box.selectWhole();
}

}  // namespace ui
