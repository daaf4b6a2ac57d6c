/*
 * Checks how a tap is routed to a fixture according to the flags set on the tapped object, and how
 * a separate tapable toggles on presses. Fixture calls are observed through a journal written by
 * fakes, while scene changes and the lift run the real components and are checked by their
 * analytics event and state. The log shows when a flag is set but its fixture is not found.
 */
#include <gtest/gtest.h>

#include "game/input/fixed_tapable.h"
#include "game/environment/elevator.h"
#include "game/input/tap_controller.h"
#include "engine/services/services.h"
#include "game/world/navigation/ui_scene_change.h"
#include "tests/game/input/fakes.h"

using game::Tap_Controller;

namespace {

// Each object sets up one routing rule: several flags at once, a fixture on a parent, a fixture
// beside the tap object, no flag, or a flag without its fixture.
const char* kTapScene = R"(
objects:
  - name: LampAndDoor
    components:
      - {type: Tap_Controller, triggerLamp: true, triggerDoor: true}
      - {type: ENV_Door}
      - {type: ENV_Lamp}
  - name: Door
    components: [{type: ENV_Door}]
    children:
      - name: Frame
        children:
          - name: Zone
            components: [{type: Tap_Controller, triggerDoor: true}]
  - name: LampAbove
    components: [{type: ENV_Lamp}]
    children:
      - name: Zone
        components: [{type: Tap_Controller, triggerLamp: true}]
  - name: Roll
    components: [{type: ENV_ToiletRollHolder}]
    children:
      - name: Zone
        components: [{type: Tap_Controller, triggerToiletPaper: true}]
  - name: Stairs
    components:
      - {type: Tap_Controller, triggerElevator: true, triggerStaircaseButton: true}
      - {type: UI_SceneChange, SceneIndex: 3}
  - name: Lift
    components:
      - {type: Tap_Controller, triggerElevatorWithNumber: true}
      - {type: UI_SceneChange, Elevator: "/LiftCar", ElevatorTargetFloor: 4}
  - name: LiftCar
    components: [{type: ENV_Elevator, thisElevator: numbers}]
  - name: Plant
    components:
      - {type: Tap_Controller, triggerPlant: true}
      - {type: ENV_Plain}
      - {type: ENV_GrowingPlant}
  - name: Plain
    components: [{type: Tap_Controller}, {type: ENV_Lamp}]
  - name: Radio
    components: [{type: Tap_Controller, triggerRadio: true}]
)";

class TapControllerTest : public gametest::GameWorldTest {
protected:
    // The types must be registered before LoadScene, because the scene text names them.
    void SetUp() override {
        game::RegisterGameNavigationTypes(world.types());
        game::RegisterGameEnvironmentTypes(world.types());
        fakes::RegisterFakes(world.types());  // after the real fixtures, so the journaling ones take their names
        LoadScene(kTapScene);
    }
};

TEST_F(TapControllerTest, FirstSetFlagDecidesAndItsFixtureIsFound) {
    struct Case {
        const char* tapObject;
        const char* call;     // expected journal line, "" for none
        bool reportsMissing;  // "ERROR INSIDE : Tap_Controller > OnTap()"
    };
    // One loaded scene serves all the rows. For example, /Door/Frame/Zone has its door two levels
    // up and still reaches it, while /LampAbove/Zone has its lamp one level up and gets the error
    // instead.
    const Case cases[] = {
        {"/LampAndDoor", "ENV_Lamp.FlipLampState /LampAndDoor", false},  // the lamp is tested before the door
        {"/Door/Frame/Zone", "ENV_Door.ActivateDoor /Door", false},      // a door is looked for up the parents
        {"/LampAbove/Zone", "", true},                                    // a lamp only on the tap object itself
        {"/Roll/Zone", "", false},                                        // the toilet roll swallows the tap
        {"/Stairs", "", false},  // the real scene-change buttons: checked below
        {"/Lift", "", false},
        {"/Plant", "ENV_GrowingPlant.Grow /Plant", false},                // the last kind, beside another component
        {"/Plain", "", false},                                            // no flag: nothing
        {"/Radio", "", true},                                             // a fixture kind not in this build
    };
    for (const Case& c : cases) {
        // The journal and the log outlive a tap, so both are emptied here; otherwise a row would
        // also see the calls and errors of the rows before it.
        gametest::Journal().clear();
        engine::Log::Clear();
        Get<Tap_Controller>(c.tapObject).OnTap();
        // An empty call must become an empty list, not a list holding one empty string, or it
        // would never equal an empty journal.
        const std::vector<std::string> want = *c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{};
        EXPECT_EQ(gametest::Journal(), want) << c.tapObject;
        // Compared in both directions, so an unexpected error fails a row just as a missing one
        // does.
        EXPECT_EQ(engine::Log::Contains("ERROR INSIDE : Tap_Controller > OnTap()"), c.reportsMissing) << c.tapObject;
    }
}

TEST_F(TapControllerTest, SceneChangeFlagsCallTheirOwnButtonOperation) {
    // The staircase flag comes before the lift's: a plain scene change, no lift asked.
    engine::Log::Clear();
    // Events are counted from here, so ones already recorded do not matter.
    const size_t eventsBefore = engine::Services::analytics().Events().size();
    Get<Tap_Controller>("/Stairs").OnTap();
    const auto& events = engine::Services::analytics().Events();
    // An ASSERT, because the call to back() below needs at least one event.
    ASSERT_EQ(events.size(), eventsBefore + 1);
    EXPECT_EQ(events.back().name, "SceneChange");
    EXPECT_FALSE(engine::Log::Contains("ChangeSceneWithElevator")) << "the lift flag is not the first set one";

    // A numbered lift button has its lift close the doors for its floor.
    Get<Tap_Controller>("/Lift").OnTap();
    // The lift is reached through the button's Elevator path, and its floor 4 comes from the
    // button's ElevatorTargetFloor.
    auto& lift = Get<game::ENV_Elevator>("/LiftCar");
    EXPECT_EQ(lift.targetFloor, 4);
    // Compares addresses: the lift must hold the very button component that was tapped, not just
    // one with equal values.
    EXPECT_EQ(lift.NumberedButton.get(), &Get<game::UI_SceneChange>("/Lift"));
}

TEST_F(TapControllerTest, AMissingFixtureIsReportedOnceNotOnEveryTap) {
    engine::Log::Clear();
    // Both taps go to the same component, so the second one meets the fixture already reported as
    // missing.
    auto& radio = Get<Tap_Controller>("/Radio");
    radio.OnTap();
    radio.OnTap();
    int reports = 0;
    // Counts exact texts, since a Contains check could not tell one report from two.
    for (const engine::LogMessage& m : engine::Log::Messages())
        if (m.text == "ERROR INSIDE : Tap_Controller > OnTap() triggerRadio set on /Radio but no ENV_Radio.PlayRadio() to call")
            ++reports;
    EXPECT_EQ(reports, 1);
}

TEST_F(TapControllerTest, FixedTapableTogglesOnPressesOnItsOwnCollider) {
    // The scene from SetUp has no camera or collider, and this test presses at world positions, so
    // it loads one that has both.
    LoadScene(R"(
objects:
  - name: Camera
    position: [0, 0, -100]
    components: [{type: CameraView, orthographicSize: 5}]
  - name: Bunting
    position: [2, 2, 0]
    components: [{type: BoxCollider}, {type: Animator}, {type: FixedTapable, myAnimator: "/Bunting:Animator"}]
)");
    Frames();
    auto& tapable = Get<game::FixedTapable>("/Bunting");
    EXPECT_FALSE(tapable.FT_active);
    // Frames run between down and up so that the press and the release are seen separately.
    auto press = [&](float x, float y) {
        Down(0, x, y);
        Frames();
        Up(0, x, y);
        Frames(2);
    };
    press(2, 2);
    EXPECT_TRUE(tapable.FT_active);
    press(-3, -3);  // elsewhere
    EXPECT_TRUE(tapable.FT_active);
    // Off the centre at (2, 2) by 0.3 and 0.2 but still on the collider, so the state goes true,
    // true, false over the three presses.
    press(2.3f, 1.8f);
    EXPECT_FALSE(tapable.FT_active);
}

}  // namespace
