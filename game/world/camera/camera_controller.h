#pragma once
// Camera_Controller: the one camera of every location. Keeps it inside the scene's
// horizontal limits (by aspect ratio), nudges it while a held doll or prop touches a
// screen edge, places it after certain scene loads, and slides it down 5.2 and back to
// show the character drawer. Kept alive across scene loads, on the camera's object.

#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "game/world/camera/camera_input.h"
#include "game/world/persist/keeper_camera.h"

namespace game {

class Character_Drawer;

class Camera_Controller : public engine::Component, public KeeperCamera {
    ENGINE_COMPONENT(Camera_Controller)
public:
    enum class paintColour : int { red = 0, yellow = 1 };
    ENGINE_NESTED_ENUM_NAMES(paintColour, red, yellow)

    static constexpr float kDrawerDrop = 5.2f;      // camera y while the drawer is shown
    static constexpr float kCameraDepth = -100.0f;  // camera z
    static constexpr float kEdgeColliderLift = 0.4f;  // edge colliders' y offset, drawer open

    // The live camera controller; null until the first one is created.
    static engine::Ref<Camera_Controller> instance;

    paintColour CarColour = paintColour::red;  // car of the last scene change
    int lastScene = 0;
    int thisScene = 0;
    engine::Vec3 cameraPosScene01_Splash{};  // scene 1 entered from scene 2 or 0
    engine::Vec3 cameraPosScene05_Bonus{};   // scene 2 entered
    engine::Ref<engine::BoxCollider> leftScreenCollider;   // tagged "LeftEdge"
    engine::Ref<engine::BoxCollider> rightScreenCollider;  // tagged "RightEdge"
    engine::Vec3 characterDrawerEND{};
    engine::Vec3 CD_startPosition{};
    CameraInputRef UIManager;  // the input controller, linked by it when created
    engine::Ref<engine::SceneObject> CharacterDrawer;
    bool drawerIsOpen = false;
    float cameraPanSpeed = 0.1f;
    engine::Ref<engine::SoundSource> myAudioSource;
    float LeftEdgeBoundary4x3 = 0;
    float RightEdgeBoundary4x3 = 0;
    float ScreenAspectRatio = 1;
    float LeftEdgeBoundaryScene1 = -15.4f;
    float RightEdgeBoundaryScene1 = 66.6f;
    float LeftEdgeBoundaryScene2 = -15.7f;
    float RightEdgeBoundaryScene2 = 52.08f;
    float leftScreenLimit = 0;
    float rightScreenLimit = 0;
    engine::Vec3 newCameraPosition{};
    engine::Ref<Character_Drawer> myCD;  // among the children, found when created
    float timeTakenDuringLerp = 0.5f;
    bool _isLerping = false;
    engine::Vec3 _startPosition{};
    engine::Vec3 _endPosition{};
    float _timeStartedLerping = 0;

    // One edge step each; subscribed to the dolls' and props' edge events while enabled.
    void MoveCameraLeftMethod();
    void MoveCameraRightMethod();
    // Opens the drawer when closed, closes it when open (slides the camera).
    void OpenCharacterDrawer();
    // Closes the drawer at once, without the slide.
    void CloseCDInOneFrame();
    // Camera at (0, 0, -100).
    void ResetCameraPosition();
    // Camera x limits from the 4:3 limits and the current aspect ratio.
    void CalculateEdgeBoundaries();

    CarColourValue CarOfLastSceneChange() const override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedUpdate() override;
    static void Reflect(engine::TypeBuilder<Camera_Controller>& t);

private:
    void OnSceneLoaded();
    void SetDrawerOpenOnInput(bool open);
    void SetEdgeColliderOffsets(engine::Vec2 offset);
    void PlaceEdgeColliders();
    bool IsLiveInstance() const { return instance.get() == this; }

    bool subscribed_ = false;
};

}  // namespace game
