#pragma once
// SVG to straight-RGBA images with librsvg and cairo. An SVG's viewBox is in world
// units x 100, so a sprite's world size is its viewBox size / 100.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture_cache.h"

namespace engine::render {

// Largest side of a rasterized image in pixels; bigger requests are drawn at a lower density.
inline constexpr int kMaxRasterSide = kMaxTextureSide;
// Largest SVG file read, in bytes.
inline constexpr uintmax_t kMaxSvgBytes = 16u << 20;

struct SvgRaster {
    RgbaImage image;  // straight RGBA; fully transparent pixels carry a neighbour's colour
    Vec2 size;        // world units (viewBox size / 100)
};

// Rasterizes an SVG file at pixelsPerUnit pixels per world unit; returns the reason on failure.
// A worldSize with both sides > 0 is the sprite's size instead of viewBox / 100 (the picture is
// fitted into it, keeping its proportions).
std::optional<std::string> RasterizeSvgFile(const std::string& path, float pixelsPerUnit, SvgRaster& out,
                                            Vec2 worldSize = {});
// Same for SVG text held in memory.
std::optional<std::string> RasterizeSvgText(std::string_view svg, float pixelsPerUnit, SvgRaster& out,
                                            Vec2 worldSize = {});

// Converts cairo ARGB32 rows (native-endian 32-bit premultiplied words, strideBytes apart)
// to straight RGBA bytes (width * height * 4 at dst).
void PremultipliedArgb32ToStraightRgba(const uint8_t* src, int width, int height, int strideBytes, uint8_t* dst);

// The "missing art" picture: a magenta and white checkered rounded square, sizePixels wide.
RgbaImage MakePlaceholderImage(int sizePixels);

}  // namespace engine::render
