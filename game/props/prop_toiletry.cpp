/*
 * Runs the limited uses of bathroom bottles and the return of a roll to its holder. Shampoo is
 * spent through contacts and perfume through pick-ups, both counting numberOfUses down until
 * LieDownIfUsedUp tips the bottle. For a roll, OverHolder records the holder under it and the drop
 * tries to put it in.
 */
#include "game/props/prop_toiletry.h"

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/doll_head.h"
#include "game/props/prop_controller.h"

namespace game {

void Prop_Toiletry::OnCreate() {
    if (thisToiletry == toiletryType::Shampoo) numberOfUses = kShampooUses;
    else if (thisToiletry == toiletryType::Perfume) numberOfUses = kPerfumeUses;
    myPropController = object().GetComponentInParent<Prop_Controller>();
}

void Prop_Toiletry::OnPickUp(Prop_Controller& prop, PickUpStep step) {
    // The prop's tag decides here, not thisToiletry.
    if (step == PickUpStep::Held && prop.object().CompareTag("Perfume")) SprayPerfume(true);
}

void Prop_Toiletry::OnDroppedElsewhere(Prop_Controller& prop) {
    if (prop.object().CompareTag("ToiletRoll")) CheckIfRollSHouldGoInHolder();
    else if (prop.object().CompareTag("Perfume")) SprayPerfume(false);
}

void Prop_Toiletry::OnContactBegin(engine::Collider& other) {
    if (thisToiletry != toiletryType::Shampoo || numberOfUses <= 0) return;
    const Prop_Controller* prop = myPropController.get();
    if (!prop || !prop->isSelected || !other.object().CompareTag("DollHead")) return;
    // A use is spent only when a Doll_Head is really there to wash.
    if (Doll_Head* head = other.object().GetComponent<Doll_Head>()) {
        head->WashHair();
        --numberOfUses;
    }
}

void Prop_Toiletry::OnContactEnd(engine::Collider&) {
    // Rolls are kept out because their count may be zero without their being used up.
    if (IsBottle()) LieDownIfUsedUp();
}

void Prop_Toiletry::SprayPerfume(bool spray) {
    engine::ParticlePlayer* effect = myPE.get();
    if (!effect) return;
    if (spray) {
        // From 2 uses, the first two pick-ups spray and leave 1, then 0. The second release tips
        // the bottle, and a third pick-up stops here.
        if (numberOfUses <= 0) return;
        effect->Play();
        --numberOfUses;
        return;
    }
    effect->Stop();
    LieDownIfUsedUp();
}

void Prop_Toiletry::LieDownIfUsedUp() {
    // isEmpty lets the turn happen once; without it each later contact end would add another 90
    // degrees.
    if (numberOfUses > 0 || isEmpty) return;
    isEmpty = true;
    // The picture lies down: the prop itself is set upright again at every release.
    engine::SceneObject* bottle = &object();
    if (Prop_Controller* prop = myPropController.get())
        if (engine::SpriteRenderer* view = prop->mySpriteRenderer.get()) bottle = &view->object();
    bottle->SetRotation(engine::Quat::FromZDegrees(90) * bottle->rotation());
}

void Prop_Toiletry::OverHolder(bool over, engine::Collider* holderCollider, bool holderIsEmpty) {
    rollHolderReference = holderCollider ? &holderCollider->object() : nullptr;
    isOverEmptyToiletRollHolder = over && holderIsEmpty;
}

void Prop_Toiletry::CheckIfRollSHouldGoInHolder() {
    // The flag is cleared only when the roll went in, so a refused roll still counts as over the
    // holder it touched.
    if (PutRollIntoHolder(object(), isOverEmptyToiletRollHolder, rollHolderReference.get(),
                          &ENV_ToiletRollHolder::ReplaceToiletRoll))
        isOverEmptyToiletRollHolder = false;
}

void Prop_Toiletry::Reflect(engine::TypeBuilder<Prop_Toiletry>& t) {
    t.ENGINE_FIELD(thisToiletry)
        .ENGINE_FIELD(numberOfUses)
        .ENGINE_FIELD(isOverEmptyToiletRollHolder)
        .ENGINE_FIELD(rollHolderReference)
        .ENGINE_FIELD(myPropController)
        .ENGINE_FIELD(myPE)
        .ENGINE_FIELD(isEmpty);
    t.ENGINE_METHOD(SprayPerfume).ENGINE_METHOD(CheckIfRollSHouldGoInHolder);
}

}  // namespace game
