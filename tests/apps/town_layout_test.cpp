// The Town's on-screen buttons on phone-sized screens: every two buttons a scene shows
// keep at least a finger's width between them, so a small finger does not press the
// wrong one, and none hangs off the screen. A finger is about 9 mm; at a phone-like
// density of about 160 pixels per inch on a 1280x720 screen that is 57 pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include "apps/runtime.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "engine/render/sprite_renderer.h"
#if PLAYSET_HAS_GAME
#include "game/world/camera/camera_controller.h"
#endif
#if PLAYSET_HAS_UI
#include "engine/ui/ui.h"
#endif

namespace playset {
namespace {

#if PLAYSET_HAS_GAME && PLAYSET_HAS_UI
constexpr float kFingerPixels = 9.0f / 25.4f * 160.0f;

struct ShownButton {
    std::string path;
    engine::UIElement::Rect rect;
};

// Distance between two rects (0 when they touch or overlap).
float Gap(const engine::UIElement::Rect& a, const engine::UIElement::Rect& b) {
    const float dx = std::max({0.0f, a.x - (b.x + b.w), b.x - (a.x + a.w)});
    const float dy = std::max({0.0f, a.y - (b.y + b.h), b.y - (a.y + a.h)});
    return std::sqrt(dx * dx + dy * dy);
}

// Buttons a finger aims at; a full-screen picture that answers taps anywhere is none.
std::vector<ShownButton> ShownButtons(const engine::World& world, int width, int height) {
    std::vector<engine::UIButton*> buttons;
    world.FindComponents(buttons);
    std::vector<ShownButton> out;
    for (engine::UIButton* b : buttons) {
        const auto* e = b->object().GetComponent<engine::UIElement>();
        if (!e || !e->IsShown()) continue;
        const engine::UIElement::Rect r = e->ScreenRect();
        if (r.w >= static_cast<float>(width) && r.h >= static_cast<float>(height)) continue;
        out.push_back({b->object().Path(), r});
    }
    return out;
}

TEST(TownLayout, ButtonsKeepAFingerApartOnWideAndSquareScreens) {
    engine::Log::SetEcho(false);
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        RuntimeOptions o;
        o.contentRoot = PLAYSET_CONTENT;
        o.target = RuntimeOptions::Target::None;
        o.width = width;
        o.height = height;
        Runtime runtime(o);
        ASSERT_FALSE(runtime.Start());
        runtime.Resize(width, height);
        ASSERT_FALSE(runtime.LoadSet("town"));
        for (int scene = 0; scene < runtime.world().sceneCount(); ++scene) {
            ASSERT_FALSE(runtime.LoadScene(scene));
            for (int i = 0; i < 3; ++i) runtime.Step();
            const std::vector<ShownButton> shown = ShownButtons(runtime.world(), width, height);
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", scene " + std::to_string(scene));
            EXPECT_GE(shown.size(), 2u);
            for (size_t i = 0; i < shown.size(); ++i) {
                const engine::UIElement::Rect& r = shown[i].rect;
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= width && r.y + r.h <= height) << shown[i].path;
                for (size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_GE(Gap(r, shown[j].rect), kFingerPixels) << shown[i].path << " and " << shown[j].path;
            }
        }
    }
    engine::Log::SetEcho(true);
}
#endif
#if PLAYSET_HAS_GAME && PLAYSET_HAS_UI
// Scenery tiled in rows (sky, hills, houses, walls, floors, road): neighbouring tiles
// overlap a little, so no hairline of the backdrop shows between them at any screen
// density, and a row that runs out near where the camera can show does not stop just
// short of the screen's edge (a sliver of sky beside the hills). Tiles are centred
// sprites of one width, side by side at one height.
TEST(TownLayout, TiledSceneryLeavesNoSeamAndNoSliverAtTheScreensEdge) {
    engine::Log::SetEcho(false);
    constexpr float kSliver = 1.5f;   // a row ending this close inside the view's reach
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        RuntimeOptions o;
        o.contentRoot = PLAYSET_CONTENT;
        o.target = RuntimeOptions::Target::None;
        o.width = width;
        o.height = height;
        Runtime runtime(o);
        ASSERT_FALSE(runtime.Start());
        runtime.Resize(width, height);
        ASSERT_FALSE(runtime.LoadSet("town"));
        for (int scene = 1; scene < runtime.world().sceneCount(); ++scene) {
            ASSERT_FALSE(runtime.LoadScene(scene));
            for (int i = 0; i < 3; ++i) runtime.Step();
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", scene " + std::to_string(scene));
            std::vector<game::Camera_Controller*> cameras;
            runtime.world().FindComponents(cameras);
            ASSERT_EQ(cameras.size(), 1u);
            const auto* view = cameras[0]->object().GetComponent<engine::CameraView>();
            ASSERT_NE(view, nullptr);
            const float reachLeft = cameras[0]->leftScreenLimit - view->viewWidth() * 0.5f;
            const float reachRight = cameras[0]->rightScreenLimit + view->viewWidth() * 0.5f;

            struct Tile { float x; float w; std::string path; };
            std::map<std::tuple<std::string, long, long>, std::vector<Tile>> rows;
            std::vector<engine::SpriteRenderer*> sprites;
            runtime.world().FindComponents(sprites);
            for (const engine::SpriteRenderer* r : sprites) {
                const engine::Vec2 size = r->WorldSize();
                if (r->sprite.empty() || size.x <= 0) continue;
                const engine::Vec3 p = r->object().position();
                rows[{r->sprite.name, std::lround(p.y * 100), std::lround(size.x * 100)}].push_back(
                    {p.x, size.x, r->object().Path()});
            }
            for (auto& [key, tiles] : rows) {
                std::sort(tiles.begin(), tiles.end(), [](const Tile& a, const Tile& b) { return a.x < b.x; });
                // A run of tiles each touching the next; scattered trees and bushes are none.
                size_t start = 0;
                for (size_t i = 1; i <= tiles.size(); ++i) {
                    if (i < tiles.size() && tiles[i].x - tiles[i - 1].x <= tiles[i].w + 0.001f) {
                        EXPECT_LT(tiles[i].x - tiles[i - 1].x, tiles[i].w - 0.01f)
                            << tiles[i - 1].path << " and " << tiles[i].path << " only touch";
                        continue;
                    }
                    if (i - start >= 3) {
                        const float lo = tiles[start].x - tiles[start].w * 0.5f;
                        const float hi = tiles[i - 1].x + tiles[i - 1].w * 0.5f;
                        EXPECT_FALSE(lo > reachLeft && lo < reachLeft + kSliver)
                            << tiles[start].path << " starts at " << lo << ", the screen reaches " << reachLeft;
                        EXPECT_FALSE(hi < reachRight && hi > reachRight - kSliver)
                            << tiles[i - 1].path << " ends at " << hi << ", the screen reaches " << reachRight;
                    }
                    start = i;
                }
            }
        }
    }
    engine::Log::SetEcho(true);
}
#endif

}  // namespace
}  // namespace playset
