/*
 * Tests rendering from scene components down to finished pixels. The ordering tests build objects
 * from tables and compare the drawn order, written as object paths, with an expected string. The
 * picture tests open an offscreen canvas, draw the world, save a screenshot and read the PNG back,
 * so they judge the same output a user would save. Others cover the choice of main camera, extra
 * draw sources, placeholders for missing art and sprite sizes, and several also count log lines to
 * show that a problem is reported once rather than at each frame.
 */
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera_component.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "golden.h"
#include "render_world.h"
#include "tests/support/test_dir.h"

namespace engine {
namespace {

// ----- drawing order from components -----

// One object of a sort case: a renderer and/or a sorting group, under an earlier object.
struct Thing {
    // Becomes part of the path in the expected string, so two things may share a name under
    // different parents, as /DollA/Body and /DollB/Body do.
    const char* name;
    int parent;  // 1-based index of an earlier thing; 0 = a root
    float z;
    const char* layer;       // renderer's layer; nullptr = no renderer
    int order;
    const char* groupLayer;  // nullptr = no sorting group
    int groupOrder;
    // Applies to the renderer alone, so it has no effect when layer is nullptr.
    bool enabled;
    // Applies to the whole object, and things below an inactive one are not drawn either.
    bool active;
};
// A thing with a renderer and no group. The parent comes last because most things are roots:
// R("Arm", "Characters", 0, 0, 2) hangs Arm under the second thing in the list.
Thing R(const char* name, const char* layer, int order = 0, float z = 0, int parent = 0) {
    return {name, parent, z, layer, order, nullptr, 0, true, true};
}
// A root with a sorting group and no renderer of its own; it shows only through the things placed
// under it.
Thing G(const char* name, const char* layer, int order, float z = 0) {
    return {name, 0, z, nullptr, 0, layer, order, true, true};
}

struct SortCase {
    const char* name;
    std::vector<Thing> things;
    std::string expected;  // object paths, back to front
};

// The parameter interface is added on its own because RenderWorld already derives from the gtest
// fixture base.
class RenderOrder : public RenderWorld, public ::testing::WithParamInterface<SortCase> {};

TEST_P(RenderOrder, BackToFront) {
    std::vector<SceneObject*> made;
    for (const Thing& t : GetParam().things) {
        // Parents count from 1, and made holds only the things built so far, so a parent must come
        // earlier in the list.
        SceneObject* o = Object(t.name, t.parent ? made[static_cast<size_t>(t.parent - 1)] : nullptr, {0, 0, t.z});
        if (t.groupLayer) Group(o, t.groupLayer, t.groupOrder);
        if (t.layer) Renderer(o, t.layer, t.order)->SetEnabled(t.enabled);
        // An inactive parent is switched off before its children are built, so the Child of Gone
        // also shows that an object added under an inactive one stays hidden.
        o->SetActive(t.active);
        made.push_back(o);
    }
    EXPECT_EQ(DrawnOrder(), GetParam().expected);
}

// Traced for sorting_groups_draw_as_units: in Floor04 the places are DollA at order 1, Cup at 2
// and DollB at 3, so all of DollA is drawn before Cup. Inside DollA the layers decide again, and
// Body in Default goes before Arm in Characters in spite of its order 9. In
// unknown_layer_draws_in_default, Typo lands between Background and Shelves, which is where
// Default sits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderOrder,
    ::testing::Values(
        // Landed things sit at depth -10 - level: the layer decides, then the order in layer.
        SortCase{"floor_layer_then_order",
                 {R("Doll12", "Floor12", 0, -22), R("Doll04", "Floor04", 5, -14.05f), R("Cup04", "Floor04", 1, -14.01f)},
                 "/Cup04 /Doll04 /Doll12"},
        SortCase{"nearer_depth_drawn_later",
                 {R("Near", "Floor07", 2, -17.5f), R("Far", "Floor07", 2, -17.02f), R("Mid", "Floor07", 2, -17.2f)},
                 "/Far /Mid /Near"},
        SortCase{"named_layers_front_to_back",
                 {R("Drawer", "CharacterDrawer"), R("Held", "Selected"), R("Front", "Foreground"), R("Seat", "Furniture"),
                  R("Floor", "Floor36"), R("Stairs", "Staircase03"), R("Shelf", "Shelves"), R("Back", "Background")},
                 "/Back /Shelf /Stairs /Floor /Seat /Front /Held /Drawer"},
        // A doll's parts draw together at the group's place, sorted by their own layers inside it.
        SortCase{"sorting_groups_draw_as_units",
                 {R("Cup", "Floor04", 2, -14), G("DollA", "Floor04", 1, -14.01f), R("Arm", "Characters", 0, 0, 2),
                  R("Body", "Default", 9, 0, 2), G("DollB", "Floor04", 3, -14.03f), R("Body", "Default", 0, 0, 5)},
                 "/DollA/Body /DollA/Arm /Cup /DollB/Body"},
        SortCase{"renderer_on_the_group_object_belongs_to_it",
                 {{"Doll", 0, -14, "Selected", 0, "Floor04", 1, true, true}, R("Prop", "Floor04", 2, -14)},
                 "/Doll /Prop"},
        SortCase{"disabled_and_inactive_are_not_drawn",
                 {{"Off", 0, 0, "Default", 0, nullptr, 0, false, true}, {"Gone", 0, 0, "Default", 0, nullptr, 0, true, false},
                  R("Child", "Default", 0, 0, 2), R("Shown", "Default")},
                 "/Shown"},
        SortCase{"unknown_layer_draws_in_default",
                 {R("Shelf", "Shelves"), R("Typo", "Floor4"), R("Back", "Background")}, "/Back /Typo /Shelf"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(RenderWorld, ChangedLayerNameIsSeenAtTheNextFrameAndUnknownOnesAreLoggedOnce) {
    SpriteRenderer* a = Renderer(Object("A"), "Floor20");
    Renderer(Object("B"), "Floor10");
    EXPECT_EQ(DrawnOrder(), "/B /A");
    // Shelves lies behind the floor layers, so A moves from the front to the back. This fails if
    // the layer looked up for the first frame is kept after the name changes.
    a->sortingLayerName = "Shelves";  // the game switches layers by name at any time
    EXPECT_EQ(DrawnOrder(), "/A /B");
    a->sortingLayerName = "NoSuchLayer";
    // Two frames with the same bad name, so that a message written at each frame would be counted
    // twice below.
    DrawnOrder();
    DrawnOrder();
    EXPECT_EQ(LogLinesWith("unknown sorting layer \"NoSuchLayer\""), 1);
    EXPECT_EQ(LogLinesWith("/A"), 1);  // names the object
}

// ----- camera -----

TEST_F(RenderWorld, MainCameraIsTheFirstEnabledOneAndFollowsTheScreen) {
    // With no camera in the world the result is null, so callers have to handle a world without
    // one.
    EXPECT_EQ(CameraView::MainOf(world), nullptr);
    SceneObject* first = Object("First", nullptr, {4, 1, -100});
    auto* cam = first->AddComponent<CameraView>();
    auto* other = Object("Other")->AddComponent<CameraView>();
    EXPECT_EQ(CameraView::MainOf(world), cam);
    EXPECT_EQ(CameraView::Main(), cam);
    // The choice follows the enabled state at the time of the call: the second camera takes over
    // at once, without being told.
    cam->SetEnabled(false);
    EXPECT_EQ(CameraView::MainOf(world), other);
    cam->SetEnabled(true);
    other->SetEnabled(false);

    // The camera takes its shape from this shared screen state. With a view 10 units tall, 4:3
    // makes it 13.333 wide, so the left edge is at 4 - 6.667 = -2.667 and the top at 1 + 5 = 6.
    Screen::Set(1024, 768, 2);  // 4:3
    EXPECT_FLOAT_EQ(cam->aspect(), 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(cam->viewWidth(), 10 * 4.0f / 3.0f);
    const Vec3 topLeft = cam->ScreenToWorldPoint({0, 0});
    EXPECT_NEAR(topLeft.x, 4 - 5 * 4.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(topLeft.y, 1 + 5, 1e-4f);
    // The point comes back on the plane z = 0, not at the camera's depth of -100.
    EXPECT_EQ(topLeft.z, 0);
    // A screen point carries no depth, so the 7 is lost on the way and only x and y can be
    // compared afterwards.
    const Vec2 back = cam->WorldToScreenPoint({2.5f, -3, 7});
    const Vec3 again = cam->ScreenToWorldPoint(back);
    EXPECT_NEAR(again.x, 2.5f, 1e-4f);
    EXPECT_NEAR(again.y, -3, 1e-4f);
}

// ----- drawing: scene data, draw sources, placeholders -----

TEST_F(RenderWorld, SmallSceneFromDataMatchesTheStoredPicture) {
    // The scene is named relative to the content root, so the root has to be set before loading.
    world.SetContentRoot(kData);
    // A false result means success here; the load reports a failure through a value that tests
    // true.
    ASSERT_FALSE(world.LoadSceneFile("scene_small.yaml"));
    ASSERT_TRUE(render.OpenOffscreen(320, 240));
    render.Draw(world);
    const test_support::TestDir dir;
    const std::string shot = (dir / "scene_small_shot.png").string();
    ASSERT_TRUE(render.SaveScreenshot(shot));
    // The fixture also has a member called render, but a name before :: is looked up only among
    // namespaces and types, so this is the namespace. Both pictures go through LoadPng, which
    // gives them the same pixel format.
    render::golden::ExpectMatches(render::golden::LoadPng(shot), kData + "/golden_scene.png",
                                  [&](const std::string& path) -> std::optional<std::string> {
                                      // Turns the bool into what ExpectMatches wants: an empty
                                      // optional for success, otherwise the reason.
                                      if (render.SaveScreenshot(path)) return std::nullopt;
                                      return "cannot save " + path;
                                  });
    // gtest evaluates the streamed part only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Log::Messages().empty()) << Log::Messages().front().text;
}

TEST_F(RenderWorld, ScreenshotWithoutAFrameFailsWithAMessage) {
    const test_support::TestDir dir;
    // No canvas has been opened and nothing drawn, so there is no frame to save.
    EXPECT_FALSE(render.SaveScreenshot((dir / "never.png").string()));
    EXPECT_EQ(LogLinesWith("screenshot"), 1);
}

TEST_F(RenderWorld, DrawSourcesAddWorldAndScreenItems) {
    // 100 x 100 canvas, 100 pixels a unit: the red square fills it.
    Object("Camera", nullptr, {0, 0, -100})->AddComponent<CameraView>()->orthographicSize = 0.5f;
    Renderer(Object("Square"), "Floor04", 0)->color = {1, 0, 0, 1};
    ASSERT_TRUE(render.OpenOffscreen(100, 100));
    int calls = 0;
    const int handle = render.AddDrawSource([&](DrawFrame& frame) {
        ++calls;
        render::DrawItem rect;  // a green solid rectangle in front of the square
        // In world units: at 100 pixels a unit it covers pixels 25 to 75 both ways, which leaves
        // the square visible at (10, 90).
        rect.size = {0.5f, 0.5f};
        rect.tint = {0, 1, 0, 1};
        // Layers are compared as indices, so the name is looked up through the system. The square
        // has order 0 in the same layer, and order 1 puts this item over it.
        rect.layer = frame.system.SortingLayerIndex("Floor04");
        rect.order = 1;
        frame.world.Add(rect);
        render::DrawItem ring;  // a blue quarter pie at the centre, in pixels, drawn over the world
        ring.sprite = frame.system.FindSprite(SpriteRef{{"white_square", -1}});
        // In pixels: the full pie would span 30 to 70 both ways. A fill of 0.25 leaves x 50 to 70
        // and y 30 to 50, so (60, 40) is blue while (40, 60) still shows the rectangle.
        ring.size = {40, 40};
        ring.position = {50, 50, 0};
        ring.tint = {0, 0, 1, 1};
        ring.fill = render::FillMethod::Radial360;
        ring.fillAmount = 0.25f;
        frame.screen.Add(ring);
    });
    const test_support::TestDir dir;
    const std::string shot = (dir / "draw_source.png").string();
    // Saves the latest frame and reads it back at each call, so it must follow the Draw it is
    // meant to check. ASSERT macros return without a value and cannot be used in a lambda that
    // returns a string, hence ADD_FAILURE and the early return, which also keeps At within the
    // picture.
    auto pixel = [&](int x, int y) {
        EXPECT_TRUE(render.SaveScreenshot(shot));
        const render::RgbaImage img = render::golden::LoadPng(shot);
        if (img.width != 100 || img.height != 100) {
            ADD_FAILURE() << shot << " read back as " << img.width << "x" << img.height;
            return std::string("?");
        }
        const uint8_t* p = img.At(x, y);
        // Names the channels above 200: pure red gives "r", white gives "rgb" and black an empty
        // string.
        return std::string(p[0] > 200 ? "r" : "") + (p[1] > 200 ? "g" : "") + (p[2] > 200 ? "b" : "");
    };
    render.Draw(world);
    EXPECT_EQ(pixel(60, 40), "b");  // top-right quarter of the pie
    EXPECT_EQ(pixel(40, 60), "g");  // the rest of the rectangle
    EXPECT_EQ(pixel(10, 90), "r");
    // After removal the next frame shows the red square where the rectangle was, and calls stays
    // at 1.
    render.RemoveDrawSource(handle);
    render.Draw(world);
    EXPECT_EQ(pixel(40, 60), "r");
    EXPECT_EQ(calls, 1);
}

struct MissingArt {
    const char* name;
    // One case names a sprite that does not exist, the other one whose art file cannot be used;
    // both must end in the same placeholder.
    const char* sprite;
    const char* message;  // part of the one log line
};

class RenderPlaceholder : public RenderWorld, public ::testing::WithParamInterface<MissingArt> {};

TEST_P(RenderPlaceholder, OneMessageAndAVisiblePlaceholder) {
    Object("Camera", nullptr, {0, 0, -100})->AddComponent<CameraView>()->orthographicSize = 0.5f;
    Renderer(Object("Prop"), "Floor04", 0, GetParam().sprite);
    ASSERT_TRUE(render.OpenOffscreen(100, 100));
    render.Draw(world);
    // The second frame meets the same missing art, so the counts below show that the failure is
    // remembered and not logged again.
    render.Draw(world);
    EXPECT_EQ(LogLinesWith(GetParam().message), 1);
    // Together with the line above, this means that the expected message is the only one logged.
    EXPECT_EQ(Log::Messages().size(), 1u);
    const test_support::TestDir dir;
    const std::string shot = (dir / "placeholder.png").string();
    ASSERT_TRUE(render.SaveScreenshot(shot));
    const render::RgbaImage img = render::golden::LoadPng(shot);
    // LoadPng gives a 0 x 0 picture on failure, so the size has to be checked before the loops
    // read pixels up to (69, 69).
    ASSERT_EQ(img.width, 100) << shot;
    ASSERT_EQ(img.height, 100) << shot;
    int magenta = 0;  // the checkered placeholder fills the middle of the canvas
    for (int y = 30; y < 70; ++y) {
        for (int x = 30; x < 70; ++x) {
            const uint8_t* p = img.At(x, y);
            // The comparison adds 1 or 0. The area holds 40 x 40 = 1600 pixels, and needing just
            // over 300 of them leaves room for the checker's other colour and for blended edges.
            magenta += p[0] > 240 && p[1] < 40 && p[2] > 240;
        }
    }
    EXPECT_GT(magenta, 300);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderPlaceholder,
                         ::testing::Values(MissingArt{"unknown_name", "no_such_sprite", "unknown sprite \"no_such_sprite\""},
                                           MissingArt{"broken_svg", "broken", "broken.svg"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(RenderWorld, SpriteSizeFollowsTheDataAndTheScale) {
    SceneObject* o = Object("Arrow");
    // The negative y scale mirrors the sprite, but its size must still come out positive.
    o->SetLocalScale({2, -0.5f, 1});
    SpriteRenderer* r = Renderer(o, "Default", 0, "arrow_green");  // viewBox 150 x 80
    // The viewBox works out at 100 to the unit, which makes the sprite 1.5 x 0.8 before scaling.
    // Then 1.5 * 2 = 3.0 and 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(r->WorldSize().x, 3.0f, 1e-5f);
    EXPECT_NEAR(r->WorldSize().y, 0.4f, 1e-5f);
    r->SetSprite("");
    EXPECT_EQ(r->WorldSize(), Vec2(0, 0));
}

}  // namespace
}  // namespace engine
