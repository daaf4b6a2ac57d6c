// Touch routing. A finger that goes down on an interactable button holds it; lifting
// that finger over the same button presses it; lifting it anywhere else, or a cancel,
// lets go without a press. Sliding off and back on before lifting still presses.

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_draw.h"

namespace engine {
namespace {

// Every live UIElement of every world, in no particular order. Elements join in OnEnable
// and leave in OnDisable (which the world also runs before destroying them), so the list
// never holds a pointer to a freed element.
std::vector<UIElement*>& LiveElements() {
    static auto* live = new std::vector<UIElement*>();  // never freed: worlds may outlive statics
    return *live;
}

// Where an object sits in its world's hierarchy: its root's place among the roots, then
// each object's place among its siblings, down to the object itself. Depth-first order is
// the order of these paths, an ancestor before its descendants. Places already found for
// shared ancestors are reused through known (when given).
using Places = std::unordered_map<const SceneObject*, int>;

void AppendPath(const SceneObject& o, std::vector<int>& out, Places* known) {
    const size_t begin = out.size();
    for (const SceneObject* x = &o; x; x = x->parent()) {
        int place = -1;
        if (known) {
            const auto [it, added] = known->try_emplace(x, -1);
            if (added) it->second = x->SiblingIndex();
            place = it->second;
        } else {
            place = x->SiblingIndex();
        }
        out.push_back(place);
    }
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end());
}

int ComponentPlace(const Component& c) {
    const auto& list = c.object().components();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &c) return static_cast<int>(i);
    return -1;
}

// One element's drawing position: sortingOrder, then its object's path, then its place
// among the object's components.
struct DrawKey {
    int order = 0;
    size_t pathBegin = 0, pathEnd = 0;  // into a shared buffer of paths
    int component = 0;
};

bool KeyBefore(const DrawKey& a, const DrawKey& b, const std::vector<int>& paths) {
    if (a.order != b.order) return a.order < b.order;
    const auto pa = paths.begin() + static_cast<std::ptrdiff_t>(a.pathBegin);
    const auto pb = paths.begin() + static_cast<std::ptrdiff_t>(b.pathBegin);
    const auto ea = paths.begin() + static_cast<std::ptrdiff_t>(a.pathEnd);
    const auto eb = paths.begin() + static_cast<std::ptrdiff_t>(b.pathEnd);
    if (std::lexicographical_compare(pa, ea, pb, eb)) return true;   // also: ancestor first
    if (std::lexicographical_compare(pb, eb, pa, ea)) return false;
    return a.component < b.component;  // one object
}

DrawKey MakeKey(const UIElement& e, std::vector<int>& paths, Places* known) {
    DrawKey k;
    k.order = e.sortingOrder;
    k.pathBegin = paths.size();
    AppendPath(e.object(), paths, known);
    k.pathEnd = paths.size();
    k.component = ComponentPlace(e);
    return k;
}

}  // namespace

void UIElement::OnEnable() {
    if (liveIndex_ >= 0) return;
    std::vector<UIElement*>& live = LiveElements();
    liveIndex_ = static_cast<int>(live.size());
    live.push_back(this);
}

void UIElement::OnDisable() {
    if (liveIndex_ < 0) return;
    std::vector<UIElement*>& live = LiveElements();
    UIElement* last = live.back();
    live[static_cast<size_t>(liveIndex_)] = last;
    last->liveIndex_ = liveIndex_;
    live.pop_back();
    liveIndex_ = -1;
}

UIElement::~UIElement() { UIElement::OnDisable(); }

bool UISystem::DrawnBefore(const UIElement& a, const UIElement& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    std::vector<int> paths;
    const DrawKey ka = MakeKey(a, paths, nullptr);
    const DrawKey kb = MakeKey(b, paths, nullptr);
    return KeyBefore(ka, kb, paths);
}

void UISystem::ShownElements(World& world, std::vector<UIElement*>& out) {
    out.clear();
    static std::vector<std::pair<DrawKey, UIElement*>> keys;
    static std::vector<int> paths;
    static Places known;
    keys.clear();
    paths.clear();
    known.clear();
    for (UIElement* e : LiveElements())
        if (&e->world() == &world && e->IsShown()) keys.emplace_back(MakeKey(*e, paths, &known), e);
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return KeyBefore(a.first, b.first, paths); });
    for (const auto& k : keys) out.push_back(k.second);
}

UIButton* UISystem::ButtonAt(World& world, Vec2 screenPoint) const {
    // The frontmost of the shown elements with a pressable button under the point; only
    // the few under it are ever ordered.
    UIElement* front = nullptr;
    UIButton* frontButton = nullptr;
    for (UIElement* e : LiveElements()) {
        if (&e->world() != &world) continue;
        auto* button = e->object().GetComponent<UIButton>();
        if (!button || !button->interactable || !button->IsActiveAndEnabled() || !e->IsShown()) continue;
        if (!e->ScreenRect().Contains(screenPoint)) continue;
        if (!front || DrawnBefore(*front, *e)) {
            front = e;
            frontButton = button;
        }
    }
    return frontButton;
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
