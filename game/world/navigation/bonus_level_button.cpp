/*
 * Switches back and forth between two scenes with one button. TriggerSceneChange shuts the drawer
 * and starts SwitchScenes, which picks the destination by comparing the active scene with the
 * index held by FSM. The routine then swaps the picture, waits, and restores the button and
 * curtain.
 */
#include "game/world/navigation/bonus_level_button.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/world/navigation/loading_curtain.h"
#include "game/world/state/fsm.h"

namespace game {

void BonusLevelButton::TriggerSceneChange() {
    CloseDrawerIfOpen();
    StartRoutine(SwitchScenes());
}

engine::Routine BonusLevelButton::SwitchScenes() {
    const FSM* fsm = FSM::instance.get();
    if (!fsm) {
        // Checked before the button is disabled, so leaving here keeps it pressable.
        engine::Log::Error("ERROR INSIDE : BonusLevelButton > TriggerSceneChange() there is no FSM");
        co_return;
    }
    if (engine::UIButton* button = myButton.get()) button->interactable = false;
    ShowLoadingCurtain(SharedLoadingCurtain(), true);
    // Read once before the load, so destination, drawer button and picture all follow from the
    // scene being left.
    const bool inBonusLevel = world().activeSceneIndex() == fsm->BonusLevelSceneIndex;
    ShowDrawerButton(inBonusLevel);
    world().LoadScene(inBonusLevel ? fsm->StartSceneIndex : fsm->BonusLevelSceneIndex);
    if (engine::UIImage* image = myImage.get()) image->SetSprite((inBonusLevel ? bonusLevelSprite : backButtonSprite).name);
    co_await engine::WaitSeconds{3.0f};
    if (engine::UIButton* button = myButton.get()) button->interactable = true;
    ShowLoadingCurtain(SharedLoadingCurtain(), false);
}

void BonusLevelButton::Reflect(engine::TypeBuilder<BonusLevelButton>& t) {
    t.ENGINE_FIELD(myButton)
        .ENGINE_FIELD(myImage)
        .ENGINE_FIELD(bonusLevelSprite)
        .ENGINE_FIELD(backButtonSprite);
    t.ENGINE_METHOD(TriggerSceneChange);
}

}  // namespace game
