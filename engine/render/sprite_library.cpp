/*
 * Keeps sprites by name and turns their SVG files into textures when they are first asked for.
 * LoadArtFolder gathers descriptions from a folder scan and an optional data file, then adds or
 * updates entries without drawing anything. Get draws an entry whenever its pixels were made for
 * another density than the current one, so a change of density reaches each sprite at its next
 * Get. A file that cannot be drawn is reported, and its sprite shows the shared placeholder.
 */
#include "engine/render/sprite_library.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/yaml_support.h"
#include "engine/render/svg_rasterizer.h"

namespace engine::render {
namespace fs = std::filesystem;
namespace {

constexpr int kPlaceholderPixels = 64;

using yaml::ErrorAt;

// What is known of a sprite before it enters the library. The folder scan and the data file both
// produce these, so one loop can merge them.
struct Pending {
    std::string name, file;
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{0, 0};  // world units; zero = from the viewBox
};

// [a, b] with both numbers accepted; out is left alone when it is not.
bool ReadPair(const YAML::Node& n, bool (*accept)(float), Vec2& out) {
    if (!n.IsSequence() || n.size() != 2) return false;
    float ab[2] = {0, 0};
    for (size_t k = 0; k < 2; ++k) {
        try {
            ab[k] = n[k].as<float>();
        } catch (const YAML::Exception&) {
            return false;
        }
        // Both range checks in use are written so that NaN fails them, since its comparisons are
        // false.
        if (!accept(ab[k])) return false;
    }
    out = {ab[0], ab[1]};
    return true;
}

// A relative path that stays below its folder: no "..", not absolute.
bool InsideFolder(const std::string& file) {
    if (file.empty()) return false;
    const fs::path p(file);
    // On Windows a path such as C:x.svg is not absolute yet names a drive, hence the second test.
    if (p.is_absolute() || p.has_root_name()) return false;
    // Compares whole path parts: a..b.svg passes, while ui/../x.svg is refused even though it
    // would end up inside the folder.
    for (const fs::path& part : p)
        if (part == "..") return false;
    return true;
}

// Names each sprite after its file without the extension, so two files called coin.svg in
// different folders clash and the scan stops with an error.
std::optional<DataError> ScanArt(const std::string& artDir, std::vector<Pending>& out) {
    std::vector<std::string> files;
    if (auto e = yaml::ListFiles(artDir, ".svg", true, "art", files)) return e;
    NameTable seen;
    for (const std::string& file : files) {
        const std::string name = fs::path(file).stem().string();
        if (seen.Add(name) < 0) {
            // The search always finds an entry, because each name that enters seen is also pushed
            // to out.
            const auto first = std::find_if(out.begin(), out.end(), [&](const Pending& q) { return q.name == name; });
            return yaml::FileError(file, "sprite name \"" + name + "\" is already taken by " + first->file +
                                             "; SVG file names must be unique across the art folder");
        }
        out.push_back({name, file, {0.5f, 0.5f}, {0, 0}});
    }
    return std::nullopt;
}

// Appends to what the scan found. Its own seen table catches a name listed twice in the data file,
// while a name the scan already produced is allowed and acts as an override.
std::optional<DataError> ParseSpriteData(const std::string& path, const std::string& artDir, std::vector<Pending>& out) {
    std::string text;
    if (!yaml::ReadFile(path, text)) return yaml::FileError(path, "cannot open the sprite data file");
    YAML::Node root;
    try {
        root = yaml::LoadDocument(text, path);
    } catch (const YAML::Exception& ex) {
        return yaml::SyntaxError(path, ex);
    } catch (const DataException& ex) {
        return ex.error;
    }
    if (root.IsNull()) return std::nullopt;
    if (!root.IsMap()) return ErrorAt(path, root, "", "expected a map with the key \"sprites\"");
    if (auto key = yaml::FirstUnknownKey(root, {"sprites"}))
        return ErrorAt(path, *key, yaml::KeyText(*key), "unknown key; the only key is \"sprites\"");
    const YAML::Node list = root["sprites"];
    // A "sprites:" key with nothing after it counts as an empty list.
    if (list.IsNull()) return std::nullopt;
    if (!list.IsSequence()) return ErrorAt(path, list, "sprites", "expected a list of sprites");
    NameTable seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const YAML::Node entry = list[i];
        const std::string where = "sprites[" + std::to_string(i) + "]";
        if (!entry.IsMap()) return ErrorAt(path, entry, where, "expected a map with name, file, pivot and size");
        if (auto key = yaml::FirstUnknownKey(entry, {"name", "file", "pivot", "size"}))
            return ErrorAt(path, *key, where + "." + yaml::KeyText(*key), "unknown key; expected name, file, pivot or size");
        Pending p;
        const YAML::Node name = entry["name"];
        if (!name.IsDefined() || !name.IsScalar() || name.Scalar().empty())
            return ErrorAt(path, name.IsDefined() ? name : entry, where + ".name", "expected a sprite name");
        p.name = name.Scalar();
        if (seen.Add(p.name) < 0) return ErrorAt(path, name, where + ".name", "sprite \"" + p.name + "\" is listed twice");
        const YAML::Node file = entry["file"];
        if (file.IsDefined() && (!file.IsScalar() || !InsideFolder(file.Scalar())))
            return ErrorAt(path, file, where + ".file", "expected a path under the art folder");
        p.file = (fs::path(artDir) / (file.IsDefined() ? file.Scalar() : p.name + ".svg")).string();
        const YAML::Node pivot = entry["pivot"];
        if (pivot.IsDefined() && !ReadPair(pivot, [](float v) { return v >= 0 && v <= 1; }, p.pivot))
            return ErrorAt(path, pivot, where + ".pivot", "expected [x, y] with both numbers in 0..1");
        const YAML::Node size = entry["size"];
        if (size.IsDefined() && !ReadPair(size, [](float v) { return v > 0 && v <= 1000; }, p.size))
            return ErrorAt(path, size, where + ".size", "expected [width, height] in world units, both above 0");
        out.push_back(std::move(p));
    }
    return std::nullopt;
}

}  // namespace

SpriteLibrary::SpriteLibrary() {
    placeholder_.texture = textures_.Add(MakePlaceholderImage(kPlaceholderPixels));
    placeholder_.placeholder = true;
    sink_ = [](const DataError& e) { std::fprintf(stderr, "%s\n", e.ToString().c_str()); };
}

// Both sources are read in full before the first entry changes, so an error in either leaves the
// library as it was.
std::optional<DataError> SpriteLibrary::LoadArtFolder(const std::string& artDir, const std::string& spriteDataFile) {
    std::vector<Pending> pending;
    if (auto e = ScanArt(artDir, pending)) return e;
    if (!spriteDataFile.empty()) {
        if (auto e = ParseSpriteData(spriteDataFile, artDir, pending)) return e;
    }
    // Later entries (the data file) override the defaults of the folder scan.
    for (Pending& p : pending) {
        // A known name keeps its id, so ids handed out earlier stay valid after a reload. File,
        // pivot and size are replaced together: a data entry for coin without a pivot sets it to
        // the centre again.
        const SpriteId id = Find(p.name);
        if (id == kNoSprite) {
            const SpriteId added = Add(std::move(p.name), std::move(p.file), p.pivot);
            entries_[static_cast<size_t>(added)].sizeOverride = p.size;
            continue;
        }
        Entry& e = entries_[static_cast<size_t>(id)];
        e.file = std::move(p.file);
        e.sprite.pivot = p.pivot;
        e.sizeOverride = p.size;
        // Zero differs from any density SetPixelsPerUnit accepts, so the next Get draws the sprite
        // anew; clearing failed lets a file that could not be drawn be tried again.
        e.rasterizedAt = 0;
        e.failed = false;
    }
    return std::nullopt;
}

// Names and entries grow in step, which is what lets an id index entries_. A name already taken
// adds nothing and returns kNoSprite. The file is not touched here.
SpriteId SpriteLibrary::Add(std::string name, std::string svgPath, Vec2 pivot) {
    const SpriteId id = names_.Add(std::move(name));
    if (id < 0) return kNoSprite;
    Entry e;
    e.file = std::move(svgPath);
    e.sprite.pivot = {Clamp01(pivot.x), Clamp01(pivot.y)};
    entries_.push_back(std::move(e));
    return id;
}

const Sprite& SpriteLibrary::Get(SpriteId id) {
    if (id < 0 || id >= Count()) return placeholder_;
    Entry& e = entries_[static_cast<size_t>(id)];
    // After a change from 100 to 200 pixels a unit, the first Get draws again and later ones do
    // not. Skipping failed entries keeps a broken file from being read and reported on every call.
    if (e.rasterizedAt != pixelsPerUnit_ && !e.failed) Rasterize(e);
    return e.sprite;
}

// Gives the placeholder an ordinary id on the first call and remembers it.
SpriteId SpriteLibrary::PlaceholderId() {
    if (placeholderId_ != kNoSprite) return placeholderId_;
    placeholderId_ = names_.Add("<placeholder>");
    // Add refuses a name already in use, so the id of the existing entry serves instead.
    if (placeholderId_ == kNoSprite) return placeholderId_ = names_.Find("<placeholder>");
    Entry e;
    e.sprite = placeholder_;
    e.failed = true;  // never read from a file
    entries_.push_back(std::move(e));
    return placeholderId_;
}

// Get is called for its side effect: drawing happens now rather than in the first frame. Set the
// density beforehand, or the work is repeated.
void SpriteLibrary::PrepareAll() {
    for (SpriteId id = 0; id < Count(); ++id) Get(id);
}

void SpriteLibrary::SetPixelsPerUnit(float pixelsPerUnit) {
    // Zero, negative, infinite and NaN values are ignored and the previous density stays.
    if (pixelsPerUnit > 0 && std::isfinite(pixelsPerUnit)) pixelsPerUnit_ = pixelsPerUnit;
}

void SpriteLibrary::Report(DataError error) {
    errors_.push_back(error);
    if (sink_) sink_(errors_.back());
}

void SpriteLibrary::Rasterize(Entry& e) {
    SvgRaster raster;
    std::optional<std::string> failure;
    std::error_code ec;
    // The error_code overloads do not throw; a path that cannot be examined counts as not found.
    if (!fs::exists(e.file, ec))
        failure = "SVG file not found";
    else if (!fs::is_regular_file(e.file, ec))
        failure = "the SVG path is not a regular file";
    else
        failure = RasterizeSvgFile(e.file, pixelsPerUnit_, raster, e.sizeOverride);
    if (failure) {
        DataError err;
        err.file = e.file;
        err.message = *failure + "; drawing the placeholder instead";
        Report(std::move(err));
        e.failed = true;
        e.sprite.texture = placeholder_.texture;
        // A size given by the data file is kept, so the placeholder takes up the intended space.
        // Testing x is enough, as ReadPair accepts only pairs with both sides above zero.
        e.sprite.size = e.sizeOverride.x > 0 ? e.sizeOverride : placeholder_.size;
        e.sprite.placeholder = true;
        return;
    }
    // A sprite showing the placeholder holds the shared texture id. Replacing that image would
    // change every other failed sprite, so it gets a texture of its own; otherwise the id stays
    // and only the image changes.
    if (e.sprite.texture == kNoTexture || e.sprite.placeholder)
        e.sprite.texture = textures_.Add(std::move(raster.image));
    else
        textures_.Replace(e.sprite.texture, std::move(raster.image));
    e.sprite.size = raster.size;
    e.sprite.placeholder = false;
    // Set only on success; failed entries are held back by their flag instead.
    e.rasterizedAt = pixelsPerUnit_;
}

}  // namespace engine::render
