#pragma once
// Tap_Controller: the switchboard of a tappable fixture (world layer 8). One flag per
// kind of fixture says what a tap does; when created it finds the component the first
// set flag drives (a TapFixture answering that kind, a drawer tab or a scene-change
// button), and on a tap it calls that component's operation. Flags are tested in the
// order they are declared; only the first set one counts.

#include "engine/core/component.h"

namespace game {

class Tap_Controller : public engine::Component {
    ENGINE_COMPONENT(Tap_Controller)
public:
    bool triggerAnimation = false;
    bool triggerLamp = false;
    bool triggerBin = false;
    bool triggerDoor = false;
    bool triggerHob = false;
    bool triggerTab = false;
    bool triggerWindow = false;
    bool triggerSE = false;
    bool triggerDoubleDoor = false;
    bool triggerBathtub = false;
    bool triggerToiletPaper = false;
    bool triggerOpenBag = false;
    bool triggerXmasTree = false;
    bool triggerFireplace = false;
    bool triggerRadio = false;
    bool triggerXmasPresent = false;
    bool triggerXmasServingDish = false;
    bool triggerStaircaseButton = false;
    bool triggerElevator = false;
    bool triggerElevatorWithNumber = false;
    bool triggerPE = false;
    bool triggerTicketMachine = false;
    bool triggerNumberCounter = false;
    bool triggerSlidingDoors = false;
    bool triggerPrinter = false;
    bool triggerGrill = false;
    bool triggerDuckMachine = false;
    bool triggerBowlingLane = false;
    bool triggerLoopedSpriteSwap = false;
    bool triggerAlternateGO = false;
    bool triggerSuitcase = false;
    bool triggerWaterCooler = false;
    bool triggerScales = false;
    bool triggerPresent = false;
    bool triggerPlant = false;

    // Called by the input controller on the release of a touch that began on this object.
    void OnTap();

    // The component found when created (null when none), and the flag it answers
    // (-1 when no flag is set). For inspection.
    engine::Component* fixture() const { return static_cast<engine::Component*>(fixture_.GetObject()); }
    int activeKind() const { return kind_; }

    void OnCreate() override;
    static void Reflect(engine::TypeBuilder<Tap_Controller>& t);

private:
    int FirstSetKind() const;

    int kind_ = -1;
    engine::RefBase fixture_;
    bool reportedMissing_ = false;  // the missing component is logged once
};

}  // namespace game
