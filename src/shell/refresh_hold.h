#pragma once
// While an operation over many sheets runs (a word search over the prices and
// their sheets, the direct print of the basic sheets), the breakdown and the
// sheet windows made active meanwhile skip the refresh of their activation.
// The operation holds it for its own length; holds nest.
namespace shell {

class ActivateRefreshHold {
public:
    ActivateRefreshHold() { ++count(); }
    ~ActivateRefreshHold() { --count(); }
    ActivateRefreshHold(const ActivateRefreshHold&) = delete;
    ActivateRefreshHold& operator=(const ActivateRefreshHold&) = delete;

    // Whether an operation holds the refresh now.
    static bool held() { return count() > 0; }

private:
    static int& count() {
        static int n = 0;
        return n;
    }
};

}  // namespace shell
