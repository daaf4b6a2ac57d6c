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

namespace {

constexpr int kProps = 2000;

// 2,000 props in rows of 100 on twenty floor strips (levels 1 to 20).
std::string CrowdedScene() {
    std::string s = "objects:\n  - name: Props\n    children:\n";
    for (int i = 0; i < kProps; ++i) {
        const int row = i / 100, col = i % 100;
        s += "      - name: P" + std::to_string(i) + "\n        layer: 17\n        position: [" +
             std::to_string(col * 1.5f) + ", " + std::to_string(row * 3.0f + 0.5f) + "]\n";
        s += "        components:\n          - {type: Prop_Controller, Props: \"/Props\", floorOffset: 0.5}\n"
             "          - {type: BoxCollider}\n          - {type: Body}\n"
             "          - {type: SortingGroup, sortingLayerName: Floor01}\n";
        s += "        children:\n          - name: Foot\n            position: [0, -0.5]\n"
             "            components: [{type: Prop_Foot}, {type: BoxCollider, size: [0.2, 0.2]}]\n";
    }
    for (int row = 0; row < kProps / 100; ++row) {
        s += "  - name: Floor" + std::to_string(row) + "\n    layer: 10\n    position: [75, " +
             std::to_string(row * 3.0f) + "]\n    components:\n      - {type: ENV_FloorCollider, floorColliderLevel: " +
             std::to_string(row + 1) + "}\n      - {type: BoxCollider, size: [160, 0.4]}\n";
    }
    return s;
}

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
