#include "game/props/prop_delivery_box.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/props/prop_controller.h"
#include "game/world/persist/persist_props.h"

namespace game {

namespace {

// A new prop falls and lands as if let go: a free prop at once (its own start would make
// it one only at its first frame).
void LetFall(engine::SceneObject& made) {
    Prop_Controller* prop = made.GetComponent<Prop_Controller>();
    if (!prop) return;
    if (PERSIST_PROPS* keeper = PERSIST_PROPS::instance.get()) {
        prop->Props = &keeper->object();
        made.SetParent(&keeper->object(), true);
    }
    prop->OnTouchEnded();
}

}  // namespace

NoRepeatPick Prop_DeliveryBox::LastFiveGifts{5};

void Prop_DeliveryBox::OnPickUp(Prop_Controller& prop, PickUpStep step) {
    if (step == PickUpStep::Held && prop.object().CompareTag("DeliveryBox")) OnSelect();
}

void Prop_DeliveryBox::OnSelect() {
    if (!isCollected) {
        if (engine::Animator* door = myDoorAnimator.get()) door->SetTrigger("HidePostman");
        if (engine::BoxCollider* large = LargeCollider.get()) large->SetEnabled(false);
        if (engine::SpriteRenderer* view = mySpriteRenderer.get()) view->SetEnabled(true);
        isCollected = true;
        return;
    }
    isCollected = false;
    if (engine::ParticlePlayer* effect = myPE.get()) effect->Play();
    if (engine::SoundSource* sound = mySE.get()) sound->Play();
    SelectNextGift();
    const engine::SceneObject* gift = nextPresent >= 0 ? PresentList[nextPresent].get() : nullptr;
    if (!gift) {
        engine::Log::Error("ERROR INSIDE : Prop_DeliveryBox > OnSelect() no present to give");
    } else {
        // Kept for the run among the free props (a parent of this scene would take the
        // present with it at the next scene load); propsParent only when nothing keeps it.
        const engine::Vec3 at = object().position();
        engine::SceneObject* made = KeepNewProp(world(), gift, {at.x, at.y, kGiftZ});
        made->SetRotation(engine::Quat{});
        if (!made->parent() && propsParent) made->SetParent(propsParent.get(), true);
        made->SetActive(true);  // the templates wait switched off
        newGift = made;
        LetFall(*made);
    }
    if (engine::SpriteRenderer* view = mySpriteRenderer.get()) view->SetEnabled(false);
    StartRoutine(DisableDeliveryContainer());
}

void Prop_DeliveryBox::SelectNextGift() { nextPresent = LastFiveGifts.Pick(static_cast<int>(PresentList.size())); }

engine::Routine Prop_DeliveryBox::DisableDeliveryContainer() {
    co_await engine::WaitSeconds{kGoneAfter};
    object().SetActive(false);
}

void Prop_DeliveryBox::Reflect(engine::TypeBuilder<Prop_DeliveryBox>& t) {
    t.ENGINE_FIELD(propsParent)
        .ENGINE_FIELD(LargeCollider)
        .ENGINE_FIELD(mySpriteRenderer)
        .ENGINE_FIELD(myDoorAnimator)
        .ENGINE_FIELD(myPE)
        .ENGINE_FIELD(mySE)
        .ENGINE_FIELD(isCollected)
        .ENGINE_FIELD(newGift)
        .ENGINE_FIELD(PresentList)
        .ENGINE_FIELD(nextPresent);
    t.ENGINE_METHOD(OnSelect).ENGINE_METHOD(SelectNextGift);
}

}  // namespace game
