/*
 * Runs the school button: a press plays the click, shows the curtain, closes the drawer and pauses
 * sound, and half a second later a scene chosen from the active one is loaded.
 */
#include "game/world/navigation/ui_scene_change_school.h"

#include "engine/audio/sound_source.h"
#include "engine/core/world.h"
#include "game/world/navigation/loading_curtain.h"

namespace game {

void UI_SceneChange_School::OnStart() {
    LoadingCurtain = SharedLoadingCurtain();
    EndSceneChange(LoadingCurtain.get());
}

void UI_SceneChange_School::ChangeScene() {
    if (engine::SoundSource* click = myAudioSource.get()) click->Play();
    StartRoutine(ShowCurtainAndLoad());
}

engine::Routine UI_SceneChange_School::ShowCurtainAndLoad() {
    ShowLoadingCurtain(LoadingCurtain.get(), true);
    CloseDrawerIfOpen();
    engine::AudioSystem::SetGlobalPause(true);
    co_await engine::WaitSeconds{0.5f};
    // The active scene is read after the wait, not at the press: 2 leads to 3, while 3 leads to 1.
    const int scene = world().activeSceneIndex();
    world().LoadScene(scene == 1 || scene == 2 ? 3 : 1);
}

void UI_SceneChange_School::Reflect(engine::TypeBuilder<UI_SceneChange_School>& t) {
    t.ENGINE_FIELD(myAudioSource)
        .ENGINE_FIELD(LoadingCurtain);
    t.ENGINE_METHOD(ChangeScene);
}

}  // namespace game
