/*
 * Keeps the program's one set of job-window links and names those still empty; a reset puts an
 * unfilled set in place.
 */
#include "shell/job_window_links.h"

#include "platform/vb/reset_registry.h"

namespace shell {

// Built on the first call; a reset assigns into the same object, so references stay valid.
JobWindowLinks& jobWindowLinks() {
    static JobWindowLinks links;
    return links;
}

std::vector<std::string> EmptyLinks(const char* owner, std::initializer_list<std::pair<const char*, bool>> links) {
    std::vector<std::string> lines;
    for (const auto& [name, filled] : links)
        if (!filled) lines.push_back(std::string("link ") + name + " of the " + owner + " is empty");
    return lines;
}

std::vector<std::string> EmptyJobWindowLinks() {
    const JobWindowLinks& l = jobWindowLinks();
    // A link added to JobWindowLinks needs an entry here, or its being empty goes unreported.
    return EmptyLinks("job windows", {{"closeSheets", static_cast<bool>(l.closeSheets)},
                                      {"openTopSheet", static_cast<bool>(l.openTopSheet)},
                                      {"openJobPrice", static_cast<bool>(l.openJobPrice)},
                                      {"openBasicSheet", static_cast<bool>(l.openBasicSheet)}});
}

// No window has filled in its links yet.
const vb::ResetRegistration resetJobWindowLinks{[] { jobWindowLinks() = JobWindowLinks{}; }};

}  // namespace shell
