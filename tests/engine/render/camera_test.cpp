/*
 * Checks a camera's mapping between screen pixels and world units at several screen shapes and at
 * degenerate sizes. One suite compares the derived view sizes and two opposite corners with values
 * worked out from the inputs, then sends a grid of points to the world and back. The other sets
 * the screen, then the view size, to zero and expects finite results.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::render {
namespace {

struct Screen {
    const char* name;
    int width, height;
};

class CameraRoundTrip : public ::testing::TestWithParam<Screen> {};

TEST_P(CameraRoundTrip, MapsCornersAndReturnsEveryPoint) {
    const Screen s = GetParam();
    Camera cam;
    cam.position = {3.5f, -2.0f};
    cam.orthographicSize = 5;
    cam.pixelWidth = s.width;
    cam.pixelHeight = s.height;

    // orthographicSize is half the view's height, so 5 gives a view 10 units tall. At 1024 x 768
    // the aspect is 1.3333, the view is 13.333 units wide and a unit takes 76.8 pixels.
    const float aspect = static_cast<float>(s.width) / s.height;
    EXPECT_FLOAT_EQ(cam.Aspect(), aspect);
    EXPECT_FLOAT_EQ(cam.ViewWidth(), 10 * aspect);
    EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), s.height / 10.0f);

    // Top-left pixel corner is the world's upper-left view corner (y up in the world).
    const Vec2 topLeft = cam.ScreenToWorld({0, 0});
    EXPECT_NEAR(topLeft.x, 3.5f - 5 * aspect, 1e-4f);
    EXPECT_NEAR(topLeft.y, -2.0f + 5, 1e-4f);
    const Vec2 bottomRight = cam.ScreenToWorld({static_cast<float>(s.width), static_cast<float>(s.height)});
    EXPECT_NEAR(bottomRight.x, 3.5f + 5 * aspect, 1e-4f);
    EXPECT_NEAR(bottomRight.y, -2.0f - 5, 1e-4f);
    const Vec2 centre = cam.WorldToScreen(cam.position);
    EXPECT_NEAR(centre.x, s.width / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.y, s.height / 2.0f, 1e-3f);

    // Fractions 0 and 1 land on the screen's edges. The uneven ones would expose a swapped or
    // mirrored axis, which the centre point hides.
    for (float fx : {0.0f, 0.13f, 0.5f, 0.77f, 1.0f}) {
        for (float fy : {0.0f, 0.31f, 0.5f, 0.9f, 1.0f}) {
            const Vec2 px{fx * s.width, fy * s.height};
            const Vec2 back = cam.WorldToScreen(cam.ScreenToWorld(px));
            EXPECT_NEAR(back.x, px.x, 1e-2f);
            EXPECT_NEAR(back.y, px.y, 1e-2f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Aspects, CameraRoundTrip,
                         ::testing::Values(Screen{"r4x3", 1024, 768}, Screen{"r16x9", 1920, 1080},
                                           Screen{"r19_5x9", 2340, 1080}, Screen{"r1x1", 800, 800}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(CameraDegenerate, EmptyScreenGivesFiniteValues) {
    Camera cam;
    cam.position = {1, 2};
    cam.pixelWidth = 0;
    cam.pixelHeight = 0;
    EXPECT_EQ(cam.Aspect(), 1.0f);
    EXPECT_EQ(cam.PixelsPerUnit(), 0.0f);
    // With zero pixels a unit there is no scale to divide by, so the point must collapse to
    // exactly the camera's position.
    const Vec2 w = cam.ScreenToWorld({10, 10});
    EXPECT_EQ(w, cam.position);
    cam.pixelWidth = 100;
    cam.pixelHeight = 100;
    cam.orthographicSize = 0;
    EXPECT_EQ(cam.ScreenToWorld({10, 10}), cam.position);
}

}  // namespace
}  // namespace engine::render
