#pragma once
// Scene data: hand-written YAML files.
//
// Scene file                     Template file               Scene-set file
//   objects:                       object:                     name: Town
//     - name: Bed01                  name: Apple               picture: chooser_town
//       id: bed1                     components: [...]         scenes:
//       tag: Bed                     children: [...]             - scenes/town/map.yaml
//       layer: 8                                                 - scenes/town/house.yaml
//       active: true
//       position: [1, 2, 0]       # z optional
//       rotation: 90              # degrees about z, or [x, y, z]
//       scale: [1, 1, 1]          # or one number
//       components:
//         - type: ENV_Bed
//           enabled: true
//           bedNumber: 3
//           blanket: "/Bed01/Blanket"           # object by path from the file's roots
//           seat: "#seat2:ENV_Seat"             # component on the object with id seat2
//           template: "@templates/props/apple.yaml"  # a template's root
//           sprite: bed_red                     # asset by name
//           onPress: {target: "#door:ENV_Door", method: Open, arg: 2}
//       children: [...]
//     - template: templates/dolls/cat01.yaml     # an instance of a template
//       name: Cat01                              # any object key overrides the root's
//       position: [3, 0, 0]
//       set:                                     # field overrides inside the instance
//         ":Doll_Controller": {homeSlot: 2}      # "path/inside:Type"; "" is the root
//         "Head/Eyes:SpriteRenderer": {color: "#FF8AC5"}
//
// Paths of template files and scene files are relative to the content root. Loading
// is all or nothing: any error leaves nothing built and names file, line, column,
// object path and field.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/data_error.h"

namespace engine {

class World;
class SceneObject;
struct SceneSet;

// Templates by file, loaded once and kept for the run; never part of a scene.
class TemplateLibrary {
public:
    explicit TemplateLibrary(World& world) : world_(world) {}
    ~TemplateLibrary();
    // The template's root, loading it on first use. Throws DataException on bad data.
    SceneObject* Get(const std::string& file);
    // Nullptr and the error instead of throwing.
    SceneObject* TryGet(const std::string& file, DataError* error);
    size_t size() const { return cache_.size(); }

private:
    friend class SceneLoader;
    World& world_;
    std::map<std::string, SceneObject*> cache_;
    std::vector<std::string> loading_;  // files being loaded, to find cycles
};

enum class DataFileKind { Scene, Template, SceneSet, Unknown };

class SceneLoader {
public:
    explicit SceneLoader(World& world) : world_(world) {}
    // Builds a scene file's root objects, detached from the world; nothing on error.
    std::optional<DataError> BuildScene(const std::string& file, std::vector<SceneObject*>& roots);
    std::optional<DataError> LoadSceneSet(const std::string& file, SceneSet& out);
    // Loads any data file without running it (the --check tool): every scene of a
    // scene set and every template they use are checked too.
    std::optional<DataError> Check(const std::string& file, DataFileKind* kind = nullptr);
    // The file name resolved against the content root (absolute paths stay).
    std::string Resolve(const std::string& file) const;

private:
    friend class TemplateLibrary;
    SceneObject* BuildTemplate(const std::string& file);
    World& world_;
};

}  // namespace engine
