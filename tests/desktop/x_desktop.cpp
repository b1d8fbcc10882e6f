/*
 * Runs a private X server and a window manager as child processes and drives them over a single
 * Xlib connection. The constructor brings up the server, then the connection, then the window
 * manager, and the destructor undoes them in the reverse order. Key presses go through XTest as
 * real input, while activation and focus events are sent straight to a window. Window state is
 * read from properties that the window manager keeps. The calls that send keys or events use the
 * connection unchecked, so `ready()` has to be true before them.
 */
#include "x_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <chrono>
#include <cstring>
#include <sstream>

namespace desktoptest {

namespace {

using namespace std::chrono_literals;

// Polls every 20 ms and asks once more after the deadline, so a condition met during the last
// sleep still counts and a zero limit still tests once. The predicate may have side effects:
// polling ends at its first true.
template <class Pred>
bool waitUntil(Pred pred, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return pred();
}

}  // namespace

// The pointer arrays borrow the strings' own buffers and are built before the fork, so the child
// has no memory to allocate between fork and exec. If fork fails, `pid_` is -1 and the object
// counts as not running.
Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& log) {
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        // A process group of its own keeps a Ctrl+C in the test's terminal from reaching the child
        // directly.
        setpgid(0, 0);
        // Appending lets the server and the window manager share one log without overwriting each
        // other.
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        const int in = open("/dev/null", O_RDONLY);
        if (in >= 0) dup2(in, 0);
        execvpe(args[0], args.data(), envp.data());
        // Reached only when exec failed. `_exit` skips the exit handlers and stdio buffers copied
        // from the parent, which sees the failure as a process that is no longer running.
        _exit(127);
    }
}

Process::~Process() { stop(); }

// Ends the process held so far before taking over the other's, whose pid is cleared so that its
// destructor kills nothing.
Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        stop();
        pid_ = other.pid_;
        other.pid_ = -1;
    }
    return *this;
}

// Also reaps a child that has ended. Its pid is then forgotten, as the system may give the number
// to another process. A child held by `pause()` still counts as running.
bool Process::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
    }
    return true;
}

void Process::pause() {
    if (pid_ > 0) kill(pid_, SIGSTOP);
}

void Process::resume() {
    if (pid_ > 0) kill(pid_, SIGCONT);
}

void Process::stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGCONT);  // a process held still would not hear SIGTERM
    kill(pid_, SIGTERM);
    // `running()` reaps the child as it polls, so the blocking wait below is needed only after
    // SIGKILL.
    if (!waitUntil([this] { return !running(); }, 2000ms)) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    pid_ = -1;
}

XDesktop::XDesktop(int width, int height) : width_(width), height_(height) {
    int first = 100;
    if (const char* f = std::getenv("VARNEL_DESKTOP_FIRST_DISPLAY")) first = std::atoi(f);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    log_ = std::filesystem::temp_directory_path() / ("varnel-desktop-" + std::to_string(getpid()) + ".log");
    const std::string& log = log_;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // Tries ten display numbers, :100 to :109 by default, passing over those whose lock file or
    // socket exists.
    for (int n = first; n < first + 10 && !display_; ++n) {
        if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock") ||
            std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)))
            continue;
        const std::string name = ":" + std::to_string(n);
        Process xvfb({"Xvfb", name, "-screen", "0", screen, "-nolisten", "tcp"}, env, log);
        // Ends early if the server dies. A server that never answered is stopped by `xvfb`'s
        // destructor at the end of the round, before the next number is tried.
        waitUntil([&] { return !xvfb.running() || (display_ = XOpenDisplay(name.c_str())) != nullptr; }, 5000ms);
        if (display_) {
            name_ = name;
            xvfb_ = std::move(xvfb);
        }
    }
    if (!display_) {
        error_ = "no virtual X server could be started (Xvfb, displays from :" + std::to_string(first) + "; see " +
                 log + ")";
        return;
    }
    int ev = 0, er = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &ev, &er, &major, &minor)) {
        error_ = "the X server has no XTest";
        return;
    }
    // The requests sent to the window manager reach this connection too.
    XSelectInput(display_, DefaultRootWindow(display_), StructureNotifyMask);
    std::vector<std::string> wmEnv = env;
    wmEnv.push_back("DISPLAY=" + name_);
    wm_ = Process({"openbox", "--sm-disable"}, wmEnv, log);
    // A window manager sets this property on the root window once it has taken charge, so its
    // presence means that windows will be managed.
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    const bool up = waitUntil(
        [&] {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            const bool has = XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False, XA_WINDOW,
                                                &type, &format, &count, &after, &data) == Success &&
                             count == 1;
            if (data) XFree(data);
            // A dead window manager ends the wait too, which is why `running()` is asked again
            // afterwards.
            return has || !wm_.running();
        },
        10000ms);
    if (!up || !wm_.running()) error_ = "the window manager openbox did not start (see " + log + ")";
}

// The connection is closed before the server stops, because Xlib ends the whole program when it
// finds its server gone.
XDesktop::~XDesktop() {
    wm_.stop();
    if (display_) XCloseDisplay(display_);
    xvfb_.stop();
    std::error_code ignored;
    if (error_.empty()) std::filesystem::remove(log_, ignored);
}

void XDesktop::press(unsigned long keysym, bool down) {
    // A keysym that no key of the server's keyboard carries gives code 0 and is dropped silently,
    // as is a misspelt key name.
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    if (code == 0) return;
    XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
    // Waits until the server has handled the event, not merely until it was sent.
    XSync(display_, False);
}

void XDesktop::key(const std::string& combination) {
    std::vector<unsigned long> keys;
    std::stringstream in(combination);
    for (std::string part; std::getline(in, part, '+');) {
        if (part == "alt")
            part = "Alt_L";
        else if (part == "shift")
            part = "Shift_L";
        else if (part == "ctrl")
            part = "Control_L";
        keys.push_back(XStringToKeysym(part.c_str()));
    }
    // Pressed in the order written and released in reverse: "alt+j" is Alt down, j down, j up, Alt
    // up.
    for (unsigned long k : keys) press(k, true);
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) press(*k, false);
    std::this_thread::sleep_for(30ms);
}

void XDesktop::type(const std::string& text) {
    for (char c : text) {
        // A letter or digit is its own key name. A capital is sent as its small letter with Shift
        // held: "B" is Shift down, b down, b up, Shift up.
        const char plain[2] = {static_cast<char>(std::tolower(static_cast<unsigned char>(c))), 0};
        // The characters of a path that have a name of their own as keys.
        const char* named = c == '/' ? "slash" : c == '.' ? "period" : c == '-' ? "minus" : c == ' ' ? "space" : nullptr;
        const unsigned long sym = XStringToKeysym(named ? named : plain);
        const bool shift = std::isupper(static_cast<unsigned char>(c)) != 0;
        if (shift) press(XStringToKeysym("Shift_L"), true);
        press(sym, true);
        press(sym, false);
        if (shift) press(XStringToKeysym("Shift_L"), false);
        std::this_thread::sleep_for(30ms);
    }
}

void XDesktop::sendActivationEcho(unsigned long window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1;  // from an application
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers to the client that created the window.
    XSendEvent(display_, window, False, NoEventMask, &e);
    XSync(display_, False);
}

std::vector<unsigned long> XDesktop::takeActivationRequests() {
    const Atom request = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    std::vector<unsigned long> windows;
    // Brings in everything the server has sent so far. The loop then empties the queue, discarding
    // other events, so each request is reported once.
    XSync(display_, False);
    while (XPending(display_) > 0) {
        XEvent e{};
        XNextEvent(display_, &e);
        if (e.type == ClientMessage && e.xclient.message_type == request && e.xclient.data.l[0] == 1)
            windows.push_back(e.xclient.window);
    }
    return windows;
}

void XDesktop::sendFocusIn(unsigned long window) {
    XEvent e{};
    e.xfocus.type = FocusIn;
    e.xfocus.window = window;
    e.xfocus.mode = NotifyNormal;
    e.xfocus.detail = NotifyNonlinear;
    XSendEvent(display_, window, False, NoEventMask, &e);
    XSync(display_, False);
}

unsigned long XDesktop::activeWindow() {
    const Atom active = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    unsigned long id = 0;
    if (XGetWindowProperty(display_, DefaultRootWindow(display_), active, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        count == 1 && data)
        id = *reinterpret_cast<unsigned long*>(data);
    if (data) XFree(data);
    return id;
}

std::string XDesktop::titleOf(unsigned long window) {
    if (!display_ || window == 0) return {};
    const Atom name = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length is asked in 32-bit units, so at most 4096 bytes of title are read; `count` is in
    // bytes.
    if (XGetWindowProperty(display_, window, name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 8)
        title.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    return title;
}

XDesktop::Frame XDesktop::frameOf(unsigned long window) {
    Frame f;
    if (!display_ || window == 0) return f;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, window, &a)) return f;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    long extents[4] = {0, 0, 0, 0};  // left, right, top, bottom
    const Atom frame = XInternAtom(display_, "_NET_FRAME_EXTENTS", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A window without frame extents keeps the zeros, and its bare area is returned.
    if (XGetWindowProperty(display_, window, frame, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        count == 4 && data)
        for (int i = 0; i < 4; ++i) extents[i] = reinterpret_cast<long*>(data)[i];
    if (data) XFree(data);
    // Contents at (101, 121), sized 300 x 200, with extents 1, 1, 20, 5 give left 100, top 101,
    // right 402, bottom 326.
    f.left = x - static_cast<int>(extents[0]);
    f.top = y - static_cast<int>(extents[2]);
    f.right = x + a.width + static_cast<int>(extents[1]);
    f.bottom = y + a.height + static_cast<int>(extents[3]);
    return f;
}

}  // namespace desktoptest
