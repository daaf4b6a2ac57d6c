#pragma once
// ENV_FloorCollider: marks a floor collider (world layer 9 or 10) with the floor level
// it stands for and with what may land on it. The feet of dolls and props read it when
// their contact with the collider begins; nothing here runs by itself.

#include "engine/core/component.h"

namespace game {

class ENV_FloorCollider : public engine::Component {
    ENGINE_COMPONENT(ENV_FloorCollider)
public:
    // Which feet land here: dolls', props', or both.
    enum class FloorCollidesWith : int { Both = 0, Doll = 1, Prop = 2 };
    ENGINE_NESTED_ENUM_NAMES(FloorCollidesWith, Both = 0, Doll = 1, Prop = 2)

    FloorCollidesWith collidesWith = FloorCollidesWith::Both;
    int floorColliderLevel = 1;  // selects the floor sorting layer of whatever lands here

    static void Reflect(engine::TypeBuilder<ENV_FloorCollider>& t);
};

}  // namespace game
