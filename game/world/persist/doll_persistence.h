#pragma once
// Doll_Persistence: one on every doll. After each scene load PERSIST_DOLLS asks it
// whether its doll belongs to the scene now shown (NINJAkitty): a doll of another scene
// is stored in the character drawer, a doll of this scene goes back where it was left,
// a doll in a car arrives on the matching seat, a doll on a staircase at the other end.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class SceneObject;
}

namespace game {

class KeptDoll;
struct DollPlan;

class Doll_Persistence : public engine::Component {
    ENGINE_COMPONENT(Doll_Persistence)
public:
    int dollIsOnLevel = 0;         // scene index the doll belongs to, as seen at the last load
    engine::Vec3 lastPosition{};   // where it was last put down in its own scene (written by the doll)
    std::string lastSortingLayer;  // the floor sorting layer it had then (written by the doll)
    engine::RefBase MyDoll;        // the doll's Doll_Controller, found when created

    // The per-doll decision after a load.
    void NINJAkitty();

    void OnCreate() override;
    static void Reflect(engine::TypeBuilder<Doll_Persistence>& t);

private:
    void Apply(const DollPlan& plan, KeptDoll& doll);
};

// Detaches a doll (or a prop) from its parent without losing it at the next scene load:
// it becomes a root of its own that is kept alive, as dolls and props live for the run.
void DetachKeptAlive(engine::SceneObject& object);

}  // namespace game
