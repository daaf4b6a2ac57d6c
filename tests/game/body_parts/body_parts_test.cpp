// The doll's body parts on a doll built from its real parts, and the farm-animal pieces.

#include <set>

#include "engine/render/sprite_renderer.h"
#include "game/characters/doll_face.h"
#include "game/characters/doll_mouth.h"
#include "game/characters/doll_sleeve.h"
#include "game/characters/farm_animal_face.h"
#include "game/characters/farm_pony_face.h"
#include "game/characters/farm_pony_hair.h"
#include "tests/game/common/stand_ins.h"
#include "tests/game/seats/seat_world.h"

namespace {

using engine::SpriteRenderer;

// Fixture for the body part tests. Build replaces the scene text, so a test can call BuildCat
// again for each row and start from an undressed cat; the accessors look objects up by path on
// each call, which keeps them valid after a rebuild.
class Parts : public seattest::SeatWorld {
protected:
    // The types go into the registry in the constructor, before a test body runs, because the
    // scene text in BuildCat names components such as Food, Drink and Wearable.
    Parts() {
        standin::RegisterStandIns(world.types());
        game::RegisterGamePropTypes(world.types());  // the real hair-dye bottle
    }

    // The cat, plus props with colliders to hand to the contact handlers.
    void BuildCat(const std::string& more = "") {
        // Each prop differs in what a handler can tell it by: Apple and Juice have a tag and a
        // matching component, Dress has only the Costume tag, and Pear has neither, so it serves
        // as the plain prop. The text in more is appended to the same list, so it must keep the
        // two-space indent of these entries.
        Build(seattest::Doll("Cat", 1, 0, 0.9f) +
              "  - name: Apple\n    tag: Food\n    components: [{type: BoxCollider}, {type: Food}]\n"
              "  - name: Pear\n    components: [{type: BoxCollider}]\n"
              "  - name: Dress\n    tag: Costume\n    components: [{type: BoxCollider}]\n"
              "  - name: Juice\n    tag: Drink\n    components: [{type: BoxCollider}, {type: Drink}]\n" +
              more);
        // Tests read start-up results straight after this call, such as the woreAgain count of a
        // hat worn from the start, so start-up work has to be done within these two frames.
        Frames(2);
    }
    engine::Collider& Col(const std::string& path) { return Get<engine::BoxCollider>(path); }
    const std::string& SpriteOf(const std::string& path) { return Get<SpriteRenderer>(path).sprite.name; }
    game::Doll_Body& Body() { return Get<game::Doll_Body>("/Cat/Body"); }
    // The side is spelled "Left" or "Right", since it is pasted into the path: "Left" gives
    // /Cat/LeftArm.
    game::Doll_Arm& Arm(const char* side) { return Get<game::Doll_Arm>(std::string("/Cat/") + side + "Arm"); }
};

// ---------------------------------------------------------------- body and sleeves

TEST_F(Parts, OutfitChangesFollowTheAppearanceLists) {
    struct Case {
        const char* name;
        int index;
        bool seated;
        const char* outfit;   // outfit view afterwards
        const char* sleeve;   // both sleeves
        bool furShown;        // fur view switched on
        const char* cape;
        bool rightArm;        // shown (no cast)
    };
    // Outfit 1 has the fur behind it, a cape and an arm cast; outfit 0 none of them.
    const Case cases[] = {
        {"plain outfit standing", 0, false, "standing0", "straight0", false, "", true},
        {"plain outfit seated", 0, true, "sitting0", "straight0", false, "", true},
        {"caped outfit with a cast", 1, false, "standing1", "straight1", true, "cape1", false},
        {"caped outfit seated", 1, true, "sitting1", "straight1", true, "cape1", false},
    };
    // The cat is rebuilt for every row, so an outfit, cape or cast from the row before cannot
    // satisfy the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildCat();
        // Seating comes first here, so ChangeBodyOutfit has to pick the view from the pose the
        // body is already in: seated with index 1 gives sitting1 and furSitting. The sleeves carry
        // only the outfit index, straight1 in either pose.
        Body().DollHasBeenSeated(c.seated);
        Body().ChangeBodyOutfit(c.index);
        EXPECT_EQ(SpriteOf("/Cat/Body"), c.outfit);
        EXPECT_EQ(SpriteOf("/Cat/LeftArm/Sleeve"), c.sleeve);
        EXPECT_EQ(SpriteOf("/Cat/RightArm/Sleeve"), c.sleeve);
        EXPECT_EQ(Get<SpriteRenderer>("/Cat/Body/Fur").enabled(), c.furShown);
        // The fur's sprite matters only while its view is switched on, so rows without fur leave
        // it unchecked.
        if (c.furShown) {
            EXPECT_EQ(SpriteOf("/Cat/Body/Fur"), c.seated ? "furSitting" : "furStanding");
        }
        EXPECT_EQ(SpriteOf("/Cat/Body/Cape"), c.cape);
        // A cast hides the whole right arm object, yet its sleeve must still have received the new
        // outfit, as checked above.
        EXPECT_EQ(Obj("/Cat/RightArm").activeSelf(), c.rightArm);
        EXPECT_EQ(Body().currentOutfitIndex, c.index);
        EXPECT_EQ(Arm("Left").currentOutfitIndex, c.index);
        EXPECT_FALSE(engine::Log::Contains("ERROR INSIDE"));
    }
}

TEST_F(Parts, OutfitIndexOutsideTheListsIsSkippedAndLogged) {
    // Outfits 0 and 1 exist, so 2 is the first index past the end, -1 lies just before the start
    // and 40 is far outside.
    for (const int index : {2, -1, 40}) {
        SCOPED_TRACE(index);
        engine::Log::Clear();
        BuildCat();
        Body().ChangeBodyOutfit(index);
        EXPECT_TRUE(engine::Log::Contains("ERROR INSIDE : Doll_Body > ChangeBodyOutfit()"));
        // A refused index must leave everything as built: the bare standing fur, outfit index 0
        // and no cast.
        EXPECT_EQ(SpriteOf("/Cat/Body"), "furStanding");
        EXPECT_EQ(Body().currentOutfitIndex, 0);
        EXPECT_FALSE(Body().isWearingCast);

        // A worn index that lies outside: seating changes the pose but not the look.
        engine::Log::Clear();
        // The fields are written directly because ChangeBodyOutfit has just refused this index and
        // would never store it.
        Body().isWearingCostume = true;
        Body().currentOutfitIndex = index;
        Body().DollHasBeenSeated(true);
        EXPECT_TRUE(Body().isSitting);
        EXPECT_EQ(SpriteOf("/Cat/Body"), "furStanding");
        EXPECT_TRUE(engine::Log::Contains("ERROR INSIDE : Doll_Body > DollHasBeenSeated()"));

        engine::Log::Clear();
        Get<game::Doll_Sleeve>("/Cat/LeftArm/Sleeve").ChangeArmOutfit(index);
        EXPECT_TRUE(engine::Log::Contains("ERROR INSIDE : Doll_Sleeve > ChangeArmOutfit()"));
        // A successful sleeve change also shows in the arm's currentOutfitIndex, so a refused one
        // must leave that at 0.
        EXPECT_EQ(Arm("Left").currentOutfitIndex, 0);
    }
}

TEST_F(Parts, SeatingWithoutOutfitShowsTheFurPoseAndKeepsAFurViewOff) {
    BuildCat();
    // Set by hand so that the check below can see seating clear it.
    Body().isStandingOnFloor = true;
    Body().DollHasBeenSeated(true);
    EXPECT_EQ(SpriteOf("/Cat/Body"), "furSitting");
    EXPECT_FALSE(Body().isStandingOnFloor);
    EXPECT_EQ(SpriteOf("/Cat/LeftArm"), "armStraight");
    Body().DollHasBeenSeated(false);
    EXPECT_EQ(SpriteOf("/Cat/Body"), "furStanding");

    // An outfit without the fur behind it: seated and standing again, the fur stays off.
    // (Putting an outfit on leaves isWearingCostume to the costume itself.)
    Body().ChangeBodyOutfit(0);
    // With this flag set, DollHasBeenSeated takes the outfit's view; without it the body would
    // show the fur pose, as in the first half of this test.
    Body().isWearingCostume = true;
    // The fur is switched on against the outfit's own setting, so finding it off afterwards proves
    // that the seating calls turned it off.
    Get<SpriteRenderer>("/Cat/Body/Fur").SetEnabled(true);
    Body().DollHasBeenSeated(true);
    Body().DollHasBeenSeated(false);
    EXPECT_FALSE(Get<SpriteRenderer>("/Cat/Body/Fur").enabled());
    EXPECT_EQ(SpriteOf("/Cat/Body"), "standing0");
    // Removing the outfit brings back the fur for the current pose, which is standing because the
    // last seating call passed false.
    Body().RemoveBodyOutfit();
    EXPECT_EQ(SpriteOf("/Cat/Body"), "furStanding");
}

// ---------------------------------------------------------------- arms

TEST_F(Parts, ArmBendsWithItsSleeveAndRecordsHoldingOnTheDoll) {
    BuildCat();
    // Outfit 1 gives the sleeves the names bent1 and straight1. It also puts the right arm in a
    // cast, so that arm object is inactive here; the direct calls below must update its sprites
    // and the doll's flags all the same.
    Body().ChangeBodyOutfit(1);
    game::Doll_Controller& cat = Doll("/Cat");
    struct Case {
        const char* side;
        bool unpurchased;
        // Pointers to members let one loop check the left or right paw's flags on the same doll,
        // read as cat.*c.holding.
        bool game::Doll_Controller::*holding;
        bool game::Doll_Controller::*shopGoods;
    };
    // The left paw appears twice, first with shop goods and then with a plain prop, so a
    // shop-goods flag left over from the earlier hold would fail the last row.
    const Case cases[] = {
        {"Right", true, &game::Doll_Controller::holdingPropInRightPaw, &game::Doll_Controller::unpurchasedPropInRightPaw},
        {"Left", true, &game::Doll_Controller::holdingPropInLeftPaw, &game::Doll_Controller::unpurchasedPropInLeftPaw},
        {"Left", false, &game::Doll_Controller::holdingPropInLeftPaw, &game::Doll_Controller::unpurchasedPropInLeftPaw},
    };
    // The cat is not rebuilt between rows; each row ends by releasing and straightening the arm,
    // which is the state the next one starts from.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side) + (c.unpurchased ? " shop goods" : " plain prop"));
        game::Doll_Arm& arm = Arm(c.side);
        const std::string sleeve = std::string("/Cat/") + c.side + "Arm/Sleeve";
        // Set before UpdateHoldingStatus, because the doll's shop-goods flag for this paw is
        // expected to match it once the hold is recorded.
        arm.isPropUnpurchased = c.unpurchased;
        arm.UpdateHoldingStatus(true);
        arm.itemBeingHeld = &Obj("/Pear");
        arm.BendArm(true);
        EXPECT_TRUE(cat.*c.holding);
        EXPECT_EQ(cat.*c.shopGoods, c.unpurchased);
        EXPECT_EQ(SpriteOf(sleeve), "bent1");
        EXPECT_EQ(SpriteOf(std::string("/Cat/") + c.side + "Arm"), "armBent");

        // Letting go must clear both of the doll's flags, including the shop-goods one in rows
        // where the arm was marked unpurchased.
        arm.UpdateHoldingStatus(false);
        EXPECT_FALSE(cat.*c.holding);
        EXPECT_FALSE(cat.*c.shopGoods);
        arm.BendArm(false);
        EXPECT_EQ(SpriteOf(sleeve), "straight1");
    }
}

TEST_F(Parts, ArmStraightensOnlyWhenItsHeldPropLeaves) {
    BuildCat();
    game::Doll_Arm& arm = Arm("Right");
    // The hold is set up field by field, so only OnContactEnd is under test. It has to compare the
    // leaving object with itemBeingHeld, because several props can touch a paw at once.
    arm.currentlyHoldingProp = true;
    arm.isPropUnpurchased = true;
    arm.itemBeingHeld = &Obj("/Pear");
    arm.BendArm(true);

    arm.OnContactEnd(Col("/Apple"));  // another prop sliding past
    EXPECT_TRUE(arm.armIsBent);
    EXPECT_TRUE(arm.currentlyHoldingProp);
    arm.OnContactEnd(Col("/Pear"));   // the held prop
    EXPECT_FALSE(arm.armIsBent);
    EXPECT_FALSE(arm.currentlyHoldingProp);
    EXPECT_FALSE(arm.isPropUnpurchased);
    EXPECT_FALSE(arm.itemBeingHeld);
    EXPECT_EQ(SpriteOf("/Cat/RightArm"), "armStraight");

    // An empty paw straightens for anything but a costume or a trolley.
    arm.BendArm(true);
    arm.OnContactEnd(Col("/Dress"));
    EXPECT_TRUE(arm.armIsBent);
    arm.OnContactEnd(Col("/Apple"));
    EXPECT_FALSE(arm.armIsBent);

    // Switched back on (after a sleep), the arm takes its paw's pose.
    Doll("/Cat").holdingPropInLeftPaw = true;
    Obj("/Cat/LeftArm").SetActive(false);
    Obj("/Cat/LeftArm").SetActive(true);
    EXPECT_TRUE(Arm("Left").armIsBent);
}

// ---------------------------------------------------------------- head and face

TEST_F(Parts, EarsFollowTheHeadwear) {
    struct Case {
        bool isdog, wigStand, hide, wig;
        const char* sprite;
    };
    // A shown ear wins over a wig, so hide false gives "ears" in either wig state. With the ears
    // hidden, only a dog in a wig gets "wigHead"; a cat in a wig gets "hatHead", the same as under
    // a hat. A wig stand ignores the call, even with the other three flags set.
    const Case cases[] = {
        {false, false, false, false, "ears"},   {false, false, true, false, "hatHead"},
        {false, false, true, true, "hatHead"},  {true, false, true, true, "wigHead"},
        {true, false, true, false, "hatHead"},  {true, false, false, true, "ears"},
        {true, true, true, true, "stand"},
    };
    BuildCat();
    game::Doll_Head& head = Get<game::Doll_Head>("/Cat/Head");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sprite) + (c.isdog ? " dog" : "") + (c.hide ? " hidden" : "") + (c.wig ? " wig" : ""));
        head.isdog = c.isdog;
        head.isWigStand = c.wigStand;
        // The sprite is reset to a name HideEars does not pick in the other rows, so a call that
        // does nothing is visible. The wig stand row relies on this: "stand" has to survive.
        Get<SpriteRenderer>("/Cat/Head").SetSprite(std::string("stand"));
        head.HideEars(c.hide, c.wig);
        EXPECT_EQ(SpriteOf("/Cat/Head"), c.sprite);
    }
}

TEST_F(Parts, WornHatAndAccessoriesLieDownAndGetUpWithTheDoll) {
    // Bust and Mask come into the scene with their flags and references already filled in, which
    // covers start-up, while the cat's own head and face are dressed by hand further down.
    BuildCat(
        "  - name: Hat\n    components: [{type: BoxCollider}, {type: Wearable}]\n"
        "  - name: Glasses\n    tag: Accessory\n    components: [{type: BoxCollider}, {type: Wearable}]\n"
        "  - name: Beard\n    tag: Accessory\n    components: [{type: BoxCollider}, {type: Wearable}]\n"
        "  - name: Bust\n    components:\n      - type: Doll_Head\n        isWearingHat: true\n"
        "        hatOnHead: /Hat\n"
        "  - name: Mask\n    components:\n      - type: Doll_Face\n        isWearingGlasses: true\n"
        "        glassesOnHead: /Glasses\n");
    // Worn from the start: the hat seats itself again, the glasses are placed again.
    EXPECT_EQ(Get<standin::Wearable>("/Hat").woreAgain, 1);
    EXPECT_EQ(Get<standin::Wearable>("/Glasses").woreAgain, 1);

    game::Doll_Head& head = Get<game::Doll_Head>("/Cat/Head");
    game::Doll_Face& face = Get<game::Doll_Face>("/Cat/Face");
    auto& hat = Get<standin::Wearable>("/Hat");
    auto& glasses = Get<standin::Wearable>("/Glasses");
    auto& beard = Get<standin::Wearable>("/Beard");
    head.isWearingHat = true;
    head.hatOnHead = &Obj("/Hat");
    face.isWearingGlasses = true;
    face.glassesOnHead = &Obj("/Glasses");
    face.isWearingBeard = true;
    face.beardOnHead = &Obj("/Beard");

    // Head and face are told separately: the head turns the hat, the face turns both glasses and
    // beard. Lying to the right reaches each item as direction 1.
    head.SleepyTime(true, game::ENV_Bed::bedDirection::right);
    face.SleepyTime(true, game::ENV_Bed::bedDirection::right);
    EXPECT_TRUE(head.dollIsSleeping);
    EXPECT_TRUE(hat.isRotated);
    EXPECT_EQ(hat.direction, 1);
    for (const standin::Wearable* a : {&glasses, &beard}) {
        EXPECT_TRUE(a->isRotated);
        EXPECT_EQ(a->direction, 1);
    }
    // Waking is given the opposite side on purpose. The recorded direction must stay right, so it
    // is taken only when the doll lies down.
    head.SleepyTime(false, game::ENV_Bed::bedDirection::left);
    face.SleepyTime(false, game::ENV_Bed::bedDirection::left);
    EXPECT_FALSE(hat.isRotated);
    EXPECT_FALSE(glasses.isRotated);
    EXPECT_FALSE(beard.isRotated);
    EXPECT_EQ(head.directionDollIsSleeping, game::ENV_Bed::bedDirection::right);
    EXPECT_EQ(face.directionDollIsSleeping, game::ENV_Bed::bedDirection::right);

    // Taken off: each leaves only its own slot.
    face.OnContactEnd(Col("/Beard"));
    EXPECT_TRUE(face.isWearingGlasses);
    EXPECT_FALSE(face.isWearingBeard);
    EXPECT_FALSE(face.beardOnHead);
    head.OnContactEnd(Col("/Glasses"));
    EXPECT_TRUE(head.isWearingHat);
    head.OnContactEnd(Col("/Hat"));
    EXPECT_FALSE(head.isWearingHat);
    EXPECT_FALSE(head.hatOnHead);
}

TEST_F(Parts, BlinksComeEverySixToNineWholeSecondsButNotOnAWigStand) {
    BuildCat("  - name: Stand\n    components: [{type: Doll_Head, isWigStand: true}]\n"
             "  - name: Pony\n    components: [{type: Animator}, {type: FARM_Animal_PonyFace}]\n");
    // Collects the distinct intervals seen on the cat and the pony. The set is sorted, so its
    // first and last entries are the shortest and longest.
    std::set<int> drawn;
    // At 0.02 s a frame this is 60 s, enough for at least six intervals of up to nine seconds. The
    // first pass already records timeStep, so an interval still at 0 by then would fail the lower
    // bound.
    for (int frame = 0; frame < 3000; ++frame) {  // a minute of game time
        Frames();
        drawn.insert(Get<game::Doll_Head>("/Cat/Head").timeStep);
        drawn.insert(Get<game::FARM_Animal_PonyFace>("/Pony").timeStep);
    }
    EXPECT_GE(drawn.size(), 2u);
    EXPECT_GE(*drawn.begin(), 6);
    EXPECT_LE(*drawn.rbegin(), 9);
    // A wig stand never draws an interval, so its timeStep keeps the initial 0.
    EXPECT_EQ(Get<game::Doll_Head>("/Stand").timeStep, 0);
    // The scene text gives the pony no animator reference, so the face has to find the Animator on
    // its own object.
    EXPECT_EQ(Get<game::FARM_Animal_PonyFace>("/Pony").myAnimator.get(), &Get<engine::Animator>("/Pony"));
}

// ---------------------------------------------------------------- mouth

TEST_F(Parts, MouthTellsFoodAndDrinkAndHealsWithMedication) {
    BuildCat();
    game::Doll_Mouth& mouth = Get<game::Doll_Mouth>("/Cat/Head/Mouth");
    // Food and drink are handed the mouth's collider, not their own, so the recorded calls are
    // compared with this one.
    engine::Collider* mine = &Col("/Cat/Head/Mouth");
    auto& food = Get<standin::Food>("/Apple");
    auto& drink = Get<standin::Drink>("/Juice");

    // Food hears both arrival and departure, a drink only its arrival, and Pear, with neither tag
    // nor component, is passed over. Five contacts with active props therefore leave two calls on
    // the apple and one on the juice.
    mouth.OnContactBegin(Col("/Apple"));
    mouth.OnContactEnd(Col("/Apple"));
    mouth.OnContactBegin(Col("/Juice"));
    mouth.OnContactEnd(Col("/Juice"));
    mouth.OnContactBegin(Col("/Pear"));
    Obj("/Apple").SetActive(false);  // eaten: it is not told that it left
    mouth.OnContactEnd(Col("/Apple"));
    // A fatal check, because the lines below index into the list and would read past its end if a
    // call were absent.
    ASSERT_EQ(food.calls.size(), 2u);
    EXPECT_EQ(food.calls[0].what, '+');
    EXPECT_EQ(food.calls[1].what, '-');
    EXPECT_EQ(food.calls[0].collider, mine);
    ASSERT_EQ(drink.calls.size(), 1u);
    EXPECT_EQ(drink.calls[0].collider, mine);

    // The face colour is changed before the illness, and after the medication the head has to show
    // dollColour again.
    Doll("/Cat").ChangeFaceColour({0, 1, 0, 1});
    mouth.GetSick();
    EXPECT_EQ(SpriteOf("/Cat/Head/Mouth"), "sick");
    mouth.EatMedication();
    EXPECT_EQ(SpriteOf("/Cat/Head/Mouth"), "smile");
    EXPECT_EQ(Get<SpriteRenderer>("/Cat/Head").color, Doll("/Cat").dollColour);
}

// ---------------------------------------------------------------- farm animals

TEST_F(Parts, FarmAnimalFaceSleepsAndWakes) {
    BuildCat("  - name: Pig\n    components:\n      - type: FARM_Animal_Face\n"
             "        leftOpen: /Pig/LO\n        rightOpen: /Pig/RO\n        leftClosed: /Pig/LC\n"
             "        rightClosed: /Pig/RC\n    children:\n"
             "      - {name: LO}\n      - {name: RO}\n      - {name: LC, active: false}\n      - {name: RC, active: false}\n");
    game::FARM_Animal_Face& pig = Get<game::FARM_Animal_Face>("/Pig");
    // The pig starts awake with its closed eyes inactive, so sleeping first makes both calls
    // change something.
    for (const bool asleep : {true, false}) {
        pig.Sleep(asleep);
        EXPECT_EQ(Obj("/Pig/LO").activeSelf(), !asleep);
        EXPECT_EQ(Obj("/Pig/RO").activeSelf(), !asleep);
        EXPECT_EQ(Obj("/Pig/LC").activeSelf(), asleep);
        EXPECT_EQ(Obj("/Pig/RC").activeSelf(), asleep);
    }
}

TEST_F(Parts, HairDyeTintsOnlyAPonyStandingInTheScene) {
    struct Case {
        const char* name;
        const char* layer;   // the mane's sorting group
        const char* bottle;  // the bottle's tag
        bool dye;
        bool tinted;
    };
    // Only the first row meets all three conditions: a mane outside the Selected layer, the Bottle
    // tag and isHairDye. Each other row breaks exactly one, so a failure points at the condition
    // that was dropped.
    const Case cases[] = {
        {"standing pony, dye", "Floor02", "Bottle", true, true},
        {"held pony, dye", "Selected", "Bottle", true, false},
        {"standing pony, plain bottle", "Floor02", "Bottle", false, false},
        {"dye without the Bottle tag", "Floor02", "Food", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The references use the form path:component, here naming the sorting group and renderer
        // on the pony itself.
        BuildCat(std::string("  - name: Pony\n    components:\n      - {type: SortingGroup, sortingLayerName: ") +
                 c.layer + "}\n      - {type: SpriteRenderer}\n      - type: FARM_Pony_Hair\n"
                 "        maneView: \"/Pony:SpriteRenderer\"\n        maneSortingGroup: \"/Pony:SortingGroup\"\n"
                 "  - name: Dye\n    tag: " + c.bottle + "\n    components:\n      - {type: BoxCollider}\n"
                 "      - {type: Prop_Bottle, isHairDye: " + (c.dye ? "true" : "false") +
                 ", liquidColor: \"#FF00FF\"}\n");
        Get<game::FARM_Pony_Hair>("/Pony").OnContactBegin(Col("/Dye"));
        const engine::Color tint = Get<SpriteRenderer>("/Pony").color;
        // The dye #FF00FF reads as (1, 0, 1, 1), since FF is 255/255. Rows without a tint only
        // require that the mane did not take this colour.
        EXPECT_EQ(tint == engine::Color(1, 0, 1, 1), c.tinted);
    }
}

}  // namespace
