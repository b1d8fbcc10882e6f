#include "platform/ui/unhandled_error.h"

#include <iostream>

namespace ui {

namespace {

UnhandledErrorHandler& handlerSlot() {
    static UnhandledErrorHandler handler;
    return handler;
}

}  // namespace

UnhandledErrorHandler setUnhandledErrorHandler(UnhandledErrorHandler handler) {
    UnhandledErrorHandler previous = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return previous;
}

bool reportUnhandledError(const vb::PlatformError& error) {
    if (handlerSlot()) return handlerSlot()(error);
    std::cerr << "unhandled error " << error.what() << "\n";
    return false;
}

}  // namespace ui
