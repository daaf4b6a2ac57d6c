#include "engine/render/sdl_painter.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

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
    if (u.texture && u.generation == generation) return u.texture;
    if (u.texture) SDL_DestroyTexture(u.texture);
    u.texture = nullptr;
    u.generation = generation;
    const RgbaImage& img = cache.Image(id);
    if (img.width <= 0 || img.height <= 0) return nullptr;
    u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!u.texture) return nullptr;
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
    const float w = base.x * std::fabs(item.scale.x) * pixelsPerUnit;  // pixels
    const float h = base.y * std::fabs(item.scale.y) * pixelsPerUnit;
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return;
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

    if (!solid && item.fill == FillMethod::None) {
        // Axis-aligned rectangle around the pivot; SDL rotates it clockwise about center.
        const float left = fx ? (1 - spritePivot.x) * w : spritePivot.x * w;
        const float top = fy ? spritePivot.y * h : (1 - spritePivot.y) * h;
        const SDL_FRect dst{pivot.x - left, pivot.y - top, w, h};
        const SDL_FPoint center{left, top};
        const int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -item.rotation, &center,
                          static_cast<SDL_RendererFlip>(flip));
        return;
    }

    // Filled sprites and solid rectangles: a triangle fan over the fill polygon.
    Vec2 uv[7];
    const int n = FillPolygon(item.fill, item.fillAmount, uv);
    if (n < 3) return;
    const float c = std::cos(item.rotation * kDegToRad), sn = std::sin(item.rotation * kDegToRad);
    SDL_Vertex vertices[7];
    for (int i = 0; i < n; ++i) {
        float lx = (uv[i].x - spritePivot.x) * w, ly = (uv[i].y - spritePivot.y) * h;  // pixels, y up
        if (fx) lx = -lx;
        if (fy) ly = -ly;
        vertices[i].position = {pivot.x + lx * c - ly * sn, pivot.y - (lx * sn + ly * c)};
        vertices[i].color = tint;
        vertices[i].tex_coord = {uv[i].x, 1 - uv[i].y};
    }
    int indices[15];
    int count = 0;
    for (int i = 1; i + 1 < n; ++i) {
        indices[count++] = 0;
        indices[count++] = i;
        indices[count++] = i + 1;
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
