#pragma once
// The JSON state dump: the scene set and active scene, every live scene object (name,
// path, active flags, tag, world layer, world and local position, rotation about z and
// about all axes in degrees, world and local scale, sorting layer and order of its
// sorting group or renderer, and every reflected field of every component under the
// component's data name), the log so far and the analytics events so far.
//
// Components add what they know at run time: an Animator its "state"; a SoundSource and
// a ParticlePlayer "playing" and "startedThisFrame"; FSM "dollCount" and "propCount";
// Input_Controller "fingers" (per finger: "held", the held object's path or null, and
// "offset", the grab offset). The top level has "soundPaused" (the global sound pause)
// and "soundsStarted" / "effectsStarted": [{"path", "sound" / "effect"}] for the sounds
// and effects started this frame (the frame just run, or since it ended).
//
//   {"sceneSet": "town", "sceneIndex": 0, "frame": 12, "time": 0.2,
//    "soundPaused": false, "soundsStarted": [], "effectsStarted": [],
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
// The world-wide keys (sound pause, sounds and effects started this frame).
void WriteWorldState(engine::JsonWriter& w, const engine::World& world);
JsonValue WorldState(const engine::World& world);

std::string WriteStateDump(const engine::World& world, const std::vector<DumpEvent>& events);

}  // namespace playset
