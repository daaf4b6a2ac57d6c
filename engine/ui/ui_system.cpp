// Touch routing. A finger that goes down on an interactable button holds it; lifting
// that finger over the same button presses it; lifting it anywhere else, or a cancel,
// lets go without a press. Sliding off and back on before lifting still presses.

#include <algorithm>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_draw.h"

namespace engine {

void UISystem::ShownElements(World& world, std::vector<UIElement*>& out) {
    out.clear();
    world.FindComponents(out);  // active objects only, in hierarchy order
    out.erase(std::remove_if(out.begin(), out.end(), [](const UIElement* e) { return !e->IsShown(); }), out.end());
    std::stable_sort(out.begin(), out.end(),
                     [](const UIElement* a, const UIElement* b) { return a->sortingOrder < b->sortingOrder; });
}

UIButton* UISystem::ButtonAt(World& world, Vec2 screenPoint) const {
    std::vector<UIElement*>& shown = shown_;  // kept to spare an allocation per question
    ShownElements(world, shown);
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {  // front to back
        UIElement* e = *it;
        auto* button = e->object().GetComponent<UIButton>();
        if (!button || !button->IsActiveAndEnabled()) continue;
        if (button->interactable && e->ScreenRect().Contains(screenPoint)) return button;
    }
    return nullptr;
}

bool UISystem::IsOverUI(World& world, Vec2 screenPoint) const { return ButtonAt(world, screenPoint) != nullptr; }

UISystem* UISystem::Of(const World& world) { return world.GetSystem<UISystem>(); }

void UISystem::FrameBegin(World& world) {
    if (!hook_) hook_ = std::make_shared<HookTarget>();
    hook_->system = this;
    hook_->world = &world;
    // Both hooks hold the target weakly: once this system is gone they do nothing.
    if (RenderSystem* render = RenderSystem::Of(world); render && hookedRender_ != render) {
        hookedRender_ = render;
        render->AddDrawSource([target = std::weak_ptr<HookTarget>(hook_)](DrawFrame& frame) {
            const auto t = target.lock();
            if (!t || !t->world) return;
            static std::vector<ui::Quad> quads;
            ui::CollectQuads(*t->world, quads);
            ui::SubmitQuads(quads, frame);
        });
    }
    InputSystem* input = InputSystem::Of(world);
    if (!input) return;
    if (hookedInput_ != input) {
        hookedInput_ = input;
        input->source().SetOverUiHook([target = std::weak_ptr<HookTarget>(hook_)](Vec2 p) {
            const auto t = target.lock();
            return t && t->world && t->system->IsOverUI(*t->world, p);
        });
    }

    for (const Touch& touch : input->source().Touches()) {
        if (touch.fingerId < 0 || touch.fingerId >= static_cast<int>(std::size(held_))) continue;
        Held& held = held_[touch.fingerId];
        switch (touch.phase) {
            case TouchPhase::Began: {
                UIButton* b = ButtonAt(world, touch.screenPosition);
                held.button.handle = b ? b->handle() : Handle{};
                held.active = b != nullptr;
                break;
            }
            case TouchPhase::Ended:
                if (held.active) {
                    const Handle pressed = held.button.handle;
                    held = {};
                    UIButton* b = ButtonAt(world, touch.screenPosition);
                    if (b && b->handle() == pressed) b->Press();
                }
                break;
            case TouchPhase::Cancelled: held = {}; break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: break;
        }
    }
}

}  // namespace engine
