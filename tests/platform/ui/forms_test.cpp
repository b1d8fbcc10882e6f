#include "platform/ui/clipboard.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/screen.h"
#include "platform/ui/unhandled_error.h"
#include "platform/vb/error.h"
#include "platform/vb/reset_registry.h"
#include "support/eventually.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace forms_test {

using namespace ui;

// A form that writes every event it gets into a shared log.
std::vector<std::string> eventLog;

class LogForm : public Form {
public:
    explicit LogForm(const std::string& name) : Form(name) { setCaption(name + " design"); }
    int16_t refuseQuery = 0;
    int16_t refuseUnload = 0;
    int lastQueryMode = -1;
    int moduleCounter = 0;  // a module-level member that must survive Unload
    std::function<void()> onLoad;

protected:
    void Form_Load() override {
        eventLog.push_back(formName() + ".Load");
        if (onLoad) onLoad();
    }
    void Form_Activate() override { eventLog.push_back(formName() + ".Activate"); }
    void Form_QueryUnload(int16_t& cancel, int mode) override {
        eventLog.push_back(formName() + ".QueryUnload" + std::to_string(mode));
        lastQueryMode = mode;
        cancel = refuseQuery;
    }
    void Form_Unload(int16_t& cancel) override {
        eventLog.push_back(formName() + ".Unload");
        cancel = refuseUnload;
    }
};

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // What earlier windows of the process learned (their frame) is not this test's.
        vb::resetSharedState();
        eventLog.clear();
        for (const char* n : {"MainMenu", "KTOROKU", "uchi", "MEITAN", "tanka_d"})
            forms().add(n, [n] { return std::make_unique<LogForm>(n); });
    }
    void TearDown() override {
        forms().reset();
        setScreenSizeTwips(std::nullopt, std::nullopt);
    }
    LogForm& form(const std::string& name) { return forms().get<LogForm>(name); }
};

TEST_F(FormsTest, ShowLoadsOnceAndActivatesAfterLoad) {
    LogForm& f = form("KTOROKU");
    // Load shows the form itself, as most forms do: Activate follows the whole load.
    f.onLoad = [&] {
        f.Show();
        eventLog.push_back("rest of load");
    };
    f.Show();
    f.Show();  // already loaded and active: nothing more
    EXPECT_EQ(eventLog, (std::vector<std::string>{"KTOROKU.Load", "rest of load", "KTOROKU.Activate"}));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(activeForm(), &f);
}

TEST_F(FormsTest, CompanionDisablesOpenerAndReturnsToIt) {
    LogForm& opener = form("uchi");
    opener.Show();
    forms().openCompanion("MEITAN", opener);  // disabled while the companion is open
    EXPECT_FALSE(opener.isEnabled());
    EXPECT_EQ(activeForm(), &form("MEITAN"));
    eventLog.clear();

    EXPECT_TRUE(form("MEITAN").Unload());
    EXPECT_TRUE(opener.isEnabled());
    EXPECT_TRUE(opener.isVisible());
    EXPECT_EQ(eventLog, (std::vector<std::string>{"MEITAN.QueryUnload1", "MEITAN.Unload", "uchi.Activate"}));
    EXPECT_EQ(activeForm(), &opener);
}

TEST_F(FormsTest, CompanionModesForTheOpener) {
    struct Case {
        OpenerMode mode;
        bool enabledMeanwhile, visibleMeanwhile;
    } cases[] = {
        {OpenerMode::Keep, true, true},
        {OpenerMode::Disable, false, true},
        {OpenerMode::Hide, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        LogForm& opener = form("uchi");
        opener.Show();
        forms().openCompanion("tanka_d", opener, c.mode);
        EXPECT_EQ(opener.isEnabled(), c.enabledMeanwhile);
        EXPECT_EQ(opener.isVisible(), c.visibleMeanwhile);
        eventLog.clear();
        form("tanka_d").Unload();
        EXPECT_TRUE(opener.isEnabled());
        EXPECT_TRUE(opener.isVisible());
        // Activate fires on every return, whatever was done to the opener.
        EXPECT_EQ(eventLog.back(), "uchi.Activate");
        opener.Unload();
    }
}

// Disabling or hiding a window takes the focus from its control: when the
// companion goes, the control that had it takes it again, so the keys typed
// next reach it. The opener kept as it was keeps its own focus.
TEST_F(FormsTest, TheOpenersControlHasTheFocusAgainWhenTheCompanionGoes) {
    for (OpenerMode mode : {OpenerMode::Disable, OpenerMode::Hide, OpenerMode::Keep}) {
        SCOPED_TRACE(static_cast<int>(mode));
        LogForm& opener = form("uchi");
        auto* first = new QLineEdit(&opener);
        auto* second = new QLineEdit(&opener);
        opener.Show();
        QApplication::setActiveWindow(&opener);
        second->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(opener.focusWidget(), second);
        forms().openCompanion("tanka_d", opener, mode);
        form("tanka_d").Unload();
        QApplication::processEvents();
        EXPECT_EQ(opener.focusWidget(), second);
        QTest::keyClicks(QApplication::focusWidget(), "ab");
        EXPECT_EQ(second->text(), "ab");
        EXPECT_EQ(first->text(), "");
        opener.Unload();
        delete first;
        delete second;
    }
}

// The window a closing form was opened from is active again with the keys
// on the control they were on, whichever way the form was opened and
// whatever Qt did to that window meanwhile; a result the program put into
// another control of it keeps its place; and a form closed while the user
// is elsewhere, or while another form is being opened, takes nothing back.
TEST_F(FormsTest, AClosingFormGivesTheKeysBackWhereItWasOpenedFrom) {
    struct Case {
        const char* name;
        // Run with the opener active, the keys on its second box: opens
        // "tanka_d" from it and closes it again.
        std::function<void(LogForm& opener, QLineEdit& first, QLineEdit& second, QMenuBar& bar)> road;
        bool firstGetsTheKeys = false;  // else the second box has them
        bool openerActive = true;       // else "MEITAN" is the active form
    };
    const auto unloadTankaD = [this] {
        form("tanka_d").Unload();
        QApplication::processEvents();
    };
    const Case cases[] = {
        {"shown without a companion link",
         [&](LogForm&, QLineEdit&, QLineEdit&, QMenuBar&) {
             form("tanka_d").Show();
             unloadTankaD();
         }},
        {"hidden by its 閉じる",
         [&](LogForm&, QLineEdit&, QLineEdit&, QMenuBar&) {
             form("tanka_d").Show();
             form("tanka_d").Hide();
             QApplication::processEvents();
         }},
        {"the opener disabled and enabled again meanwhile, not by the link",
         [&](LogForm& opener, QLineEdit&, QLineEdit&, QMenuBar&) {
             forms().openCompanion("tanka_d", opener, OpenerMode::Keep);
             opener.setEnabled(false);
             QApplication::processEvents();
             opener.setEnabled(true);
             unloadTankaD();
         }},
        {"opened from the menu bar, which had the keys",
         [&](LogForm&, QLineEdit&, QLineEdit&, QMenuBar& bar) {
             bar.setFocus(Qt::MenuBarFocusReason);
             QApplication::processEvents();
             form("tanka_d").Show();
             unloadTankaD();
         }},
        {"a menu shown again while its opener is open",
         [&](LogForm&, QLineEdit&, QLineEdit&, QMenuBar&) {
             LogForm& menu = form("tanka_d");
             menu.Show();
             form("MEITAN").Show();  // the window the menu opens; the menu hides for it
             menu.Hide();
             form("MEITAN").Unload();
             menu.Show();  // shown again by that window's 閉じる
             unloadTankaD();
         }},
        {"a result put into the first box before closing",
         [&](LogForm&, QLineEdit& first, QLineEdit&, QMenuBar&) {
             form("tanka_d").Show();
             first.setFocus();
             unloadTankaD();
         },
         true},
        {"closed from code while the user is in another form",
         [&](LogForm&, QLineEdit&, QLineEdit&, QMenuBar&) {
             form("tanka_d").Show();
             form("MEITAN").Show();
             unloadTankaD();
         },
         false, false},
        {"closed as another form opens",
         [&](LogForm&, QLineEdit&, QLineEdit&, QMenuBar&) {
             form("tanka_d").Show();
             form("MEITAN").onLoad = [this] { form("tanka_d").Unload(); };
             form("MEITAN").Show();
             QApplication::processEvents();
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogForm& opener = form("uchi");
        QMenuBar bar(&opener);
        QLineEdit first(&opener), second(&opener);
        opener.Show();
        QApplication::setActiveWindow(&opener);
        second.setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), &second);
        c.road(opener, first, second, bar);
        if (c.openerActive) {
            EXPECT_EQ(activeForm(), &opener);
            EXPECT_EQ(QApplication::activeWindow(), &opener);
            QLineEdit& keys = c.firstGetsTheKeys ? first : second;
            EXPECT_EQ(QApplication::focusWidget(), &keys);
            QTest::keyClicks(QApplication::focusWidget(), "ab");
            EXPECT_EQ(keys.text(), "ab");
        } else {
            EXPECT_EQ(activeForm(), &form("MEITAN"));
        }
        for (const char* n : {"MEITAN", "tanka_d", "uchi"}) form(n).Unload();
        form("MEITAN").onLoad = nullptr;
    }
}

TEST_F(FormsTest, ReleasedOrUnloadedOpenerIsLeftAlone) {
    LogForm& opener = form("uchi");
    opener.Show();
    forms().openCompanion("MEITAN", opener, OpenerMode::Hide);
    form("MEITAN").releaseOpener();  // this dialog does not re-show its opener
    form("MEITAN").Unload();
    EXPECT_FALSE(opener.isVisible());

    opener.Show();
    forms().openCompanion("MEITAN", opener);
    opener.Unload();  // the program ends the opener first
    eventLog.clear();
    form("MEITAN").Unload();
    EXPECT_FALSE(opener.isVisible());
    EXPECT_EQ(eventLog, (std::vector<std::string>{"MEITAN.QueryUnload1", "MEITAN.Unload"}));
}

TEST_F(FormsTest, QueryUnloadCancelKeepsTheFormOpen) {
    LogForm& f = form("KTOROKU");
    f.Show();
    f.refuseQuery = 1;
    EXPECT_FALSE(f.Unload());
    EXPECT_TRUE(f.isLoaded());
    QCloseEvent close;  // the close box
    QApplication::sendEvent(&f, &close);
    EXPECT_EQ(f.lastQueryMode, vbFormControlMenu);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(f.isVisible());

    f.refuseQuery = 0;
    f.refuseUnload = 1;  // Form_Unload may refuse as well
    EXPECT_FALSE(f.Unload());
    EXPECT_TRUE(f.isVisible());

    f.refuseUnload = 0;
    QCloseEvent close2;
    QApplication::sendEvent(&f, &close2);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(f.isVisible());
}

// A form whose query-unload handler runs a hook (closing other windows).
class HookForm : public LogForm {
public:
    using LogForm::LogForm;
    std::function<void()> onQuery;

protected:
    void Form_QueryUnload(int16_t& cancel, int mode) override {
        LogForm::Form_QueryUnload(cancel, mode);
        if (onQuery) onQuery();
    }
};

TEST_F(FormsTest, NestedUnloadOfTheSameFormRunsOnce) {
    // Closing A closes B, whose closing closes A again.
    forms().add("A", [] { return std::make_unique<HookForm>("A"); });
    forms().add("B", [] { return std::make_unique<HookForm>("B"); });
    auto& a = forms().get<HookForm>("A");
    auto& b = forms().get<HookForm>("B");
    a.onQuery = [&] { b.Unload(); };
    b.onQuery = [&] { a.Unload(); };
    a.Show();
    b.Show();
    eventLog.clear();
    EXPECT_TRUE(a.Unload());
    EXPECT_FALSE(a.isLoaded());
    EXPECT_FALSE(b.isLoaded());
    EXPECT_EQ(eventLog, (std::vector<std::string>{"A.QueryUnload1", "B.QueryUnload1", "B.Unload", "A.Unload"}));
}

TEST_F(FormsTest, MainWindowThatOpensTheNextOneWhileClosing) {
    // The breakdown loads the job form again when it closes, however it closes.
    forms().add("uchi", [] { return std::make_unique<HookForm>("uchi"); });
    auto& breakdown = forms().get<HookForm>("uchi");
    breakdown.onQuery = [] { forms().openMain("KTOROKU"); };
    forms().openMain("uchi");
    QCloseEvent close;
    QApplication::sendEvent(&breakdown, &close);
    EXPECT_FALSE(breakdown.isLoaded());
    EXPECT_TRUE(forms().isLoaded("KTOROKU"));
    EXPECT_EQ(forms().mainWindow(), &form("KTOROKU"));
    EXPECT_EQ(activeForm(), &form("KTOROKU"));
}

TEST_F(FormsTest, ProgramEndsWhenTheLastFormUnloadsButNotBetweenMainWindows) {
    int ends = 0;
    endProgramWhenNoFormLoaded([&] { ++ends; });
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
    forms().openMain("MainMenu");
    forms().openMain("KTOROKU");  // the menu unloads itself and loads the job form
    QApplication::processEvents();
    EXPECT_EQ(ends, 0);
    form("KTOROKU").Unload();
    EXPECT_EQ(ends, 0);  // not before the current handler has returned
    QApplication::processEvents();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(loadedFormCount(), 0);
    endProgramWhenNoFormLoaded(nullptr);
    EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());
    form("uchi").Show();
    form("uchi").Unload();
    QApplication::processEvents();
    EXPECT_EQ(ends, 1);
}

TEST_F(FormsTest, DisabledFormIgnoresTheCloseBox) {
    LogForm& f = form("uchi");
    f.Show();
    f.setEnabled(false);
    QCloseEvent close;
    QApplication::sendEvent(&f, &close);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(f.lastQueryMode, -1);
}

// Handlers that raise runtime errors from window-system events.
class FailingForm : public Form {
public:
    FailingForm() : Form("FAILING") {}
    int resizes = 0;

protected:
    void Form_Resize() override {
        ++resizes;
        vb::raise(6);
    }
    void Form_QueryUnload(int16_t&, int) override { vb::raise(53); }
};

TEST(FormErrors, ResizeErrorsAreIgnoredAndCloseBoxErrorsReachTheHandler) {
    std::vector<int> reported;
    auto previous = setUnhandledErrorHandler([&](const vb::PlatformError& e) { reported.push_back(e.number()); });
    {
        FailingForm f;
        f.Show();
        f.resize(300, 200);
        QApplication::processEvents();
        EXPECT_GE(f.resizes, 1);
        EXPECT_TRUE(reported.empty());
        QCloseEvent close;
        QApplication::sendEvent(&f, &close);
        EXPECT_EQ(reported, std::vector<int>{53});
        EXPECT_TRUE(f.isLoaded());  // the unload did not go through
        f.hide();
    }
    setUnhandledErrorHandler(previous);
}

TEST_F(FormsTest, UnloadResetsWindowStateButKeepsMembers) {
    LogForm& f = form("KTOROKU");
    f.Show();
    f.moduleCounter = 7;
    f.setCaption("ジョブ 12");
    f.setEnabled(false);
    f.Unload();
    EXPECT_EQ(&forms().get("KTOROKU"), &f);  // the same default instance
    EXPECT_EQ(f.moduleCounter, 7);
    EXPECT_EQ(f.Caption(), "KTOROKU design");
    EXPECT_TRUE(f.isEnabled());
    eventLog.clear();
    f.Show();
    EXPECT_EQ(eventLog, (std::vector<std::string>{"KTOROKU.Load", "KTOROKU.Activate"}));
}

TEST_F(FormsTest, OneMainWindowAtATime) {
    ASSERT_NE(forms().openMain("MainMenu"), nullptr);
    forms().openMain("KTOROKU");
    EXPECT_FALSE(forms().isLoaded("MainMenu"));
    EXPECT_EQ(forms().mainWindow(), &form("KTOROKU"));

    // A main window that refuses to close keeps its place.
    form("KTOROKU").refuseQuery = 1;
    EXPECT_EQ(forms().openMain("uchi"), nullptr);
    EXPECT_TRUE(forms().isLoaded("KTOROKU"));
    EXPECT_FALSE(forms().isLoaded("uchi"));
    EXPECT_EQ(forms().mainWindow(), &form("KTOROKU"));
}

TEST_F(FormsTest, RegistryNamesIgnoreCaseAndUnknownNamesFail) {
    EXPECT_EQ(&forms().get("ktoroku"), &forms().get("KTOROKU"));
    EXPECT_EQ(forms().find("MEITAN"), nullptr);  // not created until asked for
    EXPECT_FALSE(forms().isLoaded("MEITAN"));
    try {
        forms().get("NOSUCH");
        ADD_FAILURE();
    } catch (const vb::PlatformError& e) {
        EXPECT_EQ(e.number(), 5);
    }
    auto extra = forms().create("uchi");  // a further instance, not the default one
    EXPECT_NE(extra.get(), &forms().get("uchi"));
}

TEST_F(FormsTest, UnloadAllGoesFromTheLastOpenedAndSkipsRefusals) {
    form("MainMenu").Show();
    forms().openCompanion("MEITAN", form("MainMenu"));
    form("uchi").Show();
    form("uchi").refuseQuery = 1;
    eventLog.clear();
    forms().unloadAll();
    EXPECT_EQ(eventLog, (std::vector<std::string>{"uchi.QueryUnload1", "MEITAN.QueryUnload1", "MEITAN.Unload",
                                                  "MainMenu.Activate", "MainMenu.QueryUnload1", "MainMenu.Unload"}));
    EXPECT_EQ(forms().loadedForms(), std::vector<Form*>{&form("uchi")});
}

TEST_F(FormsTest, ModalFormBlocksUntilItUnloadsThenTheCallerIsActiveAgain) {
    LogForm& menu = form("MainMenu");
    menu.Show();
    LogForm& about = form("tanka_d");
    about.onLoad = [&] { about.Show(); };  // the form shows itself while loading
    bool blockedMeanwhile = false;
    QTimer::singleShot(0, [&] {
        blockedMeanwhile = QApplication::activeModalWidget() == &about;
        eventLog.push_back("user closes");
        QCloseEvent close;
        QApplication::sendEvent(&about, &close);
    });
    eventLog.clear();
    about.ShowModal();
    eventLog.push_back("after ShowModal");
    EXPECT_TRUE(blockedMeanwhile);
    EXPECT_EQ(eventLog, (std::vector<std::string>{"tanka_d.Load", "tanka_d.Activate", "user closes",
                                                  "tanka_d.QueryUnload0", "tanka_d.Unload", "MainMenu.Activate",
                                                  "after ShowModal"}));
    EXPECT_EQ(activeForm(), &menu);
}

TEST_F(FormsTest, DestroyedCompanionGivesItsOpenerBack) {
    LogForm& opener = form("uchi");
    opener.Show();
    {
        auto sheet = forms().create("MEITAN");  // a further instance owned by its caller
        opener.showCompanion(*sheet, OpenerMode::Hide);
        EXPECT_FALSE(opener.isVisible());
    }
    EXPECT_TRUE(opener.isVisible());
    EXPECT_EQ(activeForm(), &opener);
}

TEST_F(FormsTest, PlacementInTwips) {
    setScreenSizeTwips(12000, 9000);
    // Sizes are outer sizes, frame included. A form not shown yet takes the
    // frame of the windows shown before it: none in a program that has shown
    // none, the frame the window system gave the last one otherwise.
    struct Case {
        const char* what;
        const char* shownBefore;  // nullptr: no window shown yet
        const char* placed;
    } framings[] = {
        {"no window shown before", nullptr, "MEITAN"},
        {"a framed window shown before", "uchi", "tanka_d"},
    };
    for (const auto& framing : framings) {
        SCOPED_TRACE(framing.what);
        vb::resetSharedState();
        int32_t frameHeight = 0;
        if (framing.shownBefore) {
            LogForm& shown = form(framing.shownBefore);
            shown.Show();
            frameHeight = twipsFromPixels(shown.frameGeometry().height() - shown.height());
            EXPECT_EQ(shown.Height(), twipsFromPixels(shown.frameGeometry().height()));
            shown.Unload();
        }
        LogForm& f = form(framing.placed);
        f.Move(0, 0, 3000, 1500);
        EXPECT_EQ(f.Width(), 3000);
        EXPECT_EQ(f.Height(), 1500);
        struct Place {
            std::function<void()> place;
            int32_t left, top;
        } places[] = {
            {[&] { f.placeCentred(); }, 4500, 3750},
            {[&] { f.placeBottomRight(); }, 9000, 7500},
            {[&] { f.placeRightCentred(); }, 9000, 3750},
            {[&] { f.Move(15, 285); }, 15, 285},
        };
        for (const auto& p : places) {
            p.place();
            EXPECT_EQ(f.Left(), p.left);
            EXPECT_EQ(f.Top(), p.top);
        }
        f.placeTopLeftFullWidth();
        EXPECT_EQ(f.Left(), 0);
        EXPECT_EQ(f.Top(), 0);
        EXPECT_EQ(f.Width(), 12000);
        // 95 % of the screen height, as several forms set it.
        f.setHeight(screenHeightTwips() * 0.95);
        EXPECT_EQ(f.Height(), 8550);
        EXPECT_EQ(f.ScaleHeight(), f.Height() - frameHeight);
    }
}

TEST(Screen, FactorAndTwipsOfTheRealScreen) {
    struct Case {
        int32_t width;
        float factor;
    } cases[] = {{9999, 0.68f}, {10000, 0.85f}, {19200, 0.85f}, {0, 0.68f}};
    for (const auto& c : cases) EXPECT_EQ(screenFactorFor(c.width), c.factor) << c.width;
    // The offscreen screen has 96 dpi: 15 twips a pixel.
    EXPECT_EQ(twipsPerPixel(), 15.0);
    QRect px = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(screenWidthTwips(), px.width() * 15);
    EXPECT_EQ(screenHeightTwips(), px.height() * 15);
    EXPECT_EQ(screenFactor(), px.width() * 15 >= 10000 ? 0.85f : 0.68f);
}

TEST(Clipboard, TextGoesOnAndComesBack) {
    clipboardClear();
    EXPECT_EQ(clipboardGetText(), std::optional<std::string>(""));
    clipboardSetText("側溝");
    EXPECT_EQ(clipboardGetText(), std::optional<std::string>("側溝"));
}

TEST_F(FormsTest, AShownFormIsKeptWhollyOnTheScreen) {
    setScreenSizeTwips(12000, 9000);  // 800 × 600 pixels
    struct Case {
        double left, top, width, height;
        QRect expected;  // pixels
    } cases[] = {
        {0, 0, 6000, 4500, {0, 0, 400, 300}},             // inside: left alone
        {9000, 7500, 6000, 4500, {400, 300, 400, 300}},   // past the corner: moved in
        {0, 4500, 15000, 12000, {0, 0, 800, 600}},        // larger than the screen: made smaller
    };
    for (const Case& c : cases) {
        LogForm& f = form("MEITAN");
        f.Show();
        f.Move(c.left, c.top, c.width, c.height);
        f.Hide();
        f.Show();
        testsupport::waitUntilPlaced(f);
        // The frame as the window system draws it counts: only its size is given.
        const QRect frame = f.frameGeometry();
        EXPECT_TRUE(QRect(0, 0, 800, 600).contains(frame)) << c.left << "," << c.top;
        EXPECT_EQ(frame.topLeft(), c.expected.topLeft()) << c.left << "," << c.top;
        f.Unload();
    }
}

}  // namespace
