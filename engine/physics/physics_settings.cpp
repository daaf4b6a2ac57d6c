/*
 * Turns YAML text into gravity and the layer pairs that do not meet. Parse starts from the
 * defaults, overrides what the text names and throws DataException at the first bad value.
 * ParsePhysicsSettings turns that exception into a false return with the error filled in;
 * LoadPhysicsSettings reads the file and then takes the same path.
 */
#include "engine/physics/physics_settings.h"

#include <cmath>

#include "engine/core/yaml_support.h"

namespace engine::physics {
namespace {

[[noreturn]] void Fail(const std::string& file, const YAML::Node& node, const std::string& field,
                       const std::string& message) {
    throw DataException(yaml::ErrorAt(file, node, field, message));
}

float ReadFloat(const std::string& file, const YAML::Node& node, const std::string& field) {
    float v = 0;
    // YAML accepts .inf and .nan as floats, so a successful decode does not yet prove the number
    // finite.
    if (!node.IsScalar() || !YAML::convert<float>::decode(node, v) || !std::isfinite(v)) {
        Fail(file, node, field, "expected a finite number");
    }
    return v;
}

int ReadLayer(const std::string& file, const YAML::Node& node, const std::string& field) {
    int v = -1;
    if (!node.IsScalar() || !YAML::convert<int>::decode(node, v) || v < 0 || v >= LayerMatrix::kLayerCount) {
        Fail(file, node, field, "expected a world layer number 0..31, got \"" +
                                    (node.IsScalar() ? node.Scalar() : std::string("a list or map")) + "\"");
    }
    return v;
}

PhysicsSettings Parse(const std::string& text, const std::string& file) {
    YAML::Node root;
    try {
        root = YAML::Load(text);
    } catch (const YAML::Exception& ex) {
        // Rethrown as DataException, the one type ParsePhysicsSettings catches.
        throw DataException(yaml::SyntaxError(file, ex, "not valid YAML: "));
    }
    PhysicsSettings s;
    // An empty document is valid and means all defaults.
    if (root.IsNull()) return s;
    if (!root.IsMap()) Fail(file, root, "", "expected a map with the keys gravity and ignoredLayerPairs");
    for (const auto& kv : root) {
        const std::string key = kv.first.as<std::string>("");
        const YAML::Node& value = kv.second;
        if (key == "gravity") {
            if (!value.IsSequence() || value.size() != 2) Fail(file, value, key, "expected [x, y]");
            s.gravity = {ReadFloat(file, value[0], "gravity[0]"), ReadFloat(file, value[1], "gravity[1]")};
        } else if (key == "ignoredLayerPairs") {
            // A key with nothing after it counts as an empty list.
            if (value.IsNull()) continue;
            if (!value.IsSequence()) Fail(file, value, key, "expected a list of [layer, layer] pairs");
            for (size_t i = 0; i < value.size(); ++i) {
                const YAML::Node entry = value[i];
                const std::string field = key + "[" + std::to_string(i) + "]";
                if (!entry.IsSequence() || entry.size() != 2) Fail(file, entry, field, "expected [layer, layer]");
                // ReadLayer must reject bad numbers here, since Set ignores them silently. Set
                // clears both directions: [3, 5] clears bit 5 of row 3 and bit 3 of row 5, so a
                // repeated or reversed pair changes nothing.
                s.layers.Set(ReadLayer(file, entry[0], field), ReadLayer(file, entry[1], field), false);
            }
        } else {
            Fail(file, kv.first, key, "unknown key \"" + key + "\" (expected gravity or ignoredLayerPairs)");
        }
    }
    return s;
}

}  // namespace

bool ParsePhysicsSettings(const std::string& text, const std::string& fileName, PhysicsSettings& out,
                          DataError& error) {
    try {
        // Parse throws before this assignment takes place, so a failure on the last key still
        // leaves the caller's settings as they were.
        out = Parse(text, fileName);
        return true;
    } catch (const DataException& ex) {
        error = ex.error;
        return false;
    }
}

bool LoadPhysicsSettings(const std::string& path, PhysicsSettings& out, DataError& error) {
    std::string text;
    if (!yaml::ReadFile(path, text)) {
        error = yaml::FileError(path, "cannot open the physics settings file");
        return false;
    }
    return ParsePhysicsSettings(text, path, out, error);
}

}  // namespace engine::physics
