#include "shell/job_window_links.h"

namespace shell {

JobWindowLinks& jobWindowLinks() {
    static JobWindowLinks links;
    return links;
}

}  // namespace shell
