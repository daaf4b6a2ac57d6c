#pragma once
// The page the browser build runs in: whether it is hidden (another tab, the phone's home
// screen), which is the browser's way of sending an app to the background.
#include <functional>

namespace engine::platform::web {

// Calls onChange(hidden) whenever the page is hidden or shown again. One watcher; a
// later call replaces it.
void WatchPageVisibility(std::function<void(bool hidden)> onChange);

}  // namespace engine::platform::web
