// One prop landing among 2,000 enabled props: the lander takes the top drawing order and
// every other prop handles the drawing-order event (steps its order down, and its depth
// with it). Also one whole frame with ten of those props held and carried by hand.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "game/game_types.h"
#include "game/props/prop_controller.h"
#include "game/world/state/fsm.h"
#include "bench/game_props/crowded_props_scene.h"

namespace {

using bench_props::kProps;

std::string CrowdedScene() { return bench_props::CrowdedPropsScene(); }

struct Crowd {
    engine::World world;
    engine::PhysicsSystem physics;
    std::vector<game::Prop_Controller*> props;
    bool ok = false;

    Crowd() {
        engine::Log::SetEcho(false);
        const auto dir = std::filesystem::temp_directory_path() / "playset_bench_game_props";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "crowd.yaml") << CrowdedScene();
        world.AddSystem(&physics);
        world.SetContentRoot(dir.string());
        world.SetFixedFrameTime(0.02f);
        engine::TypeRegistry& types = world.types();
        engine::RegisterPhysicsTypes(types);
        engine::RegisterRenderTypes(types);
        engine::RegisterAudioTypes(types);
        game::RegisterGameStateTypes(types);
        game::RegisterGamePropTypes(types);
        game::RegisterGameEnvironmentTypes(types);
        game::FSM::propCount = 0;
        if (world.LoadSceneFile("crowd.yaml")) return;
        world.Step(0.02f);  // every foot finds its floor and every prop lands
        world.FindComponents(props);
        ok = props.size() == static_cast<size_t>(kProps);
    }
    ~Crowd() { world.RemoveSystem(&physics); }
};

void BM_OneLandingAmong2000Props(benchmark::State& state) {
    Crowd crowd;
    if (!crowd.ok) {
        state.SkipWithError("the crowded scene did not load");
        return;
    }
    size_t next = 0;
    for (auto _ : state) {
        game::Prop_Controller* p = crowd.props[next];
        next = (next + 1) % crowd.props.size();
        p->collidingWithFloor = true;
        p->SetFloorLayer(game::Prop_Controller::FloorCollidesWith::Both);
        benchmark::DoNotOptimize(p->myOrderInLayer);
    }
}
BENCHMARK(BM_OneLandingAmong2000Props)->Unit(benchmark::kMicrosecond);

// One frame (physics step with every contact, behaviours, routines) while ten props are
// held and carried along their rows.
void BM_FrameCarryingTenOf2000Props(benchmark::State& state) {
    Crowd crowd;
    if (!crowd.ok) {
        state.SkipWithError("the crowded scene did not load");
        return;
    }
    std::vector<game::Prop_Controller*> held;
    for (int i = 0; i < 10; ++i) {
        held.push_back(crowd.props[static_cast<size_t>(i * 150)]);
        held.back()->OnTouchBegan();
    }
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        for (size_t i = 0; i < held.size(); ++i) {
            const engine::Vec3 p = held[i]->object().position();
            held[i]->object().SetPosition({p.x + (static_cast<int>(t * 10) % 2 ? 0.05f : -0.05f), p.y, -3});
        }
        crowd.world.Step(0.02f);
    }
}
BENCHMARK(BM_FrameCarryingTenOf2000Props)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
