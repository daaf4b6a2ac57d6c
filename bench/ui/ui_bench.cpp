// What the UI costs per frame in a busy scene: 2,000 world objects with 60 controls
// (buttons with a face image and a label) spread over the screen; and the same controls
// in a crowded play scene (12,000 world objects: 36 dolls of parts, 2,000 props with
// pieces), where ten fingers touching down ask for the button under each of them.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera_component.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_draw.h"

using namespace engine;

namespace {

struct BusyScene {
    World world;
    UISystem ui;
    explicit BusyScene(bool crowded = false) {
        Log::SetEcho(false);
        Screen::Set(1920, 1080, 1);
        if (crowded) {
            // 36 dolls of 30 parts (1,116) and 2,000 props of 5 pieces (12,000), 13,116 in all.
            for (int i = 0; i < 36; ++i) {
                SceneObject* doll = world.CreateObject("Doll" + std::to_string(i));
                for (int j = 0; j < 5; ++j) {
                    SceneObject* limb = world.CreateObject("Limb", doll);
                    for (int k = 0; k < 5; ++k) world.CreateObject("Part", limb);
                }
            }
            for (int i = 0; i < 2000; ++i) {
                SceneObject* prop = world.CreateObject("Prop" + std::to_string(i));
                for (int j = 0; j < 5; ++j) world.CreateObject("Piece", prop);
            }
        } else {
            for (int i = 0; i < 200; ++i) {
                SceneObject* room = world.CreateObject("Room" + std::to_string(i));
                for (int j = 0; j < 9; ++j) world.CreateObject("Prop", room);
            }
        }
        SceneObject* canvas = world.CreateObject("Canvas");
        for (int i = 0; i < 60; ++i) {
            SceneObject* b = world.CreateObject("Button" + std::to_string(i), canvas);
            auto* e = b->AddComponent<UIElement>();
            e->anchor = {static_cast<float>(i % 10) / 10 + 0.05f, static_cast<float>(i / 10) / 6 + 0.08f};
            e->size = {100, 100};
            b->AddComponent<UIButton>();
            b->AddComponent<UIImage>()->SetSprite("button_face");
            SceneObject* label = world.CreateObject("Label", b);
            label->AddComponent<UIElement>()->size = {100, 40};
            label->AddComponent<UIText>()->text = "GO " + std::to_string(i);
        }
    }
};

void BM_ButtonAt(benchmark::State& state) {
    BusyScene s;
    for (auto _ : state) benchmark::DoNotOptimize(s.ui.ButtonAt(s.world, {960, 540}));
}
BENCHMARK(BM_ButtonAt);

// One frame of ten fingers touching down in the crowded scene: half on buttons, half on
// the play area between them.
void BM_TenTouchesCrowded(benchmark::State& state) {
    BusyScene s(true);
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            const Vec2 at{96.0f + 192.0f * static_cast<float>(i), i % 2 ? 540.0f : 1040.0f};
            benchmark::DoNotOptimize(s.ui.ButtonAt(s.world, at));
        }
    }
}
BENCHMARK(BM_TenTouchesCrowded)->Unit(benchmark::kMicrosecond);

void BM_CollectQuads(benchmark::State& state) {
    BusyScene s;
    std::vector<ui::Quad> quads;
    for (auto _ : state) {
        ui::CollectQuads(s.world, quads);
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_CollectQuads);

void BM_CollectQuadsCrowded(benchmark::State& state) {
    BusyScene s(true);
    std::vector<ui::Quad> quads;
    for (auto _ : state) {
        ui::CollectQuads(s.world, quads);
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_CollectQuadsCrowded)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
