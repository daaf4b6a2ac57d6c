/*
 * Keeps the fill state of a drinkable prop, offers plain glasses to bottles and applies the
 * effects of drinking to a doll. A mouth reported through OverMouth leads to Drink, while contact
 * with a "Bottle" collider hands the glass to Prop_Bottle. glassIsFull decides whether a glass can
 * be drunk from and is cleared as soon as drinking starts; the liquid sprite stays visible until
 * Prop_DrinkController hides it.
 */
#include "game/props/prop_drink.h"

#include "game/characters/doll_controller.h"
#include "game/characters/doll_head.h"
#include "game/props/prop_bottle.h"

namespace game {

void Prop_Drink::OnCreate() {
    if (!myCollider) myCollider = object().GetComponent<engine::Collider>();
    // A glass starts as its data sets it.
    if (!isTakeawayCup) UpdateDrinkPropAppearance(glassIsFull, liquidColor);
}

bool Prop_Drink::IsHeld() const {
    const engine::SortingGroup* group = mySortingGroup.get();
    // Held is read from the sorting layer, so a drink without a sorting group never counts as held
    // and can't be drunk.
    return group && group->sortingLayerName == "Selected";
}

void Prop_Drink::UpdateDrinkPropAppearance(bool isGlassFull, engine::Color liquidInBottleColor) {
    glassIsFull = isGlassFull;
    engine::SpriteRenderer* liquid = liquidSprite.get();
    if (!isGlassFull) {
        // The colour argument is ignored when emptying, so liquidColor keeps the last drink's
        // colour.
        if (liquid) liquid->SetEnabled(false);
        return;
    }
    liquidColor = liquidInBottleColor;
    if (!liquid) return;
    liquid->color = liquidColor;
    liquid->SetEnabled(true);
}

void Prop_Drink::OverMouth(engine::Collider* mouthCollider) {
    engine::SceneObject* mouth = mouthCollider ? &mouthCollider->object() : nullptr;
    dollReference = mouth;
    if (!mouth || !IsHeld() || mouth->CompareTag("Owl")) return;
    // A takeaway cup skips the fill test; potions and pathogens need glassIsFull just as a plain
    // glass does.
    if (isTakeawayCup || glassIsFull) Drink(*mouth);
}

void Prop_Drink::Drink(engine::SceneObject& mouth) {
    if (engine::Animator* a = myAnimator.get()) a->SetTrigger("DRINK");
    if (engine::SoundSource* s = myAudioSource.get()) s->Play();
    Doll_Head* head = mouth.GetComponentInParent<Doll_Head>();
    if (head) head->JustEaten();
    // A cup leaves before the flag is cleared, so it can be drunk from again, and before the
    // potion and pathogen effects.
    if (isTakeawayCup) return;
    // The liquid goes when the drinking animation empties the glass.
    glassIsFull = false;
    if (!isPotion && !isPathogen) return;
    engine::Color tint = potionColor;
    tint.a = 1;
    Doll_Controller* doll = mouth.GetComponentInParent<Doll_Controller>();
    // The two effects are independent: a drink with both flags colours fur and face alike and also
    // makes the doll sick.
    if (isPotion && doll) doll->ChangeFurColour(tint);
    if (isPathogen) {
        if (doll) doll->ChangeFaceColour(tint);
        if (Doll_Mouth* m = mouth.GetComponent<Doll_Mouth>()) m->GetSick();
    }
}

void Prop_Drink::OnContactBegin(engine::Collider& other) {
    if (!Pours() || !other.object().CompareTag("Bottle")) return;
    // The bottle gets the fill state as it is when contact begins, along with the collider of the
    // glass.
    if (Prop_Bottle* bottle = other.object().GetComponentInChildren<Prop_Bottle>(true))
        bottle->OverGlass(glassIsFull, myCollider.get());
}

void Prop_Drink::OnContactEnd(engine::Collider& other) {
    if (!Pours() || !other.object().CompareTag("Bottle")) return;
    if (Prop_Bottle* bottle = other.object().GetComponentInChildren<Prop_Bottle>(true)) bottle->StopPouring();
}

void Prop_Drink::Reflect(engine::TypeBuilder<Prop_Drink>& t) {
    t.ENGINE_FIELD(isTakeawayCup)
        .ENGINE_FIELD(isPotion)
        .ENGINE_FIELD(potionColor)
        .ENGINE_FIELD(isPathogen)
        .ENGINE_FIELD(liquidSprite)
        .ENGINE_FIELD(mySortingGroup)
        .ENGINE_FIELD(myAnimator)
        .ENGINE_FIELD(myAudioSource)
        .ENGINE_FIELD(myCollider)
        .ENGINE_FIELD(glassIsFull)
        .ENGINE_FIELD(liquidColor)
        .ENGINE_FIELD(dollReference);
}

// ---------------------------------------------------------------- controller

void Prop_DrinkController::DrinkFromProp() {
    if (Prop_Drink* drink = myDrink.get()) drink->UpdateDrinkPropAppearance(false, drink->liquidColor);
}

void Prop_DrinkController::Reflect(engine::TypeBuilder<Prop_DrinkController>& t) {
    t.ENGINE_FIELD(myDrink);
    t.ENGINE_METHOD(DrinkFromProp);
}

}  // namespace game
