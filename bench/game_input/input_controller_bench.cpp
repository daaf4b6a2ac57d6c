// One frame of the multi-touch controller with ten fingers dragging ten dolls: the touch
// list is rebuilt and every finger's doll follows it. Reports heap allocations per frame
// (must be 0).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera_component.h"
#include "engine/render/render_system.h"
#include "game/game_types.h"
#include "game/input/input_controller.h"
#include "tests/support/alloc_counter.h"

namespace {

// Drives the input source and the controller directly, so the measured loop holds neither physics
// nor a whole world step. A generated scene of ten dolls goes through a temporary YAML file into a
// small world, which is stepped once before ten fingers go down. One controller update then
// handles the touches, and the loop repeats only moves and updates. The run is reported as an
// error if an update allocates or the first doll is not at the held depth.
std::string TenDollScene() {
    std::string s = R"(
objects:
  - name: Camera
    position: [0, 0, -100]
    components: [{type: CameraView, orthographicSize: 5}]
  - name: Input
    components: [{type: Input_Controller, xScreenMin: -6, xScreenMax: 6, yScreenMax: 4}]
)";
    for (int i = 0; i < 10; ++i) {
        // Dolls stand at x = -5 to 4, one unit apart; boxes 0.8 wide leave gaps of 0.2. The finger
        // positions in the benchmark repeat this formula, so change both together.
        s += "  - name: Doll" + std::to_string(i) + "\n    layer: 12\n    position: [" + std::to_string(-5.0f + i) +
             ", 0, -5]\n    components: [{type: BoxCollider, size: [0.8, 2]}, {type: SpriteRenderer}, "
             "{type: Doll_Controller}]\n";
    }
    return s;
}

void BM_InputControllerTenFingerDrag(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Screen::Set(1024, 768, 1);
    const auto dir = std::filesystem::temp_directory_path() / "playset_bench_game_input";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "ten.yaml") << TenDollScene();

    engine::World world;
    engine::PhysicsSystem physics;
    engine::InputSystem input;
    world.AddSystem(&physics);
    world.AddSystem(&input);
    world.SetContentRoot(dir.string());
    engine::RegisterPhysicsTypes(world.types());
    engine::RegisterRenderTypes(world.types());
    engine::RegisterAudioTypes(world.types());
    game::RegisterGameInputTypes(world.types());
    game::RegisterGameCameraTypes(world.types());
    game::RegisterGameCharacterTypes(world.types());
    if (auto error = world.LoadSceneFile("ten.yaml")) {
        state.SkipWithError(error->ToString().c_str());
        return;
    }
    world.Step(0.02f);
    const engine::CameraView* camera = engine::CameraView::Main();
    auto* controller = world.FindByPath("/Input")->GetComponent<game::Input_Controller>();
    for (int f = 0; f < 10; ++f) input.source().FingerDown(f, camera->WorldToScreenPoint({-5.0f + f, 0, 0}));
    // Handles the touch-down before the loop, keeping the pick-up out of the time and the count.
    input.source().BeginFrame();
    controller->OnUpdate();

    long long allocations = 0;
    long long frames = 0;
    float wobble = 0;
    for (auto _ : state) {
        // Climbs by 0.01 to just past 0.5, then drops to 0, so the fingers move in every frame.
        wobble = wobble > 0.5f ? 0 : wobble + 0.01f;
        for (int f = 0; f < 10; ++f)
            input.source().FingerMove(f, camera->WorldToScreenPoint({-5.0f + f + wobble, wobble, 0}));
        // Counting starts after the moves, so their allocations are left out, though their time is
        // included.
        const long long before = test_support::AllocationCount();
        input.source().BeginFrame();
        controller->OnUpdate();
        allocations += test_support::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    if (allocations != 0) state.SkipWithError("the drag frame allocated");
    if (world.FindByPath("/Doll0")->position().z != game::Input_Controller::kHeldDepth)
        state.SkipWithError("the dolls were not dragged");
    // Locals are destroyed in reverse order, so both systems die before the world; detach them
    // while they still exist.
    world.RemoveSystem(&input);
    world.RemoveSystem(&physics);
}
BENCHMARK(BM_InputControllerTenFingerDrag);

}  // namespace

BENCHMARK_MAIN();
