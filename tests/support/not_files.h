#pragma once
// What stands where the program reads a file of its own or one the user
// picked, yet is no file: a FIFO (an open for reading would wait for a
// writer for ever), a folder, a device. And a guard that ends the test
// program with a message when a case waits instead of being refused, so that
// a wait fails the test rather than blocking it.
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testsupport {

enum class NotAFile { Fifo, Folder, Device, LinkToFile };

inline constexpr NotAFile kNotFiles[] = {NotAFile::Fifo, NotAFile::Folder, NotAFile::Device};

inline const char* nameOf(NotAFile n) {
    switch (n) {
        case NotAFile::Fifo:
            return "a FIFO";
        case NotAFile::Folder:
            return "a folder";
        case NotAFile::Device:
            return "a device";
        case NotAFile::LinkToFile:
            return "a link to a file outside";
    }
    return "";
}

// Puts `n` at `at` (whatever stood there taken away first; a link leads to
// `outsideFile`). The device is
// /dev/zero's (a node made where the test may make one, else a link to
// /dev/zero itself: reading it never ends).
inline void putNotAFile(NotAFile n, const std::filesystem::path& at, const std::filesystem::path& outsideFile = {}) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove_all(at, ec);
    switch (n) {
        case NotAFile::Fifo:
            if (::mkfifo(at.c_str(), 0666) != 0) throw std::runtime_error("mkfifo " + at.string());
            break;
        case NotAFile::Folder:
            fs::create_directory(at);
            break;
        case NotAFile::Device:
            if (::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) fs::create_symlink("/dev/zero", at);
            break;
        case NotAFile::LinkToFile:
            fs::create_symlink(outsideFile, at);
            break;
    }
}


// Whether `text` names `name` the way a refusal by name does:
// "FOLDER/ の NAME は…".
inline bool namesAsRefused(std::string_view text, std::string_view name) {
    for (std::size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1))
        if (text.substr(0, at).ends_with(" の ") && text.substr(at + name.size()).starts_with(" は")) return true;
    return false;
}

// While it lives, a case that waits longer than `seconds` ends the test
// program, saying which case waited.
class WaitGuard {
public:
    WaitGuard(const std::string& what, unsigned seconds) {
        const std::string line = "waited instead of refusing: " + what + "\n";
        std::strncpy(message(), line.c_str(), kLength - 1);
        struct sigaction on {};
        on.sa_handler = [](int) {
            const char* m = message();
            [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, m, std::strlen(m));
            ::_exit(3);
        };
        sigemptyset(&on.sa_mask);
        ::sigaction(SIGALRM, &on, &previous_);
        ::alarm(seconds);
    }
    ~WaitGuard() {
        ::alarm(0);
        ::sigaction(SIGALRM, &previous_, nullptr);
    }
    WaitGuard(const WaitGuard&) = delete;
    WaitGuard& operator=(const WaitGuard&) = delete;

private:
    static constexpr std::size_t kLength = 512;
    static char* message() {
        static char text[kLength] = {};
        return text;
    }
    struct sigaction previous_ {};
};

}  // namespace testsupport
