// Props picked up, carried over drop targets and let go, in small scenes: where they
// land, how they are drawn, and what takes them instead of the floor.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "game/game_types.h"
#include "game/characters/doll_arm.h"
#include "game/characters/farm_animal_face.h"
#include "game/props/prop_accessory.h"
#include "game/props/prop_controller.h"
#include "game/props/prop_hat.h"
#include "game/props/prop_foot.h"
#include "game/world/state/fsm.h"
#include "tests/game/common/stand_ins.h"
#include "tests/support/game_statics.h"
#include "tests/support/test_dir.h"

using engine::SceneObject;
using engine::Vec3;
using game::Prop_Controller;

namespace {

// A prop under /Props: a 1x1 box with its foot 0.5 below the origin, standing 0.5 above
// the floor it lands on. `fields` adds Prop_Controller lines, `more` adds components.
std::string Prop(const std::string& name, float x, float y, const std::string& tag = "", const std::string& fields = "",
                 const std::string& more = "", const std::string& children = "") {
    // The text is YAML, so indentation carries the structure. An entry starts at six spaces
    // because Load places props as children of the Props root. Callers must match it: `fields`
    // lines are keys at twelve spaces, `more` holds components whose dash stands at ten, and
    // `children` holds objects whose dash stands at ten as well.
    std::string s = "      - name: " + name + "\n        layer: 17\n";
    if (!tag.empty()) s += "        tag: " + tag + "\n";
    s += "        position: [" + std::to_string(x) + ", " + std::to_string(y) + "]\n";
    s += "        components:\n";
    // `fields` is appended straight after floorOffset so that its keys still belong to
    // Prop_Controller. Placed any later, they would become keys of the collider or the body.
    s += "          - type: Prop_Controller\n            Props: \"/Props\"\n            floorOffset: 0.5\n" + fields;
    s += "          - type: BoxCollider\n          - type: Body\n";
    s += "          - type: SortingGroup\n            sortingLayerName: Floor01\n" + more;
    s += "        children:\n";
    // The foot box is 0.2 high and centred 0.5 below the origin, so it reaches from 0.6 to 0.4
    // below it. A prop at y = 1.4 has its foot between 0.8 and 1.0.
    s += "          - name: Foot\n            position: [0, -0.5]\n            components:\n";
    s += "              - type: Prop_Foot\n              - type: BoxCollider\n                size: [0.2, 0.2]\n";
    return s + children;
}

// A floor collider: a thin strip 20 wide.
std::string Floor(const std::string& name, float y, int level, const std::string& kind = "Both",
                  const std::string& tag = "", int layer = 10) {
    // A top-level object, so its dash stands at two spaces, unlike a prop's. The strip is 0.4 high
    // around `y`: a floor at 1 covers 0.8 to 1.2. It reaches from x = -10 to 10, so a prop let go
    // near the middle cannot miss it sideways.
    std::string s = "  - name: " + name + "\n    layer: " + std::to_string(layer) + "\n";
    if (!tag.empty()) s += "    tag: " + tag + "\n";
    s += "    position: [0, " + std::to_string(y) + "]\n    components:\n";
    s += "      - type: ENV_FloorCollider\n        floorColliderLevel: " + std::to_string(level) +
         "\n        collidesWith: " + kind + "\n";
    s += "      - type: BoxCollider\n        size: [20, 0.4]\n";
    return s;
}

// A trigger area centred at (x, y) of the given size, with extra components.
std::string Area(const std::string& name, const std::string& tag, float x, float y, float w, float h,
                 const std::string& more = "", int layer = 0) {
    // `more` continues the components list after the collider, so a component in it needs its dash
    // at six spaces and its keys at eight.
    std::string s = "  - name: " + name + "\n    tag: " + tag + "\n    layer: " + std::to_string(layer) + "\n";
    s += "    position: [" + std::to_string(x) + ", " + std::to_string(y) + "]\n    components:\n";
    s += "      - type: BoxCollider\n        size: [" + std::to_string(w) + ", " + std::to_string(h) + "]\n" + more;
    return s;
}

// A doll at (x, 1): its paws at (x -+ 0.6, 1) when `paws`, and a body 1 x 3 tagged "Doll"
// when `shape`.
std::string Doll(float x, const std::string& dollFields = "", const std::string& groupLayer = "Floor04",
                 bool paws = true, bool shape = false) {
    // `dollFields` lines are keys of Doll_Controller at eight spaces. The fixed dollID of 7 is
    // what a held prop is later expected to remember. The Body's SortingGroup gets `groupLayer`,
    // which lets a test pretend the doll itself is being held by passing "Selected".
    std::string s = "  - name: Doll\n    layer: 12\n    position: [" + std::to_string(x) + ", 1]\n    components:\n";
    s += "      - type: Doll_Controller\n        dollID: 7\n" + dollFields;
    s += "    children:\n";
    s += "      - name: Body\n        components:\n          - type: SortingGroup\n            sortingLayerName: " +
         groupLayer + "\n        children:\n";
    // The shape is centred on the doll at y = 1, so it covers -0.5 to 2.5, enough to overlap a
    // prop standing on a floor at 0. Tests that want the body to matter switch the paws off, so
    // that no paw can take the prop instead.
    if (shape) {
        s += "          - name: Shape\n            tag: Doll\n            layer: 12\n";
        s += "            components:\n              - type: BoxCollider\n                size: [1, 3]\n";
    }
    if (paws) {
        // Name, x offset and thisArm value per paw. With 0.6 wide boxes, a doll at 0 has its left
        // paw from -0.9 to -0.3 and its right paw from 0.3 to 0.9. A 1 wide prop at x = 0
        // therefore touches both, at -1 the left one, and at 1 the right one.
        const char* arms[][3] = {{"LeftArm", "-0.6", "left"}, {"RightArm", "0.6", "right"}};
        for (const auto& a : arms) {
            s += std::string("          - name: ") + a[0] + "\n            tag: DollArm\n            layer: 15\n";
            s += std::string("            position: [") + a[1] + ", 0]\n";
            s += std::string("            components:\n              - type: Doll_Arm\n                thisArm: ") + a[2] +
                 "\n              - type: BoxCollider\n                size: [0.6, 0.6]\n";
        }
    }
    return s;
}

// Gives a test its own world, physics system and scene directory, plus helpers that write a scene,
// step time and look objects up by path. A test usually calls Load, then drives the prop through
// its touch handlers, with Frames between them so that physics can notice what overlaps.
class PropScenes : public ::testing::Test {
protected:
    // Game statics and the log outlive a single test, so they are reset before anything is built.
    // Without the clear, a Log::Contains check could be satisfied by a message from an earlier
    // test.
    PropScenes() {
        test_support::ResetGameStatics();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        game::FSM::propCount = 0;
        dir = test_support::MakeTestDir();
        world.SetContentRoot(dir.string());
        world.SetFixedFrameTime(0.02f);
        world.AddSystem(&physics);
        engine::TypeRegistry& types = world.types();
        engine::RegisterPhysicsTypes(types);
        engine::RegisterRenderTypes(types);
        engine::RegisterAudioTypes(types);
        game::RegisterGameStateTypes(types);
        game::RegisterGamePropTypes(types);
        game::RegisterGameEnvironmentTypes(types);
        game::RegisterGameCharacterTypes(types);
        game::RegisterGameBodyPartTypes(types);
        standin::RegisterStandIns(types);
    }
    ~PropScenes() override {
        // `physics` is declared after `world` and so is destroyed before it. Detaching it here
        // keeps the world from holding a pointer to a dead system while it is torn down.
        world.RemoveSystem(&physics);
        std::filesystem::remove_all(dir);
    }

    // Loads a scene of the given props (under /Props) and other objects.
    void Load(const std::string& props, const std::string& others) {
        // Many tests load a fresh scene per table row within one fixture. Landing order and depth
        // are derived from propCount, so it must restart at zero or the props of earlier rows
        // would be counted too.
        game::FSM::propCount = 0;
        // `props` must be indented as children of Props and `others` as top-level objects, since
        // both are pasted in unchanged. Props comes first, which gives the "/Props/..." paths used
        // throughout.
        const std::string text = "objects:\n  - name: Props\n    children:\n" + props + others;
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the scene is read back.
        std::ofstream(dir / "scene.yaml") << text;
        // The 3 is the scene number. The pick-up test relies on it when it expects propIsOnLevel
        // to become 3.
        auto error = world.LoadSceneFile("scene.yaml", 3);
        // A fatal assertion leaves just this helper, not the test that called it. The scene text
        // is printed with the error because the YAML is put together from fragments and is hard to
        // picture from the call.
        ASSERT_FALSE(error.has_value()) << error->ToString() << "\n" << text;
        Frames(1);
    }
    // A frame is 0.02 s, so 5 frames are 0.1 s and 50 are one second. The waits in the tests are
    // chosen from that.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    // Throws on an unknown path, so a typo ends the test with the path in the message instead of a
    // null dereference.
    SceneObject& Obj(const std::string& path) {
        SceneObject* o = world.FindByPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // The object must carry a Prop_Controller, as the result of GetComponent is dereferenced
    // unchecked. The same holds for Get below.
    Prop_Controller& P(const std::string& name) { return *Obj("/Props/" + name).GetComponent<Prop_Controller>(); }
    template <class T>
    T& Get(const std::string& path) {
        return *Obj(path).GetComponent<T>();
    }

    // Picks the prop up, carries it to (x, y) for one physics step, and lets it go.
    void PickCarryRelease(Prop_Controller& prop, float x, float y) {
        // The order matters. The step between the move and the release lets physics report what
        // the prop now overlaps, and OnTouchEnded decides from that where it goes. Returning
        // without another step lets tests check what the release itself did, before any falling or
        // bouncing.
        prop.OnTouchBegan();
        prop.object().SetPosition({x, y, -3});
        Frames(1);
        prop.OnTouchEnded();
    }
    // A Dynamic body stands for falling in these tests: a prop that has landed, is held by a paw
    // or lies in a machine is expected not to be Dynamic.
    static bool Dynamic(const Prop_Controller& p) {
        return p.object().GetComponent<engine::Body>()->GetBodyType() == engine::Body::BodyType::Dynamic;
    }

    std::filesystem::path dir;
    engine::World world;
    engine::PhysicsSystem physics;
};

// ----- landing -----

TEST(PropFloorSortingLayer, EveryLevelHasItsLayerAndNoOtherDoes) {
    // Covers both ends of the range, -3 and 36, and the values just outside, -4 and 37. Names do
    // not follow the numbers below 1: level 0 is "Shelves" while -1 is "Shelves00".
    const struct {
        int level;
        const char* layer;
    } cases[] = {{-3, "HiddenShelves03"}, {-2, "HiddenShelves02"}, {-1, "Shelves00"}, {0, "Shelves"},
                 {1, "Floor01"},          {7, "Floor07"},          {10, "Floor10"},  {36, "Floor36"},
                 {-4, nullptr},           {37, nullptr},           {51, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // A level without a layer yields null. Both sides are turned into "none", so that a
        // missing layer compares as ordinary text.
        const char* got = game::PropFloorSortingLayer(c.level);
        EXPECT_STREQ(got ? got : "none", c.layer ? c.layer : "none");
    }
}

// The foot is already in the strip at release, so the landing happens inside OnTouchEnded and is
// checked before any further frame. The levels include both ends of the table, the shelves around
// zero and some ordinary floors.
TEST_F(PropScenes, ReleasedInsideAFloorLandsAtOnceOnItsLayerAndDepthAndBounces) {
    const int levels[] = {-3, -2, -1, 0, 3, 7, 36};
    for (int level : levels) {
        SCOPED_TRACE(level);
        Load(Prop("Apple", 10, 10), Floor("Floor", 1, level));
        Prop_Controller& apple = P("Apple");
        PickCarryRelease(apple, 2.5f, 1.4f);  // foot inside the floor strip

        const Vec3 p = apple.object().position();
        EXPECT_EQ(apple.SortingLayer(), game::PropFloorSortingLayer(level));
        EXPECT_EQ(apple.myOrderInLayer, game::FSM::propCount);
        EXPECT_EQ(apple.SortingOrder(), game::FSM::propCount);
        EXPECT_FLOAT_EQ(p.x, 2.5f);
        EXPECT_FLOAT_EQ(p.y, 1.5f);  // floor y + floorOffset
        // Depth combines the floor level with the order on it. With one prop loaded propCount is
        // 1, so level 7 gives -10 - 7 - 0.01 = -17.01 and level -3 gives -7.01. The hundredths
        // keep props on one floor apart without reaching the next level's depth while orders stay
        // below 100.
        EXPECT_NEAR(p.z, -10.0f - static_cast<float>(level) - game::FSM::propCount / 100.0f, 1e-4);
        EXPECT_FALSE(Dynamic(apple));
        EXPECT_FALSE(apple.hasBeenReleased);
        // The saved position must be the resting place, not some point of the bounce that follows.
        EXPECT_EQ(apple.propSavedState.position, p);

        // The bounce: up 0.1, back down, over in 0.2 s.
        float highest = p.y;
        // Twelve frames are 0.24 s, a little longer than the bounce. The height is sampled once
        // per frame, so the peak of 1.6 is compared with a tolerance of about 0.02.
        for (int i = 0; i < 12; ++i) {
            Frames(1);
            highest = std::max(highest, apple.object().position().y);
        }
        EXPECT_NEAR(highest, 1.6f, 0.021f);
        EXPECT_FLOAT_EQ(apple.object().position().y, 1.5f);
    }
}

// Level 37 is one past the last layer, so the landing has no layer to use. The prop keeps
// "Floor27", the layer it has in mid-air, and stays at 1.4 instead of moving to 1.5. The extra 20
// frames show that it neither bounces nor falls.
TEST_F(PropScenes, FloorLevelOutsideTheTableLogsAndLeavesThePropWhereItStopped) {
    Load(Prop("Apple", 10, 10), Floor("Floor", 1, 37));
    Prop_Controller& apple = P("Apple");
    PickCarryRelease(apple, 2.5f, 1.4f);
    EXPECT_TRUE(engine::Log::Contains("Prop_Controller Switch error !!"));
    EXPECT_EQ(apple.SortingLayer(), "Floor27");
    EXPECT_FLOAT_EQ(apple.object().position().y, 1.4f);
    EXPECT_FALSE(Dynamic(apple));
    Frames(20);
    EXPECT_FLOAT_EQ(apple.object().position().y, 1.4f);
}

// Released in mid-air the prop falls until a floor it may stand on catches it.
TEST_F(PropScenes, FallingPropPassesFloorsItMayNotStandOn) {
    // Two floors lie under the prop: Upper at 0 with level 4 and Lower at -4 with level 8, so the
    // level it ends on tells which one caught it. Upper catches it when its kind is Both or Prop
    // and its layer is 9 or 10, but not on layer 0. A ShopCounter floor takes an Unpurchased prop
    // and lets others through.
    const struct {
        const char* name;
        std::string tag;
        std::string upperKind;
        std::string upperTag;
        int upperLayer;
        int expectLevel;
    } cases[] = {
        {"doll floor", "", "Doll", "", 10, 8},
        {"prop floor", "", "Prop", "", 10, 4},
        {"props-only layer", "", "Both", "", 9, 4},
        {"other world layer", "", "Both", "", 0, 8},
        {"shop counter", "", "Both", "ShopCounter", 10, 8},
        {"shop goods on the counter", "Unpurchased", "Both", "ShopCounter", 10, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(Prop("Apple", 10, 10, c.tag),
             Floor("Upper", 0, 4, c.upperKind, c.upperTag, c.upperLayer) + Floor("Lower", -4, 8));
        Prop_Controller& apple = P("Apple");
        // Released at 3, the foot is at 2.5, well above the upper strip, so the prop has to fall
        // first.
        PickCarryRelease(apple, 0, 3);
        EXPECT_EQ(apple.SortingLayer(), "Floor27");
        EXPECT_TRUE(Dynamic(apple));
        // Three seconds leave time for the longer fall, from 3 down to -3.5. Resting heights are
        // floor y plus 0.5: 0.5 on Upper and -3.5 on Lower.
        Frames(150);
        EXPECT_EQ(apple.SortingLayer(), game::PropFloorSortingLayer(c.expectLevel));
        EXPECT_FLOAT_EQ(apple.object().position().y, c.expectLevel == 4 ? 0.5f : -3.5f);
        EXPECT_FALSE(Dynamic(apple));
    }
}

// A floor for dolls only overlapping a props' floor (the front floor and the trolley strips
// under the props' strip): a prop carried down into both and let go lands on the props'
// floor it is in, instead of falling through it.
TEST_F(PropScenes, FloorForDollsOnlyMetLastDoesNotMakeThePropFallThroughItsFloor) {
    // PropsStrip covers -0.2 to 0.2 and DollsOnly covers -0.35 to 0.05, so the props' strip sticks
    // out on top and is met first by a prop coming down.
    Load(Prop("Apple", 10, 10),
         Floor("PropsStrip", 0, 5, "Prop", "", 9) + Floor("DollsOnly", -0.15f, 9, "Doll") + Floor("Lower", -4, 8));
    Prop_Controller& apple = P("Apple");
    apple.OnTouchBegan();
    // Two steps are needed to fix the order of the contacts. At y = 0.8 the foot is centred at
    // 0.25, touching the props' strip but still above the dolls' floor. At 0.6 it is centred at
    // 0.05 and touches both. A single jump to 0.6 would meet both floors in the same step.
    for (const float y : {0.8f, 0.6f}) {   // foot (0.55 below while held) in the props' strip, then in both
        apple.object().SetPosition({0, y, -3});
        Frames(1);
    }
    apple.OnTouchEnded();
    Frames(60);
    EXPECT_EQ(apple.SortingLayer(), "Floor05");
    EXPECT_FLOAT_EQ(apple.object().position().y, 0.5f);
    EXPECT_FALSE(Dynamic(apple));
}

// What overlaps the prop above the upper floor when it is let go decides whether it
// lands there or falls on to the floor below.
TEST_F(PropScenes, StandingDollsMasksAndClosedDoorsKeepThePropFalling) {
    const std::string door = "      - type: Door\n        doorOpen: ";
    // Whatever the obstacle, the foot is inside Upper at release, so level 8 means that the
    // obstacle kept Upper from catching the prop. Obstacles cover y from -0.5 to 2.5 and do not
    // reach Lower at -4, where the prop can land once it has fallen clear. The dolls have no paws
    // here, as a paw would take the prop.
    const struct {
        const char* name;
        std::string obstacle;
        int expectLevel;
    } cases[] = {
        {"nothing", "", 4},
        {"standing doll", Doll(0, "", "Floor04", false, true), 8},
        {"seated doll", Doll(0, "        OnChair: true\n", "Floor04", false, true), 4},
        {"prop mask", Area("Mask", "PropMask", 0, 1, 1, 3), 8},
        {"closed cupboard", Area("Door", "CupboardDoor", 0, 1, 1, 3, door + "false\n"), 8},
        {"open cupboard", Area("Door", "CupboardDoor", 0, 1, 1, 3, door + "true\n"), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(Prop("Apple", 10, 10), Floor("Upper", 0, 4) + Floor("Lower", -4, 8) + c.obstacle);
        Prop_Controller& apple = P("Apple");
        PickCarryRelease(apple, 0, 0.5f);  // foot inside the upper floor
        Frames(150);
        EXPECT_EQ(apple.SortingLayer(), game::PropFloorSortingLayer(c.expectLevel));
        EXPECT_FLOAT_EQ(apple.object().position().y, c.expectLevel == 4 ? 0.5f : -3.5f);
        // The count must be back at zero in each outcome. After falling past a closed door the
        // prop has left it, and an open door, which the landed prop still overlaps, must not
        // remain counted.
        EXPECT_EQ(apple.cupboardCount, 0);
    }
}

TEST_F(PropScenes, DrawerDropGlidesToTheBottomAndStaysThere) {
    // The drawer covers y from -4 to -2. At release the foot is at -3.5, already inside the strip
    // of "Floor", so this also shows that the drawer wins over a floor touched at the same time.
    // "Below" lies across the path of the glide.
    Load(Prop("Apple", 10, 10),
         Area("Drawer", "CharacterDrawer", 0, -3, 6, 2) + Floor("Floor", -3.6f, 4) + Floor("Below", -5.5f, 6));
    Prop_Controller& apple = P("Apple");
    PickCarryRelease(apple, 1, -3);
    EXPECT_TRUE(apple.overCD);
    EXPECT_FALSE(Dynamic(apple));
    // The glide goes from -3 to -7, so half way is -5. The x of the drop is kept, and z ends at 0.
    Frames(5);  // 0.1 s: half way
    EXPECT_NEAR(apple.object().position().y, -5.0f, 0.05f);
    Frames(10);
    EXPECT_EQ(apple.object().position(), (Vec3{1, -7, 0}));
    Frames(50);
    EXPECT_EQ(apple.object().position(), (Vec3{1, -7, 0}));  // no floor it passed caught it
}

// A barn animal let go on the sleeping shelf (level -2, "SleepArea") falls asleep there
// and wakes when picked up; other farm animals only remember the place.
TEST_F(PropScenes, BarnAnimalSleepsOnTheSleepingShelfAndWakesWhenPickedUp) {
    // Passed as `children`, so it follows the foot in the prop's list. The eye paths are absolute,
    // which ties this text to a prop named Pig. Closed starts switched off, so the animal is awake
    // to begin with.
    const std::string face =
        "          - name: Face\n            components:\n              - type: FARM_Animal_Face\n"
        "                leftOpen: /Props/Pig/Face/Open\n                leftClosed: /Props/Pig/Face/Closed\n"
        "            children:\n              - name: Open\n              - name: Closed\n                active: false\n";
    // Both kinds get farmAnimalIsSleeping set on this floor, but just the barn animal swaps its
    // open eye for the closed one. That is why the flag is expected to be true in both rows while
    // the face depends on `sleeps`.
    const struct {
        const char* kind;
        bool sleeps;
    } cases[] = {{"barn", true}, {"pony", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Load(Prop("Pig", 10, 10, "", std::string("            isFarmAnimal: true\n            farmAnimalType: ") + c.kind + "\n",
                  "", face),
             Floor("Straw", 1, -2, "Both", "SleepArea"));
        Prop_Controller& pig = P("Pig");
        PickCarryRelease(pig, 0, 1.4f);
        EXPECT_TRUE(pig.farmAnimalIsSleeping);
        EXPECT_EQ(pig.SortingLayer(), "HiddenShelves02");
        EXPECT_EQ(Obj("/Props/Pig/Face/Closed").activeSelf(), c.sleeps);
        EXPECT_EQ(Obj("/Props/Pig/Face/Open").activeSelf(), !c.sleeps);
        pig.OnTouchBegan();
        EXPECT_FALSE(Obj("/Props/Pig/Face/Closed").activeSelf());
    }
}

// ----- drawing order -----

TEST_F(PropScenes, EachLandingTakesTheTopOrderAndStepsEveryOtherPropDown) {
    // Seven props will land, "Resting" is never touched, and "Off" starts with order 5 so that a
    // change to it would show. Off is switched off after loading and so still counts towards the
    // nine.
    std::string props;
    for (int i = 0; i < 7; ++i) props += Prop("P" + std::to_string(i), 10 + 2.0f * i, 10);
    props += Prop("Resting", -10, 10);
    props += Prop("Off", -12, 10, "", "            myOrderInLayer: 5\n");
    Load(props, Floor("Floor", 0, 3));
    Obj("/Props/Off").SetActive(false);
    ASSERT_EQ(game::FSM::propCount, 9);

    for (int i = 0; i < 7; ++i) {
        // The drop points run from -6 to 6 in steps of 2, so the 1 wide props do not overlap.
        // Twelve frames let one bounce finish before the next prop lands.
        PickCarryRelease(P("P" + std::to_string(i)), 2.0f * i - 6, 0.4f);
        Frames(12);
    }
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        Prop_Controller& p = P("P" + std::to_string(i));
        // A landing gives order 9 and takes one from the others. P0 lands first and is stepped
        // down by six later landings, so it ends at 9 - 6 = 3, while P6 keeps 9. The depth has to
        // follow: P0 ends at z = -13.03 on this level 3 floor.
        EXPECT_EQ(p.myOrderInLayer, 9 - (6 - i));
        EXPECT_EQ(p.SortingOrder(), p.myOrderInLayer);
        EXPECT_NEAR(p.object().position().z, -13.0f - p.myOrderInLayer / 100.0f, 1e-4);
    }
    EXPECT_EQ(P("Resting").myOrderInLayer, 0);  // never below 0
    EXPECT_EQ(P("Off").myOrderInLayer, 5);      // a switched-off prop keeps its order
}

// ----- paws -----

TEST_F(PropScenes, PawTakesThePropLeftFirstAndMirrorsItOnTheRight) {
    // At x = 0 the prop overlaps both paws and the left one must win. At -1 and 1 it overlaps a
    // single paw, which shows that the right paw does take a prop when the left is out of reach.
    const struct {
        const char* name;
        float x;
        const char* arm;
        bool mirrored;
    } cases[] = {{"both paws", 0, "LeftArm", false}, {"left paw", -1, "LeftArm", false}, {"right paw", 1, "RightArm", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The Unpurchased tag is there to be copied to the arm's isPropUnpurchased flag. The 10
        // degree tilt gives the held prop a rotation that differs from none.
        Load(Prop("Apple", 10, 10, "Unpurchased", "            rotationWhenSelected: [0, 0, 10]\n"), Doll(0));
        Prop_Controller& apple = P("Apple");
        PickCarryRelease(apple, c.x, 1);

        SceneObject& arm = Obj(std::string("/Doll/Body/") + c.arm);
        auto& doll_arm = *arm.GetComponent<game::Doll_Arm>();
        EXPECT_EQ(apple.object().parent(), &arm);
        EXPECT_EQ(apple.object().localPosition(), apple.heldPropOffsetVector);
        EXPECT_TRUE(apple.isChildedToDoll);
        EXPECT_TRUE(apple.propSavedState.isBeingHeld);
        EXPECT_EQ(apple.propSavedState.dollBeingHeldBy, 7);
        EXPECT_TRUE(doll_arm.currentlyHoldingProp);
        EXPECT_TRUE(doll_arm.armIsBent);
        EXPECT_TRUE(doll_arm.isPropUnpurchased);
        EXPECT_EQ(doll_arm.itemBeingHeld.get(), &apple.object());
        EXPECT_EQ(apple.SortingLayer(), "Characters");
        EXPECT_FALSE(Dynamic(apple));
        // Mirroring is read from where the prop's own x axis points after its rotation. A tilt of
        // 10 degrees leaves the x part positive, so a negative value means that the prop was
        // turned round.
        const Vec3 facing = apple.object().localRotation().Rotate({1, 0, 0});
        EXPECT_EQ(facing.x < 0, c.mirrored);
        // The flag of the paw that did not take the prop must be off, even in the first case,
        // where the prop overlapped both.
        EXPECT_EQ(std::string(c.arm) == "LeftArm" ? apple.overRightPaw : apple.overLeftPaw, false);

        // Picked up again, it leaves the paw.
        apple.OnTouchBegan();
        // Back under the object named by the controller's Props field, not left loose at the top
        // of the scene.
        EXPECT_EQ(apple.object().parent(), &Obj("/Props"));
        EXPECT_FALSE(doll_arm.currentlyHoldingProp);
        EXPECT_FALSE(apple.isChildedToDoll);
        EXPECT_EQ(apple.SortingLayer(), "Selected");
    }
}

TEST_F(PropScenes, PawRefusesCostumesCannotBeHeldAndFullPaws) {
    // Ends right after the key so that a row can append true or false as its value.
    const std::string costume = "          - type: Prop_Costume\n            isStacked: ";
    // `armFull` is filled just for the row in which the paw becomes occupied. A costume is refused
    // when loose and accepted when stacked, so the Costume tag alone does not decide.
    const struct {
        const char* name;
        std::string tag;
        std::string more;
        std::string armFull;
        bool held;
    } cases[] = {
        {"cannot be held", "CannotBeHeld", "", "", false},
        {"loose costume", "Costume", costume + "false\n", "", false},
        {"stacked costume", "Costume", costume + "true\n", "", true},
        {"paw already holds one", "", "", "true", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(Prop("Thing", 10, 10, c.tag, "", c.more), Doll(0));
        auto& arm = Get<game::Doll_Arm>("/Doll/Body/LeftArm");
        Prop_Controller& thing = P("Thing");
        // Written out instead of calling PickCarryRelease, because one row has to change the arm
        // between the step that brings the prop over the paw and the release.
        thing.OnTouchBegan();
        thing.object().SetPosition({-0.6f, 1, -3});
        Frames(1);
        if (!c.armFull.empty()) {
            // The paw was taken after the prop came over it.
            arm.currentlyHoldingProp = true;
        }
        thing.OnTouchEnded();
        if (c.held) {
            EXPECT_EQ(thing.object().parent(), &arm.object());
            continue;
        }
        EXPECT_EQ(thing.object().parent(), &Obj("/Props"));
        // A prop turned away by a paw falls on "Floor20", not on the "Floor27" of a plain drop in
        // mid-air.
        EXPECT_EQ(thing.SortingLayer(), "Floor20");
        EXPECT_TRUE(Dynamic(thing));
        EXPECT_FALSE(thing.isChildedToDoll);
        Frames(10);
        EXPECT_LT(thing.object().position().y, 0.9f);  // falling
    }
}

TEST_F(PropScenes, PropGivenToAHeldDollIsDrawnWithItAndShrinksInTheDrawer) {
    // The "Selected" layer on the Body makes the doll look held, and the prop must take that layer
    // instead of the "Characters" it gets from a doll at rest. isInCD adds the shrink to 0.8 on
    // all three axes.
    Load(Prop("Apple", 10, 10), Doll(0, "        isInCD: true\n", "Selected"));
    Prop_Controller& apple = P("Apple");
    PickCarryRelease(apple, -1, 1);
    EXPECT_EQ(apple.SortingLayer(), "Selected");
    EXPECT_EQ(apple.object().localScale(), (Vec3{0.8f, 0.8f, 0.8f}));
}

// ----- other drop targets -----

TEST_F(PropScenes, DropTargetsTakeThePropBeforeAnyPaw) {
    // The targets share the spot of the left paw, so `inPaw` tells who won. The bin and the toilet
    // both switch the prop off, but only the toilet row also marks the saved state as disabled. An
    // untagged prop is no use to the toilet and goes to the paw.
    const struct {
        const char* name;
        std::string tag;
        std::string target;
        bool active;
        bool inPaw;
        bool disabled;
    } cases[] = {
        {"bin", "", Area("Bin", "Bin", -1, 1, 1, 1), false, false, false},
        {"toilet paper down the toilet", "ToiletPaper", Area("Toilet", "Toilet", -1, 1, 1, 1), false, false, true},
        {"anything else over a toilet", "", Area("Toilet", "Toilet", -1, 1, 1, 1), true, true, false},
        {"machine", "", Area("Machine", "Machine", -1, 1, 1, 1, "      - type: Holder\n"), true, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(Prop("Thing", 10, 10, c.tag), Doll(0) + c.target);
        Prop_Controller& thing = P("Thing");
        PickCarryRelease(thing, -1, 1);  // over the left paw and the target
        EXPECT_EQ(thing.object().activeSelf(), c.active);
        EXPECT_EQ(thing.object().parent() == &Obj("/Doll/Body/LeftArm"), c.inPaw);
        EXPECT_EQ(thing.propSavedState.isDisabled, c.disabled);
    }
    // The world still holds the scene of the last row, so the machine row has to stay last for
    // these checks.
    auto& machine = Get<standin::Holder>("/Machine");
    EXPECT_EQ(machine.calls, (std::vector<std::string>{"add Thing"}));
    EXPECT_FALSE(Dynamic(P("Thing")));  // lying in the machine, it does not fall
    P("Thing").OnTouchBegan();
    EXPECT_EQ(machine.calls.back(), "remove Thing");
}

// ----- kinds of prop -----

// A kind the controller does not know: on the prop and on a child, it is run at every
// step of the pick-up and the release, the prop's own first, and asked about the drop.
// A prop lying on it (a tray's load) keeps its kinds to itself.
TEST_F(PropScenes, KindsOfPropAreRunAtEachStepInSceneOrder) {
    // Part has a StepNote of its own and must be heard. Load carries a Prop_Controller beside its
    // StepNote, which makes it a prop in its own right, so none of its lines may appear in the
    // journal.
    const std::string part = "          - name: Part\n            components: [{type: StepNote}]\n"
                             "          - name: Load\n            components: [{type: Prop_Controller}, {type: StepNote}]\n";
    Load(Prop("Thing", 10, 10, "", "", "          - type: StepNote\n", part), "");
    Prop_Controller& thing = P("Thing");
    // Cleared after loading, so the journal holds just what the pick-up and release write.
    gametest::Journal().clear();
    PickCarryRelease(thing, 5, 5);
    std::vector<std::string> want;
    // Each step is expected twice in a row, first from the prop and then from its child, before
    // the next step begins.
    const auto both = [&](const std::string& what) {
        want.push_back("/Props/Thing " + what);
        want.push_back("/Props/Thing/Part " + what);
    };
    // The exact order of the pick-up steps is part of what is checked, since the whole journal is
    // compared with `want`. Finger lines are absent from it because the touch handlers are called
    // directly.
    for (const char* step : {"Grabbed", "Raised", "OffWearer", "InFront", "Freed", "Held"}) both(std::string("pick ") + step);
    both("release Dropped");
    both("take");
    both("elsewhere");  // no kind took it and no paw is near
    both("release Placed");
    both("release Done");
    EXPECT_EQ(gametest::Journal(), want);

    // The finger's hooks run only when the input controller asks for them.
    gametest::Journal().clear();
    thing.FingerDown();
    thing.FingerUp();
    EXPECT_EQ(gametest::Journal(), (std::vector<std::string>{"/Props/Thing finger down", "/Props/Thing/Part finger down",
                                                             "/Props/Thing finger up", "/Props/Thing/Part finger up"}));
}

TEST_F(PropScenes, KindTakingTheDropDecidesItBeforeAnyPaw) {
    // `asked` lists the kinds' answers in order. An early taker gives one "take", no taker gives
    // two, and a machine gives an empty list because it is settled before the kinds are consulted.
    // "elsewhere" is missing from the second row, as the paw took the prop.
    const struct {
        const char* name;
        std::string kinds;   // the prop's own StepNote fields (a child carries one that never takes)
        std::string target;  // besides the doll's paws, under the drop point
        std::vector<std::string> asked;
        bool inPaw;
    } cases[] = {
        {"the first kind takes it: the next is not asked", "            takesDrop: true\n", "", {"take"}, false},
        {"no kind takes it: the paw does", "", "", {"take", "take"}, true},
        {"a machine takes it: no kind is asked", "            takesDrop: true\n",
         Area("Machine", "Machine", -1, 1, 1, 1, "      - type: Holder\n"), {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(Prop("Thing", 10, 10, "", "", "          - type: StepNote\n" + c.kinds,
                  "          - name: Part\n            components: [{type: StepNote}]\n"),
             Doll(0) + c.target);
        Prop_Controller& thing = P("Thing");
        thing.OnTouchBegan();
        thing.object().SetPosition({-1, 1, -3});  // over the left paw
        Frames(1);
        // Cleared between the carry and the release to keep the pick-up lines out of the
        // comparison.
        gametest::Journal().clear();
        thing.OnTouchEnded();
        std::vector<std::string> asked;
        // Drops the release lines and keeps the last word of the others, so "/Props/Thing take"
        // becomes "take". An "elsewhere" line would get through and fail the comparison.
        for (const std::string& line : gametest::Journal())
            if (line.find("release") == std::string::npos) asked.push_back(line.substr(line.rfind(' ') + 1));
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(thing.object().parent() == &Obj("/Doll/Body/LeftArm"), c.inPaw);
    }
}

// Hats and accessories lying with a sleeping doll turn upright again when picked up; the
// kind answers only on a prop with its tag.
TEST_F(PropScenes, LyingWearablesTurnUprightWhenPickedUp) {
    // `kind` is a component type with its direction key, and isRotated is added behind it when the
    // scene is built. The last row has the hat component without the Hat tag, so nothing may
    // happen: no turn, and isRotated stays true.
    const struct {
        const char* name;
        std::string tag;
        std::string kind;
        float turn;
        bool stillRotated;
    } cases[] = {
        {"hat lying left", "Hat", "Prop_Hat\n            hatDirection: left", -90, false},
        {"hat lying right", "Hat", "Prop_Hat\n            hatDirection: right", 90, false},
        {"accessory lying right", "Accessory", "Prop_Accessory\n            accessoryDirection: right", 90, false},
        {"hat kind on a prop without the tag", "", "Prop_Hat\n            hatDirection: right", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(Prop("Thing", 10, 10, c.tag, "", "          - type: " + c.kind + "\n            isRotated: true\n"), "");
        Prop_Controller& thing = P("Thing");
        thing.OnTouchBegan();
        // Brings the angle into -180 to 180, so that a quarter turn reported as 270 compares equal
        // to -90.
        const float z = std::remainder(thing.object().rotation().ZDegrees(), 360.0f);
        EXPECT_NEAR(z, c.turn, 1e-3f);
        const auto* hat = thing.object().GetComponent<game::Prop_Hat>();
        const auto* accessory = thing.object().GetComponent<game::Prop_Accessory>();
        // A row carries either a hat or an accessory, so when the hat is null the accessory
        // pointer is valid.
        EXPECT_EQ(hat ? hat->isRotated : accessory->isRotated, c.stillRotated);
    }
}

// ----- pick-up and the camera edges -----

TEST_F(PropScenes, PickUpSelectsGrowsAndFreesTheProp) {
    // propIsOnLevel starts at 1 so that the change to 3 is visible. The scale of 1.25 applies to x
    // and y and leaves z at 1.
    Load(Prop("Apple", 0, 0.5f, "", "            scaleTo: 1.25\n            propIsOnLevel: 1\n"), Floor("Floor", 0, 4));
    Prop_Controller& apple = P("Apple");
    auto& box = *apple.object().GetComponent<engine::BoxCollider>();
    // A size other than 1 x 1 is set on purpose, so that the check below proves the pick-up sets
    // it back.
    box.size = {3, 3};
    apple.OnTouchBegan();
    EXPECT_TRUE(apple.isSelected);
    EXPECT_EQ(apple.SortingLayer(), "Selected");
    EXPECT_EQ(apple.object().localScale(), (Vec3{1.25f, 1.25f, 1}));
    EXPECT_EQ(box.size, (engine::Vec2{1, 1}));
    EXPECT_EQ(apple.propIsOnLevel, 3);  // the active scene
    EXPECT_EQ(apple.moveUpByVector, (Vec3{0, -1, 0}));
    // Held, it never lands, even with its foot in a floor.
    Frames(3);
    // At scale 1.25 the foot hangs 0.625 below the origin, at -0.125, inside the strip from -0.2
    // to 0.2. The prop thus knows of the floor yet stays "Selected", and the release that follows
    // can land it at once, back at scale 1.
    EXPECT_EQ(apple.SortingLayer(), "Selected");
    EXPECT_TRUE(apple.collidingWithFloor);
    apple.OnTouchEnded();
    EXPECT_EQ(apple.SortingLayer(), "Floor04");
    EXPECT_EQ(apple.object().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(PropScenes, PropLetGoOverNoFloorIsPutBackWhereItWasPickedUp) {
    // Picked up from a shelf that then went away, let go where nothing catches it.
    Load(Prop("Apple", 2, 1, "", "            fallLimitY: -6\n"), "");
    Prop_Controller& apple = P("Apple");
    // Read before the pick-up, which changes the layer to "Selected".
    const std::string restingLayer = apple.SortingLayer();
    apple.OnTouchBegan();
    apple.object().SetPosition({6, 0, -3});
    Frames(1);
    apple.OnTouchEnded();
    auto& body = *apple.object().GetComponent<engine::Body>();
    EXPECT_EQ(body.GetBodyType(), engine::Body::BodyType::Dynamic);
    // The first fall past the limit returns the prop to its pick-up place and lets it drop again,
    // in case a floor is there by now. With none, the second fall ends in a Kinematic body, so it
    // cannot fall in an endless loop.
    Frames(60);   // past -6 in about 1.2 s: back at (2, 1), falling again
    EXPECT_TRUE(engine::Log::Contains("/Props/Apple fell below every floor and is put back"));
    Frames(60);   // out once more: held still where it was picked up
    EXPECT_EQ(body.GetBodyType(), engine::Body::BodyType::Kinematic);
    EXPECT_EQ(apple.SortingLayer(), restingLayer) << "drawn where it rests, no longer as falling";
    EXPECT_NEAR(apple.object().position().x, 2, 1e-4);
    EXPECT_NEAR(apple.object().position().y, 1, 1e-4);
    Frames(30);
    EXPECT_NEAR(apple.object().position().y, 1, 1e-4);
}

TEST_F(PropScenes, HeldPropAtAScreenEdgeMovesTheCamera) {
    Load(Prop("Apple", 10, 10), Area("Left", "LeftEdge", -5, 0, 1, 10) + Area("Right", "RightEdge", 5, 0, 1, 10));
    SceneObject& listener = *world.CreateObject("Listener");
    int left = 0, right = 0;
    // The events are static and shared by all props, so the handlers are registered under a
    // listener object that can later be used to remove them.
    Prop_Controller::MoveCameraLeft().Add(&listener, [&] { ++left; });
    Prop_Controller::MoveCameraRight().Add(&listener, [&] { ++right; });

    Prop_Controller& apple = P("Apple");
    apple.OnTouchBegan();
    apple.object().SetPosition({-5, 0, -3});
    // The event repeats while the prop stays at the edge. At least three calls in four frames
    // leave one frame for the overlap to be noticed.
    Frames(4);
    EXPECT_GE(left, 3);
    EXPECT_EQ(right, 0);
    apple.object().SetPosition({5, 0, -3});
    Frames(4);
    EXPECT_GE(right, 3);
    // Let go (no longer "Selected"), the edge does nothing.
    apple.OnTouchEnded();
    // Released in mid-air the prop would fall out of the edge area, and the unchanged count would
    // prove nothing. A Kinematic body keeps it there, so the layer is what silences the edge.
    apple.object().GetComponent<engine::Body>()->SetBodyType(engine::Body::BodyType::Kinematic);
    const int before = right;
    Frames(4);
    EXPECT_EQ(right, before);

    // The handlers capture local counters by reference and the events outlive the test, so they
    // must be removed before it returns.
    Prop_Controller::MoveCameraLeft().Remove(&listener);
    Prop_Controller::MoveCameraRight().Remove(&listener);
}

}  // namespace
