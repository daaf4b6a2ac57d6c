/*
 * Turns a YAML list of names into a table in which a layer's position is its drawing rank.
 * LoadFile reads the text and passes it to Parse, and both hand failures back as a DataError.
 * Require does look-ups for other data and throws instead.
 */
#include "engine/render/sorting_layers.h"

#include "engine/core/yaml_support.h"

namespace engine::render {
using yaml::ErrorAt;

std::optional<DataError> SortingLayers::Parse(std::string_view text, const std::string& file) {
    YAML::Node root;
    try {
        root = yaml::LoadDocument(std::string(text), file);
    } catch (const YAML::Exception& ex) {
        return yaml::SyntaxError(file, ex);
    } catch (const DataException& ex) {
        return ex.error;
    }
    if (!root.IsMap()) return ErrorAt(file, root, "", "expected a map with the key \"layers\"");
    if (auto key = yaml::FirstUnknownKey(root, {"layers"}))
        return ErrorAt(file, *key, yaml::KeyText(*key), "unknown key; the only key is \"layers\"");
    const YAML::Node list = root["layers"];
    if (!list.IsSequence() || list.size() == 0)
        return ErrorAt(file, list.IsDefined() ? list : root, "layers", "expected a non-empty list of layer names, back to front");

    // Names gather in a local table that replaces names_ only after the last entry has passed.
    NameTable parsed;
    for (size_t i = 0; i < list.size(); ++i) {
        const YAML::Node entry = list[i];
        const std::string field = "layers[" + std::to_string(i) + "]";
        if (!entry.IsScalar() || entry.Scalar().empty())
            return ErrorAt(file, entry, field, "expected a layer name (a non-empty string)");
        // Add gives a negative result for a name already present. Refusing duplicates keeps list
        // position and index equal: [Background, Default] gives 0 and 1.
        if (parsed.Add(entry.Scalar()) < 0)
            return ErrorAt(file, entry, field, "layer \"" + entry.Scalar() + "\" is listed twice");
    }
    names_ = std::move(parsed);
    return std::nullopt;
}

std::optional<DataError> SortingLayers::LoadFile(const std::string& path) {
    std::string text;
    if (!yaml::ReadFile(path, text)) return yaml::FileError(path, "cannot open the sorting layer file");
    return Parse(text, path);
}

// Takes where by value because its message is rewritten: name Fog with the message "in a prefab"
// becomes: unknown sorting layer "Fog" (in a prefab).
int32_t SortingLayers::Require(std::string_view name, DataError where) const {
    const int32_t index = IndexOf(name);
    if (index >= 0) return index;
    where.message = "unknown sorting layer \"" + std::string(name) + "\"" +
                    (where.message.empty() ? std::string() : " (" + where.message + ")");
    throw DataException(std::move(where));
}

}  // namespace engine::render
