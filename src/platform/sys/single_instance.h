#pragma once
// One running copy per program folder: the first start holds a lock file in
// the runtime (or temp) folder; a second start sees the lock and ends quietly.
// Where the lock file cannot be opened or locked at all (a runtime folder on
// a file system without locks), the guard is not had: the copy runs, and
// problem() says why, for the program to tell the user.
#include <string>

namespace sys {

class SingleInstance {
public:
    // key: usually the program folder; the lock name is derived from it.
    explicit SingleInstance(const std::string& key);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool isFirst() const { return first_; }
    const std::string& lockPath() const { return lockPath_; }
    // "LOCKFILE がロックできません（reason）。" when the guard could not be
    // had for a reason other than another copy holding it; else empty.
    const std::string& problem() const { return problem_; }

private:
    std::string lockPath_;
    std::string problem_;
    int fd_ = -1;
    bool first_ = false;
};

}  // namespace sys
