#pragma once
// Doll_Arm: one of the doll's arms (tag "DollArm", world layer 15: the paw props are put
// into). Bends to hold a prop, records holding in the arm and the doll, and carries the
// outfit's sleeve. The taking of a prop into the paw is the prop's business; the arm
// straightens when the held prop (or, when it holds nothing, anything but a costume or
// a trolley) leaves its collider.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class Doll_Controller;
class Doll_Sleeve;

class Doll_Arm : public engine::Component {
    ENGINE_COMPONENT(Doll_Arm)
public:
    enum class side : int { right = 0, left = 1 };
    ENGINE_NESTED_ENUM_NAMES(side, right = 0, left = 1)

    // ----- scene data -----
    side thisArm = side::right;
    engine::Ref<engine::SpriteRenderer> armView;   // the arm's fur sprite; its own when not set
    engine::SpriteRef straightArmFur, bentArmFur;
    engine::Ref<Doll_Sleeve> mySleeve;

    // ----- state -----
    bool armIsBent = false;
    bool currentlyHoldingProp = false;
    bool isPropUnpurchased = false;    // set by the prop before it reports holding
    engine::Ref<engine::SceneObject> itemBeingHeld;
    int currentOutfitIndex = 0;        // written by the sleeve
    engine::Ref<Doll_Controller> myDollController;  // found above it when created

    void BendArm(bool hasBeenBent);
    void UpdateHoldingStatus(bool isHoldingProp);
    // The plain fur arm for the current bend (the sleeve is left alone).
    void RemoveArmOutfit();

    void OnCreate() override;
    void OnEnable() override;
    void OnContactEnd(engine::Collider& other) override;
    static void Reflect(engine::TypeBuilder<Doll_Arm>& t);
};

}  // namespace game
