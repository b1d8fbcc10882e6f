#pragma once
// A desktop for the desktop tests: a virtual X server (Xvfb) with the window
// manager openbox, keys sent as a keyboard sends them (XTest, to the window
// the window manager made active), and the active window as the window
// manager says it (_NET_ACTIVE_WINDOW).
#include <sys/types.h>

#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace desktoptest {

// A process started with its own environment, killed when the object goes.
class Process {
public:
    Process() = default;
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& log);
    ~Process();
    Process(Process&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool running();
    void stop();  // SIGTERM, then SIGKILL after a moment
    // Holds the process still (SIGSTOP) and lets it go on (SIGCONT).
    void pause();
    void resume();
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
};

class XDesktop {
public:
    // Starts Xvfb of `width` x `height` on the first free display from
    // VARNEL_DESKTOP_FIRST_DISPLAY (default 100), then openbox. `error`
    // says why when it could not.
    XDesktop(int width, int height);
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    bool ready() const { return display_ != nullptr && error_.empty(); }
    const std::string& error() const { return error_; }
    // ":101"
    const std::string& name() const { return name_; }

    // Presses and releases a key combination written as "alt+j", "shift+Tab",
    // "Return", "Escape", "space" (X key names joined by '+').
    void key(const std::string& combination);
    // Types plain ASCII text (letters, digits and the "/", ".", "-" and " " of
    // a path), a key per character.
    void type(const std::string& text);
    // The X id of the window the window manager holds active (0: none).
    unsigned long activeWindow();
    // A window's title as the window manager shows it (_NET_WM_NAME), "" when
    // it has none.
    std::string titleOf(unsigned long window);
    // Where a window stands on the screen with the frame the window manager
    // put around it (_NET_FRAME_EXTENTS): left, top, right and bottom edges,
    // the right and bottom ones exclusive. All 0 when it cannot be read.
    struct Frame {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    Frame frameOf(unsigned long window);
    int width() const { return width_; }
    int height() const { return height_; }

    // What the X server hands the program that made `window` when a window
    // it asked to activate is mapped late, after the program hid it again:
    // the echo of its activation request (a _NET_ACTIVE_WINDOW message on the
    // window), and the focus-in of the window manager's focus change. The
    // window manager hears neither.
    void sendActivationEcho(unsigned long window);
    void sendFocusIn(unsigned long window);

    // A window manager busy elsewhere: held still, it hears nothing of the
    // program's windows until it goes on, and then handles every window
    // mapped and every activation asked for meanwhile in one go.
    void pauseWindowManager() { wm_.pause(); }
    void resumeWindowManager() { wm_.resume(); }
    // The windows the program asked the window manager to make active (its
    // _NET_ACTIVE_WINDOW requests, as the window manager gets them), in
    // order, since the last call.
    std::vector<unsigned long> takeActivationRequests();

private:
    void press(unsigned long keysym, bool down);

    std::string name_;
    std::string error_;
    int width_ = 0, height_ = 0;
    std::string log_;  // what Xvfb and openbox say, kept when they did not start
    Process xvfb_;
    Process wm_;
    Display* display_ = nullptr;
};

}  // namespace desktoptest
