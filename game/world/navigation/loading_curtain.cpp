/*
 * Gathers what the scene-changing buttons share: the curtain, the drawer button and the global
 * sound pause. The objects are looked up through the PERSISTENCE and Camera_Controller instances
 * at each call, and a missing one is passed over. BeginSceneChange needs a later EndSceneChange,
 * or the sound stays paused.
 */
#include "game/world/navigation/loading_curtain.h"

#include "engine/audio/sound_source.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/state/persistence.h"

namespace game {

engine::SceneObject* SharedLoadingCurtain() {
    PERSISTENCE* persistence = PERSISTENCE::instance.get();
    return persistence ? persistence->LoadingCurtain.get() : nullptr;
}

void ShowLoadingCurtain(engine::SceneObject* curtain, bool show) {
    if (curtain) curtain->SetActive(show);
}

void BeginSceneChange(engine::SceneObject* curtain) {
    ShowLoadingCurtain(curtain, true);
    // The pause does not depend on there being a curtain.
    engine::AudioSystem::SetGlobalPause(true);
}

void EndSceneChange(engine::SceneObject* curtain) {
    engine::AudioSystem::SetGlobalPause(false);
    ShowLoadingCurtain(curtain, false);
}

void ShowDrawerButton(bool show) {
    PERSISTENCE* persistence = PERSISTENCE::instance.get();
    if (engine::SceneObject* button = persistence ? persistence->CDButton.get() : nullptr) button->SetActive(show);
}

void CloseDrawerIfOpen() {
    Camera_Controller* camera = Camera_Controller::instance.get();
    if (camera && camera->drawerIsOpen) camera->CloseCDInOneFrame();
}

}  // namespace game
