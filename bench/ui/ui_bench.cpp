// What the UI costs per frame in a busy scene: 2,000 world objects with 60 controls
// (buttons with a face image and a label) spread over the screen.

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
    BusyScene() {
        Log::SetEcho(false);
        Screen::Set(1920, 1080, 1);
        for (int i = 0; i < 200; ++i) {
            SceneObject* room = world.CreateObject("Room" + std::to_string(i));
            for (int j = 0; j < 9; ++j) world.CreateObject("Prop", room);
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

}  // namespace

BENCHMARK_MAIN();
