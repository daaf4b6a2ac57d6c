/*
 * Holds the behaviour of the image, button and text components and the field tables that describe
 * them for scene data. A press arrives from UISystem when a finger lifts, passes one gate and then
 * runs the bound operations in order. RegisterUiTypes makes the types known to the registry.
 */
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui.h"

namespace engine {

void UIImage::SetSprite(const std::string& name) {
    if (sprite.name == name) return;
    sprite.name = name;
    // The cached id belongs to the previous name, so both change together; the early return above
    // keeps it for an unchanged name.
    sprite.cachedId = -1;
}

void UIImage::Reflect(TypeBuilder<UIImage>& t) {
    t.Field("sprite", &UIImage::sprite)
        .Field("color", &UIImage::color)
        .Field("fillMethod", &UIImage::fillMethod)
        .Field("fillAmount", &UIImage::fillAmount);
}

void UIButton::Press() {
    // Tested once, before the first binding: if onClick makes the button non-interactable, the
    // alsoOnClick operations still run.
    if (!interactable || !IsActiveAndEnabled()) return;
    onClick.Invoke(this);
    for (const MethodBinding& b : alsoOnClick) b.Invoke(this);
}

void UIButton::OnStart() {
    // Only the button's own object is searched, matching ButtonAt, which goes from an element to
    // the button beside it.
    const auto* e = object().GetComponent<UIElement>();
    if (!e) {
        Log::Warning("UI button '" + object().Path() + "' has no UIElement on its object: it cannot be pressed");
        return;
    }
    // The designed size, not the animated one: a button that pops in from scale 0 is fine.
    if (e->size.x < kMinTouchSize || e->size.y < kMinTouchSize)
        Log::Warning("UI button '" + object().Path() + "' is " + std::to_string(static_cast<int>(e->size.x)) + " x " +
                     std::to_string(static_cast<int>(e->size.y)) + " reference units, smaller than a small finger (" +
                     std::to_string(static_cast<int>(kMinTouchSize)) + ")");
}

void UIButton::Reflect(TypeBuilder<UIButton>& t) {
    t.Field("interactable", &UIButton::interactable).Field("onClick", &UIButton::onClick)
        .Field("alsoOnClick", &UIButton::alsoOnClick);
}

void UIText::Reflect(TypeBuilder<UIText>& t) {
    t.Field("text", &UIText::text).Field("color", &UIText::color).Field("fontSize", &UIText::fontSize);
}

void RegisterUiTypes(TypeRegistry& registry) {
    registry.Add<UIElement>();
    registry.Add<UIImage>();
    registry.Add<UIButton>();
    registry.Add<UIText>();
}

}  // namespace engine
