/*
 * Gives prop tests small components with public state, so a test can set a field beforehand or
 * read back what a prop changed. All but the machine publish their fields through Reflect under
 * string names, which serves code that does not know the C++ type; the arm publishes two methods
 * the same way. The machine is reached through the PropHolder interface instead and keeps a log of
 * calls. RegisterStandIns adds the types to a registry and has to run before a scene that names
 * them is loaded.
 */
#pragma once
// Stand-ins for the doll, arm, costume, door and machine classes a prop reaches by
// name. They carry the reflected fields and operations those classes bind and note
// what the prop asked of them.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "game/props/prop_controller.h"

namespace propfix {

class Doll_Controller : public engine::Component {
    ENGINE_COMPONENT(Doll_Controller)
public:
    int dollID = 0;
    bool isInCD = false;
    bool OnChair = false;
    static void Reflect(engine::TypeBuilder<Doll_Controller>& t) {
        t.Field("dollID", &Doll_Controller::dollID)
            .Field("isInCD", &Doll_Controller::isInCD)
            .Field("OnChair", &Doll_Controller::OnChair);
    }
};

class Doll_Arm : public engine::Component {
    ENGINE_COMPONENT(Doll_Arm)
public:
    enum class side : int { right = 0, left = 1 };
    // Repeats the numbers of the enum above, so a new side has to be added in both places.
    ENGINE_NESTED_ENUM_NAMES(side, right = 0, left = 1)
    side thisArm = side::right;
    bool currentlyHoldingProp = false;
    bool isPropUnpurchased = false;
    bool armIsBent = false;
    engine::Ref<engine::SceneObject> itemBeingHeld;
    // Sets the flag and nothing else: itemBeingHeld and isPropUnpurchased keep their values, so a
    // test sets or checks those separately.
    void UpdateHoldingStatus(bool holding) { currentlyHoldingProp = holding; }
    void BendArm(bool bent) { armIsBent = bent; }
    static void Reflect(engine::TypeBuilder<Doll_Arm>& t) {
        t.Field("thisArm", &Doll_Arm::thisArm)
            .Field("currentlyHoldingProp", &Doll_Arm::currentlyHoldingProp)
            .Field("isPropUnpurchased", &Doll_Arm::isPropUnpurchased)
            .Field("armIsBent", &Doll_Arm::armIsBent)
            .Field("itemBeingHeld", &Doll_Arm::itemBeingHeld);
        t.Method("UpdateHoldingStatus", &Doll_Arm::UpdateHoldingStatus).Method("BendArm", &Doll_Arm::BendArm);
    }
};

class Prop_Costume : public engine::Component {
    ENGINE_COMPONENT(Prop_Costume)
public:
    bool isStacked = false;
    static void Reflect(engine::TypeBuilder<Prop_Costume>& t) { t.Field("isStacked", &Prop_Costume::isStacked); }
};

class ENV_Door : public engine::Component {
    ENGINE_COMPONENT(ENV_Door)
public:
    bool doorOpen = false;
    static void Reflect(engine::TypeBuilder<ENV_Door>& t) { t.Field("doorOpen", &ENV_Door::doorOpen); }
};

// Records the props handed to it and taken from it.
class MACHINE_Container : public engine::Component, public game::PropHolder {
    ENGINE_COMPONENT(MACHINE_Container)
public:
    std::vector<std::string> calls;
    void AddProp(game::Prop_Controller& prop) override {
        // An entry is the verb, a space and the object's name, in call order: a prop on an object
        // named Cup gives "add Cup", then "remove Cup".
        calls.push_back("add " + prop.object().name());
        prop.inMachine = true;
    }
    void RemoveProp(game::Prop_Controller& prop) override {
        calls.push_back("remove " + prop.object().name());
        prop.inMachine = false;
    }
};

inline void RegisterStandIns(engine::TypeRegistry& r) {
    r.Add<Doll_Controller>();
    r.Add<Doll_Arm>();
    r.Add<Prop_Costume>();
    r.Add<ENV_Door>();
    r.Add<MACHINE_Container>();
}

}  // namespace propfix
