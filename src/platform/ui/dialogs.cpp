/*
 * Sends the program's dialogs to one provider and keeps the application title and the wait
 * cursors. msgBox, inputBox and beep go through dialogs(), which takes the installed provider
 * first, the reporting one on the offscreen platform next, and the Qt one otherwise. The helpers
 * on button sets work out from the style alone which results a message box can give.
 * installWindowInteraction hands the vb layer an object that forwards to these same functions. The
 * shared state sits in function-local statics without locks.
 */
#include "platform/ui/dialogs.h"

#include "platform/ui/beep_flash.h"
#include "platform/ui/progress_window.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/window_activation.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <memory>
#include <vector>

namespace ui {

namespace {

// A local static is built at first use, so the title can be set even while other globals are still
// being initialised.
std::string& titleStore() {
    static std::string title;
    return title;
}

// Null means that no provider is installed. The pointer is not owned.
DialogProvider*& installed() {
    static DialogProvider* provider = nullptr;
    return provider;
}

// On the offscreen platform nobody can answer a real dialog: a dialog that
// no test scripted is reported at once instead of waiting forever (the test
// program's handler fails the running test, scripted_dialogs.h), and is
// cancelled as its Escape would cancel it.
class NobodyToAnswer : public DialogProvider {
public:
    int msgBox(const std::string& prompt, int style, const std::string& title) override {
        // The quotes are left open on purpose, since fail puts one before and one after the text:
        // message box "Save?" style 4 title "App" shown without a scripted answer.
        fail("message box", prompt + "\" style " + std::to_string(style) + " title \"" + title);
        return unansweredResult(style);
    }
    std::optional<std::string> inputBox(const std::string& prompt, const std::string&, const std::string&) override {
        fail("input box", prompt);
        return std::nullopt;
    }
    std::optional<std::string> fileDialog(const FileDialogRequest& r, bool save) override {
        fail(save ? "save dialog" : "open dialog", r.DialogTitle);
        return std::nullopt;
    }
    std::optional<std::string> folderDialog(const std::string& title, const std::string&) override {
        fail("folder dialog", title);
        return std::nullopt;
    }
    bool fontDialog(FontRequest& r) override {
        fail("font dialog", r.FontName);
        return false;
    }
    bool printDialog(PrintRequest& r) override {
        fail("print dialog", r.printerName);
        return false;
    }
    void beep() override {}

private:
    static void fail(const char* kind, const std::string& what) {
        reportUnexpectedDialog(std::string(kind) + " \"" + what + "\" shown without a scripted answer");
    }
};

// Without a GUI application the cast gives null, and the platform name is not asked for.
bool offscreen() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           QGuiApplication::platformName() == QLatin1String("offscreen");
}

int& cursorDepth() {
    static int depth = 0;
    return depth;
}

}  // namespace

// Each character is the result value of one button, in the order of the buttons: "\6\7" is vbYes,
// then vbNo. defaultResult relies on that order. A style not listed counts as a lone OK.
std::string_view buttonsOf(int buttons) {
    switch (buttons) {
    case vbOKCancel: return "\1\2";
    case vbAbortRetryIgnore: return "\3\4\5";
    case vbYesNoCancel: return "\6\7\2";
    case vbYesNo: return "\6\7";
    case vbRetryCancel: return "\4\2";
    default: return "\1";
    }
}

bool offersResult(int style, int result) {
    for (char c : buttonsOf(styleButtons(style)))
        if (c == result) return true;
    return false;
}

int defaultResult(int style) {
    std::string_view set = buttonsOf(styleButtons(style));
    // The default button is stored in steps of 256, so the shift gives its index: 256 >> 8 is 1,
    // which for vbYesNo picks vbNo.
    std::size_t index = static_cast<std::size_t>(styleDefaultButton(style) >> 8);
    // A default beyond the last button falls back to the first, as the system box does.
    if (index >= set.size()) index = 0;
    return set[index];
}

// Escape answers Cancel where there is one, and OK on a box with a single button. Yes/No gives No,
// or Yes when the style carries vbEscapeStops. Abort/Retry/Ignore has no answer for Escape, hence
// the 0.
int escapeResult(int style) {
    int buttons = styleButtons(style);
    if (offersResult(style, vbCancel)) return vbCancel;
    if (buttons == vbOKOnly || buttonsOf(buttons).size() == 1) return vbOK;
    if (buttons == vbYesNo) return (style & vbEscapeStops) ? vbYes : vbNo;
    return 0;
}

// Sets without Cancel and with several buttons take the default button here, not the Escape
// answer: a plain vbYesNo gives vbYes. So the 0 of escapeResult never comes out of this function.
int unansweredResult(int style) {
    const bool cancels = offersResult(style, vbCancel) || buttonsOf(styleButtons(style)).size() == 1;
    return cancels ? escapeResult(style) : defaultResult(style);
}

void setAppTitle(const std::string& title) { titleStore() = title; }
const std::string& appTitle() { return titleStore(); }

// The choice is made anew at each call, so installing or removing a provider takes effect with the
// next dialog.
DialogProvider& dialogs() {
    if (installed()) return *installed();
    if (offscreen()) {
        static NobodyToAnswer nobody;
        return nobody;
    }
    static QtDialogProvider qt;
    return qt;
}

// Returns the provider that was there, so that a caller can put it back afterwards. The new one
// must outlive its installation; null goes back to the built-in choice.
DialogProvider* installDialogProvider(DialogProvider* provider) {
    DialogProvider* previous = installed();
    installed() = provider;
    return previous;
}

// Only a missing title is replaced by the application title; an empty one that was given stays
// empty.
int msgBox(const std::string& prompt, int style, std::optional<std::string> title) {
    return dialogs().msgBox(prompt, style, title ? *title : appTitle());
}

std::string inputBox(const std::string& prompt, std::optional<std::string> title,
                     const std::string& defaultText) {
    auto answer = dialogs().inputBox(prompt, title ? *title : appTitle(), defaultText);
    // A cancelled box and an empty answer both come back as "", so callers cannot tell them apart.
    return answer ? *answer : std::string();
}

void beep() {
    dialogs().beep();
    flashFocus();
}

// Handlers for pending events run inside this call, so a caller's data may have changed when it
// returns.
void doEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void installWindowInteraction() {
    class WindowInteraction : public vb::Interaction {
    public:
        int msgBox(const std::string& prompt, int style, const std::optional<std::string>& title) override {
            // The ui:: is needed: an unqualified msgBox would find this member and call itself.
            // The same holds for the other forwarding methods.
            return ui::msgBox(prompt, style, title);
        }
        std::string inputBox(const std::string& prompt, const std::optional<std::string>& title,
                             const std::string& defaultText) override {
            return ui::inputBox(prompt, title, defaultText);
        }
        void beep() override { ui::beep(); }
        void doEvents() override { ui::doEvents(); }
        void beginWait() override { waits_.push_back(std::make_unique<WaitCursor>()); }
        // Closes the innermost scope; a call without an open one does nothing.
        void endWait() override {
            if (!waits_.empty()) waits_.pop_back();
        }
        void beginProgress(const std::string& caption, const std::string& text) override {
            auto window = std::make_unique<ProgressWindow>(caption, text);
            window->show();
            window->raise();
            askToActivate(*window);
            progressWindows_.push_back(std::move(window));
        }
        bool progress(int percent) override {
            // With no progress window open, events are still handled and the answer is true.
            if (progressWindows_.empty()) {
                ui::doEvents();
                return true;
            }
            return progressWindows_.back()->progress(percent);
        }
        void endProgress() override {
            if (!progressWindows_.empty()) progressWindows_.pop_back();
        }

    private:
        // One window-layer scope per open vb::WaitCursor, innermost last.
        std::vector<std::unique_ptr<WaitCursor>> waits_;
        // The windows of the open vb::ProgressWindows, innermost last.
        std::vector<std::unique_ptr<ProgressWindow>> progressWindows_;
    };
    // Static, because the vb layer keeps using the pointer after this function returns. A second
    // call installs the same object, with its open scopes.
    static WindowInteraction interaction;
    vb::installInteraction(&interaction);
}

WaitCursor::WaitCursor() {
    ++cursorDepth();
    // Remembered so that the destructor takes off only a cursor that was really put on; Qt stacks
    // override cursors, so each push needs one pop. The depth counts either way.
    applied_ = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (applied_) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
    --cursorDepth();
    if (applied_) QApplication::restoreOverrideCursor();
}

int waitCursorDepth() { return cursorDepth(); }

namespace {

struct PointerState {
    int16_t pointer = vbDefault;
    bool overrideSet = false;  // whether our override cursor is on the stack
};

PointerState& pointerState() {
    static PointerState s;
    return s;
}

}  // namespace

// Keeps at most one override cursor of its own on Qt's stack: hourglass twice and then default
// makes one push and one pop. Other pointer values are only recorded. Without a QApplication
// overrideSet stays false, so a later call can still show the hourglass.
void setMousePointer(int16_t pointer) {
    PointerState& s = pointerState();
    s.pointer = pointer;
    bool gui = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    bool wantHourglass = pointer == vbHourglass;
    if (wantHourglass && !s.overrideSet && gui) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        s.overrideSet = true;
    } else if (!wantHourglass && s.overrideSet) {
        // This pops the top of a stack shared with WaitCursor. Both push the same shape, so it
        // does not matter whose entry goes first.
        if (gui) QApplication::restoreOverrideCursor();
        s.overrideSet = false;
    }
}

int16_t mousePointer() { return pointerState().pointer; }

}  // namespace ui
