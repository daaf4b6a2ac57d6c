#pragma once
// Generic operations on reflected values: copying (for cloning), visiting the
// references inside a value (for remapping clones), and writing JSON (state dumps).

#include <functional>

#include "engine/core/json_writer.h"
#include "engine/core/reflection.h"

namespace engine {

void CopyValue(const void* src, void* dst, const ValueType& type);
// Calls fn for every reference held in the value (object and component references,
// and the targets of operation bindings), recursing into lists and records.
void ForEachRef(void* value, const ValueType& type, const std::function<void(RefBase&)>& fn);
void WriteValueJson(JsonWriter& w, const void* value, const ValueType& type);
// {"field": value, ...} of every reflected field of a component or record.
void WriteFieldsJson(JsonWriter& w, const void* object, const TypeInfo& type);
// A reference as text for dumps: the target's path ("/A/B" or "/A/B:Type"), or null.
void WriteRefJson(JsonWriter& w, const RefBase& ref);

}  // namespace engine
