#pragma once
// The window's events as the game sees them: touches (up to ten fingers; the left mouse
// button is finger 0) in screen pixels, the window closing, and the window going to the
// background and coming back. The render area owns the window, so its events live here.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/math.h"

namespace engine::render {

// Platform finger ids (arbitrary 64-bit numbers) to the game's fingers 0..kCount-1.
class FingerSlots {
public:
    static constexpr int kCount = 10;

    // The slot that holds `id` (its own when already held), else the lowest free one;
    // -1 when all are held (that finger is ignored).
    int Acquire(int64_t id);
    // The slot that holds `id`, or -1.
    int Find(int64_t id) const;
    // Frees the slot; out-of-range slots are ignored.
    void Release(int slot);
    bool Used(int slot) const;
    // Holds the slot for a pointer that is no platform finger (the mouse).
    void Take(int slot);

private:
    std::array<int64_t, kCount> ids_{};
    std::array<bool, kCount> used_{};
};

// Where pumped touches go. Positions are screen pixels (origin top-left, y down).
class TouchTarget {
public:
    virtual ~TouchTarget() = default;
    virtual void FingerDown(int finger, Vec2 pixels) = 0;
    virtual void FingerMove(int finger, Vec2 pixels) = 0;
    virtual void FingerUp(int finger, Vec2 pixels) = 0;  // lifts at that position
};

class PlatformEvents {
public:
    struct Result {
        bool quit = false;                // the window was closed
        std::optional<bool> background;   // the last background (true) / foreground change seen
        bool redraw = false;              // the window was uncovered or resized: its picture is gone
    };

    // Reads every waiting window event and sends the touches to `touches`. Touch devices'
    // fractions of the window become drawable pixels (Screen's size); the mouse, in
    // points, is scaled by Screen's pixel density. The mouse events the platform makes up
    // from touches are skipped, so a touch is not seen twice. A finger that goes down
    // while all ten are held is ignored until it lifts.
    Result Pump(TouchTarget& touches);

    // Tests: queue an event as the platform would deliver it. Mouse positions are in
    // points, finger positions fractions of the window. False when the queue refuses it
    // (no window open).
    enum class TestEvent { MouseDown, MouseMove, MouseUp, FingerDown, FingerMove, FingerUp, FocusLost, FocusGained, Exposed, Quit };
    static bool PostForTest(TestEvent kind, float x = 0, float y = 0, int64_t finger = 0);

private:
    FingerSlots slots_;
    std::array<bool, FingerSlots::kCount> down_{};  // fingers sent down and not yet up
    bool mouseDown_ = false;
};

// Whether windows show anywhere: a display in the environment (DISPLAY or
// WAYLAND_DISPLAY) and, once a window is open, a video driver that draws somewhere (not
// "offscreen" or "dummy", which the platform falls back to with no display).
bool HasDisplay();

}  // namespace engine::render
