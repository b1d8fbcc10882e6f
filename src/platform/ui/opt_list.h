#pragma once
// Option list: a titled list of options to pick one from (the options of the
// focused condition box).  Click reports the position of the picked entry,
// counted from 0 among the entries listed; it runs for the user's pick and
// whenever code sets ListIndex to another entry.  A ListIndex outside
// -1..count-1 fails with error 380, leaving the selection as it was.
#include <QWidget>
#include <cstdint>
#include <map>
#include <string>

#include "platform/ui/control_event.h"

class QLabel;
class QListWidget;

namespace ui {

class OptList : public QWidget {
public:
    explicit OptList(QWidget* parent = nullptr);

    Event<int16_t> onClick;  // position

    void clear();
    void setTitle(const std::string& t);
    std::string title() const;
    // Adds an entry at the position (-1 = at the end).
    void addItem(const std::string& text, int position = -1);
    int listCount() const;
    std::string list(int position) const;
    int listIndex() const;
    void setListIndex(int position);
    // The text of the selected entry ("" when none).
    std::string text() const;
    // Layout properties set by number (25 and 24 by the forms); kept, not
    // applied.
    void setLayoutProperty(int id, int value);
    int layoutProperty(int id) const;

    QListWidget* listWidget() const { return list_; }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    std::map<int, int> layoutProperties_;
    bool changedByPress_ = false;
    QLabel* title_;
    QListWidget* list_;
    bool quiet_ = false;
};

}  // namespace ui
