#pragma once
// KeptProp: what the prop keeper needs of a prop. Prop_Controller implements it; the
// keeper lives below the props, so it reaches the prop through this view. The kinds of
// prop the keeper's pass touches (the tray and the plate of food, later classes of their
// location families) implement the small interfaces below.

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
class SortingGroup;
class SpriteRenderer;
}  // namespace engine

namespace game {

// The prop's own fields the keeper reads and writes, by reference into the prop.
struct KeptPropFields {
    engine::SceneObject& object;
    int& propIsOnLevel;
    bool& isChildedToDoll;
    bool& onPlate;
    bool& overDoll;
    bool& isFarmAnimal;
    bool& farmAnimalIsSleeping;
    bool& inMachine;
    engine::Ref<engine::SceneObject>& machineObject;
    int& cupboardCount;
    bool& isFoodTray;
    engine::Vec3& OriginalScale;
    engine::Ref<engine::SceneObject>& Props;               // parent of every free prop
    engine::Ref<engine::SortingGroup>& mySortingGroup;      // found among the children when not set
    engine::Ref<engine::SpriteRenderer>& mySpriteRenderer;  // found among the children when not set
};

class KeptProp {
public:
    virtual ~KeptProp() = default;

    virtual KeptPropFields KeptFields() = 0;

    // The per-prop decision after a scene load (KeepPropAfterLoad, unless the class
    // decides otherwise).
    virtual void SAMURAIkitty() = 0;

    // ----- the prop's kind parts -----
    virtual bool IsBarnAnimal() const = 0;
    virtual void WakeFarmAnimal() = 0;       // FARM_Animal_Face.Sleep(false)
    virtual bool CarriesTrolley() const = 0;  // a Shop_Trolley among its children
    virtual void DetachTrolleyFromDoll() = 0;
};

// HOSPITAL_Tray: lays the food on it back in place after a load.
class KeptFoodTray {
public:
    virtual ~KeptFoodTray() = default;
    virtual void RepositionFoodProps() = 0;
};

// XMAS_Plate: a plate among a prop's children has its contacts found afresh after a load.
class KeptFoodPlate {
public:
    virtual ~KeptFoodPlate() = default;
};

}  // namespace game
