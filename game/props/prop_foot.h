#pragma once
// Prop_Foot: the small floor sensor on a child of every prop. When its collider meets a
// floor collider (world layer 9 or 10) it tells the prop which floor that is and lets
// the prop land; when it leaves that floor the prop is no longer on one. Floors for dolls
// only are not floors to a prop: its foot passes them.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider2d.h"
#include "game/environment/floor_collider.h"

namespace game {

class Prop_Controller;

class Prop_Foot : public engine::Component {
    ENGINE_COMPONENT(Prop_Foot)
public:
    static constexpr int kLevelWhenOffFloor = 30;

    engine::Ref<Prop_Controller> propParent;   // found among the parents when created
    engine::Ref<engine::BoxCollider> mycollider;
    engine::Vec3 floorColliderVector{};        // world position of the floor entered last
    int level = 0;                             // that floor's level
    ENV_FloorCollider::FloorCollidesWith x = ENV_FloorCollider::FloorCollidesWith::Both;  // its kind
    engine::Ref<engine::SceneObject> floorObject;  // the floor collider's object entered last

    void OnCreate() override;
    void OnContactBegin(engine::Collider& other) override;
    void OnContactEnd(engine::Collider& other) override;
    static void Reflect(engine::TypeBuilder<Prop_Foot>& t);
};

}  // namespace game
