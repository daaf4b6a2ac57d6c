#pragma once
// Prop_Food: something to eat (the prop is tagged "Food"). The doll's mouth tells it when
// it comes over the mouth and when it leaves; let go there, the food is eaten: it is
// switched off for the rest of the run and the doll chews (or takes its medicine).

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "game/characters/doll_mouth.h"
#include "game/common/prop_kind.h"
#include "game/props/prop_controller.h"

namespace game {

class Prop_Food : public engine::Component, public PropKind, public MouthFood {
    ENGINE_COMPONENT(Prop_Food)
public:
    bool isMedication = false;  // the doll takes it as medicine
    bool isOverMouth = false;
    engine::Ref<Prop_Controller> myPropController;  // found among the parents when created
    engine::Ref<engine::SceneObject> dollReference;  // the mouth last reported

    // Called by the input controller after the prop's own release.
    void OnTouchEnded();

    void OnFingerUp(Prop_Controller& prop) override;
    void OverMouth(bool overMouthBool, engine::Collider* mouthCollider) override;

    void OnCreate() override;
    static void Reflect(engine::TypeBuilder<Prop_Food>& t);

private:
    engine::SceneObject& FoodProp() const;  // the food prop this sits on
};

}  // namespace game
