#pragma once
// Doll_Foot: the doll's floor sensor, a small trigger collider on the doll's foot child.
// When it enters a floor collider (world layer 10) it tells the doll which floor it is
// over and lets the doll land there; when it leaves that floor the doll is no longer on one.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/characters/doll_controller.h"

namespace game {

class Doll_Foot : public engine::Component {
    ENGINE_COMPONENT(Doll_Foot)
public:
    engine::Ref<Doll_Controller> dollParent;  // found on the foot or a parent when created
    int level = 0;                            // floorColliderLevel of the floor entered last
    Doll_Controller::FloorCollidesWith x = Doll_Controller::FloorCollidesWith::Both;
    engine::Vec3 floorColliderVector{};       // world position of that floor collider's object
    engine::Ref<engine::SceneObject> floorObject;  // the floor collider's object entered last

    void OnCreate() override;
    void OnContactBegin(engine::Collider& other) override;
    void OnContactEnd(engine::Collider& other) override;

private:
    bool MeetsFloor(const engine::SceneObject& floor) const;
    static void Reflect(engine::TypeBuilder<Doll_Foot>& t);
};

}  // namespace game
