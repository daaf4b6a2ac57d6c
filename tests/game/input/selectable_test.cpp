/*
 * Drives a draggable toy through a press, a move and a release in a small scene, and checks its
 * scale, sorting layer and position along the way. The fixture loads the scene and runs frames
 * before each test, and the tests run frames after every input before they read the toy.
 */
#include <gtest/gtest.h>

#include "game/input/selectable.h"
#include "tests/game/state/game_test_world.h"

using engine::Vec3;

namespace {

// The 4:3 test screen shows x -6.67 .. 6.67 and y -5 .. 5.
const char* kToyScene = R"(
objects:
  - name: Camera
    position: [0, 0, -100]
    components: [{type: CameraView, orthographicSize: 5}]
  - name: Chair
    tag: Chair
    position: [3, -2, -2]
    components: [{type: BoxCollider, size: [2, 2]}]
  - name: Toy
    components:
      - {type: BoxCollider}
      - {type: Body}
      - {type: SpriteRenderer}
      - {type: Selectable, mySpriteRenderer: "/Toy:SpriteRenderer"}
)";

class SelectableTest : public gametest::GameWorldTest {
protected:
    void SetUp() override {
        LoadScene(kToyScene);
        Frames();
    }
    engine::SceneObject& toy() { return Obj("/Toy"); }
    const std::string& layer() { return toy().GetComponent<engine::SpriteRenderer>()->sortingLayerName; }
};

TEST_F(SelectableTest, HeldLargeInFrontThenKeptInsideTheScreen) {
    Down(0, 0, 0);
    Frames();
    EXPECT_FLOAT_EQ(toy().localScale().x, 1.3f);
    EXPECT_EQ(layer(), "Selected");
    EXPECT_FLOAT_EQ(toy().position().z, -1);
    Move(0, 20, 30);  // far beyond the top-right corner
    Frames();
    // While held, the toy follows the pointer off the screen; the clamp shows only after the
    // release.
    EXPECT_NEAR(toy().position().x, 20, 1e-3f);
    Up(0, 20, 30);
    Frames();
    EXPECT_FLOAT_EQ(toy().localScale().x, 1);
    EXPECT_EQ(layer(), "Default");
    const Vec3 p = toy().position();
    EXPECT_NEAR(p.x, 20.0f / 3.0f - 1, 1e-3f) << "one unit inside the right edge";
    EXPECT_NEAR(p.y, 30, 1e-3f) << "the upper clamp is 100";
    EXPECT_FLOAT_EQ(p.z, 0);
}

TEST_F(SelectableTest, ReleasedOverAChairLandsOnIt) {
    Down(0, 0, 0);
    Frames();
    // The chair's box spans x 2..4 and y -3..-1, so this point is inside it but off its centre,
    // which tells landing on the chair from staying under the pointer.
    Move(0, 3.4f, -1.5f);
    Frames(3);
    EXPECT_TRUE(toy().GetComponent<game::Selectable>()->OnChair);
    Up(0, 3.4f, -1.5f);
    Frames();
    const Vec3 p = toy().position();
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, -2);
    EXPECT_FLOAT_EQ(p.z, -2);
}

}  // namespace
