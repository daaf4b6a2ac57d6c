/*
 * Projects a world point onto the screen each frame, converts the pixel to canvas units and moves
 * the object's UI element there. The element is looked up once at start and reused by every
 * update. It is disabled while its rectangle would cross the screen margin.
 */
#include "game/locations/common/ui_world_button.h"

#include "engine/core/log.h"
#include "engine/render/camera_component.h"
#include "engine/ui/ui.h"

namespace game {

void UI_WorldButton::OnStart() {
    element_ = object().GetComponent<engine::UIElement>();
    if (!element_) {
        engine::Log::Error("ERROR INSIDE : UI_WorldButton > OnStart() no UIElement on '" + object().Path() + "'");
        return;
    }
    element_->anchor = {0, 0};
    // Places the button at once, so it does not wait for the first update at its old position.
    OnUpdate();
}

void UI_WorldButton::OnUpdate() {
    const engine::SceneObject* point = target.get();
    const engine::CameraView* camera = engine::CameraView::Main();
    // With a part missing, the element keeps its last position and its enabled state.
    if (!element_ || !point || !camera) return;
    const engine::Vec3 at = point->position();
    const engine::Vec2 pixel = camera->WorldToScreenPoint({at.x + offset.x, at.y + offset.y, at.z});
    const float scale = engine::UIElement::CanvasScale();
    if (scale <= 0) return;
    // Screen pixels run down from the top; the element's reference units up from the bottom.
    const float width = static_cast<float>(engine::Screen::width()) / scale;
    const float height = static_cast<float>(engine::Screen::height()) / scale;
    // With scale 2 on a 1080-pixel-high screen, height is 540, so pixel y 200 becomes 540 - 100 =
    // 440 units from the bottom.
    const engine::Vec2 spot = {pixel.x / scale, height - pixel.y / scale};
    element_->position = spot;
    // The pivot is the fraction of the size lying left of the spot: x 100, size 40 and pivot 0.5
    // give a left edge of 80.
    const float left = spot.x - element_->size.x * element_->pivot.x;
    const float bottom = spot.y - element_->size.y * element_->pivot.y;
    const bool clear = left >= screenMargin && bottom >= screenMargin &&
                       left + element_->size.x <= width - screenMargin &&
                       bottom + element_->size.y <= height - screenMargin;
    if (element_->enabled() != clear) element_->SetEnabled(clear);
}

void UI_WorldButton::Reflect(engine::TypeBuilder<UI_WorldButton>& t) {
    t.ENGINE_FIELD(target).ENGINE_FIELD(offset).ENGINE_FIELD(screenMargin);
}

}  // namespace game
