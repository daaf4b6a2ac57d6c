#pragma once
// Prop_Food: something to eat (tag "Food"). A mouth tells it when it is over the mouth;
// let go there, it is eaten.

#include "engine/core/component.h"
#include "engine/physics/collider2d.h"
#include "game/characters/doll_mouth.h"
#include "game/common/prop_kind.h"

namespace game {

class Prop_Food : public engine::Component, public PropKind, public MouthFood {
    ENGINE_COMPONENT(Prop_Food)
public:
    bool overMouth = false;
    engine::Ref<engine::Collider> mouth;  // the mouth it is over

    // Called by the input controller after the prop's own release.
    void OnTouchEnded();

    void OnFingerUp(Prop_Controller& prop) override;
    void OverMouth(bool overMouthBool, engine::Collider* mouthCollider) override;

    static void Reflect(engine::TypeBuilder<Prop_Food>& t);
};

}  // namespace game
