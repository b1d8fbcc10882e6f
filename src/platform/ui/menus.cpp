#include "platform/ui/menus.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QShortcutEvent>
#include <QTimer>
#include <algorithm>

#include "platform/ui/command_name.h"
#include "platform/ui/unhandled_error.h"
#include "platform/vb/error.h"

namespace ui {

namespace {

// The menu of a heading on a menu bar: Esc that closes it gives the keys
// back to the control that had them before it opened, at once. The bar
// would otherwise keep them (its keyboard mode): the arrow keys would walk
// the bar instead of the control, and the next Esc would close the window
// where Esc closes it. Lives as long as the menu.
class KeysBackOnEscape : public QObject {
public:
    KeysBackOnEscape(QMenuBar& bar, QMenu& menu) : QObject(&menu), bar_(&bar) {
        menu.installEventFilter(this);
        connect(&menu, &QMenu::aboutToShow, this, [this] {
            QWidget* control = bar_ ? bar_->window()->focusWidget() : nullptr;
            before_ = control != bar_ ? control : nullptr;
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            // Once the menu has closed and the bar has taken the keys, the
            // control takes them back; the bar, losing the focus, leaves its
            // keyboard mode.
            QTimer::singleShot(0, this, [bar = bar_, back = before_] {
                if (bar && back && bar->hasFocus() && back->window() == bar->window() && back->isVisible() &&
                    back->isEnabled())
                    back->setFocus(Qt::OtherFocusReason);
            });
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QPointer<QMenuBar> bar_;
    QPointer<QWidget> before_;
};

}  // namespace

MenuItem::MenuItem(QWidget* owner, const std::string& caption) : owner_(owner), action_(new QAction(owner)) {
    setCaption(caption);
    // The user's choice.  The check mark is the program's to set: choosing
    // an entry does not toggle it.
    QObject::connect(action_, &QAction::triggered, action_, [this] {
        action_->setChecked(checked_);
        runGuarded([this] { onClick(); }, [this] { return commandNameOf(owner_, this->caption()); });
    });
}

MenuItem::~MenuItem() {
    items_.clear();
    delete menu_;
    delete action_;
}

// An entry captioned "-" is a separator line, drawn without a text (a
// separator that kept its "-" showed it beside the line).
void MenuItem::setCaption(const std::string& c) {
    action_->setSeparator(c == "-");
    action_->setText(c == "-" ? QString() : QString::fromStdString(c));
}
std::string MenuItem::caption() const { return action_->text().toStdString(); }

void MenuItem::setChecked(bool on) {
    checked_ = on;
    if (on) action_->setCheckable(true);
    action_->setChecked(on);
}
bool MenuItem::checked() const { return action_->isChecked(); }

void MenuItem::setEnabled(bool on) { action_->setEnabled(on); }
bool MenuItem::enabled() const { return action_->isEnabled(); }

void MenuItem::setVisible(bool on) { action_->setVisible(on); }
bool MenuItem::visible() const { return action_->isVisible(); }

QMenu* MenuItem::menu() {
    if (!menu_) {
        menu_ = new QMenu(owner_);
        action_->setMenu(menu_);
        if (auto* bar = qobject_cast<QMenuBar*>(owner_); bar != nullptr && bar->actions().contains(action_))
            new KeysBackOnEscape(*bar, *menu_);
    }
    return menu_;
}

MenuItem& MenuItem::addItem(const std::string& caption) {
    items_.push_back(std::make_unique<MenuItem>(owner_, caption));
    menu()->addAction(items_.back()->action());
    return *items_.back();
}

void MenuItem::addSeparator() { menu()->addSeparator(); }

MenuItem& MenuItem::insertItemAfter(const MenuItem& after, const std::string& caption) {
    auto pos = std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return p.get() == &after; });
    auto item = std::make_unique<MenuItem>(owner_, caption);
    QAction* before = nullptr;
    const QList<QAction*> acts = menu()->actions();
    const auto at = acts.indexOf(after.action());
    if (at >= 0 && at + 1 < acts.size()) before = acts[at + 1];
    menu()->insertAction(before, item->action());
    MenuItem& ref = *item;
    items_.insert(pos == items_.end() ? pos : pos + 1, std::move(item));
    return ref;
}

void MenuItem::removeItem(MenuItem& item) {
    auto pos = std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return p.get() == &item; });
    if (pos == items_.end()) return;
    if (menu_) menu_->removeAction(item.action());
    items_.erase(pos);
}

void MenuItem::click() {
    if (!action_->isEnabled() || !action_->isVisible()) return;
    if (menu_) return;  // a heading only opens its menu
    onClick();
}

void chooseByKey(QMenuBar& bar, QAction& entry) {
    QMenu* menu = entry.menu();
    if (menu == nullptr) {
        entry.trigger();
        return;
    }
    bar.setActiveAction(&entry);
    for (QAction* first : menu->actions()) {
        if (first->isSeparator() || !first->isVisible() || !first->isEnabled()) continue;
        menu->setActiveAction(first);
        break;
    }
}

MenuBar::MenuBar(QWidget* parent) : QMenuBar(parent) {}

MenuBar::~MenuBar() { items_.clear(); }

bool MenuBar::event(QEvent* e) {
    if (e->type() == QEvent::Shortcut) {
        auto* se = static_cast<QShortcutEvent*>(e);
        if (se->isAmbiguous()) {
            for (QAction* a : actions()) {
                if (!a->isVisible() || !a->isEnabled() || QKeySequence::mnemonic(a->text()) != se->key()) continue;
                chooseByKey(*this, *a);
                return true;
            }
        }
    }
    return QMenuBar::event(e);
}

MenuItem& MenuBar::addItem(const std::string& caption) {
    items_.push_back(std::make_unique<MenuItem>(this, caption));
    addAction(items_.back()->action());
    return *items_.back();
}

MenuItem& MenuBar::insertItemAfter(const MenuItem& after, const std::string& caption) {
    auto pos = std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return p.get() == &after; });
    auto item = std::make_unique<MenuItem>(this, caption);
    QAction* before = nullptr;
    const QList<QAction*> acts = actions();
    const auto at = acts.indexOf(after.action());
    if (at >= 0 && at + 1 < acts.size()) before = acts[at + 1];
    insertAction(before, item->action());
    MenuItem& ref = *item;
    items_.insert(pos == items_.end() ? pos : pos + 1, std::move(item));
    return ref;
}

void MenuBar::removeItem(MenuItem& item) {
    auto pos = std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return p.get() == &item; });
    if (pos == items_.end()) return;
    removeAction(item.action());
    items_.erase(pos);
}

MenuArray::MenuArray(MenuItem& element0, MenuItem* heading, MenuBar* bar) : heading_(heading), bar_(bar) {
    elements_[0] = &element0;
    element0.onClick = [this] { onClick(int16_t{0}); };
}

MenuItem& MenuArray::operator[](int16_t i) const {
    const auto it = elements_.find(i);
    if (it == elements_.end()) vb::raise(340);
    return *it->second;
}

MenuItem& MenuArray::load(int16_t i) {
    if (exists(i)) vb::raise(360);
    if (i < 0) vb::raise(340);
    auto below = elements_.lower_bound(i);
    --below;  // element 0 is always there, so a lower one exists
    MenuItem& after = *below->second;
    MenuItem& item = heading_ ? heading_->insertItemAfter(after, after.caption())
                              : bar_->insertItemAfter(after, after.caption());
    item.setChecked(false);
    item.setEnabled(after.enabled());
    elements_[i] = &item;
    item.onClick = [this, i] { onClick(i); };
    return item;
}

void MenuArray::unload(int16_t i) {
    if (i == 0) vb::raise(362);
    const auto it = elements_.find(i);
    if (it == elements_.end()) vb::raise(340);
    if (heading_) heading_->removeItem(*it->second);
    else bar_->removeItem(*it->second);
    elements_.erase(it);
}

}  // namespace ui
