// Frame costs of the animation runtimes (200 animators, one 500-particle effect) and of
// a world of 500 Animator and 50 ParticlePlayer components playing the shipped data.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_runtime.h"
#include "engine/anim/particle_player.h"
#include "engine/anim/particle_system_runtime.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "tests/support/alloc_counter.h"

namespace {

// A doll-like controller: a looping idle with six tracks on several children, a blink
// on a trigger, and events.
constexpr const char* kController = R"(
doll:
  triggers: [Blink]
  bools: {Asleep: false}
  default: Idle
  states: {Idle: {clip: idle}, Blink: {clip: blink}, Sleep: {clip: idle}}
  transitions:
    - {from: any, to: Blink, trigger: Blink}
    - {from: Blink, to: Idle, exit: true}
    - {from: Idle, to: Sleep, bool: Asleep}
  clips:
    idle:
      length: 2
      loop: true
      tracks:
        - {target: Body, property: scale, keys: [{t: 0, v: 1}, {t: 1, v: [1.02, 0.98]}, {t: 2, v: 1}]}
        - {target: Head, property: rotation, keys: [{t: 0, v: 0}, {t: 0.5, v: 3}, {t: 1.5, v: -3}, {t: 2, v: 0}]}
        - {target: Head, property: position, keys: [{t: 0, v: [0, 1]}, {t: 1, v: [0, 1.03]}, {t: 2, v: [0, 1]}]}
        - {target: Eyes/Left, property: sprite, keys: [{t: 0, v: eye_open}, {t: 1.9, v: eye_blink}]}
        - {target: Eyes/Right, property: sprite, keys: [{t: 0, v: eye_open}, {t: 1.9, v: eye_blink}]}
        - {target: Cheeks, property: color, keys: [{t: 0, v: "#FF8AC5"}, {t: 1, v: "#FF6F61"}, {t: 2, v: "#FF8AC5"}]}
      events: [{t: 0.5, call: Breathe}, {t: 1.5, call: Breathe}]
    blink:
      length: 0.2
      tracks:
        - {target: Eyes/Left, property: sprite, keys: [{t: 0, v: eye_closed}, {t: 0.15, v: eye_open}]}
        - {target: Eyes/Right, property: sprite, keys: [{t: 0, v: eye_closed}, {t: 0.15, v: eye_open}]}
)";

// A rate of 500 with a lifetime of 1 settles at about 500 live particles, which is also the
// emitter's max, so rate, lifetime and max have to change together to keep the load at 500.
// Looping keeps it emitting after its duration of 1 has passed.
constexpr const char* kEffect = R"(
stream:
  emitters:
    - {sprites: [a, b], rate: 500, duration: 1, loop: true, lifetime: 1, speed: [1, 2], spread: 360,
       gravity: -1, drag: 0.5, size: {start: 0.2, end: 0}, color: {start: "#FFD93D", end: "#FFFFFF00"},
       spin: [-90, 90], max: 500}
)";

// Sink for the runtimes: it folds values into one running sum and counts events, so the animators'
// results are consumed at almost no cost of their own.
struct SumOutput : engine::anim::AnimatorOutput {
    float sum = 0;
    int events = 0;
    void OnEvent(const engine::anim::AnimationEventDef&) override { ++events; }
    void OnValue(const engine::anim::AnimatedValue& v) override { sum += v.vec.x + v.degrees + v.color.r; }
};

// Callers pass the parse call as the second argument and the same vector as the first. The vector
// is taken by reference, so it is already filled when this body runs. A parse error or an empty
// result ends the whole program, since no timing would mean anything without the fixture.
template <typename T>
std::shared_ptr<const T> First(std::vector<std::shared_ptr<const T>>& defs, const std::optional<engine::DataError>& err) {
    if (err || defs.empty()) {
        std::fprintf(stderr, "bench fixture failed to load: %s\n", err ? err->ToString().c_str() : "empty");
        std::exit(1);
    }
    return defs.front();
}

// Setup runs again each time the library calls this function, so every run starts from fresh
// animators. The items figure counts animators rather than frames, which makes the reported rate
// one of single animator updates.
void BM_Update200Animators(benchmark::State& state) {
    std::vector<std::shared_ptr<const engine::anim::AnimatorControllerDef>> defs;
    auto def = First(defs, engine::anim::ParseAnimatorControllers(kController, "bench", defs));
    std::vector<engine::anim::AnimatorRuntime> animators;
    animators.reserve(200);
    SumOutput out;
    for (int i = 0; i < 200; ++i) {
        animators.emplace_back(def);
        // The offsets run from 0 to 1.99 s, nearly one full pass of the 2 s idle loop, so the
        // animators do not all cross the same key or event in one frame.
        animators.back().Update(static_cast<float>(i) * 0.01f, out);  // stagger the phases
    }
    int frame = 0;
    for (auto _ : state) {
        // Every 30th frame triggers every seventh animator, from a start that moves: frame 30
        // gives 30 % 7 = 2, so 2, 9, 16 and so on up to 198, 29 in all, and frame 60 starts at 4.
        if (++frame % 30 == 0)
            for (size_t i = frame % 7; i < animators.size(); i += 7) animators[i].SetTrigger("Blink");
        for (auto& a : animators) a.Update(1.0f / 60, out);
        benchmark::DoNotOptimize(out.sum);
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Update200Animators);

void BM_Simulate500Particles(benchmark::State& state) {
    std::vector<std::shared_ptr<const engine::anim::ParticleEffectDef>> defs;
    auto def = First(defs, engine::anim::ParseParticleEffects(kEffect, "bench", defs));
    engine::anim::ParticleSystemRuntime fx(def, 7);
    fx.Play();
    // 120 steps of 1/60 s make 2 s, twice the particle lifetime, so by then particles die about as
    // fast as new ones appear.
    for (int i = 0; i < 120; ++i) fx.Update(1.0f / 60);  // reach the steady state
    for (auto _ : state) {
        fx.Update(1.0f / 60);
        benchmark::DoNotOptimize(fx.Particles(0).data());
    }
    // Read once after the loop, to show how many particles the timed updates really carried.
    state.counters["live"] = fx.LiveCount();
}
BENCHMARK(BM_Simulate500Particles);

// Stands in for a sprite renderer: the animator writes any component's sprite and colour.
class BenchView : public engine::Component {
    ENGINE_COMPONENT(BenchView)
public:
    engine::SpriteRef sprite;
    engine::Color color;
    static void Reflect(engine::TypeBuilder<BenchView>& t) {
        t.Field("sprite", &BenchView::sprite).Field("color", &BenchView::color);
    }
};

// Receives the events of the shipped lift and cabinet controllers.
class BenchReceiver : public engine::Component {
    ENGINE_COMPONENT(BenchReceiver)
public:
    int calls = 0;
    void Call() { ++calls; }
    // Both event names lead to the same counter, because only the arrival of a call matters here.
    static void Reflect(engine::TypeBuilder<BenchReceiver>& t) {
        t.Method("ChangeScene", &BenchReceiver::Call).Method("DoorOpened", &BenchReceiver::Call);
    }
};

// Walks a slash-separated path below parent and creates the objects that are not there yet.
// "Eyes/Left" followed by "Eyes/Right" therefore shares one Eyes object. Only the object at the
// end of the path gets a view; an empty path gives parent itself.
engine::SceneObject* Child(engine::World& w, engine::SceneObject* parent, const char* path) {
    engine::SceneObject* o = parent;
    std::string rest = path;
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string name = rest.substr(0, slash);
        engine::SceneObject* next = o->Find(name);
        o = next ? next : w.CreateObject(name, o);
        // The last name has no slash, and rest must become empty there to end the loop: npos + 1
        // wraps to 0, so substr would return the same text forever.
        rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
    }
    if (!o->GetComponent<BenchView>()) o->AddComponent<BenchView>();
    return o;
}

// One frame of a busy scene: 500 animators (heads that blink and munch, bobbing
// buttons, pulsing fixtures, lifts going up and down) and 50 effects (steam streams,
// sparkles and confetti replayed now and then). Reports allocations per frame.
void BM_World500Animators50Effects(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::AnimationLibrary library;
    if (auto err = library.LoadFolder(std::string(PLAYSET_SOURCE_ROOT) + "/content")) {
        std::fprintf(stderr, "shipped animation data failed to load: %s\n", err->ToString().c_str());
        std::exit(1);
    }
    engine::World world;
    world.AddSystem(&library);
    struct Kind {
        const char* controller;
        std::vector<const char*> children;
        const char* trigger;  // fired every 90 frames on a share of them
    };
    // Animator i is built from entry i % 5, 100 of each kind, and oneFrame uses the same index to
    // find its trigger. Adding or removing a kind means changing the 5 in both places.
    const Kind kinds[] = {
        {"doll_head", {"Eyes/Left", "Eyes/Right", "Mouth"}, "Blink"},
        {"reveal_button", {}, "Reveal"},
        {"fixture_toggle", {"Glow"}, "activate"},
        {"lift_doors", {"DoorLeft", "DoorRight"}, "Close"},
        {"cabinet_door", {"Door/Handle"}, "Open"},
    };
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 500; ++i) {
        const Kind& k = kinds[i % 5];
        engine::SceneObject* o = world.CreateObject("A" + std::to_string(i));
        o->AddComponent<BenchView>();
        o->AddComponent<BenchReceiver>();
        for (const char* c : k.children) Child(world, o, c);
        auto* a = o->AddComponent<engine::Animator>();
        a->SetController(k.controller);
        animators.push_back(a);
    }
    // Indexed by i % 5 too, so each effect gets ten players.
    const char* effects[] = {"steam", "sparkles", "confetti", "bubbles", "sizzle"};
    std::vector<engine::ParticlePlayer*> players;
    for (int i = 0; i < 50; ++i) {
        auto* p = world.CreateObject("Fx" + std::to_string(i))->AddComponent<engine::ParticlePlayer>();
        p->SetEffect(effects[i % 5]);
        players.push_back(p);
    }
    // Captured by reference and shared by the warm-up and the timed loop, so the trigger and
    // replay rhythm carries on from frame 600 without a restart.
    int frame = 0;
    auto oneFrame = [&] {
        ++frame;
        // At frame 90 the start is 90 % 7 = 6, so animators 6, 13, 20 and so on fire. Since 7 and
        // 5 have no common factor, one pass reaches all five kinds, each with its own trigger.
        if (frame % 90 == 0)
            for (size_t i = frame % 7; i < animators.size(); i += 7) animators[i]->SetTrigger(kinds[i % 5].trigger);
        if (frame % 60 == 0)
            for (auto* p : players) p->Play();
        world.Step(1.0f / 60);
    };
    for (int i = 0; i < 600; ++i) oneFrame();  // every kind of state visited, pools at their steady size
    // Taken after the warm-up, so that building the scene and growing the pools stay out of the
    // per-frame figure.
    const long long before = test_support::AllocationCount();
    for (auto _ : state) oneFrame();
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(test_support::AllocationCount() - before) / static_cast<double>(state.iterations()));
    // A snapshot after the last frame, not an average; it depends on how long ago the effects were
    // last replayed.
    int live = 0;
    for (auto* p : players) live += p->ParticleCount();
    state.counters["live_particles"] = live;
    world.RemoveSystem(&library);
}
BENCHMARK(BM_World500Animators50Effects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
