#pragma once
// UI_SceneChange_School: the school button. From scenes 1 and 2 it goes to scene 3, from
// any other scene to scene 1; an open character drawer is closed at once first.

#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace game {

class UI_SceneChange_School : public engine::Component {
    ENGINE_COMPONENT(UI_SceneChange_School)
public:
    engine::Ref<engine::SoundSource> myAudioSource;
    engine::Ref<engine::SceneObject> LoadingCurtain;  // taken from PERSISTENCE before the first frame

    void ChangeScene();

    void OnStart() override;
    static void Reflect(engine::TypeBuilder<UI_SceneChange_School>& t);

private:
    engine::Routine ShowCurtainAndLoad();
};

}  // namespace game
