/*
 * Tests drawing of UI controls at two depths. UiDraw stops at the list of quads that CollectQuads
 * makes from a world, and checks their order, rects, tints and fill. UiRender goes on to pixels:
 * the render system builds a frame, an offscreen canvas draws it, and single pixels are probed.
 * Both fixtures set the shared Screen size first, because rects are worked out from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera_component.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_draw.h"
#include "tests/support/test_dir.h"
#include "tests/support/test_dir.h"

using namespace engine;

namespace {

class UiDraw : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Screen::Set(1280, 720, 1);
    }
    // Puts element and image on one object. The order goes on the element, and the returned image
    // leads back to the object, which is how tests nest children under it.
    UIImage* Image(const char* name, const char* sprite, int order, SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateObject(name, parent);
        o->AddComponent<UIElement>()->sortingOrder = order;
        auto* image = o->AddComponent<UIImage>();
        image->SetSprite(sprite);
        return image;
    }
    // Refills the quads member as a side effect, so a test may look at the rects and colours
    // behind the names it gets. A quad without a sprite is reported as text.
    std::vector<std::string> DrawnSprites() {
        ui::CollectQuads(world, quads);
        std::vector<std::string> names;
        for (const ui::Quad& q : quads) names.push_back(q.sprite ? q.sprite->name : "text");
        return names;
    }
    World world;
    std::vector<ui::Quad> quads;
};

// Panel, Face and Corner share order 0 and keep hierarchy order, although Corner was made last.
// Ring is a child of Panel, yet its own order 1 lifts it over Corner; Popup with 2 comes last.
TEST_F(UiDraw, BackToFrontBySortingOrderThenHierarchy) {
    UIImage* panel = Image("Panel", "panel", 0);
    Image("Face", "face", 0, &panel->object());
    Image("Popup", "popup", 2);
    Image("Ring", "ring", 1, &panel->object());
    Image("Corner", "corner", 0);
    EXPECT_EQ(DrawnSprites(), (std::vector<std::string>{"panel", "face", "corner", "ring", "popup"}));

    // Hidden: inactive object, disabled element above, disabled image (its element stays).
    world.FindByName("Popup")->SetActive(false);
    // Takes Face and Ring away too, since both sit under the panel.
    panel->object().GetComponent<UIElement>()->SetEnabled(false);
    world.FindByName("Corner")->GetComponent<UIImage>()->SetEnabled(false);
    EXPECT_TRUE(DrawnSprites().empty());
}

TEST_F(UiDraw, ImageCarriesItsRectTintAndFill) {
    UIImage* ring = Image("Ring", "ring", 0);
    ring->color = {1, 0, 0, 0.5f};
    ring->fillMethod = UIImage::FillMethod::Radial;
    // Amounts above 1 are drawn as 1; zero and below give no quad at all, not an empty one.
    const struct { float amount, drawn; bool shown; } cases[] = {
        {0.25f, 0.25f, true}, {1.5f, 1, true}, {-1, 0, false}, {0, 0, false}};
    for (const auto& c : cases) {
        ring->fillAmount = c.amount;
        ui::CollectQuads(world, quads);
        ASSERT_EQ(quads.size(), c.shown ? 1u : 0u) << c.amount;
        if (!c.shown) continue;
        EXPECT_EQ(quads[0].fill, UIImage::FillMethod::Radial);
        EXPECT_FLOAT_EQ(quads[0].fillAmount, c.drawn);
        EXPECT_EQ(quads[0].color, ring->color);
        // The element keeps its default size and place: 100 wide, centred on 1280 / 2 = 640, so it
        // starts at 590.
        EXPECT_FLOAT_EQ(quads[0].rect.x, 590);
        EXPECT_FLOAT_EQ(quads[0].rect.w, 100);
    }
}

TEST_F(UiDraw, TextDrawsOverItsImageInsideTheRect) {
    UIImage* label = Image("Label", "plate", 0);
    auto* text = label->object().AddComponent<UIText>();
    text->text = "42";
    text->fontSize = 40;
    Image("Later", "later", 0);
    const std::vector<std::string> order = DrawnSprites();
    // Plate, Later and at least two quads for the text; the loop below needs something in between
    // to check.
    ASSERT_GT(order.size(), 3u);
    EXPECT_EQ(order.front(), "plate");
    EXPECT_EQ(order.back(), "later");
    const UIElement::Rect box = label->object().GetComponent<UIElement>()->ScreenRect();
    // Skips the first and last quads, which are the two images, and leaves those of the text.
    for (size_t i = 1; i + 1 < quads.size(); ++i) {
        const UIElement::Rect& r = quads[i].rect;
        EXPECT_EQ(quads[i].color, text->color);
        EXPECT_TRUE(r.x >= box.x && r.y >= box.y && r.x + r.w <= box.x + box.w && r.y + r.h <= box.y + box.h);
    }
}

// The whole way to pixels: the UI system hands its controls to the render system and
// the software back end draws them.
class UiRender : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Screen::Set(400, 360, 1);  // scale 0.5: a 400-unit element is 200 pixels
        world.AddSystem(&render);
        world.AddSystem(&ui);
        // The one step these tests take; Draw() builds its frames without stepping the world.
        world.Step(1.0f / 60);
        std::string error;
        canvas = render::OffscreenRenderer::Create(400, 360, &error);
        ASSERT_TRUE(canvas) << error;
    }
    void TearDown() override {
        // The path stays empty unless a test wrote an SVG file.
        if (!svg.empty()) std::filesystem::remove(svg);
    }
    UIImage* Image(Vec2 size) {
        SceneObject* o = world.CreateObject("Image");
        o->AddComponent<UIElement>()->size = size;
        return o->AddComponent<UIImage>();
    }
    // Builds a fresh frame on each call, so a control changed between two calls shows its new
    // state. The background is white, which Red() depends on.
    render::RgbaImage Draw() {
        render.BuildFrame(world);
        render::DrawList worldList = render.worldList(), screenList = render.screenList();
        canvas->Draw(render.sprites(), render.camera(), worldList, &screenList, {1, 1, 1, 1});
        canvas->Present();
        return canvas->ReadPixels();
    }
    // Looks at the green channel: near 255 on the white background and near 0 on pure red.
    static bool Red(const render::RgbaImage& img, int x, int y) { return img.At(x, y)[1] < 60; }

    // Declared before the systems it is given pointers to, so it is destroyed after them.
    World world;
    RenderSystem render;
    UISystem ui;
    std::unique_ptr<render::OffscreenRenderer> canvas;
    test_support::TestDir svgDir;
    std::filesystem::path svg;
};

TEST_F(UiRender, RadialFillCoversClockwiseFromTheTop) {
    UIImage* ring = Image({400, 400});  // no sprite: a solid rect of its colour, centred at (200, 180)
    ring->color = {1, 0, 0, 1};
    ring->fillMethod = UIImage::FillMethod::Radial;
    // Each probe lies 10 degrees from a quarter line, clear of the fill's edge. They rise in
    // angle, so a fill covers the first few: 0.25 reaches 90 degrees and takes in 10 and 80, hence
    // 2.
    const float probes[] = {10, 80, 100, 170, 190, 260, 280, 350};  // degrees clockwise from 12 o'clock
    const struct { float amount; int covered; } cases[] = {{0, 0}, {0.25f, 2}, {0.5f, 4}, {1, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        ring->fillAmount = c.amount;
        const render::RgbaImage img = Draw();
        for (int i = 0; i < 8; ++i) {
            const float t = probes[i] * kDegToRad;
            const int x = static_cast<int>(std::lround(200 + 80 * std::sin(t)));
            // Minus, because pixel rows count downwards: 10 degrees lands at (214, 101), near the
            // top.
            const int y = static_cast<int>(std::lround(180 - 80 * std::cos(t)));
            EXPECT_EQ(Red(img, x, y), i < c.covered) << probes[i] << " degrees";
        }
        EXPECT_FALSE(Red(img, 200, 50));  // above the image
    }
}

// A sprite fills its element's rect whatever the sprite's own pivot and size.
TEST_F(UiRender, SpriteStretchesOverTheRect) {
    svg = svgDir / "red.svg";
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50" viewBox="0 0 50 50">)"
                          R"(<rect width="50" height="50" fill="#ff0000"/></svg>)";
    // A 50 x 50 sprite with its pivot at {0, 0}, unlike the 200 x 100 rect in both size and shape.
    render.sprites().Add("red_square", svg.string(), {0, 0});
    UIImage* image = Image({400, 200});  // 200 x 100 pixels: x 100..300, y 130..230
    image->SetSprite("red_square");
    const render::RgbaImage img = Draw();
    // Five pixels inside two opposite corners, the centre, then five pixels outside each of the
    // four sides.
    const struct { int x, y; bool red; } probes[] = {
        {105, 135, true}, {295, 225, true}, {200, 180, true}, {95, 180, false},
        {305, 180, false}, {200, 125, false}, {200, 235, false}};
    for (const auto& p : probes) EXPECT_EQ(Red(img, p.x, p.y), p.red) << p.x << "," << p.y;
}

}  // namespace
