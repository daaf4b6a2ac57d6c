#pragma once
// Small stand-ins, under the data names the doll and the trolley reach by name, for the
// body parts, laser beam and props that other folders of the game provide. They
// carry only the fields and operations the doll and the trolley read or call.

#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace standin {

class Doll_Body : public engine::Component {
    ENGINE_COMPONENT(Doll_Body)
public:
    bool isWearingCostume = false;
    int currentOutfitIndex = 0;
    bool isWearingCast = false;
    bool isStandingOnFloor = false;
    float floorYposition = 0;
    int seatedCalls = 0;
    bool isSitting = false;
    void DollHasBeenSeated(bool seated) {
        isSitting = seated;
        ++seatedCalls;
    }
    static void Reflect(engine::TypeBuilder<Doll_Body>& t);
};

class Doll_Head : public engine::Component {
    ENGINE_COMPONENT(Doll_Head)
public:
    std::string dollSortingGroup;
    bool dollIsSleeping = false;
    int directionDollIsSleeping = 0;
    bool eyesClosed = false;
    void CloseEyes(bool closeThem) { eyesClosed = closeThem; }
    static void Reflect(engine::TypeBuilder<Doll_Head>& t);
};

class HALLOWEEN_LaserBeam : public engine::Component {
    ENGINE_COMPONENT(HALLOWEEN_LaserBeam)
public:
    int NextColour = 0;
    static void Reflect(engine::TypeBuilder<HALLOWEEN_LaserBeam>& t);
};

class Prop_Controller : public engine::Component {
    ENGINE_COMPONENT(Prop_Controller)
public:
    bool isSelected = false;
    bool overDoll = false;
    static void Reflect(engine::TypeBuilder<Prop_Controller>& t);
};

class Prop_Container : public engine::Component {
    ENGINE_COMPONENT(Prop_Container)
public:
    engine::Ref<engine::SceneObject> firstProp, secondProp, tenthProp;
    static void Reflect(engine::TypeBuilder<Prop_Container>& t);
};

void RegisterStandIns(engine::TypeRegistry& registry);

}  // namespace standin
