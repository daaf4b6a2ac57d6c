#pragma once
// UI_SceneChange: a door, street, car or lift button that loads a fixed scene. The
// standard change records the "SceneChange" event, plays the click, shows the loading
// curtain, pauses sound and loads the scene half a second later. A car button first
// tells the camera which car was used; lift buttons first have the lift close its doors.

#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "game/world/camera/camera_controller.h"

namespace game {

class UI_SceneChange : public engine::Component {
    ENGINE_COMPONENT(UI_SceneChange)
public:
    using paintColour = Camera_Controller::paintColour;
    enum class ElevatorDirection : int { up = 0, down = 1 };
    ENGINE_NESTED_ENUM_NAMES(ElevatorDirection, up, down)

    bool isCar = false;
    paintColour carColour = paintColour::red;
    int SceneIndex = 0;  // scene to load; a numbered lift button takes ElevatorTargetFloor
    engine::Ref<engine::SoundSource> myAudioSource;
    engine::Ref<engine::SceneObject> LoadingCurtain;  // taken from PERSISTENCE before the first frame
    engine::Ref<engine::SceneObject> Elevator;        // the lift's object (its ENV_Elevator)
    int ElevatorTargetFloor = 0;
    ElevatorDirection ButtonDirection = ElevatorDirection::up;

    void ChangeScene();
    // The lift closes its doors and then calls ChangeScene on its up or down button.
    void ChangeSceneWithElevator();
    // The lift closes its doors, sets SceneIndex to ElevatorTargetFloor and calls ChangeScene.
    void ChangeSceneWithElevator_FloorNumbers();

    void OnStart() override;
    static void Reflect(engine::TypeBuilder<UI_SceneChange>& t);

private:
    engine::Routine ShowCurtainAndLoad(int sceneIndex);
};

// What a lift offers its scene-change buttons; the lift component implements it.
class SceneChangeLift {
public:
    virtual ~SceneChangeLift() = default;
    virtual void CloseDoors(UI_SceneChange::ElevatorDirection direction) = 0;
    virtual void CloseDoors_FloorNumbers(int targetFloor, UI_SceneChange& button) = 0;
};

}  // namespace game
