// Scene navigation: the buttons, the curtain, the sound pause and their timings, on the
// keepers' small scene set (first scene with the singletons, scene 0 the map).

#include <gtest/gtest.h>

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui.h"
#include "game/environment/elevator.h"
#include "game/game_types.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/navigation/bonus_level_button.h"
#include "game/world/navigation/ui_boat_button.h"
#include "game/world/navigation/ui_map.h"
#include "game/world/navigation/ui_scene_change.h"
#include "game/world/navigation/ui_scene_change_school.h"
#include "game/world/state/fsm.h"
#include "game/world/state/persistence.h"
#include "tests/game/common/keeper_world.h"

using engine::SceneObject;

namespace {

// A lift that closes its doors at once and hands over to the button, as the real one
// does when its closing animation ends.
class TestLift : public engine::Component, public game::SceneChangeLift {
    ENGINE_COMPONENT(TestLift)
public:
    // A direction press is merely counted here, so it never starts a scene load by itself.
    void CloseDoors(game::UI_SceneChange::ElevatorDirection) override { ++closed; }
    // Writes the floor into the button and calls its ChangeScene before returning, so a test can
    // see the new SceneIndex without running a frame.
    void CloseDoors_FloorNumbers(int targetFloor, game::UI_SceneChange& button) override {
        ++closed;
        button.SceneIndex = targetFloor;
        button.ChangeScene();
    }
    int closed = 0;
};

// Every test starts in scene 1 with one frame already run. Go switches scenes directly, without a
// button, curtain or delay, while Run lets the delays started by a button press elapse.
class Navigation : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::ResetGameStatics();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        fixture::RegisterKeeperWorldTypes(world.types());
        fixture::UseKeeperSceneSet(world, NAVIGATION_TEST_SCENES, "nav");
        // The pause belongs to the audio system and not to this world, so a test that ended while
        // paused would otherwise leak into the next one.
        engine::AudioSystem::SetGlobalPause(false);
        ASSERT_EQ(world.LoadSceneNow(1), std::nullopt);
        world.Step(0.02f);
    }
    void Go(int scene) {
        ASSERT_EQ(world.LoadSceneNow(scene), std::nullopt);
        world.Step(0.02f);
    }
    // Runs frames for `seconds` of game time.
    void Run(float seconds) {
        // The small margin absorbs rounding in the summed float time, which could otherwise add a
        // frame: Run(0.1f) steps at 0, 0.02, 0.04, 0.06 and 0.08, five frames in all.
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) world.Step(0.02f);
    }
    SceneObject* Curtain() { return game::PERSISTENCE::instance->LoadingCurtain.get(); }
    SceneObject* DrawerButton() { return game::PERSISTENCE::instance->CDButton.get(); }
    template <class T>
    T* Button(SceneObject* holder) {
        auto* b = holder->AddComponent<T>();
        return b;
    }
    engine::World world;
};

TEST_F(Navigation, StandardChangeShowsTheCurtainAndLoadsHalfASecondLater) {
    Go(3);
    auto* door = world.FindByName("Door")->GetComponent<game::UI_SceneChange>();
    door->ChangeScene();
    EXPECT_TRUE(Curtain()->activeSelf());
    EXPECT_TRUE(engine::AudioSystem::GlobalPause());
    // The two runs bracket the half second: 22 frames end at 0.44 s with scene 3 still active, and
    // 5 more reach 0.54 s, by when scene 1 must be loaded.
    Run(0.44f);
    EXPECT_EQ(world.activeSceneIndex(), 3);
    Run(0.1f);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_FALSE(Curtain()->activeSelf());  // the new scene's buttons lift it
    EXPECT_FALSE(engine::AudioSystem::GlobalPause());
}

TEST_F(Navigation, CarButtonsTellTheCameraWhichCarWasUsed) {
    // This pointer is used again after scene 2 has loaded, which relies on the camera being kept
    // alive across loads.
    auto* camera = game::Camera_Controller::instance.get();
    ASSERT_NE(camera, nullptr);
    world.FindByName("YellowCar")->GetComponent<game::UI_SceneChange>()->ChangeScene();
    // Checked before any frame runs: the colour is set by the press itself, not by the load that
    // follows.
    EXPECT_EQ(camera->CarColour, game::Camera_Controller::paintColour::yellow);
    Run(0.6f);
    EXPECT_EQ(world.activeSceneIndex(), 2);
    world.FindByName("RedCar")->GetComponent<game::UI_SceneChange>()->ChangeScene();
    EXPECT_EQ(camera->CarColour, game::Camera_Controller::paintColour::red);
}

TEST_F(Navigation, SchoolButtonGoesToThreeFromOneAndTwoAndToOneElsewhere) {
    // Scene 5 stands for the scenes outside the first three; scene 3 is listed because it must
    // lead back to 1 and not to itself.
    const struct {
        int from, to;
    } cases[] = {{1, 3}, {2, 3}, {3, 1}, {5, 1}};
    for (const auto& c : cases) {
        Go(c.from);
        SceneObject* holder = world.CreateObject("School");
        auto* school = holder->AddComponent<game::UI_SceneChange_School>();
        // Gives the new button its first frame before it is pressed.
        world.Step(0.02f);
        school->ChangeScene();
        Run(0.6f);
        EXPECT_EQ(world.activeSceneIndex(), c.to) << "from " << c.from;
    }
}

TEST_F(Navigation, SchoolAndBonusButtonsCloseAnOpenDrawerAtOnce) {
    auto* camera = game::Camera_Controller::instance.get();
    camera->OpenCharacterDrawer();
    Run(0.6f);
    // Without this check the test could pass with a drawer that had never opened.
    ASSERT_TRUE(camera->drawerIsOpen);
    SceneObject* holder = world.CreateObject("School");
    auto* school = holder->AddComponent<game::UI_SceneChange_School>();
    world.Step(0.02f);
    school->ChangeScene();
    // No frame runs between the press and these checks, so the drawer has to close inside
    // ChangeScene, with the camera back at height 0, and not slide shut over time.
    EXPECT_FALSE(camera->drawerIsOpen);
    EXPECT_FLOAT_EQ(camera->object().position().y, 0);

    // Lets the school button's pending load finish before the drawer is opened again for the bonus
    // button.
    Run(0.6f);
    camera->OpenCharacterDrawer();
    Run(0.6f);
    ASSERT_TRUE(camera->drawerIsOpen);
    world.CreateObject("Bonus")->AddComponent<game::BonusLevelButton>()->TriggerSceneChange();
    EXPECT_FALSE(camera->drawerIsOpen);

    // The standard change leaves it open.
    Run(3.1f);
    camera->OpenCharacterDrawer();
    Run(0.6f);
    ASSERT_TRUE(camera->drawerIsOpen);
    world.FindByName("Door")->GetComponent<game::UI_SceneChange>()->ChangeScene();
    EXPECT_TRUE(camera->drawerIsOpen);
}

TEST_F(Navigation, LiftButtons) {
    SceneObject* liftObject = world.CreateObject("Lift");
    auto* lift = liftObject->AddComponent<TestLift>();
    SceneObject* holder = world.CreateObject("Floor4Button");
    auto* button = holder->AddComponent<game::UI_SceneChange>();
    // The index and the target floor differ on purpose, so the scene that loads tells which of the
    // two was used.
    button->SceneIndex = 2;
    button->ElevatorTargetFloor = 4;
    button->Elevator = liftObject;
    world.Step(0.02f);

    button->ChangeSceneWithElevator();
    // The direction press reaches the lift's CloseDoors, which leaves SceneIndex at 2 and loads
    // nothing.
    EXPECT_EQ(lift->closed, 1);
    button->ChangeSceneWithElevator_FloorNumbers();
    // The lift has already replaced 2 with 4 within the call; the load itself still needs the
    // button's usual delay, which the 0.6 s below covers.
    EXPECT_EQ(button->SceneIndex, 4);
    Run(0.6f);
    EXPECT_EQ(world.activeSceneIndex(), 4);

    // Without a lift the press is logged and nothing else happens.
    SceneObject* lonely = world.CreateObject("NoLift");
    // Its Elevator is left unset, which is the case both calls must survive.
    auto* orphan = lonely->AddComponent<game::UI_SceneChange>();
    orphan->ChangeSceneWithElevator();
    orphan->ChangeSceneWithElevator_FloorNumbers();
    EXPECT_TRUE(engine::Log::Contains("ERROR INSIDE : UI_SceneChange > ChangeSceneWithElevator()"));
    EXPECT_TRUE(engine::Log::Contains("ERROR INSIDE : UI_SceneChange > ChangeSceneWithElevator_FloorNumbers()"));
    Run(0.6f);
    // Scene 4 is still active after more than the half-second delay, so neither press left a load
    // pending.
    EXPECT_EQ(world.activeSceneIndex(), 4);
}

TEST_F(Navigation, RealLiftHandsOverToThePressedButtonWhenItsDoorsHaveClosed) {
    using Type = game::ENV_Elevator::ElevatorButtonsType;
    using Direction = game::UI_SceneChange::ElevatorDirection;
    // One press on a real lift. In the numbers row the up button is pressed, whose SceneIndex is
    // 3, yet scene 5 is expected.
    struct Case {
        Type lift;
        bool pressUp;  // direction lifts: the up button, else the down one; numbered lifts: its one button
        int scene;     // loaded after the closing animation's ChangeScene event
    };
    const Case cases[] = {
        {Type::direction, true, 3},
        {Type::direction, false, 2},
        {Type::numbers, true, 5},  // the floor it names, not the button's SceneIndex
    };
    for (const Case& c : cases) {
        Go(1);
        auto* lift = world.CreateObject("Lift")->AddComponent<game::ENV_Elevator>();
        lift->thisElevator = c.lift;
        // Captures the lift of the current case by reference, so the buttons belong to that lift
        // and are made anew for each row.
        auto makeButton = [&](const char* name, int sceneIndex, Direction direction) {
            auto* b = world.CreateObject(name)->AddComponent<game::UI_SceneChange>();
            b->SceneIndex = sceneIndex;
            b->ButtonDirection = direction;
            // Floor 5 matches neither button's SceneIndex, so the numbers row cannot pass by
            // loading the scene of a direction button.
            b->ElevatorTargetFloor = 5;
            b->Elevator = &lift->object();
            return b;
        };
        game::UI_SceneChange* up = makeButton("Up", 3, Direction::up);
        game::UI_SceneChange* down = makeButton("Down", 2, Direction::down);
        // The link runs both ways: the buttons hold the lift's object, and the lift holds the
        // buttons it may hand over to.
        lift->UpButton = up;
        lift->DownButton = down;
        world.Step(0.02f);

        if (c.lift == Type::numbers) up->ChangeSceneWithElevator_FloorNumbers();
        else (c.pressUp ? up : down)->ChangeSceneWithElevator();
        // Longer than the button's own half-second delay, so a load started by the press itself
        // would show up here.
        Run(0.6f);
        EXPECT_EQ(world.activeSceneIndex(), 1) << "nothing loads before the doors have closed";
        // Plays the part of the closing animation's event. No button is passed, so the lift must
        // know from the earlier press which one to hand over to; the button's delay starts only
        // now.
        lift->ChangeScene();
        Run(0.6f);
        EXPECT_EQ(world.activeSceneIndex(), c.scene);
    }
}

TEST_F(Navigation, MapButtonLoadsSceneZeroAtOnceWithoutCurtain) {
    // A single frame is enough for the load, unlike the scene buttons, which wait half a second.
    world.FindByName("MapButton")->GetComponent<game::UI_Button_Map>()->LoadMap();
    world.Step(0.02f);
    EXPECT_EQ(world.activeSceneIndex(), 0);
    EXPECT_FALSE(Curtain()->activeSelf());
    EXPECT_FALSE(engine::AudioSystem::GlobalPause());
    // The map takes the scene index straight from its argument, and again one frame suffices.
    world.FindByName("Map")->GetComponent<game::UI_Map>()->LoadScene(5);
    world.Step(0.02f);
    EXPECT_EQ(world.activeSceneIndex(), 5);
}

TEST_F(Navigation, BoatButtonReturnsToSceneOneAfterASecond) {
    Go(4);
    // Hidden beforehand, so the last check proves that the return to scene 1 switched it on again.
    DrawerButton()->SetActive(false);
    SceneObject* holder = world.CreateObject("Boat");
    auto* uiButton = holder->AddComponent<engine::UIButton>();
    auto* boat = holder->AddComponent<game::UI_BoatButton>();
    boat->myButton = uiButton;
    boat->ReturnToHotel();
    EXPECT_FALSE(uiButton->interactable);
    EXPECT_TRUE(Curtain()->activeSelf());
    // Brackets the second: 0.9 s leaves scene 4 active, and 0.2 s more, 1.1 s in total, must have
    // loaded scene 1.
    Run(0.9f);
    EXPECT_EQ(world.activeSceneIndex(), 4);
    Run(0.2f);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_TRUE(DrawerButton()->activeSelf());
}

TEST_F(Navigation, BonusLevelButtonSwitchesAndHidesTheDrawerButtonInside) {
    // It lives in the kept-alive interface, as in the first scene.
    SceneObject* ui = world.FindByPath("/Singletons");
    // As a child of the kept-alive object the button outlives both loads, so the pointers taken
    // below stay usable to the end of the test.
    SceneObject* holder = world.CreateObject("Bonus", ui);
    auto* uiButton = holder->AddComponent<engine::UIButton>();
    auto* image = holder->AddComponent<engine::UIImage>();
    auto* bonus = holder->AddComponent<game::BonusLevelButton>();
    bonus->myButton = uiButton;
    bonus->myImage = image;
    // The names serve as marks: outside the bonus level the image shows the way in, inside it the
    // way back.
    bonus->bonusLevelSprite.name = "bonus";
    bonus->backButtonSprite.name = "back";

    bonus->TriggerSceneChange();
    EXPECT_FALSE(uiButton->interactable);
    world.Step(0.02f);
    EXPECT_EQ(world.activeSceneIndex(), 6);  // FSM.BonusLevelSceneIndex
    EXPECT_FALSE(DrawerButton()->activeSelf());
    EXPECT_EQ(image->sprite.name, "back");
    // The button stays disabled after a press; these three seconds cover the wait until it can be
    // used again.
    Run(3.0f);
    EXPECT_TRUE(uiButton->interactable);
    EXPECT_FALSE(Curtain()->activeSelf());

    // The same call now goes the other way: pressed inside the bonus level it returns to the start
    // scene and restores both the drawer button and the first sprite.
    bonus->TriggerSceneChange();
    world.Step(0.02f);
    EXPECT_EQ(world.activeSceneIndex(), 1);  // FSM.StartSceneIndex
    EXPECT_TRUE(DrawerButton()->activeSelf());
    EXPECT_EQ(image->sprite.name, "bonus");
}

}  // namespace
