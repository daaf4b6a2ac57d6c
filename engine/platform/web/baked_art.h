#pragma once
// The art baked for the browser: every SVG rasterized at build time, by the desktop's own
// rasterizer, at two densities. Beside each SVG lie its textures, NAME.svg.<density>.png,
// and each folder has one index, baked.txt, with a line per SVG: its file name and its
// world size (the size librsvg gives it, viewBox / 100 or its absolute size).
#include <array>
#include <string>

namespace engine::platform::web {

// Pixels per world unit of the baked textures, lowest first.
inline constexpr std::array<int, 2> kBakedDensities{80, 160};
inline constexpr const char* kBakedIndexName = "baked.txt";

inline std::string BakedTextureFile(const std::string& svgFile, int density) {
    return svgFile + "." + std::to_string(density) + ".png";
}

// The baked density to draw at for a wanted one: the lowest that is at least 85% of it
// (a little softness instead of twice the pixels), else the highest.
inline int ChooseBakedDensity(float pixelsPerUnit) {
    for (int d : kBakedDensities)
        if (d >= pixelsPerUnit * 0.85f) return d;
    return kBakedDensities.back();
}

}  // namespace engine::platform::web
