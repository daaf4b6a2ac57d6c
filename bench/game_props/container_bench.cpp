// Letting a prop go over a basket that holds nine others, among 2,000 enabled props: the
// release frame's game work (the basket takes it as its tenth).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "game/game_types.h"
#include "game/props/prop_container.h"
#include "game/props/prop_controller.h"
#include "game/world/state/fsm.h"
#include "bench/game_props/crowded_props_scene.h"

namespace {

using bench_props::kProps;

// Times a single call, OnTouchEnded on one prop, with and without a basket below it. The scene is
// the crowded one with a basket added to the same objects list, at x -10: clear of the props (x 0
// to 148.5) and of the floor strips, which begin at x -5. Nine props go in before timing; each
// iteration then lifts a further prop out and places it over the basket untimed, and times its
// release.
std::string BasketScene() {
    std::string s = bench_props::CrowdedPropsScene();
    s += "  - name: Basket\n    tag: Container\n    position: [-10, 5]\n    components:\n"
         "      - {type: BoxCollider, size: [2, 1]}\n      - {type: Prop_Container}\n";
    return s;
}

void BM_ReleaseIntoABasketOfNineAmong2000Props(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / "playset_bench_game_containers";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "basket.yaml") << BasketScene();
    engine::World world;
    engine::PhysicsSystem physics;
    world.AddSystem(&physics);
    world.SetContentRoot(dir.string());
    world.SetFixedFrameTime(0.02f);
    engine::TypeRegistry& types = world.types();
    engine::RegisterPhysicsTypes(types);
    engine::RegisterRenderTypes(types);
    game::RegisterGameStateTypes(types);
    game::RegisterGamePropTypes(types);
    game::RegisterGameEnvironmentTypes(types);
    // The count is static and outlives the world, and the benchmark library may call this function
    // several times in one process, so each run starts it from zero.
    game::FSM::propCount = 0;
    if (world.LoadSceneFile("basket.yaml")) {
        state.SkipWithError("the scene did not load");
        return;
    }
    world.Step(0.02f);
    std::vector<game::Prop_Controller*> props;
    world.FindComponents(props);
    engine::SceneObject* basketObject = world.FindByPath("/Basket");
    game::Prop_Container* basket = basketObject ? basketObject->GetComponent<game::Prop_Container>() : nullptr;
    // The size check also keeps the fixed indexes below, 0 to 8 and 1000, within the vector.
    if (props.size() != static_cast<size_t>(kProps) || !basket) {
        state.SkipWithError("the scene is not as built");
        return;
    }
    for (int i = 0; i < 9; ++i) basket->AddProp(*props[static_cast<size_t>(i)]);
    game::Prop_Controller& dropped = *props[1000];
    for (auto _ : state) {
        state.PauseTiming();
        dropped.OnTouchBegan();  // out of the basket again
        dropped.object().SetPosition({-10, 5, -3});
        // The loop never steps the world, so what lies under the prop is set by hand.
        // containerObject is set for both arguments, which leaves this flag as the only difference
        // between the two runs.
        dropped.overContainer = state.range(0) != 0;
        dropped.containerObject = basketObject;
        state.ResumeTiming();
        dropped.OnTouchEnded();
        benchmark::DoNotOptimize(basket->slotsFilled);
    }
    // Each iteration ends with a release, so with arg 1 the nine and the dropped prop must all be
    // in.
    if (state.range(0) != 0 && basket->slotsFilled != 10) state.SkipWithError("the basket did not take the prop");
    world.RemoveSystem(&physics);
}
// Arg 1: over the basket; arg 0: the same release with no basket below (the baseline).
BENCHMARK(BM_ReleaseIntoABasketOfNineAmong2000Props)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
