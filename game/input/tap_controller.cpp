#include "game/input/tap_controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/common/by_name.h"

namespace game {

namespace {

using T = Tap_Controller;

enum class Search { Self, SelfOrParents };

struct TapKind {
    const char* flagName;
    bool T::*flag;
    const char* fixtureType;
    Search search;
    const char* operation;  // nullptr: the tap is swallowed
};

// In the order the flags are tested.
const TapKind kTapKinds[] = {
    {"triggerAnimation", &T::triggerAnimation, "ENV_TriggerAnimation", Search::Self, "TriggerAnimation"},
    {"triggerLamp", &T::triggerLamp, "ENV_Lamp", Search::Self, "FlipLampState"},
    {"triggerBin", &T::triggerBin, "ENV_Bin", Search::Self, "FlipBinLid"},
    {"triggerDoor", &T::triggerDoor, "ENV_Door", Search::SelfOrParents, "ActivateDoor"},
    {"triggerHob", &T::triggerHob, "ENV_Hob_Burners", Search::Self, "ActivateBurners"},
    {"triggerTab", &T::triggerTab, "UI_CharacterDrawer_Tab", Search::Self, "ShowPanel"},
    {"triggerWindow", &T::triggerWindow, "ENV_Window", Search::Self, "ActivateWindow"},
    {"triggerSE", &T::triggerSE, "ENV_SE", Search::Self, "ActivateSE"},
    {"triggerDoubleDoor", &T::triggerDoubleDoor, "ENV_DoubleDoor", Search::SelfOrParents, "ActivateDoubleDoor"},
    {"triggerBathtub", &T::triggerBathtub, "ENV_Bathtub", Search::SelfOrParents, "ActivateBathtub"},
    {"triggerToiletPaper", &T::triggerToiletPaper, "ENV_ToiletRollHolder", Search::SelfOrParents, nullptr},
    {"triggerOpenBag", &T::triggerOpenBag, "Prop_ShoppingBag", Search::SelfOrParents, "RemoveItemsFromBag"},
    {"triggerXmasTree", &T::triggerXmasTree, "ENV_XmasTree", Search::Self, "SwitchOnXmasLights"},
    {"triggerFireplace", &T::triggerFireplace, "ENV_Fireplace", Search::Self, "ActivateFlame"},
    {"triggerRadio", &T::triggerRadio, "ENV_Radio", Search::Self, "PlayRadio"},
    {"triggerXmasPresent", &T::triggerXmasPresent, "XMAS_Present", Search::Self, "UnWrapGift"},
    {"triggerXmasServingDish", &T::triggerXmasServingDish, "XMAS_Dinner_CoveredDish", Search::Self, "UncoverDish"},
    {"triggerStaircaseButton", &T::triggerStaircaseButton, "UI_SceneChange", Search::Self, "ChangeScene"},
    {"triggerElevator", &T::triggerElevator, "UI_SceneChange", Search::Self, "ChangeSceneWithElevator"},
    {"triggerElevatorWithNumber", &T::triggerElevatorWithNumber, "UI_SceneChange", Search::Self,
     "ChangeSceneWithElevator_FloorNumbers"},
    {"triggerPE", &T::triggerPE, "ENV_TriggerPE", Search::Self, "ActivatePE"},
    {"triggerTicketMachine", &T::triggerTicketMachine, "ENV_TicketMachine", Search::Self, "IssueTicket"},
    {"triggerNumberCounter", &T::triggerNumberCounter, "ENV_NumberCounter", Search::Self, "UpdateCounter"},
    {"triggerSlidingDoors", &T::triggerSlidingDoors, "ENV_SlidingDoors", Search::SelfOrParents, "ActivateDoors"},
    {"triggerPrinter", &T::triggerPrinter, "ENV_Printer", Search::Self, "IssueDocument"},
    {"triggerGrill", &T::triggerGrill, "ENV_Grill", Search::Self, "FlipGrillState"},
    {"triggerDuckMachine", &T::triggerDuckMachine, "ENV_DuckMachine", Search::Self, "IssueDuck"},
    {"triggerBowlingLane", &T::triggerBowlingLane, "ENV_BowlingLane", Search::Self, "GoBowling"},
    {"triggerLoopedSpriteSwap", &T::triggerLoopedSpriteSwap, "ENV_Looper", Search::Self, "LoopSpriteSwap"},
    {"triggerAlternateGO", &T::triggerAlternateGO, "ENV_Walternate", Search::Self, "Walternate"},
    {"triggerSuitcase", &T::triggerSuitcase, "Prop_Suitcase", Search::SelfOrParents, "TriggerSuitcase"},
    {"triggerWaterCooler", &T::triggerWaterCooler, "ENV_WaterCooler", Search::SelfOrParents, "DispenseWater"},
    {"triggerScales", &T::triggerScales, "ENV_LuggageScales", Search::Self, "WeighLuggage"},
    {"triggerPresent", &T::triggerPresent, "Prop_Present", Search::SelfOrParents, "TriggerPresent"},
    {"triggerPlant", &T::triggerPlant, "ENV_GrowingPlant", Search::Self, "Grow"},
};
constexpr int kTapKindCount = static_cast<int>(sizeof(kTapKinds) / sizeof(kTapKinds[0]));

}  // namespace

int Tap_Controller::FirstSetKind() const {
    for (int i = 0; i < kTapKindCount; ++i)
        if (this->*kTapKinds[i].flag) return i;
    return -1;
}

void Tap_Controller::OnCreate() {
    kind_ = FirstSetKind();
    fixture_ = {};
    operation_ = nullptr;
    if (kind_ < 0) return;
    const TapKind& k = kTapKinds[kind_];
    LateType type;
    type.Resolve(world().types(), k.fixtureType);
    engine::Component* found = k.search == Search::Self ? type.On(object()) : type.InParents(object());
    if (!found) return;  // reported on the tap: the fixture may simply not be built into this set
    fixture_.handle = found->handle();
    if (k.operation) {
        // The found component's own type: a derived fixture may bind the operation anew.
        const engine::MethodInfo* m = found->Type().FindMethod(k.operation);
        if (m && m->arg == engine::ArgKind::None) operation_ = m;
    }
}

void Tap_Controller::OnTap() {
    // The flags are tested again: scene data or another behaviour may have changed them.
    const int kind = FirstSetKind();
    if (kind < 0) return;
    const TapKind& k = kTapKinds[kind];
    if (!k.operation) return;  // swallowed
    engine::Component* target = kind == kind_ ? fixture() : nullptr;
    if (!target || !operation_) {
        engine::Log::Error(std::string("ERROR INSIDE : Tap_Controller > OnTap() ") + k.flagName + " set on " +
                           object().Path() + " but no " + k.fixtureType + "." + k.operation + "() to call");
        return;
    }
    static const engine::MethodArg kNoArg;
    operation_->invoke(target, kNoArg);
}

void Tap_Controller::Reflect(engine::TypeBuilder<Tap_Controller>& t) {
    for (const TapKind& k : kTapKinds) t.Field(k.flagName, k.flag);
    t.Method("OnTap", &Tap_Controller::OnTap);
}

}  // namespace game
