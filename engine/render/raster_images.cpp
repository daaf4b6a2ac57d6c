// The raster helpers that need no SVG library: cairo's pixel format to straight RGBA and
// the placeholder picture. The browser build, which has baked art instead of librsvg,
// uses them too.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/svg_rasterizer.h"

namespace engine::render {

void PremultipliedArgb32ToStraightRgba(const uint8_t* src, int width, int height, int strideBytes, uint8_t* dst) {
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = src + static_cast<ptrdiff_t>(y) * strideBytes;
        for (int x = 0; x < width; ++x) {
            uint32_t argb;
            std::memcpy(&argb, row + x * 4, 4);  // native-endian 0xAARRGGBB
            const uint32_t a = argb >> 24;
            uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
            if (a == 0) {
                r = g = b = 0;
            } else if (a < 255) {
                r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
                g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
                b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
            }
            dst[0] = static_cast<uint8_t>(r);
            dst[1] = static_cast<uint8_t>(g);
            dst[2] = static_cast<uint8_t>(b);
            dst[3] = static_cast<uint8_t>(a);
            dst += 4;
        }
    }
}

RgbaImage MakePlaceholderImage(int sizePixels) {
    const int n = std::max(sizePixels, 8);
    RgbaImage img;
    img.width = img.height = n;
    img.pixels.assign(static_cast<size_t>(n) * n * 4, 0);
    const float radius = n * 0.2f;
    const int check = std::max(n / 8, 1);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Distance outside the rounded corner (0 inside the straight edges).
            const float cx = std::clamp(x + 0.5f, radius, n - radius);
            const float cy = std::clamp(y + 0.5f, radius, n - radius);
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float coverage = Clamp01(radius + 0.5f - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = &img.pixels[(static_cast<size_t>(y) * n + x) * 4];
            const bool magenta = ((x / check) + (y / check)) % 2 == 0;
            p[0] = 255;
            p[1] = magenta ? 0 : 255;
            p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(coverage * 255));
        }
    }
    return img;
}

}  // namespace engine::render
