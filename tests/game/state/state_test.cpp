/*
 * Checks that FSM and PERSISTENCE take their fields from scene YAML, stay single instances across
 * scene changes, and give out slot pointers only for numbers in range. The fixture clears the
 * static instances first and writes each scene to a temporary folder, so whatever a test finds
 * came from its own loads. Tests change values after loading to tell the running state from data
 * read again.
 */
#include <gtest/gtest.h>

#include "game/world/state/fsm.h"
#include "game/world/state/persistence.h"
#include "tests/game/state/game_test_world.h"

using game::FSM;
using game::PERSISTENCE;

namespace {

// Curtain sits under a kept object and SceneOnly is a root of its own, so a scene change must
// spare the first and remove the second.
const char* kFirstScene = R"(
objects:
  - name: GameState
    components:
      - type: FSM
        BonusLevelSceneIndex: 5
        StartSceneIndex: 1
  - name: WorldStore
    components:
      - type: PERSISTENCE
        sheetsLeftUpstairs01: 7
        showingFurBehindCostumes: [true, false, true]
        furColours: ["#FF8AC5", "#202020"]
        currentGym: football
        carSeatLocation03: [4.5, -2]
    children:
      - name: Curtain
  - name: SceneOnly
)";

// Holds neither component, so an FSM or store found after loading it must have come from the scene
// before.
const char* kOtherScene = R"(
objects:
  - name: Street
)";

class StateTest : public gametest::GameWorldTest {};

// Goes from scene 0 to 1 and back. The second load of scene 0 brings its own FSM and a store with
// 7 sheets; the first objects must win, which the unchanged addresses, the single instances and
// the value 3 show.
TEST_F(StateTest, FirstSceneLoadedAgainKeepsTheRunningWorldState) {
    UseSceneSet({kFirstScene, kOtherScene});
    LoadIndex(0);
    Frames();
    FSM* fsm = FSM::instance.get();
    PERSISTENCE* store = PERSISTENCE::instance.get();
    ASSERT_NE(fsm, nullptr);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(fsm->BonusLevelSceneIndex, 5);
    EXPECT_EQ(store->sheetsLeftUpstairs01, 7);

    // The run changes the world, then travels away and back to the first scene.
    store->sheetsLeftUpstairs01 = 3;
    store->LabCabinetIsOpen = true;
    store->dollInBed04 = 12;
    FSM::dollCount = 10;
    LoadIndex(1);
    Frames();
    EXPECT_EQ(world.FindByPath("/SceneOnly"), nullptr);
    ASSERT_NE(world.FindByPath("/WorldStore/Curtain"), nullptr) << "children of a kept object survive";
    LoadIndex(0);
    Frames();

    EXPECT_EQ(FSM::instance.get(), fsm);
    EXPECT_EQ(PERSISTENCE::instance.get(), store);
    std::vector<FSM*> fsms;
    std::vector<PERSISTENCE*> stores;
    world.FindComponents(fsms, true);
    world.FindComponents(stores, true);
    EXPECT_EQ(fsms.size(), 1u);
    EXPECT_EQ(stores.size(), 1u);
    EXPECT_EQ(store->sheetsLeftUpstairs01, 3) << "the later copy's data is ignored";
    EXPECT_TRUE(store->LabCabinetIsOpen);
    EXPECT_EQ(store->dollInBed04, 12);
    EXPECT_EQ(FSM::dollCount, 10);
    FSM::dollCount = 0;
}

TEST_F(StateTest, SceneDataFillsTablesAndGymStartsAsBasketball) {
    LoadScene(kFirstScene);
    PERSISTENCE& store = Get<PERSISTENCE>("/WorldStore");
    ASSERT_EQ(store.showingFurBehindCostumes.size(), 3u);
    EXPECT_TRUE(store.showingFurBehindCostumes[0].value);
    EXPECT_FALSE(store.showingFurBehindCostumes[1].value);
    EXPECT_TRUE(store.showingFurBehindCostumes[2].value);
    EXPECT_EQ(store.furColours.size(), 2u);
    EXPECT_FLOAT_EQ(store.carSeatLocation03.x, 4.5f);
    // Has to be checked before any frame runs: loading keeps the scene's football, and the first
    // frame replaces it with basketball.
    EXPECT_EQ(store.currentGym, PERSISTENCE::gymConfiguration::football);
    Frames();
    EXPECT_EQ(store.currentGym, PERSISTENCE::gymConfiguration::basketball);
}

TEST_F(StateTest, BrokenFieldIsReportedWithFileLineAndField) {
    Write("bad.yaml", R"(
objects:
  - name: WorldStore
    components:
      - type: PERSISTENCE
        showingFurBehindCostumes: [true, maybe]
)");
    auto error = world.LoadSceneFile("bad.yaml", 0);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->line, 6);
    EXPECT_NE(error->field.find("showingFurBehindCostumes"), std::string::npos) << error->ToString();
    // A scene refused for bad data must not leave a store registered; the fixture had emptied the
    // instance beforehand.
    EXPECT_EQ(PERSISTENCE::instance.get(), nullptr);
}

TEST_F(StateTest, SlotNumbersAreCheckedBeforeUse) {
    LoadScene(kFirstScene);
    PERSISTENCE& s = Get<PERSISTENCE>("/WorldStore");
    struct Case {
        const char* what;
        // Untyped pointers let one table compare the addresses of fields of different types.
        void* expected;  // nullptr: refused
        void* got;
    };
    const char* caller = "ENV_Bed > PutDollToBed()";
    // Beds count from 1 to 9 and car seats from 1 to 8, while machine slots, tickets and docs
    // count from 0, so slot 4 is fifthProp and doc 5 is sixthDoc. Numbers just outside a range
    // must give nullptr.
    const Case cases[] = {
        {"bed 1", &s.isOccupiedBed01, s.IsOccupiedBed(1, caller)},
        {"bed 9", &s.dollInBed09, s.DollInBed(9, caller)},
        {"bed 0", nullptr, s.IsOccupiedBed(0, caller)},
        {"bed 10", nullptr, s.TransformBed(10, caller)},
        {"seat 8", &s.carSeatLocation08, s.CarSeatLocation(8, caller)},
        {"seat 9", nullptr, s.DollInCarSeat(9, caller)},
        {"seat -1", nullptr, s.DollInCarSeat(-1, caller)},
        {"machine slot 4", &s.fifthProp, s.MachineProp(4, caller)},
        {"machine slot 5", nullptr, s.MachineProp(5, caller)},
        {"ticket 0", &s.firstTicket, s.Ticket(0, caller)},
        {"ticket 6 (counter at its end)", nullptr, s.Ticket(6, caller)},
        {"doc 5", &s.sixthDoc, s.Doc(5, caller)},
        {"doc 6", nullptr, s.Doc(6, caller)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.what;
    }
    EXPECT_TRUE(engine::Log::Contains("ERROR INSIDE : ENV_Bed > PutDollToBed()"));
}

}  // namespace
