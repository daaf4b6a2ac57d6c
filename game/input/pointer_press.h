#pragma once
// The single platform pointer (the mouse, or finger 0) pressed on an object's collider:
// pressed when the pointer goes down with one of the object's colliders frontmost under
// it, dragged every frame it stays down after that, released when it lifts (wherever it
// is by then). Polled once per frame by the component that owns it.

#include "engine/core/math.h"

namespace engine {
class Component;
}

namespace game {

class PointerPress {
public:
    enum class Phase { None, Pressed, Dragged, Released };

    // This frame's pointer event for the owner's object, and its screen position.
    Phase Poll(const engine::Component& owner);
    engine::Vec2 screenPosition() const { return position_; }
    bool isDown() const { return down_; }

private:
    bool down_ = false;
    engine::Vec2 position_{};
};

}  // namespace game
