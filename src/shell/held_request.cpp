/*
 * Words the refusal: no window name means a request was read but never handed over.
 */
#include "shell/held_request.h"

namespace shell {

MissingRequest::MissingRequest(const std::string& window)
    : std::logic_error(window.empty() ? "a window that serves another was opened without the request it serves"
                                      : "window " + window + " serves no request of this kind") {}

}  // namespace shell
