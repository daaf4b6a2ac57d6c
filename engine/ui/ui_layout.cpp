// Layout of screen-space elements. Each element is placed in "layout space" (screen
// pixels, origin bottom-left, y up) inside its parent's unscaled rect; object scales
// are kept apart as one per-axis map p -> offset + p * factor, composed down the
// hierarchy, so that a parent's scale stretches its children about its own pivot.

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/camera_component.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

struct ScreenSize { float w, h; };

// An unset screen (tools, early start-up) lays out on the reference canvas.
ScreenSize CurrentScreen() {
    if (Screen::width() <= 0 || Screen::height() <= 0) return {UIElement::kReferenceWidth, UIElement::kReferenceHeight};
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

struct Placement {
    float x = 0, y = 0, w = 0, h = 0;  // unscaled rect in layout space
    Vec2 offset{0, 0};                 // map from layout space to the screen (y up)
    Vec2 factor{1, 1};
};

const UIElement* ParentElement(const UIElement& e) {
    for (const SceneObject* o = e.object().parent(); o; o = o->parent())
        if (const auto* p = o->GetComponent<UIElement>()) return p;
    return nullptr;
}

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

Placement Place(const UIElement& e, ScreenSize screen, float scale, int depth) {
    Placement parent;
    const UIElement* p = depth < 64 ? ParentElement(e) : nullptr;  // the core refuses cycles; stay bounded anyway
    if (p) {
        parent = Place(*p, screen, scale, depth + 1);
    } else {
        parent.w = screen.w;
        parent.h = screen.h;
    }
    const Vec3 local = e.object().localPosition();
    const Vec3 localScale = e.object().localScale();
    const Vec2 anchor{parent.x + Finite(e.anchor.x) * parent.w, parent.y + Finite(e.anchor.y) * parent.h};
    const Vec2 pivot = anchor + (e.position + Vec2{local.x, local.y}) * scale;
    Placement out;
    out.w = Finite(e.size.x) * scale;
    out.h = Finite(e.size.y) * scale;
    out.x = Finite(pivot.x - e.pivot.x * out.w);
    out.y = Finite(pivot.y - e.pivot.y * out.h);
    // Own scale about the pivot, then the parent's map: p -> parent(pivot + (p - pivot) * s).
    const Vec2 s{Finite(localScale.x), Finite(localScale.y)};
    out.offset = {parent.offset.x + parent.factor.x * pivot.x * (1 - s.x),
                  parent.offset.y + parent.factor.y * pivot.y * (1 - s.y)};
    out.factor = {parent.factor.x * s.x, parent.factor.y * s.y};
    return out;
}

}  // namespace

bool UIElement::Rect::Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }

float UIElement::CanvasScale() { return CurrentScreen().h / kReferenceHeight; }

UIElement::Rect UIElement::ScreenRect() const {
    const ScreenSize screen = CurrentScreen();
    const Placement p = Place(*this, screen, screen.h / kReferenceHeight, 0);
    const float x0 = p.offset.x + p.factor.x * p.x, x1 = p.offset.x + p.factor.x * (p.x + p.w);
    const float y0 = p.offset.y + p.factor.y * p.y, y1 = p.offset.y + p.factor.y * (p.y + p.h);
    Rect r;
    r.x = std::min(x0, x1);
    r.w = std::fabs(x1 - x0);
    r.h = std::fabs(y1 - y0);
    r.y = screen.h - std::max(y0, y1);  // y down from the top
    return r;
}

bool UIElement::IsShown() const {
    if (!IsActiveAndEnabled()) return false;
    for (const UIElement* p = ParentElement(*this); p; p = ParentElement(*p))
        if (!p->enabled()) return false;
    return true;
}

void UIElement::Reflect(TypeBuilder<UIElement>& t) {
    t.Field("anchor", &UIElement::anchor)
        .Field("position", &UIElement::position)
        .Field("size", &UIElement::size)
        .Field("pivot", &UIElement::pivot)
        .Field("sortingOrder", &UIElement::sortingOrder);
}

}  // namespace engine
