#pragma once
// Prop_Costume: an outfit folded on a shelf, hanging in a garment bag or lying crumpled
// (the prop is tagged "Costume"). Let go over a doll's body, the doll changes into it
// and the prop becomes the outfit the doll wore before: clothes are swapped, never made
// or lost. Held up it shows the whole outfit; at rest it lies folded, or crumpled once a
// crumpling costume has been swapped, until it is washed. Only a folded (stacked)
// costume goes into a paw.
//
// It sits on the prop's art, with a collider of its own that meets the doll's body.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/prop_kind.h"
#include "game/props/prop_controller.h"
#include "game/props/prop_stackable.h"

namespace game {

class PERSISTENCE;

class Prop_Costume : public engine::Component, public PropKind {
    ENGINE_COMPONENT(Prop_Costume)
public:
    static constexpr engine::Vec2 kFoldedSize{1.4f, 0.7f};
    static constexpr engine::Vec2 kGarmentBagSize{1.4f, 2.6f};
    static constexpr float kBesideDoll = 2.0f;  // where the swapped outfit is laid, right of the doll

    // ----- scene data -----
    bool inGarmentBag = false;
    bool costumeCrumples = false;
    int costumeOutfitIndex = 0;
    bool isStacked = false;
    engine::Ref<engine::SpriteRenderer> mySprite;    // its own when not set
    engine::Ref<Prop_Controller> myPropController;   // found among the parents when not set
    engine::Ref<Prop_Stackable> myPropStack;         // found on the prop when not set

    // ----- state -----
    bool touchingADoll = false;
    bool isFolded = true;
    int dollOutfitIndex = 0;
    bool dollIsStanding = false;
    float dollFloorY = 0;
    engine::Ref<engine::Collider> colliderOnDoll;
    engine::Color crumpledOutfitColor{1, 1, 1, 1};

    // Called by the input controller after the prop's own pick-up and release.
    void OnTouchBegan();
    void OnTouchEnded();
    // Called by the washing machine: folded and clean again.
    void WashCostume();

    // ----- PropKind -----
    void OnFingerDown(Prop_Controller& prop) override;
    void OnFingerUp(Prop_Controller& prop) override;
    bool MayHangInPaw(const Prop_Controller& prop) const override;

    void OnCreate() override;
    void OnStart() override;
    void OnContactBegin(engine::Collider& other) override;
    void OnContactEnd(engine::Collider& other) override;
    static void Reflect(engine::TypeBuilder<Prop_Costume>& t);

private:
    engine::SceneObject& CostumeProp() const;
    void SetColliderSize(engine::Vec2 size);
    // Shows entry `index` of an outfit list; false (logged) when the list has no such entry.
    bool ShowOutfit(const std::vector<engine::SpriteRef>& list, int index, const char* operation);
    void ShowAtRest();
    engine::Ref<engine::BoxCollider> myBoxCollider_;
};

}  // namespace game
