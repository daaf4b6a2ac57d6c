#pragma once
// Timed routines as C++20 coroutines, resumed by the world on the main loop:
//
//   engine::Routine Doll::Glide() {
//       co_await engine::WaitSeconds{0.2f};   // game time
//       co_await engine::NextFrame{};
//       co_await engine::NextFixedStep{};
//   }
//   StartRoutine(Glide());
//
// A routine belongs to the component that started it and ends (its frame is destroyed)
// when that component is disabled or destroyed, or on StopAllRoutines.

#include <cstdint>

#include "engine/core/coro.h"

namespace engine {

struct WaitSeconds {
    float seconds = 0;
};
struct NextFrame {};
struct NextFixedStep {};

enum class WaitKind : uint8_t { None, Seconds, Frame, FixedStep, Done };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds = 0;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept {
            wait = WaitKind::Done;
            return {};
        }
        void return_void() {}
        void unhandled_exception();

        coro::suspend_always await_transform(WaitSeconds w) {
            wait = WaitKind::Seconds;
            seconds = w.seconds;
            return {};
        }
        coro::suspend_always await_transform(NextFrame) {
            wait = WaitKind::Frame;
            return {};
        }
        coro::suspend_always await_transform(NextFixedStep) {
            wait = WaitKind::FixedStep;
            return {};
        }
    };

    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Takes the coroutine out; the caller owns (and must destroy) it.
    coro::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(coro::coroutine_handle<promise_type> h) : handle_(h) {}
    coro::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
