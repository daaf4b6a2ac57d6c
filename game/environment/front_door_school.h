#pragma once
// ENV_FrontDoor_SCHOOL: the school's front door, where the delivery person brings an ice
// cream bag, a pizza box and a burger bag in turn, for the whole run. The delivery
// animation calls ActivateDelivery (the package appears, a plain object of the scene
// until it is first picked up) and CompleteDelivery (the delivery button works again).

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// DeliveryButton: the button that sends for a delivery (SCHOOL_DeliveryController).
class DeliveryButton {
public:
    virtual ~DeliveryButton() = default;
    virtual void ReactivateButton() = 0;
};

class ENV_FrontDoor_SCHOOL : public engine::Component {
    ENGINE_COMPONENT(ENV_FrontDoor_SCHOOL)
public:
    static constexpr int kDeliveries = 3;
    static int deliveryPersonCounter;  // 1 ice cream, 2 pizza, 3 burger; for the run

    engine::Vec3 DeliveryBoxPosition{};
    engine::SpriteRef iceCreamGuySprite, pizzaGuySprite, burgerGuySprite;
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;  // the delivery person
    engine::Ref<engine::SceneObject> myController;         // its SCHOOL_DeliveryController
    engine::Ref<engine::Animator> frontDoorAnimator;

    void ActivateDelivery();
    void CompleteDelivery();

    void OnCreate() override;
    static void Reflect(engine::TypeBuilder<ENV_FrontDoor_SCHOOL>& t);
};

}  // namespace game
