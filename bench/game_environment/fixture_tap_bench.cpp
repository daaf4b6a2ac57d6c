// A child's tap on a fixture in a crowded scene: 2,000 props (ten on screen, the rest on
// twenty floors off to the right), a lamp and a door on screen, run as the game runs
// (every engine system, the game's content for sprites and sounds). The finger goes down
// on one frame and lifts on the next; the frame it lifts in is the tap (the input
// controller picks the fixture and its Tap_Controller runs it). Reports the median and
// the worst of that whole frame (World::Step: input, physics with every contact,
// behaviours, late systems; nothing drawn) and the heap allocations, summed over all measured
// taps, of the tap frames and of the ten frames after each.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "apps/runtime.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/environment/door.h"
#include "game/environment/toggle_fixtures.h"
#include "tests/support/alloc_counter.h"

namespace {

constexpr int kProps = 2000;
constexpr int kOnScreen = 10;

std::string Num(float v) { return std::to_string(v); }

std::string CrowdWithFixtures() {
    std::string s = R"(objects:
  - name: GameState
    components: [{type: FSM}, {type: PERSISTENCE}]
  - name: Camera
    position: [0, 0, -100]
    components:
      - {type: CameraView, orthographicSize: 5}
      - {type: Camera_Controller}
    children:
      - name: Input
        components:
          - {type: Input_Controller, xScreenMin: -6.5, xScreenMax: 6.5, yScreenMax: 4.5,
             LeftEdgeBoundary4x3: -10, RightEdgeBoundary4x3: 200}
  - name: Room
    layer: 21
    position: [100, 30, 5]
    components: [{type: BoxCollider, size: [400, 100]}]
  - name: Lamp
    layer: 8
    position: [-3, 1]
    components:
      - {type: SpriteRenderer, sprite: lamp_floor}
      - {type: BoxCollider, size: [0.9, 2.3], offset: [0, 1.15]}
      - {type: SoundSource, clip: lamp_switch}
      - {type: Tap_Controller, triggerLamp: true}
      - {type: ENV_Lamp, mySpriteRenderer: '/Lamp/Light:SpriteRenderer'}
    children:
      - name: Light
        position: [0, 1.95]
        components: [{type: SpriteRenderer, sprite: lamp_glow, enabled: false}]
  - name: Door
    position: [3, 0]
    components:
      - {type: SpriteRenderer, sprite: door_room_closed, sortingOrder: 1}
      - {type: SoundSource, clip: door_close}
      - {type: ENV_Door, closedDoor: door_room_closed, openDoor: door_room_open, openClip: door_open,
         closeClip: door_close, DoorColliderOpened: '/Door/OpenLeaf:BoxCollider',
         DoorColliderClosed: '/Door/ClosedLeaf:BoxCollider'}
    children:
      - name: ClosedLeaf
        layer: 8
        components: [{type: BoxCollider, size: [1.2, 2.5], offset: [0, 1.25]}, {type: Tap_Controller, triggerDoor: true}]
      - name: OpenLeaf
        layer: 8
        components:
          - {type: BoxCollider, size: [0.4, 2.5], offset: [-0.45, 1.25], enabled: false}
          - {type: Tap_Controller, triggerDoor: true}
  - name: PropFloor
    layer: 10
    position: [0, -2.6]
    components: [{type: BoxCollider, size: [14, 0.4]}, {type: ENV_FloorCollider, floorColliderLevel: 2}]
)";
    for (int row = 0; row < 20; ++row)
        s += "  - name: Floor" + std::to_string(row) + "\n    layer: 10\n    position: [90, " + Num(row * 3.0f) +
             "]\n    components: [{type: BoxCollider, size: [160, 0.4]}, {type: ENV_FloorCollider, floorColliderLevel: " +
             std::to_string(row + 1) + "}]\n";
    s += "  - name: Props\n    components: [{type: PERSIST_PROPS}]\n    children:\n";
    for (int i = 0; i < kProps; ++i) {
        float x, y;
        if (i < kOnScreen) {
            x = -5.4f + 1.2f * static_cast<float>(i);
            y = -2.0f;
        } else {
            const int k = i - kOnScreen, row = k / 100, col = k % 100;
            x = 12.0f + 1.5f * static_cast<float>(col);
            y = 3.0f * static_cast<float>(row) + 0.5f;
        }
        s += "      - name: P" + std::to_string(i) + "\n        layer: 17\n        position: [" + Num(x) + ", " +
             Num(y) + "]\n        components:\n"
             "          - {type: Body, bodyType: Kinematic}\n"
             "          - {type: BoxCollider, size: [0.8, 0.8]}\n"
             "          - {type: SortingGroup, sortingLayerName: Floor01}\n"
             "          - {type: Prop_Controller, Props: \"/Props\", floorOffset: 0.5}\n"
             "        children:\n          - name: Foot\n            position: [0, -0.5]\n"
             "            components: [{type: Prop_Foot}, {type: BoxCollider, isTrigger: true, size: [0.4, 0.1]}]\n"
             "          - name: Art\n            components: [{type: SpriteRenderer}]\n";
    }
    return s;
}

// `target` is the fixture's tap point; `check` tells whether the taps reached it.
void TapBench(benchmark::State& state, engine::Vec3 target, bool (*reached)(engine::World&, int taps)) {
    engine::Log::SetEcho(false);
    const auto file = std::filesystem::temp_directory_path() / "playset_bench_fixture_tap.yaml";
    std::ofstream(file) << CrowdWithFixtures();
    playset::RuntimeOptions options;
    options.contentRoot = PLAYSET_BENCH_CONTENT;
    options.target = playset::RuntimeOptions::Target::None;
    options.width = 1024;
    options.height = 768;
    playset::Runtime runtime(options);
    if (auto e = runtime.Start()) {
        state.SkipWithError(e->ToString().c_str());
        return;
    }
    if (auto e = runtime.world().LoadSceneFile(file.string(), 1)) {
        state.SkipWithError(e->ToString().c_str());
        return;
    }
    for (int f = 0; f < 30; ++f) runtime.Step();  // every prop finds its floor and lands
    std::string error;
    const auto pixel = runtime.WorldToScreen(target, error);
    if (!pixel) {
        state.SkipWithError(error.c_str());
        return;
    }

    // Two taps first, so that the measured ones find every pool and voice already made.
    int taps = 0;
    for (; taps < 2; ++taps) {
        runtime.FingerDown(0, *pixel);
        runtime.Step();
        runtime.FingerUp(0);
        for (int f = 0; f < 11; ++f) runtime.Step();
    }
    std::vector<double> tapMicros;
    tapMicros.reserve(static_cast<size_t>(state.max_iterations));
    long long tapAllocs = 0, afterAllocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        runtime.FingerDown(0, *pixel);
        runtime.Step();
        runtime.FingerUp(0);
        state.ResumeTiming();
        const long long before = test_support::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        runtime.Step();  // the tap
        const auto t1 = std::chrono::steady_clock::now();
        tapAllocs += test_support::AllocationCount() - before;
        state.PauseTiming();
        ++taps;
        tapMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        const long long beforeAfter = test_support::AllocationCount();
        for (int f = 0; f < 10; ++f) runtime.Step();
        afterAllocs += test_support::AllocationCount() - beforeAfter;
        state.ResumeTiming();
    }
    if (!reached(runtime.world(), taps)) state.SkipWithError("the taps did not reach the fixture");
    std::sort(tapMicros.begin(), tapMicros.end());
    if (!tapMicros.empty()) {
        state.counters["tap_frame_median_us"] = tapMicros[tapMicros.size() / 2];
        state.counters["tap_frame_max_us"] = tapMicros.back();
    }
    state.counters["allocs_tap_frame"] = static_cast<double>(tapAllocs);  // over all measured taps
    state.counters["allocs_10_frames_after"] = static_cast<double>(afterAllocs);
    std::filesystem::remove(file);
}

void BM_TapLampAmong2000Props(benchmark::State& state) {
    TapBench(state, {-3, 2, 0}, [](engine::World& w, int taps) {
        return w.FindByPath("/Lamp")->GetComponent<game::ENV_Lamp>()->lampOn == (taps % 2 == 1);
    });
}
BENCHMARK(BM_TapLampAmong2000Props)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The door is tapped where it is closed: it opens, and the next tap there finds only the
// room behind (its closed leaf is off), so every other tap is a tap on the background.
void BM_TapDoorAmong2000Props(benchmark::State& state) {
    TapBench(state, {3.45f, 1.2f, 0}, [](engine::World& w, int) {
        return w.FindByPath("/Door")->GetComponent<game::ENV_Door>()->doorOpen;
    });
}
BENCHMARK(BM_TapDoorAmong2000Props)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
