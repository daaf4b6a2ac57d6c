/*
 * Shows a plate as clean or dirty and keeps track of the food and the other plate it touches.
 * OnCreate finds the references and sets the first picture; after that the contact events update
 * the flags, asking IsHeld before they note any food.
 */
#include "game/props/prop_plate.h"

namespace game {

void Prop_Plate::OnCreate() {
    if (!myPropController) myPropController = object().GetComponentInParent<Prop_Controller>();
    if (!mySprite) mySprite = object().GetComponentInChildren<engine::SpriteRenderer>(true);
    // Has to follow the search for mySprite, since without a renderer it changes nothing.
    UpdatePlateAppearance();
}

void Prop_Plate::UpdatePlateAppearance() {
    if (engine::SpriteRenderer* view = mySprite.get()) view->sprite = plateIsClean ? CleanPlate : DirtyPlate;
}

// The plate is drawn in "Selected" while a finger holds it.
bool Prop_Plate::IsHeld() const {
    if (const Prop_Controller* prop = myPropController.get()) return prop->SortingLayer() == "Selected";
    const engine::SpriteRenderer* view = mySprite.get();
    return view && view->sortingLayerName == "Selected";
}

void Prop_Plate::OnContactBegin(engine::Collider& other) {
    engine::SceneObject& o = other.object();
    if (o.CompareTag("Food") && !foodOnThisPlate) {
        // Food met while the plate is held is passed over, so carrying a plate past food does not
        // pick it as the reference.
        if (!IsHeld()) foodReference = &o;
    } else if (o.CompareTag("Plate")) {
        isOverPlate = true;
        // Stays set after the contact ends; isOverPlate tells whether the plates still touch.
        plateReference = &o;
    }
}

void Prop_Plate::OnContactEnd(engine::Collider& other) {
    engine::SceneObject& o = other.object();
    if (o.CompareTag("Food") && foodOnThisPlate) foodOnThisPlate = false;
    else if (o.CompareTag("Plate")) isOverPlate = false;
}

void Prop_Plate::Reflect(engine::TypeBuilder<Prop_Plate>& t) {
    t.ENGINE_FIELD(plateIsClean)
        .ENGINE_FIELD(foodOnThisPlate)
        .ENGINE_FIELD(isOverPlate)
        .ENGINE_FIELD(foodReference)
        .ENGINE_FIELD(plateReference)
        .ENGINE_FIELD(mySprite)
        .ENGINE_FIELD(CleanPlate)
        .ENGINE_FIELD(DirtyPlate)
        .ENGINE_FIELD(myPropController);
    t.ENGINE_METHOD(UpdatePlateAppearance);
}

}  // namespace game
