#pragma once
// Prop_Plate: on a plate prop. It shows its clean or dirty look, notes the food that
// comes onto it while it rests, and whether it is held over another plate.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/props/prop_controller.h"

namespace game {

class Prop_Plate : public engine::Component {
    ENGINE_COMPONENT(Prop_Plate)
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    bool plateIsClean = true;
    bool foodOnThisPlate = false;
    bool isOverPlate = false;
    ObjectRef foodReference;   // the food that came onto the plate last
    ObjectRef plateReference;  // the plate it is over
    engine::Ref<engine::SpriteRenderer> mySprite;  // found among its children when not set
    engine::SpriteRef CleanPlate, DirtyPlate;
    engine::Ref<Prop_Controller> myPropController;  // found among its parents when created

    // Shows the clean or the dirty look.
    void UpdatePlateAppearance();

    void OnCreate() override;
    void OnContactBegin(engine::Collider& other) override;
    void OnContactEnd(engine::Collider& other) override;
    static void Reflect(engine::TypeBuilder<Prop_Plate>& t);

private:
    bool IsHeld() const;
};

}  // namespace game
