#pragma once
// Makes another folder the current data area for as long as a scope runs.
//
// Every store names its files through DataFolderPath (shell::dataFile), so a
// copy into another data area writes there by running the store's writers
// inside an AreaScope on the target. The area that was current before is put
// back on every way out, an exception included; the stores' open-file caches
// and slot indexes are keyed by path, so nothing of the target stays attached
// to the current area afterwards.
#include <string>

namespace shell {

class AreaScope {
public:
    // `folder` with or without its closing separator ("/" or "\").
    explicit AreaScope(const std::string& folder);
    ~AreaScope();
    AreaScope(const AreaScope&) = delete;
    AreaScope& operator=(const AreaScope&) = delete;

private:
    std::string saved_;
};

// A folder with its closing "/" (a closing "\" is kept as it is).
std::string withClosingSeparator(const std::string& folder);

}  // namespace shell
