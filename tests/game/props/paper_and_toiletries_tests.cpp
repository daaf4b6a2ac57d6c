// Bathroom props: shampoo and perfume bottles used up and laid down, sheets torn off
// their holders, fresh rolls going into empty holders (toilet and kitchen alike).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/particle_player.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/environment/paper_holders.h"
#include "game/props/prop_controller.h"
#include "game/props/prop_kitchen_paper.h"
#include "game/props/prop_toilet_paper.h"
#include "game/props/prop_toiletry.h"
#include "game/world/persist/persist_props.h"
#include "tests/game/environment/fixture_world.h"

namespace {

using game::ENV_KitchenRollHolder;
using game::ENV_ToiletRollHolder;
using game::Prop_Toiletry;

float TurnZ(const engine::SceneObject& o) {
    const engine::Quat q = o.rotation();
    return std::atan2(2 * (q.w * q.z + q.x * q.y), 1 - 2 * (q.y * q.y + q.z * q.z)) * 180.0f / 3.14159265f;
}

class PaperAndToiletries : public envtest::FixtureWorld {
public:
    Prop_Toiletry& Bottle(const std::string& path) { return Get<Prop_Toiletry>(path); }
    bool Foaming() { return Get<engine::ParticlePlayer>("/Head/Foam").IsPlaying(); }
    engine::Collider& HeadCollider() { return Get<engine::BoxCollider>("/Head"); }
};

const char* kBathroom = R"(objects:
- name: Head
  tag: DollHead
  components:
  - {type: BoxCollider, isTrigger: true, size: [1, 1]}
  - {type: Doll_Head, shampooPE: '/Head/Foam:ParticlePlayer'}
  children:
  - name: Foam
    components: [{type: ParticlePlayer, effect: bubbles}]
- name: Shampoo
  components:
  - {type: BoxCollider, size: [0.5, 0.5]}
  - {type: Prop_Controller}
  - {type: Prop_Toiletry, thisToiletry: Shampoo, numberOfUses: 9}
- name: Perfume
  tag: Perfume
  components:
  - {type: BoxCollider, size: [0.5, 0.5]}
  - {type: Prop_Controller}
  - {type: Prop_Toiletry, thisToiletry: Perfume, myPE: '/Perfume/Spray:ParticlePlayer'}
  children:
  - name: Spray
    components: [{type: ParticlePlayer, effect: bubbles}]
- name: PerfumeWithoutSpray
  tag: Perfume
  components:
  - {type: Prop_Controller}
  - {type: Prop_Toiletry, thisToiletry: Perfume}
- name: Roll
  tag: ToiletRoll
  components:
  - {type: Prop_Controller}
  - {type: Prop_Toiletry, numberOfUses: 5}
)";

TEST_F(PaperAndToiletries, BottlesAreUsedUpAndLieDown) {
    Load(kBathroom);
    // the uses come from the kind of bottle; a roll keeps its scene value
    EXPECT_EQ(Bottle("/Shampoo").numberOfUses, 3);
    EXPECT_EQ(Bottle("/Perfume").numberOfUses, 2);
    EXPECT_EQ(Bottle("/Roll").numberOfUses, 5);

    // shampoo: a head touched while the bottle lies about is not washed
    Prop_Toiletry& shampoo = Bottle("/Shampoo");
    shampoo.OnContactBegin(HeadCollider());
    EXPECT_FALSE(Foaming());
    EXPECT_EQ(shampoo.numberOfUses, 3);
    Get<game::Prop_Controller>("/Shampoo").isSelected = true;
    for (int wash = 1; wash <= 3; ++wash) {
        shampoo.OnContactBegin(HeadCollider());
        EXPECT_EQ(shampoo.numberOfUses, 3 - wash);
        EXPECT_FALSE(shampoo.isEmpty) << "wash " << wash;  // it lies down when the contact ends
    }
    EXPECT_TRUE(Foaming());
    shampoo.OnContactEnd(HeadCollider());
    EXPECT_TRUE(shampoo.isEmpty);
    EXPECT_NEAR(TurnZ(Obj("/Shampoo")), 90, 1e-3);
    shampoo.OnContactBegin(HeadCollider());  // a fourth wash: nothing, never below zero
    shampoo.OnContactEnd(HeadCollider());
    EXPECT_EQ(shampoo.numberOfUses, 0);
    EXPECT_NEAR(TurnZ(Obj("/Shampoo")), 90, 1e-3);  // laid down once only

    // perfume: sprays on the first two pick-ups, lies down at the second release
    Prop_Toiletry& perfume = Bottle("/Perfume");
    engine::ParticlePlayer& spray = Get<engine::ParticlePlayer>("/Perfume/Spray");
    perfume.SprayPerfume(true);
    EXPECT_TRUE(spray.IsPlaying());
    perfume.SprayPerfume(false);
    EXPECT_FALSE(perfume.isEmpty);
    perfume.SprayPerfume(true);
    perfume.SprayPerfume(false);
    EXPECT_TRUE(perfume.isEmpty);
    EXPECT_NEAR(TurnZ(Obj("/Perfume")), 90, 1e-3);
    spray.Clear();
    perfume.SprayPerfume(true);  // empty: no spray
    EXPECT_FALSE(spray.IsPlaying());
    EXPECT_EQ(perfume.numberOfUses, 0);

    // a perfume without a spray effect does nothing at all
    Prop_Toiletry& dry = Bottle("/PerfumeWithoutSpray");
    dry.SprayPerfume(true);
    dry.SprayPerfume(false);
    EXPECT_EQ(dry.numberOfUses, 2);
    EXPECT_FALSE(dry.isEmpty);
}

// Scene 1 with the upstairs holder (its kept count 1), a hanging sheet, two fresh rolls,
// and the kitchen holder with one sheet left and its hanging sheet.
const char* kHouse = R"(objects:
- name: GameState
  components:
  - {type: PERSISTENCE, PropsParent: /GameState/PropsParent, sheetsLeftUpstairs01: 1}
  - {type: PERSIST_PROPS}
  children: [{name: PropsParent}]
- name: Holder
  position: [2, 1, 0]
  components:
  - {type: CircleCollider, radius: 0.5}
  - {type: ENV_ToiletRollHolder, thisToiletRollHolder: upstairsLeft, myCollider: '/Holder:CircleCollider',
     mySheetOfToiletPaper: /Holder/SheetTemplate}
  children:
  - name: SheetTemplate
    active: false
    components:
    - {type: Prop_Controller, isToiletPaper: true}
    - {type: Prop_ToiletPaper, positionOfHolder: upstairsLeft}
    children: [{name: Art, components: [{type: SpriteRenderer, sprite: apple, enabled: false}]}]
- name: Sheet
  position: [2, 1, 0]
  components:
  - {type: Prop_Controller, isToiletPaper: true}
  - {type: Prop_ToiletPaper, positionOfHolder: upstairsLeft}
  children: [{name: Art, components: [{type: SpriteRenderer, sprite: apple, enabled: false}]}]
- name: RollA
  tag: ToiletRoll
  components: [{type: Prop_Controller}, {type: Prop_Toiletry}]
- name: RollB
  tag: ToiletRoll
  components: [{type: Prop_Controller}, {type: Prop_Toiletry}]
- name: Kitchen
  components:
  - {type: CircleCollider, radius: 0.5}
  - {type: ENV_KitchenRollHolder, sheetsRemaining: 1, myCollider: '/Kitchen:CircleCollider',
     mySheetOfKitchenPaper: /Kitchen/SheetTemplate}
  children:
  - name: SheetTemplate
    active: false
    components: [{type: Prop_Controller, isKitchenPaper: true}, {type: Prop_KitchenPaper_Sheet}]
- name: KitchenSheet
  components: [{type: Prop_Controller, isKitchenPaper: true}, {type: Prop_KitchenPaper_Sheet}]
- name: KitchenRoll
  tag: KitchenRoll
  components: [{type: Prop_Controller}, {type: Prop_KitchenPaper_Roll}]
)";

TEST_F(PaperAndToiletries, SheetsTearOffOnceAndOnlyWhileTheirHolderHasPaper) {
    Load(kHouse);
    ENV_ToiletRollHolder& holder = Get<ENV_ToiletRollHolder>("/Holder");
    game::Prop_ToiletPaper& sheet = Get<game::Prop_ToiletPaper>("/Sheet");
    // the scene load found the holder through its PERSISTENCE slot
    EXPECT_EQ(sheet.myToiletRollHolder.get(), &holder);

    sheet.OnSelect();  // the last sheet: torn off, shown, the roll is empty
    EXPECT_FALSE(sheet.inHolder);
    EXPECT_TRUE(Get<engine::SpriteRenderer>("/Sheet/Art").enabled());
    EXPECT_TRUE(holder.empty);
    sheet.OnSelect();  // picked up again later: nothing more
    EXPECT_EQ(holder.sheetsRemaining, 0);

    // a fresh roll refills it; the sheet it hangs is a live prop that tears off in turn
    holder.ReplaceToiletRoll();
    ASSERT_FALSE(game::PERSIST_PROPS::instance->allProps.empty());
    engine::SceneObject* hung = game::PERSIST_PROPS::instance->allProps.back().get();
    ASSERT_TRUE(hung && hung->activeSelf());
    hung->GetComponent<game::Prop_ToiletPaper>()->OnSelect();
    EXPECT_EQ(holder.sheetsRemaining, 9);

    // a sheet of an empty holder does not tear: a sheet left hanging in the scene
    // while the roll was emptied another way stays in its holder
    Load(kHouse);
    ENV_ToiletRollHolder& again = Get<ENV_ToiletRollHolder>("/Holder");
    EXPECT_EQ(again.sheetsRemaining, 9);  // kept for the run
    again.sheetsRemaining = 1;
    again.DispenseSheetOfToiletPaper();
    ASSERT_TRUE(again.empty);
    game::Prop_ToiletPaper& stale = Get<game::Prop_ToiletPaper>("/Sheet");
    stale.OnSelect();
    EXPECT_TRUE(stale.inHolder);
    EXPECT_FALSE(Get<engine::SpriteRenderer>("/Sheet/Art").enabled());
    EXPECT_EQ(again.sheetsRemaining, 0);
}

TEST_F(PaperAndToiletries, AFreshRollGoesOnlyIntoAHolderThatIsStillEmpty) {
    Load(kHouse);
    ENV_ToiletRollHolder& holder = Get<ENV_ToiletRollHolder>("/Holder");
    engine::Collider* holderCollider = &Get<engine::CircleCollider>("/Holder");
    Prop_Toiletry& a = Get<Prop_Toiletry>("/RollA");
    Prop_Toiletry& b = Get<Prop_Toiletry>("/RollB");

    // over the holder while it still has paper: stays a prop
    a.OverHolder(true, holderCollider, holder.empty);
    a.CheckIfRollSHouldGoInHolder();
    EXPECT_TRUE(Obj("/RollA").activeSelf());

    holder.DispenseSheetOfToiletPaper();  // empty now
    // over the empty holder, then moved off it: stays a prop
    a.OverHolder(true, holderCollider, holder.empty);
    a.OverHolder(false, holderCollider, holder.empty);
    a.CheckIfRollSHouldGoInHolder();
    EXPECT_TRUE(Obj("/RollA").activeSelf());

    // two rolls over the empty holder: the first one let go fills it, the second one
    // stays a prop instead of vanishing into a full holder
    a.OverHolder(true, holderCollider, holder.empty);
    b.OverHolder(true, holderCollider, holder.empty);
    a.CheckIfRollSHouldGoInHolder();
    EXPECT_FALSE(Obj("/RollA").activeSelf());
    EXPECT_EQ(holder.sheetsRemaining, 10);
    b.CheckIfRollSHouldGoInHolder();
    EXPECT_TRUE(Obj("/RollB").activeSelf());
    EXPECT_EQ(holder.sheetsRemaining, 10);
}

TEST_F(PaperAndToiletries, TheKitchenRollWorksTheSameThroughTheKeptHolder) {
    Load(kHouse);
    ENV_KitchenRollHolder& holder = *ENV_KitchenRollHolder::instance;
    // the scene's sheet names no holder: it uses the kept one
    game::Prop_KitchenPaper_Sheet& sheet = Get<game::Prop_KitchenPaper_Sheet>("/KitchenSheet");
    sheet.OnSelect();
    EXPECT_FALSE(sheet.inHolder);
    EXPECT_TRUE(holder.empty);

    game::Prop_KitchenPaper_Roll& roll = Get<game::Prop_KitchenPaper_Roll>("/KitchenRoll");
    roll.OverHolder(true, &Get<engine::CircleCollider>("/Kitchen"), holder.empty);
    roll.CheckIfRollSHouldGoInHolder();
    EXPECT_FALSE(Obj("/KitchenRoll").activeSelf());
    EXPECT_FALSE(holder.empty);
    EXPECT_EQ(holder.sheetsRemaining, 10);

    // kept alive, it goes along to every scene but shows in the house only: not in the
    // street straight from the house, nor on the map
    for (int scene : {3, 0}) {
        Load("objects: [{name: Elsewhere}]", scene);
        EXPECT_EQ(holder.object().localScale().x, 0) << "scene " << scene;
        EXPECT_FALSE(Get<engine::CircleCollider>("/Kitchen").enabled()) << "scene " << scene;
    }
}

}  // namespace
