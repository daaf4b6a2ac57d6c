// Doors: what a tap opens and closes, blocks and reveals, for each kind of door; the
// machine behind a door; double and sliding doors; the school front door's deliveries.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/environment/door.h"
#include "game/environment/front_door_school.h"
#include "game/environment/sliding_doors.h"
#include "game/world/state/persistence.h"
#include "tests/game/environment/fixture_world.h"

namespace {

// Each test loads a scene from text, taps objects by path and reads back the flags, sprites, clips
// and colliders that the tap changed. The unnamed namespace that is opened again further down is
// the same one within this source file, so the lift tests use this fixture as well.
class Doors : public envtest::FixtureWorld {
public:
    // Reads the flag that the scene texts write as "active: false". Masks, seats and the sliding
    // doors' blockers are switched this way, as whole objects.
    bool Shown(const std::string& path) { return Obj(path).activeSelf(); }
    // Reads the collider's own enabled flag, not the object's active flag. The hinged doors leave
    // their collider objects active and switch the component, so Shown() could not see the change.
    bool On(const std::string& path) { return Get<engine::BoxCollider>(path).enabled(); }
};

// A machine behind a door: notes what the door switched.
class Machine : public engine::Component, public game::DoorMachine {
    ENGINE_COMPONENT(Machine)
public:
    // What MachineKind() reports to the door, to be matched against the door's typeOfMachine. The
    // scene text sets it, and an entry that leaves it out stands for an oven.
    game::ENV_Door::MachineType kind = game::ENV_Door::MachineType::Oven;
    // Keeps each call in order instead of the last value, so a test sees how often the machine was
    // told as well as what. An oven door opened and shut once leaves {false, true}.
    std::vector<bool> switched;
    game::ENV_Door::MachineType MachineKind() const override { return kind; }
    void SwitchedByDoor(bool on) override { switched.push_back(on); }
    // Registers kind as a field, which is what lets the scene text write "kind: WashingMachine".
    // The history is not registered, so a newly made machine starts with none.
    static void Reflect(engine::TypeBuilder<Machine>& t) { t.ENGINE_FIELD(kind); }
};

// One door of each kind, each with its two colliders and what it reveals; the tap zone
// of the toilet door is a child of the door.
const char* kDoors = R"(objects:
- name: Room
  components:
  - {type: Tap_Controller, triggerDoor: true}
  - {type: SpriteRenderer, sprite: door_house, sortingOrder: 1}
  - {type: SoundSource, clip: door_close}
  - {type: ENV_Door, closedDoor: door_house, openDoor: apple, openClip: door_open, closeClip: door_close,
     DoorColliderOpened: '/Room/Opened:BoxCollider', DoorColliderClosed: '/Room/Closed:BoxCollider',
     isOutsideDoor: true, maskGO: /Room/Mask, hasRailing: true, closedRailing: bread, openRailing: cheese,
     myRailingRenderer: '/Room/Railing:SpriteRenderer'}
  children:
  - {name: Opened, components: [{type: BoxCollider, enabled: false}]}
  - {name: Closed, components: [{type: BoxCollider}]}
  - {name: Mask}
  - {name: Railing, components: [{type: SpriteRenderer, sprite: bread}]}
- name: Toilet
  components:
  - {type: SpriteRenderer, sprite: door_house}
  - {type: ENV_Door, closedDoor: door_house, openDoor: apple, isToiletDoor: true, ToiletSeatGO: /Seat,
     DoorColliderOpened: '/Toilet/Opened:BoxCollider', DoorColliderClosed: '/Toilet/Closed:BoxCollider'}
  children:
  - {name: Opened, components: [{type: BoxCollider, enabled: false}]}
  - {name: Closed, components: [{type: BoxCollider}]}
  - name: Frame
    children:
    - name: Zone
      components: [{type: Tap_Controller, triggerDoor: true}]
- {name: Seat, active: false}
- name: Car
  components:
  - {type: Tap_Controller, triggerDoor: true}
  - {type: SpriteRenderer, sprite: door_house}
  - {type: ENV_Door, closedDoor: door_house, openDoor: apple, isCarDoor: true, CarSeats: [/Seat1, /Seat2]}
- {name: Seat1, active: false}
- {name: Seat2, active: false}
- name: Curtain
  components:
  - {type: Tap_Controller, triggerDoor: true}
  - {type: SpriteRenderer, sprite: door_house}
  - {type: ENV_Door, closedDoor: door_house, openDoor: apple, isChangingRoomCurtain: true,
     ChangingRoomColliders: /ChangingRoom}
- {name: ChangingRoom, active: false}
- name: Oven
  components:
  - {type: Tap_Controller, triggerDoor: true}
  - {type: SpriteRenderer, sprite: door_house}
  - {type: ENV_Door, closedDoor: door_house, openDoor: apple, isConnectedToMachine: true, MachineGO: /OvenMachine,
     typeOfMachine: Oven, DoorColliderOpened: '/Oven/Opened:BoxCollider', DoorColliderClosed: '/Oven/Closed:BoxCollider'}
  children:
  - {name: Opened, components: [{type: BoxCollider, enabled: false}]}
  - {name: Closed, components: [{type: BoxCollider}]}
- name: OvenMachine
  components: [{type: Machine, kind: WashingMachine}, {type: Machine, kind: Oven}]
- name: Dishwasher
  components:
  - {type: Tap_Controller, triggerDoor: true}
  - {type: SpriteRenderer, sprite: door_house}
  - {type: ENV_Door, closedDoor: door_house, openDoor: apple, isConnectedToMachine: true, MachineGO: /DishMachine,
     typeOfMachine: Dishwasher}
- name: DishMachine
  components: [{type: Machine, kind: Dishwasher}]
- name: Washer
  components:
  - {type: Tap_Controller, triggerDoor: true}
  - {type: SpriteRenderer, sprite: door_house}
  - {type: ENV_Door, closedDoor: door_house, openDoor: apple, isConnectedToMachine: true, MachineGO: /WashMachine,
     typeOfMachine: WashingMachine, DoorColliderOpened: '/Washer/Opened:BoxCollider',
     DoorColliderClosed: '/Washer/Closed:BoxCollider'}
  children:
  - {name: Opened, components: [{type: BoxCollider}]}
  - {name: Closed, components: [{type: BoxCollider}]}
- name: WashMachine
  components: [{type: Machine, kind: WashingMachine}]
)";

TEST_F(Doors, ATapOpensAndClosesEachKindOfDoor) {
    // The scene names the type Machine, so it has to be registered before Load reads the text.
    world().types().Add<Machine>();
    Load(kDoors);
    // One row for each door. The tap object and the door are the same except for the toilet, where
    // the tap lands on a zone two levels below the object that holds the ENV_Door.
    struct Case {
        const char* tap;   // the tap object
        const char* door;  // the door
        const char* blockOpen;    // its colliders, "" for none
        const char* blockClosed;
        std::vector<std::string> revealed;  // shown exactly while open
        std::vector<std::string> covered;   // shown exactly while closed
    };
    const Case cases[] = {
        {"/Room", "/Room", "/Room/Opened", "/Room/Closed", {}, {"/Room/Mask"}},
        {"/Toilet/Frame/Zone", "/Toilet", "/Toilet/Opened", "/Toilet/Closed", {"/Seat"}, {}},
        {"/Car", "/Car", "", "", {"/Seat1", "/Seat2"}, {}},
        {"/Curtain", "/Curtain", "", "", {"/ChangingRoom"}, {}},
        {"/Oven", "/Oven", "/Oven/Opened", "/Oven/Closed", {}, {}},
    };
    // The rows share one loaded scene. Each door is tapped twice and ends closed again, so no row
    // depends on the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        // The doors start closed, so the first tap has to open and the second has to close.
        // Swapping the two values would fail at the first check.
        for (bool open : {true, false}) {
            SCOPED_TRACE(open ? "opened" : "closed");
            Tap(c.tap);
            EXPECT_EQ(Get<game::ENV_Door>(c.door).doorOpen, open);
            const auto& view = Get<engine::SpriteRenderer>(c.door);
            EXPECT_EQ(view.sprite.name, open ? "apple" : "door_house");
            // An open door is drawn one step further forward, at 2, and goes back to 1 when
            // closed. This holds too for the doors whose scene entry gives no sortingOrder; only
            // the room door writes the 1 itself.
            EXPECT_EQ(view.sortingOrder, open ? 2 : 1);
            // An empty path has the terminating zero as its first character, so the car and the
            // curtain skip the collider checks instead of looking up an object with no name.
            if (*c.blockOpen) {
                EXPECT_EQ(On(c.blockOpen), open);
                EXPECT_EQ(On(c.blockClosed), !open);
            }
            for (const auto& path : c.revealed) EXPECT_EQ(Shown(path), open) << path;
            for (const auto& path : c.covered) EXPECT_EQ(Shown(path), !open) << path;
            Step();
        }
    }
    // the railing and the clips of the room door
    Tap("/Room");
    // The loop above left the room door closed after two taps, so this third tap opens it and the
    // railing takes its open sprite.
    EXPECT_EQ(Get<engine::SpriteRenderer>("/Room/Railing").sprite.name, "cheese");
    // The source is loaded with door_close, so finding door_open here shows that the door changed
    // the clip before starting the sound.
    EXPECT_EQ(Get<engine::SoundSource>("/Room").clip.name, "door_open");
    EXPECT_TRUE(SoundStarted("/Room"));
    Step();
    Tap("/Room");
    EXPECT_EQ(Get<engine::SpriteRenderer>("/Room/Railing").sprite.name, "bread");
    EXPECT_EQ(Get<engine::SoundSource>("/Room").clip.name, "door_close");
    EXPECT_TRUE(SoundStarted("/Room"));
}

TEST_F(Doors, TheMachineBehindADoorIsToldOnlyByItsOwnKind) {
    world().types().Add<Machine>();
    Load(kDoors);
    for (const char* door : {"/Oven", "/Dishwasher", "/Washer"}) {
        // Two taps from closed give one opening and one closing, hence exactly two entries in the
        // history of a machine that is told.
        Tap(door);  // open
        Tap(door);  // close
    }
    // the oven's light is on while its door is shut; the machine of another kind on the
    // same object is not told
    const auto& ovenMachines = Obj("/OvenMachine").components();
    // Two components of the same type sit on this object, so they are picked by their place in the
    // scene's list: first the washing machine, then the oven. The casts are valid because the
    // scene puts nothing but Machine components there.
    EXPECT_TRUE(static_cast<Machine*>(ovenMachines[0].get())->switched.empty());
    // The oven gets the opposite of the door's state: false on opening, true on closing. The
    // dishwasher and the washing machine below get the state as it is, so their order is true,
    // false.
    EXPECT_EQ(static_cast<Machine*>(ovenMachines[1].get())->switched, (std::vector<bool>{false, true}));
    EXPECT_EQ(Get<Machine>("/DishMachine").switched, (std::vector<bool>{true, false}));
    EXPECT_EQ(Get<Machine>("/WashMachine").switched, (std::vector<bool>{true, false}));
    // a washing machine's door never changes what blocks
    EXPECT_TRUE(On("/Washer/Opened"));
    // Both colliders start enabled in the scene, unlike those of the other doors. If this door
    // switched them in the usual way, closing it would have turned Opened off and this pair of
    // checks would fail.
    EXPECT_TRUE(On("/Washer/Closed"));
    // A third tap leaves the door open, so the colliders are checked in that state too.
    Tap("/Washer");
    EXPECT_TRUE(On("/Washer/Opened"));
    EXPECT_TRUE(On("/Washer/Closed"));
}

TEST_F(Doors, DoubleAndSlidingDoors) {
    Load(R"(objects:
- name: Double
  components:
  - {type: Tap_Controller, triggerDoubleDoor: true}
  - {type: SpriteRenderer, sprite: door_house}
  - {type: ENV_DoubleDoor, closedDoor: door_house, openDoor: apple, isMaskingDoll: true, maskGO: /Mask,
     isToiletDoor: true, ToiletSeatGO: /Seat, LeftDoorColliderOpened: '/Double/L:BoxCollider',
     RightDoorColliderOpened: '/Double/R:BoxCollider', DoorColliderClosed: '/Double/C:BoxCollider'}
  children:
  - {name: L, components: [{type: BoxCollider, enabled: false}]}
  - {name: R, components: [{type: BoxCollider, enabled: false}]}
  - {name: C, components: [{type: BoxCollider}]}
- {name: Mask}
- {name: Seat, active: false}
- name: Sliding
  components:
  - {type: Tap_Controller, triggerSlidingDoors: true}
  - {type: Animator, controller: sliding_doors}
  - {type: ENV_SlidingDoors, ClosedDoorCollider: /Sliding/Shut, OpenDoorColliders: /Sliding/Open}
  children:
  - {name: LeftLeaf}
  - {name: RightLeaf}
  - {name: Shut}
  - {name: Open, active: false}
)");
    // Both doors start closed and are tapped once in each pass, so the first pass opens them and
    // the second closes them. The double door has one collider for the closed state and two, one
    // for each side, for the open state.
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "opened" : "closed");
        Tap("/Double");
        EXPECT_EQ(Get<game::ENV_DoubleDoor>("/Double").doorOpen, open);
        EXPECT_EQ(Get<engine::SpriteRenderer>("/Double").sprite.name, open ? "apple" : "door_house");
        EXPECT_EQ(Get<engine::BoxCollider>("/Double/L").enabled(), open);
        EXPECT_EQ(Get<engine::BoxCollider>("/Double/R").enabled(), open);
        EXPECT_EQ(Get<engine::BoxCollider>("/Double/C").enabled(), !open);
        EXPECT_EQ(Obj("/Mask").activeSelf(), !open);
        EXPECT_EQ(Obj("/Seat").activeSelf(), open);

        // sliding doors: nothing blocks while they move; the animation's end switches on
        // the colliders of the state reached
        Tap("/Sliding");
        // The flag changes with the tap, well before the movement ends. Code that reads doorsOpen
        // therefore learns the state being moved to, while the two blocker objects tell whether it
        // has been reached.
        EXPECT_EQ(Get<game::ENV_SlidingDoors>("/Sliding").doorsOpen, open);
        EXPECT_FALSE(Obj("/Sliding/Shut").activeSelf());
        EXPECT_FALSE(Obj("/Sliding/Open").activeSelf());
        // Sixty steps are one second, time enough for the sliding animation to reach its end and
        // switch on one of the two blockers.
        Step(60);
        EXPECT_EQ(Obj("/Sliding/Open").activeSelf(), open);
        EXPECT_EQ(Obj("/Sliding/Shut").activeSelf(), !open);
    }
    // These lines are looked for after both passes, so the test does not say which tap wrote
    // which.
    EXPECT_TRUE(Logged("mayo 4"));
    EXPECT_TRUE(Logged("mayo 3"));
    EXPECT_TRUE(Logged("mayo 2"));
}

// The delivery button the front door gives back.
class DeliveryButton : public engine::Component, public game::DeliveryButton {
    ENGINE_COMPONENT(DeliveryButton)
public:
    // Starts at zero with each newly made button, so after every load the expected count is 1 and
    // not a running total.
    int reactivated = 0;
    void ReactivateButton() override { ++reactivated; }
};

TEST_F(Doors, SchoolDeliveriesComeInTurnForTheWholeRun) {
    world().types().Add<DeliveryButton>();
    const char* scene = R"(objects:
- name: GameState
  components:
  - {type: PERSISTENCE}
  - {type: PERSIST_PROPS, iceCreamBag: /GameState/IceCream, pizzaBox: /GameState/Pizza, burgerBag: /GameState/Burger}
  children:
  - {name: IceCream, active: false}
  - {name: Pizza, active: false}
  - {name: Burger, active: false}
- name: FrontDoor
  components:
  - {type: Animator, controller: front_door_delivery}
  - {type: ENV_FrontDoor_SCHOOL, DeliveryBoxPosition: [4, -2, 0], iceCreamGuySprite: apple, pizzaGuySprite: bread,
     burgerGuySprite: cheese, mySpriteRenderer: '/FrontDoor/Courier:SpriteRenderer', myController: /Button,
     frontDoorAnimator: '/FrontDoor:Animator'}
  children:
  - {name: Door}
  - {name: Courier, components: [{type: SpriteRenderer}]}
- name: Button
  components: [{type: DeliveryButton}]
)";
    // The fourth row repeats the first, which shows that the order comes round after three
    // couriers. Because the scene is loaded before each delivery, a turn that began again with the
    // scene would give apple every time and fail at the second row.
    const struct {
        const char* courier;
        const char* package;
    } turns[] = {{"apple", "IceCream"}, {"bread", "Pizza"}, {"cheese", "Burger"}, {"apple", "IceCream"}};
    int turn = 0;
    for (const auto& want : turns) {
        SCOPED_TRACE(turn);
        Load(scene);  // the scene is loaded again between deliveries
        // The next line reads through the instance, so the test has to stop here if there is none.
        ASSERT_NE(game::PERSISTENCE::instance.get(), nullptr);
        // The scene text sets no frontDoorAnimator on PERSISTENCE, so it must have been handed
        // over while loading. Comparing addresses makes sure it is the animator of this load and
        // not one from the scene before.
        EXPECT_EQ(game::PERSISTENCE::instance->frontDoorAnimator.get(), &Get<engine::Animator>("/FrontDoor"));
        Get<engine::Animator>("/FrontDoor").SetTrigger("OpenDoor");
        Step(200);  // the whole delivery animation: ActivateDelivery, then CompleteDelivery
        EXPECT_EQ(Get<engine::SpriteRenderer>("/FrontDoor/Courier").sprite.name, want.courier);
        // The package starts as an inactive child of GameState but is looked for at the top of the
        // scene, as in "/Pizza". FindByPath gives a pointer, so a package that never came out
        // shows as null and stops the test before its position is read.
        engine::SceneObject* delivered = world().FindByPath(std::string("/") + want.package);
        ASSERT_NE(delivered, nullptr) << "the package is a plain object of the scene";
        EXPECT_NEAR(delivered->position().x, 4, 1e-4f);
        EXPECT_EQ(Get<DeliveryButton>("/Button").reactivated, 1);
        ++turn;
    }
}

}  // namespace

namespace {

// A lift in the Town set: its buttons close the doors with the game's lift animation,
// and the scene changes only when the doors have shut: a numbered button loads the floor
// it names, a direction lift its up or down button's scene.
TEST_F(Doors, ALiftClosesItsDoorsThenLoadsTheFloorPressed) {
    // A format text: %s takes the kind of lift and %d its direction. Floor3 has SceneIndex 2 but
    // ElevatorTargetFloor 3, so arriving in scene 3 shows that the floor number decides and not
    // the button's own index.
    const char* liftScene = R"(objects:
- name: Lift
  components:
  - {type: Animator, controller: lift_doors}
  - {type: ENV_Elevator, thisElevator: %s, myAnimator: '/Lift:Animator', UpButton: '/Up:UI_SceneChange',
     DownButton: '/Down:UI_SceneChange', direction: %d}
  children: [{name: DoorLeft}, {name: DoorRight}]
- name: Floor3
  layer: 8
  components:
  - {type: Tap_Controller, triggerElevatorWithNumber: true}
  - {type: UI_SceneChange, SceneIndex: 2, ElevatorTargetFloor: 3, Elevator: /Lift}
- name: Up
  layer: 8
  components:
  - {type: Tap_Controller, triggerElevator: true}
  - {type: UI_SceneChange, SceneIndex: 4, ButtonDirection: up, Elevator: /Lift}
- name: Down
  components: [{type: UI_SceneChange, SceneIndex: 5, ButtonDirection: down, Elevator: /Lift}]
)";
    const struct {
        const char* lift;
        const char* tap;
        int direction;  // set on the lift before the tap (a numbered lift ignores it)
        int scene;      // loaded once the doors have shut
    } cases[] = {{"numbers", "/Floor3", 0, 3}, {"direction", "/Up", 0, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tap);
        Restart();
        // The result holds a value when loading the set failed, so an empty one is the success
        // case.
        ASSERT_FALSE(runtime->LoadSet("town").has_value());
        char text[2048];
        std::snprintf(text, sizeof text, liftScene, c.lift, c.direction);
        // Starts in scene 1, which is the target of neither case (3 and 4), so staying and moving
        // cannot be confused.
        Load(text, 1);
        Tap(c.tap);
        Step(30);  // half a second: the doors are still closing
        // The tap alone must not change the scene: a load that did not wait for the doors would
        // already show here.
        EXPECT_EQ(world().activeSceneIndex(), 1);
        EXPECT_EQ(Get<engine::Animator>("/Lift").CurrentState(), "Closing");
        Step(90);  // shut, the curtain, the load
        EXPECT_EQ(world().activeSceneIndex(), c.scene);
    }
}

// A direction lift whose direction is neither up nor down stays where it is when its
// doors have shut.
TEST_F(Doors, ADirectionLiftWithAnotherDirectionStays) {
    ASSERT_FALSE(runtime->LoadSet("town").has_value());
    // DownButton points to the Up button as well. Whichever of the two ways the lift wrongly took
    // with direction 2, it would load scene 4 and be noticed.
    Load(R"(objects:
- name: Lift
  components:
  - {type: Animator, controller: lift_doors}
  - {type: ENV_Elevator, thisElevator: direction, direction: 2, UpButton: '/Up:UI_SceneChange',
     DownButton: '/Up:UI_SceneChange'}
  children: [{name: DoorLeft}, {name: DoorRight}]
- name: Up
  components: [{type: UI_SceneChange, SceneIndex: 4, ButtonDirection: up, Elevator: /Lift}]
)", 1);
    Get<engine::Animator>("/Lift").SetTrigger("Close");  // as if pressed, without setting the direction
    // As many steps as the 30 and 90 of the test before, which are enough for a lift that does
    // load. Still being in scene 1 is therefore not a matter of waiting too briefly.
    Step(120);
    EXPECT_EQ(Get<engine::Animator>("/Lift").CurrentState(), "Closed");
    EXPECT_EQ(world().activeSceneIndex(), 1);
}

}  // namespace
