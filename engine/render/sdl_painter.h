#pragma once
// Internal: draws sorted draw lists with an SDL_Renderer; shared by both back ends.
// Not part of the public API (SDL types stay forward-declared).

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render {

class SdlPainter {
public:
    explicit SdlPainter(SDL_Renderer* renderer);  // borrows renderer; it must outlive the painter
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Draws a whole frame into an output of width x height pixels.
    void Draw(SpriteLibrary& sprites, const Camera& camera, DrawList& world, DrawList* screen, Color clear,
              int width, int height);

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        uint32_t generation = 0;
        bool failed = false;  // SDL could not make this generation's texture
    };
    SDL_Texture* TextureFor(const TextureCache& cache, TextureId id);
    void DrawItem(SpriteLibrary& sprites, const engine::render::DrawItem& item, Vec2 pivot, float pixelsPerUnit,
                  bool screenSpace);

    void WarnOversized(SpriteLibrary& sprites, SpriteId sprite, float w, float h);

    SDL_Renderer* renderer_;
    std::vector<Uploaded> textures_;
    std::vector<bool> oversizeWarned_;  // by sprite id + 1 (0: solid rectangles)
    int width_ = 0, height_ = 0;
};

// Fill shape of a sprite in texture-space (u from the left, v from the bottom, 0..1):
// a polygon drawn as a triangle fan from its first point, written to out (at most 7
// points); returns the point count (0 = nothing to draw).
int FillPolygon(FillMethod method, float amount, Vec2 out[7]);

}  // namespace engine::render
