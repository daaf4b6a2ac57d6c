#pragma once
// The one set of stand-ins for the pieces that plug into dolls and props through their
// interfaces (worn pieces, food and drink at a mouth, the Halloween laser, a holder that
// takes props, a cupboard door), plus hooks that note in the journal when a doll or a
// prop ran them, so a test sees what reached the doll or the prop and in which order.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider2d.h"
#include "game/characters/doll_controller.h"
#include "game/characters/doll_hook.h"
#include "game/characters/doll_mouth.h"
#include "game/common/prop_kind.h"
#include "game/environment/door_state.h"
#include "game/props/prop_controller.h"
#include "tests/game/state/game_test_world.h"

namespace standin {

// A hat, glasses or a beard as the head and face see it.
class Wearable : public engine::Component, public game::DollWearable {
    ENGINE_COMPONENT(Wearable)
public:
    bool isRotated = false;
    int direction = 0;
    int woreAgain = 0;  // WearAgain calls
    void WearAgain(engine::SceneObject&) override { ++woreAgain; }
    void LieDown(bool asleep, game::ENV_Bed::bedDirection d) override {
        isRotated = asleep;
        if (asleep) direction = static_cast<int>(d);
    }
};

// "+" for OverMouth(true), "-" for OverMouth(false), "d" for a drink; each with the collider.
struct MouthCall {
    char what;
    engine::Collider* collider;
};

class Food : public engine::Component, public game::MouthFood {
    ENGINE_COMPONENT(Food)
public:
    std::vector<MouthCall> calls;
    void OverMouth(bool over, engine::Collider* mouth) override { calls.push_back({over ? '+' : '-', mouth}); }
};

class Drink : public engine::Component, public game::MouthDrink {
    ENGINE_COMPONENT(Drink)
public:
    std::vector<MouthCall> calls;
    void OverMouth(engine::Collider* mouth) override { calls.push_back({'d', mouth}); }
};

// The Halloween laser: the fur colour it gives a doll walking through it.
class LaserBeam : public engine::Component, public game::DollHook {
    ENGINE_COMPONENT(LaserBeam)
public:
    int NextColour = 0;
    std::optional<int> FurColourFor(const game::Doll_Controller&) const override { return NextColour; }
    static void Reflect(engine::TypeBuilder<LaserBeam>& t) { t.Field("NextColour", &LaserBeam::NextColour); }
};

// A machine or container: records the props handed to it and taken from it.
class Holder : public engine::Component, public game::PropHolder {
    ENGINE_COMPONENT(Holder)
public:
    std::vector<std::string> calls;
    void AddProp(game::Prop_Controller& prop) override {
        calls.push_back("add " + prop.object().name());
        prop.inMachine = true;
    }
    void RemoveProp(game::Prop_Controller& prop) override {
        calls.push_back("remove " + prop.object().name());
        prop.inMachine = false;
    }
};

class Door : public engine::Component, public game::DoorState {
    ENGINE_COMPONENT(Door)
public:
    bool doorOpen = false;
    bool IsDoorOpen() const override { return doorOpen; }
    static void Reflect(engine::TypeBuilder<Door>& t) { t.Field("doorOpen", &Door::doorOpen); }
};

// On a doll: notes "Doll_Controller.OnTouchBegan <doll>" and "...OnTouchEnded <doll>"
// when the doll runs its hooks at the end of its pick-up and release.
class DollTouchNote : public engine::Component, public game::DollHook {
    ENGINE_COMPONENT(DollTouchNote)
public:
    void OnDollPickedUp(game::Doll_Controller& doll) override { Note("OnTouchBegan", doll); }
    void OnDollReleased(game::Doll_Controller& doll) override { Note("OnTouchEnded", doll); }

private:
    static void Note(const char* what, const game::Doll_Controller& doll) {
        gametest::Journal().push_back(std::string("Doll_Controller.") + what + " " + doll.object().Path());
    }
};

// On a prop: notes "Prop_Controller.OnTouchBegan <prop>" and "...OnTouchEnded <prop>" at
// the first step of its pick-up and release.
class PropTouchNote : public engine::Component, public game::PropKind {
    ENGINE_COMPONENT(PropTouchNote)
public:
    void OnPickUp(game::Prop_Controller& prop, game::PickUpStep step) override {
        if (step == game::PickUpStep::Grabbed) Note("OnTouchBegan", prop);
    }
    void OnRelease(game::Prop_Controller& prop, game::ReleaseStep step) override {
        if (step == game::ReleaseStep::Dropped) Note("OnTouchEnded", prop);
    }

private:
    static void Note(const char* what, const game::Prop_Controller& prop) {
        gametest::Journal().push_back(std::string("Prop_Controller.") + what + " " + prop.object().Path());
    }
};

// A kind that answers the finger, on a prop carrying `tag`: notes "<downAs>.OnTouchBegan
// <own path>" and "<upAs>.OnTouchEnded <own path>" (nothing for an empty name), as a
// costume (both) or food (up only) does.
class FingerNote : public engine::Component, public game::PropKind {
    ENGINE_COMPONENT(FingerNote)
public:
    std::string tag, downAs, upAs;
    void OnFingerDown(game::Prop_Controller& prop) override { Note(prop, downAs, "OnTouchBegan"); }
    void OnFingerUp(game::Prop_Controller& prop) override { Note(prop, upAs, "OnTouchEnded"); }
    static void Reflect(engine::TypeBuilder<FingerNote>& t) {
        t.Field("tag", &FingerNote::tag).Field("downAs", &FingerNote::downAs).Field("upAs", &FingerNote::upAs);
    }

private:
    void Note(const game::Prop_Controller& prop, const std::string& as, const char* what) const {
        if (as.empty() || !prop.object().CompareTag(tag)) return;
        gametest::Journal().push_back(as + "." + what + " " + object().Path());
    }
};

// A kind of prop that notes every question and step the prop controller runs it at:
// "<own path> pick Grabbed", "... release Done", "... take", "... elsewhere", "... finger up".
// With `takesDrop` it takes the drop when asked.
class StepNote : public engine::Component, public game::PropKind {
    ENGINE_COMPONENT(StepNote)
public:
    bool takesDrop = false;
    void OnPickUp(game::Prop_Controller&, game::PickUpStep step) override {
        static const char* names[] = {"Grabbed", "Raised", "OffWearer", "InFront", "Freed", "Held"};
        Note(std::string("pick ") + names[static_cast<int>(step)]);
    }
    void OnRelease(game::Prop_Controller&, game::ReleaseStep step) override {
        static const char* names[] = {"Dropped", "Placed", "Done"};
        Note(std::string("release ") + names[static_cast<int>(step)]);
    }
    bool TakeDrop(game::Prop_Controller&) override {
        Note("take");
        return takesDrop;
    }
    void OnDroppedElsewhere(game::Prop_Controller&) override { Note("elsewhere"); }
    void OnFingerDown(game::Prop_Controller&) override { Note("finger down"); }
    void OnFingerUp(game::Prop_Controller&) override { Note("finger up"); }
    static void Reflect(engine::TypeBuilder<StepNote>& t) { t.Field("takesDrop", &StepNote::takesDrop); }

private:
    void Note(const std::string& what) const { gametest::Journal().push_back(object().Path() + " " + what); }
};

inline void RegisterStandIns(engine::TypeRegistry& r) {
    r.Add<Wearable>();
    r.Add<Food>();
    r.Add<Drink>();
    r.Add<LaserBeam>();
    r.Add<Holder>();
    r.Add<Door>();
    r.Add<DollTouchNote>();
    r.Add<PropTouchNote>();
    r.Add<FingerNote>();
    r.Add<StepNote>();
}

}  // namespace standin
