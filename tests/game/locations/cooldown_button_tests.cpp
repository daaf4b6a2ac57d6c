// The cool-down button: the press hands out the content at once, the face gives way to
// the radial timer that fills by speed x frame time up to 100 and then comes back, and
// the button takes presses again 20 seconds after the press, whatever the speed.

#include <string>

#include "game/locations/town/town_button_food.h"
#include "tests/game/locations/locations_world.h"

using game::TOWN_Button_Food;
using locations_test::LocationRun;

namespace {

struct Cooling {
    LocationRun run{"cooldown.yaml"};
    TOWN_Button_Food& button = run.Find<TOWN_Button_Food>();
    engine::SceneObject& face = run.Obj("/FoodButton/Face");
    engine::SceneObject& timer = run.Obj("/FoodButton/Timer");
    engine::UIImage& ring = *run.Obj("/FoodButton/Timer/Ring").GetComponent<engine::UIImage>();
    engine::UIButton& ui = *face.GetComponent<engine::UIButton>();
};

}  // namespace

TEST(CooldownButton, CreatedInARunTheButtonTakesPresses) {
    Cooling c;
    EXPECT_TRUE(c.ui.interactable);  // set off in the scene, on once the FSM exists
    EXPECT_TRUE(c.face.activeSelf());
    EXPECT_FALSE(c.timer.activeSelf());
}

TEST(CooldownButton, TimerFillsAtItsSpeedThenTheFaceComesBack) {
    // speed x frame time per frame up to 100: 100 / speed seconds.
    for (float speed : {5.f, 10.f, 50.f}) {
        SCOPED_TRACE(speed);
        Cooling c;
        c.button.speed = speed;
        c.ui.Press();
        EXPECT_EQ(c.run.kept().size(), 2u);  // the food comes at once
        EXPECT_FALSE(c.face.activeSelf());
        EXPECT_TRUE(c.timer.activeSelf());
        const int expected = static_cast<int>(100 / speed / 0.02f + 0.5f);
        c.run.Frames(expected / 2);
        EXPECT_TRUE(c.button.timerRunning01);
        EXPECT_NEAR(c.button.currentAmount01, 50, speed * 0.02f * 1.01f);
        EXPECT_NEAR(c.ring.fillAmount, c.button.currentAmount01 / 100, 1e-5);
        int frames = expected / 2;
        while (!c.face.activeSelf() && frames < 10 * expected) {
            c.run.Frames(1);
            ++frames;
        }
        EXPECT_NEAR(frames, expected, 2);
        EXPECT_FALSE(c.timer.activeSelf());
        EXPECT_FALSE(c.button.timerRunning01);
        EXPECT_EQ(c.button.currentAmount01, 0);
        EXPECT_EQ(c.run.kept().size(), 2u);
    }
}

TEST(CooldownButton, ButtonTakesPressesAgainTwentySecondsAfterThePress) {
    Cooling c;
    c.ui.interactable = false;  // as a press animation leaves it
    c.ui.Press();
    EXPECT_EQ(c.run.kept().size(), 0u);
    c.ui.interactable = true;
    c.ui.Press();
    c.ui.interactable = false;
    c.run.Frames(999);  // 19.98 s: the face is back (speed 10), the button still resting
    EXPECT_TRUE(c.face.activeSelf());
    EXPECT_FALSE(c.ui.interactable);
    c.run.Frames(2);
    EXPECT_TRUE(c.ui.interactable);
}

TEST(CooldownButton, PressWhileTheTimerFillsDoesNotFillItTwiceAsFast) {
    Cooling c;
    c.button.ButtonPressed();
    c.run.Frames(10);
    const float before = c.button.currentAmount01;
    c.button.ButtonPressed();  // a call from elsewhere while the face is hidden
    c.run.Frames(10);
    EXPECT_NEAR(c.button.currentAmount01 - before, 10 * 10 * 0.02f, 1e-3);
    EXPECT_EQ(c.run.kept().size(), 4u);
}
