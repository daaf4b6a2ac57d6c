#pragma once
// Stand-ins for the dolls', props' and fixtures' behaviours under their data names: they
// note each call in the journal, so tests see what the input code reached.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "game/environment/tap_fixture.h"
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

// A fixture answering one kind of tap with one operation.
#define PLAYSET_FAKE_FIXTURE(Class, Op, Kind)                                             \
    class Class : public engine::Component, public game::TapFixture {                    \
        ENGINE_COMPONENT(Class)                                                          \
    public:                                                                              \
        PLAYSET_FAKE_OP(Class, Op)                                                       \
        bool AnswersTap(game::TapKind kind) const override { return kind == game::TapKind::Kind; } \
        void OnFixtureTap(game::TapKind) override { Op(); }                              \
        static void Reflect(engine::TypeBuilder<Class>& t) { t.Method(#Op, &Class::Op); } \
    };

PLAYSET_FAKE_FIXTURE(ENV_Lamp, FlipLampState, Lamp)
PLAYSET_FAKE_FIXTURE(ENV_Door, ActivateDoor, Door)
PLAYSET_FAKE_FIXTURE(ENV_Plain, Unused, Radio)  // a fixture of another kind
PLAYSET_FAKE_FIXTURE(ENV_GrowingPlant, Grow, Plant)
PLAYSET_FAKE_FIXTURE(ENV_ToiletRollHolder, Swallowed, ToiletPaper)  // never called: the tap is swallowed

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
}

}  // namespace fakes
