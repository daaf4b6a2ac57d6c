/*
 * Keeps one watcher in a function-local static; the browser callback looks it up on each
 * visibility event, so replacing the watcher needs no new registration.
 */
#include "engine/platform/web/web_page.h"

#include <emscripten/html5.h>

namespace engine::platform::web {
namespace {

std::function<void(bool)>& Watcher() {
    static std::function<void(bool)> watcher;
    return watcher;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (Watcher()) Watcher()(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

void WatchPageVisibility(std::function<void(bool hidden)> onChange) {
    // Must be read before the assignment below fills the slot.
    const bool first = !Watcher();
    Watcher() = std::move(onChange);
    if (first) emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
}

}  // namespace engine::platform::web
