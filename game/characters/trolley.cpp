/*
 * Hands a shop trolley to the doll it is let go against and ends the push at the next pick-up.
 * Contacts made while the trolley is held fill touchingADoll and colliderOnDoll. The release reads
 * them in CheckIfTrolleyBeingHeld, which puts the trolley under the doll and remembers her in
 * pushedBy_. UpdateAppearance uses pushedBy_ at pick-up to tell the right doll to stop, and
 * DetachFromDoll clears this state without telling her.
 */
#include "game/characters/trolley.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/characters/doll_controller.h"

namespace game {

const PropState* Shop_Trolley::Prop() const {
    // The search begins at the parent when there is one, so a PropState on this child object
    // itself is passed over.
    const engine::SceneObject* prop = object().parent() ? object().parent() : &object();
    return prop->GetComponentInParent<PropState>();
}

bool Shop_Trolley::TrolleyHeld() const {
    const PropState* prop = Prop();
    return prop && prop->IsHeld();
}

void Shop_Trolley::OnPickUp(Prop_Controller& /*prop*/, PickUpStep step) {
    const PropState* prop = Prop();
    if (step != PickUpStep::Held || !prop || !prop->PropObject().CompareTag("Trolley")) return;
    UpdateAppearance();
    engine::Log::Debug("detach from doll");
}

void Shop_Trolley::OnRelease(Prop_Controller& /*prop*/, ReleaseStep step) {
    const PropState* prop = Prop();
    if (step != ReleaseStep::Placed || !prop || !prop->PropObject().CompareTag("Trolley")) return;
    // Let go over the drawer, it glides away alone.
    if (prop->IsOverCharacterDrawer()) return;
    engine::Log::Debug("Trolley call from ontouchended ");
    CheckIfTrolleyBeingHeld();
}

void Shop_Trolley::SetHandleBar(const engine::SpriteRef& sprite) {
    if (engine::SpriteRenderer* view = handleBarView.get()) view->SetSprite(sprite);
}

void Shop_Trolley::OnContactBegin(engine::Collider& other) {
    // Only a held trolley notes a doll, so one that bumps into a trolley at rest is not recorded.
    if (!other.object().CompareTag("DollBody") || !TrolleyHeld()) return;
    touchingADoll = true;
    if (!colliderOnDoll) colliderOnDoll = &other;
}

void Shop_Trolley::OnContactEnd(engine::Collider& other) {
    if (!other.object().CompareTag("DollBody")) return;
    const engine::Collider* kept = colliderOnDoll.get();
    // Compares objects, not colliders: another collider on the same body object also ends the
    // contact, while a different doll leaving changes nothing.
    if (!kept || &kept->object() != &other.object()) return;
    colliderOnDoll = nullptr;
    touchingADoll = false;
}

void Shop_Trolley::CheckIfTrolleyBeingHeld() {
    if (!touchingADoll) {
        colliderOnDoll = nullptr;
        return;
    }
    engine::Collider* dollBody = colliderOnDoll.get();
    Doll_Controller* doll = dollBody ? dollBody->object().GetComponentInParent<Doll_Controller>() : nullptr;
    if (!doll) return;
    // A doll with a prop in either paw, in a car or on a chair is refused, and the trolley stays
    // where it was let go.
    if (doll->holdingPropInLeftPaw || doll->holdingPropInRightPaw || doll->inCar || doll->OnChair) return;
    // A doll in the drawer (hanging in her slot, or let go over it) pushes nothing: a trolley
    // dropped at the screen's foot may touch one waiting below the closed drawer.
    if (doll->overCharacterDrawer) return;

    engine::SceneObject* prop = object().parent();
    engine::SceneObject* holder = dollBody->object().parent();
    if (!prop || !holder) return;
    // Has to come before SetLocalPosition below, because a local position is measured from the
    // parent.
    prop->SetParent(holder, true);
    using S = Doll_Controller::species;
    const bool child = doll->thisDoll == S::kitten || doll->thisDoll == S::BunnyChild;
    const bool adult = doll->thisDoll == S::cat || doll->thisDoll == S::BunnyAdult;
    // A doll of another species gets no set position or handlebar scale, but still takes the
    // trolley and pushes it.
    if (child || adult) {
        prop->SetLocalPosition(child ? pushedPositionChild : pushedPositionAdult);
        if (engine::SceneObject* bar = handleBar.get())
            bar->SetLocalScale(child ? HandleBarScaleForChild : HandleBarScaleForAdult);
    }
    SetHandleBar(heldHandleBarSprite);
    pushedBy_ = doll;
    doll->PushTrolley(true);
}

void Shop_Trolley::UpdateAppearance() {
    SetHandleBar(unheldHandleBarSprite);
    Doll_Controller* doll = pushedBy_.get();
    // Cleared once copied, so a later pick-up does not stop a doll who no longer has the trolley.
    pushedBy_ = nullptr;
    // With no doll recorded, the one being touched is tried; the isPushingTrolley test below keeps
    // a mere bystander from being told to stop.
    if (!doll)
        if (engine::Collider* dollBody = colliderOnDoll.get()) doll = dollBody->object().GetComponentInParent<Doll_Controller>();
    if (doll && doll->isPushingTrolley) doll->PushTrolley(false);
}

void Shop_Trolley::DetachFromDoll() {
    SetHandleBar(unheldHandleBarSprite);
    pushedBy_ = nullptr;
    colliderOnDoll = nullptr;
    touchingADoll = false;
    engine::SceneObject* basket = myContainer.get();
    if (TrolleyBasket* container = basket ? basket->GetComponent<TrolleyBasket>() : nullptr)
        container->LetPropsLandOnDollsAgain();
}

void Shop_Trolley::Reflect(engine::TypeBuilder<Shop_Trolley>& t) {
    t.ENGINE_FIELD(touchingADoll)
        .ENGINE_FIELD(colliderOnDoll)
        .ENGINE_FIELD(myContainer)
        .ENGINE_FIELD(handleBarView)
        .ENGINE_FIELD(handleBar)
        .ENGINE_FIELD(heldHandleBarSprite)
        .ENGINE_FIELD(unheldHandleBarSprite)
        .ENGINE_FIELD(pushedPositionAdult)
        .ENGINE_FIELD(pushedPositionChild)
        .ENGINE_FIELD(HandleBarScaleForAdult)
        .ENGINE_FIELD(HandleBarScaleForChild);
    t.ENGINE_METHOD(CheckIfTrolleyBeingHeld)
        .ENGINE_METHOD(UpdateAppearance)
        .ENGINE_METHOD(DetachFromDoll);
}

}  // namespace game
