#include "engine/render/sdl_painter.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/core/log.h"

namespace engine::render {
namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// The point where a ray from the centre, t degrees clockwise from 12 o'clock, leaves the unit square.
Vec2 SquareEdgePoint(float degrees) {
    const float t = degrees * kDegToRad;
    const float dx = std::sin(t), dy = std::cos(t);
    const float m = std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * 0.5f / m, 0.5f + dy * 0.5f / m};
}

// Narrows an unturned copy to the part inside the output: src becomes the texels (of a
// texW x texH texture) that fall on screen and dst their place, so the texel-to-pixel
// mapping is the one of the whole copy. False when nothing is on screen.
bool ClipCopy(int texW, int texH, bool fx, bool fy, float outW, float outH, SDL_FRect& dst, SDL_Rect& src) {
    if (texW <= 0 || texH <= 0) return false;
    const float x0 = std::max(dst.x, 0.0f), x1 = std::min(dst.x + dst.w, outW);
    const float y0 = std::max(dst.y, 0.0f), y1 = std::min(dst.y + dst.h, outH);
    if (!(x0 < x1) || !(y0 < y1)) return false;
    // Visible share of the drawn rectangle, 0..1 from its left / top edge as drawn.
    float u0 = (x0 - dst.x) / dst.w, u1 = (x1 - dst.x) / dst.w;
    float v0 = (y0 - dst.y) / dst.h, v1 = (y1 - dst.y) / dst.h;
    if (fx) std::swap(u0, u1), u0 = 1 - u0, u1 = 1 - u1;
    if (fy) std::swap(v0, v1), v0 = 1 - v0, v1 = 1 - v1;
    // Whole texels, widened outwards; dst follows them exactly.
    const int sx0 = std::clamp(static_cast<int>(std::floor(u0 * texW)), 0, texW - 1);
    const int sx1 = std::clamp(static_cast<int>(std::ceil(u1 * texW)), sx0 + 1, texW);
    const int sy0 = std::clamp(static_cast<int>(std::floor(v0 * texH)), 0, texH - 1);
    const int sy1 = std::clamp(static_cast<int>(std::ceil(v1 * texH)), sy0 + 1, texH);
    src = {sx0, sy0, sx1 - sx0, sy1 - sy0};
    const float px = dst.w / static_cast<float>(texW), py = dst.h / static_cast<float>(texH);
    const float left = fx ? static_cast<float>(texW - sx1) : static_cast<float>(sx0);
    const float top = fy ? static_cast<float>(texH - sy1) : static_cast<float>(sy0);
    dst = {dst.x + left * px, dst.y + top * py, static_cast<float>(src.w) * px, static_cast<float>(src.h) * py};
    return true;
}

// A convex fill polygon (at most 7 points) cut by the four edges of the output gains at
// most one point an edge.
constexpr int kMaxClippedPoints = 7 + 4 + 1;  // and the centre of a fan

// Sutherland-Hodgman: keeps the part of the convex polygon v[0..n) with inside(p) >= 0,
// the texture coordinates following the cut; returns the new point count.
template <typename Inside>
int ClipEdge(SDL_Vertex* v, int n, Inside inside) {
    SDL_Vertex out[kMaxClippedPoints];
    int m = 0;
    for (int i = 0; i < n && m + 2 < kMaxClippedPoints; ++i) {
        const SDL_Vertex& a = v[i];
        const SDL_Vertex& b = v[(i + 1) % n];
        const float da = inside(a.position), db = inside(b.position);
        if (da >= 0) out[m++] = a;
        if ((da >= 0) != (db >= 0)) {
            const float t = da / (da - db);
            SDL_Vertex cut = a;
            cut.position = {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t};
            cut.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                             a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
            out[m++] = cut;
        }
    }
    std::copy(out, out + m, v);
    return m;
}

int ClipToOutput(SDL_Vertex* v, int n, float outW, float outH) {
    n = ClipEdge(v, n, [](SDL_FPoint p) { return p.x; });
    n = ClipEdge(v, n, [&](SDL_FPoint p) { return outW - p.x; });
    n = ClipEdge(v, n, [](SDL_FPoint p) { return p.y; });
    return ClipEdge(v, n, [&](SDL_FPoint p) { return outH - p.y; });
}

}  // namespace

int FillPolygon(FillMethod method, float amount, Vec2 out[7]) {
    const float a = std::isnan(amount) ? 0.0f : Clamp01(amount);
    if (method == FillMethod::None) {
        out[0] = {0, 0}, out[1] = {1, 0}, out[2] = {1, 1}, out[3] = {0, 1};
        return 4;
    }
    if (a <= 0) return 0;
    switch (method) {
        case FillMethod::Horizontal:
            out[0] = {0, 0}, out[1] = {a, 0}, out[2] = {a, 1}, out[3] = {0, 1};
            return 4;
        case FillMethod::Vertical:
            out[0] = {0, 0}, out[1] = {1, 0}, out[2] = {1, a}, out[3] = {0, a};
            return 4;
        case FillMethod::Radial360: {
            const float end = a * 360.0f;
            int n = 0;
            out[n++] = {0.5f, 0.5f};
            out[n++] = {0.5f, 1.0f};
            const float corners[4] = {45, 135, 225, 315};
            const Vec2 cornerPoints[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
            for (int i = 0; i < 4; ++i) {
                if (corners[i] < end) out[n++] = cornerPoints[i];
            }
            out[n++] = SquareEdgePoint(end);
            return n;
        }
        case FillMethod::None:
            break;
    }
    return 0;
}

SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlPainter::~SdlPainter() {
    for (Uploaded& u : textures_) {
        if (u.texture) SDL_DestroyTexture(u.texture);
    }
}

SDL_Texture* SdlPainter::TextureFor(const TextureCache& cache, TextureId id) {
    if (id < 0 || id >= cache.Count()) return nullptr;
    if (static_cast<size_t>(id) >= textures_.size()) textures_.resize(static_cast<size_t>(cache.Count()));
    Uploaded& u = textures_[static_cast<size_t>(id)];
    const uint32_t generation = cache.Generation(id);
    if ((u.texture || u.failed) && u.generation == generation) return u.texture;
    if (u.texture) SDL_DestroyTexture(u.texture);
    u.texture = nullptr;
    u.failed = false;
    u.generation = generation;
    const RgbaImage& img = cache.Image(id);
    if (img.width <= 0 || img.height <= 0) return nullptr;
    u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!u.texture) {
        u.failed = true;
        // Told once per image: until it is replaced, its sprites are not drawn.
        Log::Warning("a " + std::to_string(img.width) + " x " + std::to_string(img.height) +
                     " pixel texture cannot be made, so its sprites are not drawn: " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(u.texture, nullptr, img.pixels.data(), img.width * 4);
    SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
    return u.texture;
}

void SdlPainter::Draw(SpriteLibrary& sprites, const Camera& camera, DrawList& world, DrawList* screen, Color clear,
                      int width, int height) {
    width_ = width;
    height_ = height;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);

    if (!world.IsSorted()) world.Sort();
    const float ppu = camera.PixelsPerUnit();
    if (ppu > 0) {
        const auto items = world.Items();
        for (uint32_t index : world.Order()) {
            const engine::render::DrawItem& item = items[index];
            if (item.position.z <= camera.z) continue;  // behind the camera
            DrawItem(sprites, item, camera.WorldToScreen(item.position.xy()), ppu, false);
        }
    }
    if (screen) {
        if (!screen->IsSorted()) screen->Sort();
        const auto items = screen->Items();
        for (uint32_t index : screen->Order()) DrawItem(sprites, items[index], items[index].position.xy(), 100.0f, true);
    }
}

void SdlPainter::WarnOversized(SpriteLibrary& sprites, SpriteId sprite, float w, float h) {
    const size_t slot = static_cast<size_t>(sprite + 1);
    if (slot >= oversizeWarned_.size()) oversizeWarned_.resize(slot + 1, false);
    if (oversizeWarned_[slot]) return;
    oversizeWarned_[slot] = true;
    const std::string what = sprite == kNoSprite ? std::string("a rectangle") : "sprite \"" + sprites.Name(sprite) + "\"";
    Log::Warning(what + " would be drawn " + std::to_string(std::lround(w)) + " x " + std::to_string(std::lround(h)) +
                 " pixels, more than " + std::to_string(static_cast<int>(kMaxDrawnSide)) +
                 " a side; it is drawn at that size");
}

void SdlPainter::DrawItem(SpriteLibrary& sprites, const engine::render::DrawItem& item, Vec2 pivot,
                          float pixelsPerUnit, bool screenSpace) {
    const bool solid = item.sprite == kNoSprite;
    if (!solid && item.sprite >= sprites.Count()) return;
    if (solid && !(item.size.x > 0 && item.size.y > 0)) return;
    const float alpha = Clamp01(item.tint.a);
    if (alpha <= 0) return;
    const Sprite* s = solid ? nullptr : &sprites.Get(item.sprite);
    const bool sized = item.size.x > 0 && item.size.y > 0;
    // Screen items give an explicit size in pixels; sprite sizes are in world units.
    const Vec2 base = sized ? (screenSpace ? item.size * (1.0f / pixelsPerUnit) : item.size) : s->size;
    const Vec2 spritePivot = solid ? Vec2{0.5f, 0.5f} : s->pivot;
    float w = base.x * std::fabs(item.scale.x) * pixelsPerUnit;  // pixels
    float h = base.y * std::fabs(item.scale.y) * pixelsPerUnit;
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return;
    if (std::max(w, h) > kMaxDrawnSide) {
        WarnOversized(sprites, item.sprite, w, h);
        const float k = kMaxDrawnSide / std::max(w, h);
        w = std::max(w * k, 1.0f);
        h = std::max(h * k, 1.0f);
    }
    const bool fx = item.flipX != (item.scale.x < 0);
    const bool fy = item.flipY != (item.scale.y < 0);

    // Skip items wholly off screen (a circle around the pivot that holds every rotation).
    const float rx = std::max(spritePivot.x, 1 - spritePivot.x) * w;
    const float ry = std::max(spritePivot.y, 1 - spritePivot.y) * h;
    const float radius = std::sqrt(rx * rx + ry * ry);
    if (pivot.x + radius < 0 || pivot.y + radius < 0 || pivot.x - radius > width_ || pivot.y - radius > height_) return;

    SDL_Texture* texture = solid ? nullptr : TextureFor(sprites.Textures(), s->texture);
    if (!solid && !texture) return;
    const SDL_Color tint{ToByte(item.tint.r), ToByte(item.tint.g), ToByte(item.tint.b), ToByte(alpha)};

    // A copy makes SDL's software renderer build a surface of the whole drawn size (and
    // of its rotated bounds), however little of it is on screen. An item larger than the
    // output is therefore copied clipped to the output, or, turned, drawn as two textured
    // triangles, which every renderer clips as it fills them.
    const bool larger = w > static_cast<float>(width_) || h > static_cast<float>(height_);
    const bool turned = std::fmod(item.rotation, 360.0f) != 0;
    if (!solid && item.fill == FillMethod::None && !(larger && turned)) {
        // Axis-aligned rectangle around the pivot; SDL rotates it clockwise about center.
        const float left = fx ? (1 - spritePivot.x) * w : spritePivot.x * w;
        const float top = fy ? spritePivot.y * h : (1 - spritePivot.y) * h;
        SDL_FRect dst{pivot.x - left, pivot.y - top, w, h};
        SDL_FPoint center{left, top};
        const int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_Rect src{0, 0, 0, 0};
        const RgbaImage& img = sprites.Textures().Image(s->texture);
        const bool clip = larger && ClipCopy(img.width, img.height, fx, fy, static_cast<float>(width_),
                                             static_cast<float>(height_), dst, src);
        if (larger && !clip) return;  // wholly off screen
        SDL_RenderCopyExF(renderer_, texture, clip ? &src : nullptr, &dst, clip ? 0.0 : -item.rotation,
                          clip ? nullptr : &center, static_cast<SDL_RendererFlip>(flip));
        return;
    }

    // Filled sprites and solid rectangles: a triangle fan over the fill polygon.
    Vec2 uv[7];
    int n = FillPolygon(item.fill, item.fillAmount, uv);
    if (n < 3) return;
    const float c = std::cos(item.rotation * kDegToRad), sn = std::sin(item.rotation * kDegToRad);
    SDL_Vertex vertices[kMaxClippedPoints];
    for (int i = 0; i < n; ++i) {
        float lx = (uv[i].x - spritePivot.x) * w, ly = (uv[i].y - spritePivot.y) * h;  // pixels, y up
        if (fx) lx = -lx;
        if (fy) ly = -ly;
        vertices[i].position = {pivot.x + lx * c - ly * sn, pivot.y - (lx * sn + ly * c)};
        vertices[i].color = tint;
        vertices[i].tex_coord = {uv[i].x, 1 - uv[i].y};
    }
    // A polygon larger than the output is cut to it first: SDL's software renderer
    // walks the whole bounding box of each triangle.
    int indices[3 * kMaxClippedPoints];
    int count = 0;
    if (larger) {
        n = ClipToOutput(vertices, n, static_cast<float>(width_), static_cast<float>(height_));
        if (n < 3) return;
        // Fanned from the centroid: SDL's software renderer takes two triangles that make
        // a screen-aligned rectangle for a copy, and gets the texture's turn wrong then.
        SDL_Vertex centre = vertices[0];
        centre.position = {0, 0};
        centre.tex_coord = {0, 0};
        for (int i = 0; i < n; ++i) {
            centre.position.x += vertices[i].position.x / static_cast<float>(n);
            centre.position.y += vertices[i].position.y / static_cast<float>(n);
            centre.tex_coord.x += vertices[i].tex_coord.x / static_cast<float>(n);
            centre.tex_coord.y += vertices[i].tex_coord.y / static_cast<float>(n);
        }
        vertices[n] = centre;
        for (int i = 0; i < n; ++i) {
            indices[count++] = n;
            indices[count++] = i;
            indices[count++] = (i + 1) % n;
        }
        ++n;
    } else {
        for (int i = 1; i + 1 < n; ++i) {
            indices[count++] = 0;
            indices[count++] = i;
            indices[count++] = i + 1;
        }
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, texture, vertices, n, indices, count);
}

}  // namespace engine::render
