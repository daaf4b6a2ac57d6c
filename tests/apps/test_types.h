#pragma once
// Components the app tests put in their scenes (tests/scripts/data/scenes/probe).

#include <string>
#include <vector>

#include "apps/runtime.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#if PLAYSET_HAS_INPUT
#include "engine/input/input.h"
#endif

namespace playset {

// A component with one field of each kind the dump and the expects read.
class Probe : public engine::Component {
    ENGINE_COMPONENT(Probe)
public:
    enum class Mode : int { Closed, Open };
    ENGINE_NESTED_ENUM_NAMES(Mode, Closed, Open)
    int count = 0;
    float speed = 0;
    engine::Vec3 offset;
    Mode mode = Mode::Closed;
    std::string label;
    std::vector<int> steps;
    engine::Ref<engine::SceneObject> buddy;
    void SetCount(int n) { count = n; }
    static void Reflect(engine::TypeBuilder<Probe>& t) {
        t.Method("SetCount", &Probe::SetCount);
        t.Field("count", &Probe::count).Field("speed", &Probe::speed).Field("offset", &Probe::offset);
        t.Field("mode", &Probe::mode).Field("label", &Probe::label).Field("steps", &Probe::steps);
        t.Field("buddy", &Probe::buddy);
    }
};

// Follows the first touch in screen pixels and counts the touch phases it sees, so a
// replay that differs by one event or one frame shows in the state.
class Follower : public engine::Component {
    ENGINE_COMPONENT(Follower)
public:
    engine::Vec2 lastPixel;
    int began = 0;
    int moved = 0;
    int ended = 0;
    int fingerSum = 0;
    void OnUpdate() override {
#if PLAYSET_HAS_INPUT
        for (const engine::Touch& t : engine::Input::Touches()) {
            if (t.phase == engine::TouchPhase::Began) ++began;
            if (t.phase == engine::TouchPhase::Moved) ++moved;
            if (t.phase == engine::TouchPhase::Ended) ++ended;
            fingerSum += t.fingerId;
        }
        if (engine::Input::TouchCount() > 0) lastPixel = engine::Input::GetTouch(0).screenPosition;
#endif
    }
    static void Reflect(engine::TypeBuilder<Follower>& t) {
        t.Field("lastPixel", &Follower::lastPixel).Field("began", &Follower::began).Field("moved", &Follower::moved);
        t.Field("ended", &Follower::ended).Field("fingerSum", &Follower::fingerSum);
    }
};

inline RuntimeOptions TestRuntimeOptions() {
    RuntimeOptions o;
    o.contentRoot = PLAYSET_TEST_DATA;
    o.target = RuntimeOptions::Target::None;
    o.registerTypes = [](engine::TypeRegistry& r) {
        r.Add<Probe>();
        r.Add<Follower>();
    };
    return o;
}

}  // namespace playset
