/*
 * Lets a doll eat a food prop that is released over its mouth. OverMouth stores the contact and
 * the mouth; the finger-up hook then reaches OnTouchEnded, which switches the whole prop off and
 * tells the mouth and the head.
 */
#include "game/props/prop_food.h"

#include "engine/services/services.h"
#include "game/characters/doll_head.h"
#include "game/characters/doll_mouth.h"
#include "game/props/prop_controller.h"

namespace game {

void Prop_Food::OnCreate() {
    if (!myPropController) myPropController = object().GetComponentInParent<Prop_Controller>();
}

engine::SceneObject& Prop_Food::FoodProp() const {
    if (const Prop_Controller* prop = myPropController.get()) return prop->object();
    // Without a prop controller: the object two levels up, where the food sits.
    engine::SceneObject* above = object().parent();
    if (above && above->parent()) return *above->parent();
    return object();
}

void Prop_Food::OnFingerUp(Prop_Controller& prop) {
    if (prop.object().CompareTag("Food")) OnTouchEnded();
}

void Prop_Food::OverMouth(bool overMouthBool, engine::Collider* mouthCollider) {
    isOverMouth = overMouthBool;
    // Leaving a mouth clears only the flag; the old reference stays but is not read while the flag
    // is false.
    if (overMouthBool) dollReference = mouthCollider ? &mouthCollider->object() : nullptr;
}

void Prop_Food::OnTouchEnded() {
    if (!isOverMouth) return;
    engine::SceneObject& food = FoodProp();
    engine::Services::CustomEvent("FoodEaten",
                                  {{"food type", food.name()}, {"time eaten", world().time().time}});
    // Eaten: it stays switched off in the kept props for the rest of the run.
    food.SetActive(false);
    // Cleared so that food switched on again needs a new mouth report before it can be eaten.
    isOverMouth = false;
    engine::SceneObject* mouthObject = dollReference.get();
    // The food is already gone at this point, even when no mouth object is left to react.
    if (!mouthObject) return;
    if (Doll_Mouth* mouth = mouthObject->GetComponent<Doll_Mouth>()) {
        if (isMedication) mouth->EatMedication();
        else mouth->EatSomething();
    }
    if (Doll_Head* head = mouthObject->GetComponentInParent<Doll_Head>()) head->JustEaten();
}

void Prop_Food::Reflect(engine::TypeBuilder<Prop_Food>& t) {
    t.ENGINE_FIELD(isMedication).ENGINE_FIELD(isOverMouth).ENGINE_FIELD(myPropController).ENGINE_FIELD(dollReference);
    t.ENGINE_METHOD(OnTouchEnded);
}

}  // namespace game
