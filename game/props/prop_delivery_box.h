#pragma once
// Prop_DeliveryBox: a parcel brought to the front door (tag "DeliveryBox"). The first
// pick-up takes it from the delivery person, who leaves; the second opens it: a present
// drawn from its list (never one of the last five drawn in the run) drops out, and the
// empty parcel is gone a second later.

#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/particle_player.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/no_repeat_pick.h"
#include "game/common/prop_kind.h"

namespace game {

class Prop_DeliveryBox : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Prop_DeliveryBox)
public:
    static constexpr float kGoneAfter = 1.0f;  // seconds the empty parcel stays
    static constexpr float kGiftZ = -2.0f;

    engine::Ref<engine::SceneObject> propsParent;       // the present's parent when no keeper holds it
    engine::Ref<engine::BoxCollider> LargeCollider;     // the touch area while it is held out
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
    engine::Ref<engine::Animator> myDoorAnimator;       // hides the delivery person
    engine::Ref<engine::ParticlePlayer> myPE;
    engine::Ref<engine::SoundSource> mySE;
    bool isCollected = false;
    engine::Ref<engine::SceneObject> newGift;
    std::vector<engine::Ref<engine::SceneObject>> PresentList;
    int nextPresent = 0;
    // The last five presents drawn, for the whole run.
    static NoRepeatPick LastFiveGifts;  // the last five presents given, over all parcels

    void OnSelect();
    void SelectNextGift();

    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    static void Reflect(engine::TypeBuilder<Prop_DeliveryBox>& t);

private:
    engine::Routine DisableDeliveryContainer();
};

}  // namespace game
