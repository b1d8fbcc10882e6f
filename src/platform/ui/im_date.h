#pragma once
// Date entry box: a date or empty, shown under a display pattern and edited
// under an edit pattern (letters in date_pattern.h), with a drop-down
// calendar.  Callers store the date as "yyyymmdd".
//
// Typing: while the box has the focus the user edits the text of the edit
// pattern (or types eight digits yyyymmdd); each edit that reads as a valid
// date, or empties the box, takes effect at once and raises Change.  Besides
// the patterns the box reads the Western forms 2027/01/10 and 20270110.
// Enter or leaving the box with a text that is no date is refused with a
// message (kUnreadableDateMessage); the box goes back to the date it held
// when the focus came.
#include <optional>
#include <string>

#include "platform/ui/input_box.h"
#include "platform/vb/dates.h"

class QCalendarWidget;
class QToolButton;

namespace ui {

inline constexpr const char* kUnreadableDateMessage =
    "日付として読めません。\r2027/01/10、20270110 または 令和 9年1月10日 の形で入力してください。";

class ImDate : public InputBox {
    Q_OBJECT
public:
    explicit ImDate(QWidget* parent = nullptr);

    std::optional<vb::Ymd> value() const { return value_; }
    bool isEmpty() const { return !value_.has_value(); }
    // Change when the date differs (empty counts as a value of its own).
    void setValue(std::optional<vb::Ymd> d);
    void setToday();
    void clear() { setValue(std::nullopt); }

    // "yyyymmdd", or "" when empty.
    std::string valueText() const;
    // From "yyyymmdd": a valid date sets it, anything else empties the box.
    void setValueText(const std::string& yyyymmdd);

    // The text as shown; setting it reads a shown or typed date back (a blank
    // text empties the box, a text that is no date changes nothing).
    std::string text() const;
    void setText(const std::string& t);

    void setDisplayFormat(const std::string& p);
    const std::string& displayFormat() const { return display_; }
    void setEditFormat(const std::string& p);
    const std::string& editFormat() const { return edit_; }
    void setCalendarTitleFormat(const std::string& p) { calendarTitle_ = p; }
    const std::string& calendarTitleFormat() const { return calendarTitle_; }
    // The name of the current era shown for "ggg" (default "令和").
    void setEraName(const std::string& name);
    const std::string& eraName() const { return eraName_; }

    // Opens the drop-down calendar under the box.
    void dropDown();
    QCalendarWidget* calendar() const { return calendar_; }

    // Wide enough for a whole date under either pattern, with the button.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void userEdited() override;
    void focusEntered() override;
    void focusLeaving() override;
    bool keyFiltered(QKeyEvent* ev) override;
    bool enterPressed() override;

private:
    void render();
    int textRoom() const;
    // A typed text that is no date: the message, the last date shown again.
    // True when the text was refused.
    bool refuseUnreadable();
    void calendarPicked(const QDate& d);

    std::optional<vb::Ymd> value_;
    std::optional<vb::Ymd> entryValue_;  // the date when the focus came
    std::string display_ = "yyyy/mm/dd";
    std::string edit_ = "yyyy/mm/dd";
    std::string calendarTitle_;
    std::string eraName_;
    QToolButton* button_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
};

}  // namespace ui
