#include "shell/print_handover.h"

namespace shell {

void PrintHandover::reset() { *this = PrintHandover{}; }

PrintHandover& printHandover() {
    static PrintHandover h;
    return h;
}

}  // namespace shell
