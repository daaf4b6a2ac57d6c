/*
 * Defines the run's shared state component, whose static counters outlive any single instance
 * while creation claims the one kept copy.
 */
#include "game/world/state/fsm.h"

#include "game/world/state/kept_alive.h"

namespace game {

engine::Ref<FSM> FSM::instance;
int FSM::dollCount = 0;
int FSM::propCount = 0;

void FSM::OnCreate() { ClaimKeptAliveInstance(*this, instance); }

void FSM::Reflect(engine::TypeBuilder<FSM>& t) {
    t.ENGINE_FIELD(BonusLevelSceneIndex).ENGINE_FIELD(StartSceneIndex);
}

}  // namespace game
