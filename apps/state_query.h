#pragma once
// What an expect reads and how it compares. A target is an object path followed by
// the field: "/House/Bed01.position", "/House/Bed01.position.x",
// "/House/Bed01.ENV_Bed.bedNumber", "/Shop.Shelf.items[2].count". Fields are the keys
// of the object's state-dump entry, so the values read the same as in a dump.
//
// An object is named by its path now ("/Dolls/CatMum") or by its stable name
// ("#CatMum", "#CatMum/Head"): the one live object of that name, wherever it hangs (a
// picked-up doll moves from /Dolls to the root, a kept prop to /Keepers). A target that
// starts with '$' reads the dump's top level: "$soundPaused", "$soundsStarted[0].sound".

#include <optional>
#include <string>
#include <string_view>

#include "apps/json_value.h"
#include "apps/script.h"

namespace engine {
class SceneObject;
class World;
}

namespace playset {

// The object a script names ("/Path" or "#Name[/Child]"), or nullptr with `error`
// saying why; when a path misses, the error names where an object of that name is now.
engine::SceneObject* FindScriptObject(const engine::World& world, std::string_view ref, std::string& error);

// The value at target, or nullopt with `error` saying what was not found.
std::optional<JsonValue> ResolveTarget(const engine::World& world, std::string_view target, std::string& error);

// Numbers compare as the engine stores them (32-bit floats); ~= allows 0.001 on every
// number of a vector; < <= > >= need numbers on both sides.
bool CompareValues(const JsonValue& actual, CompareOp op, const JsonValue& expected);

}  // namespace playset
