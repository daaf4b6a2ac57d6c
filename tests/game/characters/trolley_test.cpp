/*
 * Builds small scenes from text and checks how a shop trolley passes to a doll and comes away
 * again. The trolley has to be selected and overlapping a doll's body during a step for the touch
 * to count, and the release afterwards parents it to the doll and reshapes the doll for pushing.
 * Some tests drive Shop_Trolley directly, one goes through the touch calls of Prop_Controller, and
 * one calls PushTrolley on a doll with no trolley in the scene. A trolley under a doll has another
 * path, so lookups change from /Trolley to /Doll/Trolley as a test goes on.
 */
#include <string>

#include "game/characters/trolley.h"
#include "game/props/prop_controller.h"
#include "tests/game/characters/doll_fixture.h"

using engine::Vec3;
using game::Doll_Controller;
using game::Shop_Trolley;

namespace {

// A trolley prop (with a held flag) at (x, 0): its Shop_Trolley and collider on a child,
// and a handlebar with a picture.
std::string Trolley(float x) {
    // Apple and Pear sit at the scene root with overDoll already true and are named as the
    // basket's firstProp and tenthProp, which lets a test see the flag being cleared on both. The
    // adult and child places and scales differ in x and y, so a mix-up of the two shows.
    return "  - name: Trolley\n    tag: Trolley\n    position: [" + std::to_string(x) +
           ", 0, 0]\n    components:\n      - type: Prop_Controller\n"
           "    children:\n"
           "      - name: Basket\n        components:\n          - type: Prop_Container\n"
           "            firstProp: /Apple\n            tenthProp: /Pear\n"
           "      - name: Grip\n        components:\n          - type: BoxCollider\n            size: [1, 1]\n"
           "          - type: Shop_Trolley\n            myContainer: /Trolley/Basket\n"
           "            handleBarView: /Trolley/Grip/HandleBar\n            handleBar: /Trolley/Grip/HandleBar\n"
           "            heldHandleBarSprite: bar_held\n            unheldHandleBarSprite: bar_free\n"
           "            pushedPositionAdult: [1.5, -0.5, 0]\n            pushedPositionChild: [1.1, -1.2, 0]\n"
           "            HandleBarScaleForAdult: [1, 1, 1]\n            HandleBarScaleForChild: [0.7, 0.6, 1]\n"
           "        children:\n"
           "          - name: HandleBar\n            components:\n              - type: SpriteRenderer\n"
           "  - name: Apple\n    components:\n      - type: Prop_Controller\n        overDoll: true\n"
           "  - name: Pear\n    components:\n      - type: Prop_Controller\n        overDoll: true\n";
}

// Keeps pointers to the trolley and its prop, because their paths stop being valid once a doll
// takes them.
class TrolleyPushing : public dolltest::DollWorld {
protected:
    // Looks both objects up by their root paths, so it has to run after each Build that includes a
    // trolley and before a doll takes it.
    void OnBuilt() {
        trolley_ = &Get<Shop_Trolley>("/Trolley/Grip");
        prop_ = &Obj("/Trolley");
    }
    Shop_Trolley& trolley() { return *trolley_; }
    game::Prop_Controller& trolleyProp() { return *prop_->GetComponent<game::Prop_Controller>(); }
    engine::SceneObject& Prop() { return *prop_; }
    Shop_Trolley* trolley_ = nullptr;
    engine::SceneObject* prop_ = nullptr;

    // The child holds the trolley over the doll's body for a step and lets it go there.
    void DropTrolleyOn(const std::string& dollPath) {
        // Selection comes before the step: an unselected trolley lying on a doll takes no notice
        // of it.
        trolleyProp().isSelected = true;
        Prop().SetPosition(Obj(dollPath + "/Body").position());
        Frames();
        trolleyProp().isSelected = false;
        // With the selection cleared, this check is what hands the trolley to the doll touched
        // during the step.
        trolley().CheckIfTrolleyBeingHeld();
    }
};

TEST_F(TrolleyPushing, KittenAndCatTakeTheTrolleyAtTheirOwnPlaceAndHandlebarSize) {
    struct Case {
        const char* species;
        Vec3 place, barScale;
    };
    // BunnyChild shares the kitten's values, so the child placing is not tied to one species; the
    // cat stands for the adults.
    for (const Case& c : {Case{"kitten", {1.1f, -1.2f, 0}, {0.7f, 0.6f, 1}}, Case{"BunnyChild", {1.1f, -1.2f, 0}, {0.7f, 0.6f, 1}},
                          Case{"cat", {1.5f, -0.5f, 0}, {1, 1, 1}}}) {
        SCOPED_TRACE(c.species);
        Build(Trolley(8) + dolltest::Doll("Doll", 0, 0, std::string("        thisDoll: ") + c.species + "\n"));
        OnBuilt();
        Frames();
        // A scale of 3 matches neither size, so the later check passes only if the handover wrote
        // the scale itself.
        Obj("/Trolley/Grip/HandleBar").SetLocalScale({3, 3, 3});
        // Held by reference because /Trolley no longer names this object after the drop.
        engine::SceneObject& prop = Obj("/Trolley");
        DropTrolleyOn("/Doll");
        Doll_Controller& doll = DollAt("/Doll");
        EXPECT_TRUE(doll.isPushingTrolley);
        EXPECT_EQ(prop.parent(), &Obj("/Doll"));
        EXPECT_EQ(prop.localPosition(), c.place);
        EXPECT_EQ(Obj("/Doll/Trolley/Grip/HandleBar").localScale(), c.barScale);
        EXPECT_EQ(Get<engine::SpriteRenderer>("/Doll/Trolley/Grip/HandleBar").sprite.name, "bar_held");

        // Reshaped for pushing: foot down at the wheels, taller prop mask, doll mask on, paws off.
        EXPECT_EQ(Obj("/Doll/Foot").localPosition(), Vec3(0, -2.6f, 0));
        const auto& propMask = Get<engine::CapsuleCollider>("/Doll/PropMask");
        EXPECT_EQ(propMask.offset, engine::Vec2(0.2f, 0));
        // Centred on its offset, the mask now spans y -2.75 to 2.75, where it normally spans -1.0
        // to 2.8 (0.9 plus or minus 1.9). It grows downward while its top stays almost in place.
        EXPECT_EQ(propMask.size, engine::Vec2(1.5f, 5.5f));
        EXPECT_TRUE(Get<engine::BoxCollider>("/Doll/DollMask").enabled());
        EXPECT_FALSE(Get<engine::BoxCollider>("/Doll/LeftArm").enabled());
        EXPECT_FALSE(Get<engine::BoxCollider>("/Doll/RightArm").enabled());

        // Picked up again: the handlebar lets go and the doll is back to normal.
        trolley().UpdateAppearance();
        // This call alone ends the pushing but does not move the trolley in the hierarchy, so the
        // handlebar is still found under /Doll below.
        EXPECT_FALSE(doll.isPushingTrolley);
        EXPECT_EQ(Get<engine::SpriteRenderer>("/Doll/Trolley/Grip/HandleBar").sprite.name, "bar_free");
        EXPECT_EQ(Obj("/Doll/Foot").localPosition(), Vec3(0, -0.9f, 0));
        EXPECT_EQ(propMask.offset, engine::Vec2(0.2f, 0.9f));
        EXPECT_EQ(propMask.size, engine::Vec2(1.5f, 3.8f));
        EXPECT_FALSE(Get<engine::BoxCollider>("/Doll/DollMask").enabled());
        EXPECT_TRUE(Get<engine::BoxCollider>("/Doll/LeftArm").enabled());
        EXPECT_TRUE(Get<engine::BoxCollider>("/Doll/RightArm").enabled());
    }
}

// The trolley is a kind of its prop: the prop's own pick-up and release run it.
TEST_F(TrolleyPushing, PropPickUpAndReleaseLetGoOfAndHandTheTrolleyToADoll) {
    Build(Trolley(8) + dolltest::Doll("Doll", 0, 0));
    OnBuilt();
    Frames();
    game::Prop_Controller& prop = trolleyProp();
    // Runs a whole carry through the prop's own touch calls: pick up, move onto the body, step so
    // that the touch is noticed, release. overCD is set last, just before the release that depends
    // on it.
    const auto carryOntoDoll = [&](bool overDrawer) {
        prop.OnTouchBegan();
        Prop().SetPosition(Obj("/Doll/Body").position());
        Frames();
        prop.overCD = overDrawer;
        prop.OnTouchEnded();
    };
    carryOntoDoll(false);
    EXPECT_TRUE(DollAt("/Doll").isPushingTrolley);
    EXPECT_EQ(Prop().parent(), &Obj("/Doll"));
    EXPECT_TRUE(engine::Log::Contains("Trolley call from ontouchended "));

    prop.OnTouchBegan();
    EXPECT_FALSE(DollAt("/Doll").isPushingTrolley);
    // The path starts at /Trolley again: a pick-up through the prop also takes the trolley out
    // from under the doll.
    EXPECT_EQ(Get<engine::SpriteRenderer>("/Trolley/Grip/HandleBar").sprite.name, "bar_free");
    EXPECT_TRUE(engine::Log::Contains("detach from doll"));
    // The step after moving away lets the touch end, so the release finds no doll to give the
    // trolley to.
    Prop().SetPosition({8, 0, 0});
    Frames();
    prop.OnTouchEnded();
    EXPECT_FALSE(DollAt("/Doll").isPushingTrolley) << "let go away from the doll";

    // Let go over the drawer, it glides away alone.
    carryOntoDoll(true);
    EXPECT_FALSE(DollAt("/Doll").isPushingTrolley);
}

TEST_F(TrolleyPushing, PushingDrawsTheDollSevenFloorsForwardAndBack) {
    struct Case {
        const char* before;
        const char* pushing;
        const char* after;
    };
    // Floor01 to Floor13 go up by 7 and come back, as Floor05 to Floor12 to Floor05. Floor14 and
    // Floor15 are not raised, yet the step back still takes 7 off, so Floor15 ends at Floor08.
    // Floor21 and layers not named as floors stay put both ways.
    const Case cases[] = {
        {"Floor05", "Floor12", "Floor05"},  {"Floor01", "Floor08", "Floor01"}, {"Floor13", "Floor20", "Floor13"},
        {"Floor15", "Floor15", "Floor08"},  {"Floor14", "Floor14", "Floor07"}, {"Floor21", "Floor21", "Floor21"},
        {"Staircase01", "Staircase01", "Staircase01"}, {"Furniture", "Furniture", "Furniture"},
    };
    // There is no trolley here, so OnBuilt is not called; its lookups would have nothing to find.
    Build(dolltest::Doll("Doll", 0, 0));
    Doll_Controller& doll = DollAt("/Doll");
    auto& group = Get<engine::SortingGroup>("/Doll/Art");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        group.sortingLayerName = c.before;
        doll.PushTrolley(true);
        EXPECT_EQ(doll.SortingLayer(), c.pushing);
        doll.PushTrolley(false);
        EXPECT_EQ(doll.SortingLayer(), c.after);
    }
}

TEST_F(TrolleyPushing, BusyDollsRefuseTheTrolleyAndTheFirstDollTouchedGetsIt) {
    Build(Trolley(8) + dolltest::Doll("Busy", 0, 0) + dolltest::Doll("First", 20, 0) +
          dolltest::Doll("Second", 20.6f, 0) + dolltest::Doll("InDrawer", 40, 0));
    OnBuilt();
    Frames();
    // One full paw is enough for the doll to refuse.
    DollAt("/Busy").holdingPropInLeftPaw = true;
    DropTrolleyOn("/Busy");
    EXPECT_FALSE(DollAt("/Busy").isPushingTrolley);
    EXPECT_EQ(Prop().parent(), nullptr) << "it stays where it falls";
    // One waiting in the drawer (below it when it is closed) pushes nothing either.
    DollAt("/InDrawer").overCharacterDrawer = true;
    DropTrolleyOn("/InDrawer");
    EXPECT_FALSE(DollAt("/InDrawer").isPushingTrolley);
    EXPECT_EQ(Prop().parent(), nullptr);

    // Held, it touches the first doll, then both; the first one keeps it.
    trolleyProp().isSelected = true;
    Prop().SetPosition({19.2f, 0, 0});
    Frames();
    // At 20.3 the trolley is 0.3 from both dolls, at 20 and 20.6, so distance cannot settle it.
    // The earlier stop at 19.2, nearer to First, is what decides.
    Prop().SetPosition({20.3f, 0, 0});
    Frames();
    trolleyProp().isSelected = false;
    trolley().CheckIfTrolleyBeingHeld();
    EXPECT_TRUE(DollAt("/First").isPushingTrolley);
    EXPECT_FALSE(DollAt("/Second").isPushingTrolley);
}

TEST_F(TrolleyPushing, TrolleyNotHeldIgnoresDollsAndDetachingFreesTheBasket) {
    Build(Trolley(8) + dolltest::Doll("Doll", 0, 0));
    OnBuilt();
    Frames();
    // Same overlap as a real drop, but isSelected was never set, so the step must leave
    // touchingADoll false.
    Prop().SetPosition(Obj("/Doll/Body").position());
    Frames();
    EXPECT_FALSE(trolley().touchingADoll) << "a trolley lying in the scene takes no doll";
    Prop().SetPosition({8, 0, 0});
    Frames();

    DropTrolleyOn("/Doll");
    ASSERT_TRUE(DollAt("/Doll").isPushingTrolley);
    trolley().DetachFromDoll();
    EXPECT_FALSE(trolley().touchingADoll);
    EXPECT_FALSE(trolley().colliderOnDoll);
    // Detaching resets the trolley's state but leaves it parented, hence the path under /Doll.
    EXPECT_EQ(Get<engine::SpriteRenderer>("/Doll/Trolley/Grip/HandleBar").sprite.name, "bar_free");
    // Both props were loaded with overDoll true, so false here shows that detaching reached the
    // basket's contents.
    EXPECT_FALSE(Get<game::Prop_Controller>("/Apple").overDoll);
    EXPECT_FALSE(Get<game::Prop_Controller>("/Pear").overDoll);
}

}  // namespace
