/*
 * Checks message, input, file and font dialogs at two levels. Most of the ScriptedDialogs tests
 * call the free functions while a scripted provider records each call and answers from a queue,
 * with no window involved. The QtDialogs tests call QtDialogProvider directly, which opens real Qt
 * boxes; a callback queued beforehand with whenModalOpens inspects and closes each box, since the
 * call returns only after that. Cursor, title, provider and handler are shared by the whole
 * program, so the tests put them back through scope objects or by hand.
 */
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/reentry_guard.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/interaction.h"
#include "support/scratch.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace dialogs_test {

using namespace ui;

// Sets the application title for one scope. The old title is read in the initializer list, before
// the body replaces it, and is put back even when a failed ASSERT leaves the test early.
struct AppTitle {
    explicit AppTitle(const std::string& t) : saved(appTitle()) { setAppTitle(t); }
    ~AppTitle() { setAppTitle(saved); }
    std::string saved;
};

// With no handler for unexpected dialogs (the test program's fails the
// running test), an unanswered dialog raises UnexpectedDialog.
struct NoUnexpectedHandler {
    // Setting a handler returns the one before it, so a single call both removes and saves it.
    NoUnexpectedHandler() : saved(setUnexpectedDialogHandler(nullptr)) {}
    ~NoUnexpectedHandler() { setUnexpectedDialogHandler(std::move(saved)); }
    UnexpectedDialogHandler saved;
};

TEST(MsgBoxStyle, ButtonsDefaultAndEscapeFollowTheStyleNumber) {
    struct Case {
        int style;
        // Each character is one result number: "\6\7" is a string of two characters, 6 for vbYes
        // and 7 for vbNo.
        std::string buttons;  // results in order
        int defaultResult;
        // Zero means that Escape has no answer, as on the Abort/Retry/Ignore box.
        int escapeResult;
    } cases[] = {
        {vbOKOnly, "\1", vbOK, vbOK},
        {vbOKCancel + vbQuestion, "\1\2", vbOK, vbCancel},
        {vbAbortRetryIgnore + vbDefaultButton3, "\3\4\5", vbIgnore, 0},
        {vbYesNoCancel + vbDefaultButton3, "\6\7\2", vbCancel, vbCancel},
        {52, "\6\7", vbYes, vbNo},  // Yes/No with the exclamation icon
        {vbYesNo + vbExclamation + vbDefaultButton2, "\6\7", vbNo, vbNo},
        {vbRetryCancel + vbCritical, "\4\2", vbRetry, vbCancel},
        {vbOKOnly + vbDefaultButton2, "\1", vbOK, vbOK},  // default past the last button
        {4096 + vbYesNo, "\6\7", vbYes, vbNo},            // modality bits are ignored
        {vbYesNo + vbEscapeStops + vbQuestion, "\6\7", vbYes, vbYes},  // "…中止しますか？": Esc stops
        {vbYesNoCancel + vbEscapeStops, "\6\7\2", vbYes, vbCancel},   // Cancel stays the way out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(std::string(buttonsOf(styleButtons(c.style))), c.buttons);
        EXPECT_EQ(defaultResult(c.style), c.defaultResult);
        EXPECT_EQ(escapeResult(c.style), c.escapeResult);
    }
    // 52 is 48 + 4: the icon part gives vbExclamation and the button part vbYesNo.
    EXPECT_EQ(styleIcon(52), vbExclamation);
    EXPECT_EQ(styleButtons(52), vbYesNo);
}

TEST(ScriptedDialogs, RecordsPromptStyleAndTitleAndAnswersInOrder) {
    AppTitle app("積算");
    // From its construction to the end of the scope this object answers the free dialog functions
    // from its queue.
    ScriptedDialogs dlg;
    dlg.answer(vbNo).answer(vbOK).answer(vbCancel);
    EXPECT_EQ(msgBox("削除しますか？", vbYesNo + vbQuestion + vbDefaultButton2, "確認"), vbNo);
    EXPECT_EQ(msgBox("登録しました。"), vbOK);
    EXPECT_EQ(msgBox("中止しますか？", vbOKCancel, ""), vbCancel);
    ASSERT_EQ(dlg.calls().size(), 3u);
    const auto& first = dlg.calls()[0];
    EXPECT_EQ(first.prompt, "削除しますか？");
    EXPECT_EQ(first.title, "確認");
    // The style arrives taken apart: 4 + 32 + 256 = 292 is recorded as buttons, icon and default
    // button, each in its own field.
    EXPECT_EQ(first.buttons, vbYesNo);
    EXPECT_EQ(first.icon, vbQuestion);
    EXPECT_EQ(first.defaultButton, vbDefaultButton2);
    EXPECT_EQ(dlg.calls()[1].title, "積算");  // no title: the application title
    EXPECT_EQ(dlg.calls()[2].title, "");      // an explicitly empty title stays empty
    EXPECT_EQ(dlg.messages(), (std::vector<std::string>{"削除しますか？", "登録しました。", "中止しますか？"}));
    // Nothing left over: the three calls used up the three queued answers.
    EXPECT_EQ(dlg.pending(), 0u);
}

TEST(ScriptedDialogs, InputBoxReturnsTextOrEmptyOnCancel) {
    AppTitle app("積算");
    ScriptedDialogs dlg;
    dlg.answerText("1234").cancel();
    EXPECT_EQ(inputBox("番号を入力してください", {}, " 1234"), "1234");
    // A cancel gives empty text and not the default "abc" that the box was opened with.
    EXPECT_EQ(inputBox("名称", "検索", "abc"), "");
    EXPECT_EQ(dlg.calls()[0].defaultText, " 1234");  // a leading blank is kept
    EXPECT_EQ(dlg.calls()[0].title, "積算");
    EXPECT_EQ(dlg.calls()[1].title, "検索");
}

// A scripted cancel answers as Esc on the real box: No to a question,
// Cancel where there is one, OK on the box of one button.
TEST(ScriptedDialogs, CancelAnswersAsEscapeDoes) {
    struct Case {
        int style;
        int answer;
    } cases[] = {
        {vbYesNo + vbQuestion, vbNo},
        {vbYesNo + vbDefaultButton2, vbNo},
        {vbYesNoCancel, vbCancel},
        {vbOKCancel, vbCancel},
        {vbOKOnly, vbOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // A fresh provider for each case, so that call 0 below belongs to this case.
        ScriptedDialogs dlg;
        dlg.cancel();
        EXPECT_EQ(msgBox("実行していいですか？", c.style), c.answer);
        // A queued cancel is a scripted answer like the others, so the call does not count as
        // unexpected.
        EXPECT_FALSE(dlg.calls().at(0).unexpected);
    }
}

TEST(ScriptedDialogs, CallsWithoutAFittingAnswerFailClearly) {
    struct Case {
        const char* name;
        std::function<void(ScriptedDialogs&)> queue;
        std::function<void()> call;
        // A part of the exception's text that names the cause. For the button the box lacks,
        // vbCancel is 2 while a Yes/No box offers 6 and 7, hence "no button for answer 2".
        std::string expectInMessage;
    } cases[] = {
        {"nothing queued", [](ScriptedDialogs&) {}, [] { msgBox("保存しますか？", vbYesNo); }, "no answer queued"},
        {"answer for another dialog", [](ScriptedDialogs& d) { d.answerText("x"); },
         [] { msgBox("保存しますか？", vbYesNo); }, "input box"},
        {"button the box lacks", [](ScriptedDialogs& d) { d.answer(vbCancel); },
         [] { msgBox("保存しますか？", vbYesNo); }, "no button for answer 2"},
        {"cancel on Abort/Retry/Ignore", [](ScriptedDialogs& d) { d.cancel(); },
         [] { msgBox("読めません", vbAbortRetryIgnore); }, "cannot be cancelled"},
        {"message answer for input", [](ScriptedDialogs& d) { d.answer(vbOK); }, [] { inputBox("番号"); },
         "message box"},
    };
    // Has to be in place before the calls: with the test program's own handler they would fail the
    // running test instead of throwing.
    NoUnexpectedHandler throwing;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dlg;
        c.queue(dlg);
        try {
            c.call();
            ADD_FAILURE() << "no failure raised";
        } catch (const UnexpectedDialog& e) {
            EXPECT_NE(std::string(e.what()).find(c.expectInMessage), std::string::npos) << e.what();
        }
        // The call is recorded although it threw, and exactly once.
        ASSERT_EQ(dlg.calls().size(), 1u);
        EXPECT_TRUE(dlg.calls()[0].unexpected);
    }
}

TEST(ScriptedDialogs, UnscriptedDialogOffscreenFailsInsteadOfWaiting) {
    // The rest depends on this: on a platform with a screen an unscripted box could open and wait
    // for a user.
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    {
        // The test program's handler hears it and the program goes on with
        // the box's Escape answer.
        std::vector<std::string> heard;
        const UnexpectedDialogHandler saved =
            setUnexpectedDialogHandler([&](const std::string& m) { heard.push_back(m); });
        EXPECT_EQ(msgBox("保存しますか？", vbYesNoCancel, "確認"), vbCancel);
        EXPECT_EQ(inputBox("番号"), "");
        // The first two calls had no scripted provider at all; this one has a provider with an
        // empty queue. Both ways lead to the same handler.
        ScriptedDialogs dlg;
        EXPECT_EQ(msgBox("続けますか？", vbYesNo + vbDefaultButton2), vbNo);
        // The handler holds a reference to heard, so the old one must be back before heard goes
        // out of scope.
        setUnexpectedDialogHandler(saved);
        ASSERT_EQ(heard.size(), 3u);
        EXPECT_NE(heard[0].find("保存しますか？"), std::string::npos) << heard[0];
        EXPECT_NE(heard[2].find("続けますか？"), std::string::npos) << heard[2];
    }
    NoUnexpectedHandler throwing;
    try {
        msgBox("保存しますか？", vbYesNo, "確認");
        ADD_FAILURE() << "no failure raised";
    } catch (const UnexpectedDialog& e) {
        EXPECT_NE(std::string(e.what()).find("保存しますか？"), std::string::npos) << e.what();
    }
    EXPECT_THROW(inputBox("番号"), UnexpectedDialog);
    FileDialogRequest r;
    EXPECT_THROW(showOpen(r), UnexpectedDialog);
    beep();  // a bell needs no answer
}

TEST(ScriptedDialogs, OnUnexpectedLetsTheProgramGoOnWithASafeAnswer) {
    ScriptedDialogs dlg;
    std::vector<std::string> reported;
    // With this callback set, an unanswered call reports its message and then returns what Escape
    // would give: vbCancel where the box has one, vbNo for Yes/No, empty text for the input box.
    dlg.onUnexpected = [&](const std::string& m) { reported.push_back(m); };
    EXPECT_EQ(msgBox("続けますか？", vbYesNoCancel), vbCancel);
    EXPECT_EQ(msgBox("続けますか？", vbYesNo + vbDefaultButton2), vbNo);
    EXPECT_EQ(inputBox("番号"), "");
    EXPECT_EQ(reported.size(), 3u);
}

TEST(ScriptedDialogs, RestoresThePreviousProviderAndRecordsBeeps) {
    ScriptedDialogs outer;
    {
        ScriptedDialogs inner;
        beep();
        beep();
        EXPECT_EQ(inner.beeps(), 2);
        // Compares addresses: the provider created last is the current one, and when its scope
        // ends the one before it takes over again.
        EXPECT_EQ(&dialogs(), &inner);
    }
    EXPECT_EQ(&dialogs(), &outer);
    // The two beeps went to the inner provider alone and are not passed on.
    EXPECT_EQ(outer.beeps(), 0);
}

TEST(WaitCursor, NestsAndRestoresOnEveryExit) {
    // The depth belongs to the whole program; a cursor left over from elsewhere would shift the
    // numbers below, so the test stops here.
    ASSERT_EQ(waitCursorDepth(), 0);
    try {
        WaitCursor a;
        {
            WaitCursor b;
            EXPECT_EQ(waitCursorDepth(), 2);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        EXPECT_EQ(waitCursorDepth(), 1);
        // Leaves the block by an exception, so the last step from 1 to 0 is made by the destructor
        // during unwinding.
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(waitCursorDepth(), 0);
    // Qt returns null once its stack of override cursors is empty, so each cursor that was set has
    // also been taken off.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The window layer answers the window-free seam of the rules: their input
// boxes are scripted and recorded like a window's, and their hourglass is
// the window layer's.
TEST(WindowInteraction, RulesInputBoxesAndHourglassAreTheWindowLayers) {
    AppTitle app("積算");
    ScriptedDialogs dlg;
    dlg.answerText("7001").cancel();
    EXPECT_EQ(vb::InputBox("登録コードを入力して下さい", "新規単価作成", "7000"), "7001");
    EXPECT_EQ(vb::InputBox("名称"), "");
    ASSERT_EQ(dlg.calls().size(), 2u);
    EXPECT_EQ(dlg.calls()[0].kind, DialogKind::InputBox);
    EXPECT_EQ(dlg.calls()[0].title, "新規単価作成");
    EXPECT_EQ(dlg.calls()[0].defaultText, "7000");
    EXPECT_EQ(dlg.calls()[1].title, "積算");

    ASSERT_EQ(waitCursorDepth(), 0);
    try {
        vb::WaitCursor outer;
        {
            vb::WaitCursor inner;
            // Read from the window layer's own counter: the two vb::WaitCursor objects have raised
            // it from 0 to 2.
            EXPECT_EQ(waitCursorDepth(), 2);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        EXPECT_EQ(waitCursorDepth(), 1);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(waitCursorDepth(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ReentryGuard, NestedCallReturnsAndTheFlagClearsAfterwards) {
    // The flag lives outside the handler, because each call makes its own guard and they can meet
    // only through something shared.
    bool busy = false;
    int depth = 0, runs = 0;
    std::function<void()> handler = [&] {
        ReentryGuard guard(busy);
        if (!guard) return;
        ++runs;
        // First call: runs and depth become 1, the nested call finds the flag set and returns at
        // the guard. Second call: depth 2 is still below 3, so it nests again and is turned away
        // again, and runs ends at 2. Without the guard the first call alone would count three
        // runs.
        if (++depth < 3) handler();  // the handler's own change raises it again
    };
    handler();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(busy);
    handler();
    EXPECT_EQ(runs, 2);
}

// The real message box: Japanese button texts, the clicked button's result,
// the default button and Escape.
template <class F>
void whenModalOpens(F f) {
    // Call this before the line that opens the box, since that line blocks. The zero timer fires
    // inside the box's own event loop and hands f the active modal widget; if there is none yet,
    // events are processed and the search is repeated, up to 200 times. The timer keeps a copy of
    // f, but what f captured by reference must live until the box has closed.
    QTimer::singleShot(0, [f] {
        for (int i = 0; i < 200; ++i) {
            if (auto* w = QApplication::activeModalWidget()) {
                f(w);
                return;
            }
            QApplication::processEvents();
        }
    });
}

// Matches the whole text and returns null when no button carries it, so callers test the result
// before clicking.
QPushButton* buttonNamed(QWidget* box, const QString& text) {
    for (auto* b : box->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

TEST(QtDialogs, MessageBoxShowsJapaneseButtonsAndReturnsTheClickedOne) {
    // Used directly and not through the free msgBox, which refuses unscripted dialogs offscreen;
    // here a real QMessageBox opens.
    QtDialogProvider qt;
    struct Case {
        int style;
        QStringList texts;
        QString click;  // empty: press Escape
        int expected;
        QString defaultText;
    } cases[] = {
        {vbYesNo + vbDefaultButton2, {"はい", "いいえ"}, "はい", vbYes, "いいえ"},
        {vbYesNoCancel, {"はい", "いいえ", "キャンセル"}, "", vbCancel, "はい"},
        {vbAbortRetryIgnore, {"中止", "再試行", "無視"}, "無視", vbIgnore, "中止"},
        {vbRetryCancel, {"再試行", "キャンセル"}, "再試行", vbRetry, "再試行"},
        {vbOKOnly, {"OK"}, "", vbOK, "OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        QStringList seen;
        QString defaultSeen;
        whenModalOpens([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            for (auto* b : box->buttons()) seen << b->text();
            if (auto* d = box->defaultButton()) defaultSeen = d->text();
            EXPECT_EQ(box->windowTitle(), "題");
            EXPECT_EQ(box->text(), "本文");
            // Each branch closes the box, also when the wanted button is not found, because msgBox
            // below would otherwise not return. In that case done(0) ends it and the result check
            // fails.
            if (c.click.isEmpty())
                box->reject();
            else if (auto* b = buttonNamed(box, c.click))
                b->click();
            else
                box->done(0);
        });
        EXPECT_EQ(qt.msgBox("本文", c.style, "題"), c.expected);
        // Both lists are sorted, so the check is about which buttons are there and not about their
        // order.
        seen.sort();
        QStringList want = c.texts;
        want.sort();
        EXPECT_EQ(seen, want);
        EXPECT_EQ(defaultSeen, c.defaultText);
    }
}

// A box asked for while the program has no active window (a menu has just
// closed) belongs to the form that was active last, so the window manager
// keeps it above that form instead of behind it.
TEST(QtDialogs, MessageBoxBelongsToTheActiveOrTheLastActiveForm) {
    QtDialogProvider qt;
    Form form("DEMO");
    form.Load();
    form.Show();
    // Makes the form the one that activeForm() names; it stays so in the second round, when no
    // window is active.
    form.activate();
    for (bool windowActive : {true, false}) {
        SCOPED_TRACE(windowActive);
        QApplication::setActiveWindow(windowActive ? &form : nullptr);
        // Confirms that the platform took over the change; otherwise both rounds would test the
        // same situation.
        ASSERT_EQ(QApplication::activeWindow() != nullptr, windowActive);
        ASSERT_EQ(activeForm(), &form);
        // Stays null when the callback does not run or the box has no parent, and the check after
        // the call fails in both cases.
        QWidget* owner = nullptr;
        whenModalOpens([&](QWidget* w) {
            owner = w->parentWidget();
            qobject_cast<QMessageBox*>(w)->done(0);
        });
        qt.msgBox("本文", vbOKOnly, "題");
        EXPECT_EQ(owner, &form);
    }
    form.Unload();
}

TEST(QtDialogs, EscapeAnswersNoOrCancelAndLeavesOnlyAbortRetryIgnoreOpen) {
    QtDialogProvider qt;
    struct Case {
        int style;
        bool escapeCloses;
        // A box that ignores Escape has to be ended by a button, so for Abort/Retry/Ignore this is
        // the result of the Retry click.
        int result;  // of Escape, or of the button clicked afterwards
    } cases[] = {
        {vbYesNo, true, vbNo},
        {vbYesNo + vbDefaultButton1, true, vbNo},
        {vbAbortRetryIgnore, false, vbRetry},
        {vbYesNoCancel, true, vbCancel},
        {vbOKCancel, true, vbCancel},
        {vbOKOnly, true, vbOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        bool stillOpen = false;
        whenModalOpens([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            // A real key event and not reject(), so that it passes through the box's own key
            // handling, where Escape may be ignored. sendEvent delivers it before returning, so
            // the event can live on the stack.
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &esc);
            QApplication::processEvents();
            // A hidden box has accepted Escape; a visible one must be closed below, or msgBox
            // would not return.
            stillOpen = box->isVisible();
            if (stillOpen) {
                // Escape did nothing: press the button the case expects.
                if (auto* b = buttonNamed(box, c.result == vbYes ? "はい" : "再試行")) b->click();
            }
        });
        EXPECT_EQ(qt.msgBox("本文", c.style, "題"), c.result);
        EXPECT_EQ(stillOpen, !c.escapeCloses);
    }
}

// A box without a title shows the program's title; a long title is shown
// whole (the box is wider than the title in the title bar's bold font).
TEST(QtDialogs, TitleBarShowsTheProgramTitleForNoneAndNeverCutsATitle) {
    const AppTitle program("Vexora for Windows");
    QtDialogProvider qt;
    const std::string longTitle = "積算データの単価を最新の基本単価で再計算します　再計算";
    struct Case {
        std::string title;
        QString shown;
    } cases[] = {
        {"", "Vexora for Windows"},
        {"題", "題"},
        {longTitle, QString::fromStdString(longTitle)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        QString shown;
        int width = 0;
        whenModalOpens([&](QWidget* w) {
            shown = w->windowTitle();
            width = w->width();
            if (auto* b = buttonNamed(w, "OK")) b->click();
        });
        qt.msgBox("本文", vbOKOnly, c.title);
        EXPECT_EQ(shown, c.shown);
        QFont bold = QApplication::font();
        bold.setBold(true);
        // The bold application font stands in for the title bar's, with a margin of 100 pixels.
        // The body text is only two characters, so for the long title the width has to come from
        // the title.
        EXPECT_GT(width, QFontMetrics(bold).horizontalAdvance(c.shown) + 100);
    }
    // The input box too.
    QString inputTitle;
    whenModalOpens([&](QWidget* w) {
        inputTitle = w->windowTitle();
        // Rejecting ends the call; its result does not matter here, only the title seen before.
        if (auto* d = qobject_cast<QInputDialog*>(w)) d->reject();
    });
    qt.inputBox("本文", "", "");
    EXPECT_EQ(inputTitle, "Vexora for Windows");
}

TEST(MousePointer, HourglassStaysUntilSetBackAcrossHandlers) {
    // A cursor left by an earlier test would make the null checks below meaningless.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    setMousePointer(vbHourglass);
    // The pointer is a state and not a count: setting it twice still takes a single reset, unlike
    // nested WaitCursor objects, which each need their own end.
    setMousePointer(vbHourglass);  // set twice, reset once
    EXPECT_EQ(mousePointer(), vbHourglass);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    {
        WaitCursor scope;  // a scope inside does not disturb it
    }
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    setMousePointer(vbDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    setMousePointer(vbDefault);  // resetting again is harmless
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtDialogs, InputBoxKeepsTheDefaultAndCancelGivesNothing) {
    QtDialogProvider qt;
    whenModalOpens([](QWidget* w) {
        auto* dlg = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->textValue(), " 1234");
        // Differs from the preset, so that "99" coming back proves the box's text was returned and
        // not the default.
        dlg->setTextValue("99");
        dlg->accept();
    });
    EXPECT_EQ(qt.inputBox("番号", "題", " 1234"), std::optional<std::string>("99"));
    whenModalOpens([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    // The provider reports a cancel as nullopt, distinct from a confirmed empty text; the free
    // inputBox gives empty text for a cancel.
    EXPECT_EQ(qt.inputBox("番号", "題", "x"), std::nullopt);
}

TEST(QtDialogs, SaveDialogStartsInInitDirAndAddsTheDefaultExtension) {
    testsupport::ScratchDir dir;
    QtDialogProvider qt;
    FileDialogRequest r;
    r.DialogTitle = "保存";
    // Label and pattern alternate between the bars, so this makes two filters; the first is the
    // one selected on opening.
    r.Filter = "CSVﾌｧｲﾙ(*.csv)|*.csv|すべて|*.*";
    r.InitDir = dir.path().string();
    r.DefaultExt = "csv";
    r.FileName = "koji";
    QString shownDir, shownFilter;
    whenModalOpens([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        shownDir = dlg->directory().absolutePath();
        shownFilter = dlg->selectedNameFilter();
        EXPECT_EQ(dlg->windowTitle(), "保存");
        // accept is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dlg, "accept");
    });
    // The true asks for a save dialog. "koji" has no extension, so "csv" is added, and the result
    // is a full path in InitDir to a file that need not exist.
    EXPECT_EQ(qt.fileDialog(r, true), std::optional<std::string>(dir.file("koji.csv")));
    EXPECT_EQ(shownDir.toStdString(), dir.path().string());
    EXPECT_EQ(shownFilter, "CSVﾌｧｲﾙ(*.csv) (*.csv)");

    whenModalOpens([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(qt.fileDialog(r, false), std::nullopt);
}

// Qt takes the patterns from the last parentheses, so the pattern is appended even where the label
// already shows it: "CSVファイル (*.csv)" becomes "CSVファイル (*.csv) (*.csv)". Semicolons turn into
// blanks, a label without a pattern gets *, and a closing bar adds no entry.
TEST(QtDialogs, FilterPairsBecomeQtNameFilters) {
    struct Case {
        std::string filter;
        std::vector<std::string> expected;
    } cases[] = {
        {"CSVファイル (*.csv)|*.csv|すべて (*.*)|*.*|",
         {"CSVファイル (*.csv) (*.csv)", "すべて (*.*) (*.*)"}},
        {"データ|*.mas;*.rdm", {"データ (*.mas *.rdm)"}},
        {"PDF", {"PDF (*)"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(qtNameFilters(c.filter), c.expected) << c.filter;
}

// A font dialog confirmed without a change hands back the font it was given,
// whatever the dialog made of it when it opened: a Windows name no font here
// carries, a family the desktop lists under another name (IPA明朝 for
// IPAMincho), a fallback family whose styles the dialog does not match to
// the preset, a size between the listed ones. What the user changes, and
// only that, comes back changed.
TEST(QtDialogs, FontDialogChangesOnlyWhatTheUserChanged) {
    QtDialogProvider qt;
    const auto request = [](const char* name, double size, bool bold, bool italic, const char* shown = "") {
        FontRequest r;
        r.FontName = name;
        r.FontSize = size;
        r.FontBold = bold;
        r.FontItalic = italic;
        r.ShownFamily = shown;
        return r;
    };
    // The family the desktop lists a font under, as the dialog shows it.
    const auto listed = [](const char* family) { return QFontInfo(QFont(family)).family(); };
    const FontRequest printFont = request("ＭＳ 明朝", 11, false, false, "IPAMincho");
    struct Case {
        const char* what;
        FontRequest preset;
        std::function<void(QFontDialog&)> change;  // none: OK as it opened
        FontRequest expected;
    } cases[] = {
        {"the print font", printFont, {}, printFont},
        {"drawn with a fallback", request("ＭＳ 明朝", 11, false, false, "Noto Serif CJK JP"), {},
         request("ＭＳ 明朝", 11, false, false, "Noto Serif CJK JP")},
        {"a company line's font", request("ＭＳ ゴシック", 16, true, false), {}, request("ＭＳ ゴシック", 16, true, false)},
        {"a size between the listed ones", request("ＭＳ Ｐ明朝", 10.5, false, true, "IPAPMincho"), {},
         request("ＭＳ Ｐ明朝", 10.5, false, true, "IPAPMincho")},
        {"the size changed", printFont,
         [](QFontDialog& d) {
             // Starts from the dialog's current font, so that the size is the one thing changed:
             // 11 becomes 14 while name and style must come back as given.
             QFont f = d.currentFont();
             f.setPointSizeF(14);
             d.setCurrentFont(f);
         },
         request("ＭＳ 明朝", 14, false, false, "IPAMincho")},
        // (the IPA fonts list no bold style of their own)
        {"bold chosen", request("ＭＳ 明朝", 11, false, false, "Noto Serif CJK JP"),
         [](QFontDialog& d) {
             // Only the style is changed here; the expected request differs from the preset in
             // FontBold and keeps the Windows name.
             QFont f = d.currentFont();
             f.setStyleName("Bold");  // the style list's entry
             d.setCurrentFont(f);
         },
         request("ＭＳ 明朝", 11, true, false, "Noto Serif CJK JP")},
        {"another family", printFont,
         [&](QFontDialog& d) {
             QFont f = d.currentFont();
             f.setFamily(listed("IPAGothic"));
             d.setCurrentFont(f);
         },
         request(listed("IPAGothic").toStdString().c_str(), 11, false, false, "IPAMincho")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        whenModalOpens([&](QWidget* w) {
            auto* dlg = qobject_cast<QFontDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            // An empty std::function tests as false, so those cases confirm the dialog just as it
            // opened.
            if (c.change) c.change(*dlg);
            dlg->accept();
        });
        // fontDialog writes its result into the request, so it works on a copy and the preset
        // stays as it was.
        FontRequest r = c.preset;
        ASSERT_TRUE(qt.fontDialog(r));
        EXPECT_EQ(r.FontName, c.expected.FontName);
        // Compared exactly: a preset of 10.5 must come back as 10.5 and not as a neighbouring
        // listed size.
        EXPECT_EQ(r.FontSize, c.expected.FontSize);
        EXPECT_EQ(r.FontBold, c.expected.FontBold);
        EXPECT_EQ(r.FontItalic, c.expected.FontItalic);
    }
    // It opens on the style of the preset where the family has one.
    for (const bool bold : {false, true}) {
        // Starts as the opposite of the expected value, so the check fails if the callback does
        // not run.
        bool opensBold = !bold;
        whenModalOpens([&](QWidget* w) {
            opensBold = static_cast<QFontDialog*>(w)->currentFont().bold();
            static_cast<QDialog*>(w)->reject();
        });
        FontRequest r = request("ＭＳ 明朝", 11, bold, false, "Noto Serif CJK JP");
        EXPECT_FALSE(qt.fontDialog(r));
        EXPECT_EQ(opensBold, bold);
    }
    whenModalOpens([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    // On a cancel the call returns false and the font name in the request stays as it was.
    FontRequest cancelled = printFont;
    EXPECT_FALSE(qt.fontDialog(cancelled));
    EXPECT_EQ(cancelled.FontName, printFont.FontName);
}

}  // namespace
