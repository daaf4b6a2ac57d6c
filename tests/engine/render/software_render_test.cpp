/*
 * Draws small scenes into offscreen canvases and checks chosen pixels, the share of lit pixels or
 * a whole stored picture. A typical test creates a canvas, derives a camera from its pixel size,
 * sets the library's pixels per unit, fills a DrawList, then calls Draw and ReadPixels in that
 * order. Parameterised suites run one body over tables of orientations, oversized sprites and fill
 * amounts. The last test draws to a window under a dummy video driver.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/window_renderer.h"
#include "golden.h"

namespace engine::render {
namespace {

const std::string kData = RENDER_TEST_DATA;
const Color kBlack{0, 0, 0, 1};

std::unique_ptr<OffscreenRenderer> Canvas(int w, int h) {
    std::string error;
    auto r = OffscreenRenderer::Create(w, h, &error);
    EXPECT_TRUE(r) << error;
    return r;
}

// orthographicSize is half the visible height in world units, so a 200 px canvas with size 1 gives
// 200 / (2 * 1) = 100 px a unit. Taking the base Renderer lets offscreen and window tests share
// this.
Camera CameraFor(const Renderer& r, float orthographicSize) {
    Camera cam;
    cam.pixelWidth = r.PixelWidth();
    cam.pixelHeight = r.PixelHeight();
    cam.orthographicSize = orthographicSize;
    return cam;
}

// Which quarter of a 200x200 canvas (sprite centred, 1 unit = 100 px) shows red.
std::string RedQuadrant(const RgbaImage& img) {
    std::string found;
    // The sprite covers pixels 50..150 and its centre is (100, 100), so each probe sits in the
    // middle of one quarter, 25 px from the nearest edges.
    const struct {
        const char* name;
        int x, y;
    } probes[] = {{"TL", 75, 75}, {"TR", 125, 75}, {"BL", 75, 125}, {"BR", 125, 125}};
    for (const auto& p : probes) {
        const uint8_t* px = img.At(p.x, p.y);
        // The blue limit keeps white from counting as red. Several hits are joined, as in "TL+TR",
        // so a picture that is red in too many places fails the comparison too.
        if (px[0] > 200 && px[2] < 60) found += (found.empty() ? "" : "+") + std::string(p.name);
    }
    return found.empty() ? "none" : found;
}

struct Orientation {
    // Becomes the test's name suffix, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    // Degrees, counter-clockwise when positive: 90 carries the top-left corner to the bottom left.
    float rotation;
    bool flipX, flipY;
    Vec2 scale;
    const char* red;  // quadrant where the sprite's top-left corner ends up
};

class OffscreenOrientation : public ::testing::TestWithParam<Orientation> {};

// The sprite path (RenderCopyEx) and the filled path (geometry) must agree on every transform.
TEST_P(OffscreenOrientation, TopLeftCornerLandsWhereExpected) {
    const Orientation& c = GetParam();
    for (FillMethod fill : {FillMethod::None, FillMethod::Horizontal}) {
        auto canvas = Canvas(200, 200);
        SpriteLibrary lib;
        const SpriteId id = lib.Add("marker", kData + "/quadrant_marker.svg");
        Camera cam = CameraFor(*canvas, 1);
        lib.SetPixelsPerUnit(cam.PixelsPerUnit());
        DrawList list;
        DrawItem d;
        d.sprite = id;
        d.rotation = c.rotation;
        d.flipX = c.flipX;
        d.flipY = c.flipY;
        d.scale = c.scale;
        d.fill = fill;
        // A full fill must cover the same area as the plain sprite, so one expected quadrant
        // serves both paths.
        d.fillAmount = 1;
        list.Add(d);
        canvas->Draw(lib, cam, list, nullptr, kBlack);
        EXPECT_EQ(RedQuadrant(canvas->ReadPixels()), c.red) << (fill == FillMethod::None ? "sprite" : "filled");
    }
}

// A mirror can come from a flip flag or from a negative scale; the last case sets both on x, and
// they cancel back to "TL".
INSTANTIATE_TEST_SUITE_P(Cases, OffscreenOrientation,
                         ::testing::Values(Orientation{"plain", 0, false, false, {1, 1}, "TL"},
                                           Orientation{"flip_x", 0, true, false, {1, 1}, "TR"},
                                           Orientation{"flip_y", 0, false, true, {1, 1}, "BL"},
                                           Orientation{"flip_both", 0, true, true, {1, 1}, "BR"},
                                           Orientation{"turn_ccw_90", 90, false, false, {1, 1}, "BL"},
                                           Orientation{"turn_cw_90", -90, false, false, {1, 1}, "TR"},
                                           Orientation{"negative_scale_x", 0, false, false, {-1, 1}, "TR"},
                                           Orientation{"flip_and_negative_cancel", 0, true, false, {-1, 1}, "TL"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Each case goes past the 16384 px limit by another route. Scale 1000 at 100 px a unit asks for
// 100000 px and scale 334 for 33400 px, while an orthographicSize of 1e-5 makes one unit 200 /
// 2e-5 = 10 million px.
struct Oversized {
    const char* name;
    float scale, rotation, orthographicSize;
    bool flipX;
    const char* red;
};

class OffscreenOversized : public ::testing::TestWithParam<Oversized> {};

// A sprite drawn far larger than the screen (a huge scale, a camera zoomed in to
// nothing) is drawn at the largest allowed size with one warning, quickly, and still
// shows the right part of itself; before, SDL's software renderer built a surface of
// its whole size (gigabytes, tens of seconds, or a crash).
TEST_P(OffscreenOversized, DrawnBoundedQuicklyAndTheRightWayRound) {
    const Oversized& c = GetParam();
    Log::SetEcho(false);
    for (FillMethod fill : {FillMethod::None, FillMethod::Horizontal}) {
        Log::Clear();
        auto canvas = Canvas(200, 200);
        SpriteLibrary lib;
        const SpriteId id = lib.Add("marker", kData + "/quadrant_marker.svg");
        Camera cam = CameraFor(*canvas, c.orthographicSize);
        // At a drawn width of 16384 px, a 1024 px texture gives texels 16 px wide, less than the
        // 25 px from the probes to the sprite's centre lines.
        lib.SetPixelsPerUnit(1024);  // texels small enough on screen for the probes to be clear of blending
        DrawList list;
        DrawItem d;
        d.sprite = id;
        d.rotation = c.rotation;
        d.flipX = c.flipX;
        d.scale = {c.scale, c.scale};
        d.fill = fill;
        list.Add(d);
        // Both draws count towards the time limit, and the second one also proves that the warning
        // is not repeated for each frame. Reading the pixels back is left out of the timing.
        const auto start = std::chrono::steady_clock::now();
        canvas->Draw(lib, cam, list, nullptr, kBlack);
        canvas->Draw(lib, cam, list, nullptr, kBlack);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(RedQuadrant(canvas->ReadPixels()), c.red) << (fill == FillMethod::None ? "sprite" : "filled");
        // Fatal on purpose: front() below needs a message to exist. Exactly one is expected
        // because each fill method starts with a cleared log and its own library.
        ASSERT_EQ(Log::Messages().size(), 1u) << "one warning for the sprite";
        EXPECT_NE(Log::Messages().front().text.find("sprite \"marker\" would be drawn"), std::string::npos)
            << Log::Messages().front().text;
        EXPECT_NE(Log::Messages().front().text.find("more than 16384"), std::string::npos);
    }
}

// The turned cases still have one right answer, since the probes lie on the diagonals. With the
// flip and a 30 degree turn, red spans the directions from 30 to 120 degrees, which holds the
// top-right probe at 45 but not the top-left one at 135.
INSTANTIATE_TEST_SUITE_P(Cases, OffscreenOversized,
                         ::testing::Values(Oversized{"scale_thousand", 1000, 0, 1, false, "TL"},
                                           Oversized{"scale_thousand_flipped", 1000, 0, 1, true, "TR"},
                                           Oversized{"scale_334_turned_10", 334, 10, 1, false, "TL"},
                                           Oversized{"scale_thousand_turned_90", 1000, 90, 1, false, "BL"},
                                           Oversized{"camera_zoomed_to_nothing", 1, 0, 1e-5f, false, "TL"},
                                           Oversized{"camera_zoomed_turned", 1, 30, 1e-5f, true, "TR"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(OffscreenPlacement, PivotFromBottomLeftAndWorldYUp) {
    auto canvas = Canvas(200, 200);
    SpriteLibrary lib;
    ASSERT_FALSE(lib.LoadArtFolder(kData, kData + "/sprites.yaml"));
    Camera cam = CameraFor(*canvas, 1);
    lib.SetPixelsPerUnit(cam.PixelsPerUnit());
    DrawList list;
    DrawItem d;
    d.sprite = lib.Find("marker_bottom_left");  // pivot (0, 0)
    // Half of 100 px is 50, so with its pivot at (50, 75) the sprite covers x 50..100 and y
    // 25..75.
    d.scale = {0.5f, 0.5f};
    d.position = {-0.5f, 0.25f, 0};            // bottom-left corner at pixel (50, 75)
    list.Add(d);
    DrawItem behind = d;
    // Projected without regard to depth, its corner would be at pixel (120, 160) and its square
    // would hold the (130, 150) probe below.
    behind.position = {0.2f, -0.6f, -100.0f};  // on the camera plane: not drawn
    list.Add(behind);
    canvas->Draw(lib, cam, list, nullptr, kBlack);
    const RgbaImage img = canvas->ReadPixels();
    EXPECT_GT(img.At(60, 35)[0], 200);   // top-left quarter: red, above the pivot
    EXPECT_GT(img.At(90, 65)[2], 200);   // bottom-right quarter: blue
    // A pivot wrongly taken as the centre would spread the sprite over y 50..100 and light this
    // pixel.
    EXPECT_EQ(img.At(60, 85)[2], 0);     // below the pivot: nothing
    EXPECT_EQ(img.At(130, 150)[2], 0);   // the item on the camera plane
}

TEST(OffscreenBlend, HalfTransparentTintOverWhite) {
    auto canvas = Canvas(64, 64);
    SpriteLibrary lib;
    const SpriteId id = lib.Add("square", kData + "/white_square.svg");
    // 64 px over a visible height of 0.5 is 128 px a unit, twice the canvas width, so no sprite
    // edge comes near the probe.
    Camera cam = CameraFor(*canvas, 0.25f);  // the square covers the canvas
    lib.SetPixelsPerUnit(cam.PixelsPerUnit());
    DrawList list;
    DrawItem d;
    d.sprite = id;
    // Over white, red stays 0.5 * 1 + 0.5 * 1 = 1, while green and blue become 0.5 * 0 + 0.5 * 1 =
    // 0.5, about 128.
    d.tint = {1, 0, 0, 0.5f};
    list.Add(d);
    canvas->Draw(lib, cam, list, nullptr, Color{1, 1, 1, 1});
    const RgbaImage img = canvas->ReadPixels();
    const uint8_t* p = img.At(32, 32);
    EXPECT_EQ(p[0], 255);
    EXPECT_NEAR(p[1], 128, 2);
    EXPECT_NEAR(p[2], 128, 2);
}

struct FillCase {
    const char* name;
    FillMethod method;
    float amount;
    // Share of the square's 100 x 100 = 10000 pixels, not of the canvas.
    float litFraction;
    int litX, litY;   // a pixel that must be lit (-1: none)
    int darkX, darkY; // a pixel that must stay dark (-1: none)
};

class OffscreenFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(OffscreenFill, CoversTheRightShareAndSide) {
    const FillCase& c = GetParam();
    auto canvas = Canvas(200, 200);
    SpriteLibrary lib;
    const SpriteId id = lib.Add("square", kData + "/white_square.svg");
    Camera cam = CameraFor(*canvas, 1);  // the square spans pixels 50..150
    lib.SetPixelsPerUnit(cam.PixelsPerUnit());
    DrawList list;
    DrawItem d;
    d.sprite = id;
    d.fill = c.method;
    d.fillAmount = c.amount;
    list.Add(d);
    canvas->Draw(lib, cam, list, nullptr, kBlack);
    const RgbaImage img = canvas->ReadPixels();
    int lit = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) lit += img.At(x, y)[0] > 127;
    // The tolerance is 120 pixels, a little more than one 100 px row or column, which leaves room
    // for rounding along the fill's edges.
    EXPECT_NEAR(lit / 10000.0, c.litFraction, 0.012);
    // -1 marks a probe that does not apply, and must not reach At() as a coordinate.
    if (c.litX >= 0) {
        EXPECT_GT(img.At(c.litX, c.litY)[0], 200);
    }
    if (c.darkX >= 0) {
        EXPECT_LT(img.At(c.darkX, c.darkY)[0], 50);
    }
}

// The radial cases fix both the start and the direction: from the top, clockwise, so a quarter
// lights the top right and three quarters leave only the top left dark. Horizontal 0.3 lights x
// 50..80, hence the lit probe at 60 and the dark one at 100. An amount of 7 must look just like 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, OffscreenFill,
    ::testing::Values(FillCase{"radial_quarter_is_top_right", FillMethod::Radial360, 0.25f, 0.25f, 125, 75, 75, 75},
                      FillCase{"radial_half_is_right", FillMethod::Radial360, 0.5f, 0.5f, 110, 140, 90, 140},
                      FillCase{"radial_three_quarters", FillMethod::Radial360, 0.75f, 0.75f, 75, 125, 75, 75},
                      FillCase{"radial_full", FillMethod::Radial360, 1.0f, 1.0f, 75, 75, -1, -1},
                      FillCase{"radial_empty", FillMethod::Radial360, 0.0f, 0.0f, -1, -1, 100, 100},
                      FillCase{"horizontal_from_left", FillMethod::Horizontal, 0.3f, 0.3f, 60, 100, 100, 100},
                      FillCase{"vertical_from_bottom", FillMethod::Vertical, 0.5f, 0.5f, 100, 130, 100, 70},
                      FillCase{"amount_above_one_clamps", FillMethod::Radial360, 7.0f, 1.0f, 75, 75, -1, -1}),
    [](const auto& tc) { return std::string(tc.param.name); });

// A small scene: overlapping sprites in four layers, one turned, one flipped, one
// half-transparent, and a screen-space timer ring on top.
TEST(GoldenImage, SmallSceneMatchesTheStoredPicture) {
    auto canvas = Canvas(320, 240);
    SpriteLibrary lib;
    ASSERT_FALSE(lib.LoadArtFolder(kData, ""));
    Camera cam = CameraFor(*canvas, 2);  // 60 px a unit
    // Moves the picture left by 0.2 * 60 = 12 px: the circle at x -0.6 is centred on pixel 160 -
    // 0.8 * 60 = 112, while the bar and the red square at 0.2 are centred across the canvas.
    cam.position = {0.2f, 0};
    lib.SetPixelsPerUnit(cam.PixelsPerUnit());

    DrawList world;
    // Runs the edit before the item joins the list, so a call names only the properties in which
    // it differs from the defaults.
    auto add = [&](const char* name, Vec3 pos, int32_t layer, auto&& edit) {
        DrawItem d;
        d.sprite = lib.Find(name);
        d.position = pos;
        d.layer = layer;
        edit(d);
        world.Add(d);
    };
    auto none = [](DrawItem&) {};
    // Added front to back on purpose: only layers, orders and depths decide the picture.
    add("bar_yellow", {0.2f, -0.2f, -3}, 3, [](DrawItem& d) {
        d.tint = {1, 1, 1, 0.5f};
        d.scale = {1.6f, 1};
    });
    add("arrow_green", {1.1f, 0.7f, -12}, 2, [](DrawItem& d) { d.rotation = 30; });
    add("arrow_green", {-1.1f, -1.2f, -11}, 2, [](DrawItem& d) { d.flipX = true; });
    add("square_red", {0.2f, 0.1f, -11}, 1, none);
    add("circle_blue", {-0.6f, 0.5f, -50}, 0, none);

    DrawList screen;
    DrawItem ring;
    ring.sprite = lib.Find("white_square");
    // Pixels of the 320 x 240 canvas, not world units: the camera's position and zoom do not apply
    // to the second list.
    ring.position = {285, 35, 0};
    ring.scale = {0.5f, 0.5f};
    ring.tint = {0.18f, 0.77f, 0.71f, 1};
    ring.fill = FillMethod::Radial360;
    ring.fillAmount = 0.6f;
    screen.Add(ring);

    canvas->Draw(lib, cam, world, &screen, Color{1.0f, 0.957f, 0.878f, 1});
    // The callback hands golden a way to write this canvas to a path of its choosing.
    golden::ExpectMatches(canvas->ReadPixels(), kData + "/golden_small.png",
                                 [&](const std::string& path) { return canvas->SavePng(path); });
}

TEST(WindowRenderer, FallsBackToSoftwareWithoutADisplay) {
    // Must be set before Create, since SDL reads the variable when it starts its video subsystem,
    // and is removed straight after so that later tests in this process do not inherit it. That
    // also has to happen before the skip, which returns from the test.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    auto window = WindowRenderer::Create("render test", 160, 120, &error);
    unsetenv("SDL_VIDEODRIVER");
    if (!window) GTEST_SKIP() << "no dummy video driver: " << error;
    EXPECT_EQ(window->PixelWidth(), 160);
    EXPECT_FLOAT_EQ(window->PixelDensity(), 1.0f);
    SpriteLibrary lib;
    DrawList list;
    DrawItem d;
    d.sprite = lib.Add("square", kData + "/white_square.svg");
    list.Add(d);
    Camera cam = CameraFor(*window, 1);
    window->Draw(lib, cam, list, nullptr, kBlack);
    window->Present();
    EXPECT_FALSE(lib.Get(d.sprite).placeholder);
}

}  // namespace
}  // namespace engine::render
