// The static touch front over the current world's input system: each frame's list
// is built at FrameBegin, and the front reads nothing when there is no system.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace {

using namespace engine;

TEST(InputFront, ReadsTheCurrentWorldsTouchesFrameByFrame) {
    InputSystem input;   // declared first: outlives the world
    World world;
    world.AddSystem(&input);
    input.source().FingerDown(0, {10, 20});
    input.source().FingerDown(4, {30, 40});
    EXPECT_EQ(Input::TouchCount(), 0);   // events wait for the next frame
    world.Step(0.02f);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(1).screenPosition, (Vec2{30, 40}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::Touches().size(), 2u);
    // Out of range reads a default touch, never outside the list.
    EXPECT_EQ(Input::GetTouch(2), Touch{});
    EXPECT_EQ(Input::GetTouch(-1), Touch{});

    input.source().FingerUp(0, {10, 20});
    world.Step(0.02f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    world.Step(0.02f);
    EXPECT_EQ(Input::TouchCount(), 1);
}

TEST(InputFront, PointerOverUiAsksTheHookForThatFinger) {
    InputSystem input;
    World world;
    world.AddSystem(&input);
    input.source().FingerDown(0, {10, 10});
    input.source().FingerDown(1, {10, 500});
    world.Step(0.02f);
    EXPECT_FALSE(Input::IsPointerOverUI(0));   // no UI layer yet
    input.source().SetOverUiHook([](Vec2 p) { return p.y < 100; });
    EXPECT_TRUE(Input::IsPointerOverUI(0));
    EXPECT_FALSE(Input::IsPointerOverUI(1));
    EXPECT_FALSE(Input::IsPointerOverUI(7));   // not touching
}

TEST(InputFront, NoInputSystemMeansNoTouches) {
    World world;
    world.Step(0.02f);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::Touches().empty());
    EXPECT_EQ(Input::GetTouch(0), Touch{});
    EXPECT_FALSE(Input::IsPointerOverUI(0));
}

}  // namespace
