// The browser build's own pieces, run under node: the floating-point charconv this
// libc++ lacks, the choice among baked densities, the baked-art rasterizer on a small
// baked folder, and PNG files through the SDL_image stand-in.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/platform/web/baked_art.h"
#include "engine/platform/web/png_file.h"
#include "engine/render/svg_rasterizer.h"

namespace {

namespace fs = std::filesystem;
namespace web = engine::platform::web;
using engine::render::RgbaImage;

TEST(WebCharconv, FromCharsReadsWhatTheStandardOneReads) {
    struct Case {
        const char* text;
        std::errc error;
        // This is the offset of the returned pointer. It stays 0 when nothing parses, but an
        // out-of-range number is consumed whole, so "1e999" gives 5.
        size_t used;  // characters read
        double value;
    };
    const Case cases[] = {
        {"1.5", std::errc{}, 3, 1.5},
        {"-2e3", std::errc{}, 4, -2000},
        {"3.25xyz", std::errc{}, 4, 3.25},
        {".5", std::errc{}, 2, 0.5},
        {"0x1A", std::errc{}, 1, 0},  // no hexadecimal: only the 0
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {"abc", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"-", std::errc::invalid_argument, 0, 0},
        {"1e999", std::errc::result_out_of_range, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const size_t n = std::strlen(c.text);
        double d = 0;
        const auto r = std::from_chars(c.text, c.text + n, d);
        EXPECT_EQ(r.ec, c.error);
        EXPECT_EQ(static_cast<size_t>(r.ptr - c.text), c.used);
        // The 0 in the error rows is only a filler, so the value is compared on success alone.
        if (c.error == std::errc{}) EXPECT_EQ(d, c.value);
    }
    // Only the given range is read, even where the text goes on.
    const char* text = "12345";
    float f = 0;
    const auto r = std::from_chars(text, text + 2, f);
    EXPECT_EQ(r.ptr, text + 2);
    EXPECT_EQ(f, 12.0f);
    // A failed read leaves the value alone.
    f = 7;
    // Equal pointers make an empty range, which is invalid input, so the 7 set just above must
    // survive.
    std::from_chars(text, text, f);
    EXPECT_EQ(f, 7.0f);
}

TEST(WebCharconv, ToCharsWritesTheShortestTextThatReadsBack) {
    char buf[32];
    // Each call overwrites the shared buffer, so the text is copied out. Its end comes from r.ptr
    // because to_chars writes no terminating zero.
    auto text = [&](float v) {
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        EXPECT_EQ(r.ec, std::errc{});
        return std::string(buf, r.ptr);
    };
    EXPECT_EQ(text(0.1f), "0.1");
    EXPECT_EQ(text(12.5f), "12.5");
    EXPECT_EQ(text(-3.0f), "-3");
    for (float v : {1.0f / 3, 123456789.0f, 1e-7f, -2.7182817f, 3.4e38f}) {
        SCOPED_TRACE(v);
        const std::string s = text(v);
        float back = 0;
        std::from_chars(s.data(), s.data() + s.size(), back);
        EXPECT_EQ(back, v) << s;
        // Reading back alone would also pass with needless digits: 0.3333333432674408 gives the
        // same float as 1/3 but takes 18 characters.
        EXPECT_LE(s.size(), 14u);
    }
    const double third = 1.0 / 3;
    const auto r = std::to_chars(buf, buf + sizeof buf, third);
    double back = 0;
    std::from_chars(buf, r.ptr, back);
    EXPECT_EQ(back, third);
    // Too small a buffer is an error, never an overrun.
    EXPECT_EQ(std::to_chars(buf, buf + 2, 1.0f / 3).ec, std::errc::value_too_large);
}

TEST(WebBakedArt, DrawsAtTheLowestBakedDensityNearEnough) {
    // The step lies between 94 and 95: 94 / 80 = 1.175 still accepts the lower density, 95 / 80 =
    // 1.1875 does not. A wish of 500 gets 160, however far above it lies.
    const std::pair<float, int> cases[] = {{1, 80}, {76, 80}, {94, 80}, {95, 160}, {128, 160}, {181, 160}, {500, 160}};
    for (auto [wanted, baked] : cases) EXPECT_EQ(web::ChooseBakedDensity(wanted), baked) << wanted;
}

// A baked folder of one SVG of world size 0.04 x 0.02 (4 x 2 pixels at 100 pixels a unit),
// its textures filled with one colour per density.
class BakedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir);
        std::ofstream(svg) << "<svg/>";
        // Tabs separate the SVG's name, world width and world height. The temporary stream closes
        // at the end of the statement, so the file is complete before a test reads it.
        std::ofstream(dir + "/baked.txt") << "tile.svg\t0.04\t0.02\n";
        for (int d : web::kBakedDensities) {
            // Sizes round up: density 80 gives 3.2 x 1.6, so 4 x 2 pixels, and 160 gives 6.4 x
            // 3.2, so 7 x 4.
            const int w = static_cast<int>(std::ceil(0.04 * d)), h = static_cast<int>(std::ceil(0.02 * d));
            std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
            for (size_t i = 0; i < px.size(); i += 4) {
                // Red carries the density, so a test can tell which texture was loaded. The
                // density must fit in a byte for that.
                px[i] = static_cast<uint8_t>(d);
                px[i + 3] = 255;
            }
            // A true result means an error. A fatal failure here makes gtest skip the test body.
            ASSERT_FALSE(web::WritePngFile(web::BakedTextureFile(svg, d), w, h, px.data(), w * 4));
        }
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir = "/tmp/baked";
    // Members initialise in declaration order, so this must stay below dir.
    std::string svg = dir + "/tile.svg";
};

TEST_F(BakedFolder, GivesTheBakedTextureAndTheSvgsWorldSize) {
    engine::render::SvgRaster raster;
    // 150 selects the 160 texture, which comes back at its baked size; scaling to 150 would give a
    // width of 6.
    ASSERT_FALSE(engine::render::RasterizeSvgFile(svg, 150, raster));
    EXPECT_EQ(raster.image.width, 7);  // 0.04 x 160, rounded up
    EXPECT_EQ(raster.image.height, 4);
    EXPECT_EQ(raster.image.At(3, 2)[0], 160);
    // The world size is the one listed in baked.txt, not 7 / 160 = 0.04375 worked back from the
    // rounded pixels.
    EXPECT_FLOAT_EQ(raster.size.x, 0.04f);
    EXPECT_FLOAT_EQ(raster.size.y, 0.02f);
}

TEST_F(BakedFolder, FitsThePictureIntoAnotherWorldSizeKeepingItsShape) {
    engine::render::SvgRaster raster;
    ASSERT_FALSE(engine::render::RasterizeSvgFile(svg, 80, raster, {0.04f, 0.04f}));
    EXPECT_FLOAT_EQ(raster.size.x, 0.04f);
    EXPECT_FLOAT_EQ(raster.size.y, 0.04f);
    ASSERT_EQ(raster.image.width, 4);
    ASSERT_EQ(raster.image.height, 4);  // square now, the picture in the middle rows
    // The picture covers 2 of the 4 rows, leaving one transparent row above and one below.
    EXPECT_EQ(raster.image.At(0, 0)[3], 0);
    EXPECT_EQ(raster.image.At(0, 1)[3], 255);
    EXPECT_EQ(raster.image.At(3, 2)[3], 255);
    EXPECT_EQ(raster.image.At(3, 3)[3], 0);
}

TEST_F(BakedFolder, NamesWhatIsMissing) {
    engine::render::SvgRaster raster;
    std::ofstream(dir + "/other.svg") << "<svg/>";
    auto e = engine::render::RasterizeSvgFile(dir + "/other.svg", 100, raster);
    ASSERT_TRUE(e);
    EXPECT_NE(e->find("not baked"), std::string::npos) << *e;
    // The 80 texture stays, yet a request for 150 must report the missing 160 one and not fall
    // back.
    fs::remove(web::BakedTextureFile(svg, 160));
    e = engine::render::RasterizeSvgFile(svg, 150, raster);
    ASSERT_TRUE(e);
    EXPECT_NE(e->find("tile.svg.160.png"), std::string::npos) << *e;
    EXPECT_TRUE(engine::render::RasterizeSvgFile(svg, 0, raster));
}

TEST(WebPng, SavedSurfacesReadBackPixelForPixel) {
    // Red, green, blue and a half-transparent white, as an SDL surface in its own format.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s);
    auto* px = static_cast<uint32_t*>(s->pixels);
    // The pitch is in bytes and may include padding, so the second row is found through it and not
    // through the width.
    const int row = s->pitch / 4;
    px[0] = SDL_MapRGBA(s->format, 255, 0, 0, 255);
    px[1] = SDL_MapRGBA(s->format, 0, 255, 0, 255);
    px[row] = SDL_MapRGBA(s->format, 0, 0, 255, 255);
    px[row + 1] = SDL_MapRGBA(s->format, 255, 255, 255, 128);
    ASSERT_EQ(IMG_SavePNG(s, "/tmp/shot.png"), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    RgbaImage img;
    ASSERT_FALSE(web::ReadPngFile("/tmp/shot.png", img));
    ASSERT_EQ(img.width, 2);
    ASSERT_EQ(img.height, 2);
    // Bytes run red, green, blue, alpha, row by row, whatever the surface's own order. The last
    // pixel keeps 255 beside alpha 128, so colours are not premultiplied.
    const std::vector<uint8_t> want{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    EXPECT_EQ(img.pixels, want);
    EXPECT_NE(IMG_SavePNG(nullptr, "/tmp/x.png"), 0);
    EXPECT_TRUE(web::ReadPngFile("/tmp/none.png", img));
}

}  // namespace
