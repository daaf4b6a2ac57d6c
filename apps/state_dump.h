#pragma once
// The JSON state dump: the scene set and active scene, every live scene object (name,
// path, active flags, tag, world layer, world position, rotation about z in degrees,
// scale, sorting layer and order of its sorting group or renderer, and every reflected
// field of every component under the component's data name), the log so far and the
// analytics events so far.
//
//   {"sceneSet": "town", "sceneIndex": 0, "frame": 12, "time": 0.2,
//    "objects": [{"name": "Bed01", "path": "/House/Bed01", ..., "components": {
//        "ENV_Bed": {"enabled": true, "bedNumber": 3, ...}}}],
//    "log": [{"level": "error", "text": "..."}],
//    "events": [{"time": 1.5, "name": "SceneChange", "params": {"SceneIndex": 3}}]}
//
// A second component of the same type on one object is listed as "Type#2".

#include <string>
#include <utility>
#include <vector>

#include "apps/json_value.h"

namespace engine {
class JsonWriter;
class SceneObject;
class World;
}  // namespace engine

namespace playset {

struct DumpEvent {
    double time = 0;
    std::string name;
    std::vector<std::pair<std::string, JsonValue>> params;
};

// One object's entry (without its children).
void WriteObjectState(engine::JsonWriter& w, const engine::SceneObject& object);
JsonValue ObjectState(const engine::SceneObject& object);

std::string WriteStateDump(const engine::World& world, const std::vector<DumpEvent>& events);

}  // namespace playset
