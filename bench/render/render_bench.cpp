// Render timings: draw-list build and sort, a software-rendered frame, SVG rasterization.
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/svg_rasterizer.h"

namespace {

using namespace engine;
using namespace engine::render;

// Times the stages between scene data and pixels separately: sorting a draw list, building a
// frame's list from components, drawing a prepared list in software, and turning SVG into
// textures. Each benchmark makes its input before the timed loop, except the game-art one, which
// also times loading the folder. The random scenes use fixed seeds, so every run sees the same
// items. The four sample files named here feed the component, software-frame and sprite-set
// benchmarks.
const std::string kData = RENDER_BENCH_DATA;
const char* const kFiles[] = {"cat_head", "chair", "cup", "button_round"};

// A scene-like list: floor layers, orders, depths, and a share of items in sorting groups
// (dolls are groups of about ten parts).
void BuildList(DrawList& list, const std::vector<DrawItem>& items, const std::vector<int>& groupOf, int groups) {
    list.Clear();
    // Groups are added before the items that refer to them, in index order. Items name them by
    // keys counted from 1, and key 0 marks a loose item.
    for (int g = 0; g < groups; ++g) list.AddGroup(10 + g % 36, g, -10.0f - g % 36);
    for (size_t i = 0; i < items.size(); ++i) {
        // The item is copied so that the shared input stays unchanged from one iteration to the
        // next.
        DrawItem d = items[i];
        d.group = static_cast<GroupKey>(groupOf[i]);
        list.Add(d);
    }
    list.Sort();
}

void BM_BuildAndSortDrawList(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int groups = static_cast<int>(state.range(1));
    std::mt19937 rng(7);
    std::vector<DrawItem> items(static_cast<size_t>(n));
    std::vector<int> groupOf(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        DrawItem& d = items[static_cast<size_t>(i)];
        d.sprite = i % 60;
        d.layer = static_cast<int32_t>(rng() % 50);
        d.order = static_cast<int32_t>(rng() % 200);
        // Braces evaluate left to right, so the draws from rng come in a fixed order. The ranges
        // are x 0 to 39.99, y 0 to 9.99 and depth -10 down to -45.99.
        d.position = {static_cast<float>(rng() % 4000) / 100.0f, static_cast<float>(rng() % 1000) / 100.0f,
                      -10.0f - static_cast<float>(rng() % 3600) / 100.0f};
        // Ten consecutive items share a group: item 25 gets key 3. With 150 groups the first 1,500
        // of 3,000 items are grouped and the rest keep 0; with 0 groups every item is loose.
        if (groups > 0 && i < groups * 10) groupOf[static_cast<size_t>(i)] = i / 10 + 1;
    }
    DrawList list;
    // Room is reserved before timing, so that growing the list is not part of the first
    // iterations.
    list.Reserve(static_cast<size_t>(n), static_cast<size_t>(groups));
    for (auto _ : state) {
        BuildList(list, items, groupOf, groups);
        benchmark::DoNotOptimize(list.Order().data());
    }
    state.counters["items"] = n;
}
BENCHMARK(BM_BuildAndSortDrawList)->Args({3000, 0})->Args({3000, 150})->Unit(benchmark::kMicrosecond);

// The whole frame build from components: n sprite renderers, most of them parts of dolls
// (a sorting group and ten parts each), the rest loose props, on the project's layers.
void BM_RenderSystemBuildFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    RenderSystem render;
    world.AddSystem(&render);
    if (auto error = render.LoadSortingLayers(std::string(PLAYSET_SOURCE_ROOT) + "/content/project/sorting_layers.yaml")) {
        state.SkipWithError(error->ToString().c_str());
        return;
    }
    for (const char* f : kFiles) render.sprites().Add(f, kData + "/" + f + ".svg");
    std::mt19937 rng(5);
    auto floorName = [&rng] {
        const int level = 1 + static_cast<int>(rng() % 36);
        // Pads the level to two digits: 7 gives Floor07, 36 gives Floor36.
        return std::string("Floor") + (level < 10 ? "0" : "") + std::to_string(level);
    };
    int made = 0;
    // Whole dolls are added until four fifths of n is used; the inner loop advances `made`. For n
    // = 3000 that is 240 dolls with 2,400 parts, leaving 600 loose props for the loop after this
    // one.
    for (int doll = 0; made + 10 <= n * 4 / 5; ++doll) {
        SceneObject* root = world.CreateObject("Doll");
        root->SetLocalPosition({static_cast<float>(rng() % 4000) / 100.0f, 0, -10.0f - static_cast<float>(rng() % 36)});
        auto* group = root->AddComponent<SortingGroup>();
        group->sortingLayerName = floorName();
        group->sortingOrder = doll;
        for (int part = 0; part < 10; ++part, ++made) {
            SceneObject* o = world.CreateObject("Part", root);
            o->SetLocalPosition({static_cast<float>(part % 3) * 0.2f, static_cast<float>(part) * 0.1f, 0});
            auto* r = o->AddComponent<SpriteRenderer>();
            r->SetSprite(kFiles[part % 4]);
            // Parts 8 and 9 go on a second layer, so sorting inside a doll has to compare layers
            // as well as orders.
            r->sortingLayerName = part < 8 ? "Default" : "Characters";
            r->sortingOrder = part;
        }
    }
    for (; made < n; ++made) {
        SceneObject* o = world.CreateObject("Prop");
        o->SetLocalPosition({static_cast<float>(rng() % 4000) / 100.0f, 0, -10.0f - static_cast<float>(rng() % 3600) / 100.0f});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(kFiles[made % 4]);
        r->sortingLayerName = floorName();
        r->sortingOrder = made % 200;
    }
    // One untimed build first, so that work done only on a first frame stays out of the
    // measurement.
    render.BuildFrame(world);
    for (auto _ : state) {
        render.BuildFrame(world);
        benchmark::DoNotOptimize(render.worldList().Order().data());
    }
    // Taken from the built list rather than from n, so the counter shows how many items really
    // reached it.
    state.counters["items"] = static_cast<double>(render.worldList().Size());
    world.RemoveSystem(&render);
}
BENCHMARK(BM_RenderSystemBuildFrame)->Arg(3000)->Unit(benchmark::kMicrosecond);

void BM_SoftwareFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string error;
    auto canvas = OffscreenRenderer::Create(1280, 720, &error);
    if (!canvas) {
        state.SkipWithError(error.c_str());
        return;
    }
    SpriteLibrary lib;
    std::vector<SpriteId> ids;
    for (const char* f : kFiles) ids.push_back(lib.Add(f, kData + "/" + f + ".svg"));
    Camera cam;
    cam.pixelWidth = 1280;
    cam.pixelHeight = 720;
    cam.orthographicSize = 5;
    // The density must be set before PrepareAll, which rasterizes at it. With the view 10 units
    // high, 720 pixels give 72 per unit.
    lib.SetPixelsPerUnit(cam.PixelsPerUnit());
    lib.PrepareAll();
    std::mt19937 rng(11);
    DrawList list;
    for (int i = 0; i < n; ++i) {
        DrawItem d;
        d.sprite = ids[static_cast<size_t>(i) % ids.size()];
        // Positions are centred on the origin and span 18 by 10 units, about the area a 1280 by
        // 720 view covers at that density.
        d.position = {static_cast<float>(rng() % 1800) / 100.0f - 9, static_cast<float>(rng() % 1000) / 100.0f - 5,
                      -10.0f - static_cast<float>(rng() % 36)};
        d.layer = static_cast<int32_t>(rng() % 40);
        // Of 500 sprites, 100 are rotated, 72 flipped and 56 half transparent, with some overlap:
        // sprite 0 is all three. rng is drawn here only for rotated sprites, so changing the share
        // also moves every later sprite.
        d.rotation = i % 5 == 0 ? static_cast<float>(rng() % 360) : 0.0f;
        d.flipX = i % 7 == 0;
        d.tint.a = i % 9 == 0 ? 0.5f : 1.0f;
        list.Add(d);
    }
    for (auto _ : state) {
        canvas->Draw(lib, cam, list, nullptr, Color{1, 0.96f, 0.88f, 1});
        canvas->Present();
    }
    state.counters["sprites"] = n;
}
BENCHMARK(BM_SoftwareFrame)->Arg(500)->Unit(benchmark::kMillisecond);

// Sixty sprite texts: each sample file at five sizes and three colourings.
std::vector<std::string> SpriteSet() {
    // The first pair replaces a colour with itself, so the unchanged colouring takes the same path
    // as the others. Every entry must be seven characters long, because the replacement below
    // counts on it.
    const char* const recolour[3][2] = {{"#FF6F61", "#FF6F61"}, {"#FF6F61", "#4D96FF"}, {"#F2A65A", "#9C9C9C"}};
    const float sizes[5] = {0.6f, 0.8f, 1.0f, 1.3f, 1.8f};
    const std::regex viewBox(R"(viewBox="0 0 (\d+) (\d+)\")");
    std::vector<std::string> out;
    for (const char* f : kFiles) {
        std::ifstream in(kData + "/" + f + ".svg");
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string base = ss.str();
        std::smatch m;
        // A file that cannot be read gives empty text and fails to match, as does a viewBox with
        // fractions or a non-zero origin. Such a file is left out, and the set then has fewer than
        // sixty texts.
        if (!std::regex_search(base, m, viewBox)) continue;
        const float w = std::stof(m[1].str()), h = std::stof(m[2].str());
        // The search starts at the viewBox, so it finds the end of the opening svg tag and not
        // that of an XML declaration before it.
        const size_t bodyStart = base.find('>', static_cast<size_t>(m.position(0))) + 1;
        const size_t bodyEnd = base.rfind("</svg>");
        for (const auto& colours : recolour) {
            // Each colouring starts from the original text, so replacements do not build on one
            // another.
            std::string body = base.substr(bodyStart, bodyEnd - bodyStart);
            // Searching resumes after the seven characters just written; otherwise the pair that
            // maps a colour to itself would find the same place forever.
            for (size_t p = body.find(colours[0]); p != std::string::npos; p = body.find(colours[0], p + 7))
                body.replace(p, 7, colours[1]);
            for (float k : sizes) {
                // The viewBox and the drawing are scaled together, so the picture keeps its
                // framing and only the raster size changes: a 100 by 200 box at 1.3 becomes 130 by
                // 260.
                out.push_back("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(w * k) + " " +
                              std::to_string(h * k) + "\"><g transform=\"scale(" + std::to_string(k) + ")\">" + body +
                              "</g></svg>");
            }
        }
    }
    return out;
}

void BM_RasterizeSpriteSet(benchmark::State& state) {
    const float pixelScale = static_cast<float>(state.range(0));
    const std::vector<std::string> set = SpriteSet();
    size_t bytes = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counters describe one set and not the sum over all
        // iterations.
        bytes = 0;
        for (const std::string& svg : set) {
            // A fresh raster for each text keeps the cost of allocating its pixels in the timing.
            SvgRaster r;
            if (auto error = RasterizeSvgText(svg, 100.0f * pixelScale, r)) {
                state.SkipWithError(error->c_str());
                return;
            }
            bytes += r.image.pixels.size();
        }
    }
    state.counters["sprites"] = static_cast<double>(set.size());
    state.counters["texture_bytes"] = static_cast<double>(bytes);
    state.counters["texture_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_RasterizeSpriteSet)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Every sprite of the game's own art, rasterized as at start-up (PrepareAll), at the
// pixel density of a 720-pixel-high and a 1440-pixel-high screen (view 10 units high).
void BM_RasterizeGameArt(benchmark::State& state) {
    const std::string art = std::string(PLAYSET_SOURCE_ROOT) + "/content/art";
    size_t bytes = 0;
    int32_t count = 0;
    for (auto _ : state) {
        // A new library on each pass, so no texture is left over from the one before.
        SpriteLibrary lib;
        // Errors reported to the sink are dropped; only the error LoadArtFolder returns stops the
        // run.
        lib.SetErrorSink([](const DataError&) {});
        if (auto e = lib.LoadArtFolder(art, art + "/sprites.yaml")) {
            state.SkipWithError(e->ToString().c_str());
            return;
        }
        lib.SetPixelsPerUnit(static_cast<float>(state.range(0)));
        lib.PrepareAll();
        bytes = 0;
        for (int32_t id = 0; id < lib.Count(); ++id) bytes += lib.Textures().Image(lib.Get(id).texture).pixels.size();
        count = lib.Count();
    }
    state.counters["sprites"] = count;
    state.counters["texture_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
// The arguments are pixels per unit: 720 / 10 = 72 and 1440 / 10 = 144. The iteration count is
// fixed at three, so the library does not choose its own.
BENCHMARK(BM_RasterizeGameArt)->Arg(72)->Arg(144)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
