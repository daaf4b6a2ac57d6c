#pragma once
// Prop_Accessory: glasses or a beard (the prop is tagged "Accessory"). Let go over a
// doll's face it is worn there, at a place and scale chosen by the kind and the doll's
// species; a face wears one pair of glasses and one beard. Worn by a doll that lies down
// it turns with her; picked up, it turns upright again.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "game/characters/bed.h"
#include "game/characters/doll_face.h"
#include "game/characters/doll_hook.h"
#include "game/common/prop_kind.h"
#include "game/props/prop_controller.h"

namespace game {

class Prop_Accessory : public engine::Component, public PropKind, public DollWearable {
    ENGINE_COMPONENT(Prop_Accessory)
public:
    enum class kindOfAccessory : int { glasses = 0, beard = 1 };
    ENGINE_NESTED_ENUM_NAMES(kindOfAccessory, glasses = 0, beard = 1)

    static constexpr float kInFront = 2.0f;  // nearer the viewer than the face

    // ----- scene data -----
    kindOfAccessory thisAccessoryType = kindOfAccessory::glasses;
    engine::Vec2 glassesOffset{}, glassesOffsetBunny{};
    engine::Vec2 beardOffset{}, beardOffsetBunny{};
    engine::Ref<Prop_Controller> myPropController;  // found among the parents when not set

    // ----- state -----
    bool isRotated = false;  // lying with a sleeping doll
    ENV_Bed::bedDirection accessoryDirection = ENV_Bed::bedDirection::left;
    engine::Ref<Doll_Face> thisDollsHead;  // the face it sits on

    void PositionAccessory();
    // The accessory was let go with `face` the face it last touched (over it or no longer).
    void CheckIfDollShouldWearAccessory(engine::SceneObject* face, bool overDollFace);

    // ----- PropKind -----
    void OnPickUp(Prop_Controller& prop, PickUpStep step) override;
    bool TakeDrop(Prop_Controller& prop) override;
    // ----- DollWearable -----
    void WearAgain(engine::SceneObject& part) override;
    void LieDown(bool asleep, ENV_Bed::bedDirection direction) override;

    void OnCreate() override;
    void OnContactBegin(engine::Collider& other) override;
    void OnContactEnd(engine::Collider& other) override;
    static void Reflect(engine::TypeBuilder<Prop_Accessory>& t);

private:
    engine::SceneObject& AccessoryProp() const;
    // The faces it touches now, held or worn: a contact that ended while it was worn (the
    // doll moved, or lay down) is not over the face any more.
    std::vector<engine::Ref<engine::SceneObject>> faces_;
};

// Where an accessory sits on a face at p, and its size, by kind and species, awake or
// asleep towards a side (one row of the placement table). False, with nothing written,
// for a kind or species outside the table.
struct AccessoryPlace {
    engine::Vec2 at;
    float scale;
};
bool PlaceAccessory(Prop_Accessory::kindOfAccessory kind, Doll_Controller::species species, engine::Vec2 p,
                    engine::Vec2 offset, bool asleep, ENV_Bed::bedDirection direction, AccessoryPlace& out);

}  // namespace game
