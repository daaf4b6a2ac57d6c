#pragma once
// PERSISTENCE: the world-state store of one run. Which cabinets, shops and parties were
// opened, who sleeps in which bed and sits in which car seat, the sheets left on the
// toilet rolls, the ticket machine and printer counters, the gym layout, and the shared
// appearance tables of dolls and costumes. Nothing is written to storage.
//
// Fields are read and written directly by the behaviours that own each group. The slot
// accessors below check a bed, seat, slot or counter number before it is used: a number
// out of range is logged as "ERROR INSIDE : <caller>" and gives nullptr.

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace game {

// One entry of a list of booleans in scene data (std::vector<bool> packs its bits and
// cannot hand out the address of one entry).
struct BoolEntry {
    bool value = false;
};

}  // namespace game

template <>
struct engine::ValueTypeOf<game::BoolEntry> {
    // Read and written as a plain bool: BoolEntry is standard layout with one bool member.
    static const ValueType* Get() { return detail::ScalarType(ValueKind::Bool); }
};

namespace game {

// Every location flag: one per cabinet, shop, party or feature that can be opened.
// All false at the start of a run; set to true by the location's controller, never back.
#define PLAYSET_LOCATION_FLAGS(X)                                                                     \
    X(xmasPartyActivated01) X(xmasPartyActivated02) X(restaurantBirthdayPartyActivated)                \
    X(T01_SupermarketIsOpen_01) X(T01_SupermarketIsOpen_02) X(T02_HospitalIsOpen)                      \
    X(T03_SalonIsOpen_01) X(T03_SalonIsOpen_02) X(T03_SalonIsOpen_03)                                  \
    X(T03_ShopIsOpen_01) X(T03_ShopIsOpen_02)                                                          \
    X(I01_DivingEquipmentIsOpen) X(I01_SchoolCanteenIsOpen) X(I02_ShopIsOpen) X(islandPartyActivated)  \
    X(F01_PonyEquipmentIsOpen) X(F01_SchoolChickensOpen)                                               \
    X(F02_PigsAwake) X(F02_CowsAwake) X(F02_SheepAwake) X(F03_GardenShedIsOpen)                        \
    X(F03_XmasActivated) X(F04_XmasActivated)                                                          \
    X(A01_HouseCabinetIsOpen) X(A02_LuggageShopIsOpen) X(A02_PharmacyIsOpen) X(A02_CoffeeShopIsOpen)   \
    X(A03_CoffeeShopIsOpen) X(A03_SushiBarIsOpen) X(A03_DutyFreeIsOpen_01) X(A03_DutyFreeIsOpen_02)    \
    X(A03_DutyFreeIsOpen_03) X(A03_PlaneCabinetIsOpen)                                                 \
    X(M01_SupermarketIsOpen_01) X(M01_SupermarketIsOpen_02) X(M01_SupermarketIsOpen_03)                \
    X(M01_SupermarketIsOpen_04) X(M01_KioskIsOpen_01) X(M01_KioskIsOpen_02) X(M01_KioskIsOpen_03)      \
    X(M01_KioskIsOpen_04) X(M02_ShopIsOpen_01) X(M02_ShopIsOpen_02) X(M02_ShopIsOpen_03)               \
    X(M02_SalonIsOpen_01) X(M02_SalonIsOpen_02) X(M02_SalonIsOpen_03) X(M03_HouseIsOpen)               \
    X(L01_KioskIsOpen_01) X(L01_CoffeeShopIsOpen) X(L01_KioskIsOpen_02) X(L02_CanteenIsOpen)           \
    X(L03_ShopCabinetIsOpen_01) X(L03_ShopCabinetIsOpen_02) X(L04_SushiBarIsOpen)                      \
    X(officePartyActivated) X(xmasPartyActivated) X(birthdayPartyActivated)                            \
    X(L01_CanteenIsOpen) X(L01_FlowerCabinetIsOpen) X(L01_GiftCabinetIsOpen)                           \
    X(L02_FoodCabinetIsOpen01) X(L02_PharmacyCabinetIsOpen01) X(L02_PharmacyCabinetIsOpen02)           \
    X(L02_LabCabinetIsOpen) X(L02_FoodCabinetIsOpen02) X(L03_FoodCabinetIsOpen)                        \
    X(LabCabinetIsOpen) X(SanCabinetIsOpen)                                                            \
    X(TrophyCabinetIsOpen) X(SportEquipmentCabinetIsOpen) X(CanteenIsOpen)                             \
    X(tennisShopOpen) X(poolShopOpen)

class PERSISTENCE : public engine::Component {
    ENGINE_COMPONENT(PERSISTENCE)
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    enum class gymConfiguration : int { basketball = 0, gymnastics = 1, football = 2 };
    ENGINE_NESTED_ENUM_NAMES(gymConfiguration, basketball, gymnastics, football)

    // The single live copy; null until the first one is created.
    static engine::Ref<PERSISTENCE> instance;

    // ----- shared scene references (kept-alive hierarchy) -----
    ObjectRef LoadingCurtain;  // shown while a scene change runs
    ObjectRef PropsParent;     // parent of every generated prop (a transform)
    ObjectRef CDButton;        // opens the character drawer

    // ----- machine container mirror: the props in its five slots -----
    ObjectRef firstProp, secondProp, thirdProp, fourthProp, fifthProp;
    int slotsFilled = 0;  // 0 to 5

    ObjectRef WashingMachine;  // a prop lying in a machine is linked to it again after a load

    // ----- beds 1 to 9 -----
    bool isOccupiedBed01 = false, isOccupiedBed02 = false, isOccupiedBed03 = false,
         isOccupiedBed04 = false, isOccupiedBed05 = false, isOccupiedBed06 = false,
         isOccupiedBed07 = false, isOccupiedBed08 = false, isOccupiedBed09 = false;
    // dollID of the sleeper; 0 when empty
    int dollInBed01 = 0, dollInBed02 = 0, dollInBed03 = 0, dollInBed04 = 0, dollInBed05 = 0,
        dollInBed06 = 0, dollInBed07 = 0, dollInBed08 = 0, dollInBed09 = 0;
    // the bed's transform in the scene last loaded that holds it
    ObjectRef transformBed01, transformBed02, transformBed03, transformBed04, transformBed05,
        transformBed06, transformBed07, transformBed08, transformBed09;

    // ----- car seats 1 to 8 -----
    // dollID of the occupant; 0 for none
    int dollInCarSeat01 = 0, dollInCarSeat02 = 0, dollInCarSeat03 = 0, dollInCarSeat04 = 0,
        dollInCarSeat05 = 0, dollInCarSeat06 = 0, dollInCarSeat07 = 0, dollInCarSeat08 = 0;
    // world position of each seat (x, y)
    engine::Vec2 carSeatLocation01{}, carSeatLocation02{}, carSeatLocation03{}, carSeatLocation04{},
        carSeatLocation05{}, carSeatLocation06{}, carSeatLocation07{}, carSeatLocation08{};

    // ----- toilet paper -----
    int sheetsLeftDownstairs01 = 0, sheetsLeftDownstairs02 = 0, sheetsLeftUpstairs01 = 0,
        sheetsLeftUpstairs02 = 0;
    // The holder components of the current scene, written by each holder when it is
    // created (weak: they read as null once that scene is gone). Not scene data.
    engine::RefBase toiletRollHolderUpstairsLeft, toiletRollHolderUpstairsRight,
        toiletRollHolderDownstairsLeft, toiletRollHolderDownstairsRight;

    // ----- appearance tables (scene data, only read) -----
    std::vector<engine::Color> furColours;                 // by fur colour
    std::vector<engine::SpriteRef> OutfitListForStandingOutfit;  // by outfit
    std::vector<engine::SpriteRef> OutfitListForSittingOutfit;
    std::vector<BoolEntry> showingFurBehindCostumes;
    std::vector<BoolEntry> wearingCapeWithCostume;
    std::vector<engine::SpriteRef> OutfitListForCapes;
    std::vector<BoolEntry> wearingCastCostume;
    std::vector<engine::SpriteRef> OutfitListForStraightArm;
    std::vector<engine::SpriteRef> OutfitListForBentArm;
    std::vector<engine::SpriteRef> foldedOutfitList;
    std::vector<engine::SpriteRef> unfoldedOutfitList;
    std::vector<engine::Color> crumpledOutfitColors;
    engine::SpriteRef crumpledOutfitSprite;

    // ----- location flags -----
#define PLAYSET_DECLARE_FLAG(name) bool name = false;
    PLAYSET_LOCATION_FLAGS(PLAYSET_DECLARE_FLAG)
#undef PLAYSET_DECLARE_FLAG

    // ----- school gym, front door -----
    gymConfiguration currentGym = gymConfiguration::basketball;
    engine::Ref<engine::Animator> frontDoorAnimator;  // the current scene's school front door

    // ----- ticket machine and printer -----
    int ticketMachineCounter = 0;  // tickets issued so far, 0 to 6
    ObjectRef firstTicket, secondTicket, thirdTicket, fourthTicket, fifthTicket, sixthTicket;
    int printerCounter = 0;  // documents printed so far, 0 to 6
    ObjectRef firstDoc, secondDoc, thirdDoc, fourthDoc, fifthDoc, sixthDoc;

    // ----- checked slot access; `caller` names "Class > Operation()" for the log -----
    static constexpr int kBedCount = 9;
    static constexpr int kCarSeatCount = 8;
    static constexpr int kMachineSlotCount = 5;
    static constexpr int kTicketCount = 6;
    static constexpr int kDocCount = 6;
    bool* IsOccupiedBed(int bedNumber, const char* caller);            // 1..9
    int* DollInBed(int bedNumber, const char* caller);                 // 1..9
    ObjectRef* TransformBed(int bedNumber, const char* caller);        // 1..9
    int* DollInCarSeat(int seatNumber, const char* caller);            // 1..8
    engine::Vec2* CarSeatLocation(int seatNumber, const char* caller); // 1..8
    ObjectRef* MachineProp(int slotIndex, const char* caller);         // 0..4
    ObjectRef* Ticket(int index, const char* caller);                  // 0..5
    ObjectRef* Doc(int index, const char* caller);                     // 0..5
    static bool IsBedNumber(int n) { return n >= 1 && n <= kBedCount; }
    // The bed or car seat (1-based) the registry gives to doll `dollID`, or 0 for none.
    int BedOfDoll(int dollID) const;
    int CarSeatOfDoll(int dollID) const;

    void OnCreate() override;
    void OnStart() override;
    static void Reflect(engine::TypeBuilder<PERSISTENCE>& t);
};

}  // namespace game
