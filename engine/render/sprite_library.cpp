#include "engine/render/sprite_library.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <yaml-cpp/yaml.h>

#include "engine/render/svg_rasterizer.h"

namespace engine::render {
namespace fs = std::filesystem;
namespace {

constexpr int kPlaceholderPixels = 64;

DataError At(const std::string& file, const YAML::Node& node, std::string field, std::string message) {
    DataError e;
    e.file = file;
    const YAML::Mark mark = node.Mark();
    if (mark.line >= 0) {
        e.line = mark.line + 1;
        e.column = mark.column + 1;
    }
    e.field = std::move(field);
    e.message = std::move(message);
    return e;
}

struct Pending {
    std::string name, file;
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{0, 0};  // world units; zero = from the viewBox
};

std::optional<DataError> ScanArt(const std::string& artDir, std::vector<Pending>& out) {
    std::error_code ec;
    if (!fs::is_directory(artDir, ec)) {
        DataError e;
        e.file = artDir;
        e.message = "the art folder does not exist";
        return e;
    }
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(artDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".svg") files.push_back(it->path());
    }
    if (ec) {
        DataError e;
        e.file = artDir;
        e.message = "cannot list the art folder: " + ec.message();
        return e;
    }
    std::sort(files.begin(), files.end());
    NameTable seen;
    for (const fs::path& p : files) {
        const std::string name = p.stem().string();
        if (seen.Add(name) < 0) {
            const auto first = std::find_if(out.begin(), out.end(), [&](const Pending& q) { return q.name == name; });
            DataError e;
            e.file = p.string();
            e.message = "sprite name \"" + name + "\" is already taken by " + first->file +
                        "; SVG file names must be unique across the art folder";
            return e;
        }
        out.push_back({name, p.string(), {0.5f, 0.5f}, {0, 0}});
    }
    return std::nullopt;
}

std::optional<DataError> ParseSpriteData(const std::string& path, const std::string& artDir, std::vector<Pending>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        DataError e;
        e.file = path;
        e.message = "cannot open the sprite data file";
        return e;
    }
    std::ostringstream text;
    text << in.rdbuf();
    YAML::Node root;
    try {
        root = YAML::Load(text.str());
    } catch (const YAML::ParserException& ex) {
        DataError e;
        e.file = path;
        e.line = ex.mark.line + 1;
        e.column = ex.mark.column + 1;
        e.message = "YAML syntax error: " + ex.msg;
        return e;
    }
    if (root.IsNull()) return std::nullopt;
    if (!root.IsMap()) return At(path, root, "", "expected a map with the key \"sprites\"");
    for (const auto& kv : root) {
        const std::string key = kv.first.as<std::string>("");
        if (key != "sprites") return At(path, kv.first, key, "unknown key; the only key is \"sprites\"");
    }
    const YAML::Node list = root["sprites"];
    if (list.IsNull()) return std::nullopt;
    if (!list.IsSequence()) return At(path, list, "sprites", "expected a list of sprites");
    NameTable seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const YAML::Node entry = list[i];
        const std::string where = "sprites[" + std::to_string(i) + "]";
        if (!entry.IsMap()) return At(path, entry, where, "expected a map with name, file, pivot and size");
        for (const auto& kv : entry) {
            const std::string key = kv.first.as<std::string>("");
            if (key != "name" && key != "file" && key != "pivot" && key != "size")
                return At(path, kv.first, where + "." + key, "unknown key; expected name, file, pivot or size");
        }
        Pending p;
        const YAML::Node name = entry["name"];
        if (!name.IsDefined() || !name.IsScalar() || name.Scalar().empty())
            return At(path, name.IsDefined() ? name : entry, where + ".name", "expected a sprite name");
        p.name = name.Scalar();
        if (seen.Add(p.name) < 0) return At(path, name, where + ".name", "sprite \"" + p.name + "\" is listed twice");
        const YAML::Node file = entry["file"];
        if (file.IsDefined() && (!file.IsScalar() || file.Scalar().empty()))
            return At(path, file, where + ".file", "expected a path under the art folder");
        p.file = (fs::path(artDir) / (file.IsDefined() ? file.Scalar() : p.name + ".svg")).string();
        const YAML::Node pivot = entry["pivot"];
        if (pivot.IsDefined()) {
            float xy[2] = {0, 0};
            bool ok = pivot.IsSequence() && pivot.size() == 2;
            for (size_t k = 0; ok && k < 2; ++k) {
                try {
                    xy[k] = pivot[k].as<float>();
                } catch (const YAML::Exception&) {
                    ok = false;
                }
                ok = ok && xy[k] >= 0 && xy[k] <= 1;
            }
            if (!ok) return At(path, pivot, where + ".pivot", "expected [x, y] with both numbers in 0..1");
            p.pivot = {xy[0], xy[1]};
        }
        const YAML::Node size = entry["size"];
        if (size.IsDefined()) {
            float wh[2] = {0, 0};
            bool ok = size.IsSequence() && size.size() == 2;
            for (size_t k = 0; ok && k < 2; ++k) {
                try {
                    wh[k] = size[k].as<float>();
                } catch (const YAML::Exception&) {
                    ok = false;
                }
                ok = ok && wh[k] > 0 && wh[k] <= 1000;
            }
            if (!ok) return At(path, size, where + ".size", "expected [width, height] in world units, both above 0");
            p.size = {wh[0], wh[1]};
        }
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

std::optional<DataError> SpriteLibrary::LoadArtFolder(const std::string& artDir, const std::string& spriteDataFile) {
    std::vector<Pending> pending;
    if (auto e = ScanArt(artDir, pending)) return e;
    if (!spriteDataFile.empty()) {
        if (auto e = ParseSpriteData(spriteDataFile, artDir, pending)) return e;
    }
    // Later entries (the data file) override the defaults of the folder scan.
    for (Pending& p : pending) {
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
        e.rasterizedAt = 0;
        e.failed = false;
    }
    return std::nullopt;
}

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
    if (e.rasterizedAt != pixelsPerUnit_ && !e.failed) Rasterize(e);
    return e.sprite;
}

SpriteId SpriteLibrary::PlaceholderId() {
    if (placeholderId_ != kNoSprite) return placeholderId_;
    placeholderId_ = names_.Add("<placeholder>");
    if (placeholderId_ == kNoSprite) return placeholderId_ = names_.Find("<placeholder>");
    Entry e;
    e.sprite = placeholder_;
    e.failed = true;  // never read from a file
    entries_.push_back(std::move(e));
    return placeholderId_;
}

void SpriteLibrary::PrepareAll() {
    for (SpriteId id = 0; id < Count(); ++id) Get(id);
}

void SpriteLibrary::SetPixelsPerUnit(float pixelsPerUnit) {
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
    if (!fs::is_regular_file(e.file, ec))
        failure = "SVG file not found";
    else
        failure = RasterizeSvgFile(e.file, pixelsPerUnit_, raster, e.sizeOverride);
    if (failure) {
        DataError err;
        err.file = e.file;
        err.message = *failure + "; drawing the placeholder instead";
        Report(std::move(err));
        e.failed = true;
        e.sprite.texture = placeholder_.texture;
        e.sprite.size = e.sizeOverride.x > 0 ? e.sizeOverride : placeholder_.size;
        e.sprite.placeholder = true;
        return;
    }
    if (e.sprite.texture == kNoTexture || e.sprite.placeholder)
        e.sprite.texture = textures_.Add(std::move(raster.image));
    else
        textures_.Replace(e.sprite.texture, std::move(raster.image));
    e.sprite.size = raster.size;
    e.sprite.placeholder = false;
    e.rasterizedAt = pixelsPerUnit_;
}

}  // namespace engine::render
