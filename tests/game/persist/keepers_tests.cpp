// The keepers across real scene loads: a small scene set whose first scene holds the
// kept-alive singletons and two stand-in dolls (see tests/game/common/keeper_stand_ins.h).

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_system.h"
#include "engine/services/services.h"
#include "engine/ui/ui.h"
#include "game/characters/doll_body.h"
#include "game/characters/doll_controller.h"
#include "game/characters/farm_animal_face.h"
#include "game/characters/trolley.h"
#include "game/game_types.h"
#include "game/props/prop_controller.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/navigation/ui_map.h"
#include "game/world/navigation/ui_scene_change.h"
#include "game/world/persist/persist_doll_keeper.h"
#include "game/world/persist/persist_dolls.h"
#include "game/world/persist/persist_props.h"
#include "game/world/state/fsm.h"
#include "game/world/state/persistence.h"
#include "tests/game/common/keeper_world.h"

using engine::SceneObject;
using engine::Vec3;
using fixture::Doll_Controller;
using game::Camera_Controller;

namespace {

class KeeperScenes : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::ResetGameStatics();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        fixture::RegisterKeeperWorldTypes(world.types());
        fixture::UseKeeperSceneSet(world, PERSIST_TEST_SCENES, "keepers");
        ASSERT_EQ(world.LoadSceneNow(1), std::nullopt);
    }
    void Go(int scene) { ASSERT_EQ(world.LoadSceneNow(scene), std::nullopt); }
    // Runs frames until the scene changes (at most five seconds of game time).
    void StepUntilScene(int scene) {
        for (int i = 0; i < 250 && world.activeSceneIndex() != scene; ++i) world.Step(0.02f);
        ASSERT_EQ(world.activeSceneIndex(), scene);
    }
    Doll_Controller& Doll(const char* name) {
        SceneObject* o = world.FindByName(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<Doll_Controller>();
    }
    game::Doll_Persistence& Keeper(const char* name) {
        return *world.FindByName(name)->GetComponent<game::Doll_Persistence>();
    }
    bool Stored(Doll_Controller& d) {
        return d.overCharacterDrawer && d.object().parent() == world.FindByPath("/Camera/Slot1");
    }
    template <class T>
    size_t Count() {
        std::vector<T*> all;
        world.FindComponents(all, true);
        return all.size();
    }
    engine::World world;
};

TEST_F(KeeperScenes, DollLeftInSceneThreeTravelsThreeOneTwoThree) {
    Doll_Controller& ann = Doll("Ann");
    Doll_Controller& bob = Doll("Bob");
    Go(3);
    EXPECT_TRUE(Stored(ann));  // a doll of scene 1 waits in the drawer
    ann.PutDown({7, 2, -15}, "Floor05");

    Go(1);
    EXPECT_TRUE(Stored(ann));
    EXPECT_EQ(ann.Layer(), "CharacterDrawer");
    EXPECT_EQ(Keeper("Ann").dollIsOnLevel, 3);
    // Bob, who never moved, is put back where the first scene placed him.
    EXPECT_EQ(bob.object().position(), (Vec3{2, 1, -14}));
    EXPECT_EQ(bob.object().localScale(), (Vec3{1, 1, 0}));
    EXPECT_EQ(bob.Layer(), "Floor04");

    Go(2);
    EXPECT_TRUE(Stored(ann));  // stays in the drawer through scene 2

    ann.calls.clear();
    Go(3);
    EXPECT_EQ(ann.object().parent(), nullptr);
    EXPECT_EQ(ann.object().position(), (Vec3{7, 2, -15}));
    EXPECT_EQ(ann.object().localScale(), (Vec3{1, 1, 0}));
    EXPECT_EQ(ann.Layer(), "Floor05");
    EXPECT_FALSE(ann.overCharacterDrawer);
    EXPECT_EQ(ann.calls, (std::vector<std::string>{"occupancy"}));

    // Taken out of the drawer and put down in scene 2, she belongs to scene 2 from then on.
    Go(1);
    Go(2);
    ann.PutDown({4, 0, -12}, "Floor02");
    Go(3);
    EXPECT_TRUE(Stored(ann));
    Go(2);
    EXPECT_EQ(ann.object().position(), (Vec3{4, 0, -12}));
    EXPECT_EQ(ann.Layer(), "Floor02");
}

TEST_F(KeeperScenes, DollsSurviveLoadsAfterBeingDetached) {
    Doll_Controller& ann = Doll("Ann");
    Go(3);
    ann.PutDown({7, 2, -15}, "Floor05");  // now a root of its own
    Go(4);
    Go(3);
    ASSERT_NE(world.FindByName("Ann"), nullptr);
    EXPECT_EQ(&Doll("Ann"), &ann);
}

TEST_F(KeeperScenes, DollOnSeatThreeOfTheRedCarArrivesInSceneOne) {
    const struct {
        const char* button;
        bool movesToSeatOne;
    } cases[] = {{"RedCar", true}, {"YellowCar", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Go(3);
        world.Step(0.02f);  // the buttons take the curtain before their first frame
        Doll_Controller& ann = Doll("Ann");
        ann.PutDown({30, 1, -13}, "Floor03");
        ann.inCar = true;
        ann.carSeatNumber = 3;
        world.FindByName(c.button)->GetComponent<game::UI_SceneChange>()->ChangeScene();
        EXPECT_TRUE(engine::AudioSystem::GlobalPause());
        EXPECT_TRUE(game::PERSISTENCE::instance->LoadingCurtain->activeSelf());
        StepUntilScene(1);
        EXPECT_EQ(ann.object().position(), c.movesToSeatOne ? (Vec3{11, -2, 0}) : (Vec3{30, 1, -13}));
        EXPECT_EQ(ann.currentLevel, 1);
        EXPECT_EQ(Keeper("Ann").dollIsOnLevel, 1);
        EXPECT_FALSE(ann.overCharacterDrawer);
        // The new scene's buttons lift the curtain and the sound pause before their first frame.
        world.Step(0.02f);
        EXPECT_FALSE(engine::AudioSystem::GlobalPause());
        EXPECT_FALSE(game::PERSISTENCE::instance->LoadingCurtain->activeSelf());
    }
    const auto& events = engine::Services::analytics().Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "SceneChange");
    ASSERT_EQ(events.back().params.size(), 1u);
    EXPECT_EQ(events.back().params[0].name, "SceneIndex");
    EXPECT_EQ(std::get<int64_t>(events.back().params[0].value), 1);
}

TEST_F(KeeperScenes, SceneFiveStoresEveryDollNotOnItsOwnStaircase) {
    Doll_Controller& ann = Doll("Ann");
    Doll_Controller& bob = Doll("Bob");
    Go(3);
    ann.PutDown({1, 0, -13}, "Floor03");
    bob.PutDown({5, 3, -9}, "Staircase02");
    bob.isOnStaircase = true;
    ann.calls.clear();
    Go(5);
    EXPECT_TRUE(Stored(ann));
    // Steps of another scene do not hold a doll in view here: she waits in the drawer.
    EXPECT_TRUE(Stored(bob));
    EXPECT_EQ(Keeper("Bob").dollIsOnLevel, 3);

    // Left on steps of scene 5 itself, she stays there.
    bob.PutDown({5, 3, -9}, "Staircase02");
    bob.isOnStaircase = true;
    bob.calls.clear();
    Go(5);
    EXPECT_EQ(bob.calls, std::vector<std::string>{});
    EXPECT_EQ(bob.object().position(), (Vec3{5, 3, -9}));
    EXPECT_EQ(Keeper("Bob").dollIsOnLevel, 5);
}

// A rider left on the escalator arrives once at its other end, and a trip over the map and
// back brings her back where she was, not one more escalator length further on.
TEST_F(KeeperScenes, EscalatorRiderMovesOnceAcrossAMapTrip) {
    Doll_Controller& bob = Doll("Bob");
    Go(2);
    bob.PutDown({10, 1, -10}, "Floor03");
    bob.isOnStaircase = bob.isOnEscalator = true;
    Go(3);
    EXPECT_EQ(bob.object().position(), (Vec3{5, 1 - 3.78f, -23}));
    EXPECT_EQ(bob.Layer(), "Floor23");
    EXPECT_EQ(bob.currentLevel, 3);
    for (int scene : {0, 3}) Go(scene);
    EXPECT_FALSE(bob.overCharacterDrawer) << "back in the street, out of the drawer";
    EXPECT_EQ(bob.object().position(), (Vec3{5, 1 - 3.78f, -23}));
    EXPECT_EQ(bob.Layer(), "Floor23");
    Go(2);
    EXPECT_NEAR(bob.object().position().x, 10, 1e-4);
    EXPECT_NEAR(bob.object().position().y, 1, 1e-4);
    EXPECT_EQ(bob.Layer(), "Floor03");
}

// A doll asleep in a bed of any scene, stored while the child plays elsewhere, is laid back
// into her bed when her scene is loaded again. One who only stood over a bed's area, not
// in the beds' registry, comes back standing.
TEST_F(KeeperScenes, SleeperIsLaidBackInHerBedInEveryScene) {
    Doll_Controller& ann = Doll("Ann");
    ann.dollID = 4;
    for (int scene : {1, 3, 6}) {
        for (const bool inRegistry : {true, false}) {
            Go(scene);
            ann.PutDown({3, 2, -10}, "HiddenDoll");
            ann.OnBed = true;
            *game::PERSISTENCE::instance->DollInBed(2, "test") = inRegistry ? 4 : 0;
            Go(scene == 6 ? 7 : 6);
            EXPECT_TRUE(Stored(ann)) << scene;
            ann.calls.clear();
            Go(scene);
            const std::vector<std::string> asleep{"resetBed", "occupancy"}, awake{"occupancy"};
            EXPECT_EQ(ann.calls, inRegistry ? asleep : awake) << scene;
            EXPECT_EQ(ann.object().position(), (Vec3{3, 2, -10})) << scene;
        }
    }
}

TEST_F(KeeperScenes, FirstSceneLoadedAgainThroughTheMapKeepsOneOfEachSingleton) {
    game::FSM* fsm = game::FSM::instance.get();
    ASSERT_NE(fsm, nullptr);
    fsm->BonusLevelSceneIndex = 42;  // the running world's value
    Doll_Controller& ann = Doll("Ann");
    Go(3);
    ann.PutDown({7, 2, -15}, "Floor05");  // Ann belongs to scene 3
    Go(1);
    world.FindByName("MapButton")->GetComponent<game::UI_Button_Map>()->LoadMap();
    StepUntilScene(0);
    ann.calls.clear();
    world.FindByName("Map")->GetComponent<game::UI_Map>()->LoadScene(1);
    StepUntilScene(1);
    world.Step(0.02f);

    EXPECT_EQ(game::FSM::instance.get(), fsm);
    EXPECT_EQ(fsm->BonusLevelSceneIndex, 42);
    EXPECT_EQ(Count<game::FSM>(), 1u);
    EXPECT_EQ(Count<game::PERSISTENCE>(), 1u);
    EXPECT_EQ(Count<game::PERSIST_DOLLS>(), 1u);
    EXPECT_EQ(Count<game::PERSIST_PROPS>(), 1u);
    EXPECT_EQ(Count<game::Camera_Controller>(), 1u);
    EXPECT_EQ(Count<Doll_Controller>(), 2u);
    // One keeper pass: Ann, a doll of scene 3, was stored once, not also by a second keeper.
    EXPECT_EQ(std::count(ann.calls.begin(), ann.calls.end(), "store"), 1);
}

TEST_F(KeeperScenes, TwoFloorKeepersAreSeparateSingletons) {
    game::PERSIST_DOLLS::instance->allDolls.clear();  // Ann is kept by the two-floor keeper only
    SceneObject* holder = world.CreateObject("Keepers");
    auto* one = holder->AddComponent<game::PERSIST_Doll_01>();
    one->MyDoll = world.FindByName("Ann");
    SceneObject* other = world.CreateObject("OtherKeeper");
    auto* two = other->AddComponent<game::PERSIST_Doll_02>();
    SceneObject* copy = world.CreateObject("CopyOfOne");
    copy->AddComponent<game::PERSIST_Doll_01>();
    world.Step(0.02f);
    EXPECT_EQ(game::PERSIST_Doll_01::instance.get(), one);
    EXPECT_EQ(game::PERSIST_Doll_02::instance.get(), two);
    EXPECT_EQ(world.FindByName("CopyOfOne"), nullptr);

    // Ann belongs to scene 1: scene 2 stores her and records where she stood; back in
    // scene 1, over the drawer, she returns there.
    Doll_Controller& ann = Doll("Ann");
    ann.calls.clear();
    Go(2);
    EXPECT_EQ(one->lastPosition, (Vec3{1, 1, -14}));
    EXPECT_EQ(one->dollIsOnLevel, 1);
    Go(1);
    EXPECT_EQ(ann.object().parent(), nullptr);
    EXPECT_EQ(ann.object().position(), (Vec3{1, 1, -14}));
    EXPECT_FALSE(ann.overCharacterDrawer);
}

// ----- props -----

class PropKeeping : public KeeperScenes {
protected:
    SceneObject* Make(const char* file, int scene) {
        Go(scene);
        return game::KeepNewProp(world, world.templates().Get(file));
    }
    static fixture::Prop_Controller& P(SceneObject* o) { return *o->GetComponent<fixture::Prop_Controller>(); }
    static bool Hidden(SceneObject* o) {
        return o->localScale() == Vec3{0, 0, 0} && !o->GetComponent<engine::BoxCollider>()->enabled();
    }
};

TEST_F(PropKeeping, NewPropsAreKeptWithTheRun) {
    SceneObject* apple = Make("templates/apple.yaml", 1);
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->parent(), world.FindByPath("/Singletons/PropsParent"));
    EXPECT_EQ(P(apple).propIsOnLevel, 1);
    EXPECT_EQ(game::PERSIST_PROPS::instance->allProps.back().get(), apple);

    SceneObject* placed = game::KeepNewProp(world, world.templates().Get("templates/apple.yaml"), {5, 1, -12},
                                            game::NewPropLevel::FromTemplate);
    EXPECT_EQ(placed->position(), (Vec3{5, 1, -12}));
    EXPECT_EQ(P(placed).propIsOnLevel, 7);
    Go(3);
    Go(1);
    EXPECT_NE(world.FindByName("Apple"), nullptr);  // kept across loads

    EXPECT_EQ(game::KeepNewProp(world, nullptr), nullptr);
    EXPECT_TRUE(engine::Log::Contains("ERROR INSIDE : PERSIST_PROPS > KeepNewProp()"));
}

// After every trip, from any scene 0 to 7 into any other, the free props of the scene
// loaded are shown and all others hidden (the map hides them all); a prop in a doll's paw
// and one lying in the drawer travel as they are; one lying in a bag put down in another
// scene than its own is shown and hidden with the bag.
TEST_F(PropKeeping, AfterEveryTripOnlyTheScenesOwnPropsAreShown) {
    SceneObject* ofScene[8] = {};
    for (int s = 1; s <= 7; ++s) ofScene[s] = Make("templates/apple.yaml", s);
    SceneObject* inPaw = Make("templates/apple.yaml", 3);
    inPaw->SetParent(world.FindByName("Bob"));  // in a doll's hierarchy, not flagged held
    SceneObject* inDrawer = Make("templates/apple.yaml", 2);
    inDrawer->SetParent(world.FindByPath("/Camera/Slot1"));
    SceneObject* bag = Make("templates/apple.yaml", 4);
    SceneObject* inBag = Make("templates/apple.yaml", 6);
    inBag->SetParent(bag);

    for (int from = 0; from <= 7; ++from) {
        for (int to = 0; to <= 7; ++to) {
            if (to == from) continue;
            Go(from);
            Go(to);
            for (int s = 1; s <= 7; ++s)
                EXPECT_EQ(Hidden(ofScene[s]), s != to) << "prop of scene " << s << ", trip " << from << " -> " << to;
            EXPECT_FALSE(Hidden(inPaw)) << "trip " << from << " -> " << to;
            EXPECT_FALSE(Hidden(inDrawer)) << "trip " << from << " -> " << to;
            EXPECT_EQ(Hidden(inBag), to != 4) << "prop in a bag of scene 4, trip " << from << " -> " << to;
        }
    }
    // Shown again: its full size, physics back on, its cupboard count reset, its machine found.
    SceneObject* ofOne = ofScene[1];
    P(ofOne).cupboardCount = 4;
    P(ofOne).inMachine = true;
    Go(1);
    EXPECT_EQ(ofOne->localScale(), (Vec3{2, 2, 1}));
    EXPECT_TRUE(ofOne->GetComponent<engine::Body>()->simulated);
    EXPECT_FALSE(ofScene[3]->GetComponent<engine::Body>()->simulated);
    EXPECT_EQ(P(ofOne).cupboardCount, 0);
    EXPECT_EQ(P(ofOne).machineObject.get(), world.FindByPath("/Singletons/WashingMachine"));
}

// A template that names no play scene gives its clone the scene it is made in.
TEST_F(PropKeeping, CloneOfATemplateWithoutAPlaySceneBelongsWhereItIsMade) {
    Go(4);
    SceneObject* unnamed = world.Clone(*world.templates().Get("templates/apple.yaml"));
    P(unnamed).propIsOnLevel = 0;
    SceneObject* made = game::KeepNewProp(world, unnamed, game::NewPropLevel::FromTemplate);
    EXPECT_EQ(P(made).propIsOnLevel, 4);
    Go(1);
    Go(4);
    EXPECT_FALSE(Hidden(made));
}

// A prop placed by hand in a scene file exists once: picked up (kept alive under the
// props' keeper) it joins the kept list with its scene, is hidden elsewhere, and the next
// load of its scene switches off the scene's own copy of it, and only of it.
TEST_F(PropKeeping, HandPlacedPropPickedUpIsKeptOnceInItsScene) {
    engine::SceneSet set = world.sceneSet();
    set.scenes[3] = "placed.yaml";
    world.SetSceneSet(set);
    Go(3);
    std::vector<SceneObject*> apples = world.FindByPath("/Shelf")->children();
    ASSERT_EQ(apples.size(), 2u);
    SceneObject* picked = apples[1];
    picked->SetParent(&game::PERSIST_PROPS::instance->object());  // what a pick-up does
    P(picked).propIsOnLevel = 3;
    picked->SetPosition({9, 0, -12});

    Go(1);
    const auto& kept = game::PERSIST_PROPS::instance->allProps;
    EXPECT_EQ(std::count(kept.begin(), kept.end(), picked), 1);
    EXPECT_TRUE(Hidden(picked));
    Go(3);
    Go(2);
    Go(3);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), picked), 1);
    EXPECT_FALSE(Hidden(picked));
    EXPECT_EQ(picked->position(), (Vec3{9, 0, -12}));
    const std::vector<SceneObject*>& again = world.FindByPath("/Shelf")->children();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(again[0]->activeSelf()) << "the apple left on the shelf is still there";
    EXPECT_FALSE(again[1]->activeSelf()) << "the picked apple is not made again";
}

TEST_F(PropKeeping, TrolleysAreFreedAndBarnAnimalsWake) {
    SceneObject* pig = Make("templates/pig.yaml", 1);
    SceneObject* trolley = Make("templates/trolley.yaml", 1);
    SceneObject* dollParent = world.FindByName("Ann");
    trolley->SetParent(dollParent);
    P(trolley).isChildedToDoll = true;
    P(trolley).overDoll = true;
    P(trolley).Props = &game::PERSIST_PROPS::instance->object();
    P(pig).farmAnimalIsSleeping = true;

    Go(1);
    EXPECT_FALSE(P(trolley).isChildedToDoll);
    EXPECT_FALSE(P(trolley).overDoll);
    EXPECT_EQ(trolley->parent(), &game::PERSIST_PROPS::instance->object());
    EXPECT_EQ(trolley->Find("Basket")->GetComponent<fixture::Shop_Trolley>()->detached, 1);
    EXPECT_EQ(pig->Find("Face")->GetComponent<fixture::FARM_Animal_Face>()->wakeCalls, 1);

    // Food on a plate that hangs under a doll travels with it, even when not flagged held.
    SceneObject* food = Make("templates/apple.yaml", 3);
    food->SetParent(dollParent);
    P(food).onPlate = true;
    Go(1);
    EXPECT_TRUE(P(food).isChildedToDoll);
    EXPECT_FALSE(Hidden(food));
}

// The real doll and prop classes answer the keepers through their views: a seated doll
// coming back out of the drawer sits again, a barn animal wakes, a trolley is let go and
// hidden with its prop, and a car passenger is seated by the car the camera was told of.
TEST_F(KeeperScenes, RealDollAndPropClassesAnswerTheKeepers) {
    SceneObject* dolls = &game::PERSIST_DOLLS::instance->object();
    SceneObject* props = &game::PERSIST_PROPS::instance->object();

    SceneObject* sitter = world.CreateObject("Sitter", dolls);
    auto* doll = sitter->AddComponent<game::Doll_Controller>();
    doll->currentLevel = 2;
    doll->overCharacterDrawer = true;
    doll->OnChair = true;
    auto* body = world.CreateObject("Body", sitter)->AddComponent<game::Doll_Body>();
    sitter->AddComponent<game::Doll_Persistence>();
    game::PERSIST_DOLLS::instance->allDolls.emplace_back(sitter);

    SceneObject* passenger = world.CreateObject("Passenger", dolls);
    auto* rider = passenger->AddComponent<game::Doll_Controller>();
    rider->currentLevel = 3;
    rider->inCar = true;
    rider->carSeatNumber = 5;  // a seat of scene 1
    passenger->AddComponent<game::Doll_Persistence>();
    game::PERSIST_DOLLS::instance->allDolls.emplace_back(passenger);

    SceneObject* pig = world.CreateObject("Pig", props);
    auto* animal = pig->AddComponent<game::Prop_Controller>();
    animal->propIsOnLevel = 2;
    animal->isFarmAnimal = animal->farmAnimalIsSleeping = true;
    animal->farmAnimalType = game::Prop_Controller::farmAnimal::barn;
    SceneObject* face = world.CreateObject("Face", pig);
    SceneObject* openEye = world.CreateObject("OpenEye", face);
    openEye->SetActive(false);
    face->AddComponent<game::FARM_Animal_Face>()->leftOpen = openEye;
    game::PERSIST_PROPS::instance->allProps.emplace_back(pig);

    SceneObject* cart = world.CreateObject("Cart", sitter);
    auto* trolleyProp = cart->AddComponent<game::Prop_Controller>();
    trolleyProp->propIsOnLevel = 3;
    trolleyProp->isChildedToDoll = true;
    trolleyProp->Props = props;
    cart->AddComponent<engine::BoxCollider>();
    auto* trolley = world.CreateObject("Handle", cart)->AddComponent<game::Shop_Trolley>();
    trolley->touchingADoll = true;
    game::PERSIST_PROPS::instance->allProps.emplace_back(cart);
    world.Step(0.02f);

    Go(2);
    EXPECT_FALSE(doll->overCharacterDrawer);
    EXPECT_EQ(sitter->parent(), nullptr) << "out of the drawer, a root of its own";
    EXPECT_TRUE(body->isSitting);
    EXPECT_TRUE(openEye->activeSelf()) << "the barn animal woke";
    EXPECT_FALSE(trolleyProp->isChildedToDoll);
    EXPECT_EQ(cart->parent(), props);
    EXPECT_FALSE(trolley->touchingADoll);
    EXPECT_EQ(cart->localScale(), (Vec3{0, 0, 0})) << "its level is 3";

    Camera_Controller::instance->CarColour = Camera_Controller::paintColour::yellow;
    Go(1);
    EXPECT_EQ(passenger->position(), (Vec3{21, -2, 0})) << "the yellow car's front seat in scene 1";
    EXPECT_EQ(rider->currentLevel, 1);
}

TEST(PropKeepingWithoutKeeper, CloneIsMadeAndTheMissingKeeperLogged) {
    test_support::ResetGameStatics();
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::World world;
    fixture::RegisterKeeperWorldTypes(world.types());
    world.SetContentRoot(PERSIST_TEST_SCENES);
    ASSERT_EQ(world.LoadSceneFile("plain.yaml", 2), std::nullopt);
    SceneObject* apple = game::KeepNewProp(world, world.templates().Get("templates/apple.yaml"));
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->GetComponent<fixture::Prop_Controller>()->propIsOnLevel, 2);
    EXPECT_TRUE(engine::Log::Contains("ERROR INSIDE : PERSIST_PROPS > KeepNewProp()"));
}

}  // namespace
