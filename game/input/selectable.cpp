/*
 * Turns the pointer phase polled each frame into the press, drag and release of one object. The
 * press records how far the pointer is from the object in screen pixels, and how deep the object
 * lies from the camera; each drag rebuilds the position from those values. The contact callbacks
 * run apart from this and keep the chair state that the release reads last.
 */
#include "game/input/selectable.h"

#include "engine/physics/body2d.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera_component.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

void Selectable::FindScreenCorners() {
    const engine::CameraView* camera = engine::CameraView::Main();
    if (!camera) return;
    // Screen pixels run from the top-left corner, y down.
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const Vec3 bottomLeft = camera->ScreenToWorldPoint({0, h});
    const Vec3 topRight = camera->ScreenToWorldPoint({w, 0});
    leftmost = {bottomLeft.x, bottomLeft.y};
    rightmost = {topRight.x, topRight.y};
}

void Selectable::OnCreate() { FindScreenCorners(); }

void Selectable::OnUpdate() {
    switch (press_.Poll(*this)) {
        case PointerPress::Phase::Pressed:
            OnPointerPressed();
            break;
        case PointerPress::Phase::Dragged:
            OnPointerDragged(press_.screenPosition());
            break;
        case PointerPress::Phase::Released:
            OnPointerReleased();
            break;
        case PointerPress::Phase::None:
            break;
    }
}

void Selectable::OnPointerPressed() {
    if (engine::Body* body = object().GetComponent<engine::Body>()) body->SetGravityScale(1);
    object().SetLocalScale(newScale);
    Vec3 p = object().position();
    p.z = -1;
    object().SetPosition(p);
    if (engine::SpriteRenderer* sprite = mySpriteRenderer.get()) sprite->sortingLayerName = "Selected";

    const engine::CameraView* camera = engine::CameraView::Main();
    if (!camera) return;
    const Vec2 screen = camera->WorldToScreenPoint(p);
    // The depth is kept relative to the camera: with the camera at z -10 and the object at -1 it
    // is 9, and the drag adds it back to the camera's z to reach -1 again.
    doll_Position_ScreenSpace = {screen.x, screen.y, p.z - camera->object().position().z};
    const Vec2 pointer = press_.screenPosition();
    // With the pointer at x 320 and the object at 300 this is 20. Each drag subtracts it, so the
    // object keeps its place under the pointer instead of jumping to it.
    doll_Position_X = pointer.x - screen.x;
    doll_Position_Y = pointer.y - screen.y;
}

void Selectable::OnPointerDragged(Vec2 pointer) {
    const engine::CameraView* camera = engine::CameraView::Main();
    if (!camera) return;
    Vec3 p = camera->ScreenToWorldPoint({pointer.x - doll_Position_X, pointer.y - doll_Position_Y});
    p.z = camera->object().position().z + doll_Position_ScreenSpace.z;
    doll_Position_New = p;
    object().SetPosition(p);
}

void Selectable::OnPointerReleased() {
    FindScreenCorners();  // the camera may have moved
    // With corners at x -8 and 8 and a padding of 1, x stays within -7 and 7. The bottom edge gets
    // no padding, and the upper limit is the ymax field, not the screen's top.
    xmin = leftmost.x + padding;
    xmax = rightmost.x - padding;
    ymin = leftmost.y;
    object().SetLocalScale(oldScale);
    const Vec3 p = object().position();
    newX = engine::Clamp(p.x, xmin, xmax);
    newY = engine::Clamp(p.y, ymin, ymax);
    object().SetPosition({newX, newY, 0});
    if (engine::SpriteRenderer* sprite = mySpriteRenderer.get()) sprite->sortingLayerName = "Default";
    // Comes after the clamped position is set and replaces it, so on a chair the object takes the
    // chair's own position, depth included.
    if (OnChair) {
        if (engine::SceneObject* chair = ChairObject.get()) object().SetPosition(chair->position());
    }
}

void Selectable::GetEaten() { object().SetActive(false); }

void Selectable::OnContactBegin(engine::Collider& other) {
    if (!other.object().CompareTag("Chair")) return;
    OnChair = true;
    // A later chair replaces an earlier one. The reference outlives the contact; OnChair decides
    // whether the release uses it.
    ChairObject = &other.object();
}

void Selectable::OnContactEnd(engine::Collider& other) {
    if (other.object().CompareTag("Chair")) OnChair = false;
}

void Selectable::Reflect(engine::TypeBuilder<Selectable>& t) {
    t.ENGINE_FIELD(OnChair)
        .ENGINE_FIELD(ChairObject)
        .ENGINE_FIELD(doll_Position_ScreenSpace)
        .ENGINE_FIELD(doll_Position_X)
        .ENGINE_FIELD(doll_Position_Y)
        .ENGINE_FIELD(doll_Position_New)
        .ENGINE_FIELD(leftmost)
        .ENGINE_FIELD(rightmost)
        .ENGINE_FIELD(newScale)
        .ENGINE_FIELD(oldScale)
        .ENGINE_FIELD(padding)
        .ENGINE_FIELD(xmin)
        .ENGINE_FIELD(xmax)
        .ENGINE_FIELD(ymin)
        .ENGINE_FIELD(ymax)
        .ENGINE_FIELD(newX)
        .ENGINE_FIELD(newY)
        .ENGINE_FIELD(mySpriteRenderer);
    t.ENGINE_METHOD(GetEaten);
}

}  // namespace game
