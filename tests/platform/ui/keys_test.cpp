/*
 * Sends keys with SendKeyPress and checks which box, close action or menu entry answers them, and
 * in what order. A sent key is not handled inside the call but later, from the event loop, so the
 * tests make a form active, send, and call settle() before they check. The boxes and the close
 * action of KeyForm write to one shared log, which makes their order visible. The last tests need
 * no form: a recorder takes the keys in place of the queue, and SetImeOpen acts directly on
 * widgets.
 */
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/menus.h"
#include "platform/ui/unhandled_error.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace keys_test {

using namespace ui;

// A box that logs the keys it receives.
class KeyBox : public QLineEdit {
public:
    KeyBox(const std::string& name, std::vector<std::string>& log, QWidget* parent)
        : QLineEdit(parent), name_(name), log_(log) {}
    // Runs after the key is logged and before QLineEdit handles it, so entries the handler adds
    // follow the entry of the key itself.
    std::function<void()> onEnter;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        log_.push_back(name_ + ":" + std::to_string(e->key()));
        if (e->key() == Qt::Key_Return && onEnter) onEnter();
        QLineEdit::keyPressEvent(e);
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class KeyForm : public Form {
public:
    // The log member exists before this body runs, so both boxes can hold a reference to it. As
    // children of the form they are deleted with it.
    KeyForm() : Form("KEYFORM") {
        auto* layout = new QVBoxLayout(this);
        box1 = new KeyBox("box1", log, this);
        box2 = new KeyBox("box2", log, this);
        layout->addWidget(box1);
        layout->addWidget(box2);
        // The entry is written before Unload, so a test can see where the close falls among the
        // other events; Unload is what turns isLoaded() false.
        setCloseAction([this] {
            log.push_back("close");
            Unload();
        });
    }
    std::vector<std::string> log;
    KeyBox* box1;
    KeyBox* box2;
};

// Several passes instead of one, so that events posted while an earlier one was being handled get
// their turn too.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

TEST(SendKeyPress, KeysReachTheFocusedBoxAfterTheHandlerInOrder) {
    KeyForm f;
    f.Show();
    // Qt gives keyboard focus only inside the active window; without this call box1 would not
    // become the focus widget.
    QApplication::setActiveWindow(&f);
    f.box1->setFocus();
    settle();
    // The Enter handler of box1 sends Enter on and moves the focus to box2, as
    // the entry forms do: the key is handled after the handler, by box2.
    f.box1->onEnter = [&] {
        SendKeyPress(kKeyReturn);
        SendKeyPress(kKeyHome);
        f.box2->setFocus();
        f.log.push_back("handler done");
    };
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers at once, so the handler has finished when it returns, while the Return
    // and Home it sent still wait. By then box2 has the focus and receives both.
    QApplication::sendEvent(f.box1, &enter);
    settle();
    EXPECT_EQ(f.log, (std::vector<std::string>{"box1:" + std::to_string(Qt::Key_Return), "handler done",
                                               "box2:" + std::to_string(Qt::Key_Return),
                                               "box2:" + std::to_string(Qt::Key_Home)}));
    f.Unload();
}

TEST(SendKeyPress, EndAndRightMoveTheCursorOfTheBox) {
    KeyForm f;
    f.Show();
    QApplication::setActiveWindow(&f);
    f.box1->setFocus();
    f.box1->setText("abcd");
    // Starting from 0 makes the result of End visible: the cursor goes from 0 to 4, the length of
    // "abcd". Home then brings it back to 0 and Right to 1, which also shows that the two keys
    // keep their order.
    f.box1->setCursorPosition(0);
    settle();
    SendKeyPress(kKeyEnd);
    settle();
    EXPECT_EQ(f.box1->cursorPosition(), 4);
    SendKeyPress(kKeyHome);
    SendKeyPress(kKeyRight);
    settle();
    EXPECT_EQ(f.box1->cursorPosition(), 1);
    f.Unload();
}

TEST(SendKeyPress, AltQRunsTheCloseActionLater) {
    KeyForm f;
    f.Show();
    QApplication::setActiveWindow(&f);
    f.box1->setFocus();
    settle();
    SendKeyPress(kKeyAlt, kKeyQ);
    f.log.push_back("load goes on");  // the caller's code continues first
    // Still loaded, because the close action has only been queued; it runs inside the settle()
    // below.
    EXPECT_TRUE(f.isLoaded());
    settle();
    EXPECT_EQ(f.log, (std::vector<std::string>{"load goes on", "close"}));
    EXPECT_FALSE(f.isLoaded());

    // A disabled form (a companion is open over it) does not react.
    f.Show();
    f.setEnabled(false);
    // The entries of the first chord are still there; without clearing them the empty check below
    // could not pass.
    f.log.clear();
    SendKeyPress(kKeyAlt, kKeyQ);
    settle();
    EXPECT_TRUE(f.log.empty());
    f.setEnabled(true);
    f.Unload();
}

TEST(SendKeyPress, AltQWithoutCloseActionChoosesTheMenuEntryWithAccessKeyQ) {
    Form f("MENUFORM");
    auto* bar = new QMenuBar(&f);
    QMenu* file = bar->addMenu("ファイル(&F)");
    std::vector<std::string> chosen;
    QObject::connect(file->addAction("印刷(&P)"), &QAction::triggered, [&] { chosen.push_back("print"); });
    // This entry has the same access key as the one in the file menu. Both log a different word,
    // so the result tells which of them was chosen.
    QAction* hiddenClose = bar->addAction("閉じる(&Q)");
    QObject::connect(hiddenClose, &QAction::triggered, [&] { chosen.push_back("hidden"); });
    QAction* close = file->addAction("閉じる(&Q)");
    QObject::connect(close, &QAction::triggered, [&] { chosen.push_back("close"); });
    hiddenClose->setVisible(false);  // a hidden entry cannot be chosen
    f.Show();
    QApplication::setActiveWindow(&f);
    SendKeyPress(kKeyAlt, kKeyQ);
    settle();
    EXPECT_EQ(chosen, std::vector<std::string>{"close"});
    close->setEnabled(false);  // nor a disabled one
    // With one entry hidden and the other disabled nothing is left to choose, and the direct call
    // reports that by returning false.
    EXPECT_FALSE(f.runCloseAction());
    f.Unload();
}

TEST(SendKeyPress, ErrorOfTheQueuedCloseActionReachesTheHandler) {
    std::vector<int> reported;
    // The handler holds a reference to the local vector, so the previous one must be put back
    // before the test ends. The error is raised in the event loop, after SendKeyPress has
    // returned, so the caller could not catch it.
    auto previous = setUnhandledErrorHandler([&](const vb::PlatformError& e) { reported.push_back(e.number()); });
    Form f("FAILCLOSE");
    f.setCloseAction([] { vb::raise(71); });
    f.Show();
    QApplication::setActiveWindow(&f);
    SendKeyPress(kKeyAlt, kKeyQ);
    settle();
    EXPECT_EQ(reported, std::vector<int>{71});
    setUnhandledErrorHandler(previous);
    f.Unload();
}

TEST(SendKeyPress, AltQReachesTheFormsOwnMenu) {
    Form f("OWNMENU");
    auto* bar = new MenuBar(&f);
    int closes = 0;
    // The entry is a MenuItem with an onClick, not a bare QAction, and the form has no close
    // action, so the chord must find it through the menu bar.
    MenuItem& cancel = bar->addItem("閉じる(&Q)");
    cancel.onClick = [&] { ++closes; };
    f.Show();
    QApplication::setActiveWindow(&f);
    SendKeyPress(kKeyAlt, kKeyQ);
    settle();
    EXPECT_EQ(closes, 1);
    cancel.setEnabled(false);  // 閉じる disabled while a drawing runs: Alt+Q does nothing
    SendKeyPress(kKeyAlt, kKeyQ);
    settle();
    EXPECT_EQ(closes, 1);
    f.Unload();
}

TEST(SendKeyPress, RecorderKeepsTheKeysAsBytes) {
    // While this object lives, the keys land in its list at once, so no form and no settle() are
    // needed.
    RecordingKeys keys;
    SendKeyPress(kKeyReturn);
    SendKeyPress(kKeyAlt, kKeyQ);
    // 0x100 + 35 is 291; its low byte is 35, the plain End key. A key sent alone is recorded with
    // 0 as its second value.
    SendKeyPress(static_cast<int16_t>(0x100 + kKeyEnd));  // taken as a byte
    EXPECT_EQ(keys.keys(), (std::vector<RecordingKeys::Key>{{13, 0}, {18, 81}, {35, 0}}));
}

TEST(SetImeOpen, ClosedMeansNoInputMethodAndLatinHints) {
    QLineEdit box;
    QLineEdit proxy;
    // The focus proxy is the widget that really gets the typing, so closing the input method has
    // to reach it as well as the box.
    box.setFocusProxy(&proxy);
    SetImeOpen(&box, 0);
    for (QWidget* w : {static_cast<QWidget*>(&box), static_cast<QWidget*>(&proxy)}) {
        EXPECT_FALSE(w->testAttribute(Qt::WA_InputMethodEnabled));
        EXPECT_TRUE(w->inputMethodHints() & Qt::ImhLatinOnly);
    }
    // Added while the Latin hint is still set: opening must clear that one bit and keep this one,
    // not reset the hints to none.
    box.setInputMethodHints(box.inputMethodHints() | Qt::ImhNoPredictiveText);
    SetImeOpen(&box, 1);
    EXPECT_TRUE(box.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(box.inputMethodHints() & (Qt::ImhLatinOnly | Qt::ImhPreferLatin));
    EXPECT_TRUE(box.inputMethodHints() & Qt::ImhNoPredictiveText);  // other hints stay
    SetImeOpen(nullptr, 0);  // a window without a context is left alone
}

}  // namespace
