#include <gtest/gtest.h>

#include "game/characters/doll_controller.h"
#include "game/input/input_controller.h"
#include "tests/game/common/stand_ins.h"
#include "tests/game/input/fakes.h"

using engine::Vec3;
using game::Input_Controller;

namespace {

// Camera at the origin showing 13.3 x 10 units on the 4:3 test screen.
const char* kPlayScene = R"(
objects:
  - name: Camera
    position: [0, 0, -100]
    components:
      - type: CameraView
        orthographicSize: 5
  - name: Input
    components:
      - type: Input_Controller
        xScreenMin: -6
        xScreenMax: 6
        yScreenMax: 4
        LeftEdgeBoundary4x3: -10
        RightEdgeBoundary4x3: 30
  - name: Background
    layer: 21
    components:
      - {type: BoxCollider, size: [400, 100]}
      - {type: SpriteRenderer, sortingOrder: 0}
  - name: Floor
    layer: 10
    position: [0, -3, 0]
    components:
      - {type: BoxCollider, size: [4, 0.5]}
      - {type: SpriteRenderer, sortingOrder: 1}
  - name: DollA
    layer: 12
    position: [-3, 0, -5]
    components:
      - {type: BoxCollider, size: [1, 2]}
      - {type: SpriteRenderer, sortingOrder: 5}
      - {type: Doll_Controller}
      - {type: DollTouchNote}
  - name: DollB
    layer: 12
    position: [3, 0, -5]
    components:
      - {type: BoxCollider, size: [1, 2]}
      - {type: SpriteRenderer, sortingOrder: 5}
      - {type: Doll_Controller}
      - {type: DollTouchNote}
  - name: Apple
    layer: 17
    tag: Food
    position: [0, 2, -4]
    components:
      - {type: BoxCollider, size: [1, 1]}
      - {type: SpriteRenderer, sortingOrder: 5}
      - {type: Prop_Controller, moveUpBy: 1}
      - {type: PropTouchNote}
    children:
      - name: Bite
        components: [{type: FingerNote, tag: Food, upAs: Prop_Food}]
  - name: Hat
    layer: 17
    tag: Costume
    position: [0, -1.5, -4]
    components:
      - {type: BoxCollider, size: [1, 0.5]}
      - {type: SpriteRenderer, sortingOrder: 5}
      - {type: Prop_Controller}
      - {type: PropTouchNote}
    children:
      - name: Wear
        components: [{type: FingerNote, tag: Costume, downAs: Prop_Costume, upAs: Prop_Costume}]
  - name: Lamp
    layer: 8
    position: [-5, 3, 0]
    components:
      - {type: BoxCollider, size: [1, 1]}
      - {type: SpriteRenderer, sortingOrder: 5}
      - {type: Tap_Controller, triggerLamp: true}
      - {type: ENV_Lamp}
)";

class InputControllerTest : public gametest::GameWorldTest {
protected:
    // The types have to be registered before LoadScene, because the scene text names its
    // components by type. The closing Frames() lets the loaded objects run once before the first
    // finger lands.
    void SetUp() override {
        fakes::RegisterFakes(world.types());
        game::RegisterGameCharacterTypes(world.types());
        game::RegisterGamePropTypes(world.types());
        standin::RegisterStandIns(world.types());
        LoadScene(kPlayScene);
        Frames();
    }
    Input_Controller& input() { return Get<Input_Controller>("/Input"); }
    Vec3 Pos(const std::string& path) { return Obj(path).position(); }
};

// Compares all three axes, so a drag is also checked for depth: dolls and props that start at z -5
// or -4 are expected at -3 while held. The text in what tells which case failed when several share
// one loop.
void ExpectNear(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

// The offset between finger and doll is fixed at touch begin. Doll A stands at (-3, 0) and is
// grabbed at (-3.2, 0.5), so it stays 0.2 right of and 0.5 below the finger: moving to (-1.2, 1.5)
// puts it at (-1, 1). Doll B, grabbed 0.3 to its right and 0.4 below its centre, goes to (4, -1)
// in the same frame.
TEST_F(InputControllerTest, TwoFingersDragTwoDollsEachKeepingItsGrabPoint) {
    Down(0, -3.2f, 0.5f);
    Down(1, 3.3f, -0.4f);
    Frames();
    Move(0, -1.2f, 1.5f);
    Move(1, 4.3f, -1.4f);
    Frames();
    ExpectNear(Pos("/DollA"), {-1.0f, 1.0f, -3}, "doll A");
    ExpectNear(Pos("/DollB"), {4.0f, -1.0f, -3}, "doll B");
    // A finger that rests still keeps its doll where it is; the other goes on moving.
    Move(1, 5.3f, -1.4f);
    Frames();
    ExpectNear(Pos("/DollA"), {-1.0f, 1.0f, -3}, "doll A at rest");
    ExpectNear(Pos("/DollB"), {5.0f, -1.0f, -3}, "doll B");
    Up(0, -1.2f, 1.5f);
    Up(1, 5.3f, -1.4f);
    Frames(2);
    EXPECT_EQ(gametest::Journal(), (std::vector<std::string>{
                                       "Doll_Controller.OnTouchBegan /DollA",
                                       "Doll_Controller.OnTouchBegan /DollB",
                                       "Doll_Controller.OnTouchEnded /DollA",
                                       "Doll_Controller.OnTouchEnded /DollB",
                                   }));
    // touchedObjects is indexed by finger, and a slot must be empty again after release so that
    // the next touch of that finger starts without an old object.
    EXPECT_FALSE(input().touchedObjects[0]);
    EXPECT_FALSE(input().touchedObjects[1]);
}

// The limits come from the scene's -6 to 6 in x and 4 at the top. The bottom depends on state:
// -6.5 normally, -4.5 for a doll pushing a trolley, and 5.2 lower in both cases with the drawer
// open, giving -11.7 and -9.7. For the second case the finger at (50, -30) asks for (50, -31)
// after the apple's own shift, which is cut to (6, -6.5).
TEST_F(InputControllerTest, DragIsClampedToTheScreenRangeAndHeldInFront) {
    struct Case {
        const char* what;
        const char* path;
        bool drawerOpen;
        bool trolley;
        float fingerX, fingerY;
        Vec3 want;
    };
    // The apple hangs 1 below the finger (its moveUpByVector).
    const Case cases[] = {
        {"prop inside the range", "/Apple", false, false, 2, 1, {2, 0, -3}},
        {"prop below the floor of the screen", "/Apple", false, false, 50, -30, {6, -6.5f, -3}},
        {"prop with the drawer shown", "/Apple", true, false, -50, -30, {-6, -11.7f, -3}},
        {"prop above the top", "/Apple", false, false, 0, 30, {0, 4, -3}},
        {"doll", "/DollA", false, false, 0, -30, {0, -6.5f, -3}},
        {"doll pushing a trolley", "/DollA", false, true, 0, -30, {0, -4.5f, -3}},
        {"doll pushing a trolley, drawer shown", "/DollA", true, true, 0, -30, {0, -9.7f, -3}},
    };
    // The cases share one scene, so an object begins each case where the earlier ones left it;
    // that is why the start is read anew. Both flags are set in every round so that none leaks
    // into the next case.
    for (const Case& c : cases) {
        input().drawerOpen = c.drawerOpen;
        Get<game::Doll_Controller>("/DollA").isPushingTrolley = c.trolley;
        // Grabbed at its origin: a doll keeps no offset then.
        const Vec3 start = Pos(c.path);
        Down(3, start.x, start.y);
        Frames();
        Move(3, c.fingerX, c.fingerY);
        Frames();
        ExpectNear(Pos(c.path), c.want, c.what);
        Up(3, c.fingerX, c.fingerY);
        // Finger 3 is used again by the next case, so its release has to be processed before it
        // goes down there.
        Frames(2);
    }
}

TEST_F(InputControllerTest, BackgroundDragPansTheCameraWithinItsRange) {
    Down(0, 0, 0);
    Frames();
    Move(0, -2, 0);
    Frames();
    ExpectNear(Pos("/Camera"), {2, 0, -100}, "the world point stays under the finger");
    // The drawer opens while the finger is still down. Keeping world x 0 under a finger 42 left of
    // the camera would need the camera at 42, but RightEdgeBoundary4x3 stops it at 30. The -5.2 in
    // y is the same shift that lowers the drag limits with the drawer open.
    input().drawerOpen = true;
    Move(0, -40, 0);  // 42 left of the camera
    Frames();
    ExpectNear(Pos("/Camera"), {30, -5.2f, -100}, "clamped, drawer shown");
    Up(0, -40, 0);
    Frames();
    EXPECT_TRUE(gametest::Journal().empty());
}

// The target is chosen at touch begin and kept until release. The finger lands on the lamp and
// lifts at doll A's position, yet the journal holds a single entry, the lamp's, and none for the
// doll.
TEST_F(InputControllerTest, FixtureTapsOnReleaseWhereverTheFingerIsThen) {
    Down(0, -5, 3);
    Frames();
    EXPECT_TRUE(gametest::Journal().empty()) << "nothing at touch begin";
    Move(0, -3, 0);
    Frames();
    ExpectNear(Pos("/Lamp"), {-5, 3, 0}, "a fixture is not dragged");
    Up(0, -3, 0);  // over doll A
    Frames();
    EXPECT_EQ(gametest::Journal(), std::vector<std::string>{"ENV_Lamp.FlipLampState /Lamp"});
}

// The order of the journal matters here: the prop's own controller is told before the part on its
// child object. Bite has only upAs in the scene, so the apple's food part shows up at release
// alone, while Wear has both downAs and upAs and is noted at each end.
TEST_F(InputControllerTest, PropReleaseReachesCostumeAndFoodParts) {
    Down(0, 0, 2);     // the apple
    Down(1, 0, -1.5f);  // the hat
    Frames();
    Up(0, 0, 2);
    Up(1, 0, -1.5f);
    Frames();
    EXPECT_EQ(gametest::Journal(), (std::vector<std::string>{
                                       "Prop_Controller.OnTouchBegan /Apple",
                                       "Prop_Controller.OnTouchBegan /Hat",
                                       "Prop_Costume.OnTouchBegan /Hat/Wear",
                                       "Prop_Controller.OnTouchEnded /Apple",
                                       "Prop_Food.OnTouchEnded /Apple/Bite",
                                       "Prop_Controller.OnTouchEnded /Hat",
                                       "Prop_Costume.OnTouchEnded /Hat/Wear",
                                   }));
}

// The floor is sorted above the background, so it takes the touch although its layer is not one
// that can be dragged. The camera staying at 0 shows that the touch does not fall through to the
// background and start a pan.
TEST_F(InputControllerTest, TouchOnAnotherLayerPicksNothing) {
    Down(0, 0, -3);  // the floor collider, drawn over the background
    Frames();
    Move(0, 2, -2);
    Frames();
    Up(0, 2, -2);
    Frames();
    EXPECT_TRUE(gametest::Journal().empty());
    ExpectNear(Pos("/Floor"), {0, -3, 0}, "floor");
    ExpectNear(Pos("/Camera"), {0, 0, -100}, "camera");
}

TEST_F(InputControllerTest, FirstFingerOverUiHoldsBackNewTouches) {
    // The hook works in screen coordinates, unlike Down and Up, which take world units; finger 0
    // at (10, 10) therefore counts as over the UI.
    touch().SetOverUiHook([](engine::Vec2 p) { return p.x < 100; });
    touch().FingerDown(0, {10, 10});  // on a button
    Frames();
    Down(1, -3, 0);
    Frames();
    EXPECT_TRUE(gametest::Journal().empty()) << "not picked while finger 0 rests on the UI";
    touch().FingerUp(0, {10, 10});
    Up(1, -3, 0);
    Frames(2);
    // A new finger is used because the one that landed during the hold was never given an object.
    // The journal then has finger 2's begin and no end for finger 1.
    Down(2, -3, 0);
    Frames();
    EXPECT_EQ(gametest::Journal(), std::vector<std::string>{"Doll_Controller.OnTouchBegan /DollA"});
}

// A cancel has to end the touch as a lift does: the doll gets OnTouchEnded and the finger's slot
// is emptied. Otherwise the next touch with that finger id could still move the doll.
TEST_F(InputControllerTest, CancelledTouchLetsGoOfItsObject) {
    Down(4, 3, 0);
    Frames();
    touch().FingerCancel(4);
    Frames(2);
    EXPECT_EQ(gametest::Journal(), (std::vector<std::string>{"Doll_Controller.OnTouchBegan /DollB",
                                                             "Doll_Controller.OnTouchEnded /DollB"}));
    EXPECT_FALSE(input().touchedObjects[4]);
    // The same finger starting on the floor later must not drag the old doll.
    Down(4, 0, -3);
    Frames();
    Move(4, 1, -2);
    Frames();
    // The z value counts as well: it is still -5, whereas a dragged doll is brought to -3.
    ExpectNear(Pos("/DollB"), {3, 0, -5}, "doll B untouched");
}

// Being draggable follows from the object itself, on layer 12 with a collider, and not from
// Doll_Controller. The missing component is logged with the object's path, and the statue still
// follows the finger from x 0 to 1.
TEST_F(InputControllerTest, DollWithoutItsBehaviourIsReportedAndStillDragged) {
    LoadScene(R"(
objects:
  - name: Camera
    position: [0, 0, -100]
    components: [{type: CameraView, orthographicSize: 5}]
  - name: Input
    components: [{type: Input_Controller, xScreenMin: -6, xScreenMax: 6, yScreenMax: 4}]
  - name: Statue
    layer: 12
    components: [{type: BoxCollider, size: [1, 2]}]
)");
    Frames();
    Down(0, 0, 0);
    Frames();
    Move(0, 1, 1);
    Frames();
    EXPECT_TRUE(engine::Log::Contains("ERROR INSIDE : Input_Controller > Update() no Doll_Controller on /Statue"));
    EXPECT_NEAR(Obj("/Statue").position().x, 1, 1e-3f);
}

class InputWithoutBehavioursTest : public gametest::GameWorldTest {};

TEST_F(InputWithoutBehavioursTest, DollAndFixtureWithoutTheirBehavioursStillWorkSafely) {
    // Only the engine's and input's own types: the doll's and the lamp's behaviours are absent.
    LoadScene(R"(
objects:
  - name: Camera
    position: [0, 0, -100]
    components: [{type: CameraView, orthographicSize: 5}]
  - name: Input
    components: [{type: Input_Controller, xScreenMin: -6, xScreenMax: 6, yScreenMax: 4}]
  - name: DollA
    layer: 12
    position: [-3, 0, -5]
    components: [{type: BoxCollider, size: [1, 2]}]
  - name: Lamp
    layer: 8
    position: [-5, 3, 0]
    components: [{type: BoxCollider}, {type: Tap_Controller, triggerLamp: true}]
)");
    Frames();
    // Both fingers are held at once, so the lamp's failed tap and the doll's drag are handled side
    // by side. The doll moves from x -3 to -1 with its finger, and the lamp's Tap_Controller, set
    // to triggerLamp with no lamp fixture beside it, logs an error on release.
    Down(0, -3, 0);
    Down(1, -5, 3);
    Frames();
    Move(0, -1, 1);
    Frames();
    Up(0, -1, 1);
    Up(1, -5, 3);
    Frames();
    EXPECT_NEAR(Obj("/DollA").position().x, -1, 1e-3f);
    EXPECT_TRUE(engine::Log::Contains("ERROR INSIDE : Tap_Controller > OnTap()"));
}

}  // namespace
