// Engine core timings: cloning, a frame of many components, scene loading.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "tests/support/alloc_counter.h"

using namespace engine;

namespace {

// Holds a float, an int, a string, a reference and a list of references, so cloning and loading
// meet several kinds of field. The names given in Reflect are the keys the generated scene uses,
// so they must change together.
class Payload : public Component {
    ENGINE_COMPONENT(Payload)
public:
    float speed = 1;
    int count = 3;
    std::string label = "payload";
    Ref<SceneObject> other;
    std::vector<Ref<SceneObject>> list;
    static void Reflect(TypeBuilder<Payload>& t) {
        t.Field("speed", &Payload::speed).Field("count", &Payload::count).Field("label", &Payload::label);
        t.Field("other", &Payload::other).Field("list", &Payload::list);
    }
};

// Empty callbacks leave only the engine's own cost of reaching each component in a frame.
class Ticker : public Component {
    ENGINE_COMPONENT(Ticker)
public:
    void OnUpdate() override {}
    void OnFixedUpdate() override {}
};

// A 20-object hierarchy (a doll: body, head, eyes, arms, paws...), two components each.
SceneObject* BuildTemplate(World& w) {
    SceneObject* root = w.CreateObject("Doll");
    root->SetActive(false);
    std::vector<SceneObject*> all{root};
    // Each object takes up to three children: parts 1 to 3 hang on the root, 4 to 6 on Part1, and
    // Part19 on Part6. The parent index is always below i, so the parent already exists.
    for (int i = 1; i < 20; ++i) all.push_back(w.CreateObject("Part" + std::to_string(i), all[(i - 1) / 3]));
    for (SceneObject* o : all) {
        auto* p = o->AddComponent<Payload>();
        // All three references of a payload point inside the template, which gives a clone 60
        // inner references to handle besides the plain values.
        p->other = all[0];
        p->list = {Ref<SceneObject>(all[1]), Ref<SceneObject>(all[2])};
        o->AddComponent<Ticker>();
    }
    return root;
}

void BM_Clone20ObjectTemplate(benchmark::State& state) {
    Log::SetEcho(false);
    World w;
    SceneObject* tpl = BuildTemplate(w);
    for (auto _ : state) {
        SceneObject* copy = w.Clone(*tpl, Vec3{1, 2, 0});
        benchmark::DoNotOptimize(copy);
        // Removal happens with the clock stopped, and the flush in every iteration keeps old
        // copies from piling up in the world.
        state.PauseTiming();
        w.Destroy(copy);
        w.FlushDestroyed();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Clone20ObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_Frame5000Components(benchmark::State& state) {
    Log::SetEcho(false);
    World w;
    w.SetFixedFrameTime(1.0f / 60.0f);
    for (int i = 0; i < 5000; ++i) w.CreateObject("T")->AddComponent<Ticker>();
    // A few frames run before the allocation count is taken, so first-frame work is not charged to
    // the steady loop.
    for (int i = 0; i < 3; ++i) w.Step(0);
    const long long before = test_support::AllocationCount();
    for (auto _ : state) w.Step(0);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(test_support::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Frame5000Components)->Unit(benchmark::kMicrosecond);

// Writes 100 groups of nine items, 1000 objects in all, where each item refers to its group by
// path.
void BM_Load1000ObjectScene(benchmark::State& state) {
    Log::SetEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / "playset_bench_scene";
    std::filesystem::create_directories(dir);
    {
        // The inner block closes the stream, so the whole file is on disk before the first load.
        std::ofstream f(dir / "big.yaml");
        f << "objects:\n";
        for (int i = 0; i < 100; ++i) {
            f << "  - name: Group" << i << "\n    position: [" << i << ", 0, 0]\n    children:\n";
            for (int j = 0; j < 9; ++j)
                f << "      - name: Item" << j << "\n        position: [0, " << j << "]\n        components:\n"
                  << "          - {type: Payload, speed: 2, label: thing, other: \"/Group" << i << "\"}\n";
        }
    }
    const bool warm = state.range(0) != 0;
    for (auto _ : state) {
        if (!warm) {
            // A fresh edit each time defeats the parsed-document cache: a first load.
            state.PauseTiming();
            // The added line is a YAML comment, so the file changes while its objects stay the
            // same.
            std::ofstream(dir / "big.yaml", std::ios::app) << "# " << state.iterations() << "\n";
            state.ResumeTiming();
        }
        // Built and destroyed inside the timed loop, so the figure covers type registration and
        // teardown as well as the load.
        World w;
        w.types().Add<Payload>();
        w.SetContentRoot(dir.string());
        auto err = w.LoadSceneFile("big.yaml");
        if (err) state.SkipWithError(err->ToString().c_str());
    }
    std::filesystem::remove_all(dir);
}
// 0: first load (yaml-cpp parses the file); 1: loading it again, as when travelling back.
BENCHMARK(BM_Load1000ObjectScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
