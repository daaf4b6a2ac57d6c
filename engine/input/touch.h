#pragma once
// One finger's state in a frame's touch list.

#include "engine/core/math.h"

namespace engine::input {

enum class TouchPhase : unsigned char { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;          // 0..9
    Vec2 screenPosition;       // pixels, origin top-left, y down
    Vec2 deltaPosition;        // pixels moved since the previous frame's list
    TouchPhase phase = TouchPhase::Began;
    bool operator==(const Touch&) const = default;
};

}  // namespace engine::input
