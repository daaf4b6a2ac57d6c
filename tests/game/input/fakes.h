#pragma once
// Stand-ins for the fixtures' behaviours under their data names: they note each call in
// the journal, so tests see what the input code reached.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "game/environment/tap_fixture.h"
#include "tests/game/state/game_test_world.h"

namespace fakes {

#define PLAYSET_FAKE_OP(Class, Op) \
    void Op() { gametest::Note(*this, #Op); }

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
    types.Add<ENV_Lamp>();
    types.Add<ENV_Door>();
    types.Add<ENV_Plain>();
    types.Add<ENV_GrowingPlant>();
    types.Add<ENV_ToiletRollHolder>();
}

}  // namespace fakes
