#pragma once
// One running copy per program folder: the first start holds a lock file in
// the runtime (or temp) folder; a second start sees the lock and ends quietly.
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

private:
    std::string lockPath_;
    int fd_ = -1;
    bool first_ = false;
};

}  // namespace sys
