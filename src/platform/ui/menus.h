#pragma once
// Menus of a form: a menu bar whose entries are commands ("閉じる(&Q)") or
// headings with entries under them.  A caption's "&" marks the access key,
// so Alt+Q chooses "閉じる(&Q)".  Each entry has Checked, Enabled and Visible
// and a Click event; choosing a disabled or hidden entry does nothing.
#include <QMenuBar>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/control_event.h"

class QAction;
class QMenu;

namespace ui {

class MenuItem {
public:
    MenuItem(QWidget* owner, const std::string& caption);
    ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    Event<> onClick;

    void setCaption(const std::string& c);
    std::string caption() const;
    void setChecked(bool on);
    bool checked() const;
    void setEnabled(bool on);
    bool enabled() const;
    void setVisible(bool on);
    bool visible() const;

    // An entry under this one (which becomes a heading that opens a menu).
    MenuItem& addItem(const std::string& caption);
    // A separator line under this heading.
    void addSeparator();
    // An entry inserted right after `after` among this heading's entries.
    MenuItem& insertItemAfter(const MenuItem& after, const std::string& caption);
    // Removes an entry of this heading (menu arrays unload their elements).
    void removeItem(MenuItem& item);
    const std::vector<std::unique_ptr<MenuItem>>& items() const { return items_; }

    // As the user choosing the entry.
    void click();

    QAction* action() const { return action_; }

private:
    QMenu* menu();

    QWidget* owner_;
    QAction* action_;
    QMenu* menu_ = nullptr;
    bool checked_ = false;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

// What an access key does to an entry of a menu bar: a command runs, a
// heading opens its menu on the first entry, so that Enter chooses it.
void chooseByKey(QMenuBar& bar, QAction& entry);

class MenuBar : public QMenuBar {
public:
    explicit MenuBar(QWidget* parent = nullptr);
    ~MenuBar() override;

    // An access key two entries share (one of them hidden, as a window's
    // entry that stays out of sight) chooses the one in sight, every time:
    // the bar would otherwise take turns between them.
    bool event(QEvent* e) override;

    MenuItem& addItem(const std::string& caption);
    MenuItem& insertItemAfter(const MenuItem& after, const std::string& caption);
    void removeItem(MenuItem& item);
    const std::vector<std::unique_ptr<MenuItem>>& items() const { return items_; }

private:
    std::vector<std::unique_ptr<MenuItem>> items_;
};

// A menu array: entries under one heading (or on the bar) that share one
// Click handler, which gets the entry's index.  Element 0 exists; further
// elements are loaded at run time as copies of it, placed after the element
// with the next lower index.  Errors as for control arrays (340, 360, 362).
class MenuArray {
public:
    // heading: the entry the array lives under, or nullptr for the bar.
    MenuArray(MenuItem& element0, MenuItem* heading, MenuBar* bar = nullptr);

    Event<int16_t> onClick;

    bool exists(int16_t i) const { return elements_.count(i) != 0; }
    MenuItem& operator[](int16_t i) const;
    MenuItem& load(int16_t i);
    void unload(int16_t i);
    int16_t ubound() const { return elements_.rbegin()->first; }

private:
    std::map<int16_t, MenuItem*> elements_;
    MenuItem* heading_;
    MenuBar* bar_;
};

}  // namespace ui
