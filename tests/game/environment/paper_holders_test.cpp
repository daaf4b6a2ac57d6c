// The paper dispensers: sheets pulled off a toilet roll become props and the count is
// kept for the run; a fresh roll refills an empty holder; the rolls over a holder are
// told; the kitchen-roll holder shows itself in its own scene only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/environment/paper_holders.h"
#include "game/environment/toilet_paper_pool.h"
#include "game/world/persist/persist_props.h"
#include "game/world/state/persistence.h"
#include "tests/game/environment/fixture_world.h"

namespace envtest {
// The sheets the pool let fall, in order.
inline std::vector<std::string>& Released() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace envtest

namespace {

using game::ENV_KitchenRollHolder;
using game::ENV_ToiletRollHolder;

class PaperHolders : public envtest::FixtureWorld {
public:
    ENV_ToiletRollHolder& Holder() { return Get<ENV_ToiletRollHolder>("/Holder"); }
    size_t Kept() { return game::PERSIST_PROPS::instance->allProps.size(); }
    std::string Roll() { return Get<engine::SpriteRenderer>("/Holder").sprite.name; }
};

// A roll prop: notes what the holder tells it.
class RollNote : public engine::Component, public game::PaperRoll {
    ENGINE_COMPONENT(RollNote)
public:
    std::vector<std::string> told;
    void OverHolder(bool over, engine::Collider* holder, bool holderIsEmpty) override {
        told.push_back(std::string(over ? "over" : "off") + (holderIsEmpty ? " empty" : " full") +
                       (holder ? " " + holder->object().name() : " -"));
    }
};

// The bathroom upstairs (scene 1) with its holder; PERSISTENCE starts it with 3 sheets.
const char* kBathroom = R"(objects:
- name: GameState
  components:
  - {type: PERSISTENCE, PropsParent: /GameState/PropsParent, sheetsLeftUpstairs01: 3, sheetsLeftDownstairs02: 0}
  - {type: PERSIST_PROPS}
  children: [{name: PropsParent}]
- name: Holder
  position: [2, 1, 0]
  components:
  - {type: SpriteRenderer, sprite: apple}
  - {type: CircleCollider, radius: 0.5}
  - {type: ENV_ToiletRollHolder, thisToiletRollHolder: upstairsLeft, emptyRoll: bread, fullRoll: apple,
     myCollider: '/Holder:CircleCollider', mySheetOfToiletPaper: /SheetTemplate}
- name: Downstairs
  components:
  - {type: SpriteRenderer, sprite: apple}
  - {type: ENV_ToiletRollHolder, thisToiletRollHolder: downstairsRight, emptyRoll: bread, fullRoll: apple,
     mySheetOfToiletPaper: /SheetTemplate}
- {name: SheetTemplate, active: false}
- name: Elsewhere
)";

TEST_F(PaperHolders, SheetsComeOffUntilTheRollIsEmptyAndTheCountIsKeptForTheRun) {
    Load(kBathroom, 1);
    game::PERSISTENCE& store = *game::PERSISTENCE::instance;
    EXPECT_EQ(Holder().sheetsRemaining, 3);
    EXPECT_EQ(store.toiletRollHolderUpstairsLeft.GetObject(), &Holder());
    // a holder whose kept count is 0 starts empty
    EXPECT_TRUE(Get<ENV_ToiletRollHolder>("/Downstairs").empty);
    EXPECT_EQ(Get<engine::SpriteRenderer>("/Downstairs").sprite.name, "bread");

    Holder().DispenseSheetOfToiletPaper();
    Holder().DispenseSheetOfToiletPaper();
    EXPECT_EQ(Kept(), 2u);  // each pulled sheet is followed by a new one hanging, a prop
    EXPECT_NEAR(game::PERSIST_PROPS::instance->allProps.back()->position().x, 2, 1e-4f);
    EXPECT_EQ(store.sheetsLeftUpstairs01, 1);
    EXPECT_TRUE(Logged(" Just dispensed sheet ... 1 sheets left"));
    Holder().DispenseSheetOfToiletPaper();  // the last sheet: the empty roll, nothing hangs
    EXPECT_TRUE(Holder().empty);
    EXPECT_EQ(Roll(), "bread");
    EXPECT_EQ(Kept(), 2u);
    EXPECT_EQ(store.sheetsLeftUpstairs01, 0);
    // pulling at an empty holder gives nothing and counts nothing
    engine::Log::Clear();
    Holder().DispenseSheetOfToiletPaper();
    EXPECT_EQ(Holder().sheetsRemaining, 0);
    EXPECT_EQ(Kept(), 2u);
    EXPECT_FALSE(Logged("Just dispensed"));

    // away to another scene and back: still empty
    Load("objects: [{name: Street}]", 2);
    EXPECT_EQ(store.toiletRollHolderUpstairsLeft.GetObject(), nullptr);
    Load(kBathroom, 1);
    EXPECT_TRUE(Holder().empty);
    EXPECT_EQ(Roll(), "bread");

    // a fresh roll: ten sheets, one hanging, the full roll; a second roll does nothing
    Holder().ReplaceToiletRoll();
    EXPECT_FALSE(Holder().empty);
    EXPECT_EQ(Holder().sheetsRemaining, 10);
    EXPECT_EQ(store.sheetsLeftUpstairs01, 10);
    EXPECT_EQ(Roll(), "apple");
    EXPECT_EQ(Kept(), 3u);
    Holder().ReplaceToiletRoll();
    EXPECT_EQ(Kept(), 3u);
    engine::Log::Clear();
    Holder().DispenseSheetOfToiletPaper();
    EXPECT_TRUE(Logged(" Just dispensed sheet ... 9 sheets left"));
}

TEST_F(PaperHolders, ARollOverTheHolderIsToldWhetherItIsEmpty) {
    world().types().Add<RollNote>();
    Load(R"(objects:
- name: GameState
  components: [{type: PERSISTENCE, sheetsLeftUpstairs01: 1}]
- name: Holder
  position: [2, 1, 0]
  components:
  - {type: CircleCollider, radius: 0.5}
  - {type: ENV_ToiletRollHolder, thisToiletRollHolder: upstairsLeft, myCollider: '/Holder:CircleCollider'}
- name: ToiletRoll
  tag: ToiletRoll
  position: [8, 1, 0]
  components: [{type: Body, bodyType: Kinematic}, {type: BoxCollider, size: [0.5, 0.5]}, {type: RollNote}]
- name: Soap
  position: [8, 1, 0]
  components: [{type: Body, bodyType: Kinematic}, {type: BoxCollider, size: [0.5, 0.5]}, {type: RollNote}]
)");
    for (const char* path : {"/ToiletRoll", "/Soap"}) Obj(path).SetPosition({2, 1, 0});
    Step(2);
    Holder().DispenseSheetOfToiletPaper();  // now empty
    for (const char* path : {"/ToiletRoll", "/Soap"}) Obj(path).SetPosition({8, 1, 0});
    Step(2);
    EXPECT_EQ(Get<RollNote>("/ToiletRoll").told, (std::vector<std::string>{"over full Holder", "off empty Holder"}));
    EXPECT_TRUE(Get<RollNote>("/Soap").told.empty());  // only rolls tagged "ToiletRoll"
}

TEST_F(PaperHolders, TheKitchenRollIsShownInItsOwnSceneOnlyAndKeptForTheRun) {
    const char* kitchen = R"(objects:
- name: GameState
  components: [{type: PERSISTENCE, PropsParent: /GameState/PropsParent}, {type: PERSIST_PROPS}]
  children: [{name: PropsParent}]
- name: KitchenRoll
  components:
  - {type: SpriteRenderer, sprite: apple}
  - {type: CircleCollider, radius: 0.5}
  - {type: ENV_KitchenRollHolder, holderIsOnLevel: 1, sheetsRemaining: 2, emptyRoll: bread, fullRoll: apple,
     mySheetOfKitchenPaper: /KitchenRoll/Sheet}
  children: [{name: Sheet, active: false}]
)";
    Load(kitchen, 1);
    ENV_KitchenRollHolder* holder = ENV_KitchenRollHolder::instance.get();
    ASSERT_NE(holder, nullptr);
    auto shown = [&] {
        return holder->object().localScale().x == 1 && holder->object().GetComponent<engine::CircleCollider>()->enabled();
    };
    EXPECT_TRUE(shown());
    holder->DispenseSheetOfToiletPaper();
    EXPECT_EQ(holder->sheetsRemaining, 1);
    Load("objects: [{name: Shop}]", 2);
    ASSERT_EQ(ENV_KitchenRollHolder::instance.get(), holder);
    EXPECT_FALSE(shown());
    Load("objects: [{name: Street}]", 3);
    EXPECT_FALSE(shown());  // hidden in any scene but its own
    Load(kitchen, 1);  // the house again: its own copy goes, the kept one is shown
    EXPECT_EQ(ENV_KitchenRollHolder::instance.get(), holder);
    std::vector<ENV_KitchenRollHolder*> all;
    world().FindComponents(all);
    EXPECT_EQ(all.size(), 1u);
    EXPECT_TRUE(shown());
    EXPECT_EQ(holder->sheetsRemaining, 1);
    holder->DispenseSheetOfToiletPaper();
    EXPECT_TRUE(holder->empty);
    EXPECT_EQ(holder->object().GetComponent<engine::SpriteRenderer>()->sprite.name, "bread");
    holder->ReplaceKitchenRoll();
    EXPECT_EQ(holder->sheetsRemaining, 10);
    EXPECT_EQ(game::PERSIST_PROPS::instance->allProps.size(), 2u);
}

// The pool lets its six sheets fall one by one, the sixth first, each as a released
// prop, and then nothing more.
class FallingSheet : public engine::Component, public game::ReleasedProp {
    ENGINE_COMPONENT(FallingSheet)
public:
    void OnTouchEnded() override { envtest::Released().push_back(object().name()); }
};

TEST_F(PaperHolders, ThePoolLetsItsSheetsFallLastFirstThenStops) {
    envtest::Released().clear();
    world().types().Add<FallingSheet>();
    std::string scene = "objects:\n- name: Pool\n  position: [4, 2, 0]\n  components:\n  - {type: TEMP_ToiletPaperPool";
    for (int i = 1; i <= 6; ++i) scene += ", Sheet0" + std::to_string(i) + ": /S" + std::to_string(i);
    scene += "}\n";
    for (int i = 1; i <= 6; ++i)
        scene += "- {name: S" + std::to_string(i) + ", active: false, components: [{type: FallingSheet}]}\n";
    Load(scene);
    auto& pool = Get<game::TEMP_ToiletPaperPool>("/Pool");
    for (int i = 0; i < 7; ++i) pool.DispenseSheet();
    EXPECT_EQ(envtest::Released(), (std::vector<std::string>{"S6", "S5", "S4", "S3", "S2", "S1"}));
    EXPECT_EQ(pool.leftInPool, 0);
    EXPECT_TRUE(Obj("/S6").activeSelf());
    EXPECT_NEAR(Obj("/S1").position().x, 4, 1e-4f);
}

}  // namespace
