/*
 * Draws the UI in two steps: the shown elements become a flat list of quads, and the quads become
 * draw items on the frame's screen list. The list is built back to front and submitted in that
 * order, which settles overlaps between items of equal order. Quads borrow sprite references from
 * the components, so both steps belong to the same frame.
 */
#include "engine/ui/ui_draw.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/ui_font.h"

namespace engine::ui {
namespace {

// Font pixels in a line of fontSize: seven rows of glyph and a little room around them.
constexpr float kFontPixelsPerLine = 10;

// NaN becomes 0, so an image with a fill method and a NaN amount is left out by CollectQuads.
float SafeFill(float v) { return std::isnan(v) ? 0.0f : Clamp01(v); }

render::FillMethod ToRender(UIImage::FillMethod m) {
    switch (m) {
        case UIImage::FillMethod::Horizontal: return render::FillMethod::Horizontal;
        case UIImage::FillMethod::Vertical: return render::FillMethod::Vertical;
        case UIImage::FillMethod::Radial: return render::FillMethod::Radial360;
        case UIImage::FillMethod::None: break;
    }
    return render::FillMethod::None;
}

}  // namespace

void CollectQuads(World& world, std::vector<Quad>& out) {
    out.clear();
    // Static to reuse their storage from frame to frame, so calls must not overlap.
    static std::vector<UIElement*> shown;
    static std::vector<UIElement::Rect> glyphs;
    UISystem::ShownElements(world, shown);
    const float scale = UIElement::CanvasScale();
    for (UIElement* e : shown) {
        const UIElement::Rect rect = e->ScreenRect();
        // An element scaled to 0, as at the start of a pop-in, gives neither image nor text.
        if (rect.w <= 0 || rect.h <= 0) continue;
        const SceneObject& o = e->object();
        if (auto* image = o.GetComponent<UIImage>(); image && image->enabled()) {
            Quad q;
            q.rect = rect;
            q.color = image->color;
            q.sprite = image->sprite.empty() ? nullptr : &image->sprite;
            q.order = e->sortingOrder;
            q.element = e;
            q.fill = image->fillMethod;
            q.fillAmount = SafeFill(image->fillAmount);
            // An amount of 0 drops the image only when a fill method is set; with None the quad
            // goes in whatever the amount.
            if (q.fill == UIImage::FillMethod::None || q.fillAmount > 0) out.push_back(q);
        }
        if (auto* text = o.GetComponent<UIText>(); text && text->enabled() && !text->text.empty()) {
            // The text follows the element's scale as well, so it pops in with its button.
            const float squeeze = rect.h / (e->size.y * scale);
            // Example: at canvas scale 1, an element of height 100 drawn 50 high has squeeze 0.5,
            // so fontSize 32 gives 32 * 0.5 / 10 = 1.6 screen pixels per font pixel. Only height
            // counts, so stretching sideways leaves the text size alone.
            const float pixel = text->fontSize * scale * (std::isfinite(squeeze) ? squeeze : 1) / kFontPixelsPerLine;
            glyphs.clear();
            LayoutText(text->text, pixel, rect, glyphs);
            for (const UIElement::Rect& g : glyphs) {
                Quad q;
                q.rect = g;
                q.color = text->color;
                q.order = e->sortingOrder;
                q.element = e;
                out.push_back(q);
            }
        }
    }
}

void SubmitQuads(const std::vector<Quad>& quads, DrawFrame& frame) {
    for (const Quad& q : quads) {
        render::DrawItem d;
        d.size = {q.rect.w, q.rect.h};
        d.tint = q.color;
        d.fill = ToRender(q.fill);
        d.fillAmount = q.fillAmount;
        d.order = q.order;  // one layer; equal orders keep the submission (hierarchy) order
        d.tag = q.element;
        // Stays centred for solid rects and for sprites the lookup does not find. Example: a 100 x
        // 40 rect at (10, 20) is then placed at (60, 40), while a sprite pivot of (0.5, 0), its
        // bottom edge, gives (60, 60).
        Vec2 pivot{0.5f, 0.5f};
        if (q.sprite) {
            d.sprite = frame.system.FindSprite(*q.sprite);
            if (d.sprite != render::kNoSprite) pivot = frame.system.sprites().Get(d.sprite).pivot;
        }
        // The item is placed by its pivot (from the bottom-left); the rect is y down.
        d.position = {q.rect.x + pivot.x * q.rect.w, q.rect.y + (1 - pivot.y) * q.rect.h, 0};
        frame.screen.Add(d);
    }
}

}  // namespace engine::ui
