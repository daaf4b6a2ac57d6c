#include "engine/render/sorting_layers.h"

#include <fstream>
#include <sstream>

#include <yaml-cpp/yaml.h>

namespace engine::render {
namespace {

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

}  // namespace

std::optional<DataError> SortingLayers::Parse(std::string_view text, const std::string& file) {
    YAML::Node root;
    try {
        root = YAML::Load(std::string(text));
    } catch (const YAML::ParserException& ex) {
        DataError e;
        e.file = file;
        e.line = ex.mark.line + 1;
        e.column = ex.mark.column + 1;
        e.message = "YAML syntax error: " + ex.msg;
        return e;
    }
    if (!root.IsMap()) return At(file, root, "", "expected a map with the key \"layers\"");
    for (const auto& kv : root) {
        const std::string key = kv.first.as<std::string>("");
        if (key != "layers") return At(file, kv.first, key, "unknown key; the only key is \"layers\"");
    }
    const YAML::Node list = root["layers"];
    if (!list.IsSequence() || list.size() == 0)
        return At(file, list.IsDefined() ? list : root, "layers", "expected a non-empty list of layer names, back to front");

    NameTable parsed;
    for (size_t i = 0; i < list.size(); ++i) {
        const YAML::Node entry = list[i];
        const std::string field = "layers[" + std::to_string(i) + "]";
        if (!entry.IsScalar() || entry.Scalar().empty())
            return At(file, entry, field, "expected a layer name (a non-empty string)");
        if (parsed.Add(entry.Scalar()) < 0)
            return At(file, entry, field, "layer \"" + entry.Scalar() + "\" is listed twice");
    }
    names_ = std::move(parsed);
    return std::nullopt;
}

std::optional<DataError> SortingLayers::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        DataError e;
        e.file = path;
        e.message = "cannot open the sorting layer file";
        return e;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

int32_t SortingLayers::Require(std::string_view name, DataError where) const {
    const int32_t index = IndexOf(name);
    if (index >= 0) return index;
    where.message = "unknown sorting layer \"" + std::string(name) + "\"" +
                    (where.message.empty() ? std::string() : " (" + where.message + ")");
    throw DataException(std::move(where));
}

}  // namespace engine::render
