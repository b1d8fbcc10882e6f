#include "platform/ui/im_text.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/ui/scripted_dialogs.h"

#include "ui_keys.h"

namespace im_text_test {

// Commits text through the input method, as a Japanese conversion does.
void commit(QWidget* w, const QString& s) {
    QInputMethodEvent ev;
    ev.setCommitString(s);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : w, &ev);
}

TEST(ImText, LimitCountsCp932BytesAndCutsOnlyTheInsertion) {
    struct Case {
        int limit;
        const char* before;
        int cursor;
        const char* typed;
        const char* after;
    } cases[] = {
        {4, "", 0, "abあい", "abあ"},          // a full-width character is two bytes
        {4, "", 0, "ｱｲｳｴｵ", "ｱｲｳｴ"},            // half-width kana one byte each
        {5, "abc", 3, "あい", "abcあ"},
        {6, "abcd", 2, "あい", "abあcd"},      // inserted in the middle: the tail stays
        {5, "abcd", 2, "あ", "abcd"},          // no room for two bytes
        {0, "", 0, "あいうえおかきくけこさしすせそ", "あいうえおかきくけこさしすせそ"},
    };
    for (const auto& c : cases) {
        uitest::Window w;
        ui::ImText box(&w);
        box.show();
        box.setMaxLength(c.limit);
        box.setText(c.before);
        box.setFocus();
        box.setSelStart(c.cursor);
        commit(&box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box.text(), c.after) << c.limit << " " << c.before << " + " << c.typed;
    }
}

TEST(ImText, CharacterFilters) {
    struct Case {
        ui::CharFilter filter;
        const char* typed;
        const char* after;
        int beeps;  // one for each key refused: never dropped without a word
    } cases[] = {
        {ui::CharFilter::Digits, "1a2３4", "1234", 1},  // the full-width 3 is read as the 3 it is
        {ui::CharFilter::HalfWidth, "Aあｱ1Ａ", "Aｱ1A", 1},
        {ui::CharFilter::Any, "Aあｱ", "Aあｱ", 0},
    };
    for (const auto& c : cases) {
        ui::ScriptedDialogs dialogs;
        uitest::Window w;
        ui::ImText box(&w);
        box.show();
        box.setCharFilter(c.filter);
        box.setFocus();
        for (const QChar ch : QString::fromUtf8(c.typed)) uitest::key(&box, 0, QString(ch));
        EXPECT_EQ(box.text(), c.after) << c.typed;
        EXPECT_EQ(dialogs.beeps(), c.beeps) << c.typed;
    }
}

// A key the filter refuses, typed over the selected value (a box entered
// with its value selected), changes nothing: the value stays, selected, and
// the next key the box takes replaces it.
TEST(ImText, ARefusedKeyTypedOverTheSelectedValueLeavesIt) {
    uitest::Window w;
    ui::ImText box(&w);
    box.show();
    box.setCharFilter(ui::CharFilter::Digits);
    box.setText("14");
    int changes = 0;
    box.onChange = [&] { ++changes; };
    box.setFocus();
    box.selectWhole();
    uitest::key(&box, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(box.text(), "14");
    EXPECT_EQ(box.selText(), "14");
    EXPECT_EQ(changes, 0);
    uitest::key(&box, Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(box.text(), "2");
}

// Characters that a stored text cannot hold (no CP932 code, control
// characters) are refused with a beep, whether typed through the input
// method or pasted, instead of being stored as "?" or raw control bytes.
TEST(ImText, RefusesWithABeepWhatAStoredTextCannotHold) {
    struct Case {
        const char* name;
        QString typed;
        const char* after;
        bool multiLine;
    } cases[] = {
        {"emoji", QString::fromUtf8("工事😀名"), "工事名", false},
        {"outside JIS", QString::fromUtf8("𠮷野家"), "野家", false},
        {"accent", QString::fromUtf8("café"), "caf", false},
        {"hangul", QString::fromUtf8("道路한"), "道路", false},
        {"tab", QStringLiteral("a\tb"), "ab", false},
        {"carriage return", QStringLiteral("a\rb"), "ab", false},
        {"nul", QString(QStringLiteral("ab")).insert(1, QChar(0)), "ab", false},
        {"tab in a memo", QStringLiteral("a\tb"), "ab", true},
        {"kept as stored", QString::fromUtf8("～－∥①ｱ￥"), "～－∥①ｱ￥", false},
    };
    for (const bool paste : {false, true}) {
        for (const auto& c : cases) {
            ui::ScriptedDialogs dialogs;
            uitest::Window w;
            ui::ImText box(&w);
            box.show();
            box.setMultiLine(c.multiLine);
            box.editor()->setFocus();
            int changes = 0;
            box.onChange = [&] { ++changes; };
            if (paste) {
                QApplication::clipboard()->setText(c.typed);
                if (auto* line = qobject_cast<QLineEdit*>(box.editor())) line->paste();
                if (auto* plain = qobject_cast<QPlainTextEdit*>(box.editor())) plain->paste();
            } else {
                QInputMethodEvent ev;
                ev.setCommitString(c.typed);
                QApplication::sendEvent(box.editor(), &ev);
            }
            const bool refused = std::string(c.after) != c.typed.toStdString();
            EXPECT_EQ(box.text(), c.after) << c.name << (paste ? " pasted" : " typed");
            EXPECT_EQ(dialogs.beeps(), refused ? 1 : 0) << c.name << (paste ? " pasted" : " typed");
            EXPECT_EQ(changes, 1) << c.name;
        }
    }
}

TEST(ImText, ChangeOnUserEditsAndOnDifferentCodeSetTexts) {
    uitest::Window w;
    ui::ImText box(&w);
    box.show();
    box.setCharFilter(ui::CharFilter::Digits);
    std::vector<std::string> seen;
    box.onChange = [&] { seen.push_back(box.text()); };
    box.setText("12");
    box.setText("12");  // same text: nothing
    box.setFocus();
    box.setSelStart(2);
    uitest::type(&box, "3");
    uitest::key(&box, 0, "x");  // refused by the filter: no change
    uitest::key(&box, Qt::Key_Backspace);
    box.setText("");
    box.setText("12");
    EXPECT_EQ(seen, (std::vector<std::string>{"12", "123", "12", "", "12"}));
}

TEST(ImText, EnterAndEscReachTheFormWithoutEditing) {
    uitest::Window w;
    ui::ImText box(&w);
    box.show();
    box.setText("abc");
    std::vector<int> presses;
    box.onKeyPress = [&](int16_t& k) { presses.push_back(k); };
    box.setFocus();
    uitest::enter(&box);
    uitest::key(&box, Qt::Key_Escape, "\x1b");
    EXPECT_EQ(presses, (std::vector<int>{13, 27}));
    EXPECT_EQ(box.text(), "abc");
}

TEST(ImText, AHandlerCanSwallowOrReplaceATypedKey) {
    uitest::Window w;
    ui::ImText box(&w);
    box.show();
    box.onKeyPress = [&](int16_t& k) {
        if (k == 'x') k = 0;
        if (k == 'a') k = 'A';
    };
    box.setFocus();
    uitest::type(&box, "axb");
    EXPECT_EQ(box.text(), "Ab");
}

// KeyUp only for a key pressed in the box, and an Alt chord nobody answers
// types nothing.
TEST(ImText, KeyUpForItsOwnKeysAndNoCharacterFromAnAltChord) {
    uitest::Window w;
    ui::ImText box(&w), other(&w);
    box.show();
    other.show();
    std::vector<int> ups;
    box.onKeyUp = [&](int16_t& k, int16_t) { ups.push_back(k); };
    box.setFocus();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(box.editor(), &release);
    EXPECT_TRUE(ups.empty());
    uitest::enter(&box);
    EXPECT_EQ(ups, (std::vector<int>{13}));
    // Held while the focus went away and came back: released elsewhere.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(box.editor(), &press);
    other.setFocus();
    box.setFocus();
    QApplication::sendEvent(box.editor(), &release);
    EXPECT_EQ(ups, (std::vector<int>{13}));

    box.setText("ab");
    uitest::key(&box, Qt::Key_X, QStringLiteral("x"), Qt::AltModifier);
    uitest::key(&box, Qt::Key_C, QStringLiteral("c"));
    EXPECT_EQ(box.text(), "abc");
}

TEST(ImText, SelectionText) {
    ui::ImText box;
    box.setText("単価表");
    box.setSelStart(1);
    box.setSelLength(2);
    EXPECT_EQ(box.selText(), "価表");
    box.setSelText("X");
    EXPECT_EQ(box.text(), "単X");
}

TEST(ImText, MultiLineKeepsLineBreaks) {
    ui::ImText box;
    box.setMultiLine(true);
    box.setText("一層当たりの仕上り厚さは\n下層路盤は20cm");
    EXPECT_EQ(box.text(), "一層当たりの仕上り厚さは\n下層路盤は20cm");
    EXPECT_TRUE(box.multiLine());
}

}  // namespace

namespace im_text_test {

TEST(ImText, InputMethodModes) {
    struct Case {
        int mode;
        ui::CharFilter filter;
        bool enabled;
    } cases[] = {
        {ui::kImeOn, ui::CharFilter::Any, true},
        {ui::kImeHiragana, ui::CharFilter::Any, true},   // the name boxes' 4
        {ui::kImeOff, ui::CharFilter::Any, false},
        {ui::kImeDisable, ui::CharFilter::Digits, false},
        {ui::kImeNoControl, ui::CharFilter::Digits, false},  // code boxes
    };
    for (const auto& c : cases) {
        uitest::Window w;
        ui::ImText box(&w);
        box.show();
        box.setCharFilter(c.filter);
        box.setImeMode(c.mode);
        box.setFocus();
        EXPECT_EQ(box.editor()->testAttribute(Qt::WA_InputMethodEnabled), c.enabled) << c.mode;
    }
}

}  // namespace
