#pragma once
// Shop_Trolley: on a child object of a shop trolley prop (tag "Trolley"). Dropped onto a
// standing doll with empty paws, the trolley becomes the doll's child in front of it, its
// handlebar shows the gripped picture at the doll's size, and the doll pushes it until
// the trolley is picked up again or a scene loads.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/prop_kind.h"

namespace game {

class Doll_Controller;

// The trolley's basket (implemented by the container kind of prop): after a scene load
// the props in it may land on a doll again.
class TrolleyBasket {
public:
    virtual ~TrolleyBasket() = default;
    virtual void LetPropsLandOnDollsAgain() = 0;
};

// A kind of the trolley prop: its pick-up lets go of the doll, its release looks for one.
class Shop_Trolley : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Shop_Trolley)
public:

    bool touchingADoll = false;
    engine::Ref<engine::Collider> colliderOnDoll;          // the first doll body touched
    engine::Ref<engine::SceneObject> myContainer;          // the basket's object (its Prop_Container)
    engine::Ref<engine::SpriteRenderer> handleBarView;     // the handlebar's picture
    engine::Ref<engine::SceneObject> handleBar;            // rescaled for the doll's size
    engine::SpriteRef heldHandleBarSprite, unheldHandleBarSprite;
    engine::Vec3 pushedPositionAdult{}, pushedPositionChild{};
    engine::Vec3 HandleBarScaleForAdult{1, 1, 1}, HandleBarScaleForChild{1, 1, 1};

    // At the trolley's release: hands it to the doll it touches, if that doll can push.
    void CheckIfTrolleyBeingHeld();
    // At the trolley's pick-up: the handlebar lets go and the doll stops pushing.
    void UpdateAppearance();
    // After a scene load: free again, and the basket's props may land again.
    void DetachFromDoll();

    // The prop's tag "Trolley" says it is one.
    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    void OnRelease(Prop_Controller& prop, ReleaseStep step) override;

    void OnContactBegin(engine::Collider& other) override;
    void OnContactEnd(engine::Collider& other) override;
    static void Reflect(engine::TypeBuilder<Shop_Trolley>& t);

private:
    const PropState* Prop() const;  // the trolley prop's controller
    bool TrolleyHeld() const;
    // The doll the trolley was handed to: its body's contact ends as the trolley moves to
    // the pushed place, so the grip's collider cannot tell who to let go of.
    engine::Ref<Doll_Controller> pushedBy_;
    void SetHandleBar(const engine::SpriteRef& sprite);
};

}  // namespace game
