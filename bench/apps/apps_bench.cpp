// Start-up to the first drawn frame, and a minute of game time with no input, both
// headless. They run on the Town set when the content has it, else on the small test set
// (the benchmark's label says which).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "apps/runtime.h"
#include "engine/core/log.h"

namespace {

struct BenchSet {
    std::string root;
    std::string name;
};

BenchSet PickSet() {
    if (std::filesystem::exists(std::string(PLAYSET_BENCH_CONTENT) + "/sets/town.yaml")) return {PLAYSET_BENCH_CONTENT, "town"};
    return {PLAYSET_BENCH_FALLBACK_CONTENT, "tiny"};
}

playset::RuntimeOptions Options(const BenchSet& set) {
    playset::RuntimeOptions o;
    o.contentRoot = set.root;
    o.target = playset::RuntimeOptions::Target::Offscreen;
    return o;
}

void BM_StartupToFirstDrawnFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const BenchSet set = PickSet();
    for (auto _ : state) {
        auto runtime = std::make_unique<playset::Runtime>(Options(set));
        if (runtime->Start() || runtime->LoadSet(set.name)) {
            state.SkipWithError("the set does not load");
            break;
        }
        runtime->Step();
        benchmark::DoNotOptimize(runtime->Draw());
        state.PauseTiming();  // tearing down is not start-up
        runtime.reset();
        engine::Log::Clear();
        state.ResumeTiming();
    }
    state.SetLabel(set.name);
}

// The game's project data (sorting layers, sprites, sounds synthesized, animations,
// effects) up to a first drawn frame of an empty world: the part of start-up that does
// not depend on the scene set.
void BM_StartupGameContentNoScene(benchmark::State& state) {
    engine::Log::SetEcho(false);
    playset::RuntimeOptions o;
    o.contentRoot = PLAYSET_BENCH_CONTENT;
    o.target = playset::RuntimeOptions::Target::Offscreen;
    for (auto _ : state) {
        auto runtime = std::make_unique<playset::Runtime>(o);
        if (runtime->Start()) {
            state.SkipWithError("the content does not load");
            break;
        }
        runtime->Step();
        benchmark::DoNotOptimize(runtime->Draw());
        state.PauseTiming();
        runtime.reset();
        engine::Log::Clear();
        state.ResumeTiming();
    }
}

void BM_HeadlessMinuteNoInput(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const BenchSet set = PickSet();
    playset::Runtime runtime(Options(set));
    if (runtime.Start() || runtime.LoadSet(set.name)) {
        state.SkipWithError("the set does not load");
        return;
    }
    runtime.Step();
    for (auto _ : state) {
        for (int i = 0; i < 3600; ++i) runtime.Step();
    }
    state.SetLabel(set.name + ", 3600 frames per iteration");
}

}  // namespace

BENCHMARK(BM_StartupToFirstDrawnFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupGameContentNoScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessMinuteNoInput)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
