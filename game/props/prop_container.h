#pragma once
// Prop_Container: a basket, a toy box or the basket of a shop trolley, on the container
// prop or on a child of it (the collider tagged "Container" is set up in the scene). Up
// to ten props let go over it are laid out in a fixed pattern inside it and travel with
// it as its children; only the newest can be touched, and its collider covers the whole
// container, so a touch anywhere on it takes the newest out first.

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "game/characters/trolley.h"
#include "game/props/prop_controller.h"

namespace game {

class Prop_Container : public engine::Component, public PropHolder, public TrolleyBasket {
    ENGINE_COMPONENT(Prop_Container)
public:
    static constexpr int kPlaces = 10;
    using ObjectRef = engine::Ref<engine::SceneObject>;

    // Local place of the prop in each slot: back row, middle row (with one between middle
    // and right), front row; each later prop a little nearer the viewer.
    static constexpr std::array<engine::Vec3, kPlaces> kSlotLayout{{
        {-0.4f, 0.6f, -1}, {0, 0.6f, -2}, {0.4f, 0.6f, -3},
        {-0.4f, 0.4f, -4}, {0, 0.3f, -5}, {0.4f, 0.4f, -6}, {0.2f, 0.4f, -7},
        {-0.4f, 0.2f, -8}, {0, 0.2f, -9}, {0.4f, 0.2f, -10},
    }};

    bool containerIsFull = false;
    int slotsFilled = 0;  // 0 to 10
    ObjectRef firstProp, secondProp, thirdProp, fourthProp, fifthProp, sixthProp, seventhProp, eightProp,
        ninthProp, tenthProp;
    engine::Ref<engine::Collider> myPropMask;  // switched on when the container becomes full

    // ----- PropHolder -----
    // Takes the prop into the next slot, unless full or the prop is a container itself.
    void AddProp(Prop_Controller& prop) override;
    // Empties the top slot if the prop is the newest; a prop in any other slot stays put.
    void RemoveProp(Prop_Controller& prop) override;
    // ----- TrolleyBasket -----
    void LetPropsLandOnDollsAgain() override;

    // The prop in slot 1 to 10, or nullptr (also for a slot outside the table).
    engine::SceneObject* PropInSlot(int slot);

    void OnCreate() override;
    static void Reflect(engine::TypeBuilder<Prop_Container>& t);

private:
    std::array<ObjectRef*, kPlaces> Places();
    static void SwitchCollider(engine::SceneObject* prop, bool on);

    engine::Ref<engine::BoxCollider> myBoxCollider_;
};

}  // namespace game
