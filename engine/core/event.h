#pragma once
// A class-wide event without arguments (camera edge events, tab changes, drawing-order
// events). Components add a handler while enabled and remove it while disabled.
// Raising is safe while handlers add or remove handlers: a handler added during a
// raise runs from the next raise on; a handler removed during a raise does not run.

#include <deque>
#include <functional>

#include "engine/core/object.h"

namespace engine {

class Event {
public:
    // Adds a handler owned by `owner` (usually a component). The same owner may add
    // several handlers; a handler whose owner was destroyed is skipped and dropped.
    void Add(const Object* owner, std::function<void()> handler);
    template <class C>
    void Add(C* owner, void (C::*method)()) {
        Add(owner, [owner, method] { (owner->*method)(); });
    }
    // Removes every handler of `owner`.
    void Remove(const Object* owner);
    void Raise();
    bool HasHandlers() const;
    void Clear();

private:
    struct Handler {
        Handle owner;
        std::function<void()> fn;
        bool removed = false;
    };
    void Compact();
    // A deque: adding during a raise never moves the handler that is running.
    std::deque<Handler> handlers_;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
