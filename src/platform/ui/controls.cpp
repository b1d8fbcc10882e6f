#include "platform/ui/controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "platform/ui/fitted_font.h"
#include "platform/ui/list_focus.h"
#include "platform/ui/unhandled_error.h"
#include "platform/vb/error.h"

namespace ui {

// ---- ListBox ---------------------------------------------------------------

ListBox::ListBox(QWidget* parent) : StdControl<QListWidget>(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The user's moves; code raises its Click itself (setListIndex), so that
    // a runtime error of the handler reaches the code that set it.
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (quiet_) return;
        changedByPress_ = true;
        runGuarded([this] { onClick(); });
    });
    // A click on the entry that is already selected is a Click too.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem*) {
        if (changedByPress_) return;
        runGuarded([this] { onClick(); });
    });
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem*) { runGuarded([this] { onDblClick(); }); });
}

void ListBox::mousePressEvent(QMouseEvent* e) {
    changedByPress_ = false;
    StdControl<QListWidget>::mousePressEvent(e);
}

void ListBox::focusInEvent(QFocusEvent* e) {
    focusInChoosingNothingByTab(*this, e, [&] { StdControl<QListWidget>::focusInEvent(e); });
}

void ListBox::clear() {
    quiet_ = true;
    QListWidget::clear();
    quiet_ = false;
    updateGeometry();
}

void ListBox::addItem(const std::string& text, int index) {
    const QString t = QString::fromStdString(text);
    if (index < 0 || index >= count()) {
        if (index > count()) vb::raise(kInvalidPropertyValue);
        QListWidget::addItem(t);
    } else {
        quiet_ = true;
        insertItem(index, t);
        quiet_ = false;
    }
    updateGeometry();
}

void ListBox::removeItem(int index) {
    if (index < 0 || index >= count()) vb::raise(kInvalidPropertyValue);
    quiet_ = true;
    delete takeItem(index);
    quiet_ = false;
    updateGeometry();
}

std::string ListBox::list(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->text().toStdString() : std::string();
}

void ListBox::setList(int index, const std::string& text) {
    QListWidgetItem* it = item(index);
    if (!it) vb::raise(kInvalidPropertyValue);
    it->setText(QString::fromStdString(text));
    updateGeometry();
}

void ListBox::setListIndex(int index) {
    if (index < -1 || index >= count()) vb::raise(kInvalidPropertyValue);
    if (index == currentRow()) return;
    quiet_ = true;
    setCurrentRow(index);
    quiet_ = false;
    onClick();
}

std::string ListBox::text() const { return list(currentRow()); }

QSize ListBox::sizeHint() const {
    QSize hint = QListWidget::sizeHint();
    int widest = 0;
    const QFontMetrics fm(font());
    for (int i = 0; i < count(); ++i) widest = std::max(widest, fm.horizontalAdvance(item(i)->text()));
    if (widest > 0) {
        // Item margins of the style, both frame edges and a scroll bar beside the entries.
        const int extra = 2 * frameWidth() + verticalScrollBar()->sizeHint().width() + 2 * spacing() + 12;
        hint.setWidth(std::max(hint.width(), widest + extra));
    }
    return hint;
}

void ListBox::hideWhenFocusLeaves(const std::vector<QWidget*>& owners) {
    owners_.assign(owners.begin(), owners.end());
    if (std::exchange(watchingFocus_, true)) return;
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!isVisible() || !now || now->window() != window() || now == this || isAncestorOf(now)) return;
        for (const QPointer<QWidget>& owner : owners_)
            if (owner && (owner == now || owner->isAncestorOf(now))) return;
        setVisible(false);
    });
}

// ---- ComboBox --------------------------------------------------------------

namespace {

// The keys of an opened drop-down list. The list view makes its first entry
// current, unselected, when it takes the focus, so on a box with nothing
// chosen the first Down went to the second entry and Home stayed where it
// was: here the first arrow key selects the first entry, Home the first and
// End the last.
class DropDownKeys : public QObject {
public:
    explicit DropDownKeys(QComboBox& box) : QObject(&box), box_(box) { box.view()->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) return false;
        QAbstractItemView& view = *box_.view();
        const QAbstractItemModel* model = box_.model();
        const int rows = model ? model->rowCount(box_.rootModelIndex()) : 0;
        if (rows == 0) return false;
        const bool chosen = view.selectionModel() && view.selectionModel()->hasSelection();
        int row = -1;
        if (key->key() == Qt::Key_Home || ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && !chosen))
            row = 0;
        else if (key->key() == Qt::Key_End)
            row = rows - 1;
        if (row < 0) return false;
        view.setCurrentIndex(model->index(row, box_.modelColumn(), box_.rootModelIndex()));
        return true;
    }

private:
    QComboBox& box_;
};

}  // namespace

bool isSpaceForDropDown(const QKeyEvent& e) {
    return e.key() == Qt::Key_Space && (e.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void ComboBox::keyPressEvent(QKeyEvent* e) {
    if (!isEditable() && isSpaceForDropDown(*e)) {
        e->accept();
        return;
    }
    StdControl<QComboBox>::keyPressEvent(e);
}

ComboBox::ComboBox(QWidget* parent) : StdControl<QComboBox>(parent) {
    setEditable(false);
    // The user's choice, also of the entry already shown.
    connect(this, &QComboBox::activated, this, [this](int) { runGuarded([this] { onClick(); }); });
    new DropDownKeys(*this);
}

void ComboBox::clear() {
    quiet_ = true;
    QComboBox::clear();
    quiet_ = false;
}

void ComboBox::addItem(const std::string& text, int index) {
    if (index > count()) vb::raise(kInvalidPropertyValue);
    const int at = index < 0 ? count() : index;
    const int before = currentIndex();
    insertItem(at, QString::fromStdString(text));
    // Qt selects the first entry added to an empty box; a drop-down list
    // starts with nothing selected.
    if (before < 0 && currentIndex() >= 0) setCurrentIndex(-1);
}

std::string ComboBox::list(int index) const {
    if (index < 0 || index >= count()) return {};
    return itemText(index).toStdString();
}

void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= count()) vb::raise(kInvalidPropertyValue);
    if (index == currentIndex()) return;
    setCurrentIndex(index);
    onClick();
}

std::string ComboBox::text() const { return currentIndex() < 0 ? std::string() : currentText().toStdString(); }

// ---- CheckBox, OptionButton, CommandButton ---------------------------------

CheckBox::CheckBox(QWidget* parent) : StdControl<QCheckBox>(parent) {
    connect(this, &QCheckBox::toggled, this, [this](bool) {
        if (!quiet_) runGuarded([this] { onClick(); });
    });
}

void CheckBox::setValue(int v) {
    if (v != 0 && v != 1) return;
    if (v == value()) return;
    quiet_ = true;
    setChecked(v == 1);
    quiet_ = false;
    onClick();
}

OptionButton::OptionButton(QWidget* parent) : StdControl<QRadioButton>(parent) {
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !quiet_) runGuarded([this] { onClick(); });
    });
}

void OptionButton::setValue(bool v) {
    if (v == isChecked()) return;
    quiet_ = true;
    if (!v && autoExclusive()) {
        // Qt keeps the selected option of a container selected; Value False
        // clears it, leaving none of them selected.
        setAutoExclusive(false);
        setChecked(false);
        setAutoExclusive(true);
    } else {
        setChecked(v);
    }
    quiet_ = false;
    if (v) onClick();
}

CommandButton::CommandButton(QWidget* parent) : StdControl<QPushButton>(parent) {
    connect(this, &QPushButton::clicked, this, [this] { runGuarded([this] { onClick(); }); });
}

void CommandButton::setValue(bool v) {
    if (v) onClick();
}

void CommandButton::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        e->accept();
        if (!e->isAutoRepeat() && isEnabled()) click();
        return;
    }
    StdControl<QPushButton>::keyPressEvent(e);
}

void CommandButton::paintEvent(QPaintEvent* e) {
    StdControl<QPushButton>::paintEvent(e);
    if (!hasFocus()) return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(4, 4, -5, -5));
}

// ---- Label -----------------------------------------------------------------

Label::Label(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void Label::setBackColor(const QColor& c) {
    // The colour is painted under the text rather than put in the palette: a
    // progress display changes its labels' colours thousands of times a run,
    // and a palette change is resolved and sent to the widget each time.
    if (backPainted_ && back_ == c) return;
    back_ = c;
    backPainted_ = true;
    update();
}

void Label::paintEvent(QPaintEvent* e) {
    if (backPainted_) QPainter(this).fillRect(rect(), back_);
    // One line too wide for the label (a figure of more digits than the
    // design made room for) shows whole in a font narrowed just enough,
    // never cut at the edge it does not stand against.
    const QString t = text();
    // Where the label draws its text: within its margin, and its indent on
    // the side it stands against (half an "x" in a frame by default).
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const int indented = indent() >= 0 ? indent() : frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    if (alignment() & Qt::AlignRight) area.setRight(area.right() - indented);
    if (alignment() & Qt::AlignLeft) area.setLeft(area.left() + indented);
    if (!wordWrap() && !t.contains(QLatin1Char('\n')) && area.width() > 0 && !FitsUnmeasured(font(), t, area.width()) &&
        QFontMetricsF(font()).horizontalAdvance(t) > area.width()) {
        QFrame::paintEvent(e);
        QPainter p(this);
        p.setFont(FontFitting(font(), t, area.width()));
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        p.drawText(area, static_cast<int>(alignment()), t);
        return;
    }
    QLabel::paintEvent(e);
}

void Label::setForeColor(const QColor& c) {
    fore_ = c;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) runGuarded([this] { onClick(); });
}

void Label::mouseDoubleClickEvent(QMouseEvent* e) {
    QLabel::mouseDoubleClickEvent(e);
    runGuarded([this] { onDblClick(); });
}

}  // namespace ui
