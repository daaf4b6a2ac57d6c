// One whole game frame (World::Step: touch input, the physics step with every contact,
// behaviours, routines, late systems) in a crowded scene: 36 dolls and 2,000 props with
// the game's components, while ten fingers drag dolls and props. Every measured frame
// runs exactly one physics step. Reports heap allocations per frame.
//
// Ten fingers is the most the controller follows, so "ten dolls and ten props at once"
// is measured as ten fingers on ten dolls plus ten props held the way the controller
// holds them (picked up, then set to the carried position at the held depth each frame).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/animation_library.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera_component.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui.h"
#include "game/characters/doll_controller.h"
#include "game/game_types.h"
#include "game/input/input_controller.h"
#include "game/props/prop_controller.h"
#include "game/world/state/fsm.h"
#include "tests/support/alloc_counter.h"

namespace {

constexpr int kDolls = 36;
constexpr int kProps = 2000;
constexpr int kOnScreen = 10;  // dolls and props each, in a row across the screen
constexpr float kRowX0 = -5.4f;
constexpr float kRowStep = 1.2f;
constexpr float kDollRowY = 2.5f;
constexpr float kPropRowY = -2.0f;

std::string Num(float v) { return std::to_string(v); }

// The row of ten on-screen dolls and props, the other 26 dolls and 1,990 props to the
// right of the screen on twenty floors, rows of a hundred.
// `fixtures` static colliders (cabinets, shelves) stand among the off-screen floors.
std::string CrowdedScene(int fixtures = 0) {
    std::string s = R"(objects:
  - name: GameState
    components: [{type: FSM}]
  - name: WorldStore
    components: [{type: PERSISTENCE}]
  - name: Camera
    position: [0, 0, -100]
    components:
      - {type: CameraView, orthographicSize: 5}
      - type: Camera_Controller
        leftScreenCollider: "/Camera/LeftEdge:BoxCollider"
        rightScreenCollider: "/Camera/RightEdge:BoxCollider"
    children:
      - name: LeftEdge
        tag: LeftEdge
        position: [-8.9, 0, 100]
        components: [{type: BoxCollider, size: [0.5, 10]}]
      - name: RightEdge
        tag: RightEdge
        position: [8.9, 0, 100]
        components: [{type: BoxCollider, size: [0.5, 10]}]
      - name: Input
        components:
          - {type: Input_Controller, xScreenMin: -6.5, xScreenMax: 6.5, yScreenMax: 4.5,
             LeftEdgeBoundary4x3: -10, RightEdgeBoundary4x3: 200}
  - name: Room
    layer: 21
    position: [100, 30, 5]
    components: [{type: BoxCollider, size: [400, 100]}]
)";
    // Floors: the dolls' row, the props' row, then twenty strips off screen.
    auto floor = [&](const std::string& name, float x, float y, float w, int level, const char* with) {
        s += "  - name: " + name + "\n    layer: 10\n    position: [" + Num(x) + ", " + Num(y) +
             "]\n    components:\n      - {type: BoxCollider, size: [" + Num(w) +
             ", 0.4]}\n      - {type: ENV_FloorCollider, floorColliderLevel: " + std::to_string(level) +
             ", collidesWith: " + with + "}\n";
    };
    floor("DollFloor", 0, kDollRowY - 0.9f - 0.1f, 14, 4, "Both");
    floor("PropFloor", 0, kPropRowY - 0.5f - 0.1f, 14, 2, "Both");
    for (int row = 0; row < 20; ++row) floor("Floor" + std::to_string(row), 90, row * 3.0f, 160, row + 1, "Both");
    for (int i = 0; i < fixtures; ++i) {
        s += "  - name: Fixture" + std::to_string(i) + "\n    layer: 8\n    position: [" +
             Num(14.0f + 0.49f * static_cast<float>(i)) + ", " + Num(3.0f * static_cast<float>(i % 20) + 1.0f) +
             "]\n    components: [{type: BoxCollider, size: [1.2, 1.6]}]\n";
    }

    s += "  - name: Dolls\n    components:\n      - type: PERSIST_DOLLS\n        allDolls: [";
    for (int i = 0; i < kDolls; ++i) s += (i ? ", " : "") + std::string("/Dolls/D") + std::to_string(i);
    s += "]\n    children:\n";
    for (int i = 0; i < kDolls; ++i) {
        const bool onScreen = i < kOnScreen;
        const float x = onScreen ? kRowX0 + kRowStep * static_cast<float>(i) : 12.0f + 5.0f * static_cast<float>(i);
        const float y = onScreen ? kDollRowY : 3.0f * static_cast<float>(i % 20) + 0.9f + 0.3f;
        const std::string path = "/Dolls/D" + std::to_string(i);
        s += "      - name: D" + std::to_string(i) + "\n        tag: Doll\n        layer: 12\n        position: [" +
             Num(x) + ", " + Num(y) + ", -14]\n        components:\n"
             "          - {type: Body, bodyType: Kinematic}\n"
             "          - {type: BoxCollider, size: [1, 2]}\n"
             "          - {type: CapsuleCollider, isTrigger: true, size: [1, 2], offset: [0, 0.2]}\n"
             "          - {type: SoundSource}\n"
             "          - {type: Doll_Controller, dollID: " + std::to_string(i % 6) +
             ", isShopDoll: true, myFeet: " + path + "/Foot, myLeftArm: " + path + "/Art/ArmLeft, myRightArm: " + path +
             "/Art/ArmRight, myPropMask: '" + path + ":CapsuleCollider', myDollMask: '" + path +
             ":BoxCollider', myAudioSource: '" + path + ":SoundSource'}\n"
             "        children:\n"
             "          - name: Foot\n            position: [0, -0.9]\n            components:\n"
             "              - {type: BoxCollider, isTrigger: true, size: [0.4, 0.16]}\n              - {type: Doll_Foot}\n"
             "          - name: Art\n            components:\n"
             "              - {type: SortingGroup, sortingLayerName: Floor04}\n"
             "            children:\n";
        for (const char* arm : {"ArmLeft", "ArmRight"}) {
            const bool left = arm[3] == 'L';
            s += std::string("              - name: ") + arm + "\n                tag: DollArm\n                layer: 15\n"
                 "                position: [" + (left ? "0.3" : "-0.3") + ", 0.28]\n                components:\n"
                 "                  - {type: SpriteRenderer, sortingOrder: 20}\n"
                 "                  - {type: BoxCollider, isTrigger: true, size: [0.6, 0.7]}\n"
                 "                  - {type: Doll_Arm, thisArm: " + (left ? "left" : "right") + "}\n";
        }
    }

    s += "  - name: Props\n    components: [{type: PERSIST_PROPS}]\n    children:\n";
    for (int i = 0; i < kProps; ++i) {
        float x, y;
        if (i < kOnScreen) {
            x = kRowX0 + kRowStep * static_cast<float>(i);
            y = kPropRowY;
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
             "          - {type: SoundSource}\n"
             "          - {type: Prop_Controller, Props: \"/Props\", floorOffset: 0.5, propIsOnLevel: 1}\n"
             "        children:\n          - name: Foot\n            position: [0, -0.5]\n"
             "            components: [{type: Prop_Foot}, {type: BoxCollider, isTrigger: true, size: [0.4, 0.1]}]\n"
             "          - name: Art\n            components: [{type: SpriteRenderer}]\n";
    }
    return s;
}

struct Crowd {
    engine::World world;
    // The app's systems in the app's order; nothing draws (the app draws after Step).
    engine::InputSystem input;
    engine::UISystem ui;
    engine::PhysicsSystem physics;
    engine::AudioSystem audio;
    engine::AnimationLibrary anim;
    std::vector<engine::SceneObject*> dolls;  // the on-screen row
    std::vector<engine::SceneObject*> props;
    std::string error;

    explicit Crowd(int fixtures = 0) {
        engine::Log::SetEcho(false);
        engine::Screen::Set(1024, 768, 1);
        const auto dir = std::filesystem::temp_directory_path() / "playset_bench_game_frame";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "crowd.yaml") << CrowdedScene(fixtures);
        for (engine::System* system : Systems()) world.AddSystem(system);
        world.SetContentRoot(dir.string());
        // Exactly one physics step in every frame.
        world.SetFixedFrameTime(world.time().fixedDeltaTime);
        engine::TypeRegistry& types = world.types();
        engine::RegisterPhysicsTypes(types);
        engine::RegisterRenderTypes(types);
        engine::RegisterUiTypes(types);
        engine::RegisterAudioTypes(types);
        engine::RegisterAnimTypes(types);
        game::RegisterGameTypes(types);
        game::FSM::propCount = 0;
        game::FSM::dollCount = 0;
        if (auto e = world.LoadSceneFile("crowd.yaml", 1)) {
            error = e->ToString();
            return;
        }
        for (int f = 0; f < 30; ++f) world.Step(0);  // everything finds its floor and lands
        for (int i = 0; i < kOnScreen; ++i) {
            dolls.push_back(world.FindByPath("/Dolls/D" + std::to_string(i)));
            props.push_back(world.FindByPath("/Props/P" + std::to_string(i)));
        }
        std::vector<game::Prop_Controller*> all;
        world.FindComponents(all);
        if (all.size() != static_cast<size_t>(kProps)) error = "not every prop was built";
    }
    ~Crowd() {
        for (engine::System* system : Systems()) world.RemoveSystem(system);
        game::FSM::propCount = 0;
        game::FSM::dollCount = 0;
    }
    std::vector<engine::System*> Systems() { return {&input, &ui, &physics, &audio, &anim}; }
    engine::Vec2 Screen(engine::Vec3 p) const { return engine::CameraView::Main()->WorldToScreenPoint(p); }
};

// What the fingers and the hand hold.
enum Mix : int { kFiveAndFive = 0, kTenDolls = 1, kTenProps = 2, kTenDollsTenProps = 3 };

const char* MixName(int mix) {
    switch (mix) {
        case kFiveAndFive: return "10 fingers: 5 dolls + 5 props";
        case kTenDolls: return "10 fingers: 10 dolls";
        case kTenProps: return "10 fingers: 10 props";
        default: return "10 fingers on 10 dolls + 10 props held by hand";
    }
}

void BM_FrameDragging(benchmark::State& state) {
    Crowd crowd;
    if (!crowd.error.empty()) {
        state.SkipWithError(crowd.error.c_str());
        return;
    }
    const int mix = static_cast<int>(state.range(0));
    std::vector<engine::SceneObject*> fingered, byHand;
    for (int i = 0; i < kOnScreen; ++i) {
        switch (mix) {
            case kFiveAndFive: fingered.push_back(i % 2 ? crowd.props[i] : crowd.dolls[i]); break;
            case kTenDolls: fingered.push_back(crowd.dolls[i]); break;
            case kTenProps: fingered.push_back(crowd.props[i]); break;
            default:
                fingered.push_back(crowd.dolls[i]);
                byHand.push_back(crowd.props[i]);
        }
    }
    // Fingers go down on the middle of their objects and stay there one frame.
    std::vector<engine::Vec3> start;
    for (size_t f = 0; f < fingered.size(); ++f) {
        start.push_back(fingered[f]->position());
        crowd.input.source().FingerDown(static_cast<int>(f), crowd.Screen(start.back()));
    }
    std::vector<game::Prop_Controller*> handProps;
    std::vector<engine::Vec3> handStart;
    for (engine::SceneObject* p : byHand) {
        handProps.push_back(p->GetComponent<game::Prop_Controller>());
        handProps.back()->OnTouchBegan();
        handStart.push_back(p->position());
    }
    crowd.world.Step(0);

    // Every finger sways up to 0.6 either way over the row, across its neighbours; one
    // untimed sway first, so every contact the sway makes has been met once.
    long long frame = 0;
    const auto sway = [&] {
        const float t = static_cast<float>(frame++) * 0.05f;
        const float dx = 0.6f * std::sin(t), dy = 0.3f * std::sin(t * 0.7f);
        for (size_t f = 0; f < fingered.size(); ++f)
            crowd.input.source().FingerMove(static_cast<int>(f), crowd.Screen(start[f] + engine::Vec3{dx, dy, 0}));
        for (size_t i = 0; i < byHand.size(); ++i)
            byHand[i]->SetPosition({handStart[i].x + dx, handStart[i].y + 1 + dy, game::Input_Controller::kHeldDepth});
        crowd.world.Step(0);
    };
    for (int i = 0; i < 130; ++i) sway();

    const int stepsBefore = crowd.world.time().fixedStepCount;
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long long before = test_support::AllocationCount();
        sway();
        allocations += test_support::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.SetLabel(MixName(mix));
    int held = 0;
    for (engine::SceneObject* o : fingered) held += o->position().z == game::Input_Controller::kHeldDepth;
    if (held != static_cast<int>(fingered.size())) state.SkipWithError("a finger did not pick its object");
    if (crowd.world.time().fixedStepCount - stepsBefore != frames) state.SkipWithError("a frame ran other than one physics step");
}
BENCHMARK(BM_FrameDragging)->DenseRange(kFiveAndFive, kTenDollsTenProps)->Unit(benchmark::kMicrosecond);

// The frame in which ten fingers go down on five dolls and five props (each picks what
// is under it); the frame that lets them go again runs untimed before it.
void BM_FrameTenFingersDown(benchmark::State& state) {
    Crowd crowd;
    if (!crowd.error.empty()) {
        state.SkipWithError(crowd.error.c_str());
        return;
    }
    std::vector<engine::SceneObject*> picked;
    for (int i = 0; i < kOnScreen; ++i) picked.push_back(i % 2 ? crowd.props[i] : crowd.dolls[i]);
    long long allocations = 0, frames = 0;
    int held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<engine::Vec2> at;
        for (engine::SceneObject* o : picked) at.push_back(crowd.Screen(o->position()));
        state.ResumeTiming();
        const long long before = test_support::AllocationCount();
        for (int f = 0; f < kOnScreen; ++f) crowd.input.source().FingerDown(f, at[static_cast<size_t>(f)]);
        crowd.world.Step(0);
        allocations += test_support::AllocationCount() - before;
        ++frames;
        state.PauseTiming();
        crowd.world.Step(0);  // the first held frame moves them to the held depth
        for (engine::SceneObject* o : picked) held += o->position().z == game::Input_Controller::kHeldDepth;
        for (int f = 0; f < kOnScreen; ++f) crowd.input.source().FingerUp(f, at[static_cast<size_t>(f)]);
        for (int i = 0; i < 40; ++i) crowd.world.Step(0);  // let go, everything lands again
        state.ResumeTiming();
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    if (held != frames * kOnScreen) state.SkipWithError("a finger did not pick its object");
}
BENCHMARK(BM_FrameTenFingersDown)->Unit(benchmark::kMicrosecond);

// The same crowd with nothing held: what the frame costs on its own.
void BM_FrameIdle(benchmark::State& state) {
    Crowd crowd;
    if (!crowd.error.empty()) {
        state.SkipWithError(crowd.error.c_str());
        return;
    }
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long long before = test_support::AllocationCount();
        crowd.world.Step(0);
        allocations += test_support::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["colliders"] = static_cast<double>(crowd.physics.ColliderCount());
}
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMicrosecond);

// Only the controller's part of the frame (touch list rebuilt, every finger's object
// follows it) with ten fingers on the real dolls and props: must not allocate.
void BM_InputControllerFrame(benchmark::State& state) {
    Crowd crowd;
    if (!crowd.error.empty()) {
        state.SkipWithError(crowd.error.c_str());
        return;
    }
    std::vector<engine::Vec3> start;
    for (int f = 0; f < kOnScreen; ++f) {
        start.push_back((f % 2 ? crowd.props[f] : crowd.dolls[f])->position());
        crowd.input.source().FingerDown(f, crowd.Screen(start.back()));
    }
    crowd.world.Step(0);
    auto* controller = crowd.world.FindComponent<game::Input_Controller>();
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        const float dx = 0.6f * std::sin(static_cast<float>(frames) * 0.05f);
        for (int f = 0; f < kOnScreen; ++f) crowd.input.source().FingerMove(f, crowd.Screen(start[f] + engine::Vec3{dx, 0, 0}));
        const long long before = test_support::AllocationCount();
        crowd.input.FrameBegin(crowd.world);
        controller->OnUpdate();
        allocations += test_support::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    if (allocations != 0) state.SkipWithError("the controller's frame allocated");
}
BENCHMARK(BM_InputControllerFrame)->Unit(benchmark::kMicrosecond);

// Real play in a full world: the crowd with 300 fixtures, ten fingers on five dolls and
// five props and ten more props held by hand, all twenty on smooth paths, while about a
// hundred props off screen are let go above their floor strips and fall and land (each
// landing raises the drawing-order event to every prop). 3,000 frames at the physics
// rate of 50 Hz, each timed; reports the median and 95th percentile frame.
void BM_FrameRealPlay(benchmark::State& state) {
    Crowd crowd(300);
    if (!crowd.error.empty()) {
        state.SkipWithError(crowd.error.c_str());
        return;
    }
    std::vector<engine::SceneObject*> fingered, byHand;
    for (int i = 0; i < kOnScreen; ++i) fingered.push_back(i % 2 ? crowd.props[i] : crowd.dolls[i]);
    for (int i = 0; i < kOnScreen; ++i) byHand.push_back(crowd.world.FindByPath("/Props/P" + std::to_string(kOnScreen + i)));
    std::vector<engine::SceneObject*> fallers;   // props off screen, let go in turn
    for (int i = 2 * kOnScreen; i < kProps; ++i) fallers.push_back(crowd.world.FindByPath("/Props/P" + std::to_string(i)));

    long long landings = 0;
    auto* owner = crowd.world.FindComponent<game::FSM>();
    game::Prop_Controller::OnPropSortingGroupIncrement.Add(owner, [&landings] { ++landings; });

    std::vector<engine::Vec3> start, handStart;
    for (size_t f = 0; f < fingered.size(); ++f) {
        start.push_back(fingered[f]->position());
        crowd.input.source().FingerDown(static_cast<int>(f), crowd.Screen(start.back()));
    }
    for (engine::SceneObject* p : byHand) {
        p->GetComponent<game::Prop_Controller>()->OnTouchBegan();
        handStart.push_back(p->position());
    }
    constexpr int kFrames = 3000;
    constexpr long long kInAir = 100;
    std::vector<double> micros;
    micros.reserve(kFrames);
    std::vector<game::Prop_Controller*> raised;
    raised.reserve(8);
    long long lifted = 0, airSum = 0;
    size_t next = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            const float t = static_cast<float>(frame) * 0.02f;
            for (size_t f = 0; f < fingered.size(); ++f) {
                const float ph = static_cast<float>(f);
                const engine::Vec3 at = start[f] + engine::Vec3{0.8f * std::sin(0.9f * t + ph), 0.4f * std::sin(1.3f * t + ph), 0};
                crowd.input.source().FingerMove(static_cast<int>(f), crowd.Screen(at));
            }
            for (size_t i = 0; i < byHand.size(); ++i) {
                const float ph = static_cast<float>(i) * 0.7f;
                byHand[i]->SetPosition({handStart[i].x + 0.8f * std::cos(0.7f * t + ph),
                                        handStart[i].y + 1 + 0.4f * std::sin(1.1f * t + ph), game::Input_Controller::kHeldDepth});
            }
            // Props lifted above their strips last frame are let go (the physics step has
            // seen them leave their floor); more are lifted until about a hundred fall.
            for (game::Prop_Controller* prop : raised) prop->OnTouchEnded();
            raised.clear();
            for (int k = 0; k < 5 && lifted - landings < kInAir; ++k, ++lifted) {
                engine::SceneObject* p = fallers[next++ % fallers.size()];
                auto* prop = p->GetComponent<game::Prop_Controller>();
                const engine::Vec3 at = p->position();
                prop->OnTouchBegan();
                p->SetPosition({at.x, at.y + 1.2f, game::Input_Controller::kHeldDepth});
                raised.push_back(prop);
            }
            airSum += lifted - landings;
            const auto before = std::chrono::steady_clock::now();
            crowd.world.Step(0);
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count());
        }
    }
    game::Prop_Controller::OnPropSortingGroupIncrement.Remove(owner);
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p95_us"] = at(0.95);
    state.counters["landings_per_frame"] = static_cast<double>(landings) / static_cast<double>(micros.size());
    state.counters["in_air"] = static_cast<double>(airSum) / static_cast<double>(micros.size());
}
BENCHMARK(BM_FrameRealPlay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
