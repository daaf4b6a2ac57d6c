#pragma once
// Stand-ins for the fixtures' behaviours under their data names: they note each call in
// the journal, so tests see what the input code reached.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "tests/game/state/game_test_world.h"

namespace fakes {

#define PLAYSET_FAKE_OP(Class, Op) \
    void Op() { gametest::Note(*this, #Op); }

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
    types.Add<ENV_Lamp>();
    types.Add<ENV_Door>();
    types.Add<ENV_Plain>();
    types.Add<ENV_GrowingPlant>();
    types.Add<ENV_ToiletRollHolder>();
    types.Add<UI_SceneChange>();
}

}  // namespace fakes
