/*
 * Runs the deliveries at the school door. OnCreate shares the door's animator through PERSISTENCE,
 * ActivateDelivery picks the person and package from a rotating counter, and CompleteDelivery
 * gives the button back. The packages are cloned from templates held by PERSIST_PROPS.
 */
#include "game/environment/front_door_school.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/world/persist/persist_props.h"
#include "game/world/state/persistence.h"

namespace game {

// Static, so all instances share it and a newly created door carries on the round where the last
// one stopped.
int ENV_FrontDoor_SCHOOL::deliveryPersonCounter = 1;

void ENV_FrontDoor_SCHOOL::OnCreate() {
    if (PERSISTENCE* store = PERSISTENCE::instance.get()) store->frontDoorAnimator = frontDoorAnimator;
}

void ENV_FrontDoor_SCHOOL::ActivateDelivery() {
    // A counter outside 1..3 starts the round again with ice cream.
    if (deliveryPersonCounter < 1 || deliveryPersonCounter > kDeliveries) deliveryPersonCounter = 1;
    const PERSIST_PROPS* props = PERSIST_PROPS::instance.get();
    // Ice cream is the default for counter 1; the branches below replace both person and package
    // for 2 and 3. Without PERSIST_PROPS the package stays null, but the person still changes and
    // the round moves on.
    const engine::SpriteRef* guy = &iceCreamGuySprite;
    const engine::SceneObject* package = props ? props->iceCreamBag.get() : nullptr;
    if (deliveryPersonCounter == 2) {
        guy = &pizzaGuySprite;
        package = props ? props->pizzaBox.get() : nullptr;
    } else if (deliveryPersonCounter == 3) {
        guy = &burgerGuySprite;
        package = props ? props->burgerBag.get() : nullptr;
    }
    if (engine::SpriteRenderer* person = mySpriteRenderer.get()) person->SetSprite(*guy);
    if (package)
        if (engine::SceneObject* delivered = world().Clone(*package, DeliveryBoxPosition))
            delivered->SetLocalRotation({});
    // Steps 1 to 2, 2 to 3, and 3 back to 1, since 3 % 3 + 1 = 1.
    deliveryPersonCounter = deliveryPersonCounter % kDeliveries + 1;
}

void ENV_FrontDoor_SCHOOL::CompleteDelivery() {
    if (const engine::SceneObject* controller = myController.get())
        if (DeliveryButton* button = controller->GetComponent<DeliveryButton>()) button->ReactivateButton();
}

void ENV_FrontDoor_SCHOOL::Reflect(engine::TypeBuilder<ENV_FrontDoor_SCHOOL>& t) {
    t.ENGINE_FIELD(DeliveryBoxPosition)
        .ENGINE_FIELD(iceCreamGuySprite)
        .ENGINE_FIELD(pizzaGuySprite)
        .ENGINE_FIELD(burgerGuySprite)
        .ENGINE_FIELD(mySpriteRenderer)
        .ENGINE_FIELD(myController)
        .ENGINE_FIELD(frontDoorAnimator);
    t.ENGINE_METHOD(ActivateDelivery).ENGINE_METHOD(CompleteDelivery);
}

}  // namespace game
