// The cool-down button: the press hands out the content at once, the face gives way to
// the radial timer that fills by speed x frame time up to 100 and then comes back, and
// the button takes presses again 20 seconds after the press, whatever the speed.

#include <string>

#include "engine/core/random.h"
#include "game/locations/island/island_baby_controller.h"
#include "game/locations/town/town_bags_controller.h"
#include "game/locations/town/town_button_backpack.h"
#include "game/locations/town/town_button_baby.h"
#include "game/locations/town/town_button_food.h"
#include "game/locations/town/town_button_shopping_bags.h"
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

// Every cool-down button class: what a press makes for (scene, button), and which of its
// buttons then rests. The cool-down runs after every press, also when nothing was made.
TEST(CooldownButton, EachClassMakesWhatItsTableGivesAndRestsThePressedButton) {
    struct PressCase {
        const char* scene;
        int sceneIndex;
        int button;                 // 0: the class's press takes no number (-1 the bag button's, -2 the shopping one's)
        int made;                   // props kept by the press
        const char* spot;           // where the one made stands, or null
        const char* rests;          // the face that gives way to its timer
        const char* stays;          // the other face, still shown (or null)
    };
    const std::vector<PressCase> cases = {
        {"cooldown.yaml", 1, 0, 2, nullptr, "/FoodButton/Face", nullptr},
        {"cooldown.yaml", 3, 0, 2, nullptr, "/FoodButton/Face", nullptr},
        {"bags.yaml", 3, -1, 2, "/Hall/Left", "/BagButton/Face", nullptr},
        {"bags.yaml", 1, -2, 2, "/Kitchen/Left", "/ShoppingButton/Face", nullptr},
        {"bags.yaml", 2, -2, 0, nullptr, "/ShoppingButton/Face", nullptr},
        {"babies.yaml", 2, 1, 1, "/Babies/House", "/BabyButtons/Face01", "/BabyButtons/Face02"},
        {"babies.yaml", 2, 2, 1, "/Babies/Daycare01", "/BabyButtons/Face02", "/BabyButtons/Face01"},
        {"babies.yaml", 2, 3, 0, nullptr, "/BabyButtons/Face02", "/BabyButtons/Face01"},
        {"babies.yaml", 3, 1, 1, "/Babies/House", "/BabyButtons/Face01", "/BabyButtons/Face02"},
        {"babies.yaml", 3, 2, 1, "/Babies/House", "/BabyButtons/Face02", "/BabyButtons/Face01"},
        {"babies.yaml", 1, 1, 0, nullptr, "/BabyButtons/Face01", "/BabyButtons/Face02"},
        {"babies.yaml", 1, 2, 0, nullptr, "/BabyButtons/Face02", "/BabyButtons/Face01"},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " scene " + std::to_string(c.sceneIndex) + " button " + std::to_string(c.button));
        LocationRun run(c.scene, c.sceneIndex);
        if (c.button == 0) run.Find<TOWN_Button_Food>().ButtonPressed();
        else if (c.button == -1) run.Find<game::TOWN_Button_Backpack>().ButtonPressed();
        else if (c.button == -2) run.Find<game::TOWN_Button_ShoppingBags>().ButtonPressed();
        else run.Find<game::TOWN_Button_Baby>().ButtonPressed(c.button);

        ASSERT_EQ(run.kept().size(), static_cast<size_t>(c.made));
        if (c.spot) {
            const engine::Vec3 at = run.Obj(c.spot).position();
            EXPECT_NEAR(run.kept()[0]->position().x, at.x, 1e-4);
            EXPECT_NEAR(run.kept()[0]->position().y, at.y, 1e-4);
            EXPECT_EQ(run.kept()[0]->parent(), run.persistence().PropsParent.get());
        }
        const std::string rests = c.rests, timer = rests.substr(0, rests.find("Face")) + "Timer" + rests.substr(rests.find("Face") + 4);
        EXPECT_FALSE(run.Obj(rests).activeSelf());
        EXPECT_TRUE(run.Obj(timer).activeSelf());
        if (c.stays) {
            const std::string stays = c.stays, other = stays.substr(0, stays.find("Face")) + "Timer" + stays.substr(stays.find("Face") + 4);
            EXPECT_TRUE(run.Obj(stays).activeSelf());
            EXPECT_FALSE(run.Obj(other).activeSelf());
        }
    }
}

TEST(CooldownButton, BabyButtonGivesOneBabyPerRest) {
    // Through the faces, as a child presses: the resting face takes no press.
    LocationRun run("babies.yaml", 2);
    auto& face = *run.Obj("/BabyButtons/Face01").GetComponent<engine::UIButton>();
    face.Press();
    run.Frames(1);
    face.Press();
    EXPECT_EQ(run.kept().size(), 1u);
    run.Frames(20 * 50 + 1);  // speed 10: the ring is full after 10 s, the button takes presses after 20 s
    face.Press();
    EXPECT_EQ(run.kept().size(), 2u);
}

TEST(CooldownButton, DaycareBabiesTakeTheCotsInTurnLeftFirstAfterEveryLoad) {
    LocationRun run("babies.yaml", 2);  // the scene says right first; every load starts on the left
    auto& babies = run.Find<game::ISLAND_BabyController>();
    const std::vector<const char*> cots = {"/Babies/Daycare01", "/Babies/Daycare02", "/Babies/Daycare01"};
    for (size_t i = 0; i < cots.size(); ++i) {
        babies.GenerateBaby_Daycare();
        EXPECT_NEAR(run.kept()[i]->position().x, run.Obj(cots[i]).position().x, 1e-4) << i;
    }
    run.Go(3);
    run.Find<game::ISLAND_BabyController>().GenerateBaby_Daycare();
    EXPECT_NEAR(run.kept().back()->position().x, run.Obj("/Babies/Daycare01").position().x, 1e-4);
}

TEST(CooldownButton, EveryBabyOfTheEightIsChosenAndTheChoiceStaysInRange) {
    LocationRun run("babies.yaml", 2);
    auto& babies = run.Find<game::ISLAND_BabyController>();
    std::vector<int> chosen(9, 0);
    engine::Random::Seed(3);
    for (int i = 0; i < 800; ++i) {
        babies.GenerateBaby();
        ASSERT_GE(babies.randomInt, 1);
        ASSERT_LE(babies.randomInt, 8);
        ++chosen[babies.randomInt];
        EXPECT_EQ(run.kept().back()->name(), babies.baby->name());
    }
    for (int n = 1; n <= 8; ++n) EXPECT_GT(chosen[n], 60) << n;
}

TEST(CooldownButton, BagsNeverRepeatARecentBagAndShortListsStillServe) {
    // Three bags against a history of five: each pick avoids the two before it, so every
    // press brings two different bags, and the third bag (the list's last) comes too.
    LocationRun run("bags.yaml");
    auto& bags = run.Find<game::TOWN_BagsController>();
    std::vector<int> picks;
    bool lastDrawn = false;
    for (int press = 0; press < 12; ++press) {
        bags.GenerateBackpacks();
        for (int pick : {bags.NextCase01, bags.NextCase02}) {
            ASSERT_TRUE(pick >= 0 && pick < 3);
            for (size_t back = 1; back <= 2 && back <= picks.size(); ++back) EXPECT_NE(pick, picks[picks.size() - back]);
            picks.push_back(pick);
            lastDrawn |= pick == 2;
        }
        EXPECT_NEAR(bags.newLuggage01->position().x, 3, 1e-4);
        EXPECT_NEAR(bags.newLuggage02->position().x, 4, 1e-4);
    }
    EXPECT_TRUE(lastDrawn);
    // A list of one serves the same bag twice; a single spot serves the first bag only.
    bags.casesList.resize(1);
    bags.LuggagePositionsShop.resize(1);
    const size_t before = run.kept().size();
    bags.GenerateBackpacks();
    EXPECT_EQ(bags.NextCase01, 0);
    EXPECT_EQ(bags.NextCase02, 0);
    EXPECT_EQ(run.kept().size(), before + 1);
    EXPECT_EQ(bags.newLuggage02.get(), nullptr);
}
