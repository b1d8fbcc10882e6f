#pragma once
// The questions, beeps, hourglass, event pumping and progress windows that
// rules and stores may use without knowing any window: MsgBox, InputBox,
// Beep, WaitCursor, DoEvents and ProgressWindow.
//
// The window layer implements Interaction and installs it at start-up (the
// program's main and the test main call ui::installWindowInteraction), so a
// question asked here is the window layer's message box, scripted answers of
// tests included.  Without an installed implementation MsgBox raises
// std::logic_error (InputBox too), Beep, WaitCursor and DoEvents do nothing
// and a ProgressWindow shows nothing and is never stopped.
#include <optional>
#include <string>

namespace vb {

// Message box styles: buttons + icon + default button, added together.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;
// A Yes/No question whose Yes leaves the work ("…中止しますか？"): Esc and the
// close box answer Yes, so that a user backing out never lets the work go
// on. The program's own bit, added to the style like the others.
inline constexpr int vbEscapeStops = 0x01000000;

// Message box results.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

class Interaction {
public:
    virtual ~Interaction() = default;
    // No title: the application title; an explicitly empty title stays empty.
    virtual int msgBox(const std::string& prompt, int style, const std::optional<std::string>& title) = 0;
    // The typed text; Cancel gives "". No title: the application title.
    virtual std::string inputBox(const std::string& prompt, const std::optional<std::string>& title,
                                 const std::string& defaultText) = 0;
    virtual void beep() = 0;
    virtual void doEvents() = 0;
    // The hourglass from beginWait to the matching endWait; the pairs nest.
    virtual void beginWait() = 0;
    virtual void endWait() = 0;
    // A window over a long piece of work (ProgressWindow below): shown by
    // beginProgress, its gauge set by progress, which lets events run and
    // returns false once the user asked the work to stop, closed by
    // endProgress. The windows nest; the calls go to the innermost. Without
    // a window layer of its own, an implementation only lets events run.
    virtual void beginProgress(const std::string& /*caption*/, const std::string& /*text*/) {}
    virtual bool progress(int /*percent*/) {
        doEvents();
        return true;
    }
    virtual void endProgress() {}
};

// Installs an implementation (nullptr removes it) and returns the previous one.
Interaction* installInteraction(Interaction* interaction);

// Shows a message box and returns the pressed button (vbOK … vbNo).
int MsgBox(const std::string& prompt, int style = vbOKOnly, std::optional<std::string> title = {});
// Asks for a line of text; Cancel returns "".
std::string InputBox(const std::string& prompt, std::optional<std::string> title = {},
                     const std::string& defaultText = {});
// Sounds the bell.
void Beep();
// Lets pending events run (long loops call this, then look whether a stop was asked).
void DoEvents();

// The hourglass while a scope runs (a long search or rewrite of files); nests,
// and is put back on every exit path.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    // The implementation that showed the hourglass, so a scope open while the
    // window layer is swapped still ends where it began.
    Interaction* shownBy_;
};

// A window in sight while a scope runs a long piece of work that the user may
// stop: its title `caption` says what the work is, `text` what it works on,
// and it has a gauge and a 中止 button (Esc and the close box press it). The
// window keeps the keys and the mouse to itself while it is up: nothing else
// starts while the work runs. Closed on every exit path.
class ProgressWindow {
public:
    ProgressWindow(const std::string& caption, const std::string& text);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Sets the gauge (0..100) and lets pending events run (the window is
    // drawn, 中止 can be pressed); false once the user asked to stop, and
    // from then on.
    bool update(int percent);

private:
    Interaction* shownBy_;
    bool stopped_ = false;
};

}  // namespace vb
