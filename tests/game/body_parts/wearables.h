#pragma once
// Small stand-ins, under their data names, for the props the body parts talk to: a hat,
// an accessory, a hair-dye bottle, and food and drink that note what the mouth tells them.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "game/characters/doll_head.h"
#include "game/characters/doll_mouth.h"

namespace partstest {

class Prop_Hat : public engine::Component, public game::HeadWearable {
    ENGINE_COMPONENT(Prop_Hat)
public:
    bool isRotated = false;
    int hatDirection = 0;
    int seatedOn = 0;  // CheckIfDollShouldWearHat calls
    void CheckIfDollShouldWearHat(engine::SceneObject&, bool) override { ++seatedOn; }
    static void Reflect(engine::TypeBuilder<Prop_Hat>& t);
};

class Prop_Accessory : public engine::Component {
    ENGINE_COMPONENT(Prop_Accessory)
public:
    bool isRotated = false;
    int accessoryDirection = 0;
    int positioned = 0;
    void PositionAccessory() { ++positioned; }
    static void Reflect(engine::TypeBuilder<Prop_Accessory>& t);
};

class Prop_Bottle : public engine::Component {
    ENGINE_COMPONENT(Prop_Bottle)
public:
    bool isHairDye = false;
    engine::Color liquidColor{1, 1, 1, 1};
    static void Reflect(engine::TypeBuilder<Prop_Bottle>& t);
};

// "+" for OverMouth(true), "-" for OverMouth(false), "d" for a drink; each with the collider.
struct MouthCall {
    char what;
    engine::Collider* collider;
};

class Prop_Food : public engine::Component, public game::MouthFood {
    ENGINE_COMPONENT(Prop_Food)
public:
    std::vector<MouthCall> calls;
    void OverMouth(bool over, engine::Collider* mouth) override { calls.push_back({over ? '+' : '-', mouth}); }
};

class Prop_Drink : public engine::Component, public game::MouthDrink {
    ENGINE_COMPONENT(Prop_Drink)
public:
    std::vector<MouthCall> calls;
    void OverMouth(engine::Collider* mouth) override { calls.push_back({'d', mouth}); }
};

void RegisterWearables(engine::TypeRegistry& registry);

}  // namespace partstest
