/*
 * Resets static counters and the recent-gifts history, which outlive any single object, to their
 * values for a new run.
 */
#include "game/locations/new_run.h"

#include "game/environment/front_door_school.h"
#include "game/locations/christmas/xmas_presents.h"
#include "game/world/state/fsm.h"

namespace game {

void StartNewRun() {
    FSM::dollCount = 0;
    FSM::propCount = 0;
    ENV_FrontDoor_SCHOOL::deliveryPersonCounter = 1;
    XMAS_Controller::LastFiveGifts.Clear();
}

}  // namespace game
