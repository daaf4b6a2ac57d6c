/*
 * Checks the way from SVG file to texture: converting cairo's pixels, rasterizing at a given
 * density, storing images in the texture cache and looking sprites up by name. A library is filled
 * with Add or LoadArtFolder, Find turns a name into an id, and Get yields the sprite with its
 * pivot, world size and texture. Bad drawings become a visible placeholder and one report, whereas
 * bad sprite data makes the whole folder load fail.
 */
#include "engine/render/sprite_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/render/svg_rasterizer.h"
#include "tests/support/test_dir.h"

namespace engine::render {
namespace {

const std::string kData = RENDER_TEST_DATA;

struct Premultiplied {
    uint32_t argb;      // cairo's native-endian word
    uint8_t rgba[4];    // expected straight bytes
};

TEST(StraightAlpha, ConvertsCairoWordsToStraightRgbaBytes) {
    // Straight colour is premultiplied * 255 / alpha, rounded. In the third word alpha is 64 and
    // red 32, so 32 * 255 / 64 = 127.5 becomes 128. Alpha 0 must give zeros without a division,
    // and the last word would give 255 * 255 / 16 = 4064, far beyond a byte.
    const Premultiplied cases[] = {
        {0xFF123456u, {0x12, 0x34, 0x56, 255}},  // opaque: unchanged, channels reordered
        {0x80800000u, {255, 0, 0, 128}},         // half-transparent red
        {0x40202010u, {128, 128, 64, 64}},       // quarter alpha, each channel scaled up
        {0x00000000u, {0, 0, 0, 0}},             // transparent
        {0x10FF0000u, {255, 0, 0, 16}},          // out-of-range premultiplied values clamp
    };
    const int n = static_cast<int>(std::size(cases));
    std::vector<uint8_t> src(static_cast<size_t>(n) * 4 + 8);  // one row plus stride padding
    // memcpy keeps the word in the machine's own byte order, as cairo stores it, so the expected
    // bytes hold on either endianness.
    for (int i = 0; i < n; ++i) std::memcpy(&src[static_cast<size_t>(i) * 4], &cases[i].argb, 4);
    std::vector<uint8_t> dst(static_cast<size_t>(n) * 4);
    PremultipliedArgb32ToStraightRgba(src.data(), n, 1, n * 4 + 8, dst.data());
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < 4; ++c) EXPECT_EQ(dst[static_cast<size_t>(i) * 4 + c], cases[i].rgba[c]) << i << "/" << c;
    }
}

TEST(StraightAlpha, HalfTransparentSvgFillKeepsItsColour) {
    SvgRaster r;
    auto error = RasterizeSvgText(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100">
             <rect width="200" height="100" fill="#4D96FF" fill-opacity="0.5"/></svg>)",
        50, r);
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(r.image.width, 100);  // 2 world units at 50 px a unit
    EXPECT_EQ(r.image.height, 50);
    EXPECT_FLOAT_EQ(r.size.x, 2.0f);
    EXPECT_FLOAT_EQ(r.size.y, 1.0f);
    const uint8_t* p = r.image.At(50, 25);
    // The tolerance covers rounding on the way through premultiplied form: green 0x96 is 150,
    // stored as about 75 at alpha 128, and comes back as 75 * 255 / 128 = 149.
    EXPECT_NEAR(p[0], 0x4D, 2);
    EXPECT_NEAR(p[1], 0x96, 2);
    EXPECT_NEAR(p[2], 0xFF, 2);
    EXPECT_NEAR(p[3], 128, 1);
}

// A hundred viewBox units make one world unit, so this drawing is 10000 units wide and would need
// 1000000 px at 100 px a unit. Only the raster may shrink; a smaller size would change how large
// the sprite appears in the world.
TEST(SvgRaster, HugeViewBoxIsDrawnSmallerInsteadOfExhaustingMemory) {
    SvgRaster r;
    auto error = RasterizeSvgText(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1000000 1000"><rect width="10" height="10"/></svg>)",
        100, r);
    ASSERT_FALSE(error) << *error;
    EXPECT_LE(r.image.width, kMaxRasterSide);
    EXPECT_FLOAT_EQ(r.size.x, 10000.0f);  // the world size is still the viewBox's
}

// Whatever made an image, the cache holds none a back end or a reader cannot take:
// too large a side, or fewer bytes than its size says.
TEST(TextureCacheLimits, OversizedOrShortImagesAreStoredEmpty) {
    auto image = [](int w, int h, size_t bytes) {
        RgbaImage img;
        img.width = w;
        img.height = h;
        img.pixels.resize(bytes);
        return img;
    };
    Log::SetEcho(false);
    Log::Clear();
    TextureCache cache;
    // 4 * 2 pixels of 4 bytes are exactly the 32 bytes given.
    const TextureId good = cache.Add(image(4, 2, 32));
    // Has all the bytes its size calls for, so the side alone is the reason to refuse it. The next
    // image is the reverse: a small size that needs 64 bytes and has 16.
    const TextureId wide = cache.Add(image(kMaxTextureSide + 1, 1, (kMaxTextureSide + 1) * 4));
    const TextureId shortOne = cache.Add(image(4, 4, 16));
    EXPECT_EQ(cache.Image(good).width, 4);
    for (TextureId id : {wide, shortOne}) {
        // A refused image still gets an id that can be looked up, and callers see an empty picture
        // behind it.
        EXPECT_EQ(cache.Image(id).width, 0);
        EXPECT_TRUE(cache.Image(id).pixels.empty());
    }
    // Replace follows the same rule as Add: 2 x 2 needs 16 bytes, and the valid picture stored
    // before is dropped, not kept.
    cache.Replace(good, image(2, 2, 4));
    EXPECT_EQ(cache.Image(good).width, 0);
    EXPECT_EQ(Log::Messages().size(), 3u) << "one warning for each image refused";
}

struct BadSvg {
    const char* name;
    const char* file;
    const char* reasonPart;
};

class SpriteLibraryBadSvg : public ::testing::TestWithParam<BadSvg> {};

TEST_P(SpriteLibraryBadSvg, ReportsOnceAndDrawsThePlaceholder) {
    SpriteLibrary lib;
    std::vector<DataError> seen;
    // Installed before Add, so that a report from any later call is counted.
    lib.SetErrorSink([&](const DataError& e) { seen.push_back(e); });
    const std::string path = kData + "/" + GetParam().file;
    const SpriteId id = lib.Add("bad", path, {0.5f, 0.0f});
    const Sprite& s = lib.Get(id);
    EXPECT_TRUE(s.placeholder);
    EXPECT_EQ(s.pivot.y, 0.0f);  // the data's pivot still applies
    lib.Get(id);
    // A new density normally means a new raster, so this is where a failed sprite could be tried,
    // and reported, a second time.
    lib.SetPixelsPerUnit(200);
    lib.Get(id);
    ASSERT_EQ(seen.size(), 1u);  // one message, not one per frame
    EXPECT_EQ(seen[0].file, path);
    EXPECT_NE(seen[0].message.find(GetParam().reasonPart), std::string::npos) << seen[0].ToString();
    EXPECT_NE(seen[0].message.find("placeholder"), std::string::npos);

    // The placeholder is visible: opaque magenta at the centre region, transparent corners.
    const RgbaImage& img = lib.Textures().Image(s.texture);
    ASSERT_GT(img.width, 0);
    bool magenta = false;
    // Searches the middle half of the centre row for one magenta pixel, which leaves the
    // placeholder's exact shape free to change.
    for (int x = img.width / 4; x < img.width * 3 / 4; ++x) {
        const uint8_t* p = img.At(x, img.height / 2);
        magenta = magenta || (p[0] == 255 && p[1] == 0 && p[2] == 255 && p[3] == 255);
    }
    EXPECT_TRUE(magenta);
    EXPECT_EQ(img.At(0, 0)[3], 0);
}

// The three files fail at different points: no file at all, a file that is not valid SVG, and a
// path that names the data folder itself.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteLibraryBadSvg,
                         ::testing::Values(BadSvg{"missing", "no_such_sprite.svg", "not found"},
                                           BadSvg{"broken_xml", "broken.svg", "cannot load SVG"},
                                           BadSvg{"a_folder", ".", "not a regular file"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(SpriteLibraryFolder, NamesFilesAndAppliesSpriteData) {
    SpriteLibrary lib;
    auto error = lib.LoadArtFolder(kData, kData + "/sprites.yaml");
    ASSERT_FALSE(error) << error->ToString();
    const SpriteId arrow = lib.Find("arrow_green");
    ASSERT_NE(arrow, kNoSprite);
    // The extension is not part of a sprite's name.
    EXPECT_EQ(lib.Find("arrow_green.svg"), kNoSprite);
    const Sprite& a = lib.Get(arrow);
    EXPECT_FALSE(a.placeholder);
    EXPECT_EQ(a.pivot, Vec2(0, 0.5f));          // from the data file
    EXPECT_FLOAT_EQ(a.size.x, 1.5f);            // viewBox 150 x 80
    EXPECT_FLOAT_EQ(a.size.y, 0.8f);
    EXPECT_EQ(lib.Get(lib.Find("circle_blue")).pivot, Vec2(0.5f, 0.5f));  // default
    // An entry in the data file can give a drawing a second name with a pivot of its own.
    const SpriteId alias = lib.Find("marker_bottom_left");
    ASSERT_NE(alias, kNoSprite);
    EXPECT_EQ(lib.Get(alias).pivot, Vec2(0, 0));
    EXPECT_NE(lib.Find("quadrant_marker"), kNoSprite);  // the file keeps its own name too
}

// Covers the folder scan and the data file only; no sprite is fetched with Get here, so the
// drawings themselves are not judged.
TEST(SpriteLibraryFolder, ProjectArtLoads) {
    SpriteLibrary lib;
    const std::string root = PLAYSET_SOURCE_ROOT;
    auto error = lib.LoadArtFolder(root + "/content/art", root + "/content/art/sprites.yaml");
    EXPECT_FALSE(error) << error->ToString();
}

TEST(SpriteLibraryFolder, DensityChangeReRasterizes) {
    SpriteLibrary lib;
    const SpriteId id = lib.Add("square", kData + "/white_square.svg");
    lib.SetPixelsPerUnit(40);
    const TextureId tex = lib.Get(id).texture;
    const uint32_t generation = lib.Textures().Generation(tex);
    // The square is one unit wide, so its width in pixels equals the density: 40 here, 80 after
    // the change.
    EXPECT_EQ(lib.Textures().Image(tex).width, 40);
    lib.SetPixelsPerUnit(80);
    EXPECT_EQ(lib.Get(id).texture, tex);
    EXPECT_EQ(lib.Textures().Image(tex).width, 80);
    // The id stays the same across the redraw, so the generation has to tell a holder of the id
    // that the pixels changed.
    EXPECT_NE(lib.Textures().Generation(tex), generation);
}

struct BadData {
    const char* name;
    const char* yaml;
    int line;
    const char* field;
    const char* messagePart;
};

class SpriteDataErrors : public ::testing::TestWithParam<BadData> {};

TEST_P(SpriteDataErrors, NameLineFieldAndLoadNothing) {
    const BadData& c = GetParam();
    const test_support::TestDir dir;
    // The stream is a temporary that closes at the end of the statement, which puts the text on
    // disk before the library reads it. The drawing is valid, so each error below comes from the
    // data file.
    std::ofstream((dir / "cup.svg").string()) << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'/>";
    const std::string dataFile = (dir / "sprites.yaml").string();
    std::ofstream(dataFile) << c.yaml;

    SpriteLibrary lib;
    auto error = lib.LoadArtFolder(dir.string(), dataFile);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file, dataFile);
    EXPECT_EQ(error->line, c.line) << error->ToString();
    EXPECT_EQ(error->field, c.field) << error->ToString();
    EXPECT_NE(error->message.find(c.messagePart), std::string::npos) << error->ToString();
    // Holds only if the data file is checked in full before any sprite is registered.
    EXPECT_EQ(lib.Count(), 0);  // the folder's sprites were not half-registered
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteDataErrors,
    ::testing::Values(
        BadData{"pivot_out_of_range", "sprites:\n  - name: cup\n    pivot: [0.5, 1.5]\n", 3, "sprites[0].pivot",
                "0..1"},
        BadData{"pivot_not_numbers", "sprites:\n  - name: cup\n    pivot: [a, b]\n", 3, "sprites[0].pivot", "0..1"},
        BadData{"unknown_key", "sprites:\n  - name: cup\n    pivt: [0, 0]\n", 3, "sprites[0].pivt", "unknown key"},
        BadData{"listed_twice", "sprites:\n  - name: cup\n  - name: cup\n", 3, "sprites[1].name", "twice"},
        BadData{"no_name", "sprites:\n  - file: cup.svg\n", 2, "sprites[0].name", "sprite name"},
        BadData{"not_a_list", "sprites: cup\n", 1, "sprites", "list"},
        BadData{"file_above_the_folder", "sprites:\n  - name: cup\n    file: ../../cup.svg\n", 3, "sprites[0].file",
                "under the art folder"},
        BadData{"absolute_file", "sprites:\n  - name: cup\n    file: /dev/zero\n", 3, "sprites[0].file",
                "under the art folder"}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace engine::render
