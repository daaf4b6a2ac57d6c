#pragma once
// The game's view of the touch screen: this frame's touches, as a static front over
// the InputSystem that the app adds to the world. Positions are screen pixels
// (origin top-left, y down). The mouse is finger 0.

#include <span>

#include "engine/core/world.h"
#include "engine/input/touch.h"
#include "engine/input/touch_input.h"

namespace engine {

using input::Touch;
using input::TouchPhase;

class Input {
public:
    static int TouchCount();
    // The i-th touch of this frame (0 <= i < TouchCount()); a default touch otherwise.
    static Touch GetTouch(int index);
    static std::span<const Touch> Touches();
    // Whether the finger's current position is over an interactable UI control.
    static bool IsPointerOverUI(int fingerId);
};

// Owns the touch source; at FrameBegin it builds the frame's touch list. The window
// app and the script player push raw finger events into source().
class InputSystem : public System {
public:
    input::TouchInput& source() { return touch_; }
    const input::TouchInput& source() const { return touch_; }
    void FrameBegin(World& world) override;
    static InputSystem* Of(const World& world);

private:
    input::TouchInput touch_;
};

}  // namespace engine
