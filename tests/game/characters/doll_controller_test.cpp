/*
 * Drives dolls by touch calls and physics steps through a scene built from YAML text, then checks
 * where they end up, on which sorting layer, at what depth and with which body type. The usual
 * path is build, run a frame so the components start, pick up, move, step so contacts register,
 * release, and read the result. Landing tests cover floors, masks and the shared draw order;
 * contact tests cover lasers, screen edges, outfits and beds; drawer tests cover gliding home,
 * being pushed out and being rescued from a fall. Dolls in one scene share FSM::dollCount, which
 * sets the order a landing doll receives.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/anim/animator.h"
#include "game/characters/doll_body.h"
#include "game/characters/doll_head.h"
#include "game/world/drawer/ui_character_drawer_slot.h"
#include "game/world/state/persistence.h"
#include "tests/game/characters/doll_fixture.h"

using engine::Body;
using engine::Vec3;
using game::Doll_Controller;

namespace {

// GoogleTest makes a new fixture object for each test, and the base constructor zeroes dollCount,
// so the count starts afresh in each test.
class DollLanding : public dolltest::DollWorld {};

// One order step is a hundredth of depth: order 7 gives 0.07. Tests subtract it from a floor's
// whole-number depth, so a higher order means a more negative z.
float Order100(const Doll_Controller& d) { return static_cast<float>(d.myOrderInLayer) / 100.0f; }

TEST_F(DollLanding, ReleasedInsideLevelFourFloorLandsAtOnceAboveIt) {
    Build(dolltest::Floor("Floor4", 1.0f, 4, "Doll") + dolltest::Doll("Doll", 0, 6));
    Doll_Controller& doll = DollAt("/Doll");
    // A value unlike the count of one doll, so the checks can tell "left alone on pick-up" from
    // "reassigned on landing", where 7 becomes 1.
    doll.myOrderInLayer = 7;
    Frames();

    doll.OnTouchBegan();
    EXPECT_EQ(doll.SortingLayer(), "Selected");
    EXPECT_EQ(doll.myOrderInLayer, 7) << "picking up leaves the order alone";
    EXPECT_EQ(doll.object().localScale(), Vec3(1.3f, 1.3f, 1));
    doll.object().SetPosition({2, 2.0f, -3});  // foot (1.17 below at this scale) inside the floor
    // The step is needed: moving the object does not itself report a contact, and the release acts
    // on the floor remembered from this step.
    Frames();
    EXPECT_TRUE(doll.collidingWithFloor);
    EXPECT_EQ(doll.SortingLayer(), "Selected") << "a held doll only remembers the floor";
    doll.OnTouchEnded();

    const Vec3 p = Pos(doll);
    EXPECT_EQ(doll.SortingLayer(), "Floor04");
    EXPECT_EQ(doll.myOrderInLayer, game::FSM::dollCount);
    EXPECT_NEAR(p.x, 2.0f, 1e-5);
    EXPECT_NEAR(p.y, 1.9f, 1e-5);
    // Level 4 gives a base depth of -(10 + 4), and the single doll's order of 1 adds a hundredth,
    // so z is -14.01. The height above is the floor's centre 1.0 plus the foot offset 0.9 at
    // normal scale.
    EXPECT_NEAR(p.z, -14.0f - Order100(doll), 1e-4);
    EXPECT_EQ(BodyOf("/Doll").GetBodyType(), Body::BodyType::Kinematic);
    EXPECT_EQ(doll.object().localScale(), doll.OriginalScale);
    EXPECT_EQ(doll.currentLevel, 1);
    EXPECT_EQ(doll.dollSavedState.sortingLayerName, "Floor04");
    EXPECT_EQ(doll.dollSavedState.position, p);
    EXPECT_EQ(doll.dollSavedState.myOrderInLayer, doll.myOrderInLayer);
    EXPECT_EQ(Get<game::Doll_Head>("/Doll/Head").dollSortingGroup, "Floor04");
    auto& bodyPart = Get<game::Doll_Body>("/Doll/Body");
    EXPECT_TRUE(bodyPart.isStandingOnFloor);
    EXPECT_NEAR(bodyPart.floorYposition, 1.9f, 1e-5);
    EXPECT_FALSE(bodyPart.isSitting) << "picked up, the doll stands";
}

TEST_F(DollLanding, ReleasedOverEmptySpaceFallsThroughPropFloorsAndSnapsOnTheFirstDollFloor) {
    Build(dolltest::Floor("ShelfForProps", 3.0f, 9, "Prop") + dolltest::Floor("Floor2", 1.0f, 2) +
          dolltest::Doll("Doll", 0, 6));
    Doll_Controller& doll = DollAt("/Doll");
    Frames();
    PickAndRelease(doll, 0, 5.0f);
    EXPECT_EQ(BodyOf("/Doll").GetBodyType(), Body::BodyType::Dynamic);

    int frames = 0;
    bool passedPropFloor = false;
    // The cap of 200 ends the loop if the doll never lands, so a failure shows up in the checks
    // below instead of hanging the test.
    while (doll.SortingLayer() == "Selected" && frames < 200) {
        Frames();
        ++frames;
        // Landing on the shelf would leave the doll at 3.0 + 0.9 = 3.9, so any height under 2.0
        // proves that it went past.
        if (Pos(doll).y < 2.0f) passedPropFloor = true;
    }
    EXPECT_TRUE(passedPropFloor) << "still drawn as held while it falls, and not stopped by the props' floor";
    EXPECT_EQ(doll.SortingLayer(), "Floor02");
    EXPECT_EQ(doll.FloorLayer, 2);
    EXPECT_NEAR(Pos(doll).y, 1.9f, 1e-5);
    EXPECT_NEAR(Pos(doll).z, -12.0f - Order100(doll), 1e-4);
    EXPECT_EQ(BodyOf("/Doll").GetBodyType(), Body::BodyType::Kinematic);
    // The speed gathered in the fall must be cleared on landing along with the switch to
    // Kinematic.
    EXPECT_EQ(BodyOf("/Doll").velocity(), engine::Vec2(0, 0));
}

// Two floor pieces side by side: carried across their seam, the doll's foot meets the
// next piece before it leaves the last, and she still stands on the next one.
TEST_F(DollLanding, CarriedAcrossTheSeamOfTwoFloorPiecesSheLandsOnTheNext) {
    // The fixture's Floor is fixed at x 0 and 40 wide, so the test writes its own pieces: 10 wide
    // and centred at -5 and 5, they meet exactly at x 0.
    const auto piece = [](const std::string& name, float x, int level) {
        return "  - name: " + name + "\n    layer: 10\n    position: [" + std::to_string(x) +
               ", 1, 0]\n    components:\n      - type: BoxCollider\n        size: [10, 0.5]\n"
               "      - type: ENV_FloorCollider\n        floorColliderLevel: " + std::to_string(level) +
               "\n        collidesWith: Doll\n";
    };
    Build(piece("Left", -5, 4) + piece("Right", 5, 12) + dolltest::Doll("Doll", -3, 6));
    Doll_Controller& doll = DollAt("/Doll");
    Frames();
    doll.OnTouchBegan();
    // The foot sensor is 0.2 wide, or 0.26 at the held scale, so steps of 0.05 give several frames
    // around x 0 in which it touches both pieces. The contact with Left then ends after the one
    // with Right began, and that late ending must not erase the remembered floor.
    for (float x = -3; x <= 3; x += 0.05f) {   // foot 1.17 below, inside both pieces' height
        doll.object().SetPosition({x, 2.0f, -3});
        Frames();
    }
    EXPECT_TRUE(doll.collidingWithFloor);
    doll.OnTouchEnded();
    EXPECT_EQ(doll.SortingLayer(), "Floor12");
    EXPECT_NEAR(Pos(doll).y, 1.9f, 1e-5);
    EXPECT_EQ(BodyOf("/Doll").GetBodyType(), Body::BodyType::Kinematic);
}

// The landing table: floor level, trolley, floor mask and scene decide whether the doll
// snaps, which layer it takes and at what depth.
TEST_F(DollLanding, LandingTableByLevelTrolleyMaskAndScene) {
    // One row is one release in a scene of its own. When snaps is false the depth is not checked,
    // which is why those rows carry 0.
    struct Case {
        int level;
        bool trolley, mask;
        int scene;
        bool snaps;
        const char* layer;  // expected layer after release
        float depth;        // whole part of the depth when it snaps
        bool staircase, escalator;
        Body::BodyType bodyType;
    };
    const auto K = Body::BodyType::Kinematic;
    const auto D = Body::BodyType::Dynamic;
    // Plain floors sit at -(10 + level): 4 gives -14, 12 gives -22 and 36 gives -46. Staircase
    // levels have depths of their own, and level 57 takes its layer from the scene index. A
    // refused landing does not always fall: levels 3 and 12 leave the body Dynamic, while the
    // refused staircase rows and levels 40 and 0 leave it Kinematic.
    const Case cases[] = {
        {4, false, false, 1, true, "Floor04", -14, false, false, K},
        {3, true, false, 1, false, "Selected", 0, false, false, D},
        {12, true, false, 1, true, "Floor12", -22, false, false, K},
        {12, false, true, 1, true, "Floor12", -22, false, false, K},
        {12, true, true, 1, false, "Selected", 0, false, false, D},
        {36, false, false, 1, true, "Floor36", -46, false, false, K},
        {53, true, false, 1, true, "Staircase03", -10, false, false, K},
        {51, false, true, 1, false, "Selected", 0, false, false, K},
        {55, false, false, 1, true, "Staircase02", -9, true, false, K},
        {56, true, false, 1, false, "Selected", 0, false, false, K},
        {54, false, true, 1, false, "Selected", 0, false, false, K},
        {57, false, false, 2, true, "Floor03", -10, true, true, K},
        {57, false, false, 3, true, "Floor23", -10, true, true, K},
        {57, false, false, 4, true, "Selected", -10, true, true, K},
        {57, true, false, 2, false, "Selected", 0, false, false, K},
        {-2, true, true, 1, true, "HiddenDoll", -8, false, false, K},
        {40, false, false, 1, false, "Selected", 0, false, false, K},
        {0, false, false, 1, false, "Selected", 0, false, false, K},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.trolley ? " trolley" : "") + (c.mask ? " mask" : "") +
                     " scene " + std::to_string(c.scene));
        // Cleared for each row, so that a switch error logged by an earlier level cannot satisfy
        // the check below.
        engine::Log::Clear();
        Build(dolltest::Floor("Floor", 1.0f, c.level) + dolltest::Doll("Doll", 0, 6), c.scene);
        Doll_Controller& doll = DollAt("/Doll");
        Frames();
        // Set after the first frame and before the pick-up, so both flags are in place when the
        // release consults them.
        doll.isPushingTrolley = c.trolley;
        doll.isOverFloorMask = c.mask;
        PickAndRelease(doll, 0, 2.0f);
        const Vec3 p = Pos(doll);
        EXPECT_EQ(doll.SortingLayer(), c.layer);
        EXPECT_EQ(BodyOf("/Doll").GetBodyType(), c.bodyType);
        EXPECT_EQ(doll.isOnStaircase, c.staircase);
        EXPECT_EQ(doll.isOnEscalator, c.escalator);
        if (c.snaps) {
            // A doll pushing a trolley stands 2.6 above the floor's centre instead of 0.9. Level
            // 12 therefore puts it at 3.6 with a trolley and at 1.9 with only the mask.
            EXPECT_NEAR(p.y, 1.0f + (c.trolley ? 2.6f : 0.9f), 1e-5);
            EXPECT_NEAR(p.z, c.depth - Order100(doll), 1e-4);
        } else {
            EXPECT_NEAR(p.y, 2.0f, 1e-5) << "no snap";
        }
        // Only levels 40 and 0 reach the error branch. The other refused rows are known cases that
        // decline to land, and they must log nothing.
        const bool outsideTable = c.level == 40 || c.level == 0;
        EXPECT_EQ(engine::Log::Contains("Doll_Controller Switch error !!"), outsideTable);
        EXPECT_EQ(doll.dollSavedState.position, p) << "the record runs whatever the table did";
    }
}

// The mask covers x -2 to 2 and y 0 to 4, so it surrounds the doll at (0, 2) while the foot is
// inside the floor. Both contacts exist at release, and the mask has to win.
TEST_F(DollLanding, DollMaskStopsALandingAndTheDollFallsOn) {
    Build(dolltest::Floor("Floor", 1.0f, 5) +
          "  - name: Mask\n    tag: DollMask\n    position: [0, 2, 0]\n    components:\n"
          "      - type: BoxCollider\n        size: [4, 4]\n" +
          dolltest::Doll("Doll", 0, 6));
    Doll_Controller& doll = DollAt("/Doll");
    Frames();
    PickAndRelease(doll, 0, 2.0f);
    EXPECT_TRUE(doll.overMask);
    EXPECT_EQ(doll.SortingLayer(), "Selected");
    EXPECT_EQ(BodyOf("/Doll").GetBodyType(), Body::BodyType::Dynamic);
}

// Ten dolls: each landing takes order 10 (FSM.dollCount); every other awake doll steps
// one down, none below 0; the sleeping doll keeps its bed's order.
TEST_F(DollLanding, TenDollsLandingOneAfterAnotherStepTheOrdersDown) {
    std::string objects = dolltest::Floor("Floor", 1.0f, 4);
    // Spacing of 3 puts the dolls from x -13.5 to 13.5, all over the 40-wide floor and clear of
    // one another's 1-wide colliders.
    for (int i = 0; i < 10; ++i) objects += dolltest::Doll("Doll" + std::to_string(i), -13.5f + 3.0f * i, 8);
    Build(objects);
    // The arithmetic below rests on this count, so the test stops here if the ten dolls were not
    // all counted during loading.
    ASSERT_EQ(game::FSM::dollCount, 10);
    std::vector<Doll_Controller*> dolls;
    for (int i = 0; i < 10; ++i) dolls.push_back(&DollAt("/Doll" + std::to_string(i)));
    dolls[9]->dollIsSleeping = true;
    // A value above 0 makes an unwanted step down visible; at 0 the lower limit would hide it.
    dolls[9]->myOrderInLayer = 3;
    Frames();

    for (int i = 0; i < 8; ++i) {
        Doll_Controller& d = *dolls[static_cast<size_t>(i)];
        PickAndRelease(d, Pos(d).x, 2.0f);
        EXPECT_EQ(d.myOrderInLayer, 10);
    }
    for (int i = 0; i < 8; ++i) {
        const Doll_Controller& d = *dolls[static_cast<size_t>(i)];
        SCOPED_TRACE("doll " + std::to_string(i));
        // Doll i lands with order 10 and is then stepped down by the 7 - i landings that follow,
        // giving 3 + i. Doll 0 ends at 3 and doll 7, the last to land, still has 10. The saved
        // record, the art's sorting order and the depth must all have followed.
        EXPECT_EQ(d.myOrderInLayer, 3 + i);
        EXPECT_EQ(d.dollSavedState.myOrderInLayer, d.myOrderInLayer);
        EXPECT_EQ(Get<engine::SortingGroup>("/Doll" + std::to_string(i) + "/Art").sortingOrder, d.myOrderInLayer);
        EXPECT_NEAR(Pos(d).z, -14.0f - Order100(d), 1e-4) << "depth moves back with the order";
    }
    // Doll 8 is awake but never lands in the loop, so eight landings try to lower it.
    EXPECT_EQ(dolls[8]->myOrderInLayer, 0) << "never below 0";
    EXPECT_EQ(dolls[9]->myOrderInLayer, 3) << "a sleeping doll keeps its order";
}

// A doll that stopped at order 0 must stay at depth -14.00 however many landings follow
// (a hundredth added once too often would move it out of its floor's band).
TEST_F(DollLanding, DepthStaysInStepWithOrderOverManyLandings) {
    Build(dolltest::Floor("Floor", 1.0f, 4) + dolltest::Doll("A", -4, 8) + dolltest::Doll("B", 0, 8) +
          dolltest::Doll("C", 4, 8));
    Doll_Controller& a = DollAt("/A");
    Doll_Controller& b = DollAt("/B");
    Doll_Controller& c = DollAt("/C");
    Frames();
    PickAndRelease(c, 4, 2.0f);
    // C lands with order 3 and reaches 0 after three of these landings. If the other 147 still
    // moved its depth by a hundredth each, it would drift 1.47, from -14.00 to about -12.53.
    for (int i = 0; i < 150; ++i) {
        Doll_Controller& next = i % 2 ? a : b;
        PickAndRelease(next, Pos(next).x, 2.0f);
    }
    EXPECT_EQ(c.myOrderInLayer, 0);
    EXPECT_NEAR(Pos(c).z, -14.0f, 0.002f);
    // The last pass, i = 149, lands A, so A ends with order 3 at -14.03 and B, one landing
    // earlier, with order 2 at -14.02.
    EXPECT_NEAR(Pos(a).z, -14.0f - Order100(a), 0.002f);
    EXPECT_NEAR(Pos(b).z, -14.0f - Order100(b), 0.002f);
}

class DollContacts : public dolltest::DollWorld {};

// The world store lists three fur colours, so beam index 1 picks green and index 9 lies past the
// end. The beams stand at x 20 and -20, which keeps the doll at x 0 out of both until it is moved.
TEST_F(DollContacts, LaserRecoloursFurAndFaceColourBackRestoresTheDollsOwnColour) {
    Build("  - name: Laser\n    tag: HalloweenLaser\n    position: [20, 0, 0]\n    components:\n"
          "      - type: BoxCollider\n        size: [1, 1]\n      - type: LaserBeam\n        NextColour: 1\n"
          "  - name: BadLaser\n    tag: HalloweenLaser\n    position: [-20, 0, 0]\n    components:\n"
          "      - type: BoxCollider\n        size: [1, 1]\n      - type: LaserBeam\n        NextColour: 9\n" +
          dolltest::Doll("Doll", 0, 0, "        dollColour: \"#808080\"\n"));
    Doll_Controller& doll = DollAt("/Doll");
    Frames();
    doll.OnTouchBegan();
    doll.object().SetPosition({20, 0, -3});
    Frames();
    const engine::Color green(0, 1, 0, 1);
    EXPECT_EQ(Get<engine::SpriteRenderer>("/Doll/Head").color, green);
    EXPECT_EQ(Get<engine::SpriteRenderer>("/Doll/LeftArm").color, green);
    EXPECT_EQ(Get<engine::SpriteRenderer>("/Doll/RightArm").color, green);
    EXPECT_EQ(doll.nextDollColour, 1);

    doll.ChangeFaceColourBack();
    EXPECT_EQ(Get<engine::SpriteRenderer>("/Doll/Head").color, doll.dollColour);
    EXPECT_EQ(Get<engine::SpriteRenderer>("/Doll/LeftArm").color, green) << "only the head goes back";

    // A beam index past the colour list is logged and changes nothing.
    doll.object().SetPosition({-20, 0, -3});
    Frames();
    EXPECT_TRUE(engine::Log::Contains("ERROR INSIDE : Doll_Controller > OnTriggerEnter2D()"));
    EXPECT_EQ(Get<engine::SpriteRenderer>("/Doll/LeftArm").color, green);
}

TEST_F(DollContacts, ScreenEdgesPanOnlyWhileTheDollIsDrawnAsHeld) {
    Build("  - name: Edge\n    tag: RightEdge\n    position: [10, 0, 0]\n    components:\n"
          "      - type: BoxCollider\n        size: [1, 20]\n" +
          dolltest::Floor("Floor", -1.0f, 3) + dolltest::Doll("Doll", 0, 0));
    int rightPans = 0;
    engine::SceneObject& listener = Obj("/Edge");
    // The event is reached through the class, not through one doll, and the callback refers to a
    // local variable. It must be removed before the test returns, or a later pan could call it
    // after rightPans is gone.
    Doll_Controller::MoveCameraRight().Add(&listener, [&] { ++rightPans; });
    Doll_Controller& doll = DollAt("/Doll");
    Frames();
    doll.OnTouchBegan();
    doll.object().SetPosition({10, 0, -3});
    Frames(4);
    EXPECT_GE(rightPans, 3) << "every physics step after the contact began";
    doll.OnTouchEnded();
    doll.object().SetPosition({10, 0.05f, -3});
    Frames();  // lands on floor 3
    // The doll stays at x 10, inside the edge's collider, after landing. The contact therefore
    // persists, and an unchanged count over three more frames shows that being drawn as held is
    // what allows panning.
    const int atLanding = rightPans;
    Frames(3);
    EXPECT_EQ(doll.SortingLayer(), "Floor03");
    EXPECT_EQ(rightPans, atLanding);
    Doll_Controller::MoveCameraRight().Remove(&listener);
}

// The appearance lists hold two entries each, so costume 1 is the last valid index and 5 is
// refused.
TEST_F(DollContacts, OutfitIndexOutsideTheAppearanceListsIsRefused) {
    Build(dolltest::Doll("Fits", 0, 0, "        currentCostume: 1\n") +
          dolltest::Doll("TooFar", 4, 0, "        currentCostume: 5\n"));
    // The body flags have to be set before the first frame, because the costume is applied when
    // the controller starts.
    Get<game::Doll_Body>("/Fits/Body").isWearingCostume = true;
    Get<game::Doll_Body>("/TooFar/Body").isWearingCostume = true;
    Get<game::Doll_Body>("/TooFar/Body").currentOutfitIndex = 0;
    Frames();
    EXPECT_EQ(Get<game::Doll_Body>("/Fits/Body").currentOutfitIndex, 1);
    EXPECT_EQ(Get<game::Doll_Body>("/TooFar/Body").currentOutfitIndex, 0);
    EXPECT_TRUE(engine::Log::Contains("ERROR INSIDE : Doll_Controller > Start()"));
}

TEST_F(DollContacts, BedNumberOutsideTheRegistryIsLoggedAndSkipped) {
    Build("  - name: OddBed\n    tag: Bed\n    components:\n      - type: ENV_Bed\n        bedNumber: 12\n"
          "  - name: Bed3\n    tag: Bed\n    components:\n      - type: ENV_Bed\n        bedNumber: 3\n" +
          dolltest::Doll("Doll", 0, 0, "        dollID: 4\n"));
    Doll_Controller& doll = DollAt("/Doll");
    game::PERSISTENCE& store = Get<game::PERSISTENCE>("/WorldStore");
    Frames();
    // The registry covers beds 1 to 9. Number 12 is logged but still stored on the doll, so the
    // next call meets it again as the bed being left.
    doll.PutDollToBed(true, &Obj("/OddBed"));
    EXPECT_TRUE(engine::Log::Contains("Problem inside Doll_Controller > PutDollToBed"));
    EXPECT_EQ(doll.myBedNumber, 12);
    // Without this the first call's message would satisfy the next check, which is about the
    // second call alone.
    engine::Log::Clear();
    doll.PutDollToBed(true, &Obj("/Bed3"));
    EXPECT_TRUE(engine::Log::Contains("Problem inside Doll_Controller > PutDollToBed")) << "the old number 12";
    EXPECT_TRUE(store.isOccupiedBed03);
    EXPECT_EQ(store.dollInBed03, 4);
    for (int n = 1; n <= 9; ++n)
        if (n != 3) {
            EXPECT_FALSE(*store.IsOccupiedBed(n, "test")) << n;
        }
}

class DollDrawer : public dolltest::DollWorld {
protected:
    // A drawer strip at y -8 (tag CharacterDrawer), a slot and a tab, and a view collider.
    void BuildDrawer(const std::string& dollFields, const std::string& tabName = "Tab (2)",
                     const std::string& extra = "") {
        // The drawer collider spans y -10 to -6, and the doll starts above it at (4, 0). The tab's
        // number is 2 whatever name is passed, so occupancy is read from isOccupiedOnTab02. The
        // dollFields text comes last because it extends the doll's own controller fields.
        Build("  - name: Drawer\n    tag: CharacterDrawer\n    position: [0, -8, 0]\n    components:\n"
              "      - type: BoxCollider\n        size: [40, 4]\n"
              "  - name: Slot\n    position: [10, -8, 0]\n    components:\n      - type: UI_CharacterDrawer_Slot\n"
              "  - name: \"" + tabName + "\"\n    position: [16, -11, 0]\n    components:\n"
              "      - type: UI_CharacterDrawer_Tab\n        tabNumber: 2\n"
              "  - name: View\n    components:\n      - type: BoxCollider\n        size: [30, 20]\n" +
              extra +
              dolltest::Doll("Doll", 4, 0,
                             "        myCharacterDrawerSlot: /Slot\n        myCharacterDrawerTab: \"/" + tabName +
                                 "\"\n        CameraCollider: /View\n" + dollFields));
    }
};

TEST_F(DollDrawer, DollGlidesHomeIntoItsSlotOrUnderItWhenItsTabIsNotShown) {
    for (const bool tabShown : {true, false}) {
        SCOPED_TRACE(tabShown ? "home tab shown" : "home tab not shown");
        BuildDrawer(tabShown ? "        myCDSlotActive: true\n" : "");
        Doll_Controller& doll = DollAt("/Doll");
        auto& slot = Get<game::UI_CharacterDrawer_Slot>("/Slot");
        auto& view = Get<engine::BoxCollider>("/View");
        // Marked as occupied beforehand, so finding it false after the release shows that picking
        // up or releasing the doll cleared it.
        slot.isOccupiedOnTab02 = true;
        Frames();
        PickAndRelease(doll, 4, -8);
        EXPECT_TRUE(doll.isInCD);
        EXPECT_FALSE(slot.isOccupiedOnTab02) << "out of the drawer until it arrives";
        EXPECT_EQ(doll.SortingLayer(), "CharacterDrawer");
        // With the home tab hidden, the view collider is off during the glide and must be on again
        // once the doll arrives.
        EXPECT_EQ(view.enabled(), !tabShown);
        Frames(40);  // 6 or 12 units at 20 per second
        EXPECT_TRUE(slot.isOccupiedOnTab02);
        EXPECT_TRUE(view.enabled());
        EXPECT_EQ(doll.object().parent(), &Obj("/Slot"));
        EXPECT_EQ(doll.object().localScale(), Vec3(0.8f, 0.8f, 0));
        const Vec3 p = Pos(doll);
        EXPECT_NEAR(p.x, 10, 1e-4);
        // Measured from the slot at y -8, the shown position is 1.4 lower and the hidden one 13
        // lower.
        EXPECT_NEAR(p.y, tabShown ? -9.4f : -21.0f, 1e-4);
        EXPECT_NEAR(p.z, -35, 1e-4);
    }
}

TEST_F(DollDrawer, DollWithShopGoodsOrAShopDollIsPushedBackOut) {
    for (const bool shopDoll : {false, true}) {
        SCOPED_TRACE(shopDoll ? "shop doll" : "shop goods in the right paw");
        BuildDrawer(shopDoll ? "        isShopDoll: true\n" : "",  "Tab (2)", dolltest::Floor("Floor", -8.5f, 2));
        Doll_Controller& doll = DollAt("/Doll");
        auto& slot = Get<game::UI_CharacterDrawer_Slot>("/Slot");
        doll.unpurchasedPropInRightPaw = !shopDoll;
        doll.currentLevel = 6;
        Frames();
        // The foot is at -7.4 - 1.17 = -8.57, inside the floor's -8.75 to -8.25, so drawer and
        // floor compete for the doll. Level 6 was set by hand and must survive the release.
        PickAndRelease(doll, 4, -7.4f);  // over the drawer, foot in the floor below it
        EXPECT_TRUE(doll.isInCD);
        EXPECT_EQ(doll.currentLevel, 6);
        Frames(15);
        const Vec3 p = Pos(doll);
        EXPECT_NEAR(p.x, 4, 1e-4);
        // The drawer's top edge is at -6, so -5 places the doll above it, with x unchanged and no
        // parent.
        EXPECT_NEAR(p.y, -5, 1e-4);
        EXPECT_NEAR(p.z, 0, 1e-4);
        EXPECT_EQ(doll.object().parent(), nullptr);
        EXPECT_FALSE(slot.isOccupiedOnTab02);
    }
}

TEST_F(DollDrawer, DollHiddenBelowItsSlotByATabChangeStaysInTheDrawer) {
    // Shown in its slot, the doll touches the drawer; a tab change moves it below, out
    // of the drawer's collider. It must stay a child of the slot, or the camera would
    // leave it behind in the world.
    BuildDrawer("        myCDSlotActive: true\n");
    Doll_Controller& doll = DollAt("/Doll");
    Frames();
    PickAndRelease(doll, 4, -8);
    Frames(40);
    ASSERT_EQ(doll.object().parent(), &Obj("/Slot"));
    doll.DollHiddenInCD(true);
    // These frames let the physics report that the doll has left the drawer's collider before the
    // slot moves. The slot then shifts from x 10 to 14, and only a doll that is still its child
    // follows.
    Frames(3);
    Obj("/Slot").SetPosition({14, -8, 0});
    Frames(2);
    EXPECT_EQ(doll.object().parent(), &Obj("/Slot"));
    EXPECT_NEAR(Pos(doll).x, 14, 1e-4);
    doll.DollHiddenInCD(false);
    Frames(2);
    EXPECT_EQ(doll.object().parent(), &Obj("/Slot")) << "shown again, it is still in its slot";
}

TEST_F(DollDrawer, DollLetGoOverNoFloorIsNeverLost) {
    for (const bool shopDoll : {false, true}) {
        SCOPED_TRACE(shopDoll ? "a shop doll: back where it was picked up" : "home to the drawer");
        BuildDrawer(shopDoll ? "        isShopDoll: true\n" : "");
        Doll_Controller& doll = DollAt("/Doll");
        Frames();
        // Emptied so that the message looked for below can come only from this fall.
        engine::Log::Clear();
        PickAndRelease(doll, 4, 3);   // no floor anywhere below
        Frames(150);                  // falls past -12 within about 1.9 s
        EXPECT_TRUE(engine::Log::Contains("/Doll fell below every floor and is put back"));
        if (!shopDoll) {
            // The rescue only starts the trip home; these extra frames let the doll glide into its
            // slot.
            Frames(40);
            EXPECT_TRUE(doll.isInCD);
            EXPECT_EQ(doll.object().parent(), &Obj("/Slot"));
            EXPECT_EQ(doll.SortingLayer(), "CharacterDrawer");
            continue;
        }
        // Put back once it falls again from where it was picked up, then held still there.
        Frames(150);
        EXPECT_EQ(BodyOf("/Doll").GetBodyType(), Body::BodyType::Kinematic);
        const Vec3 p = Pos(doll);
        EXPECT_NEAR(p.x, 4, 1e-4);
        EXPECT_NEAR(p.y, 0, 1e-4);
    }
}

TEST_F(DollDrawer, StoringASleepingDollAtASceneLoadWakesIt) {
    for (const std::string tab : {"Tab (1)", "Tab (3)"}) {
        SCOPED_TRACE(tab);
        BuildDrawer("        dollIsSleeping: true\n        newBedDirection: right\n", tab);
        Doll_Controller& doll = DollAt("/Doll");
        auto part = [&](const char* name) -> engine::SceneObject& { return *doll.object().Find(name); };
        Frames();
        // Puts the doll by hand into the sleeping look: turned on its side, blanket shown, body
        // and arms hidden, eyes closed. Waking has to undo each of these, except for the arm in
        // the cast.
        doll.object().SetRotation(engine::Quat::FromZDegrees(-90));
        part("Blanket").SetActive(true);
        part("Body").SetActive(false);
        part("LeftArm").SetActive(false);
        part("RightArm").SetActive(false);
        part("Body").GetComponent<game::Doll_Body>()->isWearingCast = true;
        engine::Animator& eyes = *part("Head").GetComponent<game::Doll_Head>()->myAnimator;
        eyes.SetEnabled(false);  // eyes closed

        // No frames run after this call, so the doll must be placed in the drawer at once and not
        // by gliding.
        doll.DollInCDOnSceneChange();
        EXPECT_FALSE(doll.dollIsSleeping);
        EXPECT_NEAR(doll.object().rotation().ZDegrees(), 0, 1e-3);
        EXPECT_FALSE(part("Blanket").activeSelf());
        EXPECT_TRUE(part("Body").activeSelf());
        EXPECT_TRUE(part("LeftArm").activeSelf());
        EXPECT_FALSE(part("RightArm").activeSelf()) << "the cast keeps the right arm hidden";
        EXPECT_TRUE(eyes.enabled()) << "the eyes open again";
        EXPECT_EQ(doll.SortingLayer(), "CharacterDrawer");
        EXPECT_EQ(doll.object().parent(), &Obj("/Slot"));
        // The tab's name decides the place here: "Tab (1)" gives the shown position and "Tab (3)"
        // the hidden one.
        EXPECT_NEAR(Pos(doll).y, tab == "Tab (1)" ? -9.4f : -21.0f, 1e-4);
        EXPECT_TRUE(Get<game::UI_CharacterDrawer_Slot>("/Slot").isOccupiedOnTab02);
    }
}

}  // namespace
