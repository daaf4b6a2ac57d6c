#pragma once
// Stand-ins for the dolls', props' and fixtures' behaviours under their data names: they
// note each call in the journal, so tests see what the input code reached.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "tests/game/state/game_test_world.h"

namespace fakes {

#define PLAYSET_FAKE_OP(Class, Op) \
    void Op() { gametest::Note(*this, #Op); }

class Doll_Controller : public engine::Component {
    ENGINE_COMPONENT(Doll_Controller)
public:
    bool isPushingTrolley = false;
    PLAYSET_FAKE_OP(Doll_Controller, OnTouchBegan)
    PLAYSET_FAKE_OP(Doll_Controller, OnTouchEnded)
    static void Reflect(engine::TypeBuilder<Doll_Controller>& t) {
        t.Field("isPushingTrolley", &Doll_Controller::isPushingTrolley);
        t.Method("OnTouchBegan", &Doll_Controller::OnTouchBegan).Method("OnTouchEnded", &Doll_Controller::OnTouchEnded);
    }
};

class Prop_Controller : public engine::Component {
    ENGINE_COMPONENT(Prop_Controller)
public:
    engine::Vec3 moveUpByVector{};
    PLAYSET_FAKE_OP(Prop_Controller, OnTouchBegan)
    PLAYSET_FAKE_OP(Prop_Controller, OnTouchEnded)
    static void Reflect(engine::TypeBuilder<Prop_Controller>& t) {
        t.Field("moveUpByVector", &Prop_Controller::moveUpByVector);
        t.Method("OnTouchBegan", &Prop_Controller::OnTouchBegan).Method("OnTouchEnded", &Prop_Controller::OnTouchEnded);
    }
};

class Prop_Costume : public engine::Component {
    ENGINE_COMPONENT(Prop_Costume)
public:
    PLAYSET_FAKE_OP(Prop_Costume, OnTouchBegan)
    PLAYSET_FAKE_OP(Prop_Costume, OnTouchEnded)
    static void Reflect(engine::TypeBuilder<Prop_Costume>& t) {
        t.Method("OnTouchBegan", &Prop_Costume::OnTouchBegan).Method("OnTouchEnded", &Prop_Costume::OnTouchEnded);
    }
};

class Prop_Food : public engine::Component {
    ENGINE_COMPONENT(Prop_Food)
public:
    PLAYSET_FAKE_OP(Prop_Food, OnTouchEnded)
    static void Reflect(engine::TypeBuilder<Prop_Food>& t) { t.Method("OnTouchEnded", &Prop_Food::OnTouchEnded); }
};

// A fixture with one tap operation.
#define PLAYSET_FAKE_FIXTURE(Class, Op)                                                  \
    class Class : public engine::Component {                                             \
        ENGINE_COMPONENT(Class)                                                          \
    public:                                                                              \
        PLAYSET_FAKE_OP(Class, Op)                                                       \
        static void Reflect(engine::TypeBuilder<Class>& t) { t.Method(#Op, &Class::Op); } \
    };

PLAYSET_FAKE_FIXTURE(ENV_Lamp, FlipLampState)
PLAYSET_FAKE_FIXTURE(ENV_Door, ActivateDoor)
PLAYSET_FAKE_FIXTURE(ENV_Plain, Unused)  // a component that is no fixture
PLAYSET_FAKE_FIXTURE(ENV_GrowingPlant, Grow)

class ENV_ToiletRollHolder : public engine::Component {
    ENGINE_COMPONENT(ENV_ToiletRollHolder)
};

class UI_SceneChange : public engine::Component {
    ENGINE_COMPONENT(UI_SceneChange)
public:
    PLAYSET_FAKE_OP(UI_SceneChange, ChangeScene)
    PLAYSET_FAKE_OP(UI_SceneChange, ChangeSceneWithElevator)
    PLAYSET_FAKE_OP(UI_SceneChange, ChangeSceneWithElevator_FloorNumbers)
    static void Reflect(engine::TypeBuilder<UI_SceneChange>& t) {
        t.Method("ChangeScene", &UI_SceneChange::ChangeScene)
            .Method("ChangeSceneWithElevator", &UI_SceneChange::ChangeSceneWithElevator)
            .Method("ChangeSceneWithElevator_FloorNumbers", &UI_SceneChange::ChangeSceneWithElevator_FloorNumbers);
    }
};

inline void RegisterFakes(engine::TypeRegistry& types) {
    types.Add<Doll_Controller>();
    types.Add<Prop_Controller>();
    types.Add<Prop_Costume>();
    types.Add<Prop_Food>();
    types.Add<ENV_Lamp>();
    types.Add<ENV_Door>();
    types.Add<ENV_Plain>();
    types.Add<ENV_GrowingPlant>();
    types.Add<ENV_ToiletRollHolder>();
    types.Add<UI_SceneChange>();
}

}  // namespace fakes
