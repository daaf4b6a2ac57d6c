#pragma once
// The game's animation controllers (content/anim/*.yaml) and particle effects
// (content/effects/*.yaml), by name. Hook it into the world with World::AddSystem;
// Animator and ParticlePlayer components find it there (AnimationLibrary::Of).
//
//   engine::AnimationLibrary anim;
//   world.AddSystem(&anim);
//   if (auto error = anim.LoadFolder(contentRoot)) { ... error->ToString() ... }
//
// Names are unique per kind across all files of a folder. Loading is all or nothing:
// on any error the library keeps what it had before the call.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/particle_effect.h"
#include "engine/core/data_error.h"
#include "engine/core/reflection.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

class AnimationLibrary : public System {
public:
    // Every *.yaml file directly in dir, in file-name order, added to what is loaded.
    // A missing folder is an error.
    std::optional<DataError> LoadControllers(const std::string& dir);
    std::optional<DataError> LoadEffects(const std::string& dir);
    // contentRoot/anim and contentRoot/effects, each when it exists; both or neither.
    std::optional<DataError> LoadFolder(const std::string& contentRoot);

    // nullptr when there is no such name.
    std::shared_ptr<const anim::AnimatorControllerDef> FindController(std::string_view name) const;
    std::shared_ptr<const anim::ParticleEffectDef> FindEffect(std::string_view name) const;
    // For asset catalogs: Animation and Effect kinds; false for every other kind.
    bool Has(AssetKind kind, const std::string& name) const;
    size_t ControllerCount() const { return controllers_.size(); }
    size_t EffectCount() const { return effects_.size(); }
    void Clear();

    // The library hooked into a world, or nullptr.
    static AnimationLibrary* Of(const World& world);

private:
    std::map<std::string, std::shared_ptr<const anim::AnimatorControllerDef>, std::less<>> controllers_;
    std::map<std::string, std::shared_ptr<const anim::ParticleEffectDef>, std::less<>> effects_;
};

// Adds Animator and ParticlePlayer to the scene data types.
void RegisterAnimTypes(TypeRegistry& registry);

}  // namespace engine
