#include "game/input/input_controller.h"

#include <span>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/body2d.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera_component.h"
#include "engine/render/render_system.h"
#include "game/characters/doll_controller.h"
#include "game/input/tap_controller.h"
#include "game/props/prop_controller.h"
#include "game/world/camera/camera_controller.h"
#include "game/world/camera/edge_boundaries.h"

namespace game {

using engine::Vec3;
using engine::input::Touch;
using engine::input::TouchPhase;

namespace {

constexpr uint32_t kEveryLayer = 0xFFFFFFFFu;

// The object a finger hits: the collider's body object when it has one (a doll's or a
// prop's parts count as the doll or prop), else the collider's own object.
engine::SceneObject* HitObject(engine::Collider& hit) {
    if (engine::Body* body = hit.attachedBody()) return &body->object();
    return &hit.object();
}

bool IsPickable(int layer) {
    return layer == Input_Controller::kPropLayer || layer == Input_Controller::kDollLayer ||
           layer == Input_Controller::kBackgroundLayer || layer == Input_Controller::kFixtureLayer;
}

// The component of class T on the object, found by its registered type: on the drag
// path every frame this costs a pointer walk per component instead of a dynamic_cast.
template <class T>
T* Behaviour(const engine::SceneObject& object) {
    return static_cast<T*>(object.GetComponent(T::StaticType()));
}

// Inside a copy of the kept camera met in a reloaded first scene (destroyed at the end
// of this frame): such a controller must neither register nor act.
bool InLeavingCameraCopy(const engine::SceneObject& object) {
    const Camera_Controller* camera = object.GetComponentInParent<Camera_Controller>();
    return camera && camera != Camera_Controller::instance.get();
}

}  // namespace

void Input_Controller::OnCreate() {
    TouchOffset.fill(Vec3{});
    for (auto& slot : touchedObjects) slot.Reset();

    leaving_ = InLeavingCameraCopy(object());
    if (Camera_Controller* camera = Camera_Controller::instance.get(); camera && !leaving_) camera->UIManager = this;

    ScreenAspectRatio = CurrentScreenAspectRatio();
    const float inset = EdgeBoundaryInset(ScreenAspectRatio);
    LeftEdgeBoundary = LeftEdgeBoundary4x3 + inset;
    RightEdgeBoundary = RightEdgeBoundary4x3 - inset;
}

void Input_Controller::OnUpdate() {
    if (leaving_) return;
    const std::span<const Touch> touches = engine::Input::Touches();
    for (const Touch& touch : touches) {
        if (touch.fingerId < 0 || touch.fingerId >= kFingerCount) continue;
        switch (touch.phase) {
            case TouchPhase::Began:
                // A first finger resting on a UI control holds back every touch after it.
                if (engine::Input::IsPointerOverUI(touches.front().fingerId)) return;
                TouchBegan(touch);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                TouchHeld(touch);
                break;
            case TouchPhase::Ended:
            // A cancelled touch (the system took the finger) ends like a lift, so the
            // object is never left held.
            case TouchPhase::Cancelled:
                TouchEnded(touch);
                break;
        }
    }
}

Vec3 Input_Controller::FingerWorldPosition(const Touch& touch) const {
    const engine::CameraView* camera = engine::CameraView::Main();
    if (!camera) return Vec3{};
    Vec3 p = camera->ScreenToWorldPoint(touch.screenPosition);
    p.z = 0;
    return p;
}

float Input_Controller::LowestDragY(const engine::SceneObject& picked) const {
    if (picked.layer() != kDollLayer) return kLowestDragY;
    const Doll_Controller* doll = Behaviour<Doll_Controller>(picked);
    if (doll && doll->isPushingTrolley) return kLowestDragYWithTrolley;
    return kLowestDragY;
}

void Input_Controller::TouchBegan(const Touch& touch) {
    const int f = touch.fingerId;
    if (!engine::CameraView::Main()) return;
    touchPosition = FingerWorldPosition(touch);
    engine::Collider* hit = engine::PickFrontmost(world(), {touchPosition.x, touchPosition.y}, kEveryLayer);
    if (!hit) return;
    engine::SceneObject* picked = HitObject(*hit);
    if (!IsPickable(picked->layer())) return;
    touchedObjects[f] = picked;

    switch (picked->layer()) {
        case kDollLayer: {
            yScreenMin = LowestDragY(*picked);
            if (Doll_Controller* doll = Behaviour<Doll_Controller>(*picked)) doll->OnTouchBegan();
            else engine::Log::Error("ERROR INSIDE : Input_Controller > Update() no Doll_Controller on " + picked->Path());
            TouchOffset[f] = touchPosition - picked->position();
            break;
        }
        case kPropLayer: {
            Prop_Controller* prop = Behaviour<Prop_Controller>(*picked);
            if (!prop) {
                engine::Log::Error("ERROR INSIDE : Input_Controller > Update() no Prop_Controller on " + picked->Path());
                TouchOffset[f] = Vec3{};
                break;
            }
            prop->OnTouchBegan();
            prop->FingerDown();  // costumes
            TouchOffset[f] = prop->moveUpByVector;
            break;
        }
        case kBackgroundLayer:
            Origin = {touchPosition.x, 0, touchPosition.z};
            break;
        default:  // a fixture taps on release
            break;
    }
}

void Input_Controller::TouchHeld(const Touch& touch) {
    const int f = touch.fingerId;
    engine::SceneObject* held = touchedObjects[f].get();
    if (!held) return;
    const int layer = held->layer();

    if (layer == kDollLayer || layer == kPropLayer) {
        const Vec3 p = FingerWorldPosition(touch) - TouchOffset[f];
        const float x = engine::Clamp(p.x, xScreenMin, xScreenMax);
        yScreenMin = LowestDragY(*held);
        // With the drawer shown the camera sits 5.2 lower, and so may the object.
        const float lowest = drawerOpen ? yScreenMin - kDrawerDrop : yScreenMin;
        const float y = engine::Clamp(p.y, lowest, yScreenMax);
        newGOcenter = {x, y, kHeldDepth};
        held->SetPosition(newGOcenter);
    } else if (layer == kBackgroundLayer) {
        engine::CameraView* camera = engine::CameraView::Main();
        if (!camera) return;
        const Vec3 finger = FingerWorldPosition(touch);
        const Vec3 c = camera->object().position();
        Diference = {finger.x - c.x, 0, finger.z - c.z};
        const float x = engine::Clamp(Origin.x - Diference.x, LeftEdgeBoundary, RightEdgeBoundary);
        newPositionalVector = {x, drawerOpen ? -kDrawerDrop : 0.0f, kCameraDepth};
        camera->object().SetPosition(newPositionalVector);
    }
}

void Input_Controller::TouchEnded(const Touch& touch) {
    const int f = touch.fingerId;
    engine::SceneObject* held = touchedObjects[f].get();
    if (!held) {
        touchedObjects[f].Reset();
        return;
    }
    // Cleared first: a release handler may start a new drag or destroy the object.
    touchedObjects[f].Reset();
    switch (held->layer()) {
        case kDollLayer:
            if (Doll_Controller* doll = Behaviour<Doll_Controller>(*held)) doll->OnTouchEnded();
            break;
        case kPropLayer:
            if (Prop_Controller* prop = Behaviour<Prop_Controller>(*held)) {
                prop->OnTouchEnded();
                prop->FingerUp();  // costumes, food
            }
            break;
        case kFixtureLayer:
            if (Tap_Controller* tap = held->GetComponent<Tap_Controller>()) tap->OnTap();
            break;
        default:
            break;
    }
}

void Input_Controller::Reflect(engine::TypeBuilder<Input_Controller>& t) {
    t.ENGINE_FIELD(drawerOpen)
        .ENGINE_FIELD(xScreenMin)
        .ENGINE_FIELD(xScreenMax)
        .ENGINE_FIELD(yScreenMin)
        .ENGINE_FIELD(yScreenMax)
        .ENGINE_FIELD(LeftEdgeBoundary4x3)
        .ENGINE_FIELD(RightEdgeBoundary4x3)
        .ENGINE_FIELD(ScreenAspectRatio)
        .ENGINE_FIELD(LeftEdgeBoundary)
        .ENGINE_FIELD(RightEdgeBoundary)
        .ENGINE_FIELD(newPositionalVector)
        .ENGINE_FIELD(touchPosition)
        .ENGINE_FIELD(newGOcenter)
        .ENGINE_FIELD(Origin)
        .ENGINE_FIELD(Diference);
}

}  // namespace game
