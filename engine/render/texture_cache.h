#pragma once
// CPU-side sprite images (straight RGBA) by id. Back ends upload them to their own
// GPU textures and re-upload when an image's generation changes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::render {

using TextureId = int32_t;
inline constexpr TextureId kNoTexture = -1;

// Largest side of a texture in pixels, whatever the back end: the rasterizer draws bigger
// art at a lower density, and the cache holds nothing bigger.
inline constexpr int kMaxTextureSide = 4096;

// Straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom, no padding.
struct RgbaImage {
    int width = 0;   // pixels
    int height = 0;  // pixels
    std::vector<uint8_t> pixels;  // width * height * 4 bytes: R, G, B, A
    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

class TextureCache {
public:
    // Stores an image and returns its id; ids stay valid for the cache's lifetime. An image
    // over kMaxTextureSide, or whose pixels do not match its size, is stored empty (drawn as nothing).
    TextureId Add(RgbaImage image);
    // Replaces an image (e.g. re-rasterized at another pixel density) and bumps its generation.
    void Replace(TextureId id, RgbaImage image);
    // The image of id; an empty image for an unknown id.
    const RgbaImage& Image(TextureId id) const;
    // Changes every time the image of id is replaced; 0 for an unknown id.
    uint32_t Generation(TextureId id) const;
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    // Sum of all image sizes in bytes (width * height * 4).
    size_t MemoryBytes() const;

private:
    struct Entry {
        RgbaImage image;
        uint32_t generation = 1;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine::render
