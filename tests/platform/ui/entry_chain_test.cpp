#include "platform/ui/entry_chain.h"

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "platform/ui/im_date.h"
#include "platform/ui/im_number.h"
#include "platform/ui/im_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/math.h"

#include "ui_keys.h"

namespace entry_chain_test {

// A small entry window: a name (1), a code with three options (2), a second
// code with two options counted from 0 (3), a number box (0) and a memo (4)
// that leaves the list alone. Every step the chain runs is logged.
struct EntryForm : uitest::Window {
    ui::ImText name{this}, code{this}, area{this}, memo{this};
    ui::ImNumber amount{this};
    ui::Label codeText{this};
    ui::ListBox list{this};
    ui::CommandButton ok{this};
    int focusedNo = 0;
    int filling = 0;
    std::vector<std::string> log;
    ui::EntryChain chain{list, focusedNo};

    explicit EntryForm(ui::EntryChain::Options o = {}) {
        for (QWidget* w : std::initializer_list<QWidget*>{&name, &code, &area, &amount, &memo, &codeText, &ok}) w->show();
        list.setVisible(false);
        chain.setOptions(std::move(o));
        chain.setFillingFlag(filling);
        chain.wire({
            {.box = &name, .number = 1, .remember = true, .escRestores = true,
             .enter = [this] { log.push_back("name:" + name.text()); }, .next = &code},
            {.box = &code, .number = 2, .sideLabel = &codeText,
             .check = [](const std::string& t) { return t == "1" || t == "2" || t == "3"; },
             .remember = true, .enter = [this] { log.push_back("code:" + code.text()); },
             .nextOf = [this]() -> QWidget* { return code.text() == "3" ? static_cast<QWidget*>(&memo) : &area; },
             .change = [this] { log.push_back("change:" + code.text()); },
             .options = [this](ui::ListBox& l) -> std::optional<int> {
                 for (const char* t : {"one", "two", "three"}) l.addItem(t);
                 return static_cast<int>(vb::Val(code.text())) - 1;
             },
             .pick = [this](int i) {
                 log.push_back("pick:" + std::to_string(i));
                 code.setText(std::to_string(i + 1));
             },
             .listNext = &ok},
            {.box = &area, .number = 3,
             .change = [this] { log.push_back("area:" + area.text()); }, .changeWhileFilling = true,
             .options = [](ui::ListBox& l) -> std::optional<int> {
                 l.addItem("none");
                 l.addItem("some");
                 return std::nullopt;
             },
             .pick = [this](int i) { area.setText(std::to_string(i)); }},
            {.box = &amount, .next = &ok},
            {.box = &memo, .number = 4, .remember = true, .next = &ok, .keepsList = true},
        });
    }
    void focus(QWidget& w) {
        w.setFocus();
        QApplication::processEvents();
    }
};

void typeInto(ui::InputBox& box, const QString& text) {
    box.setFocus();
    QTest::keyClicks(box.editor(), text);
}
void press(ui::InputBox& box, Qt::Key k) { QTest::keyClick(box.editor(), k); }

TEST(EntryChain, TheFocusedBoxIsYellowAndNamedWhileItHasTheFocus) {
    EntryForm f;
    struct Step {
        ui::InputBox* to;
        int number;       // the focused-box number afterwards
        bool listShown;
    } steps[] = {
        {&f.name, 1, false},
        {&f.code, 2, true},     // a box with options opens them
        {&f.memo, 4, true},     // the memo leaves the list as it is
        {&f.amount, 0, false},  // a box without a number names none
        {&f.area, 3, true},
        {&f.name, 1, false},    // a box with options kept its number until here
    };
    ui::InputBox* before = nullptr;
    for (const Step& s : steps) {
        f.focus(*s.to);
        EXPECT_EQ(s.to->backColor(), ui::kFocusBackColor);
        if (before) {
            EXPECT_EQ(before->backColor(), ui::kNormalBackColor);
        }
        EXPECT_EQ(f.focusedNo, s.number);
        EXPECT_EQ(f.list.isVisible(), s.listShown);
        before = s.to;
    }
    // Leaving a plain box for a button names no box; leaving a box with
    // options keeps its number for the list.
    f.focus(f.ok);
    EXPECT_EQ(f.focusedNo, 0);
    f.focus(f.code);
    f.focus(f.ok);
    EXPECT_EQ(f.focusedNo, 2);
    f.chain.formClicked();
    EXPECT_EQ(f.focusedNo, 0);
    EXPECT_FALSE(f.list.isVisible());
}

TEST(EntryChain, EnterChecksRemembersCommitsAndMovesOnInTableOrder) {
    ui::EntryChain::Options o;
    o.beepOnRefusal = true;
    EntryForm f(o);
    ui::ScriptedDialogs dlg;
    typeInto(f.name, "abc");
    press(f.name, Qt::Key_Return);
    EXPECT_TRUE(f.code.editor()->hasFocus());
    EXPECT_EQ(f.chain.lastText(1), "abc");
    // Refused: a beep, nothing committed or remembered, the focus stays.
    f.code.setText("");
    f.log.clear();
    typeInto(f.code, "9");
    press(f.code, Qt::Key_Return);
    EXPECT_EQ(dlg.beeps(), 1);
    EXPECT_TRUE(f.code.editor()->hasFocus());
    EXPECT_EQ(f.chain.lastText(2), "");
    EXPECT_EQ(f.log, (std::vector<std::string>{"change:9"}));
    // The next box follows the value: 3 leads to the memo, 2 to the area.
    struct Case {
        const char* typed;
        ui::InputBox* next;
    } cases[] = {{"3", &f.memo}, {"2", &f.area}};
    for (const Case& c : cases) {
        f.code.setText("");
        typeInto(f.code, c.typed);
        f.log.clear();
        press(f.code, Qt::Key_Return);
        EXPECT_TRUE(c.next->editor()->hasFocus()) << c.typed;
        EXPECT_EQ(f.log, (std::vector<std::string>{std::string("code:") + c.typed})) << c.typed;
        EXPECT_EQ(f.chain.lastText(2), c.typed);
    }
    // An empty box commits but remembers nothing.
    f.name.setText("");
    f.focus(f.name);
    press(f.name, Qt::Key_Return);
    EXPECT_EQ(f.chain.lastText(1), "abc");
    EXPECT_EQ(dlg.beeps(), 1);
}

TEST(EntryChain, EscAndPasteBringBackTheLastRememberedText) {
    EntryForm f;
    typeInto(f.name, "first");
    press(f.name, Qt::Key_Return);
    f.focus(f.name);
    f.name.setText("typed over");
    press(f.name, Qt::Key_Escape);
    EXPECT_EQ(f.name.text(), "first");
    // A box that does not restore on Esc keeps what it holds; pasting puts
    // the remembered text back into any box that remembers.
    f.focus(f.memo);
    typeInto(f.memo, "note");
    press(f.memo, Qt::Key_Return);
    f.memo.setText("other");
    f.focus(f.memo);
    press(f.memo, Qt::Key_Escape);
    EXPECT_EQ(f.memo.text(), "other");
    f.chain.pasteLast();
    EXPECT_EQ(f.memo.text(), "note");
    // Nothing remembered yet: Esc changes nothing; a box that remembers
    // nothing is never pasted into.
    EntryForm g;
    g.focus(g.name);
    g.name.setText("kept");
    press(g.name, Qt::Key_Escape);
    EXPECT_EQ(g.name.text(), "kept");
    g.focus(g.area);
    g.area.setText("1");
    g.chain.pasteLast();
    EXPECT_EQ(g.area.text(), "1");
}

TEST(EntryChain, TheListOpensWithTheBoxValueAndItsEnterMovesOn) {
    struct Case {
        bool preselectPicks;
        std::vector<std::string> logOnFocus;
    } cases[] = {
        {true, {"pick:1"}},  // the value's entry is picked again as the user would
        {false, {}},         // only shown selected
    };
    for (const Case& c : cases) {
        ui::EntryChain::Options o;
        o.preselectPicks = c.preselectPicks;
        EntryForm f(o);
        f.code.setText("2");
        f.log.clear();
        f.focus(f.code);
        ASSERT_TRUE(f.list.isVisible());
        EXPECT_EQ(f.list.listCount(), 3);
        EXPECT_EQ(f.list.listIndex(), 1);
        EXPECT_EQ(f.log, c.logOnFocus);
        // The user's pick writes the box (and raises its change).
        f.log.clear();
        f.list.setListIndex(2);
        EXPECT_EQ(f.code.text(), "3");
        EXPECT_EQ(f.log, (std::vector<std::string>{"pick:2", "change:3"}));
        // Enter in the list hides it and goes to the control after the list.
        f.focus(f.list);
        uitest::enter(&f.list);
        EXPECT_FALSE(f.list.isVisible());
        EXPECT_TRUE(f.ok.hasFocus());
        EXPECT_EQ(f.code.text(), "3");
    }
}

TEST(EntryChain, ArrowKeysGoIntoTheList) {
    using First = ui::EntryChain::FirstEntry;
    struct Case {
        First first;
        bool onlyToShownList;
        bool listHidden;  // the list was hidden after it opened
        bool listFocused;
        int selected;
    } cases[] = {
        {First::ByArrow, false, false, true, 0},
        {First::OnListFocus, false, false, true, 0},
        {First::OnListFocus, true, false, true, 0},
        {First::OnListFocus, true, true, false, -1},  // a hidden list is not entered
    };
    for (const Case& c : cases) {
        ui::EntryChain::Options o;
        o.firstEntry = c.first;
        o.arrowsOnlyToShownList = c.onlyToShownList;
        EntryForm f(o);
        f.focus(f.area);
        ASSERT_EQ(f.list.listIndex(), -1);
        if (c.listHidden) f.chain.hideList();
        press(f.area, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(f.list.hasFocus(), c.listFocused) << static_cast<int>(c.first);
        EXPECT_EQ(f.list.listIndex(), c.selected) << static_cast<int>(c.first);
        EXPECT_EQ(f.area.text(), c.selected == 0 ? "0" : "") << static_cast<int>(c.first);
        // The box kept its number: the pick went to it.
        EXPECT_EQ(f.focusedNo, 3);
    }
}

// Tab and Shift+Tab pass through the boxes and the list and change
// nothing: a box entered by Tab shows its value's entry in the list without
// picking it (the pick would run the window's cascade), the list entered by
// Tab selects nothing, and the list hides once the focus goes on to a
// control outside the chain. Entered by code (Enter moving on), the entry
// is picked as the window asks (TheListOpensWithTheBoxValueAndItsEnterMovesOn).
TEST(EntryChain, TabPassesThroughTheBoxesAndTheListChangingNothing) {
    ui::EntryChain::Options o;
    o.firstEntry = ui::EntryChain::FirstEntry::OnListFocus;
    EntryForm f(o);
    QWidget::setTabOrder(&f.name, &f.code);
    QWidget::setTabOrder(&f.code, &f.list);
    QWidget::setTabOrder(&f.list, &f.ok);
    f.code.setText("2");
    f.log.clear();
    f.focus(f.name);
    press(f.name, Qt::Key_Tab);
    ASSERT_TRUE(f.code.editor()->hasFocus());
    EXPECT_TRUE(f.list.isVisible());
    EXPECT_EQ(f.list.listIndex(), 1) << "the value's entry shown";
    EXPECT_EQ(f.log, std::vector<std::string>{}) << "and not picked";

    f.code.setText("");
    f.focus(f.name);
    f.log.clear();
    press(f.name, Qt::Key_Tab);
    ASSERT_EQ(f.list.listIndex(), -1);
    // The list is no Tab stop (Shift+Tab would otherwise meet it where Tab
    // went by): Tab goes on from the box past it.
    press(f.code, Qt::Key_Tab);
    ASSERT_TRUE(f.ok.hasFocus());
    EXPECT_EQ(f.list.listIndex(), -1) << "the list passed by Tab selects nothing";
    EXPECT_FALSE(f.list.isVisible()) << "the focus has left the boxes and the list";
    QTest::keyClick(&f.ok, Qt::Key_Backtab);
    EXPECT_TRUE(f.code.editor()->hasFocus());
    EXPECT_EQ(f.code.text(), "");
    EXPECT_EQ(f.log, std::vector<std::string>{});
}

// A list that is part of the window's layout stays in sight when the focus
// leaves the boxes; a list drawn open for them hides.
TEST(EntryChain, OnlyAListDrawnOpenForTheBoxesHidesWhenTheFocusLeavesThem) {
    for (const bool staysShown : {false, true}) {
        ui::EntryChain::Options o;
        o.listStaysShown = staysShown;
        EntryForm f(o);
        f.focus(f.code);
        ASSERT_TRUE(f.list.isVisible());
        f.focus(f.memo);  // a box of the chain that leaves the list as it is
        EXPECT_TRUE(f.list.isVisible());
        f.focus(f.ok);
        EXPECT_EQ(f.list.isVisible(), staysShown);
    }
}

TEST(EntryChain, ChangesWaitWhileTheWindowFillsItsBoxes) {
    EntryForm f;
    f.filling = 1;
    f.code.setText("1");
    f.area.setText("1");  // this one acts even while filling
    f.filling = 0;
    f.code.setText("2");
    EXPECT_EQ(f.log, (std::vector<std::string>{"area:1", "change:2"}));
}

TEST(EntryChain, DoubleClickHidesTheList) {
    EntryForm f;
    f.focus(f.code);
    ASSERT_TRUE(f.list.isVisible());
    f.list.onDblClick();
    EXPECT_FALSE(f.list.isVisible());
}

TEST(EntryChain, AnEmptyDateBoxReadsAsNoTextForEnter) {
    uitest::Window w;
    ui::ImDate date(&w);
    EXPECT_EQ(ui::entryText(date), "");
    date.setValueText("20270110");
    EXPECT_FALSE(ui::entryText(date).empty());
    EXPECT_EQ(ui::entryText(date), date.text());
}

}  // namespace
