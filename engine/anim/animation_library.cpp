/*
 * Loads definition files from disk into two name-keyed maps and hands them out as shared pointers
 * to constant data. Both kinds pass through one template, which merges a folder into a copy of the
 * map and swaps it in at the end. Loading the whole content folder adds a rollback on top, because
 * each kind commits on its own.
 */
#include "engine/anim/animation_library.h"

#include <algorithm>
#include <filesystem>

#include "engine/anim/animator.h"
#include "engine/anim/particle_player.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

DataError FolderError(const std::string& dir, std::string message) {
    DataError e;
    e.file = dir;
    e.message = std::move(message);
    return e;
}

// Loads every *.yaml file of dir with load(file, defs) into a copy of `into`, and
// swaps the copy in only when every file loaded and no name is defined twice.
template <class Def, class LoadFn>
std::optional<DataError> LoadKind(const std::string& dir, const char* kind, LoadFn load,
                                  std::map<std::string, std::shared_ptr<const Def>, std::less<>>& into) {
    // The error_code overloads report a failed listing through ec instead of throwing; ec ends the
    // loop and is turned into a DataError after it.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return FolderError(dir, std::string("the ") + kind + " folder does not exist");
    std::vector<std::string> files;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".yaml") files.push_back(it->path().string());
    if (ec) return FolderError(dir, std::string("cannot list the ") + kind + " folder: " + ec.message());
    // Directory iteration has no fixed order. Sorting makes it repeatable which of two clashing
    // files gets the blame.
    std::sort(files.begin(), files.end());

    // Copies the shared pointers, not the definitions. Since the copy holds the names loaded
    // earlier, loading the same folder again without Clear reports them as duplicates.
    auto merged = into;
    for (const std::string& file : files) {
        std::vector<std::shared_ptr<const Def>> defs;
        if (auto e = load(file, defs)) return e;
        for (auto& d : defs) {
            // emplace leaves an existing entry alone and returns it. If a.yaml and b.yaml both
            // define "Walk", the error points at b.yaml and the message names the place in a.yaml.
            auto [it, inserted] = merged.emplace(d->name, d);
            if (inserted) continue;
            DataError e;
            e.file = d->file;
            e.line = d->line;
            e.objectPath = d->name;
            e.message = std::string(kind) + " \"" + d->name + "\" is already defined in " + it->second->file + ":" +
                        std::to_string(it->second->line);
            return e;
        }
    }
    into.swap(merged);
    return std::nullopt;
}

}  // namespace

std::optional<DataError> AnimationLibrary::LoadControllers(const std::string& dir) {
    return LoadKind(dir, "animation controller", anim::LoadAnimatorControllerFile, controllers_);
}

std::optional<DataError> AnimationLibrary::LoadEffects(const std::string& dir) {
    return LoadKind(dir, "particle effect", anim::LoadParticleEffectFile, effects_);
}

std::optional<DataError> AnimationLibrary::LoadFolder(const std::string& contentRoot) {
    const fs::path root(contentRoot);
    // LoadControllers commits before the effects are tried, so the earlier map is kept here to
    // undo that if they fail.
    auto controllers = controllers_;
    std::error_code ec;
    if (const fs::path d = root / "anim"; fs::is_directory(d, ec))
        if (auto e = LoadControllers(d.string())) return e;
    if (const fs::path d = root / "effects"; fs::is_directory(d, ec)) {
        if (auto e = LoadEffects(d.string())) {
            controllers_.swap(controllers);  // both or neither
            return e;
        }
    }
    return std::nullopt;
}

std::shared_ptr<const anim::AnimatorControllerDef> AnimationLibrary::FindController(std::string_view name) const {
    // The map's std::less<> compares a string_view with the keys directly, so no temporary string
    // is built.
    auto it = controllers_.find(name);
    return it == controllers_.end() ? nullptr : it->second;
}

std::shared_ptr<const anim::ParticleEffectDef> AnimationLibrary::FindEffect(std::string_view name) const {
    auto it = effects_.find(name);
    return it == effects_.end() ? nullptr : it->second;
}

bool AnimationLibrary::Has(AssetKind kind, const std::string& name) const {
    switch (kind) {
        case AssetKind::Animation: return controllers_.count(name) != 0;
        case AssetKind::Effect: return effects_.count(name) != 0;
        default: return false;
    }
}

// Releases the library's own references. An Animator that has loaded a controller holds a shared
// pointer to it and goes on playing.
void AnimationLibrary::Clear() {
    controllers_.clear();
    effects_.clear();
}

AnimationLibrary* AnimationLibrary::Of(const World& world) { return world.GetSystem<AnimationLibrary>(); }

void RegisterAnimTypes(TypeRegistry& registry) {
    registry.Add<Animator>();
    registry.Add<ParticlePlayer>();
}

}  // namespace engine
