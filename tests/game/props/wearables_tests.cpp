// Hats, accessories and costumes on dolls built from their real parts: where a worn piece
// sits and how big it is for each species, the refusals, and the outfit swap.

#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/characters/doll_body.h"
#include "game/characters/doll_face.h"
#include "game/characters/doll_head.h"
#include "game/props/prop_accessory.h"
#include "game/props/prop_costume.h"
#include "game/props/prop_hat.h"
#include "game/props/prop_stackable.h"
#include "tests/game/seats/seat_world.h"

namespace {

using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;
using game::ENV_Bed;
using kind = game::Prop_Accessory::kindOfAccessory;
using species = game::Doll_Controller::species;

// ---------------------------------------------------------------- placement tables

TEST(HatScale, EachSpeciesHasItsSizeAndNoOtherHasOne) {
    // Species 0 to 3 have a size; 4 and -1 lie just outside on either side and must give a null
    // pointer. The loop turns null into 0 so that one comparison serves both kinds of row.
    // Comparing floats exactly works because the sizes are looked up, not calculated.
    const struct {
        int s;
        float scale;  // 0: none
    } cases[] = {{0, 1}, {1, 0.8f}, {2, 0.8f}, {3, 0.7f}, {4, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        const float* got = game::HatScaleFor(static_cast<species>(c.s));
        EXPECT_EQ(got ? *got : 0.0f, c.scale);
    }
}

// Every row of the accessory table with the face at (10, 20) and the offset (1, 2).
TEST(AccessoryPlacement, FollowsTheTableForEachKindSpeciesAndPose) {
    // Upright, the place is face plus offset: (10 + 1, 20 + 2) = (11, 22). Asleep to the right the
    // offset (1, 2) turns to (2, -1), giving (12, 19); to the left it turns to (-2, 1), giving (8,
    // 21). Beards differ: on cat and BunnyAdult lying left the 1 is not added, giving (8, 20), and
    // on kitten and BunnyChild the offset's y is dropped before turning, so only the 1 moves the
    // beard.
    const Vec2 p{10, 20}, o{1, 2};
    const auto L = ENV_Bed::bedDirection::left, R = ENV_Bed::bedDirection::right;
    const struct {
        kind k;
        species s;
        bool asleep;
        ENV_Bed::bedDirection d;
        Vec2 at;
        float scale;
    } cases[] = {
        {kind::glasses, species::cat, false, L, {11, 22}, 1},
        {kind::glasses, species::cat, true, R, {12, 19}, 1},
        {kind::glasses, species::cat, true, L, {8, 21}, 1},
        {kind::glasses, species::kitten, false, L, {11, 22}, 0.8f},
        {kind::glasses, species::BunnyAdult, true, L, {8, 21}, 1},
        {kind::glasses, species::BunnyChild, true, R, {12, 19}, 0.8f},
        {kind::beard, species::cat, false, L, {11, 22}, 1},
        {kind::beard, species::cat, true, R, {12, 19}, 1},
        {kind::beard, species::cat, true, L, {8, 20}, 1},
        {kind::beard, species::kitten, false, L, {11, 20}, 0.8f},  // ignores the offset's y
        {kind::beard, species::kitten, true, R, {10, 19}, 0.8f},
        {kind::beard, species::kitten, true, L, {10, 21}, 0.8f},
        {kind::beard, species::BunnyAdult, true, L, {8, 20}, 1},
        {kind::beard, species::BunnyChild, false, L, {11, 20}, 0.8f},
        {kind::beard, species::BunnyChild, true, R, {10, 19}, 0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.k) << " " << static_cast<int>(c.s) << " " << c.asleep
                                        << static_cast<int>(c.d));
        game::AccessoryPlace place{};
        // A refusal ends the whole test here, since the place would hold nothing worth comparing.
        ASSERT_TRUE(game::PlaceAccessory(c.k, c.s, p, o, c.asleep, c.d, place));
        EXPECT_EQ(place.at, c.at);
        EXPECT_EQ(place.scale, c.scale);
    }
    // Filled with -1, a scale no row above gives, so a refused call that still wrote a scale would
    // show.
    game::AccessoryPlace untouched{{-1, -1}, -1};
    EXPECT_FALSE(game::PlaceAccessory(static_cast<kind>(2), species::cat, p, o, false, L, untouched));
    EXPECT_FALSE(game::PlaceAccessory(kind::glasses, static_cast<species>(4), p, o, false, L, untouched));
    EXPECT_EQ(untouched.scale, -1);
}

// ---------------------------------------------------------------- on a doll

// A hat prop at (x, y) with its Prop_Hat on the prop (the head finds its worn piece there).
std::string Hat(const std::string& name, float x, float y, const std::string& fields = "") {
    // The extra fields are pasted inside the braces of Prop_Hat, so they have to start with a
    // comma, as in ", isWig: true". The offsets and wig scales all differ from one another, so a
    // hat that reads the wrong one lands in the wrong place or gets the wrong size. No wig offset
    // is given for bunnies.
    return "  - name: " + name + "\n    tag: Hat\n    position: [" + seattest::F(x) + ", " + seattest::F(y) +
           "]\n    components:\n      - {type: BoxCollider, size: [0.5, 0.5]}\n      - {type: Body}\n"
           "      - {type: SortingGroup, sortingLayerName: Floor01}\n"
           "      - {type: Prop_Hat, hatOffsetKitty: [0.1, 0.5], hatOffsetBunny: [0.2, 0.4], wigOffsetKitty: [0, 0.3],"
           " wigScaleKitty: 1.1, wigScaleKitten: 0.9, wigScaleBunny: 0.95, wigScaleBunnyChild: 0.6" + fields + "}\n";
}

std::string Accessory(const std::string& name, const char* k, float x, float y) {
    // The kind is pasted in as the enum's name, "glasses" or "beard". Both offsets are written
    // whatever the kind, so the test also covers which of the two gets used.
    return "  - name: " + name + "\n    tag: Accessory\n    position: [" + seattest::F(x) + ", " + seattest::F(y) +
           "]\n    components:\n      - {type: BoxCollider, size: [0.5, 0.5]}\n"
           "      - {type: Prop_Accessory, thisAccessoryType: " + k + ", glassesOffset: [0, 0.1], beardOffset: [0.1, -0.5]}\n";
}

// Builds one doll named Cat next to the given props. BuildDoll replaces the whole world, so
// references taken from Head, HatOf or Obj are good only until the next call, and the tests with
// several rows look their objects up again inside the loop.
class Wearables : public seattest::SeatWorld {
protected:
    // The base constructor has already registered the characters and their parts. The prop types
    // must follow before any scene is loaded, because the scene text names Prop_Hat,
    // Prop_Accessory and the others.
    Wearables() { game::RegisterGamePropTypes(world.types()); }

    // The doll's head at (0, 0.9) with its species set as given.
    void BuildDoll(species s, const std::string& more) {
        Build(seattest::Doll("Cat", 1, 0, 0.9f) + more);
        // The scene text sets no species, so it is assigned after the load. Head and face each
        // hold a copy, and both are set so that hats and accessories see the same doll.
        Get<game::Doll_Head>("/Cat/Head").dollSpecies = s;
        Get<game::Doll_Face>("/Cat/Face").dollSpecies = s;
        Frames(2);
    }
    game::Doll_Head& Head() { return Get<game::Doll_Head>("/Cat/Head"); }
    game::Prop_Hat& HatOf(const std::string& name) { return Get<game::Prop_Hat>("/" + name); }
};

// The expected height is the hat's own offset plus 0.35. A cat's hat sits at 0.5 + 0.35 = 0.85, a
// bunny's at 0.4 + 0.35 = 0.75, a kitten's wig at 0.3 + 0.35 = 0.65, and a bunny child's wig, with
// no offset given, at 0.35. Hats and headbands take their size from the species table, while wigs
// take it from their own fields, such as 0.9 for a kitten.
TEST_F(Wearables, AHatSitsAndScalesByItsSpeciesAndTucksTheEars) {
    const struct {
        const char* name;
        species s;
        std::string fields;
        Vec2 at;  // from the head
        float scale;
        const char* headSprite;
    } cases[] = {
        {"hat on a cat", species::cat, "", {0.1f, 0.85f}, 1, "hatHead"},
        {"hat on a kitten", species::kitten, "", {0.1f, 0.85f}, 0.8f, "hatHead"},
        {"hat on a bunny", species::BunnyAdult, "", {0.2f, 0.75f}, 0.8f, "hatHead"},
        {"hat on a bunny child", species::BunnyChild, "", {0.2f, 0.75f}, 0.7f, "hatHead"},
        {"wig on a kitten", species::kitten, ", isWig: true", {0, 0.65f}, 0.9f, "hatHead"},
        {"wig on a bunny child", species::BunnyChild, ", isWig: true", {0, 0.35f}, 0.6f, "hatHead"},
        {"headband leaves the ears", species::cat, ", isHeadband: true", {0.1f, 0.85f}, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildDoll(c.s, Hat("Hat", 5, 5, c.fields));
        engine::SceneObject& hat = Obj("/Hat");
        HatOf("Hat").CheckIfDollShouldWearHat(&Obj("/Cat/Head"), true);
        // Places are compared relative to the head, so the rows hold even if the doll has moved a
        // little during the frames.
        const Vec3 head = Obj("/Cat/Head").position();
        EXPECT_EQ(hat.parent(), &Obj("/Cat/Head"));
        EXPECT_NEAR(hat.position().x - head.x, c.at.x, 1e-5);
        EXPECT_NEAR(hat.position().y - head.y, c.at.y, 1e-5);
        EXPECT_NEAR(hat.position().z, head.z - 2, 1e-5);
        EXPECT_NEAR(hat.localScale().x, c.scale, 1e-6);
        // A wig switches the head to the same art as a hat. The head is built without a sprite,
        // and a headband leaves it that way.
        EXPECT_EQ(Get<SpriteRenderer>("/Cat/Head").sprite.name, c.headSprite);
        EXPECT_TRUE(Head().isWearingHat);
        EXPECT_EQ(Head().hatOnHead.get(), &hat);
    }
}

// On a head that wears another hat the new one is refused and the first stays; a species
// outside the table is logged and the hat keeps its place and size.
TEST_F(Wearables, AHeadWearsOneHatAndAnUnknownSpeciesIsLogged) {
    // The hats start at different places, so x still being 7 shows that the second one was not
    // moved before it was refused.
    BuildDoll(species::cat, Hat("First", 5, 5) + Hat("Second", 7, 5));
    engine::SceneObject& first = Obj("/First");
    HatOf("First").CheckIfDollShouldWearHat(&Obj("/Cat/Head"), true);
    HatOf("Second").CheckIfDollShouldWearHat(&Obj("/Cat/Head"), true);
    EXPECT_EQ(Head().hatOnHead.get(), &first);
    EXPECT_NE(Obj("/Second").parent(), &Obj("/Cat/Head"));
    EXPECT_EQ(Obj("/Second").position().x, 7);

    // This load destroys the first world, so the reference to the first hat must not be used from
    // here on.
    BuildDoll(static_cast<species>(9), Hat("Hat", 5, 5));
    engine::SceneObject& hat = Obj("/Hat");
    // A starting scale of 1.5 makes a change visible: after the call the expected x scale is 1,
    // not the size the hat came with.
    hat.SetLocalScale({1.5f, 1.5f, 1});
    HatOf("Hat").CheckIfDollShouldWearHat(&Obj("/Cat/Head"), true);
    EXPECT_TRUE(engine::Log::Contains("Wear the hat"));
    EXPECT_EQ(hat.localScale().x, 1);
}

// A hat put on a sleeping doll lies down towards her side and is marked turned.
TEST_F(Wearables, AHatOnASleepingDollLiesDownTowardsHerSide) {
    // Upright the hat would sit at (0.1, 0.5 + 0.35) = (0.1, 0.85) from the head. Turned by -90
    // degrees for the right side that becomes (0.85, -0.1). For the left side it turns by 90
    // degrees and x becomes -0.85, but y is expected to be 0: the 0.1 is not carried over.
    const struct {
        ENV_Bed::bedDirection d;
        Vec2 at;  // from the head: the hat offset (0.1, 0.5) turned
        float turn;
    } cases[] = {{ENV_Bed::bedDirection::right, {0.85f, -0.1f}, -90}, {ENV_Bed::bedDirection::left, {-0.85f, 0}, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.d));
        BuildDoll(species::cat, Hat("Hat", 5, 5));
        engine::SceneObject& hat = Obj("/Hat");
        game::Prop_Hat& worn = HatOf("Hat");
        // The pose comes first, because the case is a hat put on a head that already lies down,
        // not one worn while she goes to sleep.
        Head().SleepyTime(true, c.d);
        worn.CheckIfDollShouldWearHat(&Obj("/Cat/Head"), true);
        const Vec3 head = Obj("/Cat/Head").position();
        EXPECT_NEAR(hat.position().x - head.x, c.at.x, 1e-5);
        EXPECT_NEAR(hat.position().y - head.y, c.at.y, 1e-5);
        EXPECT_TRUE(worn.isRotated);
        EXPECT_NEAR(hat.rotation().ZDegrees(), c.turn, 1e-3);
    }
}

TEST_F(Wearables, AFaceWearsOneOfEachKind) {
    // The sunglasses are of the glasses kind as well, so they compete for the same place on the
    // face; the beard has a place of its own.
    BuildDoll(species::kitten, Accessory("Glasses", "glasses", 5, 5) + Accessory("Sunglasses", "glasses", 6, 5) +
                                   Accessory("Beard", "beard", 7, 5));
    auto& face = Get<game::Doll_Face>("/Cat/Face");
    engine::SceneObject& glasses = Obj("/Glasses");
    engine::SceneObject& sunglasses = Obj("/Sunglasses");
    engine::SceneObject& beard = Obj("/Beard");
    // The order decides the outcome: the glasses are offered first and take the place, so the
    // sunglasses are the ones refused.
    for (engine::SceneObject* o : {&glasses, &sunglasses, &beard})
        o->GetComponent<game::Prop_Accessory>()->CheckIfDollShouldWearAccessory(&face.object(), true);
    EXPECT_EQ(face.glassesOnHead.get(), &glasses);
    EXPECT_EQ(face.beardOnHead.get(), &beard);
    EXPECT_NE(sunglasses.parent(), &face.object());
    const Vec3 p = face.object().position();
    EXPECT_NEAR(beard.position().x - p.x, 0.1f, 1e-5);
    EXPECT_NEAR(beard.position().y - p.y, 0, 1e-5);  // a kitten's beard ignores the offset's y
    EXPECT_NEAR(beard.localScale().x, 0.8f, 1e-6);
}

// ---------------------------------------------------------------- costumes

// A costume prop at (x, y): the costume on its art, with a collider of its own.
std::string Costume(const std::string& name, float x, float y, int outfit, const std::string& fields = "") {
    const std::string p = "/" + name;
    // The tag and Prop_Stackable sit on the root, while the sprite, the collider and Prop_Costume
    // sit on its child Art. Moving the root therefore carries the collider along, and lookups of
    // the costume need the path ending in /Art. Extra fields go inside the braces and start with a
    // comma.
    return "  - name: " + name + "\n    tag: Costume\n    position: [" + seattest::F(x) + ", " + seattest::F(y) +
           "]\n    components:\n      - {type: Prop_Stackable}\n"
           "    children:\n      - name: Art\n        components:\n"
           "          - {type: SpriteRenderer}\n          - {type: BoxCollider, size: [0.4, 0.4]}\n"
           "          - {type: Prop_Costume, costumeOutfitIndex: " + std::to_string(outfit) + fields + "}\n";
}

// The seat world's store with the costume lists (outfits 0 and 1) added.
std::string WorldWithCostumeLists() {
    std::string w = seattest::kWorld;
    // The anchor must match its line in kWorld exactly, indent and line end included. It is the
    // last field of PERSISTENCE there, so the inserted lists still belong to that component.
    const std::string after = "        wearingCastCostume: [false, true]\n";
    w.insert(w.find(after) + after.size(),
             "        foldedOutfitList: [f0, f1]\n        unfoldedOutfitList: [u0, u1]\n"
             "        crumpledOutfitColors: ['#FF000080', '#0000FF80']\n        crumpledOutfitSprite: crumpled\n");
    return w;
}

class Costumes : public Wearables {
protected:
    void BuildWith(const std::string& costumes) {
        // Goes through Fresh, since Build would put the plain kWorld in front, without the costume
        // lists.
        Fresh(WorldWithCostumeLists() + seattest::Doll("Cat", 1, 0, 0.9f) + costumes);
        // The body's own area, where costumes are dropped.
        Obj("/Cat/Body").AddComponent<engine::BoxCollider>()->size = {1, 1.2f};
        Frames(2);
    }
    game::Prop_Costume& C(const std::string& name) { return Get<game::Prop_Costume>("/" + name + "/Art"); }
    const std::string& Sprite(const std::string& name) { return Get<SpriteRenderer>("/" + name + "/Art").sprite.name; }
    game::Doll_Body& Body() { return Get<game::Doll_Body>("/Cat/Body"); }
    // Moves the costume onto the doll's own position or far away to (8, 8), then runs a frame so
    // that the colliders can register the meeting or the parting before the test lets go.
    void Over(const std::string& name, bool over) {
        Obj("/" + name).SetPosition(over ? Vec3{0, 0.9f, 0} : Vec3{8, 8, 0});
        Frames(1);
    }
};

// The doll starts in outfit 1 and the suit holds 0. Let go over her, they trade: she wears 0 and
// the suit holds 1, shown as f1 or, if it crumples, as the crumpled sprite. Let go after leaving
// her, nothing is traded and the suit folds back to f0.
TEST_F(Costumes, TheDollAndTheCostumeSwapOutfits) {
    const struct {
        const char* name;
        std::string fields;
        bool leaveFirst;
        int dollAfter, costumeAfter;
        const char* sprite;
    } cases[] = {
        {"folded", "", false, 0, 1, "f1"},
        {"crumpling", ", costumeCrumples: true", false, 0, 1, "crumpled"},
        {"let go after leaving the doll", "", true, 1, 0, "f0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildWith(Costume("Suit", 8, 8, 0, c.fields));
        Body().ChangeBodyOutfit(1);
        EXPECT_EQ(Sprite("Suit"), "f0");
        C("Suit").OnTouchBegan();
        EXPECT_EQ(Sprite("Suit"), "u0");
        Over("Suit", true);
        // She was touched during the drag but not at the end, and only the place of release may
        // count.
        if (c.leaveFirst) Over("Suit", false);
        C("Suit").OnTouchEnded();
        EXPECT_EQ(Body().currentOutfitIndex, c.dollAfter);
        EXPECT_EQ(C("Suit").costumeOutfitIndex, c.costumeAfter);
        EXPECT_EQ(Sprite("Suit"), c.sprite);
        if (std::string(c.sprite) == "crumpled") {
            // Tinted with outfit 1's colour at full alpha; washing folds it again.
            EXPECT_EQ(Get<SpriteRenderer>("/Suit/Art").color, (engine::Color{0, 0, 1, 1}));
            // Continues from the first swap: she wears 0, the suit holds 1 and still lies over
            // her. Picking it up must remove the tint, or the unfolded art would be coloured too.
            C("Suit").OnTouchBegan();
            EXPECT_EQ(Get<SpriteRenderer>("/Suit/Art").color, (engine::Color{1, 1, 1, 1}));
            C("Suit").OnTouchEnded();  // dropped on her again: she gives back outfit 0
            EXPECT_EQ(C("Suit").costumeOutfitIndex, 0);
            EXPECT_EQ(Get<SpriteRenderer>("/Suit/Art").color, (engine::Color{1, 0, 0, 1}));
            C("Suit").WashCostume();
            EXPECT_TRUE(C("Suit").isFolded);
            EXPECT_EQ(Sprite("Suit"), "f0");
        }
    }
}

// Dressed twice without the costume leaving her, the doll gives back what she wears now:
// no outfit is doubled or lost.
TEST_F(Costumes, ASecondSwapWithoutLeavingTheDollKeepsEveryOutfit) {
    // The first release turns doll 1 and suit 0 into doll 0 and suit 1; the second turns them
    // back. Had the costume remembered the 1 she wore when it reached her, the second release
    // would leave both with 1, and outfit 0 would be gone.
    BuildWith(Costume("Suit", 8, 8, 0));
    Body().ChangeBodyOutfit(1);
    Over("Suit", true);
    C("Suit").OnTouchEnded();
    C("Suit").OnTouchEnded();
    EXPECT_EQ(Body().currentOutfitIndex, 1);
    EXPECT_EQ(C("Suit").costumeOutfitIndex, 0);
}

// An outfit outside the lists is refused with a message: nothing is read past them and
// nobody changes clothes. A costume under another keeps its folded look when picked up.
TEST_F(Costumes, OutfitsOutsideTheListsAreRefusedAndAStackedCostumeStaysFolded) {
    // Each list has two entries, so index 7 is far outside, and the error is already logged while
    // the scene starts.
    BuildWith(Costume("Odd", 8, 8, 7) + Costume("Under", 10, 8, 1));
    EXPECT_TRUE(engine::Log::Contains("ERROR INSIDE : Prop_Costume > OnStart()"));
    Body().ChangeBodyOutfit(1);
    // The costume is brought over her first, so that the outfit number is the reason nothing is
    // swapped, not a missed doll.
    Over("Odd", true);
    C("Odd").OnTouchEnded();
    EXPECT_EQ(Body().currentOutfitIndex, 1);
    EXPECT_EQ(C("Odd").costumeOutfitIndex, 7);

    // Sets the flag directly instead of building a pile. Without it, picking up this costume would
    // show u1.
    Get<game::Prop_Stackable>("/Under").hasStackedProp = true;
    C("Under").OnTouchBegan();
    EXPECT_EQ(Sprite("Under"), "f1");
}

}  // namespace
