/*
 * Drives the game camera through scene loads, edge panning, drawer slides and screen shapes, and
 * checks where it ends up. The camera exists only in the first scene's text and survives later
 * loads, so the fixture loads that scene first and reaches the camera through its static instance.
 * Edge events and drawer calls go in at one end; the camera's position, the input controller's
 * drawerOpen flag and the edge colliders' offsets are read at the other. Timed checks count frames
 * of 0.02 s.
 */
#include <gtest/gtest.h>

#include "game/input/input_controller.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/camera/camera_events.h"
#include "game/world/camera/edge_boundaries.h"
#include "game/world/drawer/character_drawer.h"
#include "tests/game/state/game_test_world.h"

using engine::Vec3;
using game::Camera_Controller;
using game::Character_Drawer;
using game::Input_Controller;

namespace {

// The two start positions, 10 and -3, differ from each other and from the x values the tests set,
// so a camera that was moved cannot be mistaken for one that was kept. The camera's limits of -5
// and 5 and the input controller's -10 and 30 differ for the same reason.
const char* kFirstScene = R"(
objects:
  - name: Camera
    position: [0, 0, -100]
    components:
      - {type: CameraView, orthographicSize: 5}
      - type: Camera_Controller
        cameraPosScene01_Splash: [10, 0, -100]
        cameraPosScene05_Bonus: [-3, 0, -100]
        LeftEdgeBoundary4x3: -5
        RightEdgeBoundary4x3: 5
        leftScreenCollider: "/Camera/LeftEdge:BoxCollider"
        rightScreenCollider: "/Camera/RightEdge:BoxCollider"
        CharacterDrawer: "/Camera/Drawer"
    children:
      - name: LeftEdge
        tag: LeftEdge
        components: [{type: BoxCollider}]
      - name: RightEdge
        tag: RightEdge
        components: [{type: BoxCollider}]
      - name: Drawer
        position: [0, -5, 100]
        components: [{type: Character_Drawer}]
      - name: Input
        components: [{type: Input_Controller, LeftEdgeBoundary4x3: -10, RightEdgeBoundary4x3: 30}]
  - name: Street
)";

// Has no camera of its own, so a camera found after loading it must be the one kept from the first
// scene.
const char* kPlainScene = R"(
objects:
  - name: Street
)";

class CameraTest : public gametest::GameWorldTest {
protected:
    // Types are registered before the first load because the scene text names them. The set gives
    // indices 0 to 3, with the camera scene at 0.
    void SetUp() override {
        game::RegisterGameDrawerTypes(world.types());
        UseSceneSet({kFirstScene, kPlainScene, kPlainScene, kPlainScene});
        LoadIndex(0);
        Frames();
    }
    Camera_Controller& camera() { return *Camera_Controller::instance.get(); }
    engine::SceneObject& cam() { return camera().object(); }
    // Also puts y back to 0 and z to -100, so it undoes a drawer slide as well as a pan.
    void SetCameraX(float x) { cam().SetPosition({x, 0, -100}); }
    float CameraX() { return cam().position().x; }
};

TEST_F(CameraTest, EdgeStepsMoveByThePanSpeedAndStopPastTheLimit) {
    LoadIndex(1);  // scene 1 limits -15.4 .. 66.6 on 4:3
    Frames();
    // The limit is tested before the step, not after: 66.55 is still below 66.6, so one step of
    // 0.1 is taken and ends at 66.65. The next event finds the camera past the limit and does
    // nothing. The left side mirrors this, from -15.35 to -15.45.
    SetCameraX(66.55f);
    game::DollCameraEdgeEvents().MoveCameraRight.Raise();
    EXPECT_NEAR(CameraX(), 66.65f, 1e-4f);
    game::PropCameraEdgeEvents().MoveCameraRight.Raise();
    EXPECT_NEAR(CameraX(), 66.65f, 1e-4f) << "past the limit: no more steps";
    SetCameraX(-15.35f);
    game::PropCameraEdgeEvents().MoveCameraLeft.Raise();
    EXPECT_NEAR(CameraX(), -15.45f, 1e-4f);
    game::DollCameraEdgeEvents().MoveCameraLeft.Raise();
    EXPECT_NEAR(CameraX(), -15.45f, 1e-4f);
    EXPECT_FLOAT_EQ(cam().position().z, -100);
}

TEST_F(CameraTest, StartPositionsDependOnTheScenesTravelled) {
    struct Step {
        int load;
        float xBefore;
        float wantX;
        const char* why;
    };
    // The order of rows matters, because each load starts from the scene of the row before; the
    // first starts from scene 0. Scene 1 resets the camera to 10 when entered from 0 or 2, but
    // keeps it when entered from 3.
    const Step steps[] = {
        {3, 7, 7, "another scene keeps the camera"},
        {1, 7, 7, "scene 1 from scene 3 keeps it"},
        {2, 7, -3, "scene 2 always starts at its position"},
        {1, 4, 10, "scene 1 from scene 2 starts at its position"},
        {0, 4, 4, "the first scene again: the kept camera stays"},
        {1, 4, 10, "scene 1 from scene 0 starts at its position"},
    };
    for (const Step& s : steps) {
        SetCameraX(s.xBefore);
        LoadIndex(s.load);
        Frames();
        EXPECT_NEAR(CameraX(), s.wantX, 1e-4f) << s.why;
    }
    std::vector<Camera_Controller*> cameras;
    world.FindComponents(cameras, true);
    // The fifth row loaded the first scene again, whose text holds another camera, so a count of
    // one shows that the duplicate is gone.
    EXPECT_EQ(cameras.size(), 1u);
    EXPECT_EQ(camera().UIManager.get(), &Get<Input_Controller>("/Camera/Input"));
    EXPECT_EQ(camera().lastScene, 0);
    EXPECT_EQ(camera().thisScene, 1);
}

TEST_F(CameraTest, DrawerSlidesDownAndUpOverHalfASecond) {
    SetCameraX(3);
    auto& controls = Get<Input_Controller>("/Camera/Input");
    auto& left = Get<engine::BoxCollider>("/Camera/LeftEdge");
    camera().OpenCharacterDrawer();
    Frames(10);  // 0.2 s of 0.5
    // 0.2 s of 0.5 is 0.4 of the way, so y is -5.2 * 0.4 = -2.08.
    EXPECT_NEAR(cam().position().y, -5.2f * 0.4f, 1e-3f);
    EXPECT_TRUE(controls.drawerOpen);
    EXPECT_FLOAT_EQ(left.offset.y, 0.4f);
    Vec3 drawer = Obj("/Camera/Drawer").position();
    EXPECT_NEAR(drawer.x, 3, 1e-4f);
    EXPECT_NEAR(drawer.y, 0, 1e-4f);
    // Ten frames and fifteen more make 25, exactly the half second the slide lasts.
    Frames(15);
    EXPECT_NEAR(cam().position().y, -5.2f, 1e-4f);
    EXPECT_FALSE(camera()._isLerping);
    EXPECT_FLOAT_EQ(cam().position().z, -100);

    camera().OpenCharacterDrawer();  // second toggle closes
    Frames(25);
    EXPECT_NEAR(cam().position().y, 0, 1e-4f);
    EXPECT_FALSE(controls.drawerOpen);
    EXPECT_FLOAT_EQ(left.offset.y, 0);
}

TEST_F(CameraTest, CloseAtOnceShutsTheTabsOnlyWhenTheyAreShown) {
    auto& tabs = Get<Character_Drawer>("/Camera/Drawer");
    // The tabs have only a toggle, so a call made while they are shut must skip it or it would
    // open them.
    camera().CloseCDInOneFrame();
    EXPECT_FALSE(tabs.isOpen) << "closed tabs are not toggled open";

    SetCameraX(2);
    camera().OpenCharacterDrawer();
    tabs.ActivateCharacterDrawer();  // the drawer button does both
    // 0.1 s in, the slide is still running, so the close has to cancel it and not just reset the
    // position.
    Frames(5);
    camera().CloseCDInOneFrame();
    EXPECT_FALSE(tabs.isOpen);
    EXPECT_NEAR(cam().position().x, 2, 1e-4f);
    EXPECT_FLOAT_EQ(cam().position().y, 0);
    EXPECT_FALSE(camera().drawerIsOpen);
    EXPECT_FALSE(Get<Input_Controller>("/Camera/Input").drawerOpen);
    EXPECT_FLOAT_EQ(Get<engine::BoxCollider>("/Camera/RightEdge").offset.y, 0);
    // 0.6 s is longer than a whole slide, so one left running would have moved the camera by now.
    Frames(30);
    EXPECT_FLOAT_EQ(cam().position().y, 0) << "no slide resumes afterwards";
}

TEST_F(CameraTest, PanRangesNarrowOnWiderScreens) {
    struct Case {
        int width, height;
        float inset;
    };
    // The inset depends on width divided by height, and each band includes its upper end: up to
    // 1.4 gives 0, up to 1.6 gives 2, up to 1.8 gives 3, and 2400x1080, about 2.22, gives 5. For
    // 1280x720 the input range -10 to 30 becomes -7 to 27, and the camera's -5 to 5 becomes -2 to
    // 2.
    const Case cases[] = {
        {1024, 768, 0},   // 4:3
        {1400, 1000, 0},  // exactly 1.4
        {1500, 1000, 2},
        {1440, 900, 2},   // exactly 1.6
        {1280, 720, 3},   // 16:9
        {1800, 1000, 3},  // exactly 1.8
        {2400, 1080, 5},
        {768, 1024, 0},   // portrait
    };
    const char* inputScene = R"(
objects:
  - name: Input
    components: [{type: Input_Controller, LeftEdgeBoundary4x3: -10, RightEdgeBoundary4x3: 30}]
)";
    for (const Case& c : cases) {
        engine::Screen::Set(c.width, c.height, 1);
        // The screen is set before the load, since the new input controller works out its range as
        // it starts.
        LoadScene(inputScene, 3);
        const auto& controls = Get<Input_Controller>("/Input");
        EXPECT_FLOAT_EQ(controls.LeftEdgeBoundary, -10 + c.inset) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(controls.RightEdgeBoundary, 30 - c.inset) << c.width << "x" << c.height;
        // The camera was kept from the first scene and started under another screen size, so its
        // limits are recalculated explicitly.
        camera().CalculateEdgeBoundaries();
        EXPECT_FLOAT_EQ(camera().leftScreenLimit, -5 + c.inset) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(camera().rightScreenLimit, 5 - c.inset) << c.width << "x" << c.height;
    }
}

}  // namespace
