// Sitting on seats, lying down in beds and waking, played through the doll's release and
// pick-up with the real body parts.

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/seats/seat_world.h"

namespace {

using seattest::Bed;
using seattest::Seat;

class Seats : public seattest::SeatWorld {};

// The angle keeps its sign, which the bed tests depend on: a doll laid to the right reads -90 and
// one laid to the left 90, so a reading of 270 would fail.
float ZDegrees(const engine::SceneObject& o) { return o.rotation().ZDegrees(); }

// ---------------------------------------------------------------- seats

struct SeatCase {
    const char* name;
    // Raw scene text handed to Seat(), so each line must bring its own indentation and line end,
    // as the Floor09 case does.
    const char* seatFields;
    bool takenByOther;   // another doll sits there first
    bool sitsAgain;      // the doll already sits there and is released over it again
    // When false, the test also expects Dog to be the sitter, so a refused case only works
    // together with takenByOther.
    bool sits;
    const char* layer;
};

// Each case builds its scene anew, seats an earlier sitter if asked, then releases Cat and reads
// the result from both sides: the doll's place, layer and body flag, and the seat's own record.
TEST_F(Seats, ReleaseOverSeatSitsOnlyWhereFree) {
    const SeatCase cases[] = {
        {"free seat", "", false, false, true, "Furniture"},
        {"free seat with its own layer", "        CustomLayer: true\n        CustomLayerName: Floor09\n", false, false,
         true, "Floor09"},
        {"seat of another doll", "", true, false, false, "Floor01"},
        {"its own seat again", "", false, true, true, "Furniture"},
    };
    for (const SeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        game::FSM::dollCount = 0;
        Build(seattest::Doll("Cat", 1, -6, 0.9f) + seattest::Doll("Dog", 2, 6, 0.9f) + Seat("Chair", 0, 1, c.seatFields));
        Frames(2);
        game::Doll_Controller& cat = Doll("/Cat");
        game::ENV_Seat& seat = Get<game::ENV_Seat>("/Chair");
        if (c.takenByOther) PickAndRelease(Doll("/Dog"), 0, 0.9f);
        if (c.sitsAgain) PickAndRelease(cat, 0, 0.9f);
        // Released at 0.3 while the seat is at x 0: the x of 0 expected below shows that sitting
        // moves the doll onto the seat instead of leaving it where it was dropped.
        PickAndRelease(cat, 0.3f, 0.9f);
        Frames(3);

        const engine::Vec3 at = cat.object().position();
        EXPECT_EQ(cat.SortingLayer(), c.layer);
        EXPECT_EQ(Get<game::Doll_Body>("/Cat/Body").isSitting, c.sits);
        if (c.sits) {
            EXPECT_NEAR(at.x, 0, 1e-4);
            EXPECT_NEAR(at.y, 1.2f, 1e-4);
            EXPECT_NEAR(at.z, -10, 1e-4);
            EXPECT_TRUE(seat.isOccupied);
            // The seat remembers the doll's Arse child, not the doll's root object.
            EXPECT_EQ(seat.dollInChair.get(), &Obj("/Cat/Arse"));
        } else {
            // It stays on the floor (y 0 + 0.9), the seat keeps its sitter.
            EXPECT_NEAR(at.y, 0.9f, 1e-3);
            EXPECT_EQ(seat.dollInChair.get(), &Obj("/Dog/Arse"));
        }
    }
}

// The seat has to tell its own sitter from other dolls. Dog crosses it at x 0 while Cat sits, then
// Cat is carried off, and only the second departure may clear it.
TEST_F(Seats, SeatFreesItselfWhenItsSitterLeaves) {
    Build(seattest::Doll("Cat", 1, -6, 0.9f) + seattest::Doll("Dog", 2, 6, 0.9f) + Seat("Chair", 0, 1));
    Frames(2);
    game::ENV_Seat& seat = Get<game::ENV_Seat>("/Chair");
    PickAndRelease(Doll("/Cat"), 0, 0.9f);
    Frames(2);
    ASSERT_TRUE(seat.isOccupied);

    // Another doll passing through does not free it.
    Doll("/Dog").OnTouchBegan();
    Doll("/Dog").object().SetPosition({0, 0.9f, -3});
    Frames(2);
    Doll("/Dog").object().SetPosition({6, 0.9f, -3});
    Frames(2);
    EXPECT_TRUE(seat.isOccupied);

    // The sitter is carried away: the seat is free.
    Doll("/Cat").OnTouchBegan();
    Doll("/Cat").object().SetPosition({-6, 0.9f, -3});
    Frames(2);
    // Cat is still held, as no OnTouchEnded followed the pick-up: the seat becomes free without
    // waiting for a release.
    EXPECT_FALSE(seat.isOccupied);
    EXPECT_FALSE(seat.dollInChair);
}

// ---------------------------------------------------------------- beds

struct BedCase {
    const char* direction;
    float turn;
    bool flipped;
};

// Follows one release through two moments, after 5 frames and after 11. At 0.02 s a frame that is
// 0.10 s, when the turn must be under way, and 0.22 s, when doll, bed and store must all agree
// that it sleeps.
TEST_F(Seats, DollLaidIntoBedGlidesTurnsAndSleepsUnderItsBlanket) {
    for (const BedCase c : {BedCase{"right", -90, true}, BedCase{"left", 90, false}}) {
        SCOPED_TRACE(c.direction);
        game::FSM::dollCount = 0;
        Build(seattest::Doll("Cat", 1, -6, 0.9f) + Bed("Bed", 3, 8, 0.5f, c.direction));
        Frames(2);
        game::Doll_Controller& cat = Doll("/Cat");
        PickAndRelease(cat, 7.5f, 0.9f);

        // Half-way through the glide: turning, not yet asleep.
        Frames(5);
        const float mid = ZDegrees(cat.object());
        EXPECT_GT(std::fabs(mid), 1.0f);
        EXPECT_LT(std::fabs(mid), std::fabs(c.turn) - 1.0f);
        EXPECT_FALSE(cat.dollIsSleeping);

        Frames(6);  // 0.22 s after the release
        EXPECT_NEAR(ZDegrees(cat.object()), c.turn, 0.01f);
        const engine::Vec3 at = cat.object().position();
        // The drop was at x 7.5, so x 8 shows that the glide ended on the bed's own place.
        EXPECT_NEAR(at.x, 8, 1e-4);
        EXPECT_NEAR(at.y, 1, 1e-4);
        EXPECT_NEAR(at.z, -10, 1e-4);
        EXPECT_TRUE(cat.dollIsSleeping);
        EXPECT_EQ(cat.SortingLayer(), "HiddenDoll");

        const engine::SceneObject& blanket = Obj("/Cat/Blanket");
        EXPECT_TRUE(blanket.activeSelf());
        EXPECT_EQ(blanket.GetComponent<engine::SpriteRenderer>()->sprite.name, "blue");
        EXPECT_EQ(blanket.GetComponent<engine::SpriteRenderer>()->flipY, c.flipped);
        EXPECT_FALSE(Obj("/Cat/Body").activeSelf());
        EXPECT_FALSE(Obj("/Cat/LeftArm").activeSelf());
        EXPECT_FALSE(Obj("/Cat/RightArm").activeSelf());
        EXPECT_EQ(Get<engine::SpriteRenderer>("/Cat/Head/LeftEye").sprite.name, "shut");
        EXPECT_FALSE(Get<engine::Animator>("/Cat/Head").enabled());

        const game::ENV_Bed& bed = Get<game::ENV_Bed>("/Bed");
        EXPECT_TRUE(bed.isOccupied);
        EXPECT_EQ(bed.dollInBed.get(), &Obj("/Cat/Arse"));
        EXPECT_TRUE(Store().isOccupiedBed03);
        // The store keeps the doll's number, here the 1 given to Doll(), while the bed component
        // keeps an object; 0 in the store means nobody.
        EXPECT_EQ(Store().dollInBed03, 1);
        EXPECT_EQ(cat.myBedNumber, 3);
    }
}

TEST_F(Seats, PickingASleeperUpWakesItAndFreesTheBed) {
    // Outfit 1 carries an arm cast: the right arm stays hidden after waking.
    for (const bool cast : {false, true}) {
        SCOPED_TRACE(cast ? "with a cast" : "without a cast");
        game::FSM::dollCount = 0;
        Build(seattest::Doll("Cat", 1, -6, 0.9f) + Bed("Bed", 3, 8, 0.5f, "right"));
        Frames(2);
        game::Doll_Controller& cat = Doll("/Cat");
        // Put on before the doll goes to bed, since waking has to bring back the arms that the
        // outfit allows and not simply switch both on.
        if (cast) Get<game::Doll_Body>("/Cat/Body").ChangeBodyOutfit(1);
        PickAndRelease(cat, 7.5f, 0.9f);
        Frames(15);
        ASSERT_TRUE(cat.dollIsSleeping);

        // No frame runs after this call, so waking, turning back to 0 and freeing both the bed and
        // its store entry have to happen inside OnTouchBegan itself.
        cat.OnTouchBegan();
        EXPECT_FALSE(cat.dollIsSleeping);
        EXPECT_NEAR(ZDegrees(cat.object()), 0, 0.01f);
        EXPECT_FALSE(Obj("/Cat/Blanket").activeSelf());
        EXPECT_TRUE(Obj("/Cat/Body").activeSelf());
        EXPECT_TRUE(Obj("/Cat/LeftArm").activeSelf());
        EXPECT_EQ(Obj("/Cat/RightArm").activeSelf(), !cast);
        EXPECT_TRUE(Get<engine::Animator>("/Cat/Head").enabled());
        EXPECT_FALSE(Get<game::Doll_Head>("/Cat/Head").dollIsSleeping);

        const game::ENV_Bed& bed = Get<game::ENV_Bed>("/Bed");
        EXPECT_FALSE(bed.isOccupied);
        EXPECT_FALSE(bed.dollInBed);
        EXPECT_FALSE(Store().isOccupiedBed03);
        EXPECT_EQ(Store().dollInBed03, 0);
    }
}

// Dog is dropped at x 7.5 and Cat at 8.5, on either side of the bed's x 8. Cat must stay awake on
// the floor layer, and entry 3 must still hold Dog's number 2.
TEST_F(Seats, OccupiedBedIsRefused) {
    Build(seattest::Doll("Cat", 1, -6, 0.9f) + seattest::Doll("Dog", 2, 6, 0.9f) + Bed("Bed", 3, 8, 0.5f, "right"));
    Frames(2);
    PickAndRelease(Doll("/Dog"), 7.5f, 0.9f);
    Frames(15);
    ASSERT_TRUE(Doll("/Dog").dollIsSleeping);

    PickAndRelease(Doll("/Cat"), 8.5f, 0.9f);
    Frames(15);
    EXPECT_FALSE(Doll("/Cat").dollIsSleeping);
    EXPECT_EQ(Doll("/Cat").SortingLayer(), "Floor01");
    EXPECT_EQ(Store().dollInBed03, 2);
}

// Lying down in a new bed empties the store entry of the previous bed without comparing the doll
// number. Entry 3 names doll 7 by then, yet it ends as 0 while entry 5 takes doll 1.
TEST_F(Seats, MovingToAnotherBedClearsTheOldEntryWhoeverItNames) {
    Build(seattest::Doll("Cat", 1, -6, 0.9f) + Bed("Bed3", 3, 8, 0.5f, "right") + Bed("Bed5", 5, -12, 0.5f, "left"));
    Frames(2);
    game::Doll_Controller& cat = Doll("/Cat");
    PickAndRelease(cat, 7.5f, 0.9f);
    Frames(15);
    cat.OnTouchBegan();  // wakes: entry 3 cleared
    Store().isOccupiedBed03 = true;  // another doll took bed 3 meanwhile
    Store().dollInBed03 = 7;
    cat.object().SetPosition({-12, 0.9f, -3});
    Frames();
    cat.OnTouchEnded();
    Frames(15);
    EXPECT_TRUE(cat.dollIsSleeping);
    EXPECT_FALSE(Store().isOccupiedBed03);
    EXPECT_EQ(Store().dollInBed03, 0);
    EXPECT_TRUE(Store().isOccupiedBed05);
    EXPECT_EQ(Store().dollInBed05, 1);
}

// Puts a doll to bed from stored state, with no touch or glide. No frame runs after
// ResetDollInBed, so the turn to -90, the hidden body and the shut eyes must be in place when it
// returns.
TEST_F(Seats, ResetDollInBedLaysItBackAsleepWithTheBedsOrder) {
    Build(seattest::Doll("Cat", 1, 8, 1) + Bed("Bed", 3, 8, 0.5f, "right"));
    Frames(2);
    game::Doll_Controller& cat = Doll("/Cat");
    Store().dollInBed03 = 1;
    Store().isOccupiedBed03 = true;
    cat.newBedDirection = game::Doll_Controller::bedDirection::right;
    // The same Bed() call gives a blue blanket in the glide test, so pink below shows that the
    // colour came from this field.
    cat.newBlanketColour = game::Doll_Controller::blanketColour::pink;
    cat.ResetDollInBed();

    EXPECT_TRUE(cat.dollIsSleeping);
    EXPECT_EQ(cat.SortingLayer(), "HiddenDoll");
    EXPECT_EQ(Get<engine::SortingGroup>("/Cat/Art").sortingOrder, 4);
    EXPECT_NEAR(ZDegrees(cat.object()), -90, 0.01f);
    EXPECT_EQ(Get<engine::SpriteRenderer>("/Cat/Blanket").sprite.name, "pink");
    EXPECT_TRUE(Get<engine::SpriteRenderer>("/Cat/Blanket").flipY);
    EXPECT_FALSE(Obj("/Cat/Body").activeSelf());
    EXPECT_EQ(Get<engine::SpriteRenderer>("/Cat/Head/RightEye").sprite.name, "shut");
}

}  // namespace
