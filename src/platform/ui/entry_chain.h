#pragma once
// The entry boxes of a window as one table, wired in one place.
//
// Every entry window behaves alike: the box that has the focus is yellow and
// names itself in the window's focused-box number; a box with options shows
// them in the window's option list when it gets the focus, Up or Down moves
// into that list, a pick writes the box, Enter in the list moves on, and the
// list hides once the focus has left the boxes and the list (Tab passing
// through the list chooses nothing, so Tab never changes a value); Enter in
// a box checks it, remembers its text, commits it and moves the focus to the
// next box; Esc brings back the text last remembered; change events are not
// acted on while the window fills its boxes from data.
//
// A window declares its entries and the few ways it differs (the options
// below) and calls wire() once:
//
//   chain_.wire({
//       {.box = &imNAM1, .number = 2, .remember = true, .next = &imNAM2},
//       {.box = &imKOSHU, .number = 4, .sideLabel = &LabKOSHU, .next = &imMAE,
//        .options = [this](ui::ListBox& l) { ...; return selected; },
//        .pick = [this](int i) { imKOSHU.setText(...); }},
//   });
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/input_box.h"

namespace ui {

// The highlight of a box that has nothing more to do on focus: yellow while
// it has the focus, white again when it loses it.
void highlightOnFocus(InputBox& box);

// The text of an entry box as Enter reads it: an empty date box reads "", a
// number box its value's digits (ImNumber::valueText), never its shown text.
std::string entryText(const InputBox& box);
// Writes a text into an entry box of any kind (text, number or date).
void setEntryText(InputBox& box, const std::string& text);

struct Entry {
    InputBox* box = nullptr;
    // The focused-box number while the box has the focus; 0 names no box.
    int number = 0;
    // The label beside the box; the option list opens at it.
    QWidget* sideLabel = nullptr;

    // --- Enter (key press 13) -------------------------------------------------
    // A refused text stops the Enter: nothing is remembered or committed and
    // the focus stays (with a beep where the chain says so).
    std::function<bool(const std::string& text)> check{};
    // Keeps the last non-empty text committed with Enter, for Esc and for
    // pasting it back (pasteLast).
    bool remember = false;
    // Esc puts the remembered text back (when there is one).
    bool escRestores = false;
    // Runs after the check and the remembering, before the focus moves.
    std::function<void()> enter{};
    QWidget* next = nullptr;
    // The next box when it depends on the moment (nullptr: the focus stays).
    std::function<QWidget*()> nextOf{};

    // --- leaving ------------------------------------------------------------------
    // Runs when the focus leaves the box for another control of its window,
    // however it goes (Tab, Shift+Tab, a click, Enter moving on, code); not
    // when only the window gives the keys to another window (a message box,
    // a picker) and gets them back.
    std::function<void()> leave{};

    // --- change ---------------------------------------------------------------
    std::function<void()> change{};
    // The change is acted on while the window fills its boxes too.
    bool changeWhileFilling = false;

    // --- option list ------------------------------------------------------------
    // Fills the (cleared) list with the box's options and gives the entry of
    // the box's value, if any.
    std::function<std::optional<int>(ListBox& list)> options{};
    // The entry at the position was picked.
    std::function<void(int position)> pick{};
    // Enter in the list hides it and moves the focus here (nullptr: stays).
    QWidget* listNext = nullptr;
    // Where the list opens when not at the side label.
    QWidget* listAnchor = nullptr;

    // Getting the focus leaves the option list as it is (neither shown nor
    // hidden).
    bool keepsList = false;
};

class EntryChain {
public:
    // How the list is entered with Up and Down, and what the list does when
    // it is entered with nothing selected.
    enum class FirstEntry {
        Never,          // nothing is selected
        ByArrow,        // Up or Down in a box selects the first entry
        OnListFocus,    // the list selects it whenever it gets the focus,
                        // except by Tab or Shift+Tab, which choose nothing
    };
    struct Options {
        // Enter refused by a check beeps.
        bool beepOnRefusal = false;
        // Up and Down go into the list only while it is shown.
        bool arrowsOnlyToShownList = false;
        FirstEntry firstEntry = FirstEntry::Never;
        // The entry of the box's value, selected when the list opens, runs the
        // pick as the user's pick would (except when Tab or Shift+Tab brought
        // the focus); otherwise it is only shown selected.
        bool preselectPicks = true;
        // Places the list at the anchor each time it opens (the list may have
        // been floated over the window once instead).
        std::function<void(QWidget* anchor)> placeList{};
        // The list is part of the window's layout and stays in sight; else
        // it is drawn open for the boxes and hides once the focus moves to a
        // control of the window that is neither the list nor a box of the
        // chain.
        bool listStaysShown = false;
    };

    // The list and the window's focused-box number (a member of the window
    // or a shared value).
    EntryChain(ListBox& list, int& focusedNo);
    EntryChain(ListBox& list, int16_t& focusedNo);
    EntryChain(const EntryChain&) = delete;
    EntryChain& operator=(const EntryChain&) = delete;

    void setOptions(Options o) { options_ = std::move(o); }
    // The window's filling flag (1 while it fills its boxes from data).
    void setFillingFlag(const int& filling) { filling_ = &filling; }

    // Wires every entry's box and the list. Called once.
    void wire(std::vector<Entry> entries);

    // The entry named by the focused-box number (nullptr for 0 or none).
    const Entry* focusedEntry() const;
    // The box of the entry of the number (nullptr for none).
    InputBox* boxOf(int number) const;
    // The last text remembered for the entry of the number ("" when none).
    const std::string& lastText(int number) const;
    // Puts the focused entry's remembered text back into its box (an entry
    // that remembers nothing is left alone).
    void pasteLast();
    // A click on the window itself: no box is meant any more.
    void formClicked();
    void hideList() { list_.setVisible(false); }
    // Opens the option list of the focused entry.
    void showList();

private:
    int focusedNo() const { return get_(); }
    void gotFocus(const Entry& e);
    void lostFocus(const Entry& e);
    void enterPressed(const Entry& e);
    void arrowPressed(int16_t& key);
    void picked();
    void listEnter();
    void selectFirst();
    bool filling() const { return filling_ && *filling_ == 1; }

    ListBox& list_;
    std::function<int()> get_{};
    std::function<void(int)> set_{};
    const int* filling_ = nullptr;
    Options options_;
    std::vector<Entry> entries_;
    std::map<int, std::string> last_;
    bool preselecting_ = false;
    bool tabbedIn_ = false;  // the box whose list opens was entered by Tab or Shift+Tab
};

}  // namespace ui
