/*
 * Keeps an optional date in step with an edit line and a popup calendar. Program code and the
 * calendar go through setValue, which stores the date, redraws the text and raises Change on a
 * difference. Typing goes through userEdited, which updates the date but leaves the text alone.
 * Enter and leaving the box share refuseUnreadable, which falls back to the date remembered by
 * focusEntered.
 */
#include "platform/ui/im_date.h"

#include <algorithm>

#include <QCalendarWidget>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QToolButton>

#include "platform/ui/date_pattern.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/unhandled_error.h"

namespace ui {

ImDate::ImDate(QWidget* parent) : InputBox(parent), eraName_(kDefaultEraName) {
    button_ = new QToolButton(this);
    button_->setText(QStringLiteral("▼"));
    // A click on the button must not take the focus from the edit line, which would end the entry.
    button_->setFocusPolicy(Qt::NoFocus);
    layout()->addWidget(button_);
    connect(button_, &QToolButton::clicked, this, [this] { dropDown(); });
    calendar_ = new QCalendarWidget(this);
    // As a popup the calendar is a window of its own, not clipped to the box, and a click outside
    // closes it.
    calendar_->setWindowFlags(Qt::Popup);
    calendar_->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    calendar_->hide();
    connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& d) { runGuarded([&] { calendarPicked(d); }); });
    // Enter arrives only as activated, while a double click can give both signals; the second
    // finds the date unchanged and raises no Change.
    connect(calendar_, &QCalendarWidget::activated, this, [this](const QDate& d) { runGuarded([&] { calendarPicked(d); }); });
}

void ImDate::render() {
    if (!value_) {
        setEditorText(QString());
        return;
    }
    const std::string& p = hasEntryFocus() ? edit_ : display_;
    setEditorText(QString::fromStdString(formatDate(*value_, p, eraName_)));
}

void ImDate::setValue(std::optional<vb::Ymd> d) {
    // An impossible date such as 30 February empties the box.
    if (d && !vb::isValidDate(d->year, d->month, d->day)) d.reset();
    const bool changed = d != value_;
    value_ = d;
    render();
    if (changed) raiseChange();
}

void ImDate::setToday() { setValue(vb::today()); }

std::string ImDate::valueText() const { return value_ ? vb::ymdText(*value_) : std::string(); }

void ImDate::setValueText(const std::string& t) {
    // Only the first eight characters count: "20270110123000" gives 2027/01/10. "20270230" passes
    // the digit test but is no date, so it empties the box. The digit test also keeps stoi from
    // throwing.
    if (t.size() >= 8) {
        bool digits = true;
        for (int i = 0; i < 8; ++i) digits = digits && t[i] >= '0' && t[i] <= '9';
        if (digits) {
            const int y = std::stoi(t.substr(0, 4));
            const int m = std::stoi(t.substr(4, 2));
            const int d = std::stoi(t.substr(6, 2));
            if (vb::isValidDate(y, m, d)) {
                setValue(vb::Ymd{y, m, d});
                return;
            }
        }
    }
    setValue(std::nullopt);
}

std::string ImDate::text() const { return editorText().toStdString(); }

void ImDate::setText(const std::string& t) {
    if (t.find_first_not_of(' ') == std::string::npos) {
        setValue(std::nullopt);
        return;
    }
    // The display pattern is tried first, so it decides where both patterns could read the text.
    std::optional<vb::Ymd> d = parseDate(t, display_, eraName_);
    if (!d) d = parseDate(t, edit_, eraName_);
    if (d) setValue(d);
}

int ImDate::textRoom() const {
    // Year, month and day take two digits each, the era year too: 2027 is year 9, so 2028 is year
    // 10.
    const vb::Ymd widest{2028, 12, 28};
    const QFontMetrics fm(font());
    int text = 0;
    // Both patterns are measured, so the text fits with and without the focus.
    for (const std::string* p : {&display_, &edit_})
        text = std::max(text, fm.horizontalAdvance(QString::fromStdString(formatDate(widest, *p, eraName_))));
    // The edit line's frame and margins, then the drop-down button.
    return text + fm.averageCharWidth() * 2 + 8 + button_->sizeHint().width();
}

QSize ImDate::sizeHint() const {
    QSize s = InputBox::sizeHint();
    s.setWidth(std::max(s.width(), textRoom()));
    return s;
}

QSize ImDate::minimumSizeHint() const {
    QSize s = InputBox::minimumSizeHint();
    s.setWidth(std::max(s.width(), textRoom()));
    return s;
}

void ImDate::setDisplayFormat(const std::string& p) {
    display_ = p;
    updateGeometry();
    if (!hasEntryFocus()) render();
}

void ImDate::setEditFormat(const std::string& p) {
    edit_ = p;
    updateGeometry();
    if (hasEntryFocus()) render();
}

void ImDate::setEraName(const std::string& name) {
    eraName_ = name.empty() ? std::string(kDefaultEraName) : name;
    updateGeometry();
    render();
}

void ImDate::userEdited() {
    const std::string t = editorText().toStdString();
    std::optional<vb::Ymd> d;
    if (t.find_first_not_of(' ') != std::string::npos) {
        d = parseDate(t, edit_, eraName_);
        if (!d) return;  // not a date yet: keep typing
    }
    if (d == value_) return;
    // Assigned directly, because setValue would redraw the text under the user's cursor:
    // "20270110" would turn into "2027/01/10" while typing.
    value_ = d;
    raiseChange();
}

void ImDate::focusEntered() {
    entryValue_ = value_;
    render();
}

bool ImDate::refuseUnreadable() {
    const std::string t = editorText().toStdString();
    if (t.find_first_not_of(' ') == std::string::npos || parseDate(t, edit_, eraName_)) return false;
    // A date read from the first characters typed goes too: the box holds
    // the date it held when the focus came.
    setValue(entryValue_);
    render();
    // Shown last: if the message box takes the focus, focusLeaving finds the restored text, not
    // the refused one.
    msgBox(kUnreadableDateMessage, vbExclamation);
    return true;
}

bool ImDate::enterPressed() {
    if (!refuseUnreadable()) return true;
    // The restored date is selected, so the next typing replaces it.
    if (QLineEdit* le = lineEditor()) le->selectAll();
    return false;
}

void ImDate::focusLeaving() {
    // A refusal has already redrawn the text through setValue.
    if (!refuseUnreadable()) render();
}

bool ImDate::keyFiltered(QKeyEvent* ev) {
    const bool altDown = ev->key() == Qt::Key_Down && (ev->modifiers() & Qt::AltModifier);
    if (ev->key() == Qt::Key_F4 || altDown) {
        dropDown();
        return true;
    }
    return false;
}

void ImDate::dropDown() {
    // This only moves the calendar's selection; an empty box starts at today but stays empty until
    // a day is picked.
    if (value_) calendar_->setSelectedDate(QDate(value_->year, value_->month, value_->day));
    else calendar_->setSelectedDate(QDate::currentDate());
    // The popup is placed in screen coordinates, with its top left corner at the box's bottom
    // left.
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void ImDate::calendarPicked(const QDate& d) {
    // Hidden before the date is set, so the popup is gone when Change is raised.
    calendar_->hide();
    setValue(vb::Ymd{d.year(), d.month(), d.day()});
    editor()->setFocus(Qt::PopupFocusReason);
}

}  // namespace ui
