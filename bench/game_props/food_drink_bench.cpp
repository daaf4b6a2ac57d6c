// Whole game frames in the Town's house while a doll chews (the mouth's hearts and munch,
// the head's happy squash) and while she drinks a glass (the glass tipping, the gulp),
// started again each time they end. Reports the frame time and heap allocations per frame:
// chewing and drinking allocate nothing once started.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "apps/runtime.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/doll_head.h"
#include "game/characters/doll_mouth.h"
#include "game/props/prop_drink.h"
#include "game/props/prop_food.h"
#include "tests/support/alloc_counter.h"

namespace {

struct House {
    std::unique_ptr<playset::Runtime> runtime;
    engine::SceneObject* mouth = nullptr;
    bool ok = false;

    House() {
        engine::Log::SetEcho(false);
        playset::RuntimeOptions o;
        o.contentRoot = PLAYSET_BENCH_CONTENT;
        o.target = playset::RuntimeOptions::Target::None;
        runtime = std::make_unique<playset::Runtime>(o);
        if (runtime->Start() || runtime->LoadSet("town") || runtime->LoadScene(1)) return;
        for (int i = 0; i < 10; ++i) runtime->Step();
        mouth = runtime->world().FindByPath("/Dolls/CatMum/Art/Head/Mouth");
        ok = mouth && mouth->GetComponent<game::Doll_Mouth>();
    }
    engine::SceneObject* Find(const char* path) { return runtime->world().FindByPath(path); }
};

// Runs timed frames; `again` restarts the behaviour (untimed) every `every` frames.
template <class Again>
void TimedFrames(benchmark::State& state, House& house, int every, Again again) {
    long long allocations = 0, frames = 0;
    int sinceStart = 0;
    for (auto _ : state) {
        if (++sinceStart == every) {
            state.PauseTiming();
            again();
            sinceStart = 0;
            state.ResumeTiming();
        }
        test_support::AllocationProbe probe;
        house.runtime->Step();
        allocations += static_cast<long long>(probe.Count());
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

void BM_FrameWhileADollChews(benchmark::State& state) {
    House house;
    auto* apple = house.ok ? house.Find("/Props/Apple/Art/Bite") : nullptr;
    game::Prop_Food* food = apple ? apple->GetComponent<game::Prop_Food>() : nullptr;
    if (!food) {
        state.SkipWithError("the Town's house does not load");
        return;
    }
    // The first bite is a real one: the apple is eaten at the cat's mouth.
    food->OverMouth(true, house.mouth->GetComponent<engine::Collider>());
    food->OnTouchEnded();
    house.runtime->Step();  // the eating frame itself: the apple leaves the world
    auto* mouth = house.mouth->GetComponent<game::Doll_Mouth>();
    auto* head = house.mouth->GetComponentInParent<game::Doll_Head>();
    TimedFrames(state, house, 40, [&] {
        mouth->EatSomething();
        if (head) head->JustEaten();
    });
}
BENCHMARK(BM_FrameWhileADollChews)->Iterations(2000);

void BM_FrameWhileADollDrinks(benchmark::State& state) {
    House house;
    auto* glassObject = house.ok ? house.Find("/Props/Glass01") : nullptr;
    game::Prop_Drink* glass = glassObject ? glassObject->GetComponent<game::Prop_Drink>() : nullptr;
    if (!glass || !glass->mySortingGroup) {
        state.SkipWithError("the Town's house does not load");
        return;
    }
    auto* mouthCollider = house.mouth->GetComponent<engine::Collider>();
    const auto drink = [&] {
        glass->mySortingGroup->sortingLayerName = "Selected";  // held to the mouth
        glass->UpdateDrinkPropAppearance(true, {1, 0.7f, 0.3f, 1});
        glass->OverMouth(mouthCollider);
    };
    drink();
    TimedFrames(state, house, 60, drink);
}
BENCHMARK(BM_FrameWhileADollDrinks)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
