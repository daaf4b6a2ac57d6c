/*
 * Moves the single kept camera: sideways in small steps on edge events, up and down for the
 * character drawer, and to set places after scene loads. A scene load picks the 4:3 limits,
 * CalculateEdgeBoundaries narrows them for the current screen, and the step methods test against
 * the result. OpenCharacterDrawer only sets up a slide, which OnFixedUpdate then carries out,
 * while CloseCDInOneFrame cancels it and writes the closed state directly. Only the instance that
 * claimed the static reference subscribes to events.
 */
#include "game/world/camera/camera_controller.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "game/world/camera/camera_events.h"
#include "game/world/camera/edge_boundaries.h"
#include "game/world/drawer/character_drawer.h"
#include "game/world/state/kept_alive.h"

namespace game {

using engine::Vec3;

engine::Ref<Camera_Controller> Camera_Controller::instance;

void Camera_Controller::OnCreate() {
    // A copy that fails the claim stops here, so it never replaces the live keeper camera.
    if (!ClaimKeptAliveInstance(*this, instance)) return;
    KeeperCamera::SetLive(this);
    myCD = object().GetComponentInChildren<Character_Drawer>();
    CalculateEdgeBoundaries();
}

void Camera_Controller::OnEnable() {
    // A later copy is on its way out: it must not move the camera or listen.
    if (!IsLiveInstance()) return;
    // Dolls and props raise separate events, but both lead to the same two step methods.
    CameraEdgeEvents& dolls = DollCameraEdgeEvents();
    CameraEdgeEvents& props = PropCameraEdgeEvents();
    dolls.MoveCameraLeft.Add(this, &Camera_Controller::MoveCameraLeftMethod);
    dolls.MoveCameraRight.Add(this, &Camera_Controller::MoveCameraRightMethod);
    props.MoveCameraLeft.Add(this, &Camera_Controller::MoveCameraLeftMethod);
    props.MoveCameraRight.Add(this, &Camera_Controller::MoveCameraRightMethod);
    world().sceneLoaded.Add(this, &Camera_Controller::OnSceneLoaded);
    subscribed_ = true;
}

void Camera_Controller::OnDisable() {
    // Only an instance that subscribed has anything to remove; a rejected copy leaves here.
    if (!subscribed_) return;
    CameraEdgeEvents& dolls = DollCameraEdgeEvents();
    CameraEdgeEvents& props = PropCameraEdgeEvents();
    dolls.MoveCameraLeft.Remove(this);
    dolls.MoveCameraRight.Remove(this);
    props.MoveCameraLeft.Remove(this);
    props.MoveCameraRight.Remove(this);
    world().sceneLoaded.Remove(this);
    subscribed_ = false;
}

void Camera_Controller::CalculateEdgeBoundaries() {
    // The ratio is stored because OnFixedUpdate compares against it to notice a changed screen.
    ScreenAspectRatio = CurrentScreenAspectRatio();
    const float inset = EdgeBoundaryInset(ScreenAspectRatio);
    // The inset moves both limits inward when positive. With scene 1's -15.4 and 66.6 and an inset
    // of 2, the camera's range is -13.4 to 64.6.
    leftScreenLimit = LeftEdgeBoundary4x3 + inset;
    rightScreenLimit = RightEdgeBoundary4x3 - inset;
    PlaceEdgeColliders();
}

// The edge colliders stand just inside the screen's left and right edges, so a held
// doll or prop scrolls the camera at the edge of any screen, wide or square.
void Camera_Controller::PlaceEdgeColliders() {
    const engine::CameraView* view = object().GetComponent<engine::CameraView>();
    if (!view) return;
    const float halfWidth = view->viewWidth() * 0.5f;
    const auto place = [halfWidth](engine::BoxCollider* collider, float side) {
        if (!collider) return;
        engine::SceneObject& o = collider->object();
        // The absolute value keeps the half width positive on an object mirrored by a negative x
        // scale.
        const float halfCollider = collider->size.x * 0.5f * std::fabs(o.localScale().x);
        Vec3 p = o.localPosition();
        // Subtracting the half width puts the collider's outer side on the screen edge. In a view
        // 20 wide, a collider 1 wide with scale 1 and no offset stands at -9.5 on the left and 9.5
        // on the right.
        p.x = side * (halfWidth - halfCollider) - collider->offset.x;
        o.SetLocalPosition(p);
    };
    place(leftScreenCollider.get(), -1);
    place(rightScreenCollider.get(), 1);
}

void Camera_Controller::MoveCameraLeftMethod() {
    const Vec3 p = object().position();
    // The limit is tested before the step and the result is not clamped, so the last step may end
    // up to one cameraPanSpeed past it: with a limit of -13.4 and a step of 0.1, -13.35 becomes
    // -13.45, and the next call does nothing.
    if (p.x > leftScreenLimit) {
        newCameraPosition = {p.x - cameraPanSpeed, p.y, p.z};
        object().SetPosition(newCameraPosition);
    }
}

void Camera_Controller::MoveCameraRightMethod() {
    const Vec3 p = object().position();
    // Mirrors the left step. A camera already past the limit is not pulled back, it just gets no
    // further step.
    if (p.x < rightScreenLimit) {
        newCameraPosition = {p.x + cameraPanSpeed, p.y, p.z};
        object().SetPosition(newCameraPosition);
    }
}

void Camera_Controller::SetDrawerOpenOnInput(bool open) {
    if (CameraInput* input = UIManager.get()) input->SetDrawerOpen(open);
}

void Camera_Controller::SetEdgeColliderOffsets(engine::Vec2 offset) {
    if (engine::BoxCollider* left = leftScreenCollider.get()) left->offset = offset;
    if (engine::BoxCollider* right = rightScreenCollider.get()) right->offset = offset;
}

void Camera_Controller::OpenCharacterDrawer() {
    if (engine::SoundSource* sound = myAudioSource.get()) sound->Play();
    // The slide keeps this x from start to end, so an edge step taken meanwhile is overwritten by
    // the next fixed update.
    const float x = object().position().x;
    if (!drawerIsOpen) {
        _startPosition = {x, 0, kCameraDepth};
        _endPosition = {x, -kDrawerDrop, kCameraDepth};
    } else {
        _startPosition = {x, -kDrawerDrop, kCameraDepth};
        _endPosition = {x, 0, kCameraDepth};
    }
    // Start and end are the same point, so the drawer stands still at the camera's x while the
    // camera travels down to it or back up.
    CD_startPosition = characterDrawerEND = {x, 0, 0};
    // The flag flips as the slide begins, not when it arrives. A second call during the slide
    // therefore already goes the other way.
    drawerIsOpen = !drawerIsOpen;
    SetDrawerOpenOnInput(drawerIsOpen);
    SetEdgeColliderOffsets(drawerIsOpen ? engine::Vec2{0, kEdgeColliderLift} : engine::Vec2{0, 0});
    _isLerping = true;
    _timeStartedLerping = world().time().time;
}

void Camera_Controller::OnFixedUpdate() {
    // A turned or resized screen changes the limits and where the edges are.
    if (CurrentScreenAspectRatio() != ScreenAspectRatio) CalculateEdgeBoundaries();
    if (!_isLerping) return;
    const float t = (world().time().time - _timeStartedLerping) / timeTakenDuringLerp;
    // Clamping makes the last step land exactly on the end position even when the time has run
    // over. With the default 0.5 s, an opening slide is at y -2.6 after 0.25 s.
    const float b = engine::Clamp01(t);
    object().SetPosition(engine::Lerp(_startPosition, _endPosition, b));
    characterDrawerEND = {_startPosition.x, 0, 0};
    if (engine::SceneObject* drawer = CharacterDrawer.get())
        drawer->SetPosition(engine::Lerp(CD_startPosition, characterDrawerEND, b));
    // A zero or negative duration ends the slide at its end position at once.
    if (t >= 1 || !(timeTakenDuringLerp > 0)) _isLerping = false;
}

void Camera_Controller::CloseCDInOneFrame() {
    // The tabs toggle, so they are toggled only while they are shown.
    if (Character_Drawer* cd = myCD.get(); cd && cd->isOpen) cd->ActivateCharacterDrawer();
    const Vec3 p = object().position();
    object().SetPosition({p.x, 0, kCameraDepth});
    if (engine::SceneObject* drawer = CharacterDrawer.get()) drawer->SetPosition({0, 0, 0});
    drawerIsOpen = false;
    // A slide still running would move the camera off the closed position at the next fixed
    // update. Clearing this after the tabs' toggle also covers a slide begun by that call.
    _isLerping = false;
    SetDrawerOpenOnInput(false);
    SetEdgeColliderOffsets({0, 0});
}

CarColourValue Camera_Controller::CarOfLastSceneChange() const {
    // Translates the component's own enum to the shared one; whatever is not yellow counts as red.
    return CarColour == paintColour::yellow ? CarColourValue::yellow : CarColourValue::red;
}

void Camera_Controller::ResetCameraPosition() { object().SetPosition({0, 0, kCameraDepth}); }

void Camera_Controller::OnSceneLoaded() {
    // Has to come before thisScene is overwritten, or the scene being left would be lost.
    lastScene = thisScene;
    thisScene = world().activeSceneIndex();
    if (thisScene == 1) {
        LeftEdgeBoundary4x3 = LeftEdgeBoundaryScene1;
        RightEdgeBoundary4x3 = RightEdgeBoundaryScene1;
        // thisScene starts at 0 by default, so a first load straight into scene 1 also places the
        // camera. Reloading scene 1 from itself leaves the camera where it was.
        if (lastScene == 2 || lastScene == 0) object().SetPosition(cameraPosScene01_Splash);
    } else if (thisScene == 2) {
        LeftEdgeBoundary4x3 = LeftEdgeBoundaryScene2;
        RightEdgeBoundary4x3 = RightEdgeBoundaryScene2;
        object().SetPosition(cameraPosScene05_Bonus);
    }
    // Comes after the scene's 4:3 limits are chosen, since the working limits derive from them. A
    // scene other than 1 or 2 keeps the previous ones.
    CalculateEdgeBoundaries();
}

void Camera_Controller::Reflect(engine::TypeBuilder<Camera_Controller>& t) {
    // UIManager and myCD are not listed: they are links made at creation, the first by the input
    // controller and the second by OnCreate.
    t.ENGINE_FIELD(CarColour)
        .ENGINE_FIELD(lastScene)
        .ENGINE_FIELD(thisScene)
        .ENGINE_FIELD(cameraPosScene01_Splash)
        .ENGINE_FIELD(cameraPosScene05_Bonus)
        .ENGINE_FIELD(leftScreenCollider)
        .ENGINE_FIELD(rightScreenCollider)
        .ENGINE_FIELD(characterDrawerEND)
        .ENGINE_FIELD(CD_startPosition)
        .ENGINE_FIELD(CharacterDrawer)
        .ENGINE_FIELD(drawerIsOpen)
        .ENGINE_FIELD(cameraPanSpeed)
        .ENGINE_FIELD(myAudioSource)
        .ENGINE_FIELD(LeftEdgeBoundary4x3)
        .ENGINE_FIELD(RightEdgeBoundary4x3)
        .ENGINE_FIELD(ScreenAspectRatio)
        .ENGINE_FIELD(LeftEdgeBoundaryScene1)
        .ENGINE_FIELD(RightEdgeBoundaryScene1)
        .ENGINE_FIELD(LeftEdgeBoundaryScene2)
        .ENGINE_FIELD(RightEdgeBoundaryScene2)
        .ENGINE_FIELD(leftScreenLimit)
        .ENGINE_FIELD(rightScreenLimit)
        .ENGINE_FIELD(newCameraPosition)
        .ENGINE_FIELD(timeTakenDuringLerp)
        .ENGINE_FIELD(_isLerping)
        .ENGINE_FIELD(_startPosition)
        .ENGINE_FIELD(_endPosition)
        .ENGINE_FIELD(_timeStartedLerping);
    t.ENGINE_METHOD(MoveCameraLeftMethod)
        .ENGINE_METHOD(MoveCameraRightMethod)
        .ENGINE_METHOD(OpenCharacterDrawer)
        .ENGINE_METHOD(CloseCDInOneFrame)
        .ENGINE_METHOD(ResetCameraPosition)
        .ENGINE_METHOD(CalculateEdgeBoundaries);
}

}  // namespace game
