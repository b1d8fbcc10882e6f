#include "shell/job_window_links.h"

#include "platform/vb/reset_registry.h"

namespace shell {

JobWindowLinks& jobWindowLinks() {
    static JobWindowLinks links;
    return links;
}

// No window has filled in its links yet.
const vb::ResetRegistration resetJobWindowLinks{[] { jobWindowLinks() = JobWindowLinks{}; }};

}  // namespace shell
