/*
 * Holds the program-wide handlers for errors and faults, and runs the begin and end hooks around
 * each road, the outermost guarded handler with those nested in it. enterRoad and leaveRoad must
 * be paired, as they move the shared depth and names together. SeparateRoads sets a running road
 * aside for its lifetime, and reportFault reads the names to tell which command failed.
 */
#include "platform/ui/unhandled_error.h"

#include <QApplication>
#include <QWidget>

#include <iostream>
#include <new>

#include "platform/ui/command_name.h"

namespace ui {

namespace {

UnhandledErrorHandler& handlerSlot() {
    static UnhandledErrorHandler handler;
    return handler;
}

FaultHandler& faultSlot() {
    static FaultHandler handler;
    return handler;
}

struct RoadHooks {
    std::function<void()> begin, end;
    int depth = 0;
    std::vector<const CommandName*> names;  // the guarded handlers of the road, outermost first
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

void enterRoad(const CommandName* name) {
    RoadHooks& h = roadHooks();
    // Only the pointer is kept, so the CommandName must live until the matching leaveRoad.
    h.names.push_back(name);
    // Only the step from depth 0 to 1 runs the hook; nested handlers join the running road.
    if (h.depth++ == 0 && h.begin) h.begin();
}

void leaveRoad() {
    RoadHooks& h = roadHooks();
    if (!h.names.empty()) h.names.pop_back();
    if (--h.depth == 0 && h.end) h.end();
}

}  // namespace detail

SeparateRoads::SeparateRoads() : outerDepth_(roadHooks().depth), outerNames_(std::move(roadHooks().names)) {
    RoadHooks& h = roadHooks();
    // A moved-from vector has no guaranteed content, hence the clear.
    h.names.clear();
    // Ends the outer road early. With depth at 0, handlers run meanwhile start roads of their own,
    // and the destructor begins the outer one again.
    if (h.depth > 0 && h.end) h.end();
    h.depth = 0;
}

SeparateRoads::~SeparateRoads() {
    RoadHooks& h = roadHooks();
    h.depth = outerDepth_;
    h.names = std::move(outerNames_);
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

FaultHandler setFaultHandler(FaultHandler handler) {
    FaultHandler previous = std::move(faultSlot());
    faultSlot() = std::move(handler);
    return previous;
}

void reportFault(const CommandName& name) {
    // Must be called while an exception is being handled: otherwise this is null and cannot be
    // rethrown.
    const std::exception_ptr fault = std::current_exception();
    int number = vb::err::InternalError;
    std::string what = "an unknown exception";
    try {
        // Rethrown to sort it by type; bad_alloc is caught before its base class to keep its own
        // number.
        std::rethrow_exception(fault);
    } catch (const std::bad_alloc& e) {
        number = vb::err::OutOfMemory;
        what = e.what();
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string command;
    // Naming must not fail in turn: a name that cannot be had is left out.
    try {
        // The outermost non-empty name wins: null, Save, Cell gives Save. Failing that, the name
        // passed in is used, then the active window's.
        const CommandName* named = &name;
        for (const CommandName* n : roadHooks().names)
            if (n && *n) {
                named = n;
                break;
            }
        command = *named ? (*named)() : commandNameOf(QApplication::activeWindow());
    } catch (...) {
    }
    if (faultSlot())
        faultSlot()(fault, number, command);
    else
        std::cerr << "fault in " << command << ": " << what << "\n";
}

}  // namespace ui
