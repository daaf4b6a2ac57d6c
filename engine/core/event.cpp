/*
 * Keeps callbacks in the order they were added and runs them on each raise. Removing one only
 * marks it, and Compact erases the marked entries once no raise is running, so the indices of a
 * running loop stay valid.
 */
#include "engine/core/event.h"

#include <algorithm>

namespace engine {

void Event::Add(const Object* owner, std::function<void()> handler) {
    // A null owner is stored as the null handle, which exempts the handler from the lifetime
    // check. Remove ignores null, so such a handler stays until Clear.
    handlers_.push_back({owner ? owner->handle() : Handle{}, std::move(handler), false});
}

void Event::Remove(const Object* owner) {
    if (!owner) return;
    for (Handler& h : handlers_)
        if (h.owner == owner->handle()) {
            h.removed = true;
            dirty_ = true;
        }
    if (raising_ == 0) Compact();
}

void Event::Raise() {
    ++raising_;
    // Only handlers present at the start run; the list may grow during the loop.
    const size_t count = handlers_.size();
    for (size_t i = 0; i < count; ++i) {
        if (handlers_[i].removed) continue;
        if (!handlers_[i].owner.IsNull() && !detail::Resolve(handlers_[i].owner)) {
            handlers_[i].removed = true;
            dirty_ = true;
            continue;
        }
        handlers_[i].fn();
    }
    --raising_;
    // Raises can nest, so erasing waits for the outermost one. An inner erase would shift the
    // entries that the outer loop still has to visit.
    if (raising_ == 0 && dirty_) Compact();
}

bool Event::HasHandlers() const {
    for (const Handler& h : handlers_)
        if (!h.removed && (h.owner.IsNull() || detail::Resolve(h.owner))) return true;
    return false;
}

void Event::Clear() {
    for (Handler& h : handlers_) h.removed = true;
    dirty_ = true;
    if (raising_ == 0) Compact();
}

void Event::Compact() {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return h.removed; }),
                    handlers_.end());
    dirty_ = false;
}

}  // namespace engine
