#include "engine/services/remote_settings.h"

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::services {

namespace {

DataError At(const std::string& file, const YAML::Mark& mark, std::string field, std::string message) {
    DataError e;
    e.file = file;
    if (!mark.is_null()) {
        e.line = mark.line + 1;
        e.column = mark.column + 1;
    }
    e.field = std::move(field);
    e.message = std::move(message);
    return e;
}

}  // namespace

std::optional<DataError> RemoteSettings::LoadFile(const std::string& path) {
    flags_.clear();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        DataError e;
        e.file = path;
        e.message = "cannot read the settings file";
        return e;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path);
}

std::optional<DataError> RemoteSettings::LoadText(std::string_view text, const std::string& file) {
    flags_.clear();
    std::map<std::string, bool, std::less<>> flags;
    try {
        YAML::Node root = YAML::Load(std::string(text));
        if (root.IsNull() || !root.IsDefined()) return std::nullopt;  // an empty file: defaults
        if (!root.IsMap()) return At(file, root.Mark(), "", "expected a map from flag name to true or false");
        for (const auto& pair : root) {
            const std::string name = pair.first.IsScalar() ? pair.first.Scalar() : std::string();
            if (name.empty()) return At(file, pair.first.Mark(), "", "a flag name must be a non-empty text");
            bool value = false;
            if (!pair.second.IsScalar() || !YAML::convert<bool>::decode(pair.second, value))
                return At(file, pair.second.Mark(), name, "expected true or false");
            if (flags.count(name)) return At(file, pair.first.Mark(), name, "flag is given twice");
            flags[name] = value;
        }
    } catch (const YAML::Exception& e) {
        return At(file, e.mark, "", "syntax error: " + e.msg);
    }
    flags_ = std::move(flags);
    return std::nullopt;
}

bool RemoteSettings::GetBool(std::string_view name, bool fallback) const {
    auto it = flags_.find(name);
    return it == flags_.end() ? fallback : it->second;
}

bool RemoteSettings::Has(std::string_view name) const { return flags_.find(name) != flags_.end(); }

}  // namespace engine::services
