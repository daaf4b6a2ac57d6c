#pragma once
// Helpers shared by the physics tests: compact scene building and event capture.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"

namespace physics_test {

using namespace engine;
using namespace engine::physics;

// Events as "Begin 1-2" using user values. Phases stay in the world's order;
// within a phase the lines are sorted unless `raw` asks for the world's order.
inline std::vector<std::string> Describe(const PhysicsWorld& w, bool raw = false) {
    std::vector<std::string> out;
    const auto events = w.Events();
    size_t runStart = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        const ContactEvent& e = events[i];
        if (!raw && i > 0 && events[i - 1].phase != e.phase) {
            std::sort(out.begin() + static_cast<long>(runStart), out.end());
            runStart = out.size();
        }
        const char* phase = e.phase == ContactPhase::Begin ? "Begin" : e.phase == ContactPhase::Stay ? "Stay" : "End";
        std::string s = std::string(phase) + " " + std::to_string(e.userA) + "-" + std::to_string(e.userB);
        if (e.aDestroyed) s += " a-gone";
        if (e.bDestroyed) s += " b-gone";
        out.push_back(s);
    }
    if (!raw) std::sort(out.begin() + static_cast<long>(runStart), out.end());
    return out;
}

inline std::vector<std::string> StepAndDescribe(PhysicsWorld& w, float dt = 1.0f / 60) {
    w.Step(dt);
    return Describe(w);
}

inline ColliderDesc BoxDesc(Vec2 size, uint64_t user, int layer = 0, BodyId body = {}) {
    ColliderDesc d;
    d.shape.kind = ShapeKind::Box;
    d.shape.size = size;
    d.userValue = user;
    d.layer = layer;
    d.body = body;
    return d;
}

inline Pose At(float x, float y, float degrees = 0, Vec2 scale = {1, 1}) { return Pose{{x, y}, degrees, scale}; }

}  // namespace physics_test
