/*
 * Notes where an object rested at pick-up, checks its height on each physics step after release,
 * and moves it back on request. PickedUp sets the spot and clears the put-back count that PutBack
 * relies on. Watch moves nothing itself; it only reports through its callback.
 */
#include "game/common/fall_guard.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/body2d.h"

namespace game {

namespace {

bool Falling(const engine::SceneObject& object) {
    const engine::Body* b = object.GetComponent<engine::Body>();
    return b && b->bodyType == engine::Body::BodyType::Dynamic && b->simulated;
}

}  // namespace

void FallGuard::PickedUp(const engine::SceneObject& object, const std::string& sortingLayer) {
    // The very first pick-up records the spot even in mid-air, because there is no earlier one to
    // keep.
    if (!hasRested_ || !Falling(object)) {
        restedAt_ = object.position();
        restedLayer_ = sortingLayer;
        hasRested_ = true;
    }
    putBacks_ = 0;
}

engine::Routine FallGuard::Watch(engine::SceneObject& object, const bool& held, float limitY,
                                 std::function<void()> fallen) {
    // Raising the shared number ends an older watch at its next check, as its own copy no longer
    // matches.
    const uint32_t self = ++watch_;
    // The release itself may leave the body kinematic for a step (landing at once).
    co_await engine::NextFixedStep{};
    while (self == watch_ && !held && Falling(object)) {
        if (object.position().y < limitY) {
            engine::Log::Warning(object.Path() + " fell below every floor and is put back");
            fallen();   // may put it back falling: watch on
        }
        co_await engine::NextFixedStep{};
    }
}

bool FallGuard::PutBack(engine::SceneObject& object) {
    // Read before the count goes up: the first put-back sees 0 and returns false, the second sees
    // 1 and returns true.
    const bool holdStill = putBacks_ > 0;
    engine::Body* b = object.GetComponent<engine::Body>();
    if (b) {
        b->SetVelocity({0, 0});
        if (holdStill) b->SetBodyType(engine::Body::BodyType::Kinematic);
    }
    object.SetPosition(restedAt_);
    ++putBacks_;
    return holdStill;
}

}  // namespace game
