#pragma once
// The standard controls of the forms, with the event rules they rely on:
// - ListBox and ComboBox raise Click also when code sets ListIndex to another
//   entry; Clear raises nothing. A ListBox entered by Tab or Shift+Tab
//   chooses nothing (Qt made its first entry current, a Click).  A ListIndex outside -1..count-1 fails with
//   error 380.
// - CheckBox: Value 0 or 1; any other value does nothing.  Click runs when
//   the value changes, by the user or by code.
// - OptionButton: Value true selects it (its siblings in the same container
//   are cleared); Click runs when it becomes selected. Value false clears
//   it, also when it was the selected one of its container.
// - CommandButton: setValue(true) runs Click at once, also for hidden
//   buttons (the commit buttons other forms press).
// - Label (Caption, colours, Click) and Frame (Caption).
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/control_event.h"
#include "platform/ui/std_control.h"

namespace ui {

// Error raised for a list position outside the entries.
inline constexpr int kInvalidPropertyValue = 380;

class ListBox : public StdControl<QListWidget> {
public:
    explicit ListBox(QWidget* parent = nullptr);

    Event<> onClick;
    Event<> onDblClick;

    void clear();
    // Adds an entry at position index (-1 = at the end).
    void addItem(const std::string& text, int index = -1);
    void removeItem(int index);
    std::string list(int index) const;
    void setList(int index, const std::string& text);
    int listCount() const { return count(); }
    int listIndex() const { return currentRow(); }
    void setListIndex(int index);
    // The text of the selected entry ("" when none).
    std::string text() const;

    // At least as wide as its longest entry (with the frame and a scroll
    // bar), so that a list shown at its size hint cuts no entry.
    QSize sizeHint() const override;

    // A list drawn open for some boxes hides once the focus moves to another
    // control of its window, neither the list nor one of `owners`; the focus
    // going to another window (a message box, a picker) leaves it in sight.
    void hideWhenFocusLeaves(const std::vector<QWidget*>& owners);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    // Tab and Shift+Tab into the list choose nothing (list_focus.h).
    void focusInEvent(QFocusEvent* e) override;

private:
    bool quiet_ = false;
    bool changedByPress_ = false;
    std::vector<QPointer<QWidget>> owners_;
    bool watchingFocus_ = false;
};

// A drop-down list opens only by F4, Alt+Down or a click; Qt opens one that
// takes no typing on Space as well. True for such a key, which the drop-down
// lists (ComboBox, the grid's list cells) leave alone.
bool isSpaceForDropDown(const QKeyEvent& e);

class ComboBox : public StdControl<QComboBox> {
public:
    explicit ComboBox(QWidget* parent = nullptr);

    Event<> onClick;

    void clear();
    void addItem(const std::string& text, int index = -1);
    std::string list(int index) const;
    int listCount() const { return count(); }
    int listIndex() const { return currentIndex(); }
    void setListIndex(int index);
    std::string text() const;
    // How many lines the drop-down list shows.
    void setVisibleLines(int n) { setMaxVisibleItems(n); }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool quiet_ = false;
};

class CheckBox : public StdControl<QCheckBox> {
public:
    explicit CheckBox(QWidget* parent = nullptr);

    Event<> onClick;

    int value() const { return isChecked() ? 1 : 0; }
    void setValue(int v);
    void setCaption(const std::string& c) { setText(QString::fromStdString(c)); }
    std::string caption() const { return text().toStdString(); }

private:
    bool quiet_ = false;
};

class OptionButton : public StdControl<QRadioButton> {
public:
    explicit OptionButton(QWidget* parent = nullptr);

    Event<> onClick;

    bool value() const { return isChecked(); }
    void setValue(bool v);
    void setCaption(const std::string& c) { setText(QString::fromStdString(c)); }
    std::string caption() const { return text().toStdString(); }

private:
    bool quiet_ = false;
};

// A push button.  Enter presses the focused button as Space does, and the
// focused button shows a dotted ring inside its face whatever the style
// draws (a keyboard user must see where Enter goes).  An "&" in the caption
// marks its access key: "見積作成(&M)" shows "見積作成(M)" and Alt+M presses it.
class CommandButton : public StdControl<QPushButton> {
public:
    explicit CommandButton(QWidget* parent = nullptr);

    Event<> onClick;

    // true presses the button: Click runs at once, visible or not.
    void setValue(bool v);
    void setCaption(const std::string& c) { setText(QString::fromStdString(c)); }
    std::string caption() const { return text().toStdString(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

class Label : public QLabel {
public:
    explicit Label(QWidget* parent = nullptr);

    Event<> onClick;
    Event<> onDblClick;

    void setCaption(const std::string& c) { setText(QString::fromStdString(c)); }
    std::string caption() const { return text().toStdString(); }
    void setBackColor(const QColor& c);
    QColor backColor() const { return back_; }
    void setForeColor(const QColor& c);
    QColor foreColor() const { return fore_; }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QColor back_;
    bool backPainted_ = false;  // a back colour was set: painted under the text
    QColor fore_{0, 0, 0};
};

class Frame : public QGroupBox {
public:
    explicit Frame(QWidget* parent = nullptr) : QGroupBox(parent) {}

    void setCaption(const std::string& c) { setTitle(QString::fromStdString(c)); }
    std::string caption() const { return title().toStdString(); }
};

}  // namespace ui
