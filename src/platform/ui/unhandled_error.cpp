#include "platform/ui/unhandled_error.h"

#include <iostream>

namespace ui {

namespace {

UnhandledErrorHandler& handlerSlot() {
    static UnhandledErrorHandler handler;
    return handler;
}

struct RoadHooks {
    std::function<void()> begin, end;
    int depth = 0;
};

RoadHooks& roadHooks() {
    static RoadHooks hooks;
    return hooks;
}

}  // namespace

void setRoadHooks(std::function<void()> begin, std::function<void()> end) {
    roadHooks().begin = std::move(begin);
    roadHooks().end = std::move(end);
}

namespace detail {

void enterRoad() {
    RoadHooks& h = roadHooks();
    if (h.depth++ == 0 && h.begin) h.begin();
}

void leaveRoad() {
    RoadHooks& h = roadHooks();
    if (--h.depth == 0 && h.end) h.end();
}

}  // namespace detail

SeparateRoads::SeparateRoads() : outerDepth_(roadHooks().depth) {
    RoadHooks& h = roadHooks();
    if (h.depth > 0 && h.end) h.end();
    h.depth = 0;
}

SeparateRoads::~SeparateRoads() {
    RoadHooks& h = roadHooks();
    h.depth = outerDepth_;
    if (h.depth > 0 && h.begin) h.begin();
}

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
