#pragma once
// What the UI draws this frame, back to front, in screen pixels: each shown element's
// image (a solid rect of its colour when it has no sprite), then its text as solid rects
// of the built-in font.

#include <vector>

#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui.h"

namespace engine::ui {

struct Quad {
    UIElement::Rect rect;                 // screen pixels, y down
    Color color{1, 1, 1, 1};              // tint of the sprite, or the colour of a solid rect
    const SpriteRef* sprite = nullptr;    // null: a solid rect (text)
    UIImage::FillMethod fill = UIImage::FillMethod::None;
    float fillAmount = 1;                 // 0..1
    int order = 0;                        // the element's sortingOrder
    const UIElement* element = nullptr;   // whose it is (the draw item's tag)
};

// Replaces out with this frame's quads. Pointers into components stay valid until the
// world next changes.
void CollectQuads(World& world, std::vector<Quad>& out);

// Adds the quads to the frame's screen list (sprites stretched over their rects).
void SubmitQuads(const std::vector<Quad>& quads, DrawFrame& frame);

}  // namespace engine::ui
