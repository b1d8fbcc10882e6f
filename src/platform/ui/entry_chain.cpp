/*
 * Connects the boxes of a window and their shared option list through one number, the focused-box
 * number held by the window. gotFocus writes it, and showList, picked, listEnter and pasteLast
 * find their entry by it, so the list still serves the right box after it has taken the focus
 * itself. Enter runs check, remember, enter and the focus move in that order. The options and the
 * filling flag come from the window; setOptions has to be called before wire, which reads some of
 * the options just once.
 */
#include "platform/ui/entry_chain.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/im_date.h"
#include "platform/ui/im_number.h"
#include "platform/ui/im_text.h"
#include "platform/ui/key_codes.h"

namespace ui {

void highlightOnFocus(InputBox& box) {
    box.onGotFocus = [&box] { box.paintFocused(true); };
    box.onLostFocus = [&box] { box.paintFocused(false); };
}

std::string entryText(const InputBox& box) {
    if (const auto* d = dynamic_cast<const ImDate*>(&box)) return d->isEmpty() ? std::string() : d->text();
    if (const auto* n = dynamic_cast<const ImNumber*>(&box)) return n->valueText();
    if (const auto* t = dynamic_cast<const ImText*>(&box)) return t->text();
    return {};
}

void setEntryText(InputBox& box, const std::string& text) {
    if (auto* d = dynamic_cast<ImDate*>(&box))
        d->setText(text);
    else if (auto* n = dynamic_cast<ImNumber*>(&box))
        n->setText(text);
    else if (auto* t = dynamic_cast<ImText*>(&box))
        t->setText(text);
}

// get_ and set_ hide the width of the window's number from the rest of the class. They refer to
// the caller's variable, which must live as long as the chain.
EntryChain::EntryChain(ListBox& list, int& focusedNo)
    : list_(list), get_([&focusedNo] { return focusedNo; }), set_([&focusedNo](int n) { focusedNo = n; }) {}

// Entry numbers must fit into 16 bits here, since focusedEntry compares the stored value with the
// entry's int number.
EntryChain::EntryChain(ListBox& list, int16_t& focusedNo)
    : list_(list),
      get_([&focusedNo] { return static_cast<int>(focusedNo); }),
      set_([&focusedNo](int n) { focusedNo = static_cast<int16_t>(n); }) {}

// The handlers hold references to the elements of entries_, so the vector must not be grown or
// replaced once they are set. firstEntry and listStaysShown are read here; the other options are
// read when an event comes.
void EntryChain::wire(std::vector<Entry> entries) {
    entries_ = std::move(entries);
    for (const Entry& e : entries_) {
        InputBox& box = *e.box;
        box.onGotFocus = [this, &e] { gotFocus(e); };
        box.onLostFocus = [this, &e] { lostFocus(e); };
        box.onKeyPress = [this, &e](int16_t& key) {
            if (key == kKeyReturn) {
                key = 0;
                enterPressed(e);
            } else if (key == kKeyEscape && e.escRestores) {
                // Esc belongs to the box: it never closes the window.
                key = 0;
                // Only entries with remember ever get a text here. Without one the key is still
                // set to 0 and the box keeps what was typed.
                const std::string& last = lastText(e.number);
                if (!last.empty()) setEntryText(*e.box, last);
            }
        };
        if (e.options)
            box.onKeyDown = [this](int16_t& key, int16_t) {
                if (key == kKeyUp || key == kKeyDown) arrowPressed(key);
            };
        if (e.change)
            box.onChange = [this, &e] {
                // Tested at each change, so the window may raise and lower its flag at any time;
                // with no flag set, filling() is false.
                if (filling() && !e.changeWhileFilling) return;
                e.change();
            };
    }
    // The list is entered from its box with Up or Down, or by a click, never
    // by Tab: left in sight beside a box, it would be a stop that Shift+Tab
    // meets on the way back where Tab went by.
    if (list_.focusPolicy() & Qt::TabFocus) list_.setFocusPolicy(Qt::ClickFocus);
    list_.onClick = [this] {
        // A value selected by the program when the list opens is no pick
        // unless the window wants it to be one; never when Tab or Shift+Tab
        // brought the focus, which pass through and change nothing.
        if (preselecting_ && (!options_.preselectPicks || tabbedIn_)) return;
        picked();
    };
    list_.onDblClick = [this] { hideList(); };
    list_.onKeyDown = [this](int16_t& key, int16_t) {
        if (key != kKeyReturn) return;
        key = 0;
        listEnter();
    };
    if (options_.firstEntry == FirstEntry::OnListFocus)
        list_.onGotFocus = [this] {
            const Qt::FocusReason by = list_.gotFocusBy();
            if (by != Qt::TabFocusReason && by != Qt::BacktabFocusReason) selectFirst();
        };
    if (!options_.listStaysShown) {
        std::vector<QWidget*> boxes;
        // All boxes go in, even those without options. Moves between boxes are left to gotFocus,
        // which shows, hides or keeps the list by entry.
        for (const Entry& e : entries_) boxes.push_back(e.box);
        list_.hideWhenFocusLeaves(boxes);
    }
}

const Entry* EntryChain::focusedEntry() const {
    const int n = focusedNo();
    // 0 means no box, so an entry left at number 0 is never found. If two entries share a number,
    // the first one is.
    if (n == 0) return nullptr;
    for (const Entry& e : entries_)
        if (e.number == n) return &e;
    return nullptr;
}

InputBox* EntryChain::boxOf(int number) const {
    for (const Entry& e : entries_)
        if (number != 0 && e.number == number) return e.box;
    return nullptr;
}

const std::string& EntryChain::lastText(int number) const {
    // The result is a reference, so an unknown number needs an empty string that outlives the
    // call.
    static const std::string none;
    const auto it = last_.find(number);
    return it == last_.end() ? none : it->second;
}

void EntryChain::pasteLast() {
    const Entry* e = focusedEntry();
    if (!e || !e->remember) return;
    setEntryText(*e->box, lastText(e->number));
}

void EntryChain::formClicked() {
    // With the number at 0 focusedEntry gives nullptr, so picks and pasteLast do nothing until a
    // box with a number gets the focus.
    set_(0);
    hideList();
}

void EntryChain::gotFocus(const Entry& e) {
    // Must come before showList, which looks its entry up by this number.
    set_(e.number);
    e.box->paintFocused(true);
    if (e.options) {
        const Qt::FocusReason by = e.box->gotFocusBy();
        tabbedIn_ = by == Qt::TabFocusReason || by == Qt::BacktabFocusReason;
        // tabbedIn_ is set only around this call, because the list's onClick reads it while
        // showList selects the box's value.
        showList();
        tabbedIn_ = false;
    } else if (!e.keepsList) {
        hideList();
    }
}

void EntryChain::lostFocus(const Entry& e) {
    e.box->paintFocused(false);
    // A box with options keeps its number: the list, when it takes the focus,
    // still knows the box it serves.
    if (!e.options && e.number != 0) set_(0);
    // leave runs after the number has changed: it sees 0 for a numbered box without options, and
    // the box's own number for one with options.
    if (e.leave) e.leave();
}

void EntryChain::enterPressed(const Entry& e) {
    const std::string text = entryText(*e.box);
    if (e.check && !e.check(text)) {
        if (options_.beepOnRefusal) beep();
        return;
    }
    // An empty text does not replace the remembered one: after Enter on "12" and Enter on the
    // emptied box, Esc still brings back "12".
    if (e.remember && !text.empty()) last_[e.number] = text;
    if (e.enter) e.enter();
    // A set nextOf decides alone; when it gives nullptr, next is not used instead.
    QWidget* next = e.nextOf ? e.nextOf() : e.next;
    if (next) next->setFocus();
}

void EntryChain::arrowPressed(int16_t& key) {
    // Cleared before the visibility test, so the arrow is used up even when the list is hidden and
    // the focus stays.
    key = 0;
    if (options_.arrowsOnlyToShownList && !list_.isVisible()) return;
    list_.setFocus();
    if (options_.firstEntry == FirstEntry::ByArrow) selectFirst();
}

void EntryChain::selectFirst() {
    // An existing selection is kept. A click raised by setListIndex here finds preselecting_
    // false, so the first entry counts as picked.
    if (list_.listIndex() < 0 && list_.listCount() > 0) list_.setListIndex(0);
}

void EntryChain::showList() {
    const Entry* e = focusedEntry();
    if (!e || !e->options) return;
    list_.clear();
    const std::optional<int> selected = e->options(list_);
    // The anchor is nullptr when the entry has neither listAnchor nor sideLabel, and placeList
    // must cope with that.
    if (options_.placeList) options_.placeList(e->listAnchor ? e->listAnchor : e->sideLabel);
    // A position outside the filled list, such as 3 with 3 entries, selects nothing; the list
    // opens all the same.
    if (selected && *selected >= 0 && *selected < list_.listCount()) {
        // Resets the flag even if a pick run by the selection throws; left at true, it could make
        // onClick drop the user's later picks.
        struct Preselecting {
            bool& flag;
            explicit Preselecting(bool& f) : flag(f) { flag = true; }
            ~Preselecting() { flag = false; }
        } scope(preselecting_);
        list_.setListIndex(*selected);
    }
    list_.setVisible(true);
    list_.raise();
}

void EntryChain::picked() {
    const int i = list_.listIndex();
    if (i < 0) return;
    const Entry* e = focusedEntry();
    if (e && e->pick) e->pick(i);
}

// Runs no pick of its own; picks come through the list's onClick alone.
void EntryChain::listEnter() {
    hideList();
    const Entry* e = focusedEntry();
    if (e && e->listNext) e->listNext->setFocus();
}

}  // namespace ui
