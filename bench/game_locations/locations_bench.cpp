// Location content on the Town set, headless (no drawing): the frame in which the
// largest cabinet opens (its six clones kept, its effect and chime), with the
// allocations of the frames after it; and a scene of 30 cool-down buttons whose timers
// all fill at once, against the same scene at rest.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "apps/runtime.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "game/locations/town/town_button_food.h"
#include "game/locations/town/town_cabinet_controller_01.h"
#include "tests/support/alloc_counter.h"

namespace {

// Builds a complete Town runtime without a render target and steps it by hand, timing two
// situations. The cabinet benchmark needs a fresh runtime for each iteration, because opening
// changes the scene, and hides that setup from the clock. The button benchmark loads one runtime,
// adds a generated scene to its world and keeps stepping the same state. Both count allocations
// with a probe created only after the setup frames have run.
constexpr int kFramesAfter = 30;

std::unique_ptr<playset::Runtime> TownAt(int scene) {
    playset::RuntimeOptions o;
    o.contentRoot = PLAYSET_BENCH_CONTENT;
    o.target = playset::RuntimeOptions::Target::None;
    auto runtime = std::make_unique<playset::Runtime>(o);
    // Each call yields something that tests true on failure, so the chain stops at the first error
    // and the caller gets null. The five steps afterwards let the scene run a few frames before
    // anything is measured.
    if (runtime->Start() || runtime->LoadSet("town") || runtime->LoadScene(scene)) return nullptr;
    for (int i = 0; i < 5; ++i) runtime->Step();
    return runtime;
}

template <class T>
T* FindIn(engine::World& world) {
    std::vector<T*> found;
    world.FindComponents(found);
    // Null when the world has no such component, so callers must check before use.
    return found.empty() ? nullptr : found.front();
}

// The shop's fridge (six goods on three shelves): the opening call and its frame.
void BM_OpenLargestTownCabinet(benchmark::State& state) {
    engine::Log::SetEcho(false);
    long long allocsAfter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Loading happens while the clock is paused; each iteration therefore opens a cabinet in a
        // newly loaded shop.
        auto runtime = TownAt(2);
        game::TOWN_CabinetController_01* shop = runtime ? FindIn<game::TOWN_CabinetController_01>(runtime->world()) : nullptr;
        if (!shop) {
            state.SkipWithError("the shop's cabinets do not load");
            break;
        }
        state.ResumeTiming();
        // Only this call and the step after it are timed.
        shop->GenerateSupermarketShelves01();
        runtime->Step();
        state.PauseTiming();
        // Kept out of both the time and the allocation count, so the probe below sees only the
        // frames that follow.
        runtime->Step();  // the clones' first frame
        test_support::AllocationProbe probe;
        for (int i = 0; i < kFramesAfter; ++i) runtime->Step();
        allocsAfter += static_cast<long long>(probe.Count());
        // Tears the runtime down before the clock resumes, so destruction is not charged to the
        // opening.
        runtime.reset();
        engine::Log::Clear();
        state.ResumeTiming();
    }
    // The sum covers all iterations: dividing by kFramesAfter and letting kAvgIterations divide by
    // the iteration count gives a per-frame figure. With 20 iterations, 600 allocations become 600
    // / 30 / 20 = 1.
    state.counters["allocs_per_frame_after"] =
        benchmark::Counter(static_cast<double>(allocsAfter) / kFramesAfter, benchmark::Counter::kAvgIterations);
}
// The count is fixed because paused time does not count towards the library's minimum run time;
// left to choose, it could repeat the slow Town load very many times.
BENCHMARK(BM_OpenLargestTownCabinet)->Unit(benchmark::kMicrosecond)->Iterations(20);

// 30 copies of the kitchen's food button in the house; with range(0) 1 all are pressed
// first and their timers fill (so slowly that they run through the whole measure).
std::string ThirtyButtonsScene() {
    std::string s = "objects:\n";
    // Lays the buttons out ten to a row, 120 apart and 110 wide. Button 23 is in column 3 of row
    // 2, at (420, 300). Every reference is built from the button's own path, so no two buttons
    // share a face or timer.
    for (int i = 0; i < 30; ++i) {
        const std::string n = "Timer" + std::to_string(i), p = "/" + n;
        s += "- name: " + n + "\n  components:\n"
             "  - {type: UIElement, anchor: [0, 0], position: [" + std::to_string(60 + (i % 10) * 120) + ", " +
             std::to_string(60 + (i / 10) * 120) + "], size: [110, 110]}\n"
             "  - {type: TOWN_Button_Food, speed: 0.0001, myController: '/KitchenFood:TOWN_FoodController', myButton: '" + p +
             "/Face:UIButton', myAnimator: '" + p + "/Face:Animator', UnclickedButton01: " + p + "/Face, RadialTimer01: " + p +
             "/Timer, LoadingBar01: '" + p + "/Timer/Ring:UIImage'}\n"
             "  children:\n"
             "  - name: Face\n    components:\n    - {type: UIElement, size: [110, 110]}\n"
             "    - {type: UIImage, sprite: button_food}\n    - {type: Animator, controller: reveal_button}\n"
             "    - {type: UIButton, onClick: {target: '" + p + ":TOWN_Button_Food', method: ButtonPressed}}\n"
             "  - name: Timer\n    active: false\n    components:\n    - {type: UIElement, size: [110, 110]}\n"
             "    - {type: UIImage, sprite: timer_back}\n    children:\n    - name: Ring\n      components:\n"
             "      - {type: UIElement, size: [110, 110]}\n      - {type: UIImage, sprite: timer_ring, fillMethod: Radial, fillAmount: 0}\n";
    }
    // The one controller that all thirty buttons name in myController; renaming it means changing
    // that path too.
    s += "- name: KitchenFood\n  components:\n  - {type: TOWN_FoodController}\n";
    return s;
}

void BM_ThirtyCooldownButtons(benchmark::State& state) {
    engine::Log::SetEcho(false);
    auto runtime = TownAt(1);
    if (!runtime) {
        state.SkipWithError("the Town does not load");
        return;
    }
    const auto dir = std::filesystem::temp_directory_path() / "playset_locations_bench";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "timers.yaml").string();
    std::ofstream(file) << ThirtyButtonsScene();
    engine::World& world = runtime->world();
    if (auto error = world.LoadSceneFile(file, 1)) {
        state.SkipWithError(error->ToString().c_str());
        return;
    }
    for (int i = 0; i < 3; ++i) runtime->Step();
    if (state.range(0)) {
        std::vector<game::TOWN_Button_Food*> buttons;
        world.FindComponents(buttons);
        for (game::TOWN_Button_Food* b : buttons) b->ButtonPressed();
        // Runs the frame after the presses before the probe exists, so its allocations are not
        // counted.
        runtime->Step();
    }
    test_support::AllocationProbe probe;
    long long frames = 0;
    for (auto _ : state) {
        runtime->Step();
        ++frames;
    }
    // Read after the loop to show whether the timers outlasted it. If a pressed run reports 0
    // here, its timers had stopped by the end and the figures do not describe filling timers
    // throughout.
    std::vector<game::TOWN_Button_Food*> after;
    world.FindComponents(after);
    float filled = 0;
    for (game::TOWN_Button_Food* b : after) filled += b->timerRunning01 ? 1.f : 0.f;
    state.counters["timers_running"] = filled;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(probe.Count()) / static_cast<double>(frames ? frames : 1));
    state.SetLabel(state.range(0) ? "30 timers filling" : "30 buttons at rest");
}
BENCHMARK(BM_ThirtyCooldownButtons)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
