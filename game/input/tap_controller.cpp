/*
 * Routes a tap on one object to the single target that its flags select. kTapEntries ties each
 * flag to what it drives, and the first set flag in table order wins. OnCreate finds that row's
 * component once and keeps its handle; OnTap works out the row again and calls the kept component
 * only if the row is still the same. Find and Tap both switch on Target, so a new target needs a
 * case in each.
 */
#include "game/input/tap_controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/environment/tap_fixture.h"
#include "game/world/drawer/ui_character_drawer_tab.h"
#include "game/world/navigation/ui_scene_change.h"

namespace game {

namespace {

using T = Tap_Controller;

// How far Find looks for a fixture: on the tapped object alone, or on up through its parents. The
// button targets ignore it and are looked for on the object itself.
enum class Search { Self, SelfOrParents };

// What a flag drives: a fixture answering its TapKind, or one of the world's own buttons.
enum class Target { Fixture, DrawerTab, StaircaseButton, ElevatorButton, NumberedElevatorButton };

// One row of the table. The flag is a pointer to member, so one loop can test the flags of any
// controller and another can register them. flagName is both the name the field is registered
// under and the name shown in the log, so changing it also changes what data must call the field.
struct TapEntry {
    const char* flagName;
    bool T::*flag;
    Target target;
    TapKind kind;           // for Target::Fixture
    Search search;
    const char* component;  // named in the log when it is missing
    const char* operation;  // ditto; nullptr: the tap is swallowed
};

constexpr Search kSelf = Search::Self;
constexpr Search kUp = Search::SelfOrParents;
constexpr Target kFix = Target::Fixture;

// In the order the flags are tested.
const TapEntry kTapEntries[] = {
    {"triggerAnimation", &T::triggerAnimation, kFix, TapKind::Animation, kSelf, "ENV_TriggerAnimation", "TriggerAnimation"},
    {"triggerLamp", &T::triggerLamp, kFix, TapKind::Lamp, kSelf, "ENV_Lamp", "FlipLampState"},
    {"triggerBin", &T::triggerBin, kFix, TapKind::Bin, kSelf, "ENV_Bin", "FlipBinLid"},
    {"triggerDoor", &T::triggerDoor, kFix, TapKind::Door, kUp, "ENV_Door", "ActivateDoor"},
    {"triggerHob", &T::triggerHob, kFix, TapKind::Hob, kSelf, "ENV_Hob_Burners", "ActivateBurners"},
    {"triggerTab", &T::triggerTab, Target::DrawerTab, TapKind{}, kSelf, "UI_CharacterDrawer_Tab", "ShowPanel"},
    {"triggerWindow", &T::triggerWindow, kFix, TapKind::Window, kSelf, "ENV_Window", "ActivateWindow"},
    {"triggerSE", &T::triggerSE, kFix, TapKind::SE, kSelf, "ENV_SE", "ActivateSE"},
    {"triggerDoubleDoor", &T::triggerDoubleDoor, kFix, TapKind::DoubleDoor, kUp, "ENV_DoubleDoor", "ActivateDoubleDoor"},
    {"triggerBathtub", &T::triggerBathtub, kFix, TapKind::Bathtub, kUp, "ENV_Bathtub", "ActivateBathtub"},
    {"triggerToiletPaper", &T::triggerToiletPaper, kFix, TapKind::ToiletPaper, kUp, "ENV_ToiletRollHolder", nullptr},
    {"triggerOpenBag", &T::triggerOpenBag, kFix, TapKind::OpenBag, kUp, "Prop_ShoppingBag", "RemoveItemsFromBag"},
    {"triggerXmasTree", &T::triggerXmasTree, kFix, TapKind::XmasTree, kSelf, "ENV_XmasTree", "SwitchOnXmasLights"},
    {"triggerFireplace", &T::triggerFireplace, kFix, TapKind::Fireplace, kSelf, "ENV_Fireplace", "ActivateFlame"},
    {"triggerRadio", &T::triggerRadio, kFix, TapKind::Radio, kSelf, "ENV_Radio", "PlayRadio"},
    {"triggerXmasPresent", &T::triggerXmasPresent, kFix, TapKind::XmasPresent, kSelf, "XMAS_Present", "UnWrapGift"},
    {"triggerXmasServingDish", &T::triggerXmasServingDish, kFix, TapKind::XmasServingDish, kSelf,
     "XMAS_Dinner_CoveredDish", "UncoverDish"},
    {"triggerStaircaseButton", &T::triggerStaircaseButton, Target::StaircaseButton, TapKind{}, kSelf, "UI_SceneChange",
     "ChangeScene"},
    {"triggerElevator", &T::triggerElevator, Target::ElevatorButton, TapKind{}, kSelf, "UI_SceneChange",
     "ChangeSceneWithElevator"},
    {"triggerElevatorWithNumber", &T::triggerElevatorWithNumber, Target::NumberedElevatorButton, TapKind{}, kSelf,
     "UI_SceneChange", "ChangeSceneWithElevator_FloorNumbers"},
    {"triggerPE", &T::triggerPE, kFix, TapKind::PE, kSelf, "ENV_TriggerPE", "ActivatePE"},
    {"triggerTicketMachine", &T::triggerTicketMachine, kFix, TapKind::TicketMachine, kSelf, "ENV_TicketMachine",
     "IssueTicket"},
    {"triggerNumberCounter", &T::triggerNumberCounter, kFix, TapKind::NumberCounter, kSelf, "ENV_NumberCounter",
     "UpdateCounter"},
    {"triggerSlidingDoors", &T::triggerSlidingDoors, kFix, TapKind::SlidingDoors, kUp, "ENV_SlidingDoors",
     "ActivateDoors"},
    {"triggerPrinter", &T::triggerPrinter, kFix, TapKind::Printer, kSelf, "ENV_Printer", "IssueDocument"},
    {"triggerGrill", &T::triggerGrill, kFix, TapKind::Grill, kSelf, "ENV_Grill", "FlipGrillState"},
    {"triggerDuckMachine", &T::triggerDuckMachine, kFix, TapKind::DuckMachine, kSelf, "ENV_DuckMachine", "IssueDuck"},
    {"triggerBowlingLane", &T::triggerBowlingLane, kFix, TapKind::BowlingLane, kSelf, "ENV_BowlingLane", "GoBowling"},
    {"triggerLoopedSpriteSwap", &T::triggerLoopedSpriteSwap, kFix, TapKind::LoopedSpriteSwap, kSelf, "ENV_Looper",
     "LoopSpriteSwap"},
    {"triggerAlternateGO", &T::triggerAlternateGO, kFix, TapKind::AlternateGO, kSelf, "ENV_Walternate", "Walternate"},
    {"triggerSuitcase", &T::triggerSuitcase, kFix, TapKind::Suitcase, kUp, "Prop_Suitcase", "TriggerSuitcase"},
    {"triggerWaterCooler", &T::triggerWaterCooler, kFix, TapKind::WaterCooler, kUp, "ENV_WaterCooler",
     "DispenseWater"},
    {"triggerScales", &T::triggerScales, kFix, TapKind::Scales, kSelf, "ENV_LuggageScales", "WeighLuggage"},
    {"triggerPresent", &T::triggerPresent, kFix, TapKind::Present, kUp, "Prop_Present", "TriggerPresent"},
    {"triggerPlant", &T::triggerPlant, kFix, TapKind::Plant, kSelf, "ENV_GrowingPlant", "Grow"},
};
// Taken from the array itself, so adding a row needs no count to be updated.
constexpr int kTapEntryCount = static_cast<int>(sizeof(kTapEntries) / sizeof(kTapEntries[0]));

// The first component on `o` that is a fixture answering `kind`.
engine::Component* FixtureOn(const engine::SceneObject& o, TapKind kind) {
    // Components are tried in the object's own order, and the kind test passes over fixtures that
    // answer other taps. The component is returned rather than the TapFixture, because OnCreate
    // takes its handle from the component.
    for (const auto& c : o.components())
        if (auto* fixture = dynamic_cast<TapFixture*>(c.get()); fixture && fixture->AnswersTap(kind)) return c.get();
    return nullptr;
}

engine::Component* Find(const TapEntry& e, const engine::SceneObject& self) {
    switch (e.target) {
        case Target::Fixture:
            // The nearest match wins. With SelfOrParents each miss moves up to the parent until
            // the chain ends, so a tapped part can reach a fixture on the object that holds it;
            // with Self the next step is null and the loop ends after one pass.
            for (const engine::SceneObject* o = &self; o; o = e.search == Search::SelfOrParents ? o->parent() : nullptr)
                if (engine::Component* found = FixtureOn(*o, e.kind)) return found;
            return nullptr;
        case Target::DrawerTab:
            return self.GetComponent<UI_CharacterDrawer_Tab>();
        case Target::StaircaseButton:
        case Target::ElevatorButton:
        case Target::NumberedElevatorButton:
            return self.GetComponent<UI_SceneChange>();
    }
    // Reached only by a value outside the named targets, as each case above returns.
    return nullptr;
}

// Expects a component that Find returned for the same row, so that the cast matches the target;
// when a cast fails the tap does nothing. A fixture is told the kind, since one class may answer
// several.
void Tap(const TapEntry& e, engine::Component& target) {
    switch (e.target) {
        case Target::Fixture:
            if (auto* fixture = dynamic_cast<TapFixture*>(&target)) fixture->OnFixtureTap(e.kind);
            return;
        case Target::DrawerTab:
            if (auto* tab = dynamic_cast<UI_CharacterDrawer_Tab*>(&target)) tab->ShowPanel();
            return;
        case Target::StaircaseButton:
            if (auto* button = dynamic_cast<UI_SceneChange*>(&target)) button->ChangeScene();
            return;
        case Target::ElevatorButton:
            if (auto* button = dynamic_cast<UI_SceneChange*>(&target)) button->ChangeSceneWithElevator();
            return;
        case Target::NumberedElevatorButton:
            if (auto* button = dynamic_cast<UI_SceneChange*>(&target)) button->ChangeSceneWithElevator_FloorNumbers();
            return;
    }
}

}  // namespace

// Gives the row index, or -1 when no flag is set. With triggerLamp and triggerDoor both set the
// result is 1, the lamp's row, and the door's flag has no effect; moving rows therefore changes
// which flag wins.
int Tap_Controller::FirstSetKind() const {
    for (int i = 0; i < kTapEntryCount; ++i)
        if (this->*kTapEntries[i].flag) return i;
    return -1;
}

void Tap_Controller::OnCreate() {
    // The row index is stored along with the handle, because the component found below suits only
    // that row.
    kind_ = FirstSetKind();
    fixture_ = {};
    reportedMissing_ = false;
    if (kind_ < 0) return;
    // A missing one is reported on the tap: the fixture may simply not be built into this set.
    if (engine::Component* found = Find(kTapEntries[kind_], object())) fixture_.handle = found->handle();
}

void Tap_Controller::OnTap() {
    // The flags are tested again: scene data or another behaviour may have changed them.
    const int kind = FirstSetKind();
    if (kind < 0) return;
    const TapEntry& e = kTapEntries[kind];
    // The toilet paper row has no operation. Leaving before the target is looked at means that its
    // tap is not logged as missing either, even when no holder was found.
    if (!e.operation) return;  // swallowed
    // If OnCreate chose the lamp (row 1) and the door (row 3) is now the first flag set, the kept
    // component is the wrong one. The target is then null, and the tap is reported instead of
    // reaching the lamp.
    engine::Component* target = kind == kind_ ? fixture() : nullptr;
    if (!target) {
        // Logs once until OnCreate runs again, so repeated taps do not fill the log.
        if (!reportedMissing_)
            engine::Log::Error(std::string("ERROR INSIDE : Tap_Controller > OnTap() ") + e.flagName + " set on " +
                               object().Path() + " but no " + e.component + "." + e.operation + "() to call");
        reportedMissing_ = true;
        return;
    }
    Tap(e, *target);
}

void Tap_Controller::Reflect(engine::TypeBuilder<Tap_Controller>& t) {
    // Registers the flags from the same table that OnTap reads, so a new row also brings its flag
    // into the reflected fields.
    for (const TapEntry& e : kTapEntries) t.Field(e.flagName, e.flag);
    t.ENGINE_METHOD(OnTap);
}

}  // namespace game
