#pragma once
// What the four entry boxes (text, number, date, password) share: one edit
// line (or a multi-line editor for text boxes), colours, a tab position, and
// the events the forms handle.
//
// A box the focus enters other than by a click has its whole text selected,
// so that what is typed replaces what the program put there: by Tab or
// Shift+Tab, by code (Enter moving on from the box before, a check giving
// the focus back), and when its window opens or shows again with the focus
// in it. Coming back from a message box or another window leaves the caret
// where the user left it, unless the program wrote the box meanwhile.
//
// Event order for a key: KeyDown(keyCode, shift) for every key; then, for a
// key that types a character (and Enter 13, Esc 27, Backspace 8),
// KeyPress(keyAscii); then the box edits.  A handler that sets keyCode or
// keyAscii to 0 swallows the key.  KeyUp(keyCode, shift) on release.  Enter
// never edits a single-line box: the forms use KeyPress(13) to commit and move
// the focus on.
//
// Change runs on every edit by the user and whenever code sets a different
// value; setting the same value raises nothing.
#include <QColor>
#include <QWidget>
#include <cstdint>
#include <string>

#include "platform/ui/control_event.h"
#include "platform/ui/held_keys.h"
#include "platform/ui/typed_figures.h"

class QLineEdit;
class QPlainTextEdit;

namespace ui {

// The highlight of the box that has the focus, and the normal background.
inline const QColor kFocusBackColor{255, 255, 0};
inline const QColor kNormalBackColor{255, 255, 255};

class InputBox : public QWidget {
    Q_OBJECT
public:
    explicit InputBox(QWidget* parent = nullptr);
    ~InputBox() override;

    Event<> onChange;
    Event<> onGotFocus;
    Event<> onLostFocus;
    Event<int16_t&> onKeyPress;               // keyAscii
    Event<int16_t&, int16_t> onKeyDown;       // keyCode, shift
    Event<int16_t&, int16_t> onKeyUp;         // keyCode, shift

    void setBackColor(const QColor& c);
    QColor backColor() const { return back_; }
    void setForeColor(const QColor& c);
    QColor foreColor() const { return fore_; }
    // The highlight of the focused box: yellow when on, white when off.
    void paintFocused(bool on) { setBackColor(on ? kFocusBackColor : kNormalBackColor); }

    void setTabIndex(int i);
    int tabIndex() const;

    // The editing widget inside the box (a QLineEdit, or a QPlainTextEdit for
    // multi-line text boxes); tests type into it.
    QWidget* editor() const;

    // Selection in characters of the shown text.
    int selStart() const;
    void setSelStart(int pos);
    int selLength() const;
    void setSelLength(int len);
    // Selects the whole text shown.
    void selectWhole();
    // How the box last got the focus (Tab, Shift+Tab, a click, code).
    Qt::FocusReason gotFocusBy() const { return gotFocusBy_; }
    // The box's window unloaded with the focus in the box: the box no longer
    // counts itself focused and drops its focus highlight, raising nothing
    // (no handler of an unloaded window runs), so that the focus entering it
    // in the window loaded again is a first entry (GotFocus).
    void forgetFocus();

protected:
    // The text in the editor, and setting it without raising anything.
    QString editorText() const;
    void setEditorText(const QString& t);
    void setEditorReadOnly(bool ro);
    void setEditorPassword(bool on);
    // What the edit line takes: figures typed in any width are narrowed
    // (typed_figures.h) and then matched against `pattern` (empty: any
    // text). A key the pattern refuses beeps; it is never dropped unsaid.
    void setTypedFigures(TypedFigures kind, const QRegularExpression& pattern = {});
    void setMultiLine(bool on);
    bool multiLine() const { return plain_ != nullptr; }
    QLineEdit* lineEditor() const { return line_; }
    bool hasEntryFocus() const { return focused_; }

    void raiseChange() { onChange(); }

    // Hooks for the kinds of box.
    virtual void userEdited() {}             // the user changed the editor's text
    virtual void focusEntered() {}           // before GotFocus
    virtual void focusLeaving() {}           // before LostFocus
    virtual void focusLeft() {}              // after LostFocus
    virtual bool enterPressed() { return true; }  // before KeyPress(13); false swallows Enter
    virtual bool keyFiltered(QKeyEvent*) { return false; }  // true: the box handled the key

    bool eventFilter(QObject* obj, QEvent* ev) override;
    bool filterEvent(QEvent* ev);

private:
    void installEditor(QWidget* w);
    void applyColors();
    // A box set right (a number) shows a text wider than itself whole, in a
    // font narrowed just enough, while it is not being edited; never with its
    // leading digits out of sight.
    void fitShownText();

    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    QColor back_{255, 255, 255};
    QColor fore_{0, 0, 0};
    bool focused_ = false;
    Qt::FocusReason gotFocusBy_ = Qt::OtherFocusReason;
    // The focus left with the window (closed or hidden) and comes back when
    // it shows again.
    bool shownAgain_ = false;
    // Code wrote the box while the focus was in another window.
    bool writtenAway_ = false;
    HeldKeys held_;  // KeyUp only for a key pressed in the box
};

// Gives `box` the focus with its whole text selected, so that what is typed
// next replaces the text instead of running on from it: a box that had the
// focus already when code set its text keeps no selection of its own.
void EnterBox(InputBox& box);

}  // namespace ui
