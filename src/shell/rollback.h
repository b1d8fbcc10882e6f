#pragma once
// Puts shared values back when a command fails part-way: made before the
// command with the values it may change, it copies them, and unless commit()
// is called once the command has succeeded, its end (a return that skips the
// commit or an error passing through) assigns the copies back.
//
//     shell::Rollback kept(s.CurrentJobNo, s.CurrentJobRecord);
//     step();        // may throw: both values are put back
//     kept.commit();
#include <tuple>

namespace shell {

template <class... T>
class Rollback {
public:
    explicit Rollback(T&... values) : targets_(values...), saved_(values...) {}
    ~Rollback() {
        if (!committed_) targets_ = saved_;
    }
    Rollback(const Rollback&) = delete;
    Rollback& operator=(const Rollback&) = delete;

    // The command succeeded: the values stay as it left them.
    void commit() { committed_ = true; }

private:
    std::tuple<T&...> targets_;
    std::tuple<T...> saved_;
    bool committed_ = false;
};

}  // namespace shell
