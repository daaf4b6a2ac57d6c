#include "engine/core/routine.h"

#include "engine/core/log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends; the game never sees the failure.
    Log::Error("ERROR INSIDE : Routine > Resume() a timed routine threw and was stopped");
    wait = WaitKind::Done;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

}  // namespace engine
