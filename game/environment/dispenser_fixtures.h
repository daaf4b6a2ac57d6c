#pragma once
// The machines that hand out things on a tap: the ticket machine, the printer and the
// duck machine on the dispenser shape, and the water cooler, whose cups become props.

#include <vector>

#include "engine/anim/particle_player.h"
#include "game/environment/fixture_dispenser.h"

namespace game {

// Six tickets; the count and the tickets are kept in PERSISTENCE for the run.
class ENV_TicketMachine : public DispenserFixture {
    ENGINE_COMPONENT(ENV_TicketMachine)
public:
    ENV_TicketMachine() : DispenserFixture(TapKind::TicketMachine, "IssueTicket", 6) {}
    int ticketCounter = 0;
    std::vector<engine::Ref<engine::SceneObject>> tickets;
    engine::Vec3 ticketDispenserPosition{};
    bool machineEmpty = false;
    engine::Ref<engine::SoundSource> myAudioSource;
    void IssueTicket() { Issue(); }
    void OnStart() override;  // takes up the run's count and tickets
    static void Reflect(engine::TypeBuilder<ENV_TicketMachine>& t);

protected:
    int& Counter() override { return ticketCounter; }
    bool& Empty() override { return machineEmpty; }
    std::vector<engine::Ref<engine::SceneObject>>& Items() override { return tickets; }
    engine::Vec3 Position() const override { return ticketDispenserPosition; }
    engine::SoundSource* Sound() override;
    int* KeptCounter() override;
};

// Six documents; the count and the documents are kept in PERSISTENCE for the run.
class ENV_Printer : public DispenserFixture {
    ENGINE_COMPONENT(ENV_Printer)
public:
    ENV_Printer() : DispenserFixture(TapKind::Printer, "IssueDocument", 6) {}
    int printerCounter = 0;
    std::vector<engine::Ref<engine::SceneObject>> documents;
    engine::Vec3 printerPosition{};
    bool machineEmpty = false;
    engine::Ref<engine::SoundSource> myAudioSource;
    void IssueDocument() { Issue(); }
    void OnStart() override;
    static void Reflect(engine::TypeBuilder<ENV_Printer>& t);

protected:
    int& Counter() override { return printerCounter; }
    bool& Empty() override { return machineEmpty; }
    std::vector<engine::Ref<engine::SceneObject>>& Items() override { return documents; }
    engine::Vec3 Position() const override { return printerPosition; }
    engine::SoundSource* Sound() override;
    int* KeptCounter() override;
};

// Five ducks; it starts again at the first each time its scene loads and keeps no count
// for the run.
class ENV_DuckMachine : public DispenserFixture {
    ENGINE_COMPONENT(ENV_DuckMachine)
public:
    ENV_DuckMachine() : DispenserFixture(TapKind::DuckMachine, "IssueDuck", 5) {}
    int duckCounter = 0;
    std::vector<engine::Ref<engine::SceneObject>> Ducks;
    engine::Vec3 duckDispenserPosition{};
    bool machineEmpty = false;
    engine::Ref<engine::SoundSource> myAudioSource;
    void IssueDuck() { Issue(); }
    void OnStart() override;
    static void Reflect(engine::TypeBuilder<ENV_DuckMachine>& t);

protected:
    int& Counter() override { return duckCounter; }
    bool& Empty() override { return machineEmpty; }
    std::vector<engine::Ref<engine::SceneObject>>& Items() override { return Ducks; }
    engine::Vec3 Position() const override { return duckDispenserPosition; }
    engine::SoundSource* Sound() override;
};

// A water cooler: each tap makes a pair of cups, props from then on, two cups fewer left.
class ENV_WaterCooler : public engine::Component, public TapFixture {
    ENGINE_COMPONENT(ENV_WaterCooler)
public:
    int remainingCups = 0;  // never below 0
    engine::Ref<engine::SceneObject> leftCup, rightCup;  // templates
    engine::Ref<engine::SoundSource> mySE;
    engine::Ref<engine::ParticlePlayer> myPE;
    engine::Ref<engine::SceneObject> newLeftCup, newRightCup;  // the last cups made

    void DispenseWater();
    bool AnswersTap(TapKind kind) const override { return kind == TapKind::WaterCooler; }
    void OnFixtureTap(TapKind) override { DispenseWater(); }
    static void Reflect(engine::TypeBuilder<ENV_WaterCooler>& t);
};

}  // namespace game
