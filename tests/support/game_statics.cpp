/*
 * Returns the game's static state to its start-of-run values in one call. Without PLAYSET_HAS_GAME
 * neither the game headers nor the body are compiled. ResetCoversEveryStaticTheGameDeclares
 * searches this file's text for each static as Class::name, so every name must stay written out
 * here; resetting through an alias or a loop would fail that test.
 */
#include "tests/support/game_statics.h"

#if PLAYSET_HAS_GAME
#include "game/characters/doll_controller.h"
#include "game/environment/front_door_school.h"
#include "game/environment/paper_holders.h"
#include "game/locations/christmas/xmas_presents.h"
#include "game/props/prop_controller.h"
#include "game/props/prop_delivery_box.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/drawer/ui_character_drawer_tab.h"
#include "game/world/persist/persist_doll_keeper.h"
#include "game/world/persist/persist_dolls.h"
#include "game/world/persist/persist_props.h"
#include "game/world/state/fsm.h"
#include "game/world/state/persistence.h"
#endif

namespace test_support {

void ResetGameStatics() {
#if PLAYSET_HAS_GAME
    // Kept-alive singletons.
    game::FSM::instance.Reset();
    // Reset empties the static handle only; the object itself still belongs to the World that
    // created it.
    game::PERSISTENCE::instance.Reset();
    game::PERSIST_DOLLS::instance.Reset();
    game::PERSIST_PROPS::instance.Reset();
    game::PERSIST_Doll_01::instance.Reset();
    game::PERSIST_Doll_02::instance.Reset();
    game::PERSIST_Doll_03::instance.Reset();
    game::PERSIST_Doll_04::instance.Reset();
    game::PERSIST_Doll_05::instance.Reset();
    game::PERSIST_Doll_06::instance.Reset();
    game::Camera_Controller::instance.Reset();
    game::ENV_KitchenRollHolder::instance.Reset();

    // The run's counters.
    game::FSM::dollCount = 0;
    game::FSM::propCount = 0;
    // A fresh run starts this counter at 1, not at 0 like the two above.
    game::ENV_FrontDoor_SCHOOL::deliveryPersonCounter = 1;
    game::XMAS_Controller::LastFiveGifts.Clear();

    // Class-wide events.
    game::Doll_Controller::OnDollSortingGroupIncrement.Clear();
    // Clearing drops the subscribers, whose handlers may refer to locals of a finished test.
    game::Doll_Controller::MoveCameraLeft().Clear();
    game::Doll_Controller::MoveCameraRight().Clear();
    game::Prop_Controller::OnPropSortingGroupIncrement.Clear();
    game::Prop_Controller::MoveCameraLeft().Clear();
    game::Prop_Controller::MoveCameraRight().Clear();
    game::UI_CharacterDrawer_Tab::ChangeTabEvent.Clear();
    // Draw histories kept for the run.
    game::Prop_DeliveryBox::LastFiveGifts.Clear();
#endif
}

}  // namespace test_support
