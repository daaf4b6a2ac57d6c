// Doll timings: one landing among many dolls (the drawing-order event reaches every
// enabled doll).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "game/characters/doll_controller.h"
#include "game/environment/floor_collider.h"
#include "game/game_types.h"
#include "game/world/state/fsm.h"

namespace {

// `count` dolls standing on floor 4, each with a body, a collider and a sorting group.
std::string Scene(int count) {
    std::string text = "objects:\n";
    for (int i = 0; i < count; ++i) {
        // The x position repeats every 40 dolls: Doll41 stands at 1 like Doll1, so 2000 dolls
        // share 40 spots, 50 on each.
        text += "  - name: Doll" + std::to_string(i) + "\n    layer: 12\n    position: [" + std::to_string(i % 40) +
                ", 1.9, -14]\n    components:\n      - type: Body\n      - type: BoxCollider\n"
                "      - type: Doll_Controller\n        FloorLayer: 4\n"
                "    children:\n      - name: Art\n        components:\n          - type: SortingGroup\n"
                "            sortingLayerName: Floor04\n";
    }
    return text;
}

// Times the floor-layer call alone: the world is not stepped inside the loop, so physics and other
// behaviours add nothing to the figure.
void BM_LandingAmongDolls(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const int count = static_cast<int>(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() / "playset_dolls_bench";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "dolls.yaml") << Scene(count);

    // This count is static and outlives the world, so it is cleared before the scene loads and
    // again at the end, to keep one run from affecting the next.
    game::FSM::dollCount = 0;
    engine::World world;
    engine::PhysicsSystem physics;
    world.AddSystem(&physics);
    world.SetContentRoot(dir.string());
    // The scene text names its components by type, so the types must be registered before the
    // load.
    engine::RegisterPhysicsTypes(world.types());
    engine::RegisterRenderTypes(world.types());
    game::RegisterGameTypes(world.types());
    if (auto error = world.LoadSceneFile("dolls.yaml")) {
        state.SkipWithError(error->ToString().c_str());
        return;
    }
    world.Step(0.02f);
    auto* doll = world.FindByPath("/Doll0")->GetComponent<game::Doll_Controller>();
    // Sets the contact state by hand, as no physics step runs between the calls to set it.
    doll->collidingWithFloor = true;
    doll->floorVector = {0, 1, 0};

    for (auto _ : state) {
        doll->SetFloorLayer(game::Doll_Controller::FloorCollidesWith::Doll);
        benchmark::DoNotOptimize(doll->myOrderInLayer);
    }
    state.SetLabel(std::to_string(count) + " enabled dolls");
    // The physics system is declared after the world and so is destroyed first; it must leave the
    // world before that.
    world.RemoveSystem(&physics);
    game::FSM::dollCount = 0;
}
BENCHMARK(BM_LandingAmongDolls)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
