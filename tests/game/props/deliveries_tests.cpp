// Deliveries: the no-repeat draw behind presents and groceries, and the parcel that is
// taken from the delivery person, then opened into a present, then gone.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/no_repeat_pick.h"
#include "game/props/prop_delivery_box.h"
#include "game/world/persist/persist_props.h"
#include "tests/game/environment/fixture_world.h"

namespace {

// The parcel's draw is the shared no-repeat pick (its own tests: tests/game/locations):
// seven presents, the last one included, six draws in a row all differ.
TEST(ParcelPresents, DrawnFromTheWholeListWithoutRepeatingTheLastFive) {
    engine::Random::Seed(7);
    game::NoRepeatPick history(5);
    std::set<int> drawn;
    for (int round = 0; round < 50; ++round) {
        std::set<int> six;
        for (int i = 0; i < 6; ++i) {
            const int pick = history.Pick(7);
            ASSERT_GE(pick, 0);
            ASSERT_LE(pick, 6);
            six.insert(pick);
            drawn.insert(pick);
        }
        EXPECT_EQ(six.size(), 6u);
    }
    EXPECT_EQ(drawn.count(6), 1u);  // the list's last present is drawn too
}

class Deliveries : public envtest::FixtureWorld {};

// A parcel held out at the front door, with its seven presents waiting switched off.
const char* kFrontDoor = R"(objects:
- name: GameState
  components:
  - {type: PERSISTENCE, PropsParent: /GameState/PropsParent}
  - {type: PERSIST_PROPS}
  children: [{name: PropsParent}]
- name: Postman
  components: [{type: Animator, controller: delivery_person}]
- name: Parcel
  tag: DeliveryBox
  position: [3, 1, -12]
  components:
  - {type: BoxCollider, size: [0.8, 0.6]}
  - {type: SpriteRenderer, sprite: delivery_box, enabled: false}
  - {type: Prop_Controller}
  - {type: Prop_DeliveryBox, LargeCollider: '/Parcel/Large:BoxCollider', mySpriteRenderer: '/Parcel:SpriteRenderer',
     myDoorAnimator: '/Postman:Animator', PresentList: [/Gifts/G0, /Gifts/G1, /Gifts/G2, /Gifts/G3, /Gifts/G4, /Gifts/G5, /Gifts/G6]}
  children: [{name: Large, components: [{type: BoxCollider, size: [2, 2]}]}]
- name: Gifts
  children:
  - {name: G0, active: false, components: [{type: Prop_Controller}]}
  - {name: G1, active: false, components: [{type: Prop_Controller}]}
  - {name: G2, active: false, components: [{type: Prop_Controller}]}
  - {name: G3, active: false, components: [{type: Prop_Controller}]}
  - {name: G4, active: false, components: [{type: Prop_Controller}]}
  - {name: G5, active: false, components: [{type: Prop_Controller}]}
  - {name: G6, active: false, components: [{type: Prop_Controller}]}
)";

TEST_F(Deliveries, TheFirstPickUpTakesTheParcelTheSecondOpensItIntoAPresent) {
    Load(kFrontDoor);
    game::Prop_DeliveryBox& parcel = Get<game::Prop_DeliveryBox>("/Parcel");
    parcel.OnSelect();
    EXPECT_TRUE(parcel.isCollected);
    EXPECT_FALSE(parcel.LargeCollider->enabled());
    EXPECT_TRUE(Get<engine::SpriteRenderer>("/Parcel").enabled());
    EXPECT_FALSE(parcel.newGift);

    parcel.OnSelect();
    EXPECT_FALSE(parcel.isCollected);
    ASSERT_TRUE(parcel.newGift);
    engine::SceneObject& gift = *parcel.newGift;
    EXPECT_TRUE(gift.activeSelf());
    EXPECT_EQ(gift.parent(), &game::PERSIST_PROPS::instance->object());  // a free prop, kept for the run
    EXPECT_EQ(game::PERSIST_PROPS::instance->allProps.back().get(), &gift);
    EXPECT_NEAR(gift.position().x, 3, 1e-4);
    EXPECT_NE(gift.name(), "G6");
    EXPECT_FALSE(Get<engine::SpriteRenderer>("/Parcel").enabled());
    EXPECT_TRUE(Obj("/Parcel").activeSelf());
    for (int i = 0; i < 70; ++i) Step();  // a little over a second
    EXPECT_FALSE(Obj("/Parcel").activeSelf());
}

}  // namespace
