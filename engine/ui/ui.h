#pragma once
// Screen-space UI: controls anchored to the screen, scaled with it, drawn over the world.
//
// Layout: a UIElement's rect is in reference units of a 1280x720 canvas scaled to the
// screen by its height (scale = screenHeight / 720). anchor (0..1, 0..1; origin
// bottom-left) picks the point of the screen the element hangs from; position offsets
// its pivot from there in reference units; size is its width and height. An element
// under another UIElement anchors inside its parent's rect.
// The object's own transform moves and scales the element as well, so that scripts and
// animations can slide or pop controls: its local x and y add to position (reference
// units), its local x and y scale stretch the rect about the pivot and carry down to
// the elements below. Objects without a UIElement between two elements pass through.
//
// Touches that begin on an interactable control belong to the UI: the UISystem presses
// the button at the finger's release over the same control (a child lifting a finger
// elsewhere cancels), and Input::IsPointerOverUI answers for the game's own controller.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {

class UIElement : public Component {
    ENGINE_COMPONENT(UIElement)
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position{};        // reference units from the anchor point
    Vec2 size{100, 100};    // reference units
    Vec2 pivot{0.5f, 0.5f};
    int sortingOrder = 0;   // drawn later (in front) when higher; then hierarchy order

    // The element's rect in screen pixels (origin top-left, y down): x, y, w, h.
    struct Rect { float x = 0, y = 0, w = 0, h = 0; bool Contains(Vec2 p) const; };
    Rect ScreenRect() const;
    // Drawn and touchable: enabled, its object active, and every UIElement above enabled.
    bool IsShown() const;

    // Reference canvas, and screen pixels per reference unit for the current screen.
    static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;
    static float CanvasScale();

    static void Reflect(TypeBuilder<UIElement>& t);

    // Keep the list of live elements (enabled, on an active object) that touch routing
    // and drawing walk instead of the whole world. A subclass that overrides these must
    // call them.
    void OnEnable() override;
    void OnDisable() override;
    ~UIElement() override;

private:
    int liveIndex_ = -1;  // place in the live list, -1 when not in it
};

// A picture in a UIElement's rect. fillAmount (0..1) cuts it: horizontal from the left,
// vertical from the bottom, or radial clockwise from the top (a timer ring).
class UIImage : public Component {
    ENGINE_COMPONENT(UIImage)
public:
    enum class FillMethod : int { None, Horizontal, Vertical, Radial };
    ENGINE_NESTED_ENUM_NAMES(FillMethod, None, Horizontal, Vertical, Radial)
    SpriteRef sprite;
    Color color{1, 1, 1, 1};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;

    void SetSprite(const std::string& name);
    static void Reflect(TypeBuilder<UIImage>& t);
};

// A pressable control. A press calls onClick (an operation bound by name in scene data,
// with its argument) when interactable. A button needs a UIElement on its object.
class UIButton : public Component {
    ENGINE_COMPONENT(UIButton)
public:
    bool interactable = true;
    MethodBinding onClick;
    std::vector<MethodBinding> alsoOnClick;  // called after onClick, in order (one press, several operations)
    // Calls onClick as a finger release would (no-op when not interactable or disabled).
    void Press();
    static void Reflect(TypeBuilder<UIButton>& t);

    // Smallest side, in reference units, that a small finger still hits (about 7 mm).
    static constexpr float kMinTouchSize = 88;
    // Warns (once per button) when it has no UIElement or is smaller than kMinTouchSize.
    void OnStart() override;
};

// A line of simple text, centred in its UIElement's rect, drawn with the built-in font.
class UIText : public Component {
    ENGINE_COMPONENT(UIText)
public:
    std::string text;
    Color color{0.2f, 0.2f, 0.25f, 1};
    float fontSize = 32;  // reference units
    static void Reflect(TypeBuilder<UIText>& t);
};

// Routes touches to UI controls and keeps the "finger over UI" answer. Runs at
// FrameBegin after the InputSystem (add it after). At its first FrameBegin it also adds
// the controls to the world's RenderSystem as a draw source (drawn over the world).
// Every question is answered from the elements live at that moment (no list kept from
// earlier in the frame): a button switched on, moved or hidden by game code, even by a
// press in the same frame, counts for the very next touch. The cost grows with the
// number of UI elements, not with the size of the world.
class UISystem : public System {
public:
    UISystem() = default;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;
    void FrameBegin(World& world) override;
    // The frontmost interactable button under the screen point, or nullptr.
    UIButton* ButtonAt(World& world, Vec2 screenPoint) const;
    bool IsOverUI(World& world, Vec2 screenPoint) const;
    static UISystem* Of(const World& world);

    // Every shown element, back to front: sortingOrder, then hierarchy order.
    static void ShownElements(World& world, std::vector<UIElement*>& out);
    // Whether a is drawn behind b: lower sortingOrder, or on equal orders earlier in the
    // hierarchy (depth first; on one object, the earlier component).
    static bool DrawnBefore(const UIElement& a, const UIElement& b);

private:
    struct Held { RefBase button; bool active = false; };
    // What the input hook reaches; it reads null once this system is gone.
    struct HookTarget { const UISystem* system = nullptr; World* world = nullptr; };
    Held held_[10];
    std::shared_ptr<HookTarget> hook_;
    const void* hookedInput_ = nullptr;  // the InputSystem that has our hook
    const void* hookedRender_ = nullptr; // the RenderSystem that draws our controls
};

// Registers UIElement, UIImage, UIButton and UIText for scene data.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
