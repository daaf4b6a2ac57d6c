/*
 * Sets up three machines that hand out items and runs a water cooler that makes cups. The ticket
 * machine and the printer take their count and items from PERSISTENCE if it exists, and otherwise
 * go on with the values they already hold; the duck machine starts from 0. Each of the three ends
 * OnStart with SettleCounter, and their issue methods go through Issue in the DispenserFixture
 * base. The cooler handles its tap by itself and counts down instead.
 */
#include "game/environment/dispenser_fixtures.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/world/persist/persist_props.h"
#include "game/world/state/persistence.h"

namespace game {

namespace {

// The assigned reference wins; without one, the sound source on the component's own object is
// used.
engine::SoundSource* SoundOr(const engine::Component& c, const engine::Ref<engine::SoundSource>& ref) {
    if (engine::SoundSource* s = ref.get()) return s;
    return c.object().GetComponent<engine::SoundSource>();
}

// Fills `items` from the six objects PERSISTENCE keeps, in order.
template <class Getter>
void TakeKeptItems(std::vector<engine::Ref<engine::SceneObject>>& items, int count, Getter kept) {
    // The list gets exactly `count` entries: a longer one is cut, a shorter one grows with empty
    // references. Where the store returns null, the entry already in the list stays.
    items.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        if (PERSISTENCE::ObjectRef* ref = kept(i)) items[static_cast<size_t>(i)] = ref->get();
}

}  // namespace

void ENV_TicketMachine::OnStart() {
    if (PERSISTENCE* store = PERSISTENCE::instance.get()) {
        ticketCounter = store->ticketMachineCounter;
        TakeKeptItems(tickets, PERSISTENCE::kTicketCount,
                      [&](int i) { return store->Ticket(i, "ENV_TicketMachine > Start()"); });
    }
    // Comes after the count and tickets are taken up, so that it works on the run's values, and
    // also runs when there is no store.
    SettleCounter();
}

engine::SoundSource* ENV_TicketMachine::Sound() { return SoundOr(*this, myAudioSource); }

// Gives the address of the store's own counter, not a copy, so a write through it changes the
// count that the next OnStart reads. Null means there is no store.
int* ENV_TicketMachine::KeptCounter() {
    PERSISTENCE* store = PERSISTENCE::instance.get();
    return store ? &store->ticketMachineCounter : nullptr;
}

void ENV_TicketMachine::Reflect(engine::TypeBuilder<ENV_TicketMachine>& t) {
    t.ENGINE_FIELD(ticketCounter)
        .ENGINE_FIELD(tickets)
        .ENGINE_FIELD(ticketDispenserPosition)
        .ENGINE_FIELD(machineEmpty)
        .ENGINE_FIELD(myAudioSource);
    t.ENGINE_METHOD(IssueTicket);
}

void ENV_Printer::OnStart() {
    if (PERSISTENCE* store = PERSISTENCE::instance.get()) {
        printerCounter = store->printerCounter;
        TakeKeptItems(documents, PERSISTENCE::kDocCount,
                      [&](int i) { return store->Doc(i, "ENV_Printer > Start()"); });
    }
    SettleCounter();
}

engine::SoundSource* ENV_Printer::Sound() { return SoundOr(*this, myAudioSource); }

// Works as in the ticket machine, but on a separate counter, so tickets and documents are counted
// independently.
int* ENV_Printer::KeptCounter() {
    PERSISTENCE* store = PERSISTENCE::instance.get();
    return store ? &store->printerCounter : nullptr;
}

void ENV_Printer::Reflect(engine::TypeBuilder<ENV_Printer>& t) {
    t.ENGINE_FIELD(printerCounter)
        .ENGINE_FIELD(documents)
        .ENGINE_FIELD(printerPosition)
        .ENGINE_FIELD(machineEmpty)
        .ENGINE_FIELD(myAudioSource);
    t.ENGINE_METHOD(IssueDocument);
}

void ENV_DuckMachine::OnStart() {
    // Overwrites whatever count the scene holds; this class has no KeptCounter of its own and
    // reads nothing from PERSISTENCE.
    duckCounter = 0;
    SettleCounter();
}

engine::SoundSource* ENV_DuckMachine::Sound() { return SoundOr(*this, myAudioSource); }

void ENV_DuckMachine::Reflect(engine::TypeBuilder<ENV_DuckMachine>& t) {
    t.ENGINE_FIELD(duckCounter)
        .ENGINE_FIELD(Ducks)
        .ENGINE_FIELD(duckDispenserPosition)
        .ENGINE_FIELD(machineEmpty)
        .ENGINE_FIELD(myAudioSource);
    t.ENGINE_METHOD(IssueDuck);
}

void ENV_WaterCooler::DispenseWater() {
    // An empty cooler ignores the tap: no cups, effect or sound.
    if (remainingCups <= 0) return;
    const engine::SceneObject* left = leftCup.get();
    const engine::SceneObject* right = rightCup.get();
    // Both templates are checked before either cup is made, so a missing one costs no cups from
    // the count and leaves no half pair.
    if (!left || !right) {
        engine::Log::Error("ERROR INSIDE : ENV_WaterCooler > DispenseWater() a cup template is missing");
        return;
    }
    engine::SceneObject* newLeft = KeepNewProp(world(), left, left->position());
    engine::SceneObject* newRight = KeepNewProp(world(), right, right->position());
    // Both cups are switched on: the templates wait switched off in the scene, and a cup
    // made from one would otherwise be a prop kept for the run that no one can see.
    for (engine::SceneObject* cup : {newLeft, newRight})
        if (cup) {
            cup->SetLocalRotation({});
            cup->SetActive(true);
        }
    // These fields follow the newest pair only; the pair before it is dropped from them but not
    // removed here.
    newLeftCup = newLeft;
    newRightCup = newRight;
    // A count of 6 becomes 4. A count of 1 still yields a full pair and becomes 0, not -1.
    remainingCups = std::max(0, remainingCups - 2);
    if (engine::ParticlePlayer* effect = myPE.get()) effect->Play();
    if (engine::SoundSource* sound = mySE.get()) sound->Play();
}

void ENV_WaterCooler::Reflect(engine::TypeBuilder<ENV_WaterCooler>& t) {
    t.ENGINE_FIELD(remainingCups)
        .ENGINE_FIELD(leftCup)
        .ENGINE_FIELD(rightCup)
        .ENGINE_FIELD(mySE)
        .ENGINE_FIELD(myPE)
        .ENGINE_FIELD(newLeftCup)
        .ENGINE_FIELD(newRightCup);
    t.ENGINE_METHOD(DispenseWater);
}

}  // namespace game
