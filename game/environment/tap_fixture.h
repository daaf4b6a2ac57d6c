#pragma once
// TapFixture: a fixture that reacts to a tap on its Tap_Controller (lamps, bins, doors,
// radios, ticket machines, bags, suitcases, presents...). Each answers one or more kinds
// of tap, one per Tap_Controller flag; the controller calls OnFixtureTap with the kind of
// its first set flag.

namespace game {

// The Tap_Controller flags that drive a fixture, in the order they are tested.
enum class TapKind : int {
    Animation,         // ENV_TriggerAnimation.TriggerAnimation
    Lamp,              // ENV_Lamp.FlipLampState
    Bin,               // ENV_Bin.FlipBinLid
    Door,              // ENV_Door.ActivateDoor
    Hob,               // ENV_Hob_Burners.ActivateBurners
    Window,            // ENV_Window.ActivateWindow
    SE,                // ENV_SE.ActivateSE
    DoubleDoor,        // ENV_DoubleDoor.ActivateDoubleDoor
    Bathtub,           // ENV_Bathtub.ActivateBathtub
    ToiletPaper,       // ENV_ToiletRollHolder: the tap is swallowed
    OpenBag,           // Prop_ShoppingBag.RemoveItemsFromBag
    XmasTree,          // ENV_XmasTree.SwitchOnXmasLights
    Fireplace,         // ENV_Fireplace.ActivateFlame
    Radio,             // ENV_Radio.PlayRadio
    XmasPresent,       // XMAS_Present.UnWrapGift
    XmasServingDish,   // XMAS_Dinner_CoveredDish.UncoverDish
    PE,                // ENV_TriggerPE.ActivatePE
    TicketMachine,     // ENV_TicketMachine.IssueTicket
    NumberCounter,     // ENV_NumberCounter.UpdateCounter
    SlidingDoors,      // ENV_SlidingDoors.ActivateDoors
    Printer,           // ENV_Printer.IssueDocument
    Grill,             // ENV_Grill.FlipGrillState
    DuckMachine,       // ENV_DuckMachine.IssueDuck
    BowlingLane,       // ENV_BowlingLane.GoBowling
    LoopedSpriteSwap,  // ENV_Looper.LoopSpriteSwap
    AlternateGO,       // ENV_Walternate.Walternate
    Suitcase,          // Prop_Suitcase.TriggerSuitcase
    WaterCooler,       // ENV_WaterCooler.DispenseWater
    Scales,            // ENV_LuggageScales.WeighLuggage
    Present,           // Prop_Present.TriggerPresent
    Plant,             // ENV_GrowingPlant.Grow
};

class TapFixture {
public:
    virtual ~TapFixture() = default;
    // True when taps of this kind are meant for this fixture.
    virtual bool AnswersTap(TapKind kind) const = 0;
    // The fixture's tap operation for that kind (FlipLampState, ActivateDoor...).
    virtual void OnFixtureTap(TapKind kind) = 0;
};

}  // namespace game
