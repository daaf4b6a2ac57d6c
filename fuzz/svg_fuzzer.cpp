// SVG art on fuzzed text, rasterized as the sprite library does, at two densities and
// with a forced world size.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/svg_rasterizer.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view svg(reinterpret_cast<const char*>(data), size);
    engine::render::SvgRaster raster;
    (void)engine::render::RasterizeSvgText(svg, 100, raster);
    (void)engine::render::RasterizeSvgText(svg, 7.5f, raster, {3, 0.5f});
    return 0;
}
