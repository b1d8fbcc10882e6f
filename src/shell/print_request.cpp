#include "shell/print_request.h"

#include <map>
#include <string>

#include "platform/vb/reset_registry.h"

namespace shell {

namespace {

std::map<std::string, PrintFunction>& table() {
    static std::map<std::string, PrintFunction> t;
    return t;
}

}  // namespace

void registerPrint(const char* name, PrintFunction print) { table()[name] = std::move(print); }

bool hasPrint(const char* name) { return table().count(name) > 0; }

PrintFunction registeredPrint(const char* name) {
    const auto it = table().find(name);
    return it == table().end() ? PrintFunction{} : it->second;
}

bool runPrint(const char* name, const PrintRequest& request) {
    const auto it = table().find(name);
    if (it == table().end()) return false;
    // A copy: the print may register again while it runs.
    const PrintFunction print = it->second;
    print(request);
    return true;
}

// No print registered until the print library registers its own.
const vb::ResetRegistration resetPrintFunctions{[] { table().clear(); }};

}  // namespace shell
