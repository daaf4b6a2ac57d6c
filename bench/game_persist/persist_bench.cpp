// The keepers' pass after a scene load: 36 dolls and 2,000 props, each doll and prop
// deciding where it belongs. The dolls and props are the test stand-ins, so the time is
// the keepers' own (lookups, decisions, transforms), not the dolls' drawer glides.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/game_types.h"
#include "game/world/persist/doll_persistence.h"
#include "game/world/persist/persist_dolls.h"
#include "game/world/persist/persist_props.h"
#include "game/world/state/fsm.h"
#include "game/world/state/persistence.h"
#include "tests/game/common/keeper_stand_ins.h"

namespace {

// Builds one world by hand, then times nothing but the raising of its scene-loaded event.
// KeptWorld registers the types, makes the singletons, dolls and props, puts each doll and prop on
// its keeper's list, and loads an empty scene last. KeepersPass raises the event once per
// iteration on that same world. Nothing is reset in between, so after the first pass the keepers
// meet objects they have already handled.
constexpr int kDolls = 36;
constexpr int kProps = 2000;

struct KeptWorld {
    engine::World world;

    explicit KeptWorld(int scene) {
        engine::Log::SetEcho(false);
        auto& r = world.types();
        engine::RegisterRenderTypes(r);
        engine::RegisterPhysicsTypes(r);
        game::RegisterGameStateTypes(r);
        game::RegisterGamePersistTypes(r);
        fixture::RegisterFixtureTypes(r);

        const auto dir = std::filesystem::temp_directory_path() / "playset_persist_bench";
        std::filesystem::create_directories(dir);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before LoadSceneFile reads it.
        std::ofstream(dir / "empty.yaml") << "objects: []\n";
        world.SetContentRoot(dir.string());

        engine::SceneObject* singletons = world.CreateObject("Singletons");
        singletons->AddComponent<game::FSM>();
        singletons->AddComponent<game::PERSISTENCE>();
        engine::SceneObject* slot = world.CreateObject("Slot", singletons);

        engine::SceneObject* dolls = world.CreateObject("Dolls");
        auto* keeper = dolls->AddComponent<game::PERSIST_DOLLS>();
        for (int i = 0; i < kDolls; ++i) {
            engine::SceneObject* d = world.CreateObject("Doll" + std::to_string(i), dolls);
            d->SetPosition({static_cast<float>(i), 1, -14});
            auto* group = d->AddComponent<engine::SortingGroup>();
            group->sortingLayerName = "Floor04";
            auto* doll = d->AddComponent<fixture::Doll_Controller>();
            doll->mySortingGroup = group;
            doll->myCharacterDrawerSlot = slot;
            // Remainders give a fixed mix with overlaps: levels 1 to 7, seats 1 to 8, four dolls
            // on stairs (0, 9, 18, 27), eight in cars (0, 5, up to 35), and doll 0 in both states.
            // Doll 10 gets level 4, a car and seat 3.
            doll->currentLevel = 1 + i % 7;
            doll->isOnStaircase = i % 9 == 0;
            doll->inCar = i % 5 == 0;
            doll->carSeatNumber = 1 + i % 8;
            d->AddComponent<game::Doll_Persistence>();
            keeper->allDolls.emplace_back(d);
        }

        engine::SceneObject* props = world.CreateObject("Props");
        auto* propKeeper = props->AddComponent<game::PERSIST_PROPS>();
        for (int i = 0; i < kProps; ++i) {
            engine::SceneObject* p = world.CreateObject("Prop" + std::to_string(i), props);
            auto* prop = p->AddComponent<fixture::Prop_Controller>();
            prop->propIsOnLevel = 1 + i % 7;
            // One prop in fifty, 40 in all, is on a plate; prop 50 is one of them, on level 2.
            prop->onPlate = i % 50 == 0;
            p->AddComponent<engine::BoxCollider>();
            p->AddComponent<engine::Body>();
            world.CreateObject("Foot", p);
            propKeeper->allProps.emplace_back(p);
        }
        // Make `scene` the active scene; the keepers run once here, as after a real load.
        world.LoadSceneFile("empty.yaml", scene);
    }
};

void KeepersPass(benchmark::State& state) {
    KeptWorld kept(static_cast<int>(state.range(0)));
    for (auto _ : state) kept.world.sceneLoaded.Raise();
    // One pass counts as 2,036 items, so the reported rate is per doll or prop, not per pass.
    state.SetItemsProcessed(state.iterations() * (kDolls + kProps));
}
BENCHMARK(KeepersPass)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
