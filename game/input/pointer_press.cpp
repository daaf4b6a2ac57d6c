#include "game/input/pointer_press.h"

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera_component.h"
#include "engine/render/render_system.h"

namespace game {

namespace {

constexpr int kPointerFinger = 0;

// The collider frontmost under the pointer where it went down this frame. A hit is kept
// for the rest of the frame, so that many owners cost one pick; a miss is looked up again.
const engine::Collider* PressedCollider(engine::World& world, engine::Vec2 screen) {
    static int cachedFrame = -1;
    static engine::Ref<engine::Collider> cached;
    engine::Collider* hit = cached.get();
    if (hit && cachedFrame == world.time().frameCount && &hit->world() == &world) return hit;
    cached.Reset();
    const engine::CameraView* camera = engine::CameraView::Main();
    if (!camera) return nullptr;
    const engine::Vec3 p = camera->ScreenToWorldPoint(screen);
    cached = engine::PickFrontmost(world, {p.x, p.y}, 0xFFFFFFFFu);
    cachedFrame = world.time().frameCount;
    return cached.get();
}

}  // namespace

PointerPress::Phase PointerPress::Poll(const engine::Component& owner) {
    const engine::input::Touch* touch = nullptr;
    for (const engine::input::Touch& t : engine::Input::Touches())
        if (t.fingerId == kPointerFinger) touch = &t;
    if (!touch) {
        // The pointer left the list without an end this frame (the owner was off): let go.
        if (!down_) return Phase::None;
        down_ = false;
        return Phase::Released;
    }
    position_ = touch->screenPosition;
    switch (touch->phase) {
        case engine::input::TouchPhase::Began: {
            const engine::Collider* hit = PressedCollider(owner.world(), position_);
            down_ = hit && &hit->object() == &owner.object();
            return down_ ? Phase::Pressed : Phase::None;
        }
        case engine::input::TouchPhase::Moved:
        case engine::input::TouchPhase::Stationary:
            return down_ ? Phase::Dragged : Phase::None;
        case engine::input::TouchPhase::Ended:
        case engine::input::TouchPhase::Cancelled:
            if (!down_) return Phase::None;
            down_ = false;
            return Phase::Released;
    }
    return Phase::None;
}

}  // namespace game
