/*
 * Turns numbered beds, car seats, machine slots, tickets and documents into the separately named
 * fields that hold them. Constant tables of member pointers put those fields in number order, and
 * the accessors hand their table to one range-checking helper that returns the field's address or
 * nullptr. The reverse lookups scan the doll tables for an id, and the reflection step pairs the
 * bed, seat, ticket and document tables with lists of names. The order of a table therefore
 * decides which field a number reaches and, for those groups, which name it is registered under.
 */
#include "game/world/state/persistence.h"

#include <string>

#include "engine/core/log.h"
#include "game/world/state/kept_alive.h"

namespace game {

engine::Ref<PERSISTENCE> PERSISTENCE::instance;

namespace {

using P = PERSISTENCE;

// N is deduced from the table passed in, so the upper bound follows the table's real length. The
// result points into the component itself, so a write through it changes the stored state, and it
// must not be used after the component is gone.
template <class T, size_t N>
T* Slot(P& p, T P::* const (&members)[N], int index, int first, const char* caller) {
    // Shifts the caller's number to a zero-based index. With first = 1, bed 9 becomes 8 and passes
    // for a table of nine, while bed 0 becomes -1 and is refused.
    const int i = index - first;
    if (i < 0 || i >= static_cast<int>(N)) {
        // The text is built only on this path, and caller must then be a real string, since it is
        // appended without a null check.
        engine::Log::Error(std::string("ERROR INSIDE : ") + caller);
        return nullptr;
    }
    return &(p.*members[i]);
}

// Entry i stands for bed i + 1 in all three bed tables, so they must stay in the same order as
// each other and as the name lists used for reflection.
bool P::* const kBedOccupied[] = {&P::isOccupiedBed01, &P::isOccupiedBed02, &P::isOccupiedBed03,
                                  &P::isOccupiedBed04, &P::isOccupiedBed05, &P::isOccupiedBed06,
                                  &P::isOccupiedBed07, &P::isOccupiedBed08, &P::isOccupiedBed09};
int P::* const kBedDoll[] = {&P::dollInBed01, &P::dollInBed02, &P::dollInBed03, &P::dollInBed04, &P::dollInBed05,
                             &P::dollInBed06, &P::dollInBed07, &P::dollInBed08, &P::dollInBed09};
P::ObjectRef P::* const kBedTransform[] = {&P::transformBed01, &P::transformBed02, &P::transformBed03,
                                           &P::transformBed04, &P::transformBed05, &P::transformBed06,
                                           &P::transformBed07, &P::transformBed08, &P::transformBed09};
// Entry i stands for seat i + 1, here and in the location table below, so one seat number reaches
// both the occupant and the position.
int P::* const kSeatDoll[] = {&P::dollInCarSeat01, &P::dollInCarSeat02, &P::dollInCarSeat03, &P::dollInCarSeat04,
                              &P::dollInCarSeat05, &P::dollInCarSeat06, &P::dollInCarSeat07, &P::dollInCarSeat08};
engine::Vec2 P::* const kSeatLocation[] = {&P::carSeatLocation01, &P::carSeatLocation02, &P::carSeatLocation03,
                                           &P::carSeatLocation04, &P::carSeatLocation05, &P::carSeatLocation06,
                                           &P::carSeatLocation07, &P::carSeatLocation08};
// Unlike beds and seats, the machine, ticket and document tables are addressed from 0: index 0 is
// the first entry.
P::ObjectRef P::* const kMachineProps[] = {&P::firstProp, &P::secondProp, &P::thirdProp, &P::fourthProp,
                                           &P::fifthProp};
P::ObjectRef P::* const kTickets[] = {&P::firstTicket, &P::secondTicket, &P::thirdTicket,
                                      &P::fourthTicket, &P::fifthTicket, &P::sixthTicket};
P::ObjectRef P::* const kDocs[] = {&P::firstDoc, &P::secondDoc, &P::thirdDoc,
                                   &P::fourthDoc, &P::fifthDoc, &P::sixthDoc};

}  // namespace

bool* P::IsOccupiedBed(int n, const char* caller) { return Slot(*this, kBedOccupied, n, 1, caller); }
int* P::DollInBed(int n, const char* caller) { return Slot(*this, kBedDoll, n, 1, caller); }
P::ObjectRef* P::TransformBed(int n, const char* caller) { return Slot(*this, kBedTransform, n, 1, caller); }
int* P::DollInCarSeat(int n, const char* caller) { return Slot(*this, kSeatDoll, n, 1, caller); }
engine::Vec2* P::CarSeatLocation(int n, const char* caller) { return Slot(*this, kSeatLocation, n, 1, caller); }
// With first = 0 the index is used unchanged, so 4 reaches fifthProp and 5 is refused.
P::ObjectRef* P::MachineProp(int i, const char* caller) { return Slot(*this, kMachineProps, i, 0, caller); }
P::ObjectRef* P::Ticket(int i, const char* caller) { return Slot(*this, kTickets, i, 0, caller); }
P::ObjectRef* P::Doc(int i, const char* caller) { return Slot(*this, kDocs, i, 0, caller); }

// Doll ids start at 1; 0 marks an empty entry, so it names no doll.
int P::BedOfDoll(int dollID) const {
    if (dollID <= 0) return 0;
    // Scans from bed 1 upwards and stops at the first match, so the lowest number wins if a doll
    // is entered twice. Only the doll ids are compared; the isOccupied flags are not consulted. A
    // doll whose id stands in dollInBed03 is found at table index 2 and gives 3.
    for (int n = 1; n <= kBedCount; ++n)
        if (this->*kBedDoll[n - 1] == dollID) return n;
    return 0;
}

// Works as the bed lookup does, over the seat table: ids of 0 or below give 0 at once, because an
// empty seat also holds 0 and would otherwise match.
int P::CarSeatOfDoll(int dollID) const {
    if (dollID <= 0) return 0;
    for (int n = 1; n <= kCarSeatCount; ++n)
        if (this->*kSeatDoll[n - 1] == dollID) return n;
    return 0;
}

// The result can be ignored only because nothing follows the claim. Any step added here must first
// check for false, as the object is then already being destroyed.
void P::OnCreate() { ClaimKeptAliveInstance(*this, instance); }

// currentGym is a reflected field too, but a value it received before this call is replaced by
// basketball.
void P::OnStart() { currentGym = gymConfiguration::basketball; }

void P::Reflect(engine::TypeBuilder<P>& t) {
    t.ENGINE_FIELD(LoadingCurtain).ENGINE_FIELD(PropsParent).ENGINE_FIELD(CDButton);
    t.ENGINE_FIELD(firstProp).ENGINE_FIELD(secondProp).ENGINE_FIELD(thirdProp);
    t.ENGINE_FIELD(fourthProp).ENGINE_FIELD(fifthProp).ENGINE_FIELD(slotsFilled);
    t.ENGINE_FIELD(WashingMachine);

    static const char* const bedOccupied[] = {"isOccupiedBed01", "isOccupiedBed02", "isOccupiedBed03",
                                              "isOccupiedBed04", "isOccupiedBed05", "isOccupiedBed06",
                                              "isOccupiedBed07", "isOccupiedBed08", "isOccupiedBed09"};
    static const char* const bedDoll[] = {"dollInBed01", "dollInBed02", "dollInBed03", "dollInBed04", "dollInBed05",
                                          "dollInBed06", "dollInBed07", "dollInBed08", "dollInBed09"};
    static const char* const bedTransform[] = {"transformBed01", "transformBed02", "transformBed03",
                                               "transformBed04", "transformBed05", "transformBed06",
                                               "transformBed07", "transformBed08", "transformBed09"};
    // Name and member are paired by index alone: i = 0 registers "isOccupiedBed01" for the first
    // table entry. A new bed needs its field, an entry in each table and name list, and a higher
    // kBedCount, or the loops miss it or run past an array.
    for (int i = 0; i < kBedCount; ++i) t.Field(bedOccupied[i], kBedOccupied[i]);
    for (int i = 0; i < kBedCount; ++i) t.Field(bedDoll[i], kBedDoll[i]);
    for (int i = 0; i < kBedCount; ++i) t.Field(bedTransform[i], kBedTransform[i]);

    static const char* const seatDoll[] = {"dollInCarSeat01", "dollInCarSeat02", "dollInCarSeat03",
                                           "dollInCarSeat04", "dollInCarSeat05", "dollInCarSeat06",
                                           "dollInCarSeat07", "dollInCarSeat08"};
    static const char* const seatLocation[] = {"carSeatLocation01", "carSeatLocation02", "carSeatLocation03",
                                               "carSeatLocation04", "carSeatLocation05", "carSeatLocation06",
                                               "carSeatLocation07", "carSeatLocation08"};
    for (int i = 0; i < kCarSeatCount; ++i) t.Field(seatDoll[i], kSeatDoll[i]);
    for (int i = 0; i < kCarSeatCount; ++i) t.Field(seatLocation[i], kSeatLocation[i]);

    t.ENGINE_FIELD(sheetsLeftDownstairs01)
        .ENGINE_FIELD(sheetsLeftDownstairs02)
        .ENGINE_FIELD(sheetsLeftUpstairs01)
        .ENGINE_FIELD(sheetsLeftUpstairs02);

    t.ENGINE_FIELD(furColours)
        .ENGINE_FIELD(OutfitListForStandingOutfit)
        .ENGINE_FIELD(OutfitListForSittingOutfit)
        .ENGINE_FIELD(showingFurBehindCostumes)
        .ENGINE_FIELD(wearingCapeWithCostume)
        .ENGINE_FIELD(OutfitListForCapes)
        .ENGINE_FIELD(wearingCastCostume)
        .ENGINE_FIELD(OutfitListForStraightArm)
        .ENGINE_FIELD(OutfitListForBentArm)
        .ENGINE_FIELD(foldedOutfitList)
        .ENGINE_FIELD(unfoldedOutfitList)
        .ENGINE_FIELD(crumpledOutfitColors)
        .ENGINE_FIELD(crumpledOutfitSprite);

// Registers each flag under its own identifier. The same list declares the members in the header,
// so a flag added there is declared and reflected together.
#define PLAYSET_REFLECT_FLAG(name) t.Field(#name, &P::name);
    PLAYSET_LOCATION_FLAGS(PLAYSET_REFLECT_FLAG)
#undef PLAYSET_REFLECT_FLAG

    t.ENGINE_FIELD(currentGym).ENGINE_FIELD(frontDoorAnimator);

    t.ENGINE_FIELD(ticketMachineCounter);
    static const char* const tickets[] = {"firstTicket", "secondTicket", "thirdTicket",
                                          "fourthTicket", "fifthTicket", "sixthTicket"};
    for (int i = 0; i < kTicketCount; ++i) t.Field(tickets[i], kTickets[i]);
    t.ENGINE_FIELD(printerCounter);
    static const char* const docs[] = {"firstDoc", "secondDoc", "thirdDoc", "fourthDoc", "fifthDoc", "sixthDoc"};
    for (int i = 0; i < kDocCount; ++i) t.Field(docs[i], kDocs[i]);
}

}  // namespace game
